// The PMI members of a space, driven through the PMI module's interfaces:
// the space keeps the module's own planes collection (each plane the
// module's annotations collection, annotations the module's geometry
// proxies); planes and annotations are stand-ins until their classes exist,
// the planes under their real class id.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "import/sdk3d/tests/sdk3d_fixture.h"
#include "platform/xml/dom.h"
#include "pmi/iks_pmi.h"
#include "testing/fake_unknown.h"

namespace {

// Takes a whole signature as one argument; the commas inside its parentheses do not split it. The
// methods exist because the interfaces are abstract, and they answer E_NOTIMPL so that a caller
// that checks its results notices a call no test planned for.
#define KS_UNUSED(sig) \
  HRESULT STDMETHODCALLTYPE sig override { return E_NOTIMPL; }

using ks::testing::NoDispatch;

// What the fakes were told, by id.
struct Seen {
  // The ids are appended in the order of the calls, so the tests can check the order as well as
  // who was called.
  std::vector<LONG> savedBinaries, loadedBinaries, selectedGeoproxies;
  std::vector<LONG> rendered;  // planes and annotations, in drawing order
};
// Global because a class factory creates fakes without arguments and so cannot hand them a
// pointer. The fixture sets it in SetUp and clears it in TearDown; the recording methods use it
// unchecked and must run between the two.
Seen* gSeen = nullptr;

// A proxy of the PMI module, and a collection of them.
ks::ComPtr<IKS_GeoProxy> NewProxy(IUnknown* geometry = nullptr, IUnknown* renderable = nullptr) {
  // A proxy names either a geometry or a renderable, and FinalizeLinksProxiesToKernelNodes uses
  // both ways. With neither it is just a valid object of the PMI module, which other tests pass
  // where a control or a node is expected.
  ks::ComPtr<IKS_GeoProxy> p;
  CoCreateInstance(CLSID_KS_GeoProxy, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_GeoProxy>(), p.PutVoid());
  if (geometry) p->put_KS_Geometry(geometry);
  if (renderable) p->put_KS_Renderable(renderable);
  return p;
}
ks::ComPtr<IKS_GeoProxys> NewProxies(std::initializer_list<ks::ComPtr<IKS_GeoProxy>> items) {
  ks::ComPtr<IKS_GeoProxys> list;
  CoCreateInstance(CLSID_KS_GeoProxys, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_GeoProxys>(), list.PutVoid());
  for (const auto& item : items) list->Add(ks::Variant(static_cast<IUnknown*>(item.Get())));
  return list;
}
// What a proxy names: its GUID string and element id.
struct ProxyLink {
  ks::wstring guid;
  // -1 differs from the 0 that a linked assembly gets, so an element id that was not written can
  // be told from a real one.
  LONG element = -1;
};
// A proxy that was not linked gives an empty GUID string, which is how the tests recognise it.
ProxyLink LinkOf(IKS_GeoProxy* proxy) {
  ks::Bstr guid;
  ProxyLink link;
  proxy->GetSGGeometryID(guid.Out(), &link.element);
  link.guid = guid.Str();
  return link;
}

class FakeAnnotation
    : public ks::ComObject<FakeAnnotation, NoDispatch<IKS_Annotation>, NoDispatch<IKS_AnnotationPrivate>> {
 public:
  LONG id = 0;
  PMIDisplayState state = PMIDisplayNormal;
  // Outside the range 0 to 1 of a colour part, so an annotation that the colour call missed is
  // easy to see.
  double rgb[3] = {-1, -1, -1};
  std::vector<LONG> associated;  // ids this one is associated with
  double box[6] = {};            // min xyz, max xyz

  HRESULT STDMETHODCALLTYPE get_ID(LONG* out) override { return (*out = id, S_OK); }
  HRESULT STDMETHODCALLTYPE get_DisplayState(PMIDisplayState* out) override { return (*out = state, S_OK); }
  HRESULT STDMETHODCALLTYPE put_DisplayState(PMIDisplayState v) override { return (state = v, S_OK); }
  HRESULT STDMETHODCALLTYPE SetRGB(double r, double g, double b) override {
    return (rgb[0] = r, rgb[1] = g, rgb[2] = b, S_OK);
  }
  // Answers from this annotation's own list alone. If 80 lists 70, then 80 says yes about 70, but
  // 70 says no about 80. The space therefore has to ask the right one of the two, or both.
  HRESULT STDMETHODCALLTYPE AreAnnotationsAssociated(IDispatch* other, VARIANT_BOOL* out) override {
    LONG theirs = 0;
    ks::ComPtr<IKS_Annotation> a;
    // The other annotation arrives as IDispatch and is asked for the annotation interface, since
    // its id is what the list holds.
    other->QueryInterface(ks::IidOf<IKS_Annotation>(), a.PutVoid());
    a->get_ID(&theirs);
    *out = std::find(associated.begin(), associated.end(), theirs) != associated.end() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  // The comma expression records the id and then yields S_OK. The path is ignored, so no file is
  // touched.
  HRESULT STDMETHODCALLTYPE SaveBinaries(BSTR) override { return (gSeen->savedBinaries.push_back(id), S_OK); }
  HRESULT STDMETHODCALLTYPE LoadBinaries(BSTR) override { return (gSeen->loadedBinaries.push_back(id), S_OK); }
  HRESULT STDMETHODCALLTYPE SelectGeoproxies() override { return (gSeen->selectedGeoproxies.push_back(id), S_OK); }

  KS_UNUSED(get_Frame(FrameType*))
  KS_UNUSED(put_Frame(FrameType))
  KS_UNUSED(get_Position(_KS_PointStruct*))
  KS_UNUSED(put_Position(_KS_PointStruct))
  KS_UNUSED(get_AnchorPoint(AnchorType*))
  KS_UNUSED(put_AnchorPoint(AnchorType))
  KS_UNUSED(get_Visible(VARIANT_BOOL*))
  KS_UNUSED(put_Visible(VARIANT_BOOL))
  KS_UNUSED(get_AssociatedView(LONG*))
  KS_UNUSED(get_Orientation(double*))
  KS_UNUSED(put_Orientation(double))
  KS_UNUSED(get_Zoomable(VARIANT_BOOL*))
  KS_UNUSED(put_Zoomable(VARIANT_BOOL))
  KS_UNUSED(GetMSXMLFragment(IDispatch**))
  KS_UNUSED(LoadFromMSXML(IDispatch*))
  KS_UNUSED(GetTypeName(BSTR*))
  KS_UNUSED(GetDescription(BSTR*))
  KS_UNUSED(IsTypeSupported(VARIANT_BOOL*))
  KS_UNUSED(GetGeometriesCount(LONG*))
  KS_UNUSED(GetGeometry(LONG, IDispatch**))
  KS_UNUSED(GetRGB(double*, double*, double*))
  KS_UNUSED(IsDisplayScreenParallel(VARIANT_BOOL*))
  KS_UNUSED(SetDisplayScreenParallel(VARIANT_BOOL))
  KS_UNUSED(GetWordWrapWidth(double*))
  KS_UNUSED(SetWordWrapWidth(double))
  KS_UNUSED(get_TransformedPosition(_KS_PointStruct*))
  KS_UNUSED(get_TransformedNormal(_KS_PointStruct*))
  KS_UNUSED(get_TransformedUpVector(_KS_PointStruct*))
  KS_UNUSED(InitializeRendering(_KS_PointStruct, _KS_PointStruct, _KS_PointStruct, FrameAlignment, FrameAlignment))
  HRESULT STDMETHODCALLTYPE Render(_KS_PointStruct, _KS_PointStruct, PMIRenderOptions) override {
    return (gSeen->rendered.push_back(id), S_OK);
  }
  KS_UNUSED(SetTextureManager(IUnknown*))
  KS_UNUSED(LineIntersectsMarkup(_KS_PointStruct, _KS_PointStruct, _KS_PointStruct*, VARIANT_BOOL*))
  KS_UNUSED(GetBoundingBox(_KS_PointStruct*, _KS_PointStruct*))
  KS_UNUSED(GetExtentsOnPlane(_KS_PointStruct, _KS_PointStruct, _KS_PointStruct, double*, double*, double*, double*))
  KS_UNUSED(GetSGGeoIdFromGeoProxy())
  KS_UNUSED(SetOrbisLink(IUnknown*))
  HRESULT STDMETHODCALLTYPE get_GeoProxys(IKS_GeoProxys** out) override;
  // Null until a test sets it, and get_GeoProxys then answers S_OK with a null collection. Code
  // that walks the annotations has to cope with that, because most annotations in these tests have
  // no proxies.
  ks::ComPtr<IKS_GeoProxys> proxies;
  KS_UNUSED(get_Leaders(IKS_Leaders**))
  KS_UNUSED(put_AnnotationPlane(IKS_AnnotationPlane*))
  KS_UNUSED(get_AnnotationPlane(IKS_AnnotationPlane**))
  KS_UNUSED(LoadBinariesFromStorage(IStorage*, BSTR))
};

HRESULT FakeAnnotation::get_GeoProxys(IKS_GeoProxys** out) {
  *out = nullptr;
  return proxies ? proxies.CopyTo(out) : S_OK;
}

// Stands in for the module's plane but keeps its annotations in the module's real collection, so
// the space walks real lists and meets fakes as their items.
class FakePlane
    : public ks::ComObject<FakePlane, NoDispatch<IKS_AnnotationPlane>, NoDispatch<IKS_AnnotationPlanePrivate>> {
 public:
  LONG id = 0;
  PMIDisplayState state = PMIDisplayNormal;
  double extent[6] = {};  // min xyz, max xyz
  // The module's collection, and the stand-ins added to it.
  ks::ComPtr<IKS_Annotations> annotations;
  std::vector<ks::ComPtr<FakeAnnotation>> added;

  // The collection is made in the constructor so that planes created through the class factory
  // have one too, not just those made by the fixture.
  FakePlane() {
    CoCreateInstance(CLSID_KS_Annotations, nullptr, CLSCTX_ALL, ks::IidOf<IKS_Annotations>(), annotations.PutVoid());
  }
  // The collection gets the annotation's identity pointer together with this plane. The typed
  // pointer is kept as well, because tests read and set fields, such as state and associated,
  // directly on the fake.
  void AddAnnotation(ks::ComPtr<FakeAnnotation> a) {
    annotations->Add(ks::Variant(a->Identity()), this);
    // The move comes last, since the line above still needs the pointer.
    added.push_back(std::move(a));
  }
  HRESULT STDMETHODCALLTYPE get_Annotations(IKS_Annotations** out) override { return annotations.CopyTo(out); }
  HRESULT STDMETHODCALLTYPE get_ID(LONG* out) override { return (*out = id, S_OK); }
  HRESULT STDMETHODCALLTYPE get_DisplayState(PMIDisplayState* out) override { return (*out = state, S_OK); }
  HRESULT STDMETHODCALLTYPE put_DisplayState(PMIDisplayState v) override { return (state = v, S_OK); }
  // The six values are input as well as output: each is compared with this plane's extent and can
  // only widen. Calling one plane after another gathers their common box, which begins with
  // whatever the caller put in.
  HRESULT STDMETHODCALLTYPE GetBoundingLimits(double* x0, double* y0, double* z0, double* x1, double* y1,
                                              double* z1) override {
    *x0 = std::min(*x0, extent[0]), *y0 = std::min(*y0, extent[1]), *z0 = std::min(*z0, extent[2]);
    *x1 = std::max(*x1, extent[3]), *y1 = std::max(*y1, extent[4]), *z1 = std::max(*z1, extent[5]);
    return S_OK;
  }
  KS_UNUSED(get_Visible(VARIANT_BOOL*))
  KS_UNUSED(put_Visible(VARIANT_BOOL))
  KS_UNUSED(get_geometry(IDispatch**))
  KS_UNUSED(get_AssociatedView(LONG*))
  KS_UNUSED(put_AssociatedView(LONG))
  KS_UNUSED(get_Name(BSTR*))
  KS_UNUSED(put_Name(BSTR))
  // The fragment of a plane: <ANNOTATIONPLANE ID="id"/> in a document of its own.
  HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IDispatch** out) override {
    // The element needs a document to be created in, and it becomes that document's root.
    ks::ComPtr<IKsXmlDocument> doc;
    ks::ComPtr<IKsXmlElement> e;
    KsXmlCreateDocument(doc.Put());
    doc->createElement(ks::Bstr(u"ANNOTATIONPLANE"), e.Put());
    e->setAttribute(ks::Bstr(u"ID"), ks::Bstr(ks::ToUtf16(std::to_string(id))));
    doc->putref_documentElement(e.Get());
    *out = reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(e.Detach()));
    // Detach has passed the element's reference to the caller, who must release it. The slot is
    // declared IDispatch but carries an IUnknown, so a receiver casts it back and asks for
    // IKsXmlElement, as LoadFromMSXML and ElementOf do.
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE LoadFromMSXML(IDispatch* node) override {
    ks::ComPtr<IKsXmlElement> e;
    // Reverses the cast made by GetMSXMLFragment before any method is called on the pointer.
    reinterpret_cast<IUnknown*>(node)->QueryInterface(ks::IidOf<IKsXmlElement>(), e.PutVoid());
    ks::Bstr value;
    // A node that is no element and an element without ID are both refused, and the id keeps its
    // old value.
    if (!e || e->getAttribute(ks::Bstr(u"ID"), value.Out()) != S_OK) return E_FAIL;
    id = std::stol(value.Utf8());
    return S_OK;
  }
  KS_UNUSED(get_TransformedPosition(_KS_PointStruct*))
  KS_UNUSED(get_TransformedNormal(_KS_PointStruct*))
  KS_UNUSED(get_TransformedUpVector(_KS_PointStruct*))

  ks::ComPtr<IKS_GeoProxy> proxy;
  // As with the proxies of an annotation, a plane without a proxy answers S_OK and null.
  HRESULT STDMETHODCALLTYPE get_GeometryProxy(IKS_GeoProxy** out) override {
    *out = nullptr;
    return proxy ? proxy.CopyTo(out) : S_OK;
  }
  KS_UNUSED(GetPlane(_KS_PointStruct*, _KS_PointStruct*, _KS_PointStruct*))
  KS_UNUSED(CreatePlane(_KS_PointStruct, _KS_PointStruct, _KS_PointStruct))
  KS_UNUSED(InitializeRendering())
  HRESULT STDMETHODCALLTYPE Render(_KS_PointStruct, _KS_PointStruct, PMIRenderOptions) override {
    return (gSeen->rendered.push_back(id), S_OK);
  }
  KS_UNUSED(LineIntersectsPlane(_KS_PointStruct, _KS_PointStruct, _KS_PointStruct*, VARIANT_BOOL*))
  KS_UNUSED(SetOrbisLink(IUnknown*))
  KS_UNUSED(put_GeometryProxy(IKS_GeoProxy*))
  KS_UNUSED(SetScaleFactor(double))
  KS_UNUSED(GetScaleFactor(double*))
};

// Gives each test a space with two fake planes in it, while the planes collection is the one the
// space made itself. planes holds that collection and planeFakes the same planes by their own
// type, in the same order.
class Sdk3dPmiTest : public Sdk3dTest {
 protected:
  void SetUp() override {
    Sdk3dTest::SetUp();
    gSeen = &seen;
    ks::ComPtr<IUnknown> planeFactory;
    // From here on, creating the module's plane class in this process yields a FakePlane. The
    // fragment test needs this, since planes loaded from XML are created by class id and not by
    // the test.
    ASSERT_EQ(ks::ClassFactory<FakePlane>::GetClassObject(ks::IidOf<IUnknown>(), planeFactory.PutVoid()), S_OK);
    // REGCLS_MULTIPLEUSE lets the one factory serve any number of creations. The cookie is kept
    // because TearDown needs it to withdraw the registration.
    ASSERT_EQ(CoRegisterClassObject(CLSID_KS_AnnotationPlane, planeFactory.Get(), CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, &planeCookie_),
              S_OK);
    space = Make<KS_3DSpace>();
    // The collection comes from the space, so what is added below is in the space already, with no
    // call to set it back.
    ASSERT_EQ(space->get_AnnotationPlanes(planes.Put()), S_OK);
    ASSERT_TRUE(planes) << "the PMI module is registered in the build's registry";
    // Plane 7 holds annotations 70 and 71, plane 8 holds annotation 80.
    for (LONG p : {7, 8}) {
      auto plane = ks::MakeComObject<FakePlane>();
      plane->id = p;
      // The ids tell the owner: plane * 10 + index gives 70 and 71 for plane 7 and 80 for plane 8.
      for (LONG a = 0; a < (p == 7 ? 2 : 1); ++a) {
        auto annotation = ks::MakeComObject<FakeAnnotation>();
        annotation->id = p * 10 + a;
        plane->AddAnnotation(annotation);
      }
      ASSERT_EQ(planes->Add(ks::Variant(plane->Identity())), S_OK);
      // Added in step with the collection: index 0 is plane 7 and index 1 is plane 8.
      planeFakes.push_back(plane);
    }
  }
  // Undoes SetUp backwards: first the references to the planes and the space, then the class
  // registration, then gSeen, which the fakes write to, and the base fixture at the end.
  void TearDown() override {
    planes.Reset();
    planeFakes.clear();
    space.Reset();
    CoRevokeClassObject(planeCookie_);
    gSeen = nullptr;
    Sdk3dTest::TearDown();
  }
  FakePlane& Plane(int i) { return *planeFakes[i]; }
  // Both numbers are positions and not ids: Annotation(0, 1) is annotation 71 and Annotation(1, 0)
  // is 80.
  FakeAnnotation& Annotation(int plane, int i) { return *Plane(plane).added[i]; }

