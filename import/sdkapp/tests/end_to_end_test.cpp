// The SDK import road end to end: an importer of the test's own, entered
// in the import manager's catalogue of a fresh all-users folder, is chosen
// by its extension, handed a KS_App bound to a real kernel scene and a fake
// control, and builds a part instance through the application's factory;
// the space is adopted as the control's scene, the instance's attributes
// its node's property text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "import/sdkapp/iks_app.h"
#include "import/sdkapp/ksimporterapp_ids.h"
#include "examples/sdk-import/stand_in_control.h"
#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "kernel/iscenegraph3.h"
#include "kernel/vantre_ids.h"
#include "platform/com/apartment.h"
#include "platform/com/comobject.h"
#include "testing/environment_guard.h"
#include "testing/scratch_folder.h"

namespace {

constexpr CLSID kTestImporter = ks::GuidLiteral("{6C1C5D0E-8F0B-4C59-9E55-2B7A40E1D0A7}");

// Builds one part instance of one triangle, whatever the file holds.
class TriangleImporter final : public ks::ComObject<TriangleImporter, IKS_Importer> {
 public:
  HRESULT STDMETHODCALLTYPE CheckFile(BSTR, IUnknown*) override { return S_OK; }  // a fresh result accepts
  HRESULT STDMETHODCALLTYPE Import(BSTR, IUnknown* application, IUnknown*) override {
    ks::ComPtr<IKS_App> app;
    application->QueryInterface(ks::IidOf<IKS_App>(), app.PutVoid());
    ks::ComPtr<IKS_EntityFactory> f;
    app->get_EntityFactory(f.Put());
    ks::ComPtr<IUnknown> doc;
    app->CreateDocument(1, doc.Put());
    ks::ComPtr<IKS_TriMesh> face;
    ks::ComPtr<IKS_Part> part;
    ks::ComPtr<IKS_Partinstance> instance;
    f->CreateFace(face.Put());
    f->CreatePart(part.Put());
    f->CreatePartInstance(instance.Put());
    ks::ComPtr<IUnknown> attributesUnknown;
    instance.As<IKS_Renderable>()->get_Attributes(attributesUnknown.Put());
    if (ks::ComPtr<IKS_Attributes> attributes = attributesUnknown.As<IKS_Attributes>()) {
      for (auto [name, value] : {std::pair{u"Color", u"red"}, std::pair{u"Mass", u"2"}}) {
        ks::ComPtr<IKS_Attribute> a;
        f->CreateAttribute(a.Put());
        a->put_Name(ks::Bstr(name));
        a->put_value(ks::Bstr(value));
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_DISPATCH;
        v.pdispVal = a.Get();
        attributes->Add(v);
      }
    }
    double v[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0}, n[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    face->AddTriangleWithNormal(v, n);
    ks::ComPtr<IKS_Geometries> geometries;
    part->get_Geometries(geometries.Put());
    geometries->Add(ks::Variant(static_cast<IUnknown*>(face.Get())));
    instance->put_Part(part.Get());
    ks::ComPtr<IKS_Renderables> renderables;
    doc.As<IKS_3DSpace>()->get_Renderables(renderables.Put());
    renderables->Add(ks::Variant(static_cast<IUnknown*>(instance.Get())));
    app->SetImportingProgressBar(0.5f);
    app->FinalizeDocument(doc.Get());
    app->CloseProgressBar();
    return S_OK;
  }
  // The test importer has no settings.
  HRESULT STDMETHODCALLTYPE Setup(IUnknown*) override { return S_OK; }
};

class Factory final : public ks::ComObject<Factory, IClassFactory> {
 public:
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID riid, void** ppv) override {
    return ks::MakeComObject<TriangleImporter>()->QueryInterface(riid, ppv);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

class ImporterAppEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // The known-importer list the build copied, in a catalogue folder of our own.
    const std::string common = appData_ + "/Orvane/Common";
    std::filesystem::create_directories(common);
    std::filesystem::copy_file(std::string(KESTRANE_BIN_DIR) + "/../appdata/Orvane/Common/KSImporters.xml",
                               common + "/KSImporters.xml");
    ASSERT_EQ(CoRegisterClassObject(kTestImporter, ks::MakeComObject<Factory>().Get(), CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, &cookie_),
              S_OK);
  }
  void TearDown() override { CoRevokeClassObject(cookie_); }

