// The workspace over the real viewer controls: a host that makes each
// viewer as the multi-document component does (the control created by its
// ProgID and activated in place in a headless window, a 3D document opened
// through SceneImportFile) opens a QVM file, which the 3D viewer imports
// itself, and the sample importer's files, whose documents the workspace
// loads into the controls as the importer's application.
//
// The 3D control does not build all the 3D kind drives yet: where a member
// answers E_NOTIMPL there, a test checks the road as far as the control
// and stops with a skip that names the member.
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
#include "import/sdkapp/iks_2d_model.h"
#include "import/sdkapp/ks_importersdk_ids.h"
#include "import/sdkapp/iks_app.h"
#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "results/iks_error.h"
#include "results/iks_errors.h"
#include "results/iks_result.h"
#include "testing/fake_unknown.h"
#include "viewer2d/iplover.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/iplv_drawing.h"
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
  ks::ComPtr<IDispatch> FirstControl() { return LiveControl(1); }
  ks::ComPtr<IDispatch> LiveControl(LONG worksheet) {
    ks::ComPtr<IDispatch> control;
    if (auto sheet = Sheet(workspace.Get(), worksheet)) host.GetComponent(ks::Bstr(Uid(sheet.Get())), control.Put());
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

// The 2D control's page, its drawings and their layers, as the 2D kind
// left them.
struct PloverContent {
  ks::ComPtr<IPlover> control;
  ks::ComPtr<IPlvDocPages> pages;
  LONG pageCount = 0;
  ks::ComPtr<IPlvDrawings> drawings;  // of the first page
  LONG drawingCount = 0;

  explicit PloverContent(IDispatch* viewer) {
    if (!viewer || FAILED(viewer->QueryInterface(ks::IidOf<IPlover>(), control.PutVoid())) ||
        FAILED(control->get_Pages(pages.Put())) || !pages)
      return;
    pages->get_Count(&pageCount);
    ks::ComPtr<IPlvDocPage> page;
    if (pageCount >= 1 && SUCCEEDED(pages->get_Item(1, page.Put())) && page &&
        SUCCEEDED(page->get_Drawings(drawings.Put())) && drawings)
      drawings->get_Count(&drawingCount);
  }
  ks::ComPtr<IKS_PaperSpace> Drawing(LONG i) const {
    ks::ComPtr<IPlvDrawing> drawing;
    ks::ComPtr<IKS_PaperSpace> paper;
    if (drawings && SUCCEEDED(drawings->get_Item(i, drawing.Put())) && drawing)
      drawing->QueryInterface(ks::IidOf<IKS_PaperSpace>(), paper.PutVoid());
    return paper;
  }
  // The layer names of a drawing, each with its count of drawables.
  static std::vector<std::string> Layers(IKS_PaperSpace* drawing) {
    std::vector<std::string> names;
    ks::ComPtr<IKS_Layers> layers;
    LONG count = 0;
    if (!drawing || FAILED(drawing->get_Layers(layers.Put())) || !layers) return names;
    layers->get_Count(&count);
    for (LONG i = 1; i <= count; ++i) {
      ks::ComPtr<IKS_Layer> layer;
      ks::ComPtr<IKS_Drawables> drawables;
      ks::Bstr name;
      LONG held = 0;
      if (SUCCEEDED(layers->get_Item(i, layer.Put())) && layer) {
        layer->get_Name(name.Out());
        if (SUCCEEDED(layer->get_Drawables(drawables.Put())) && drawables) drawables->get_Count(&held);
      }
      names.push_back(name.Utf8() + ":" + std::to_string(held));
    }
    return names;
  }
  // Page units per environment unit, and the four borders.
  double Q() const {
    ks::ComPtr<IPloverPrivate> inner;
    float m = 1;
    if (control && SUCCEEDED(control->QueryInterface(ks::IidOf<IPloverPrivate>(), inner.PutVoid())))
      inner->GetPageUnitMultiplier(&m);
    return 1.0 / m;
  }
  float Border(HRESULT (STDMETHODCALLTYPE IPlover::*get)(float*)) const {
    float value = 0;
    ((*control).*get)(&value);
    return value;
  }
  float Page(HRESULT (STDMETHODCALLTYPE IPlover::*get)(float*)) const { return Border(get); }
};

TEST_F(Atelier3DLiveImport, SheetGoesToThe2DControl) {
  const bool opened = Open(Sample("sheet.ksdemo"), WorkspaceOpenFlagLoadComponents);
  const Recorded error = LastError();  // before the collection's members clear it
  ASSERT_FALSE(host.calls.empty()) << ks::ToUtf8(error.title);
  EXPECT_EQ(host.calls.front(), "Create 6");
  ASSERT_EQ(Count(workspace.Get()), 1);
  EXPECT_EQ(Type(Sheet(workspace.Get(), 1).Get()), WorksheetTypeNative2D);
  ASSERT_TRUE(opened) << std::hex << error.code << " " << ks::ToUtf8(error.title);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"Create 6", "Update"}));
  EXPECT_EQ(Name(Sheet(workspace.Get(), 1).Get()), u"Sheet1");
  // One page with one drawing of the sheet's two layers, each drawn as
  // one metafile.
  const PloverContent content(FirstControl().Get());
  ASSERT_EQ(content.pageCount, 1);
  ASSERT_EQ(content.drawingCount, 1);
  ks::ComPtr<IKS_PaperSpace> drawing = content.Drawing(1);
  ASSERT_TRUE(drawing);
  ks::Bstr name;
  drawing->get_Name(name.Out());
  EXPECT_EQ(name.View(), u"Sheet1");
  EXPECT_EQ(PloverContent::Layers(drawing.Get()), (std::vector<std::string>{"Outline:1", "Notes:1"}));
}