  Seen seen;
  ks::ComPtr<KS_3DSpace> space;
  ks::ComPtr<IKS_AnnotationPlanes> planes;
  std::vector<ks::ComPtr<FakePlane>> planeFakes;
  DWORD planeCookie_ = 0;
};

TEST_F(Sdk3dPmiTest, FindsPlanesAndAnnotationsById) {
  IKS_3DSpace* s = space.Get();
  ks::ComPtr<IKS_AnnotationPlane> plane;
  // Planes are looked up by id, not by position: id 8 is the second plane.
  ASSERT_EQ(s->GetAnnotationPlaneFromID(8, plane.Put()), S_OK);
  // Compares addresses, so the space must hand out the very object that was added.
  EXPECT_EQ(plane.Get(), static_cast<IKS_AnnotationPlane*>(&Plane(1)));
  ks::ComPtr<IKS_Annotation> annotation;
  ASSERT_EQ(s->GetAnnotationFromID(71, annotation.Put()), S_OK);
  EXPECT_EQ(annotation.Get(), static_cast<IKS_Annotation*>(&Annotation(0, 1)));
  // An unknown id answers S_OK and null.
  ASSERT_EQ(s->GetAnnotationFromID(99, annotation.Put()), S_OK);
  EXPECT_EQ(annotation.Get(), nullptr);

  ks::ComPtr<IKS_AnnotationPlanes> got;
  ASSERT_EQ(s->get_AnnotationPlanes(got.Put()), S_OK);
  // Repeated calls return the same collection; tests and fixture depend on this when they change
  // it through planes.
  EXPECT_EQ(got.Get(), planes.Get());
}

TEST_F(Sdk3dPmiTest, SelectsAndDeselects) {
  IKS_3DSpace* s = space.Get();
  ASSERT_EQ(s->SelectAnnotationPlane(static_cast<IKS_AnnotationPlane*>(&Plane(0))), S_OK);
  // The plane itself is selected, its annotations are marked as highlighted through their plane,
  // and annotation 80 on the other plane is left alone.
  EXPECT_EQ(Plane(0).state, PMIDisplaySelected);
  EXPECT_EQ(Annotation(0, 0).state, PMIDisplayPlaneHighlighted);
  EXPECT_EQ(Annotation(0, 1).state, PMIDisplayPlaneHighlighted);
  EXPECT_EQ(Annotation(1, 0).state, PMIDisplayNormal);

  // 80 is associated with 70 (on another plane): both end selected, and
  // the selected one's proxies are selected in the scene.
  Annotation(1, 0).associated = {70};
  ASSERT_EQ(s->SelectAnnotation(static_cast<IKS_Annotation*>(&Annotation(1, 0))), S_OK);
  EXPECT_EQ(Annotation(1, 0).state, PMIDisplaySelected);
  EXPECT_EQ(Annotation(0, 0).state, PMIDisplaySelected);
  // Annotation 71 keeps the highlight from the plane selected earlier: selecting an annotation
  // does not reset the others.
  EXPECT_EQ(Annotation(0, 1).state, PMIDisplayPlaneHighlighted);
  // 70 is selected through the association, yet its proxies are not; just the annotation passed in
  // has them selected.
  EXPECT_EQ(seen.selectedGeoproxies, std::vector<LONG>{80});

  ASSERT_EQ(s->DeselectAllPMI(), S_OK);
  // Takes in each plane and annotation of the fixture, including 80, which was selected directly,
  // and 71, which was merely highlighted.
  for (auto* state : {&Plane(0).state, &Plane(1).state, &Annotation(0, 0).state, &Annotation(0, 1).state,
                      &Annotation(1, 0).state}) {
    EXPECT_EQ(*state, PMIDisplayNormal);
  }
  // An argument that is no plane selects nothing.
  EXPECT_EQ(s->SelectAnnotationPlane(static_cast<IKS_Annotation*>(&Annotation(0, 0))), S_OK);
  EXPECT_EQ(Annotation(0, 0).state, PMIDisplayNormal);
}

// Drawing needs the control's renderer: without a control (or planes)
// nothing is drawn. The drawing itself runs on the real control and
// planes in the PMI module's tests.
TEST_F(Sdk3dPmiTest, RenderPmiWithoutAControlDrawsNothing) {
  IKS_3DSpacePrivate* s = space.Get();
  // Looking down the negative z axis with y up: a proper view, so the missing control is the one
  // reason not to draw.
  const _KS_PointStruct view{0, 0, -1}, up{0, 1, 0};
  EXPECT_EQ(s->RenderPMI(view, up, nullptr), S_OK);
  EXPECT_TRUE(seen.rendered.empty());
  ks::ComPtr<IUnknown> notAControl = NewProxy();
  // A live object that is not a control is treated like null, with S_OK and no drawing. The cast
  // merely fits the parameter's type.
  EXPECT_EQ(s->RenderPMI(view, up, reinterpret_cast<IDispatch*>(notAControl.Get())), S_OK);
  EXPECT_TRUE(seen.rendered.empty());
}

// Only a node of the control names geometry to compare with.
TEST_F(Sdk3dPmiTest, SelectAssociatedAnnotationsWithoutANodeSelectsNothing) {
  IKS_3DSpace* s = space.Get();
  ks::ComPtr<IUnknown> notANode = NewProxy();
  // Annotation 80 gets a proxy so that there is something to compare with. Without it the test
  // would pass simply because no annotation had any proxies.
  Annotation(1, 0).proxies = NewProxies({NewProxy()});
  EXPECT_EQ(s->SelectAssociatedAnnotations(notANode.Get()), S_OK);
  EXPECT_EQ(s->SelectAssociatedAnnotations(nullptr), S_OK);
  for (const auto* a : {&Annotation(0, 0), &Annotation(0, 1), &Annotation(1, 0)}) EXPECT_EQ(a->state, PMIDisplayNormal);
}

TEST_F(Sdk3dPmiTest, ColourBoundsAndBinariesReachEveryAnnotation) {
  IKS_3DSpace* s = space.Get();
  // The lowest byte is red: 0xFF gives 255 / 255 = 1.0, 0x33 is 51 and gives 51 / 255 = 0.2, and
  // the third byte is 0. The checks below read annotations on both planes.
  ASSERT_EQ(s->put_AnnotationsColor(0x0033FF), S_OK);  // red 255, green 51, blue 0
  EXPECT_DOUBLE_EQ(Annotation(1, 0).rgb[0], 1.0);
  EXPECT_DOUBLE_EQ(Annotation(1, 0).rgb[1], 0.2);
  EXPECT_DOUBLE_EQ(Annotation(0, 1).rgb[2], 0.0);

  // The planes widen the caller's box; it is not reset.
  const double p0[6] = {-1, 0, 0, 2, 1, 1}, p1[6] = {0, -3, 0, 1, 1, 5};
  std::copy(p0, p0 + 6, Plane(0).extent), std::copy(p1, p1 + 6, Plane(1).extent);
  // The z minimum of -7 lies below both planes. It would come back as 0 if the space cleared the
  // box before asking them.
  double b[6] = {0, 0, -7, 0, 0, 0};
  ASSERT_EQ(s->GetPMIBoundingLimits(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]), S_OK);
  // In x the minimum is the -1 of the first plane and the maximum its 2. The y minimum of -3 and
  // the z maximum of 5 come from the second plane, and -7 is the caller's own.
  EXPECT_EQ(std::vector<double>(b, b + 6), (std::vector<double>{-1, -3, -7, 2, 1, 5}));

