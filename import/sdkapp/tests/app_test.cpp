// The importer application: document creation codes and texts, its
// progress window (rounding, placement, reopening) and finalizing a space
// into the host's scene, adopted by a fake control or merged.
#include <gtest/gtest.h>

#include "import/sdkapp/iks_2d_model.h"

#include "import/sdk3d/sdk3d_ids.h"
#include "import/sdkapp/iks_app.h"
#include "import/sdkapp/ksimporterapp_ids.h"
#include "import/sdkapp/src/ks_app.h"
#include "examples/sdk-import/stand_in_control.h"
#include "platform/com/apartment.h"
#include "kernel/vantre_ids.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace {

// A copy of what the result object holds at one moment, with the texts as UTF-8, so a case can
// compare them with plain literals and the app can go on changing its result.
struct Texts {
  int code;
  std::string title, description;
};

// On the build's registry, where every server is registered.
class ImporterAppApplication : public ::testing::Test {
 protected:
  // Each test gets a fresh app with no scene, control or progress window. A fatal failure here
  // makes gtest skip the test body, so the bodies use app_ unchecked.
  void SetUp() override {
    app_ = ks::MakeComObject<sdkapp::KS_App>();
    ASSERT_TRUE(app_);
  }
  // Fetches the result object anew at each call. The app's methods can return S_OK for a failed
  // operation, so this is where the tests look for the outcome.
  Texts Result() {
    ks::ComPtr<IKS_ImporterResult> r;
    app_->get_Result(r.Put());
    Texts t{};
    r->get_ResultCode(&t.code);
    ks::Bstr title, description;
    r->get_Title(title.Out());
    r->get_Description(description.Out());
    t.title = title.Utf8();
    t.description = description.Utf8();
    return t;
  }
  // Goes through the COM class registration, so the scene server must be registered and com_ must
  // already exist.
  static ks::ComPtr<ISceneGraph3> NewScene() {
    ks::ComPtr<ISceneGraph3> sg;
    EXPECT_EQ(CoCreateInstance(CLSID_SceneGraph3, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<ISceneGraph3>(),
                               sg.PutVoid()),
              S_OK);
    return sg;
  }
  // A space holding one part instance of one face of two triangles.
  ks::ComPtr<IKS_3DSpace> FilledSpace() {
    // Document type 1 is the 3D space. It is created through app_, so a control already set on the
    // app is involved here as well.
    ks::ComPtr<IUnknown> doc;
    EXPECT_EQ(app_->CreateDocument(1, doc.Put()), S_OK);
    ks::ComPtr<IKS_3DSpace> space = doc.As<IKS_3DSpace>();
    ks::ComPtr<IKS_EntityFactory> f;
    app_->get_EntityFactory(f.Put());
    ks::ComPtr<IKS_TriMesh> face;
    ks::ComPtr<IKS_Part> part;
    ks::ComPtr<IKS_Partinstance> instance;
    EXPECT_EQ(f->CreateFace(face.Put()), S_OK);
    EXPECT_EQ(f->CreatePart(part.Put()), S_OK);
    EXPECT_EQ(f->CreatePartInstance(instance.Put()), S_OK);
    // Three corners, (0,0,0), (10,0,0) and (0,20,0), with the normal +z at each. The extent of 10
    // by 20 is what the bounding box check on an adopted scene looks for.
    double v[9] = {0, 0, 0, 10, 0, 0, 0, 20, 0}, n[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    face->AddTriangleWithNormal(v, n);
    ks::ComPtr<IKS_Geometries> geometries;
    part->get_Geometries(geometries.Put());
    geometries->Add(ks::Variant(static_cast<IUnknown*>(face.Get())));
    // The renderable is the instance, not the part: the part carries the geometry and the instance
    // refers to it, so the space adds one child to a scene's root.
    instance->put_Part(part.Get());
    ks::ComPtr<IKS_Renderables> renderables;
    space->get_Renderables(renderables.Put());
    renderables->Add(ks::Variant(static_cast<IUnknown*>(instance.Get())));
    return space;
  }
  // The count starts at -1, which no real scene gives, so a call that writes nothing cannot pass
  // for an empty root.
  static LONG RootChildren(ISceneGraph3* sg) {
    ks::Bstr root;
    sg->GetIdRoot(root.Out());
    LONG count = -1;
    int err = 0;
    sg->GetChildrenCount(root, 0, &count, &err);
    return count;
  }
  ks::ComPtr<IKS_AppInternal> Internal() { return app_.As<IKS_AppInternal>(); }
  // Asks the Windows progress control itself for its position, so the checks see what the window
  // shows and not a value the app remembers.
  LRESULT Bar() { return SendMessageW(app_->progress().bar(), PBM_GETPOS, 0, 0); }

  // Declared first so that it is built before the COM objects below and destroyed after they have
  // released their references.
  ks::ComInit com_;
  ks::ComPtr<sdkapp::KS_App> app_;
  // The counted pointer keeps the control alive for the whole test, and control_ names the same
  // object for reading its counters. The reference is bound from the pointer, so it has to come
  // second.
  ks::ComPtr<StandInControl> controlObject_ = ks::MakeComObject<StandInControl>(nullptr);
  StandInControl& control_ = *controlObject_;
  // The cast names one interface, so the IUnknown handed to the app is reached through a definite
  // base.
  IUnknown* control() { return static_cast<IKS_OrbisPrivate*>(controlObject_.Get()); }
};

TEST_F(ImporterAppApplication, CreateDocumentCodesAndTexts) {
  struct Case {
    int type;
    HRESULT hr;
    bool document;
    const char* description;
  } cases[] = {
      {1, S_OK, true, ""},
      {0, S_OK, true, ""},  // a bare paper space of the 2D model
      {2, E_NOTIMPL, false, "Unsupported document type : 2"},
      {-7, E_NOTIMPL, false, "Unsupported document type : -7"},
  };
  // One app serves all the cases, so each result must replace the one before: type -7 has to show
  // its own number although type 2 has just failed.
  for (const Case& c : cases) {
    ks::ComPtr<IUnknown> doc;
    EXPECT_EQ(app_->CreateDocument(c.type, doc.Put()), c.hr) << c.type;
    EXPECT_EQ(doc != nullptr, c.document) << c.type;
    const Texts t = Result();
    EXPECT_EQ(t.description, c.description) << c.type;
    // A case with no description stands for success, code 0. Any text means the failure code 1.
    EXPECT_EQ(t.code, *c.description ? 1 : 0) << c.type;
    if (*c.description) {
      EXPECT_EQ(t.title, "CKS_App::CreateDocument");
    }
  }
}

TEST_F(ImporterAppApplication, CreatePageGivesAPageWithItsDrawings) {
  ks::ComPtr<IKS_Page> page;
  ASSERT_EQ(app_->CreatePage(page.Put()), S_OK);
  ks::ComPtr<IKS_PaperSpaces> drawings;
  EXPECT_EQ(page->get_Drawings(drawings.Put()), S_OK);
  EXPECT_TRUE(drawings);
  EXPECT_EQ(app_->CreatePage(nullptr), E_POINTER);
}

TEST_F(ImporterAppApplication, ASpaceIsOfferedTheControlsMarkupsAndKeepsNone) {
  // The control is set before the document is created, since it is asked for markups along the
  // way. The count of 1 covers both calls together.
  Internal()->SetOrbis(control());
  ks::ComPtr<IUnknown> doc;
  ASSERT_EQ(app_->CreateDocument(1, doc.Put()), S_OK);
  EXPECT_EQ(control_.markupAsks, 1);
  ks::ComPtr<IUnknown> markups;
  doc.As<IKS_3DSpace>()->get_Markups(markups.Put());
  EXPECT_FALSE(markups);
}

TEST_F(ImporterAppApplication, ProgressWindowRoundsUpAndReopensAfterClosing) {
  EXPECT_FALSE(app_->progress().shown());
  // Fractions become whole percents rounded up: 0.001 gives 0.1 and shows 1. The float 0.2 is
  // slightly above 0.2, so a ceiling of its double product would give 21, while 20 is expected. A
  // negative fraction shows 0.
  struct Case {
    float fraction;
    LRESULT bar;
  } cases[] = {{0.5f, 50}, {0.001f, 1}, {0.2f, 20}, {0.57f, 57}, {1.0f, 100}, {-3.0f, 0}};
  for (const Case& c : cases) {
    app_->SetImportingProgressBar(c.fraction);
    EXPECT_EQ(Bar(), c.bar) << c.fraction;
  }
  RECT r{};
  GetWindowRect(app_->progress().window(), &r);
  // The window is 280 by 98. Left is the screen's middle less half the width, but top is the
  // middle less 46, not 49, so the window's centre lies 3 pixels below the screen's.
  EXPECT_EQ(r.left, GetSystemMetrics(SM_CXSCREEN) / 2 - 140);
  EXPECT_EQ(r.top, GetSystemMetrics(SM_CYSCREEN) / 2 - 46);
  EXPECT_EQ(r.right - r.left, 280);
  EXPECT_EQ(r.bottom - r.top, 98);

  app_->CloseProgressBar();
  EXPECT_FALSE(app_->progress().shown());
  // A message alone is enough to open the window again; no fraction has to be set first.
  app_->SetImportingProgressMessage(ks::Bstr(u"Reading assemblies"));
  ASSERT_TRUE(app_->progress().shown());
  WCHAR text[64];
  GetWindowTextW(app_->progress().text(), text, 64);
  EXPECT_EQ(std::u16string(text), u"Reading assemblies");
  EXPECT_EQ(Bar(), 0);  // a new window
}

TEST_F(ImporterAppApplication, AnEmptyHostSceneAdoptsTheSpaceThroughTheControl) {
  ks::ComPtr<ISceneGraph3> host = NewScene();
  // The app is given the address of this variable. It starts at -1 so that the 0 read after
  // finalizing shows that it was written.
  int modelRoot = -1;
  // The host's scene is bound before the control is set, because SetOrbis brings in the control's
  // own scene when none is bound.
  Internal()->setSceneGraph(host.Get());
  Internal()->setRootNode(5, &modelRoot);
  Internal()->SetOrbis(control());
  ks::ComPtr<IKS_3DSpace> space = FilledSpace();
  // Opens the window at 10, so the 100 seen afterwards comes from FinalizeDocument.
  app_->SetImportingProgressBar(0.1f);
  EXPECT_EQ(app_->FinalizeDocument(space.Get()), S_OK);

  EXPECT_EQ(Result().code, 0);
  EXPECT_EQ(Bar(), 100);
  EXPECT_EQ(modelRoot, 0);
  EXPECT_EQ(control_.innerSets, 1);
  ks::ComPtr<IUnknown> spaceScene;
  space->get_SG(spaceScene.Put());
  // The same object is expected, not a copy: the pointers are compared.
  EXPECT_EQ(control_.scene(), spaceScene.Get());
  ks::ComPtr<ISceneGraph3> adopted = spaceScene.As<ISceneGraph3>();
  EXPECT_EQ(RootChildren(adopted.Get()), 1);
  EXPECT_EQ(RootChildren(host.Get()), 0);  // the host's own scene is left alone
  float lo[3] = {}, hi[3] = {};
  int err = 0;
  ks::Bstr root;
  adopted->GetIdRoot(root.Out());
  adopted->GetBoundBox(root, lo, hi, &err);  // UpdateAll ran: the root's box holds the triangle
  EXPECT_FLOAT_EQ(hi[0], 10);
  EXPECT_FLOAT_EQ(hi[1], 20);
}

TEST_F(ImporterAppApplication, AFilledHostSceneTakesTheSpaceInAndTheBarStays) {
  ks::ComPtr<ISceneGraph3> host = NewScene();
  ks::Bstr assembly;
  int err = 0;
  // One child under the root is what makes this host scene count as filled, so the space is merged
  // in and not adopted.
  host->CreateAssembly(ks::Bstr(u"0"), assembly.Out(), &err);
  ks::Bstr root;
  host->GetIdRoot(root.Out());
  host->SetParent(assembly, root, &err);
  ASSERT_EQ(RootChildren(host.Get()), 1);
  int modelRoot = -1;
  Internal()->setSceneGraph(host.Get());
  Internal()->setRootNode(3, &modelRoot);
  Internal()->SetOrbis(control());
  app_->SetImportingProgressBar(0.25f);
  // The temporary space is held only until this statement ends, so the checks below read the host
  // after the test has let go of it.
  EXPECT_EQ(app_->FinalizeDocument(FilledSpace().Get()), S_OK);
  EXPECT_EQ(Result().code, 0);
  // The host's own assembly plus the one instance of the space.
  EXPECT_EQ(RootChildren(host.Get()), 2);
  EXPECT_EQ(Bar(), 25);
  EXPECT_EQ(modelRoot, 0);
  // Merging works inside the host's scene, so the control is never handed another one, although it
  // is set.
  EXPECT_EQ(control_.innerSets, 0);
}

TEST_F(ImporterAppApplication, FinalizeFailuresLandOnTheResult) {
  // No scene bound at all.
  EXPECT_EQ(app_->FinalizeDocument(FilledSpace().Get()), S_OK);
  // FinalizeDocument returned S_OK even though it failed. The code and texts on the result are the
  // only sign.
  Texts t = Result();
  EXPECT_EQ(t.code, 1);
  EXPECT_EQ(t.title, "CKS_App Error");
  EXPECT_EQ(t.description, "Unidentified documented type");

  // An empty host scene and a control that refuses the scene.
  ks::ComPtr<ISceneGraph3> host = NewScene();
  Internal()->setSceneGraph(host.Get());
  control_.setInnerResult = E_FAIL;
  Internal()->SetOrbis(control());
  EXPECT_EQ(app_->FinalizeDocument(FilledSpace().Get()), S_OK);
  EXPECT_EQ(Result().title, "CKS_App Error");

  // Neither kind of document: ignored, the result cleared.
  ks::ComPtr<IUnknown> none;
  // Asks for an unsupported type so that a failure stands on the result, which makes the 0 below
  // the work of FinalizeDocument.
  app_->CreateDocument(9, none.Put());
  EXPECT_EQ(app_->FinalizeDocument(host.Get()), S_OK);
  EXPECT_EQ(Result().code, 0);
  EXPECT_EQ(app_->FinalizeDocument(nullptr), S_OK);
}

TEST_F(ImporterAppApplication, SetOrbisTakesTheControlsSceneOnlyWhenNoneIsBound) {
  ks::ComPtr<ISceneGraph3> inner = NewScene(), own = NewScene();
  // Gives the control a scene of its own before the app meets it, as SetOrbis looks for that scene
  // during the call.
  control_.show(inner.Get());
  Internal()->SetOrbis(control());
  ks::ComPtr<IUnknown> bound;
  Internal()->getSceneGraph(bound.Put());
  EXPECT_EQ(bound.Get(), static_cast<IUnknown*>(inner.Get()));

  // A second app is needed because the first now has a scene bound. Here the scene is set first,
  // and the control, still showing inner, must not displace it.
  auto second = ks::MakeComObject<sdkapp::KS_App>();
  auto internal = second.As<IKS_AppInternal>();
  internal->setSceneGraph(own.Get());
  internal->SetOrbis(control());
  internal->getSceneGraph(bound.Put());
  EXPECT_EQ(bound.Get(), static_cast<IUnknown*>(own.Get()));
}

}  // namespace
