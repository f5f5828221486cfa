// The workspace over the real viewer controls: a host that makes each
// viewer as the multi-document component does (the control created by its
// ProgID and activated in place in a headless window, a 3D document opened
// through SceneImportFile) opens a QVM file, which the 3D viewer imports
// itself, and the sample importer's files, whose documents the workspace
// loads into the controls as the importer's application.
//
// The 3D control does not build all the 3D kind drives yet and the
// workspace's 2D kind does not load paper spaces into the 2D control: where
// a member answers E_NOTIMPL there, a test checks the road as far as the
// control and stops with a skip that names the member.
#include <sys/wait.h>

#include <cstdlib>
#include <map>

#include "platform/base/clock.h"
#include "platform/base/wintime.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/control_site.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "examples/sample-importer/demo_importer.h"
#include "exportmgr/isendoff.h"
#include "exportmgr/sendoff_ids.h"
#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdkapp/iks_app.h"
#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "results/iks_error.h"
#include "results/iks_errors.h"
#include "results/iks_result.h"
#include "testing/fake_unknown.h"
#include "viewer2d/iplover.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iorbis.h"
#include "workspace/tests/real_viewers.h"
#include "workspace/tests/workspace_fixture.h"

namespace atelier3d_test {
namespace {

// Hears a control say it is ready.
template <class Events, DISPID kReady>
class ReadySink : public ks::testing::FakeUnknown<Events> {
 public:
  bool ready = false;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id == kReady) ready = true;
    return S_OK;
  }
};

// The first member the 3D document kind drives that a ready control does
// not build yet (it answers E_NOTIMPL), or "" when it builds them all.
std::string Unbuilt3DMember(IDispatch* control) {
  ks::ComPtr<IOrbis> orbis;
  ks::ComPtr<IKS_OrbisPrivate> inner;
  if (!control || FAILED(control->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid())) ||
      FAILED(control->QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), inner.PutVoid())))
    return "IOrbis";
  if (orbis->put_Scene3DSpace(nullptr) == E_NOTIMPL) return "Scene3DSpace";
  ks::ComPtr<IKS_ReferenceFrames> frames;
  if (orbis->get_ReferenceFrames(frames.Put()) == E_NOTIMPL) return "ReferenceFrames";
  LONG colour = 0;
  if (orbis->get_RGBBackgroundColor(&colour) == E_NOTIMPL) return "RGBBackgroundColor";
  LONG view = -1;
  if (orbis->NewView2(ks::Bstr(u"probe"), 0, 1, 0, 0, 0, 0, 0, 0, 1, VARIANT_FALSE, ks::Bstr(u""), ks::Bstr(u""),
                      VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE, &view) == E_NOTIMPL)
    return "NewView2";
  if (inner->UpdateRelativeMarkups() == E_NOTIMPL) return "UpdateRelativeMarkups";
  return "";
}
// The host's importer manager, as the main program's but without the
// throw: a new import manager names the file's importer, which is created
// in process; a failure the manager records comes back as its code.
class HostImporters : public ks::testing::FakeUnknown<IWorkspaceImporterMgr> {
 public:
  HRESULT STDMETHODCALLTYPE GetImporter(BSTR fileName, IUnknown** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    CLSID managerId{};
    ks::ComPtr<ITarnel> manager;
    HRESULT hr = CLSIDFromProgID(u"Tarnel.ImportManager2.1", &managerId);
    if (SUCCEEDED(hr)) hr = CoCreateInstance(managerId, nullptr, CLSCTX_INPROC_SERVER, IID_ITarnel, manager.PutVoid());
    if (FAILED(hr)) return hr;
    ks::Bstr clsidText;
    manager->GetImporterCLSIDFromFileName(fileName, clsidText.Out());
    if (const HRESULT recorded = FirstRecordedError(manager.Get()); FAILED(recorded)) return recorded;
    CLSID importer{};
    if (FAILED(hr = CLSIDFromString(clsidText, &importer))) return hr;
    return CoCreateInstance(importer, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IUnknown>(), reinterpret_cast<void**>(out));
  }