  IKS_3DSpacePrivate* p = space.Get();
  ASSERT_EQ(p->SavePMIBinaries(ks::Bstr(u"/tmp/x")), S_OK);
  ASSERT_EQ(p->LoadPMIBinaries(ks::Bstr(u"/tmp/x")), S_OK);
  // Plane by plane, and within a plane in the order the annotations were added.
  EXPECT_EQ(seen.savedBinaries, (std::vector<LONG>{70, 71, 80}));
  EXPECT_EQ(seen.loadedBinaries, (std::vector<LONG>{70, 71, 80}));
}

TEST_F(Sdk3dPmiTest, PlanesCanBeReplacedButNotCleared) {
  IKS_3DSpace* s = space.Get();
  ks::ComPtr<IKS_AnnotationPlanes> other;
  ASSERT_EQ(CoCreateInstance(CLSID_KS_AnnotationPlanes, nullptr, CLSCTX_ALL, ks::IidOf<IKS_AnnotationPlanes>(),
                             other.PutVoid()),
            S_OK);
  // Null is accepted with S_OK but changes nothing, so a caller cannot tell from the result that
  // the planes stayed.
  ASSERT_EQ(s->put_AnnotationPlanes(nullptr), S_OK);
  ks::ComPtr<IKS_AnnotationPlanes> got;
  ASSERT_EQ(s->get_AnnotationPlanes(got.Put()), S_OK);
  EXPECT_EQ(got.Get(), planes.Get());
  ASSERT_EQ(s->put_AnnotationPlanes(other.Get()), S_OK);
  ASSERT_EQ(s->get_AnnotationPlanes(got.Put()), S_OK);
  // The space now holds the very collection passed in, not a copy of its items.
  EXPECT_EQ(got.Get(), other.Get());
}