// Documents an importer builds in memory, handed to the workspace as its
// application: a page of paper spaces, or paper spaces one at a time.
class Atelier3DLive2D : public Atelier3DLiveImport {
 protected:
  void SetUp() override {
    Atelier3DLiveImport::SetUp();
    VARIANT_BOOL ok = VARIANT_FALSE;
    workspace->New(&ok);
    ASSERT_EQ(workspace->QueryInterface(ks::IidOf<IKS_App>(), app.PutVoid()), S_OK);
    ASSERT_EQ(workspace->QueryInterface(ks::IidOf<IKS_App2>(), app2.PutVoid()), S_OK);
  }
  // A paper space of the given size holding one layer with a polyline
  // from (0, 0) to (w, h).
  ks::ComPtr<IKS_PaperSpace> Paper(const char16_t* name, float width, float height, double w, double h) {
    ks::ComPtr<IUnknown> document;
    app->CreateDocument(0, document.Put());
    ks::ComPtr<IKS_PaperSpace> paper;
    EXPECT_TRUE(document && SUCCEEDED(document->QueryInterface(ks::IidOf<IKS_PaperSpace>(), paper.PutVoid())));
    if (!paper) return paper;
    paper->put_Name(ks::Bstr(name));
    paper->put_Width(width);
    paper->put_Height(height);
    ks::ComPtr<IKS_Layer> layer;
    ks::ComPtr<IKS_Polyline2D> line;
    ks::ComPtr<IKS_Layers> layers;
    ks::ComPtr<IKS_Drawables> drawables;
    EXPECT_EQ(CoCreateInstance(CLSID_KS_Layer, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_Layer>(), layer.PutVoid()),
              S_OK);
    EXPECT_EQ(CoCreateInstance(CLSID_KS_Polyline2D, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_Polyline2D>(),
                               line.PutVoid()),
              S_OK);
    if (!layer || !line) return paper;
    layer->put_Name(ks::Bstr(u"Lines"));
    line->Add({0, 0, 0});
    line->Add({w, h, 0});
    layer->get_Drawables(drawables.Put());
    drawables->Add(ks::Variant(static_cast<IDispatch*>(line.Get())));
    paper->get_Layers(layers.Put());
    layers->Add(ks::Variant(static_cast<IDispatch*>(layer.Get())));
    return paper;
  }
  ks::ComPtr<IKS_Page> Page(const char16_t* name, float width, float height,
                            std::initializer_list<ks::ComPtr<IKS_PaperSpace>> papers) {
    ks::ComPtr<IKS_Page> page;
    EXPECT_EQ(app2->CreatePage(page.Put()), S_OK);
    if (!page) return page;
    page->put_Name(ks::Bstr(name));
    page->put_Width(width);
    page->put_Height(height);
    ks::ComPtr<IKS_PaperSpaces> drawings;
    page->get_Drawings(drawings.Put());
    for (const auto& paper : papers) drawings->Add(ks::Variant(static_cast<IDispatch*>(paper.Get())));
    return page;
  }
  void Finalize(IUnknown* document) {
    ASSERT_EQ(app->FinalizeDocument(document), S_OK);
    const Recorded error = LastError();
    ASSERT_EQ(error.code, 0) << std::hex << error.code << " " << ks::ToUtf8(error.title);
  }