 private:
  static HRESULT FirstRecordedError(ITarnel* manager) {
    ks::ComPtr<IUnknown> last;
    ks::ComPtr<IKSResult> result;
    ks::ComPtr<IKSErrors> errors;
    ks::ComPtr<IUnknown> first;
    ks::ComPtr<IKSError> error;
    LONG count = 0;
    if (FAILED(manager->GetLastResult(last.Put())) || !last ||
        FAILED(last->QueryInterface(ks::IidOf<IKSResult>(), result.PutVoid())) ||
        FAILED(result->get_Errors(errors.Put())) || !errors || FAILED(errors->get_Count(&count)) || count < 1 ||
        FAILED(errors->Item(0, first.Put())) || !first ||
        FAILED(first->QueryInterface(ks::IidOf<IKSError>(), error.PutVoid())))
      return S_OK;
    INT code = 0;
    error->get_Code(&code);
    return code;
  }
};

// A saving host as well: asked to save a document, it has the 3D control
// write its scene description under the document's name in the working
// folder, as the conversion host does.
class LiveHost : public ks::testing::FakeUnknown<IWorksheetComponentMgr, IWorksheetComponentMgr2> {
 public:
  LiveHost() {
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = DefWindowProcW;
      wc.lpszClassName = u"Atelier3DLiveHost";
      return RegisterClassExW(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    window_ = CreateWindowExW(0, u"Atelier3DLiveHost", u"host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                              nullptr, nullptr, nullptr);
  }
  ~LiveHost() {
    for (auto& site : sites_) site->Detach();
    controls_.clear();
    DestroyWindow(window_);
  }
  std::vector<std::string> calls;
  LONG lastImport = -100;
  int gets = 0;  // GetComponent calls

  HRESULT STDMETHODCALLTYPE CreateComponent(WorksheetType type, BSTR uid, IDispatch** out) override {
    calls.push_back("Create " + std::to_string(type));
    *out = nullptr;
    const bool is2D = type == WorksheetTypePloverXML || type == WorksheetTypeRaster || type == WorksheetTypeEMF ||
                      type == WorksheetTypeNative2D;
    ks::ComPtr<IDispatch> control = MakeViewer(is2D ? kPloverProgId : kOrbisProgId);
    if (!control) return E_FAIL;
    const HRESULT hr = is2D ? Activate(control.Get(), ploverReady_) : Activate(control.Get(), orbisReady_);
    if (FAILED(hr)) return hr;
    controls_[ks::wstring(ks::BstrView(uid))] = control;
    *out = control.Get();
    (*out)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OpenDocument(BSTR uid, BSTR name, BSTR path) override {
    calls.push_back("OpenDocument " + ks::ToUtf8(ks::BstrView(name)));
    auto found = controls_.find(ks::wstring(ks::BstrView(uid)));
    ks::ComPtr<IOrbis> orbis;
    if (found == controls_.end() ||
        FAILED(found->second->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid())))
      return E_FAIL;
    orbis->SceneImportFile(path, &lastImport);
    return lastImport < 0 ? E_FAIL : S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetComponent(BSTR uid, IDispatch** out) override {
    ++gets;
    auto found = controls_.find(ks::wstring(ks::BstrView(uid)));
    *out = found == controls_.end() ? nullptr : found->second.Get();
    if (*out) (*out)->AddRef();
    return *out ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE ActivateComponent(BSTR, BSTR, VARIANT_BOOL* res) override {
    calls.push_back("Activate");
    if (res) *res = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActiveComponentUID(BSTR*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE GetComponentUIDfromName(BSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ImportDocument(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UpdateComponent(BSTR) override {
    calls.push_back("Update");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetDocSetting(BSTR, BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDocSetting(BSTR, BSTR, BSTR*, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveDocument(BSTR uid) override {
    calls.push_back("Save");
    auto found = controls_.find(ks::wstring(ks::BstrView(uid)));
    ks::ComPtr<IKS_OrbisPrivate> orbis;
    if (found == controls_.end() ||
        FAILED(found->second->QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), orbis.PutVoid())))
      return E_FAIL;
    VARIANT_BOOL saved = VARIANT_FALSE;
    const ks::wstring file = folder + u"plv_" + ks::wstring(ks::BstrView(uid)) + u".xml";
    orbis->SaveXML(ks::Bstr(file), &saved);
    return saved ? S_OK : E_FAIL;
  }

  ks::wstring folder;  // the working folder documents are saved into

 private:
  // Activates the control in place in the window and waits until it is ready.
  template <class Sink>
  HRESULT Activate(IDispatch* control, Sink& sink) {
    sink.ready = false;
    ks::ComPtr<IConnectionPointContainer> points;
    ks::ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    control->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid());
    if (points && SUCCEEDED(points->FindConnectionPoint(sink.Iid(), point.Put())))
      point->Advise(sink.AsSink(), &cookie);
    ks::ComPtr<ks::ControlSite> site = ks::MakeComObject<ks::ControlSite>(window_, RECT{0, 0, 640, 480});
    sites_.push_back(site);
    const HRESULT hr = site->Attach(control);
    if (FAILED(hr)) return hr;
    const uint64_t deadline = ks::CurrentClock().Ticks() + 10000;
    while (!sink.ready && ks::CurrentClock().Ticks() < deadline) {
      MSG msg;
      if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&msg);
      } else {
        Sleep(10);
      }
    }
    if (point) point->Unadvise(cookie);
    return sink.ready ? S_OK : E_FAIL;
  }

  template <class Events, DISPID kReady>
  struct Ready : ReadySink<Events, kReady> {
    static IID Iid() { return ks::IidOf<Events>(); }
    Events* AsSink() { return this; }
  };

  HWND window_ = nullptr;
  Ready<_IOrbisEvents, kOrbisEventControlInitialized> orbisReady_;
  Ready<_IPloverEvents, kPloverEventControlInitialized> ploverReady_;
  std::vector<ks::ComPtr<ks::ControlSite>> sites_;
  std::map<ks::wstring, ks::ComPtr<IDispatch>> controls_;
};

// The all-users folder of this program: a copy of the build's shared one
// (its import manager catalogue lets the control read QVM files), so the
// importers and exporters the cases register stay out of the build's. It is
// the program's, not a case's: the import and export managers stay loaded
// between cases and keep the folders they found when they were first made.
void UseProgramCommonData() {
  static const ks::testing::ScratchFolder folder;
  static const bool made = [] {
    const char* shared = std::getenv("KESTRANE_COMMON_APPDATA");
    if (shared && std::filesystem::is_directory(shared))
      std::filesystem::copy(shared, folder.path(), std::filesystem::copy_options::recursive);
    return setenv("KESTRANE_COMMON_APPDATA", folder.path().c_str(), 1) == 0;
  }();
  ASSERT_TRUE(made);
}

class Atelier3DLive : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    UseProgramCommonData();
  }
  void TearDown() override {
    if (workspace) workspace->SetQuayCallbacks(nullptr, nullptr, nullptr);
    WorkspaceTest::TearDown();
  }
  LiveHost host;
};

TEST_F(Atelier3DLive, QvmIsLeftToThe3DViewer) {
  const std::string model = root.File("model.qvm");
  if (!std::filesystem::exists(KESTRANE_BIN_DIR "/qvm-dump")) GTEST_SKIP() << "qvm-dump is not built";
  ASSERT_EQ(std::system(("'" KESTRANE_BIN_DIR "/qvm-dump' --write '" + model + "' > /dev/null").c_str()), 0);
  workspace->SetQuayCallbacks(&host, nullptr, nullptr);
  ASSERT_TRUE(Open(model, WorkspaceOpenFlagLoadComponents)) << ks::ToUtf8(LastError().title);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"Create 5", "OpenDocument model"}));
  EXPECT_GE(host.lastImport, 0);
  ASSERT_EQ(Count(workspace.Get()), 1);
  auto sheet = Sheet(workspace.Get(), 1);
  EXPECT_EQ(Name(sheet.Get()), u"model");
  EXPECT_EQ(Type(sheet.Get()), WorksheetTypeNative3D);
}

TEST_F(Atelier3DLive, PackageGoesThroughThe3DControlAndBack) {
  if (!std::filesystem::exists(KESTRANE_BIN_DIR "/qvm-dump")) GTEST_SKIP() << "qvm-dump is not built";
  const std::string model = root.File("model.qvm");
  ASSERT_EQ(std::system(("'" KESTRANE_BIN_DIR "/qvm-dump' --write '" + model + "' > /dev/null").c_str()), 0);
  const std::string package = Package(
      "scene.3D", {{"view3D.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ks:OXSCENE xmlns:ks=\"urn:kestrane:scene\">"
                                  "<ks:GEOMETRY ID=\"model\">model.qvm</ks:GEOMETRY></ks:OXSCENE>\n"},
                   {"model.qvm", ks::testing::FileBytes(model)}});
  workspace->SetQuayCallbacks(&host, nullptr, nullptr);
  ASSERT_TRUE(Open(package, WorkspaceOpenFlagLoadComponents | WorkspaceOpenFlagSilentMode))
      << ks::ToUtf8(LastError().title);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"Create 1", "OpenDocument model", "Activate"}));
  EXPECT_GE(host.lastImport, 0);

  // The host saves the control's scene; the package is written around it.
  host.folder = ks::ToUtf16(Folder());
  ASSERT_TRUE(Finalize(workspace.Get(), root.File("again.3D"))) << ks::ToUtf8(LastError().title);
  EXPECT_EQ(host.calls.back(), "Save");
  const std::string saved = ks::testing::FileBytes(Folder() + "view3D.xml");  // the copy for older readers
  EXPECT_NE(saved.find("model.qvm"), std::string::npos) << saved;
  EXPECT_EQ(saved.find(Folder()), std::string::npos) << saved;  // nothing points into this working folder
  workspace->Close();  // its working folder goes: the new package stands alone

  LiveHost other;
  auto reopened = MakeWorkspace();
  reopened->SetQuayCallbacks(&other, nullptr, nullptr);
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(reopened->Open(ks::Bstr(ks::ToUtf16(root.File("again.3D"))),
                           WorkspaceOpenFlagLoadComponents | WorkspaceOpenFlagSilentMode, &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE) << ks::ToUtf8(LastError(reopened.Get()).title);
  EXPECT_GE(other.lastImport, 0);
  ASSERT_EQ(Count(reopened.Get()), 1);
  EXPECT_EQ(Name(Sheet(reopened.Get(), 1).Get()), u"model");
  reopened->SetQuayCallbacks(nullptr, nullptr, nullptr);
}