// Finalize names the kernel nodes in the proxies: a plane's proxy its
// assembly, an annotation's proxy its face (instance and element) or its
// renderable; a proxy naming the wrong kind stays unlinked, and a document
// whose first plane is already linked is left alone.
TEST_F(Sdk3dPmiTest, FinalizeLinksProxiesToKernelNodes) {
  // The tree built here is space, assembly, part instance, part, face. A face has no node name of
  // its own to offer: it belongs to a part that instances can share, so its proxy has to go
  // through the instance.
  ks::ComPtr<KS_Assembly> assembly = Make<KS_Assembly>();
  ks::ComPtr<KS_Part> part = Make<KS_Part>();
  ks::ComPtr<KS_Face> face = FaceOf(1);
  AddGeometry(*part, static_cast<IKS_TriMesh*>(face.Get()));
  ks::ComPtr<KS_Partinstance> pi = InstanceOf(part.Get(), u"P");
  AddRenderable(RenderablesOf(*assembly).Get(), static_cast<IKS_Partinstance*>(pi.Get()));
  AddRenderable(RenderablesOf(*space).Get(), static_cast<IKS_Assembly*>(assembly.Get()));

  IUnknown* faceUnknown = static_cast<IKS_TriMesh*>(face.Get());
  IUnknown* instanceUnknown = static_cast<IKS_Partinstance*>(pi.Get());
  Plane(0).proxy = NewProxy(nullptr, static_cast<IKS_Assembly*>(assembly.Get()));
  Plane(1).proxy = NewProxy(nullptr, instanceUnknown);  // not an assembly
  const ks::ComPtr<IKS_GeoProxy> faceProxy = NewProxy(faceUnknown), instanceProxy = NewProxy(nullptr, instanceUnknown);
  // One annotation with both kinds of proxy: the first names a face as geometry, the second an
  // instance as renderable.
  Annotation(0, 0).proxies = NewProxies({faceProxy, instanceProxy});

  Finalize(*space);
  EXPECT_EQ(LinkOf(Plane(0).proxy.Get()).guid, GuidOf(static_cast<IKS_Assembly*>(assembly.Get())));
  // 0 and not the -1 that LinkOf starts with: an assembly is named by its GUID alone.
  EXPECT_EQ(LinkOf(Plane(0).proxy.Get()).element, 0);
  EXPECT_EQ(LinkOf(Plane(1).proxy.Get()).guid, u"") << "unlinked";
  EXPECT_EQ(LinkOf(faceProxy.Get()).guid, GuidOf(instanceUnknown));
  // The GUID above is that of the instance holding the face, and the element id picks out the face
  // within it.
  EXPECT_EQ(LinkOf(faceProxy.Get()).element, face->elementId());
  EXPECT_EQ(LinkOf(instanceProxy.Get()).guid, GuidOf(instanceUnknown));

  // Already linked: a second pass leaves every proxy as it finds it.
  faceProxy->PutSGGeometryID(ks::Bstr(u"{kept}"), 99);
  Finalize(*space);
  EXPECT_EQ(LinkOf(faceProxy.Get()).guid, u"{kept}");
  EXPECT_EQ(LinkOf(faceProxy.Get()).element, 99);
}

}  // namespace

