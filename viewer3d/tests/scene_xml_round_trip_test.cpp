// The scene description written back: a document read, written, read and
// written again comes out the same; blocks no module took are written back
// byte for byte; the geometry's user ID names its node; the PMI
// block's errors; the unit names.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "markups/imarkup_graph.h"
#include "platform/com/classfactory.h"
#include "platform/com/storage.h"
#include "pmi/iks_pmi.h"
#include "pmi/pmi_ids.h"
#include "testing/box_model.h"
#include "testing/fake_unknown.h"
#include "viewer3d/gl/gl_drawable.h"
#include "viewer3d/iks_reference_frame.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/loading/ox_unit_name.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis_test::OrbisFixture;
using orbis_test::RegistryWithout;

const char kRoundTripPmi[] =
    "<ks:PMIDATA LOCATION=\"embedded\">\n"
    "\t\t<ks:KS_3DSPACE NAME=\"space\" UNITSMULTIPLIER=\"1.00000000\">\n"
    "\t\t\t<ANNOTATIONPLANE ID=\"1\" NAME=\"top\">\n"
    "\t\t\t\t<PMIMARKUP TYPE=\"NOTE\" ID=\"7\"/>\n"
    "\t\t\t</ANNOTATIONPLANE>\n"
    "\t\t</ks:KS_3DSPACE>\n"
    "\t</ks:PMIDATA>";
// A frame as the control writes it, so that it comes back the same.
const char kRoundTripFrame[] =
    "<ks:REFERENCEFRAME ID=\"3\" VISIBLE=\"True\" ACTIVE=\"False\">"
    "\n\t\t<ks:ORIGIN>0.00000000 0.00000000 1.00000000</ks:ORIGIN>"
    "\n\t\t<ks:XAXIS>1.00000000 0.00000000 0.00000000</ks:XAXIS>"
    "\n\t\t<ks:YAXIS>0.00000000 1.00000000 0.00000000</ks:YAXIS>"
    "\n\t\t<ks:ZAXIS>0.00000000 0.00000000 1.00000000</ks:ZAXIS>"
    "\n\t\t<ks:LASTMODIFIED>Thu 01 15 10:00:00 2009</ks:LASTMODIFIED>"
    "\n\t\t<ks:CREATION_TIME>Thu 01 15 10:00:00 2009</ks:CREATION_TIME>"
    "\n\t\t<ks:CREATOR>ann</ks:CREATOR>\n\t\t<ks:CHANGER>bob</ks:CHANGER></ks:REFERENCEFRAME>";
const char kRoundTripView[] =
    "<ks:PSTATE xmlns:ks=\"http://www.orvane.com/kestrane\" ID=\"front\"><ks:CREATOR>ann</ks:CREATOR>"
    "<ks:LASTCHANGER>bob</ks:LASTCHANGER><ks:LASTCHANGETIME>Thu 01 15 10:00:00 2009</ks:LASTCHANGETIME>"
    "<ks:CREATIONTIME>Thu 01 15 10:00:00 2009</ks:CREATIONTIME></ks:PSTATE>";
// The same view as the views writer puts it back.
const char kRoundTripViewWritten[] =
    "<ks:PSTATE ID=\"front\">\n\t\t<ks:CREATOR>ann</ks:CREATOR>\n\t\t<ks:LASTCHANGER>bob</ks:LASTCHANGER>"
    "\n\t\t<ks:LASTCHANGETIME>Thu 01 15 10:00:00 2009</ks:LASTCHANGETIME>"
    "\n\t\t<ks:CREATIONTIME>Thu 01 15 10:00:00 2009</ks:CREATIONTIME></ks:PSTATE>";
const char kRoundTripOther[] = "<ks:LATER WHAT=\"kept\"/>";
const char kRoundTripMarkup[] =
    "<ks:MARKUP TYPE=\"Distance\" ID=\"d1\"><ks:FIRST>0 0 0</ks:FIRST><ks:SECOND>3 4 0</ks:SECOND>"
    "<ks:POSITION>1 1 0</ks:POSITION></ks:MARKUP>";
const char kRoundTripMetadata[] = "<ks:METADATA><ks:AUTHOR>ann</ks:AUTHOR></ks:METADATA>";

std::string RoundTripScene(const std::string& pmi = kRoundTripPmi) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<ks:OXSCENE xmlns:ks=\"http://www.orvane.com/kestrane\" INFO=\"Kestrane \" OX_BUILD=\"1347\">\n"
                     "\t<ks:GEOMETRY ID=\"box\" SHADING=\"WireFrames\" EXTCOLOR=\"1 0.5 0.25\" INTCOLOR=\"0 0 1\" "
                     "TRANSPARENCY=\"0.5\">box.qvm</ks:GEOMETRY>\n\t") +
         kRoundTripFrame + "\n\t" + kRoundTripMarkup + "\n\t" + kRoundTripView + "\n\t" + kRoundTripOther + "\n\t" +
         pmi + "\n\t" + kRoundTripMetadata + "\n</ks:OXSCENE>\n";
}

