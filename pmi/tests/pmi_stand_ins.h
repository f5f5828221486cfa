// Recording stand-ins for the annotation plane and the annotation, whose
// classes the module does not have yet: they answer the calls the
// collections make, log them in order, and answer E_NOTIMPL to the rest.
#pragma once

#include <string>
#include <vector>

#include "platform/com/comobject.h"
#include "pmi/iks_pmi.h"
#include "pmi/src/annotations/ks_annotations.h"
#include "testing/fake_unknown.h"

namespace pmi_test {

// What the stand-ins were told, in order ("A1 SetOrbisLink"...).
struct CallLog {
  std::vector<std::string> calls;
  // Joins both parts with one space, and tests compare the result literally: "A1" and "Position"
  // give "A1 Position".
  void Add(const std::string& who, const std::string& what) { calls.push_back(who + " " + what); }
};

// Fractions are cut off, so 1.9 prints as 1; coordinates that a test wants to tell apart need
// different whole numbers.
inline std::string PointText(const _KS_PointStruct& p) {
  return "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + "," +
         std::to_string(static_cast<int>(p.z)) + ")";
}

// A signature with several parameters still counts as one macro argument, because its commas are
// inside parentheses. The override makes a signature that doesn't match the interface fail to
// compile.
#define KS_STAND_IN_UNUSED(sig) \
  HRESULT STDMETHODCALLTYPE sig override { return E_NOTIMPL; }

// Offers the public and the private interface in one object, as the collections go from one to the
// other through QueryInterface. The fields are public so that tests can set the answers and read
// what was handed over.
class StandInAnnotation
    : public ks::ComObject<StandInAnnotation, ks::testing::NoDispatch<IKS_Annotation>,
                           ks::testing::NoDispatch<IKS_AnnotationPrivate>> {
 public:
  // Parameters and members share their names: in the initialiser list the name outside the
  // brackets is the member and the one inside is the parameter.
  StandInAnnotation(std::string name, CallLog* log, _KS_PointStruct position = {})
      : name(std::move(name)), log(log), position(position) {}

  std::string name;
  CallLog* log;
  _KS_PointStruct position;
  // Set to false, it makes the object look like an annotation without a rendering side, which the
  // layout pass skips.
  bool answersPrivate = true;
  HRESULT failTextureManager = S_OK;  // what SetTextureManager answers
  // This and the next two pointers are borrowed, without AddRef, and serve only for comparison. A
  // counted plane could close a cycle, as the plane holds the collection that holds this
  // annotation.
  IUnknown* control = nullptr;
  IUnknown* textureManager = nullptr;
  IKS_AnnotationPlane* plane = nullptr;

  // The flag is looked at on each call, so a test can add the annotation first and hide its
  // private side afterwards. The output is nulled on refusal, as COM requires; other requests take
  // the usual path.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!answersPrivate && riid == ks::IidOf<IKS_AnnotationPrivate>()) {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    return ComObject::QueryInterface(riid, ppv);
  }