namespace {

// Turns the untyped slot of a fragment call into an element. The query adds a reference of its
// own, so the caller still has to release the slot. Null gives an empty pointer.
ks::ComPtr<IKsXmlElement> ElementOf(IDispatch* slot) {
  ks::ComPtr<IKsXmlElement> e;
  if (slot) reinterpret_cast<IUnknown*>(slot)->QueryInterface(ks::IidOf<IKsXmlElement>(), e.PutVoid());
  return e;
}

std::string MarkupOf(IKsXmlNode& node) {
  ks::Bstr xml;
  node.get_xml(xml.Out());
  return xml.Utf8();
}

TEST_F(Sdk3dPmiTest, PmiFragmentRoundTrip) {
  space->put_Name(ks::Bstr(u"Gearbox"));
  space->put_UnitMeasureMultiplier(25.4);
  IDispatch* slot = nullptr;
  ASSERT_EQ(space->GetPMIMSXMLFragment(&slot), S_OK);
  ks::ComPtr<IKsXmlElement> fragment = ElementOf(slot);
  // Drops the reference that GetPMIMSXMLFragment gave out. It comes after ElementOf because
  // fragment then keeps the element alive.
  reinterpret_cast<IUnknown*>(slot)->Release();
  ASSERT_TRUE(fragment);
  const std::string xml = MarkupOf(*fragment);
  EXPECT_NE(xml.find("<ks:KS_3DSPACE xmlns:ks=\"http://www.orvane.com/kestrane\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("NAME=\"Gearbox\""), std::string::npos) << xml;
  // The multiplier is written with eight decimals.
  EXPECT_NE(xml.find("UNITSMULTIPLIER=\"25.40000000\""), std::string::npos) << xml;
  // The planes appear in the order of the collection.
  EXPECT_LT(xml.find("ID=\"7\""), xml.find("ID=\"8\"")) << xml;

  // A lower-case child is not a plane and is skipped.
  ks::ComPtr<IKsXmlDocument> doc;
  fragment->get_ownerDocument(doc.Put());
  ks::ComPtr<IKsXmlElement> stray;
  doc->createElement(ks::Bstr(u"annotationplane"), stray.Put());
  // The stray element has no ID either, so if it were taken for a plane the count of 2 further
  // down could not hold.
  fragment->appendChild(stray.Get(), nullptr);

  ks::ComPtr<KS_3DSpace> copy = Make<KS_3DSpace>();
  ks::ComPtr<IKS_AnnotationPlanes> copied;
  ASSERT_EQ(copy->get_AnnotationPlanes(copied.Put()), S_OK);
  // A new space has its own collection. Were it the same one, the planes found below could be the
  // originals and the load would prove nothing.
  ASSERT_NE(copied.Get(), planes.Get());
  // Loading creates each plane by class id, which the fixture has redirected to FakePlane, and
  // lets it read its own ID attribute.
  ASSERT_EQ(copy->AddPMIFromMSXML(reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(fragment.Get()))), S_OK);
  ks::Bstr name;
  double m = 0;
  copy->get_Name(name.Out());
  copy->get_UnitMeasureMultiplier(&m);
  EXPECT_EQ(name.Utf8(), "Gearbox");
  EXPECT_DOUBLE_EQ(m, 25.4);
  LONG count = 0;
  ASSERT_EQ(copied->get_Count(&count), S_OK);
  ASSERT_EQ(count, 2);
  for (LONG i : {1, 2}) {
    ks::ComPtr<IKS_AnnotationPlane> plane;
    ASSERT_EQ(copied->get_Item(i, plane.Put()), S_OK);
    LONG id = 0;
    plane->get_ID(&id);
    // Items count from 1, so the items 1 and 2 have the ids 7 and 8, in their old order.
    EXPECT_EQ(id, 6 + i);
  }