std::string RoundTripRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SceneXmlRoundTrip : public OrbisFixture {
 protected:
  void SetUp() override {
    OrbisFixture::SetUp();
    ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
  }
  // A new control that imports `scene` and writes its scene description to `out`.
  Orbis* ReadAndWrite(const std::string& scene, const std::string& out) {
    Orbis* control = Start(u"errorevent:on");
    LONG result = -2;
    EXPECT_EQ(control->SceneImportFile(ks::Bstr(ks::ToUtf16(scene).c_str()), &result), S_OK);
    EXPECT_GE(result, 0);
    VARIANT_BOOL saved = VARIANT_FALSE;
    EXPECT_EQ(control->SaveXML(ks::Bstr(ks::ToUtf16(out).c_str()), &saved), S_OK);
    EXPECT_EQ(saved, VARIANT_TRUE);
    return control;
  }
  // Read, written, read again and written again: both writes the same.
  std::string RoundTrip(const std::string& pmi = kRoundTripPmi) {
    std::ofstream(dir.File("scene.xml"), std::ios::binary) << RoundTripScene(pmi);
    ReadAndWrite(dir.File("scene.xml"), dir.File("first.xml"));
    ReadAndWrite(dir.File("first.xml"), dir.File("second.xml"));
    const std::string first = RoundTripRead(dir.File("first.xml"));
    EXPECT_EQ(RoundTripRead(dir.File("second.xml")), first);
    return first;
  }

  ks::testing::ScratchFolder dir;
};

