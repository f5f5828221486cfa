// The 3D document kind against stand-ins of the 3D control, a 3D space, its
// annotation planes and the importer application: the order of what it
// asks of each, the plane views, the annotation colour and the name. The
// 3D control does not build all the kind drives yet (NewView2 and
// UpdateRelativeMarkups answer E_NOTIMPL), the importer application builds only into a real
// control's scene, and the PMI module makes no annotation planes: the live
// tests run the same road over the real control as far as it goes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "import/sdkapp/ksimporterapp_ids.h"
#include "platform/com/activation.h"
#include "workspace/tests/quay_fakes.h"
#include "workspace/tests/workspace_fixture.h"

namespace atelier3d_test {
namespace {

// One log shared by all the fakes, so that calls made on different objects can be compared as a
// single sequence. It points at the fixture's calls vector from SetUp to the end of TearDown; Note
// dereferences it directly, so a fake that logs must not be called outside that span.
std::vector<std::string>* gQuayCalls = nullptr;
void Note(const std::string& call) { gQuayCalls->push_back(call); }

// A plane with settable geometry. The axes need not be unit vectors, which lets a test see that
// the directions passed on to the view are normalized.
class QuayPlane : public FakePlaneBase {
 public:
  _KS_PointStruct origin{}, x{}, y{};
  // Starts at -1, a value no created view gets, since QuayControl numbers those from 100.
  LONG view = -1;
  HRESULT STDMETHODCALLTYPE GetPlane(_KS_PointStruct* o, _KS_PointStruct* bx, _KS_PointStruct* by) override {
    *o = origin;
    *bx = x;
    *by = y;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_AssociatedView(LONG v) override {
    view = v;
    return S_OK;
  }
};

class QuayPlanes : public FakePlanesBase {
 public:
  // Borrowed pointers: the planes belong to the test fixture and must outlive the collection's
  // use.
  std::vector<QuayPlane*> planes;
  HRESULT STDMETHODCALLTYPE get_Count(LONG* n) override {
    *n = static_cast<LONG>(planes.size());
    return S_OK;
  }
  // The index runs from 1 to get_Count, so item 1 is planes[0]; at() throws for an index outside
  // that range. The caller receives its own reference and has to release it.
  HRESULT STDMETHODCALLTYPE get_Item(LONG i, IKS_AnnotationPlane** out) override {
    *out = planes.at(i - 1);
    (*out)->AddRef();
    return S_OK;
  }
};

class QuaySpace : public FakeSpaceBase {
 public:
  std::u16string name = u"Frame";
  // Null stands for a space without annotation planes, which get_AnnotationPlanes reports as
  // success with a null pointer.
  QuayPlanes* planes = nullptr;
  // A start value that matches neither expected colour, so an expected 0 proves that black was
  // really written and not just left over.
  LONG annotationColour = 12345;
  // Detach hands the string over, so the caller owns it and frees it.
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override {
    *out = ks::Bstr(name).Detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_AnnotationPlanes(IKS_AnnotationPlanes** out) override {
    *out = planes;
    if (planes) planes->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_AnnotationsColor(LONG colour) override {
    annotationColour = colour;
    return S_OK;
  }
  // Reports that no coordinate systems were added; only the moment of the call matters to the
  // tests.
  HRESULT STDMETHODCALLTYPE AddCoordinateSystemsToScene(IUnknown*, LONG* n) override {
    Note("AddCoordinateSystems");
    *n = 0;
    return S_OK;
  }
};

// Records the calls whose order matters and answers the rest silently. Its list of existing views
// is fixed during a load: neither ViewDelete nor NewView2 changes it.
class QuayControl : public FakeOrbisPrivateBase {
 public:
  LONG background = 0xFFFFFF;
  // Pairs of view id and plane mode. View 3 is a plane view and is expected to be deleted by a
  // load; view 7 is an ordinary one and must survive.
  std::vector<std::pair<LONG, bool>> views = {{3, true}, {7, false}};
  // Cursor of the ViewGetFirst and ViewGetNext walk; there is one per control, so two walks cannot
  // be interleaved.
  size_t at = 0;
  std::vector<std::string> newViews;
  HRESULT STDMETHODCALLTYPE put_Scene3DSpace(IDispatch*) override {
    Note("Scene3DSpace");
    return S_OK;
  }
  // Success with a null pointer: the control has no reference frames to offer.
  HRESULT STDMETHODCALLTYPE get_ReferenceFrames(IKS_ReferenceFrames** out) override {
    *out = nullptr;
    return S_OK;
  }
  // Restarts the walk. The id -1 means that there is no view, which is the answer at once when the
  // list is empty.
  HRESULT STDMETHODCALLTYPE ViewGetFirst(LONG* id) override {
    at = 0;
    *id = views.empty() ? -1 : views[0].first;
    return S_OK;
  }
  // Moves the cursor before reading. With the default list the walk gives 3 from ViewGetFirst,
  // then 7, then -1 when the cursor reaches 2.
  HRESULT STDMETHODCALLTYPE ViewGetNext(LONG* id) override {
    *id = ++at < views.size() ? views[at].first : -1;
    return S_OK;
  }
  // An id that is not in the list counts as an ordinary view, so the answer is VARIANT_FALSE with
  // S_OK.
  HRESULT STDMETHODCALLTYPE ViewGetPlaneMode(LONG id, VARIANT_BOOL* res) override {
    *res = VARIANT_FALSE;
    for (const auto& [view, plane] : views)
      if (view == id && plane) *res = VARIANT_TRUE;
    return S_OK;
  }
  // Logs the id but keeps the entry, so the cursor stays valid when a view is deleted in the
  // middle of a walk.
  HRESULT STDMETHODCALLTYPE ViewDelete(LONG id, LONG* res) override {
    Note("ViewDelete " + std::to_string(id));
    *res = id;
    return S_OK;
  }
  // Logs the name, up vector, normal and perspective flag; the three doubles between up and normal
  // are ignored. Ids are 100 plus the number of views made so far, giving 100 and then 101, well
  // apart from the existing 3 and 7.
  HRESULT STDMETHODCALLTYPE NewView2(BSTR name, double ux, double uy, double uz, double, double, double, double nx,
                                     double ny, double nz, VARIANT_BOOL perspective, BSTR, BSTR, VARIANT_BOOL,
                                     VARIANT_BOOL, VARIANT_BOOL, LONG* id) override {
    char line[160];
    // Rounding to whole numbers keeps the expected text simple yet still shows a missing
    // normalization: an up vector left at length 3 would print as 3. The flag prints as a number,
    // 0 for VARIANT_FALSE.
    std::snprintf(line, sizeof line, "%s up %.0f %.0f %.0f normal %.0f %.0f %.0f %d", ks::ToUtf8(ks::BstrView(name)).c_str(),
                  ux, uy, uz, nx, ny, nz, perspective);
    Note(line);
    *id = 100 + static_cast<LONG>(newViews.size());
    newViews.push_back(line);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_RGBBackgroundColor(LONG* value) override {
    *value = background;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UpdateRelativeMarkups() override {
    Note("UpdateRelativeMarkups");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE InitializePMIData() override {
    Note("InitializePMIData");
    return S_OK;
  }
  // The name holds an id that the test cannot predict, so only its first five and last five
  // characters and its length are logged. For plv_{id}.xml this gives "plv_{...}.xml 46": 4 for
  // the prefix, 38 for a GUID in braces and 4 for the extension. The name must have at least five
  // characters.
  HRESULT STDMETHODCALLTYPE CloseLoading(BSTR file) override {
    const std::string name = ks::ToUtf8(ks::BstrView(file));
    Note("CloseLoading " + name.substr(0, 5) + "..." + name.substr(name.size() - 5) + " " + std::to_string(name.size()));
    return S_OK;
  }
};

// Stands in for the importer application that the class factory below hands out. It loads nothing
// and only records that it was given the control and then the document.
class QuayApp : public FakeImporterAppBase {
 public:
  HRESULT STDMETHODCALLTYPE SetOrbis(IUnknown*) override {
    Note("SetOrbis");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FinalizeDocument(IUnknown*) override {
    Note("FinalizeDocument");
    return S_OK;
  }
  // Creates the registered result class instead of a fake, so the caller reads its answers from a
  // real object.
  HRESULT STDMETHODCALLTYPE get_Result(IKS_ImporterResult** out) override {
    return CoCreateInstance(CLSID_KS_ImporterResult, nullptr, CLSCTX_ALL, ks::IidOf<IKS_ImporterResult>(),
                            reinterpret_cast<void**>(out));
  }
};

// Lets code that creates CLSID_KS_App through COM receive the test's own object. Each request
// returns the same app, with the reference that QueryInterface adds.
class QuayAppFactory : public FakeUnknown<IClassFactory> {
 public:
  QuayApp* app = nullptr;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID riid, void** out) override {
    return app->QueryInterface(riid, out);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

// A host without IWorksheetComponentMgr2, that is, one that cannot save documents; QuaySavingHost
// adds that interface.
class QuayHost : public FakeUnknown<IWorksheetComponentMgr> {
 public:
  // The component handed out for a new worksheet. It must be set before an import and is typed as
  // IDispatch so that a test can put in an object that is no 3D control.
  IDispatch* control = nullptr;
  HRESULT STDMETHODCALLTYPE ActivateComponent(BSTR, BSTR, VARIANT_BOOL*) override { return S_OK; }
  // Logs the worksheet type as a number and gives the caller its own reference to the control.
  HRESULT STDMETHODCALLTYPE CreateComponent(WorksheetType type, BSTR, IDispatch** out) override {
    Note("Create " + std::to_string(type));
    *out = control;
    control->AddRef();
    return S_OK;
  }
  // No component can be found by its id, so a load has to go through CreateComponent.
  HRESULT STDMETHODCALLTYPE GetComponent(BSTR, IDispatch** out) override {
    *out = nullptr;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE GetActiveComponentUID(BSTR*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE GetComponentUIDfromName(BSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OpenDocument(BSTR, BSTR, BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ImportDocument(BSTR, BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE UpdateComponent(BSTR) override {
    Note("Update");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetDocSetting(BSTR, BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDocSetting(BSTR, BSTR, BSTR*, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
};

// A host that saves documents: it writes the document's file when asked.
class QuaySavingHost : public FakeUnknown<IWorksheetComponentMgr, IWorksheetComponentMgr2> {
 public:
  // Calls are forwarded to the plain host, so the log looks the same with either host except for
  // the added "Save".
  QuayHost* inner = nullptr;
  // Put directly in front of the file name, so it has to end with a path separator.
  std::string folder;
  HRESULT STDMETHODCALLTYPE ActivateComponent(BSTR a, BSTR b, VARIANT_BOOL* c) override {
    return inner->ActivateComponent(a, b, c);
  }
  HRESULT STDMETHODCALLTYPE CreateComponent(WorksheetType a, BSTR b, IDispatch** c) override {
    return inner->CreateComponent(a, b, c);
  }
  HRESULT STDMETHODCALLTYPE GetComponent(BSTR a, IDispatch** b) override { return inner->GetComponent(a, b); }
  HRESULT STDMETHODCALLTYPE GetActiveComponentUID(BSTR* a) override { return inner->GetActiveComponentUID(a); }
  HRESULT STDMETHODCALLTYPE GetComponentUIDfromName(BSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OpenDocument(BSTR a, BSTR b, BSTR c) override { return inner->OpenDocument(a, b, c); }
  HRESULT STDMETHODCALLTYPE ImportDocument(BSTR a, BSTR b) override { return inner->ImportDocument(a, b); }
  HRESULT STDMETHODCALLTYPE UpdateComponent(BSTR a) override { return inner->UpdateComponent(a); }
  HRESULT STDMETHODCALLTYPE SetDocSetting(BSTR, BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDocSetting(BSTR, BSTR, BSTR*, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  // Writes the plv_ file named after the component's id, the same pattern that CloseLoading
  // receives, so that the file exists when the package is written.
  HRESULT STDMETHODCALLTYPE SaveDocument(BSTR uid) override {
    Note("Save");
    WorkspaceTest::Write(folder + "plv_" + ks::ToUtf8(ks::BstrView(uid)) + ".xml", "<scene/>");
    return S_OK;
  }
};

class QuaySpaces : public FakeUnknown<NoDispatch<IKS_3DSpaces>> {
 public:
  std::vector<IKS_3DSpace*> spaces;
  HRESULT STDMETHODCALLTYPE get_Count(LONG* n) override {
    *n = static_cast<LONG>(spaces.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Item(LONG i, IKS_3DSpace** out) override {
    *out = spaces.at(i - 1);  // no reference for the caller, as the collection's contract says
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Add(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Remove(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clear() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReleaseRenderables() override { return E_NOTIMPL; }
};

class QuayScene : public FakeUnknown<NoDispatch<IKS_Scene>> {
 public:
  QuaySpaces* documents = nullptr;
  // Adds a reference for the caller, in contrast to get_Item of the collection it returns.
  HRESULT STDMETHODCALLTYPE get_Documents(IKS_3DSpaces** out) override {
    *out = documents;
    documents->AddRef();
    return S_OK;
  }
  // Differs from the spaces' default name "Frame", so a test can tell which of the two named the
  // worksheet.
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override {
    *out = ks::Bstr(u"Assembly").Detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Markups(IKS_Markups** out) override {
    *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE put_Markups(IKS_Markups*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Create3DSpace(IKS_3DSpace**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReleaseRenderables() override { return E_NOTIMPL; }
};

class Atelier3DQuay : public WorkspaceTest {
 protected:
  // The log must be in place before the workspace can reach a fake, and the factory needs its app
  // before it is registered. From then on, creating CLSID_KS_App in this process yields the fake
  // application.
  void SetUp() override {
    WorkspaceTest::SetUp();
    gQuayCalls = &calls;
    factory.app = &app;
    ASSERT_EQ(CoRegisterClassObject(CLSID_KS_App, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie), S_OK);
    host.control = static_cast<IOrbis*>(&control);
    workspace->SetQuayCallbacks(&host, nullptr, nullptr);
    VARIANT_BOOL ok;
    workspace->New(&ok);
  }
  // Detaches the host and withdraws the factory while the fakes still exist. The log pointer is
  // cleared last, so calls made during the base class's teardown still have somewhere to go.
  void TearDown() override {
    workspace->SetQuayCallbacks(nullptr, nullptr, nullptr);
    CoRevokeClassObject(cookie);
    WorkspaceTest::TearDown();
    gQuayCalls = nullptr;
  }
  // The workspace's importer application finalizes `document`.
  void Finalize(IUnknown* document) {
    // Success of the call does not mean that the import worked: FinalizeDocument returns S_OK even
    // when the viewer is of the wrong kind, and the failure is found in LastError(). Tests must
    // check that after this helper.
    ks::ComPtr<IKS_App> app;
    ASSERT_EQ(workspace->QueryInterface(ks::IidOf<IKS_App>(), app.PutVoid()), S_OK);
    ASSERT_EQ(app->FinalizeDocument(document), S_OK);
  }

  // The log and the fakes are members of the fixture, so the raw pointers between them stay valid
  // for the whole test.
  std::vector<std::string> calls;
  QuayApp app;
  QuayAppFactory factory;
  DWORD cookie = 0;
  QuayHost host;
  QuayControl control;
  QuaySpace space;
  QuayPlanes planes;
  QuayPlane first, second;
};

// Pins the full call sequence for one space with two planes. The old plane view goes before the
// new ones are made, and the loading is closed only after markups and PMI data are set up.
TEST_F(Atelier3DQuay, SpaceLoadsInOrder) {
  // The up vector is the normalized y axis and the normal is x cross y: {2,0,0} and {0,3,0} give
  // up 0 1 0 and, from {0,0,6}, normal 0 0 1. The second plane gives {0,1,0} x {0,0,1} = {1,0,0}.
  first.x = {2, 0, 0};
  first.y = {0, 3, 0};
  second.x = {0, 1, 0};
  second.y = {0, 0, 1};
  planes.planes = {&first, &second};
  space.planes = &planes;
  Finalize(static_cast<IKS_3DSpace*>(&space));
  ASSERT_EQ(LastError().code, 0) << ks::ToUtf8(LastError().title);
  const std::vector<std::string> expected = {
      "Create 5", "SetOrbis", "FinalizeDocument", "Scene3DSpace", "AddCoordinateSystems", "ViewDelete 3",
      "Annotation Plane 1 up 0 1 0 normal 0 0 1 0", "Annotation Plane 2 up 0 0 1 normal 1 0 0 0",
      "UpdateRelativeMarkups", "InitializePMIData", "CloseLoading plv_{...}.xml 46", "Update"};
  EXPECT_EQ(calls, expected);
  // Each plane was given the id of the view made from it, in collection order.
  EXPECT_EQ(first.view, 100);
  EXPECT_EQ(second.view, 101);
  EXPECT_EQ(space.annotationColour, 0);  // a white background: black annotations
  ASSERT_EQ(Count(workspace.Get()), 1);
  EXPECT_EQ(Name(Sheet(workspace.Get(), 1).Get()), u"Frame");
  EXPECT_EQ(Type(Sheet(workspace.Get(), 1).Get()), WorksheetTypeNative3D);
}

// The two greys sit on either side of the limit: 0x454545 still counts as dark and gets light
// annotations, 0x464646 gets black ones. The one-letter name and the empty name are both replaced
// by the default, and the second use of that default gets "(1)" because the first sheet already
// has it.
TEST_F(Atelier3DQuay, BackgroundAndNameRules) {
  struct Case {
    LONG background;
    LONG colour;
    const char16_t* spaceName;
    const char16_t* sheetName;
  } cases[] = {
      {0x454545, static_cast<LONG>(0xDDDDDDDDu), u"A", u"[New Scene]"},
      {0x464646, 0, u"Bracket", u"Bracket"},
      {0x000000, static_cast<LONG>(0xDDDDDDDDu), u"", u"[New Scene](1)"},
  };
  // The cases share one workspace and one space, so their order matters. Each import appends a
  // sheet, read back at index Count, and each expected colour differs from the one before, so a
  // skipped write would show.
  for (const auto& c : cases) {
    control.background = c.background;
    space.name = c.spaceName;
    Finalize(static_cast<IKS_3DSpace*>(&space));
    EXPECT_EQ(space.annotationColour, c.colour) << std::hex << c.background;
    EXPECT_EQ(Name(Sheet(workspace.Get(), Count(workspace.Get())).Get()), c.sheetName);
  }
}

TEST_F(Atelier3DQuay, TwoSpaceSceneLoadsEachIntoOneControl) {
  QuaySpace other;
  QuaySpaces documents;
  documents.spaces = {&space, &other};
  QuayScene scene;
  scene.documents = &documents;
  // Without existing views and without planes in either space, the log holds no view calls.
  control.views.clear();
  Finalize(static_cast<IKS_Scene*>(&scene));
  ASSERT_EQ(LastError().code, 0) << ks::ToUtf8(LastError().title);
  int creates = 0, loads = 0, closes = 0;
  for (const auto& call : calls) {
    // rfind with position 0 matches only at the start of the string, so this tests for a prefix;
    // the comparison adds 0 or 1.
    creates += call.rfind("Create", 0) == 0;
    loads += call == "FinalizeDocument";
    closes += call.rfind("CloseLoading", 0) == 0;
  }
  EXPECT_EQ(creates, 1);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(closes, 2);
  ASSERT_EQ(Count(workspace.Get()), 1);
  // The sheet takes the name of the scene, not that of the spaces in it.
  EXPECT_EQ(Name(Sheet(workspace.Get(), 1).Get()), u"Assembly");
}

TEST_F(Atelier3DQuay, ViewerWithoutThe3DControlFails) {
  QuaySpaces notAViewer;  // an automation object of another kind
  host.control = &notAViewer;
  Finalize(static_cast<IKS_3DSpace*>(&space));
  EXPECT_EQ(LastError().code, E_NOINTERFACE);
  // Puts the real fake back, because notAViewer is destroyed at the end of this test, before
  // TearDown runs.
  host.control = static_cast<IOrbis*>(&control);
}

TEST_F(Atelier3DQuay, ASavingHostSavesTheImportOnceWhenThePackageIsWritten) {
  QuaySavingHost saving;
  saving.inner = &host;
  saving.folder = Folder();
  // Replaces the host set in SetUp; the new one is recognized as able to save by its second
  // interface.
  workspace->SetQuayCallbacks(&saving, nullptr, nullptr);
  control.views.clear();
  Finalize(static_cast<IKS_3DSpace*>(&space));
  ASSERT_EQ(LastError().code, 0) << ks::ToUtf8(LastError().title);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Save"), 0);  // not while loading
  // The qualified name is needed because the fixture's own Finalize hides the one inherited from
  // WorkspaceTest, which writes the package.
  ASSERT_TRUE(WorkspaceTest::Finalize(workspace.Get(), root.File("import.3D"))) << ks::ToUtf8(LastError().title);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Save"), 1);
  // The saving host is a local object, so the workspace must let go of it before the test returns.
  workspace->SetQuayCallbacks(&host, nullptr, nullptr);
}

}  // namespace
}  // namespace atelier3d_test