  // Without the attributes: the name empties, the multiplier stays.
  ks::ComPtr<IKsXmlElement> bare;
  doc->createElement(ks::Bstr(u"ks:KS_3DSPACE"), bare.Put());
  // The copy already has a name and a multiplier from the first load, so this shows what a missing
  // attribute does to an existing value.
  ASSERT_EQ(copy->AddPMIFromMSXML(reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(bare.Get()))), S_OK);
  copy->get_Name(name.Out());
  copy->get_UnitMeasureMultiplier(&m);
  EXPECT_EQ(name.Utf8(), "");
  EXPECT_DOUBLE_EQ(m, 25.4);
  EXPECT_EQ(copy->AddPMIFromMSXML(nullptr), E_INVALIDARG);
}

// The module's own planes, datums and frames: selecting datum A selects the
// frame whose second row names A as its tertiary datum, and nothing else.
using Sdk3dPmiKindsTest = Sdk3dTest;

// Creates an object of the PMI module itself. The check inside does not stop the test, so after a
// failure the pointer returned is null and the next use of it ends the run.
template <class I>
ks::ComPtr<I> Create(const CLSID& clsid) {
  ks::ComPtr<I> object;
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<I>(), object.PutVoid()), S_OK);
  return object;
}

// A text with a single run. The label A has to match by its content, since the datum and the frame
// each get a text object of their own.
ks::ComPtr<IKS_PMIText> TextOf(const char16_t* body) {
  auto text = Create<IKS_PMIText>(CLSID_KS_PMIText);
  int index = 0;
  text->Append(ks::Bstr(body), ks::Bstr(u"Arial"), 3.5, &index);
  return text;
}