TEST_F(SceneXmlRoundTrip, WithoutTheModulesEveryBlockComesBackAsItWasRead) {
  RegistryWithout noMarkups("libOmbra.so");
  ASSERT_TRUE(noMarkups.Ready());
  // The PMI module leaves the same copy of the registry.
  void* pmi = dlopen((std::string(KESTRANE_BIN_DIR) + "/libPMI.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  auto unregister = pmi ? reinterpret_cast<HRESULT (*)()>(dlsym(pmi, "DllUnregisterServer")) : nullptr;
  ASSERT_TRUE(unregister && SUCCEEDED(unregister()));
  const std::string first = RoundTrip();
  ASSERT_EQ(first.rfind("<?xml version='1.0' encoding='UTF-8'?>\n<!--Automatically Generated XML-->", 0), 0u)
      << first;
  const std::string body = first.substr(first.find("<ks:OXSCENE"));
  EXPECT_EQ(body,
            std::string("<ks:OXSCENE xmlns:ks=\"http://www.orvane.com/kestrane\" INFO=\"Kestrane \" OX_BUILD=\"1347\">"
                        "\n\t\n\t<!--Geometries included into the scene-->"
                        "\n\t<ks:GEOMETRY AssemblyRoot=\"false\" ID=\"box\" SHADING=\"WireFrames\" "
                        "EXTCOLOR=\"1.00000000 0.50000000 0.25000000\" INTCOLOR=\"0.00000000 0.00000000 1.00000000\">"
                        "box.qvm</ks:GEOMETRY>"
                        "\n\t\n\t<!--Reference Frame List-->\n\t") +
                kRoundTripFrame + "\n\t\n\t<!--Markup List-->\n\t" + kRoundTripMarkup +
                "\n\t\n\t<!--View List-->\n\t" + kRoundTripViewWritten + "\n\t" + kRoundTripOther +
                "\n\t\n\t<!--PMI data-->\n\t" + kRoundTripPmi + "\n\t" + kRoundTripMetadata + "\n</ks:OXSCENE>\n");
}

TEST_F(SceneXmlRoundTrip, WithTheModulesMarkupsGoToTheGraphAndUnmadePmiStays) {
  // A kind the PMI module does not know.
  std::string datum = kRoundTripPmi;
  datum.replace(datum.find("NOTE"), 4, "WELD");
  const std::string first = RoundTrip(datum);
  // The markup graph wrote the markup it read; the PMI block stays byte for
  // byte.
  EXPECT_NE(first.find("<!--Markup List-->\n\t<ks:MARKUP"), std::string::npos) << first;
  EXPECT_NE(first.find("\n\t" + datum + "\n\t" + kRoundTripMetadata + "\n</ks:OXSCENE>"), std::string::npos)
      << first;
  Orbis* control = controls_.back().Get();
  ASSERT_TRUE(control->MarkupGraph());
  ks::ComPtr<IUnknown> markup, next;
  ASSERT_EQ(control->MarkupGraph()->GetFirst(markup.Put()), S_OK);
  EXPECT_TRUE(markup);
  control->MarkupGraph()->GetNext(next.Put());
  EXPECT_FALSE(next);
  EXPECT_EQ(control->InitializePMIData(), S_OK);
}

// Notes go to the 3D space of the PMI module and are written from it:
// read, written, read again and written again give the same text.
TEST_F(SceneXmlRoundTrip, NotesGoToTheSpaceAndComeBackTheSame) {
  const std::string first = RoundTrip();
  const size_t at = first.find("<!--PMI data-->\n\t<ks:PMIDATA LOCATION=\"embedded\">");
  ASSERT_NE(at, std::string::npos) << first;
  const std::string block = first.substr(at, first.find("</ks:PMIDATA>", at) - at);
  EXPECT_NE(block.find("<ks:KS_3DSPACE NAME=\"space\" UNITSMULTIPLIER=\"1.00000000\">"), std::string::npos) << block;
  EXPECT_NE(block.find("<ANNOTATIONPLANE ID=\"1\" VISIBLE=\"false\" SCALING=\"1.00000000\">"), std::string::npos)
      << block;
  EXPECT_NE(block.find("<PMIMARKUP ID=\"7\" TYPE=\"NOTE\""), std::string::npos) << block;
}

TEST_F(SceneXmlRoundTrip, TheGeometryNamesItsNodeAndTheMetadataIsHeld) {
  std::ofstream(dir.File("scene.xml"), std::ios::binary) << RoundTripScene();
  Orbis* control = Start(u"errorevent:on");
  ks::ComPtr<IUnknown> metadata;
  EXPECT_EQ(control->SceneGetMetadataXML(metadata.Put()), S_OK);
  EXPECT_FALSE(metadata);
  LONG result = -2;
  control->SceneImportFile(ks::Bstr(dir.Wide("scene.xml").c_str()), &result);
  ASSERT_GE(result, 0);

  ASSERT_EQ(control->NodeUserIds().count(u"box"), 1u);
  // The user ID names the assembly the geometry went into.
  OX_SceneGraph3* scene = control->SceneLink();
  const int node = scene->GetInternalIdFromGuid(control->NodeUserIds().at(u"box").c_str(), 0);
  ASSERT_GT(node, 0);
  ks::Bstr name;
  ASSERT_TRUE(scene->GetNodeName(node, name.Out()));
  EXPECT_EQ(name.View(), u"box");
  EXPECT_EQ(control->SceneGetMetadataXML(metadata.Put()), S_OK);
  ks::ComPtr<IKsXmlNode> node1 = metadata.As<IKsXmlNode>();
  ASSERT_TRUE(node1);
  ks::Bstr xml;
  node1->get_xml(xml.Out());
  EXPECT_EQ(ks::ToUtf8(ks::wstring(xml.View())), kRoundTripMetadata);

  // A document without metadata leaves the held one.
  std::ofstream(dir.File("plain.xml"), std::ios::binary)
      << "<?xml version=\"1.0\"?><ks:OXSCENE xmlns:ks=\"urn:x\"><ks:GEOMETRY>box.qvm</ks:GEOMETRY></ks:OXSCENE>";
  control->SceneImportFile(ks::Bstr(dir.Wide("plain.xml").c_str()), &result);
  ASSERT_GE(result, 0);
  ks::ComPtr<IUnknown> still;
  control->SceneGetMetadataXML(still.Put());
  EXPECT_EQ(still.Get(), metadata.Get());
}

TEST_F(SceneXmlRoundTrip, APmiBlockWithoutAnEmbeddedSpaceFailsTheRead) {
  Orbis* control = Start(u"errorevent:on");
  const std::string cases[] = {
      "<ks:PMIDATA LOCATION=\"external\"><ks:KS_3DSPACE/></ks:PMIDATA>",
      "<ks:PMIDATA LOCATION=\"embedded\"><ks:OTHER/></ks:PMIDATA>",
  };
  for (const std::string& pmi : cases) {
    SCOPED_TRACE(pmi);
    std::ofstream(dir.File("pmi.xml"), std::ios::binary) << RoundTripScene(pmi);
    events.events.clear();
    LONG result = -2;
    control->SceneImportFile(ks::Bstr(dir.Wide("pmi.xml").c_str()), &result);
    std::vector<ks::wstring> texts;
    for (const auto& e : events.events)
      if (e.id == kOrbisEventError) texts.emplace_back(ks::BstrView(e.args.at(1).bstrVal));
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], u"Could not get the KS_3DSPACE node (xmlParsePMIData).");
    EXPECT_EQ(texts[1], u"Scene description XML parsing error. Missing <PMIDATA>.");
  }
}

// A plane of the PMI module, whose class does not exist yet: it reads its
// ID, writes itself back as <ANNOTATIONPLANE ID="id"/> and records its set-up.
#define KS_ROUND_TRIP_UNUSED(sig) \
  HRESULT STDMETHODCALLTYPE sig override { return E_NOTIMPL; }