  HRESULT STDMETHODCALLTYPE get_Position(_KS_PointStruct* out) override {
    log->Add(name, "Position");
    *out = position;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetOrbisLink(IUnknown* c) override {
    log->Add(name, "SetOrbisLink");
    control = c;
    return S_OK;
  }
  // The call is logged and the manager stored even when a failure is returned, so a failing call
  // is the last entry of a stopped pass.
  HRESULT STDMETHODCALLTYPE SetTextureManager(IUnknown* m) override {
    log->Add(name, "SetTextureManager");
    textureManager = m;
    return failTextureManager;
  }
  HRESULT STDMETHODCALLTYPE InitializeRendering(_KS_PointStruct org, _KS_PointStruct x, _KS_PointStruct y,
                                                FrameAlignment h, FrameAlignment v) override {
    // The two alignments are printed as numbers with nothing between them: horizontal 2 and
    // vertical 4 give "24", automatic for both gives "00". A full entry reads "A1
    // InitializeRendering (1,2,3)(1,0,0)(0,0,1) 24".
    log->Add(name, "InitializeRendering " + PointText(org) + PointText(x) + PointText(y) + " " +
                       std::to_string(static_cast<int>(h)) + std::to_string(static_cast<int>(v)));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_AnnotationPlane(IKS_AnnotationPlane* p) override {
    log->Add(name, "AnnotationPlane");
    plane = p;
    return S_OK;
  }

  // The methods from here on only make the class complete, since an interface's pure methods must
  // all be defined before an object can be made. They leave no entry in the log; one that a
  // collection comes to depend on needs a real body like those above.
  KS_STAND_IN_UNUSED(get_ID(LONG*))
  KS_STAND_IN_UNUSED(get_Frame(FrameType*))
  KS_STAND_IN_UNUSED(put_Frame(FrameType))
  KS_STAND_IN_UNUSED(put_Position(_KS_PointStruct))
  KS_STAND_IN_UNUSED(get_AnchorPoint(AnchorType*))
  KS_STAND_IN_UNUSED(put_AnchorPoint(AnchorType))
  KS_STAND_IN_UNUSED(get_DisplayState(PMIDisplayState*))
  KS_STAND_IN_UNUSED(put_DisplayState(PMIDisplayState))
  KS_STAND_IN_UNUSED(get_Visible(VARIANT_BOOL*))
  KS_STAND_IN_UNUSED(put_Visible(VARIANT_BOOL))
  KS_STAND_IN_UNUSED(get_AssociatedView(LONG*))
  KS_STAND_IN_UNUSED(get_Orientation(double*))
  KS_STAND_IN_UNUSED(put_Orientation(double))
  KS_STAND_IN_UNUSED(get_Zoomable(VARIANT_BOOL*))
  KS_STAND_IN_UNUSED(put_Zoomable(VARIANT_BOOL))
  KS_STAND_IN_UNUSED(GetMSXMLFragment(IDispatch**))
  KS_STAND_IN_UNUSED(LoadFromMSXML(IDispatch*))
  KS_STAND_IN_UNUSED(GetTypeName(BSTR*))
  KS_STAND_IN_UNUSED(GetDescription(BSTR*))
  KS_STAND_IN_UNUSED(IsTypeSupported(VARIANT_BOOL*))
  KS_STAND_IN_UNUSED(GetGeometriesCount(LONG*))
  KS_STAND_IN_UNUSED(GetGeometry(LONG, IDispatch**))
  KS_STAND_IN_UNUSED(AreAnnotationsAssociated(IDispatch*, VARIANT_BOOL*))
  KS_STAND_IN_UNUSED(GetRGB(double*, double*, double*))
  KS_STAND_IN_UNUSED(SetRGB(double, double, double))
  KS_STAND_IN_UNUSED(IsDisplayScreenParallel(VARIANT_BOOL*))
  KS_STAND_IN_UNUSED(SetDisplayScreenParallel(VARIANT_BOOL))
  KS_STAND_IN_UNUSED(GetWordWrapWidth(double*))
  KS_STAND_IN_UNUSED(SetWordWrapWidth(double))
  KS_STAND_IN_UNUSED(get_TransformedPosition(_KS_PointStruct*))
  KS_STAND_IN_UNUSED(get_TransformedNormal(_KS_PointStruct*))
  KS_STAND_IN_UNUSED(get_TransformedUpVector(_KS_PointStruct*))
  KS_STAND_IN_UNUSED(SaveBinaries(BSTR))
  KS_STAND_IN_UNUSED(LoadBinaries(BSTR))
  KS_STAND_IN_UNUSED(Render(_KS_PointStruct, _KS_PointStruct, PMIRenderOptions))
  KS_STAND_IN_UNUSED(LineIntersectsMarkup(_KS_PointStruct, _KS_PointStruct, _KS_PointStruct*, VARIANT_BOOL*))
  KS_STAND_IN_UNUSED(GetBoundingBox(_KS_PointStruct*, _KS_PointStruct*))
  KS_STAND_IN_UNUSED(GetExtentsOnPlane(_KS_PointStruct, _KS_PointStruct, _KS_PointStruct, double*, double*, double*,
                                       double*))
  KS_STAND_IN_UNUSED(GetSGGeoIdFromGeoProxy())
  KS_STAND_IN_UNUSED(SelectGeoproxies())
  KS_STAND_IN_UNUSED(get_GeoProxys(IKS_GeoProxys**))
  KS_STAND_IN_UNUSED(get_Leaders(IKS_Leaders**))
  KS_STAND_IN_UNUSED(get_AnnotationPlane(IKS_AnnotationPlane**))
  KS_STAND_IN_UNUSED(LoadBinariesFromStorage(IStorage*, BSTR))
};

// Only the plane is played; its annotations sit in the module's real collection, so a pass over
// planes also runs the real pass over annotations.
class StandInPlane : public ks::ComObject<StandInPlane, ks::testing::NoDispatch<IKS_AnnotationPlane>,
                                          ks::testing::NoDispatch<IKS_AnnotationPlanePrivate>> {
 public:
  StandInPlane(std::string name, CallLog* log, _KS_PointStruct x = {1, 0, 0}, _KS_PointStruct y = {0, 1, 0})
      : name(std::move(name)), log(log), baseX(x), baseY(y) {}

  std::string name;
  CallLog* log;
  // The axes that GetPlane hands out. A test that passes others than the defaults can see in the
  // log that the annotations were laid out on their plane's axes.
  _KS_PointStruct baseX, baseY;
  // The plane's annotations: the module's own collection; null for a plane
  // whose collection could not be made.
  ks::ComPtr<pmi::KS_Annotations> annotations = ks::MakeComObject<pmi::KS_Annotations>();

  // Not logged, so expected call lists don't mention it. An empty collection pointer is answered
  // with S_OK and null, which the caller has to check; otherwise the caller gets a reference of
  // its own.
  HRESULT STDMETHODCALLTYPE get_Annotations(IKS_Annotations** out) override {
    *out = annotations.Get();
    if (*out) (*out)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetOrbisLink(IUnknown*) override {
    log->Add(name, "SetOrbisLink");
    return S_OK;
  }
  // The origin is always zero, so a position such as (7,0,0) in the log can only have come from
  // the annotation. All three outputs are written without a check and must not be null.
  HRESULT STDMETHODCALLTYPE GetPlane(_KS_PointStruct* org, _KS_PointStruct* x, _KS_PointStruct* y) override {
    log->Add(name, "GetPlane");
    *org = {}, *x = baseX, *y = baseY;
    return S_OK;
  }
  // The entry marks when the plane's own outline is made, which has to be after its last
  // annotation.
  HRESULT STDMETHODCALLTYPE InitializeRendering() override {
    log->Add(name, "InitializeRendering");
    return S_OK;
  }

  // As with the annotation, these complete the interfaces and answer without logging.
  KS_STAND_IN_UNUSED(get_DisplayState(PMIDisplayState*))
  KS_STAND_IN_UNUSED(put_DisplayState(PMIDisplayState))
  KS_STAND_IN_UNUSED(get_Visible(VARIANT_BOOL*))
  KS_STAND_IN_UNUSED(put_Visible(VARIANT_BOOL))
  KS_STAND_IN_UNUSED(get_geometry(IDispatch**))
  KS_STAND_IN_UNUSED(get_ID(LONG*))
  KS_STAND_IN_UNUSED(get_AssociatedView(LONG*))
  KS_STAND_IN_UNUSED(put_AssociatedView(LONG))
  KS_STAND_IN_UNUSED(get_Name(BSTR*))
  KS_STAND_IN_UNUSED(put_Name(BSTR))
  KS_STAND_IN_UNUSED(GetMSXMLFragment(IDispatch**))
  KS_STAND_IN_UNUSED(LoadFromMSXML(IDispatch*))
  KS_STAND_IN_UNUSED(get_TransformedPosition(_KS_PointStruct*))
  KS_STAND_IN_UNUSED(get_TransformedNormal(_KS_PointStruct*))
  KS_STAND_IN_UNUSED(get_TransformedUpVector(_KS_PointStruct*))
  KS_STAND_IN_UNUSED(GetBoundingLimits(double*, double*, double*, double*, double*, double*))
  KS_STAND_IN_UNUSED(CreatePlane(_KS_PointStruct, _KS_PointStruct, _KS_PointStruct))
  KS_STAND_IN_UNUSED(Render(_KS_PointStruct, _KS_PointStruct, PMIRenderOptions))
  KS_STAND_IN_UNUSED(LineIntersectsPlane(_KS_PointStruct, _KS_PointStruct, _KS_PointStruct*, VARIANT_BOOL*))
  KS_STAND_IN_UNUSED(get_GeometryProxy(IKS_GeoProxy**))
  KS_STAND_IN_UNUSED(put_GeometryProxy(IKS_GeoProxy*))
  KS_STAND_IN_UNUSED(SetScaleFactor(double))
  KS_STAND_IN_UNUSED(GetScaleFactor(double*))
};

#undef KS_STAND_IN_UNUSED

}  // namespace pmi_test