TEST_F(Sdk3dPmiKindsTest, SelectingADatumSelectsTheFramesNamingIt) {
  auto space = Make<KS_3DSpace>();
  ks::ComPtr<IKS_AnnotationPlanes> planes;
  ASSERT_EQ(space->get_AnnotationPlanes(planes.Put()), S_OK);
  ASSERT_TRUE(planes);
  auto plane = Create<IKS_AnnotationPlane>(CLSID_KS_AnnotationPlane);
  ASSERT_EQ(planes->Add(ks::Variant(static_cast<IUnknown*>(plane.Get()))), S_OK);
  ks::ComPtr<IKS_Annotations> annotations;
  plane->get_Annotations(annotations.Put());

  auto datum = Create<IKS_Datum>(CLSID_KS_Datum);
  datum->put_DatumType(ReferenceDatum);
  // The label is put on through the private interface; it is the name that frames refer to.
  datum.As<IKS_DatumPrivate>()->put_UpText(TextOf(u"A").Get());
  auto frame = Create<IKS_FeatureControlFrame>(CLSID_KS_FeatureControlFrame);
  auto framePrivate = frame.As<IKS_FeatureControlFramePrivate>();
  int row = 0;
  // Two rows, so that the reference can sit in the second. A search that looked at the first row
  // alone would miss it.
  framePrivate->AddRow(&row);
  framePrivate->AddRow(&row);
  // Rows count from 0, so 1 is the second row. The tertiary datum is the last of the three places
  // a row can name, which leaves both earlier ones empty.
  frame->put_TertiaryRefDat(1, TextOf(u"A").Get());
  // A note names no datum. It lies on the same plane and shows that being a neighbour is not
  // enough to be selected.
  auto note = Create<IKS_Note>(CLSID_KS_Note);
  for (IUnknown* item : {static_cast<IUnknown*>(datum.Get()), static_cast<IUnknown*>(frame.Get()),
                         static_cast<IUnknown*>(note.Get())})
    ASSERT_EQ(annotations->Add(ks::Variant(item), plane.Get()), S_OK);

  // Nothing links the frame to the datum except the label, so the space has to find it by
  // comparing the text.
  ASSERT_EQ(space->SelectAnnotation(datum.As<IKS_Annotation>().Get()), S_OK);
  // Reads the state through the common annotation interface, because the three objects are of
  // different classes.
  auto stateOf = [](IUnknown* object) {
    PMIDisplayState state = PMIDisplayNormal;
    ks::ComPtr<IKS_Annotation> annotation;
    object->QueryInterface(ks::IidOf<IKS_Annotation>(), annotation.PutVoid());
    annotation->get_DisplayState(&state);
    return state;
  };
  EXPECT_EQ(stateOf(datum.Get()), PMIDisplaySelected);
  EXPECT_EQ(stateOf(frame.Get()), PMIDisplaySelected) << "the frame names datum A";
  EXPECT_NE(stateOf(note.Get()), PMIDisplaySelected);
  planes.Reset();
  space.Reset();
}

}  // namespace