// A note of the PMI module (whose class does not exist yet): it records
// where it was asked to load its binaries from.
class RoundTripNote : public ks::ComObject<RoundTripNote, ks::testing::NoDispatch<IKS_Annotation>,
                                           ks::testing::NoDispatch<IKS_AnnotationPrivate>> {
 public:
  static inline std::vector<std::string>* seen = nullptr;

  HRESULT STDMETHODCALLTYPE LoadBinaries(BSTR path) override {
    seen->push_back("binaries " + ks::ToUtf8(ks::wstring(ks::BstrView(path))));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE LoadBinariesFromStorage(IStorage* storage, BSTR name) override {
    seen->push_back(std::string(storage ? "storage " : "no storage ") + ks::ToUtf8(ks::wstring(ks::BstrView(name))));
    return S_OK;
  }
  // The set-up of the planes collection.
  HRESULT STDMETHODCALLTYPE SetOrbisLink(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetTextureManager(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_AnnotationPlane(IKS_AnnotationPlane*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_Position(_KS_PointStruct* out) override { return (*out = {}, S_OK); }
  HRESULT STDMETHODCALLTYPE InitializeRendering(_KS_PointStruct, _KS_PointStruct, _KS_PointStruct, FrameAlignment,
                                                FrameAlignment) override {
    return S_OK;
  }
  KS_ROUND_TRIP_UNUSED(get_ID(LONG*))
  KS_ROUND_TRIP_UNUSED(get_Frame(FrameType*))
  KS_ROUND_TRIP_UNUSED(put_Frame(FrameType))
  KS_ROUND_TRIP_UNUSED(put_Position(_KS_PointStruct))
  KS_ROUND_TRIP_UNUSED(get_AnchorPoint(AnchorType*))
  KS_ROUND_TRIP_UNUSED(put_AnchorPoint(AnchorType))
  KS_ROUND_TRIP_UNUSED(get_DisplayState(PMIDisplayState*))
  KS_ROUND_TRIP_UNUSED(put_DisplayState(PMIDisplayState))
  KS_ROUND_TRIP_UNUSED(get_Visible(VARIANT_BOOL*))
  KS_ROUND_TRIP_UNUSED(put_Visible(VARIANT_BOOL))
  KS_ROUND_TRIP_UNUSED(get_AssociatedView(LONG*))
  KS_ROUND_TRIP_UNUSED(get_Orientation(double*))
  KS_ROUND_TRIP_UNUSED(put_Orientation(double))
  KS_ROUND_TRIP_UNUSED(get_Zoomable(VARIANT_BOOL*))
  KS_ROUND_TRIP_UNUSED(put_Zoomable(VARIANT_BOOL))
  KS_ROUND_TRIP_UNUSED(GetMSXMLFragment(IDispatch**))
  KS_ROUND_TRIP_UNUSED(LoadFromMSXML(IDispatch*))
  KS_ROUND_TRIP_UNUSED(GetTypeName(BSTR*))
  KS_ROUND_TRIP_UNUSED(GetDescription(BSTR*))
  KS_ROUND_TRIP_UNUSED(IsTypeSupported(VARIANT_BOOL*))
  KS_ROUND_TRIP_UNUSED(GetGeometriesCount(LONG*))
  KS_ROUND_TRIP_UNUSED(GetGeometry(LONG, IDispatch**))
  KS_ROUND_TRIP_UNUSED(AreAnnotationsAssociated(IDispatch*, VARIANT_BOOL*))
  KS_ROUND_TRIP_UNUSED(GetRGB(double*, double*, double*))
  KS_ROUND_TRIP_UNUSED(SetRGB(double, double, double))
  KS_ROUND_TRIP_UNUSED(IsDisplayScreenParallel(VARIANT_BOOL*))
  KS_ROUND_TRIP_UNUSED(SetDisplayScreenParallel(VARIANT_BOOL))
  KS_ROUND_TRIP_UNUSED(GetWordWrapWidth(double*))
  KS_ROUND_TRIP_UNUSED(SetWordWrapWidth(double))
  KS_ROUND_TRIP_UNUSED(get_TransformedPosition(_KS_PointStruct*))
  KS_ROUND_TRIP_UNUSED(get_TransformedNormal(_KS_PointStruct*))
  KS_ROUND_TRIP_UNUSED(get_TransformedUpVector(_KS_PointStruct*))
  KS_ROUND_TRIP_UNUSED(SaveBinaries(BSTR))
  KS_ROUND_TRIP_UNUSED(Render(_KS_PointStruct, _KS_PointStruct, PMIRenderOptions))
  KS_ROUND_TRIP_UNUSED(LineIntersectsMarkup(_KS_PointStruct, _KS_PointStruct, _KS_PointStruct*, VARIANT_BOOL*))
  KS_ROUND_TRIP_UNUSED(GetBoundingBox(_KS_PointStruct*, _KS_PointStruct*))
  KS_ROUND_TRIP_UNUSED(GetExtentsOnPlane(_KS_PointStruct, _KS_PointStruct, _KS_PointStruct, double*, double*, double*,
                                         double*))
  KS_ROUND_TRIP_UNUSED(GetSGGeoIdFromGeoProxy())
  KS_ROUND_TRIP_UNUSED(SelectGeoproxies())
  KS_ROUND_TRIP_UNUSED(get_GeoProxys(IKS_GeoProxys**))
  KS_ROUND_TRIP_UNUSED(get_Leaders(IKS_Leaders**))
  KS_ROUND_TRIP_UNUSED(get_AnnotationPlane(IKS_AnnotationPlane**))
};

class RoundTripPlane : public ks::ComObject<RoundTripPlane, ks::testing::NoDispatch<IKS_AnnotationPlane>,
                                            ks::testing::NoDispatch<IKS_AnnotationPlanePrivate>> {
 public:
  static inline std::vector<std::string> seen;
  ks::wstring id;
  ks::ComPtr<IKS_Annotations> annotations;

  // Its ID, and one recording note per PMIMARKUP child, in the module's own collection.
  HRESULT STDMETHODCALLTYPE LoadFromMSXML(IDispatch* node) override {
    ks::ComPtr<IKsXmlElement> e;
    reinterpret_cast<IUnknown*>(node)->QueryInterface(ks::IidOf<IKsXmlElement>(), e.PutVoid());
    ks::Bstr value;
    if (!e || e->getAttribute(ks::Bstr(u"ID"), value.Out()) != S_OK) return E_FAIL;
    id = value.Str();
    seen.push_back("read " + ks::ToUtf8(id));
    if (FAILED(CoCreateInstance(CLSID_KS_Annotations, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_Annotations>(),
                                annotations.PutVoid())))
      return E_FAIL;
    RoundTripNote::seen = &seen;
    ks::ComPtr<IKsXmlNode> child;
    e->get_firstChild(child.Put());
    while (child) {
      ks::Bstr name;
      child->get_nodeName(name.Out());
      if (name.View() == u"PMIMARKUP") {
        ks::ComPtr<RoundTripNote> note = ks::MakeComObject<RoundTripNote>();
        annotations->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_Annotation*>(note.Get()))), this);
      }
      ks::ComPtr<IKsXmlNode> next;
      child->get_nextSibling(next.Put());
      child = std::move(next);
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Annotations(IKS_Annotations** out) override {
    *out = annotations.Get();
    if (*out) (*out)->AddRef();
    return annotations ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IDispatch** out) override {
    ks::ComPtr<IKsXmlDocument> doc;
    ks::ComPtr<IKsXmlElement> e;
    KsXmlCreateDocument(doc.Put());
    doc->createElement(ks::Bstr(u"ANNOTATIONPLANE"), e.Put());
    e->setAttribute(ks::Bstr(u"ID"), ks::Bstr(id.c_str()));
    doc->putref_documentElement(e.Get());
    *out = reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(e.Detach()));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetOrbisLink(IUnknown* control) override {
    seen.push_back(control ? "linked" : "unlinked");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPlane(_KS_PointStruct*, _KS_PointStruct*, _KS_PointStruct*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE InitializeRendering() override {
    seen.push_back("prepared " + ks::ToUtf8(id));
    return S_OK;
  }
  KS_ROUND_TRIP_UNUSED(get_DisplayState(PMIDisplayState*))
  KS_ROUND_TRIP_UNUSED(put_DisplayState(PMIDisplayState))
  KS_ROUND_TRIP_UNUSED(get_Visible(VARIANT_BOOL*))
  KS_ROUND_TRIP_UNUSED(put_Visible(VARIANT_BOOL))
  KS_ROUND_TRIP_UNUSED(get_geometry(IDispatch**))
  KS_ROUND_TRIP_UNUSED(get_ID(LONG*))
  KS_ROUND_TRIP_UNUSED(get_AssociatedView(LONG*))
  KS_ROUND_TRIP_UNUSED(put_AssociatedView(LONG))
  KS_ROUND_TRIP_UNUSED(get_Name(BSTR*))
  KS_ROUND_TRIP_UNUSED(put_Name(BSTR))
  KS_ROUND_TRIP_UNUSED(get_TransformedPosition(_KS_PointStruct*))
  KS_ROUND_TRIP_UNUSED(get_TransformedNormal(_KS_PointStruct*))
  KS_ROUND_TRIP_UNUSED(get_TransformedUpVector(_KS_PointStruct*))
  KS_ROUND_TRIP_UNUSED(GetBoundingLimits(double*, double*, double*, double*, double*, double*))
  KS_ROUND_TRIP_UNUSED(CreatePlane(_KS_PointStruct, _KS_PointStruct, _KS_PointStruct))
  KS_ROUND_TRIP_UNUSED(Render(_KS_PointStruct, _KS_PointStruct, PMIRenderOptions))
  KS_ROUND_TRIP_UNUSED(LineIntersectsPlane(_KS_PointStruct, _KS_PointStruct, _KS_PointStruct*, VARIANT_BOOL*))
  KS_ROUND_TRIP_UNUSED(get_GeometryProxy(IKS_GeoProxy**))
  KS_ROUND_TRIP_UNUSED(put_GeometryProxy(IKS_GeoProxy*))
  KS_ROUND_TRIP_UNUSED(SetScaleFactor(double))
  KS_ROUND_TRIP_UNUSED(GetScaleFactor(double*))
};
#undef KS_ROUND_TRIP_UNUSED

// The plane class (also answering for the note's class id) registered
// for as long as it lives.
class RoundTripPmiClasses {
 public:
  RoundTripPmiClasses() {
    ks::ClassFactory<RoundTripPlane>::GetClassObject(ks::IidOf<IUnknown>(), factory_.PutVoid());
    ok_ = factory_ &&
          CoRegisterClassObject(CLSID_KS_AnnotationPlane, factory_.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                &plane_) == S_OK &&
          CoRegisterClassObject(CLSID_KS_Note, factory_.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &note_) == S_OK;
    RoundTripPlane::seen.clear();
  }
  ~RoundTripPmiClasses() {
    if (note_) CoRevokeClassObject(note_);
    if (plane_) CoRevokeClassObject(plane_);
  }
  bool Ready() const { return ok_; }

 private:
  ks::ComPtr<IUnknown> factory_;
  DWORD plane_ = 0, note_ = 0;
  bool ok_ = false;
};

std::string RoundTripFolderOf(const std::string& path) {
  return std::filesystem::weakly_canonical(path).parent_path().string() + "/";
}

// With the plane class (and, for the note, any class under its id) the PMI
// goes to the 3D space, its binaries come from "<ID>_PMI/" beside the scene,
// it is prepared once, and the writer takes the space's fragment; a TYPE
// the module cannot make keeps the block as read.
TEST_F(SceneXmlRoundTrip, ThePmiGoesToTheSpaceOnlyWhenEveryPlaneAndAnnotationCanBeMade) {
  RoundTripPmiClasses classes;
  ASSERT_TRUE(classes.Ready());
  std::ofstream(dir.File("scene.xml"), std::ios::binary) << RoundTripScene();
  ReadAndWrite(dir.File("scene.xml"), dir.File("live.xml"));
  EXPECT_EQ(RoundTripPlane::seen,
            (std::vector<std::string>{"read 1", "binaries " + RoundTripFolderOf(dir.File("scene.xml")) + "box_PMI/",
                                      "linked", "prepared 1"}));
  const std::string live = RoundTripRead(dir.File("live.xml"));
  EXPECT_NE(live.find("<!--PMI data-->\n\t<ks:PMIDATA LOCATION=\"embedded\">\n\t\t<ks:KS_3DSPACE NAME=\"space\" "
                      "UNITSMULTIPLIER=\"1.00000000\"><ANNOTATIONPLANE ID=\"1\"/></ks:KS_3DSPACE></ks:PMIDATA>"),
            std::string::npos)
      << live;

  std::string weld = kRoundTripPmi;
  weld.replace(weld.find("NOTE"), 4, "WELD");
  std::ofstream(dir.File("weld.xml"), std::ios::binary) << RoundTripScene(weld);
  RoundTripPlane::seen.clear();
  ReadAndWrite(dir.File("weld.xml"), dir.File("kept.xml"));
  EXPECT_TRUE(RoundTripPlane::seen.empty());
  EXPECT_NE(RoundTripRead(dir.File("kept.xml")).find("<!--PMI data-->\n\t" + weld + "\n"), std::string::npos);
}

// A geometry ID that is not one plain folder entry names no _PMI folder:
// the PMI is read, its binaries are not looked for.
TEST_F(SceneXmlRoundTrip, AnIdThatLeavesTheFolderLoadsNoPmiBinaries) {
  RoundTripPmiClasses classes;
  ASSERT_TRUE(classes.Ready());
  for (const char* id : {"../up", "sub/box", "sub\\box", ".", ".."}) {
    SCOPED_TRACE(id);
    std::string scene = RoundTripScene();
    scene.replace(scene.find("ID=\"box\""), 8, std::string("ID=\"") + id + "\"");
    std::ofstream(dir.File("scene.xml"), std::ios::binary) << scene;
    RoundTripPlane::seen.clear();
    ReadAndWrite(dir.File("scene.xml"), dir.File("out.xml"));
    EXPECT_EQ(RoundTripPlane::seen, (std::vector<std::string>{"read 1", "linked", "prepared 1"}));
  }
}

// A scene in a structured storage asks for the PMI binaries of the bare
// geometry ID in that storage (the geometry's import is faked: the
// storage holds only the scene).
TEST_F(SceneXmlRoundTrip, AStorageScenesPmiBinariesComeFromTheStorage) {
  RoundTripPmiClasses classes;
  ASSERT_TRUE(classes.Ready());
  Orbis* control = Start(u"errorevent:on");
  control->SetImportHookForTesting([](const WCHAR*, long) { return 1L; });
  ks::ComPtr<IStorage> storage;
  ASSERT_EQ(ks::CreateMemoryStorage(storage.Put()), S_OK);
  ks::ComPtr<IStream> stream;
  ASSERT_EQ(storage->CreateStream(ks::Bstr(u"scene.xml"), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                  stream.Put()),
            S_OK);
  const std::string text = RoundTripScene();
  ULONG written = 0;
  stream->Write(text.data(), ULONG(text.size()), &written);
  stream.Reset();
  LONG result = -2;
  EXPECT_EQ(control->SceneImportFileFromStorage(storage.Get(), ks::Bstr(u"scene.xml"), &result), S_OK);
  EXPECT_GE(result, 0);
  EXPECT_EQ(RoundTripPlane::seen, (std::vector<std::string>{"read 1", "storage box", "linked", "prepared 1"}));
  control->SetImportHookForTesting(nullptr);
}

// Frames go to the control's frame objects after the world frame: the last
// one marked active ends active, else the world frame; the writer writes
// each frame above id 0 from its object, before the markups. A markup the
// markup graph cannot read stays as read. Releasing the scene drops its
// frames.
TEST_F(SceneXmlRoundTrip, FramesGoToTheirObjectsAndAnUnreadMarkupStays) {
  const std::string unread = "<ks:MARKUP TYPE=\"NoSuchKind\" ID=\"u1\"/>";
  // A frame's ID attribute is its user ID; the world frame's is "WR".
  struct Case {
    std::string frames;
    std::vector<std::string> userIds;
    std::string active;
  };
  const Case cases[] = {
      {"<ks:REFERENCEFRAME ID=\"3\"/><ks:REFERENCEFRAME ID=\"4\" ACTIVE=\"True\"/>", {"WR", "3", "4"}, "4"},
      {"<ks:REFERENCEFRAME ID=\"5\"/><ks:REFERENCEFRAME ID=\"6\"/>", {"WR", "5", "6"}, "WR"},
  };
  auto userIdOf = [](IKS_ReferenceFrame* frame) {
    ks::Bstr id;
    frame->get_UserID(id.Out());
    return ks::ToUtf8(ks::wstring(id.View()));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    std::ofstream(dir.File("frames.xml"), std::ios::binary)
        << "<?xml version=\"1.0\"?>\n<ks:OXSCENE xmlns:ks=\"http://www.orvane.com/kestrane\">"
           "<ks:GEOMETRY ID=\"box\">box.qvm</ks:GEOMETRY>" +
               c.frames + unread + "</ks:OXSCENE>";
    Orbis* control = ReadAndWrite(dir.File("frames.xml"), dir.File("out.xml"));
    std::vector<std::string> userIds;
    for (const ks::ComPtr<IKS_ReferenceFrame>& frame : control->FrameList()) userIds.push_back(userIdOf(frame.Get()));
    EXPECT_EQ(userIds, c.userIds);
    ks::ComPtr<IKS_ReferenceFrame> active = control->FindActiveReferenceFrame();
    ASSERT_TRUE(active);
    EXPECT_EQ(userIdOf(active.Get()), c.active);
    const std::string out = RoundTripRead(dir.File("out.xml"));
    const size_t list = out.find("<!--Reference Frame List-->");
    const size_t markups = out.find("<!--Markup List-->\n\t" + unread);
    ASSERT_NE(list, std::string::npos) << out;
    ASSERT_NE(markups, std::string::npos) << out;
    for (size_t i = 1; i < c.userIds.size(); ++i)
      EXPECT_LT(out.find("<ks:REFERENCEFRAME ID=\"" + c.userIds[i] + "\"", list), markups) << out;
    EXPECT_EQ(out.find("<ks:REFERENCEFRAME ID=\"WR\""), std::string::npos) << "the world frame is not written";
    // Releasing the scene drops its frames; the world frame stays, active.
    ASSERT_EQ(control->ReleaseAllData(), S_OK);
    ASSERT_EQ(control->FrameList().size(), 1u);
    ks::ComPtr<IKS_ReferenceFrame> world = control->FindActiveReferenceFrame();
    ASSERT_TRUE(world);
    EXPECT_EQ(userIdOf(world.Get()), "WR");
  }
}

// Ends the run at once, saying so, should `what` not return within a
// minute: a read that waits on the window thread would otherwise hold the
// suite until its time-out.
class ReturnsWithin {
 public:
  explicit ReturnsWithin(const char* what)
      : guard_([what, returned = returned_.get_future()] {
          if (returned.wait_for(std::chrono::minutes(1)) == std::future_status::timeout) {
            std::fprintf(stderr, "%s has not returned within a minute\n", what);
            std::_Exit(1);
          }
        }) {}
  ~ReturnsWithin() {
    returned_.set_value();
    guard_.join();
  }

 private:
  std::promise<void> returned_;  // made before the guard that waits on it
  std::thread guard_;
};

// A markup the graph cannot complete from its element (a bounding box or
// scene extents without their part) is inserted as the one being placed,
// which gives the control the focus. The read runs on the load thread while
// the window thread waits for it, so that focus cannot be given there: the
// read goes on, and the markup waits to be placed. The markup, which the
// control's captured events hold and which holds the control, lets it go
// when its window goes (the sanitizer tree's leak check sees the rest).
TEST_F(SceneXmlRoundTrip, AMarkupStillToBePlacedIsReadWithoutWaitingOnTheWindow) {
  for (const char* type : {"boundbox", "sceneextents"}) {
    SCOPED_TRACE(type);
    const std::string markup = std::string("<ks:MARKUP TYPE=\"") + type +
                               "\" ID=\"b1\"><ks:MINPOINT>0 0 0</ks:MINPOINT><ks:MAXPOINT>2 3 4</ks:MAXPOINT></ks:MARKUP>";
    std::ofstream(dir.File("placing.xml"), std::ios::binary)
        << "<?xml version=\"1.0\"?>\n<ks:OXSCENE xmlns:ks=\"http://www.orvane.com/kestrane\">"
           "<ks:GEOMETRY ID=\"box\">box.qvm</ks:GEOMETRY>" +
               markup + "</ks:OXSCENE>";
    const ReturnsWithin guard("reading a scene with a markup still to be placed");
    Orbis* control = ReadAndWrite(dir.File("placing.xml"), dir.File("out.xml"));
    ASSERT_TRUE(control->MarkupGraph());
    VARIANT_BOOL placing = VARIANT_FALSE;
    EXPECT_EQ(control->MarkupGraph()->IsInEditing(&placing), S_OK);
    EXPECT_TRUE(placing);
  }
}

// A scene description inside a structured storage is parsed from its stream.
TEST_F(SceneXmlRoundTrip, AStorageSceneIsReadFromItsStream) {
  Orbis* control = Start(u"errorevent:on");
  ks::ComPtr<IStorage> storage;
  ASSERT_EQ(ks::CreateMemoryStorage(storage.Put()), S_OK);
  ks::ComPtr<IStream> stream;
  ASSERT_EQ(storage->CreateStream(ks::Bstr(u"scene.xml"), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                  stream.Put()),
            S_OK);
  const std::string text = "<?xml version=\"1.0\"?>\n<ks:OXSCENE xmlns:ks=\"urn:x\">\n<ks:GEOMETRY>\n</ks:OXSCENE>";
  ULONG written = 0;
  stream->Write(text.data(), ULONG(text.size()), &written);
  stream.Reset();
  struct Case {
    const char16_t* name;
    LONG code;
    const char16_t* start;
  } cases[] = {
      {u"scene.xml", static_cast<LONG>(0xC0040230), u"Error: XML Syntax Error in line [4]\n"},
      {u"other.xml", static_cast<LONG>(0xC0040244),
       u"Kestrane cannot locate the XML scene description in the given storage."},
  };
  for (const Case& c : cases) {
    events.events.clear();
    LONG result = -2;
    EXPECT_EQ(control->SceneImportFileFromStorage(storage.Get(), ks::Bstr(c.name), &result), S_OK);
    EXPECT_EQ(result, -1);
    ASSERT_FALSE(events.ErrorCodes().empty());
    EXPECT_EQ(events.ErrorCodes()[0], c.code);
    const ks::wstring first(ks::BstrView(events.events.front().args.at(1).bstrVal));
    EXPECT_EQ(first.rfind(c.start, 0), 0u) << ks::ToUtf8(first);
  }
}

TEST(SceneXmlUnitNames, TheControlsUnitFactorsAndTheRest) {
  const std::pair<double, const char16_t*> cases[] = {
      {1.0, u"mm"},     {25.4, u"in"},          {0.001, u"\u00B5"}, {10.0, u"cm"},   {1000.0, u"m"},
      {1000000.0, u"km"}, {0.0000254, u"\u00B5-in"}, {0.0254, u"mils"}, {304.8, u"ft"}, {1609344.0, u"miles"},
      {0.0001, u"??"},  {1609000.0, u"??"},     {2.0, u"??"}};
  for (const auto& [factor, name] : cases) EXPECT_EQ(ks::wstring(OX_UnitName(factor)), name) << factor;
  const double before = GL_GetUnitScale();
  GL_SetUnitScale(25.4f);
  ks::wstring label = u"1.000 ";
  OX_AppendUnitName(label);
  EXPECT_EQ(label, u"1.000 in");
  GL_SetUnitScale(static_cast<float>(before));
}

}  // namespace