// The sample STL exporter, registered with the program's export manager
// catalogue, over a QVM file in the real 3D control.
TEST_F(Atelier3DLive, ExportGoesThroughTheExporterAndThe3DControl) {
  if (!std::filesystem::exists(KESTRANE_BIN_DIR "/qvm-dump")) GTEST_SKIP() << "qvm-dump is not built";
  ks::ComPtr<ISendoff> manager;
  ASSERT_EQ(CoCreateInstance(CLSID_ExportManager, nullptr, CLSCTX_INPROC_SERVER, IID_ISendoff, manager.PutVoid()), S_OK);
  VARIANT_BOOL error = VARIANT_TRUE;
  ASSERT_EQ(manager->AddExporter(1, ks::Bstr(u"STL"), ks::Bstr(u"{333CD14A-D628-4A3E-97CF-D80E4E546772}"),
                                 ks::Bstr(u".stl"), &error), S_OK);
  const std::string model = root.File("model.qvm");
  ASSERT_EQ(std::system(("'" KESTRANE_BIN_DIR "/qvm-dump' --write '" + model + "' > /dev/null").c_str()), 0);
  workspace->SetQuayCallbacks(&host, nullptr, nullptr);
  ASSERT_TRUE(Open(model, WorkspaceOpenFlagLoadComponents)) << ks::ToUtf8(LastError().title);

  // An exporter the manager does not know: false, and no error recorded.
  VARIANT_BOOL ok = VARIANT_TRUE;
  EXPECT_EQ(workspace->Export(ks::Bstr(u"Nobody"), ks::Bstr(ks::ToUtf16(root.File("none.stl"))), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_EQ(LastError().code, 0);

  ks::ComPtr<IDispatch> viewer;
  host.GetComponent(ks::Bstr(Uid(Sheet(workspace.Get(), 1).Get())), viewer.Put());
  ks::ComPtr<IOrbis> orbis;
  ASSERT_TRUE(viewer && SUCCEEDED(viewer->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid())));
  VARIANT_BOOL exported = VARIANT_FALSE;
  const bool controlExports = orbis->SceneExport(nullptr, &exported) != E_NOTIMPL;
  // By name, and by the output's extension.
  for (const char16_t* name : {u"STL", u""}) {
    const std::string out = root.File(name[0] ? "named.stl" : "by-extension.stl");
    ok = VARIANT_FALSE;
    host.gets = 0;
    EXPECT_EQ(workspace->Export(ks::Bstr(name), ks::Bstr(ks::ToUtf16(out)), &ok), S_OK);
    EXPECT_EQ(host.gets, 1) << out << ": the exporter took the file and the 3D document's viewer was asked for";
    EXPECT_EQ(ok, controlExports ? VARIANT_TRUE : VARIANT_FALSE) << out;
    if (controlExports) {
      EXPECT_TRUE(std::filesystem::exists(out)) << out;
    }
  }
  if (!controlExports) GTEST_SKIP() << "the 3D control does not export yet (SceneExport answers E_NOTIMPL)";
}

// The sample importer's files, read through the workspace as the
// importer's application; the program's import manager catalogue knows
// ".ksdemo".
class Atelier3DLiveImport : public Atelier3DLive {
 protected:
  void SetUp() override {
    Atelier3DLive::SetUp();
    ks::ComPtr<ITarnel> tarnel;
    ASSERT_EQ(CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_INPROC_SERVER, IID_ITarnel, tarnel.PutVoid()), S_OK);
    VARIANT_BOOL done = VARIANT_FALSE;
    ASSERT_EQ(tarnel->Register(ks::Bstr(u"KSDemo"), ks::Bstr(u"{A2DA5D43-9E35-4419-A7F8-2FB30E50E6AE}"),
                               ks::Bstr(u".ksdemo"), &done), S_OK);
    workspace->SetQuayCallbacks(&host, &importers, nullptr);
  }
  // The control the host made for the first worksheet.
  ks::ComPtr<IDispatch> FirstControl() {
    ks::ComPtr<IDispatch> control;
    if (auto sheet = Sheet(workspace.Get(), 1)) host.GetComponent(ks::Bstr(Uid(sheet.Get())), control.Put());
    return control;
  }
  static std::string Sample(const char* name) {
    return std::string(KESTRANE_TEST_DATA_DIR) + "/../../../examples/sample-importer/" + name;
  }

  HostImporters importers;
};