  ks::ComInit com_;
  ks::testing::ScratchFolder folder_;
  std::string appData_ = folder_.File("appdata");
  ks::testing::EnvironmentGuard env_{"KESTRANE_COMMON_APPDATA", appData_.c_str()};
  DWORD cookie_ = 0;
};

TEST_F(ImporterAppEndToEnd, TheManagersChoiceImportsIntoTheControlsScene) {
  ks::ComPtr<ITarnel> manager;
  ASSERT_EQ(CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_INPROC_SERVER, IID_ITarnel, manager.PutVoid()),
            S_OK);
  VARIANT_BOOL done = VARIANT_FALSE;
  manager->Register(ks::Bstr(u"E2E"), ks::Bstr(ks::FormatGuid(kTestImporter)), ks::Bstr(u".E2E"), &done);
  ASSERT_EQ(done, VARIANT_TRUE);
  const std::string file = folder_.File("model.e2e");
  std::ofstream(file) << "anything";

  ks::Bstr clsidText;
  ASSERT_EQ(manager->GetImporterCLSIDFromFilePath(ks::Bstr::FromUtf8(file), clsidText.Out()), 0);
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromString(clsidText, &clsid), S_OK);
  ASSERT_EQ(clsid, kTestImporter);
  ks::ComPtr<IKS_Importer> importer;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_Importer>(), importer.PutVoid()),
            S_OK);

  ks::ComPtr<StandInControl> control = ks::MakeComObject<StandInControl>(nullptr);
  ks::ComPtr<ISceneGraph3> scene;
  ASSERT_EQ(
      CoCreateInstance(CLSID_SceneGraph3, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<ISceneGraph3>(), scene.PutVoid()),
      S_OK);
  control->show(scene.Get());
  ks::ComPtr<IKS_App> app;
  ks::ComPtr<IKS_ImporterResult> result;
  ASSERT_EQ(CoCreateInstance(CLSID_KS_App, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_App>(), app.PutVoid()), S_OK);
  ASSERT_EQ(CoCreateInstance(CLSID_KS_ImporterResult, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_ImporterResult>(),
                             result.PutVoid()),
            S_OK);
  int modelRoot = -1;
  ks::ComPtr<IKS_AppInternal> host = app.As<IKS_AppInternal>();
  host->setRootNode(4, &modelRoot);
  host->SetOrbis(static_cast<IKS_OrbisPrivate*>(control.Get()));  // its scene becomes the bound one
  importer->Import(ks::Bstr::FromUtf8(file), app.Get(), result.Get());

  ks::ComPtr<IKS_ImporterResult> own;
  app->get_Result(own.Put());
  int code = -1;
  own->get_ResultCode(&code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(modelRoot, 0);
  EXPECT_EQ(control->innerSets, 1);
  ks::ComPtr<ISceneGraph3> shown;
  control->scene()->QueryInterface(ks::IidOf<ISceneGraph3>(), shown.PutVoid());
  ASSERT_TRUE(shown);
  EXPECT_NE(shown.Get(), scene.Get());  // the space's own scene was adopted
  ks::Bstr root;
  shown->GetIdRoot(root.Out());
  LONG children = 0;
  int err = 0;
  shown->GetChildrenCount(root, 0, &children, &err);
  EXPECT_EQ(children, 1);
  // The part instance's attributes became its node's property text.
  ks::Bstr child, text;
  int elem = 0;
  ASSERT_EQ(shown->GetChildItem(root, 1, child.Out(), &elem, &err), S_OK);
  // The instance's node: the root's child, or that child's first child
  // when the space put its own node between.
  shown->GetPropertyString(child, text.Out(), &err);
  LONG grandChildren = 0;
  shown->GetChildrenCount(child, 0, &grandChildren, &err);
  if (text.View().empty() && grandChildren > 0) {
    ks::Bstr inner;
    shown->GetChildItem(child, 1, inner.Out(), &elem, &err);
    shown->GetPropertyString(inner, text.Out(), &err);
  }
  EXPECT_EQ(text.Utf8(), "Color : red\n\rMass : 2\n\r");
}

}  // namespace