  ks::ComPtr<IKS_App> app;
  ks::ComPtr<IKS_App2> app2;
};

TEST_F(Atelier3DLive2D, APageOfTwoPaperSpacesFillsOnePageSizedByItsLargestDrawing) {
  Finalize(Page(u"Plans", 0, 0, {Paper(u"Ground", 0, 0, 100, 50), Paper(u"Roof", 0, 0, 40, 80)}).Get());
  ASSERT_EQ(Count(workspace.Get()), 1);
  EXPECT_EQ(Name(Sheet(workspace.Get(), 1).Get()), u"Plans");
  const PloverContent content(FirstControl().Get());
  ASSERT_EQ(content.pageCount, 1);
  ASSERT_EQ(content.drawingCount, 2);
  ks::Bstr first, second;
  content.Drawing(1)->get_Name(first.Out());
  content.Drawing(2)->get_Name(second.Out());
  EXPECT_EQ(first.View(), u"Ground");
  EXPECT_EQ(second.View(), u"Roof");
  // A page without a size takes the borders around the largest drawing.
  const double q = content.Q();
  EXPECT_NEAR(content.Page(&IPlover::get_PageWidth),
              content.Border(&IPlover::get_LeftBorder) + content.Border(&IPlover::get_RightBorder) + q * 100, 0.01);
  EXPECT_NEAR(content.Page(&IPlover::get_PageHeight),
              content.Border(&IPlover::get_TopBorder) + content.Border(&IPlover::get_BottomBorder) + q * 80, 0.01);
}

TEST_F(Atelier3DLive2D, SizedPagesAndPaperSpaces) {
  // A sized paper space becomes a drawing of that size inside the borders.
  Finalize(Paper(u"Sized", 120, 60, 120, 60).Get());
  PloverContent content(FirstControl().Get());
  ASSERT_EQ(content.drawingCount, 1);
  const double q = content.Q();
  float width = 0, height = 0;
  content.Drawing(1)->get_Width(&width);
  content.Drawing(1)->get_Height(&height);
  // (The metafile's bounds hold the pen's width: its aspect is not quite 2.)
  EXPECT_NEAR(width, q * 120, 0.05);
  EXPECT_NEAR(height, q * 60, 0.05);
  // A layer that draws nothing still becomes a layer of the drawing.
  ks::ComPtr<IKS_PaperSpace> bare = Paper(u"Bare", 0, 0, 0, 0);
  ks::ComPtr<IKS_Layers> bareLayers;
  bare->get_Layers(bareLayers.Put());
  ks::ComPtr<IKS_Layer> bareLayer;
  bareLayers->get_Item(1, bareLayer.Put());
  ks::ComPtr<IKS_Drawables> bareDrawables;
  bareLayer->get_Drawables(bareDrawables.Put());
  bareDrawables->Clear();
  Finalize(bare.Get());
  // A page with a size gives the control's page that size and the borders;
  // a page with no paper spaces and no size only the borders.
  Finalize(Page(u"A4", 297, 210, {}).Get());
  Finalize(Page(u"Empty", 0, 0, {}).Get());
  ASSERT_EQ(Count(workspace.Get()), 4);  // each document a worksheet and a control of its own
  EXPECT_EQ(PloverContent::Layers(PloverContent(LiveControl(2).Get()).Drawing(1).Get()),
            (std::vector<std::string>{"Lines:1"}));
  const PloverContent a4(LiveControl(3).Get()), empty(LiveControl(4).Get());
  const float horizontal = a4.Border(&IPlover::get_LeftBorder) + a4.Border(&IPlover::get_RightBorder);
  EXPECT_NEAR(a4.Page(&IPlover::get_PageWidth), a4.Q() * 297 + horizontal, 0.01);
  EXPECT_NEAR(empty.Page(&IPlover::get_PageWidth),
              empty.Border(&IPlover::get_LeftBorder) + empty.Border(&IPlover::get_RightBorder), 0.01);
  EXPECT_NEAR(empty.Page(&IPlover::get_PageHeight),
              empty.Border(&IPlover::get_TopBorder) + empty.Border(&IPlover::get_BottomBorder), 0.01);
}

}  // namespace
}  // namespace atelier3d_test