TEST_F(Atelier3DLiveImport, AnImporterThatIsNotInstalledFailsTheOpen) {
  ks::ComPtr<ITarnel> tarnel;
  ASSERT_EQ(CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_INPROC_SERVER, IID_ITarnel, tarnel.PutVoid()), S_OK);
  VARIANT_BOOL done = VARIANT_FALSE;
  ASSERT_EQ(tarnel->Register(ks::Bstr(u"Missing"), ks::Bstr(u"{5D1D3B51-0000-4000-8000-00000000D3E1}"),
                             ks::Bstr(u".ksmissing"), &done), S_OK);
  const std::string file = root.File("part.ksmissing");
  Write(file, "data");
  EXPECT_FALSE(Open(file, WorkspaceOpenFlagLoadComponents));
  // The manager's "Importer Creation Failure", recorded by its code.
  EXPECT_EQ(LastError().code, static_cast<HRESULT>(0xC0050004));
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(Atelier3DLiveImport, FrameGivesOneSceneWorksheet) {
  const bool opened = Open(Sample("frame.ksdemo"), WorkspaceOpenFlagLoadComponents);
  const Recorded error = LastError();  // before the collection's members clear it
  ASSERT_FALSE(host.calls.empty()) << ks::ToUtf8(error.title);
  EXPECT_EQ(host.calls.front(), "Create 5");
  ASSERT_EQ(Count(workspace.Get()), 1);
  auto sheet = Sheet(workspace.Get(), 1);
  EXPECT_EQ(Type(sheet.Get()), WorksheetTypeNative3D);
  if (const std::string member = Unbuilt3DMember(FirstControl().Get()); !opened && error.code == E_NOTIMPL && !member.empty())
    GTEST_SKIP() << "the 3D control does not build " << member << " yet: a 3D space cannot be loaded into it";
  ASSERT_TRUE(opened) << std::hex << error.code << " " << ks::ToUtf8(error.title);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"Create 5", "Update"}));
  // The sample importer leaves its 3D space the object model's default
  // name, which is long enough to replace the kind's own.
  EXPECT_EQ(Name(sheet.Get()), u"3DSpace");
}

TEST_F(Atelier3DLiveImport, TwoSpaceSceneGoesIntoOneControl) {
  VARIANT_BOOL ok = VARIANT_FALSE;
  workspace->New(&ok);
  ks::ComPtr<IKS_App> app;
  ASSERT_EQ(workspace->QueryInterface(ks::IidOf<IKS_App>(), app.PutVoid()), S_OK);
  ks::ComPtr<IKS_App2> scenes;
  ASSERT_EQ(workspace->QueryInterface(ks::IidOf<IKS_App2>(), scenes.PutVoid()), S_OK);
  ks::ComPtr<IKS_Scene> scene;
  ASSERT_EQ(scenes->CreateScene(scene.Put()), S_OK);
  scene->put_Name(ks::Bstr(u"Pair"));
  ks::ComPtr<IKS_3DSpaces> spaces;
  ASSERT_EQ(scene->get_Documents(spaces.Put()), S_OK);
  for (const char16_t* name : {u"Left", u"Right"}) {
    ks::ComPtr<IKS_3DSpace> space;
    ASSERT_EQ(scene->Create3DSpace(space.Put()), S_OK);
    space->put_Name(ks::Bstr(name));
    ASSERT_EQ(spaces->Add(ks::Variant(static_cast<IUnknown*>(space.Get()))), S_OK);
  }
  EXPECT_EQ(app->FinalizeDocument(scene.Get()), S_OK);
  const Recorded error = LastError();  // before the collection's members clear it
  EXPECT_EQ(host.calls.front(), "Create 5");
  ASSERT_EQ(Count(workspace.Get()), 1);
  if (const std::string member = Unbuilt3DMember(FirstControl().Get()); error.code == E_NOTIMPL && !member.empty())
    GTEST_SKIP() << "the 3D control does not build " << member << " yet: a 3D space cannot be loaded into it";
  EXPECT_EQ(error.code, 0) << ks::ToUtf8(error.title);
  // One control for both spaces, named after the scene.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"Create 5", "Update"}));
  EXPECT_EQ(Name(Sheet(workspace.Get(), 1).Get()), u"Pair");
}

TEST_F(Atelier3DLiveImport, SheetGoesToThe2DControl) {
  const bool opened = Open(Sample("sheet.ksdemo"), WorkspaceOpenFlagLoadComponents);
  const Recorded error = LastError();  // before the collection's members clear it
  ASSERT_FALSE(host.calls.empty()) << ks::ToUtf8(error.title);
  EXPECT_EQ(host.calls.front(), "Create 6");
  ASSERT_EQ(Count(workspace.Get()), 1);
  EXPECT_EQ(Type(Sheet(workspace.Get(), 1).Get()), WorksheetTypeNative2D);
  if (!opened && error.code == E_NOTIMPL)
    GTEST_SKIP() << "the workspace's 2D kind does not load paper spaces into the control yet (LoadDocument answers "
                    "E_NOTIMPL)";
  ASSERT_TRUE(opened) << std::hex << error.code << " " << ks::ToUtf8(error.title);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"Create 6", "Update"}));
  EXPECT_EQ(Name(Sheet(workspace.Get(), 1).Get()), u"Sheet1");
}

}  // namespace
}  // namespace atelier3d_test
