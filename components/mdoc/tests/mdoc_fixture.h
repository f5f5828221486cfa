// What the multi-document component's tests stand on: a copy of the build's
// registry (where the component entered the main program's list, and the
// real 3D viewer "KestranePro.Viewer" with its control, import manager and
// importers is registered) with the test viewers of the 2D and generic
// documents and the UI settings server registered into it, the real
// application object of the main program (its main frame, whose events
// reach the Application object's sinks, here one recording sink), a frame
// window, and the component made in this process and initialised in it as
// the main program initialises its components. Message boxes and dialogs
// are answered and recorded.
//
// A suite that needs what the 3D viewer does not do yet (saving, printing,
// exports and the clipboard answer E_NOTIMPL there) or a probe only a test
// viewer gives takes the test 3D viewer: MDocTest(Viewer3D::kTestViewer).
//
//   class MyTest : public mdoc_test::MDocTest {};
//   TEST_F(MyTest, ...) {
//     OpenPackage(ThreeDocumentPackage());            // through the component's workspace, flag 1
//     EXPECT_EQ(Hosts().GetCount(), 3u);
//     EXPECT_EQ(EventIds(), ...);                      // the Application events fired
//   }
#pragma once

#include <dlfcn.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <deque>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/src/shell/application_events.h"
#include "app/src/shell/automation_model.h"
#include "app/src/shell/ks3_app.h"
#include "components/mdoc/src/md_comp_host.h"
#include "components/mdoc/src/md_comp_host_mgr.h"
#include "components/mdoc/src/md_doc_tabs.h"
#include "components/mdoc/src/md_member_call.h"
#include "components/mdoc/src/md_workspace.h"
#include "components/mdoc/src/mdoc_component.h"
#include "platform/com/apartment.h"
#include "platform/com/server.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_root.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/fresh_registry.h"
#include "testing/recording_sink.h"
#include "testing/scratch_folder.h"
#include "testing/tool_output.h"
#include "utility/ui/vel_frame_window.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/vel_resource_dll.h"
#include "framework/ks3_client_message.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/package/package_3d.h"

namespace mdoc_test {

inline constexpr const char16_t* kProductKey = u"Software\\Orvane\\InstallApps\\Kestrane Professional";

inline HRESULT RegisterServerFile(const char* file) {
  void* server = dlopen((std::string(KESTRANE_BIN_DIR) + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!server) return CO_E_DLLNOTFOUND;
  auto entry = reinterpret_cast<PFN_DllRegisterServer>(dlsym(server, "DllRegisterServer"));
  const HRESULT hr = entry ? entry() : CO_E_ERRORINDLL;
  dlclose(server);
  return hr;
}

inline void PutText(const ks::wstring& key, const char16_t* name, const ks::wstring& text) {
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * 2));
  RegCloseKey(handle);
}

// The product's folders, one set per test program (read once per process),
// the common one starting as a copy of the build's (its importer table,
// which the 3D viewer's imports read), and the servers whose window classes
// outlive a test: kept loaded, since a class registered by a server that
// was unloaded would name code that is gone when a later test loads the
// server again.
struct ProductFolders {
  ks::testing::ScratchFolder root;
  ProductFolders() {
    for (const char* server :
         {"libKS_MDocTestViewers.so", "libKS_Viewer.so", "libOrbis3D.so", "libPlover.so", "libAtelier3D.so"})
      dlopen((std::string(KESTRANE_BIN_DIR) + "/" + server).c_str(), RTLD_NOW | RTLD_LOCAL);
    std::filesystem::create_directories(root.File("data"));
    std::filesystem::create_directories(root.File("common"));
    const char* build = getenv("KESTRANE_COMMON_APPDATA");
    std::error_code ignored;
    if (build && std::filesystem::is_directory(build))
      std::filesystem::copy(build, root.File("common"), std::filesystem::copy_options::recursive, ignored);
    setenv("XDG_DATA_HOME", root.File("data").c_str(), 1);
    setenv("KESTRANE_COMMON_APPDATA", root.File("common").c_str(), 1);
  }
  static ProductFolders& Get() {
    static ProductFolders* folders = new ProductFolders();
    return *folders;
  }
};

// Answers every message box with its default button and every dialog with
// the answer set (Cancel unless told), recording their texts.
class Answerer final : public ks::ui::ModalAnswerer {
 public:
  Answerer() : previous_(ks::ui::SetModalAnswerer(this)) {}
  ~Answerer() override { ks::ui::SetModalAnswerer(previous_); }
  bool OnModalIdle(HWND dialog) override {
    WCHAR text[1024] = {};
    GetDlgItemTextW(dialog, VelMessageDlg::kMessage, text, 1024);
    texts.push_back(text);
    ++dialogs;
    if (!onDialog.empty()) {
      // The next step acts on the dialog (types, clicks) and answers it.
      std::function<int(HWND)> step = std::move(onDialog.front());
      onDialog.pop_front();
      if (const int answer = step(dialog)) EndDialog(dialog, answer);
      return true;
    }
    EndDialog(dialog, dialogAnswer);
    return true;
  }
  int OnMessageBox(HWND, ks::wstring_view text, ks::wstring_view, UINT type) override {
    texts.emplace_back(text);
    ++boxes;
    return boxAnswer ? boxAnswer : ks::ui::DefaultMessageBoxButton(type);
  }
  // A popup menu: `onMenu` runs first; then `menuAnswer` is chosen.
  int OnPopupMenu(HMENU, int, int, HWND) override {
    ++menus;
    if (onMenu) onMenu();
    return menuAnswer;
  }
  // The texts shown, joined by "|".
  std::string Shown() const {
    std::string joined;
    for (const ks::wstring& text : texts) joined += (joined.empty() ? "" : "|") + ks::ToUtf8(text);
    return joined;
  }
  std::vector<ks::wstring> texts;
  // Steps for the next dialogs, in order: each answers its dialog with
  // what it returns (0: the dialog ended itself).
  std::deque<std::function<int(HWND)>> onDialog;
  int dialogAnswer = IDCANCEL;
  // 0: each message box's default button.
  int boxAnswer = 0;
  int boxes = 0;
  int dialogs = 0;
  int menus = 0;
  int menuAnswer = 0;
  std::function<void()> onMenu;

 private:
  ks::ui::ModalAnswerer* previous_;
};

// The main program's automation model, with no pages written and its
// Application events handed to the tests' sink.
class SinkModel final : public kestrane::KS3_AutomationModel {
 public:
  explicit SinkModel(IDispatch* sink) : sinks_{ks::ComPtr<IDispatch>(sink)} {}
  const std::vector<ks::ComPtr<IDispatch>>& ApplicationEventSinks() const override { return sinks_; }
  void LoadRecentDocuments() override {}
  void WriteStartPageData() override {}
  void CopyStartPageFiles() override {}

 private:
  std::vector<ks::ComPtr<IDispatch>> sinks_;
};

// One event as the tests compare it: its dispid and its arguments as text.
struct Event {
  DISPID id;
  std::vector<std::string> args;
  bool operator==(const Event&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Event& e) {
  out << e.id << "(";
  for (const auto& a : e.args) out << a << ",";
  return out << ")";
}

// Which component answers "KestranePro.Viewer".
enum class Viewer3D { kReal, kTestViewer };

class MDocTest : public ::testing::Test {
 protected:
  explicit MDocTest(Viewer3D viewer = Viewer3D::kReal) {
    ProductFolders::Get();
    const std::string build = ks::RegistryRoot();
    if (!build.empty() && std::filesystem::exists(build)) ks::testing::CopyRegistry(build, scratch_.File("registry"));
    registry_.emplace(scratch_.File("registry"));
    EXPECT_EQ(RegisterServerFile("libKS_MDocTestViewers.so"), S_OK);
    // The last registration owns the ProgID.
    if (viewer == Viewer3D::kReal) {
      EXPECT_EQ(RegisterServerFile("libKS_Viewer.so"), S_OK);
    }
    PutText(kProductKey, u"LanguageID", u"1033");
    VelSetResourceFolder(ks::ToUtf16(KESTRANE_BIN_DIR).c_str());
    std::filesystem::create_directories(scratch_.File("work dir"));
  }
  ~MDocTest() override {
    CloseComponent();
    frame_.reset();
    app_.reset();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    VelSetResourceFolder(nullptr);
  }

  // The application, the frame and the component, initialised.
  void Start() {
    sink_ = ks::MakeComObject<ks::testing::RecordingSink>(IID_IDispatch);
    sink_->onEvent = [this](DISPID id, DISPPARAMS* params) {
      if (id == kestrane::kEventWorkspaceBeforeClose && cancelClose_ && params && params->cArgs == 1 &&
          params->rgvarg[0].vt == (VT_BOOL | VT_BYREF))
        *params->rgvarg[0].pboolVal = VARIANT_TRUE;
    };
    app_ = std::make_unique<kestrane::KS3_App>(nullptr, u"", 1, std::make_unique<SinkModel>(sink_.Get()));
    VelRegisterFrameworkClasses(nullptr);
    frame_ = std::make_unique<VelFrameWindow>(app_.get(), u"MDoc host", nullptr);
    SetWindowPos(frame_->GetHwnd(), nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER);
    StartIn(app_->GetMainFrameUnknown().Get());
  }
  // The component with the given main frame.
  void StartIn(IUnknown* mainFrame) {
    mdoc_ = ks::MakeComObject<mdoc::KS_MDocComponent>();
    VelApp* app = app_ ? static_cast<VelApp*>(app_.get()) : nullptr;
    ASSERT_EQ(mdoc_->Initialize(reinterpret_cast<LONG*>(app), reinterpret_cast<LONG*>(frame_.get()), mainFrame,
                                nullptr),
              S_OK);
    mdoc_->WindowAnchor(15, 0);
    mdoc_->WindowShow(SW_SHOW);
    mdoc_->WindowResize(800, 600);
    ASSERT_NE(mdoc_->GetCurrentWorkspace(), nullptr) << "the workspace server is registered";
    mdoc_->GetCurrentWorkspace()->SetTemporaryFolder(ks::Bstr(scratch_.Wide("work dir")).Get());
  }
  void CloseComponent() {
    if (!mdoc_) return;
    mdoc_->OnClose();
    mdoc_ = nullptr;
  }

  mdoc::KS_MDCompHostMgr& Hosts() { return *mdoc_->GetHostManager(); }

  static void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // A package of the given files (name -> content).
  std::string Package(const std::string& name, const std::map<std::string, std::string>& files) {
    const std::string folder = scratch_.File("src-" + name);
    std::filesystem::remove_all(folder);
    for (const auto& [file, text] : files) Write(folder + "/" + file, text);
    const std::string package = scratch_.File(name);
    Package3D pack(ks::ToUtf16(package).c_str(), Package3D::kCreate);
    EXPECT_TRUE(pack.IsOpen() && pack.AddFolder(ks::ToUtf16(folder + "/").c_str()));
    pack.Close();
    return package;
  }
  static std::string Catalog(const std::string& entries) {
    return "<?xml version='1.0' encoding='UTF-8'?><ks:CATALOG xmlns:ks='http://www.orvane.com/kestrane'>" + entries +
           "</ks:CATALOG>";
  }
  static std::string Entry(const char* type, const char* name, const char* uid, const char* file) {
    return std::string("<ks:DOCUMENT TYPE='") + type + "' ID='" + name + "' UID='" + uid + "'>" + file +
           "</ks:DOCUMENT>";
  }
  static constexpr const char* kSceneUid = "{AAAAAAAA-0000-0000-0000-000000000001}";
  static constexpr const char* kSheetUid = "{BBBBBBBB-0000-0000-0000-000000000002}";
  static constexpr const char* kPageUid = "{CCCCCCCC-0000-0000-0000-000000000003}";
  static constexpr const char* kOtherUid = "{DDDDDDDD-0000-0000-0000-000000000004}";
  // A scene description naming the grid "g.qvm" beside it, as a package holds it.
  static std::string SceneXml() {
    return "<?xml version='1.0' encoding='UTF-8'?><ks:OXSCENE xmlns:ks='http://www.orvane.com/kestrane'>"
           "<ks:GEOMETRY ID='grid'>g.qvm</ks:GEOMETRY></ks:OXSCENE>";
  }
  // A QVM grid of 8 triangles, written by qvm-dump once per process.
  static const std::string& GridBytes() {
    static const std::string bytes = [] {
      const std::string file = ProductFolders::Get().root.File("grid.qvm");
      const std::string command =
          std::string(KESTRANE_BIN_DIR) + "/qvm-dump --write-grid 2 '" + file + "' > /dev/null";
      EXPECT_EQ(std::system(command.c_str()), 0);
      std::ifstream in(file, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    return bytes;
  }
  // A scene's file as the workspace names it: "plv_<uid>.xml" (the 3D viewer
  // loads that file of the working folder).
  static std::string SceneFile(const char* uid) { return std::string("plv_") + uid + ".xml"; }
  // A scene (its grid beside it), a drawing and a web page.
  std::string ThreeDocumentPackage() {
    return Package("three.3D",
                   {{"ks_catalog.xml", Catalog(Entry("Orbis", "Scene", kSceneUid, SceneFile(kSceneUid).c_str()) +
                                               Entry("Plover", "Sheet", kSheetUid, "p.xml") +
                                               Entry("IE", "Page", kPageUid, "w.html"))},
                    {SceneFile(kSceneUid), SceneXml()},
                    {"g.qvm", GridBytes()},
                    {"p.xml", "<page/>"},
                    {"w.html", "<html/>"}});
  }
  // Two drawings.
  std::string TwoSheetPackage() {
    return Package("sheets.3D", {{"ks_catalog.xml", Catalog(Entry("Plover", "A", kSheetUid, "a.xml") +
                                                            Entry("Plover", "B", kPageUid, "b.xml"))},
                                 {"a.xml", "<page/>"},
                                 {"b.xml", "<page/>"}});
  }
  // One document of the kind ("Orbis" or "Plover") named `name`.
  std::string OneDocumentPackage(const std::string& file, const char* kind, const char* name,
                                 const char* uid = kOtherUid) {
    // A scene's package also holds the 3D control's own "view3D.xml", which
    // the control reads when the package is imported into a scene.
    if (std::string(kind) == "Orbis")
      return Package(file, {{"ks_catalog.xml", Catalog(Entry(kind, name, uid, SceneFile(uid).c_str()))},
                            {SceneFile(uid), SceneXml()},
                            {"view3D.xml", SceneXml()},
                            {"g.qvm", GridBytes()}});
    return Package(file, {{"ks_catalog.xml", Catalog(Entry(kind, name, uid, "p.xml"))}, {"p.xml", "<page/>"}});
  }
  // A one-pixel PNG.
  std::string Picture(const std::string& name) {
    static const unsigned char kPng[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00,
        0x0C, 0x49, 0x44, 0x41, 0x54, 0x08, 0xD7, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18,
        0xDD, 0x8D, 0xB0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    const std::string path = scratch_.File(name);
    Write(path, std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
    return path;
  }

  // What Python's zipfile reads of a package, one "key=value" line each:
  // its comment, the catalogue's documents (names, UIDs) in order, whether
  // each document's file is there, properties.xml's first two elements,
  // whether the thumbnail is there. Empty without python3.
  std::string ZipSummary(const std::string& package) {
    static const char kScript[] =
        "import sys, zipfile, xml.etree.ElementTree as ET\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "names = set(z.namelist())\n"
        "docs = [e for e in ET.fromstring(z.read('ks_catalog.xml')).iter() if e.tag.endswith('DOCUMENT')]\n"
        "props = [c.tag + '=' + (c.text or '') for c in ET.fromstring(z.read('properties.xml'))][:2]\n"
        "print('comment=' + z.comment.decode())\n"
        "print('docs=' + '|'.join(d.get('ID') for d in docs))\n"
        "print('uids=' + '|'.join(d.get('UID') for d in docs))\n"
        "print('files=' + str(all((d.text or '').strip() in names for d in docs)))\n"
        "print('props=' + ','.join(props))\n"
        "print('preview=' + str('BirdEye.bmp' in names))\n";
    const std::string script = scratch_.File("zip_summary.py");
    std::ofstream(script) << kScript;
    return ks::testing::ToolOutput("python3 '" + script + "' '" + package + "'");
  }
  // One line of a summary: the value after "key=".
  static std::string Line(const std::string& summary, const std::string& key) {
    const size_t at = summary.find(key + "=");
    if (at == std::string::npos) return "(missing)";
    const size_t start = at + key.size() + 1;
    return summary.substr(start, summary.find('\n', start) - start);
  }

  // Opened by the component's workspace with its viewers (flag 1).
  bool OpenPackage(const std::string& package) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    mdoc_->GetCurrentWorkspace()->Open(ks::Bstr(ks::ToUtf16(package)).Get(),
                                       WorkspaceOpenFlagLoadComponents | WorkspaceOpenFlagSilentMode, &ok);
    return ok == VARIANT_TRUE;
  }

  // A verb through the component's contract; its result.
  bool Perform(const char16_t* verb, const ks::wstring& parameter) {
    VARIANT_BOOL done = VARIANT_FALSE;
    EXPECT_EQ(mdoc_->Perform(ks::Bstr(verb).Get(), ks::Bstr(parameter).Get(), VARIANT_FALSE, &done), S_OK);
    return done == VARIANT_TRUE;
  }
  static ks::wstring Quoted(const std::string& path) { return u"\"" + ks::ToUtf16(path) + u"\""; }
  // The captions of the document tabs, in tab order, joined by "|".
  std::string TabCaptions() {
    std::string joined;
    for (const ks::wstring& caption : mdoc_->GetDocumentTabs()->Captions())
      joined += (joined.empty() ? "" : "|") + ks::ToUtf8(caption);
    return joined;
  }
  // The events of one id, each as its first argument.
  std::vector<std::string> EventArgs(DISPID id) const {
    std::vector<std::string> out;
    for (const Event& e : Events())
      if (e.id == id) out.push_back(e.args.empty() ? "" : e.args.front());
    return out;
  }

  // The 3D control of a host's viewer, or null.
  static ks::ComPtr<IOrbis> OrbisOf(mdoc::KS_MDCompHost* host) {
    ks::ComPtr<IOrbis> orbis;
    if (host) {
      ks::ComPtr<IDispatch> control = host->GetControl();
      if (control) control->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid());
    }
    return orbis;
  }
  // The names of the top nodes of the model in a host's 3D control, joined
  // by "|" ("" for an empty scene).
  static std::string ModelNodes(mdoc::KS_MDCompHost* host) {
    ks::ComPtr<IOrbis> orbis = OrbisOf(host);
    ks::ComPtr<IKS_Node> root;
    if (!orbis || FAILED(orbis->SceneGetRootNode(root.Put())) || !root) return "(no 3D control)";
    std::string names;
    ks::ComPtr<IDispatch> child;
    root->GetFirstChild(child.Put());
    while (child) {
      ks::ComPtr<IKS_Node> node;
      child->QueryInterface(ks::IidOf<IKS_Node>(), node.PutVoid());
      if (!node) break;
      ks::Bstr name;
      node->get_Name(name.Out());
      names += (names.empty() ? "" : "|") + ks::ToUtf8(name.View());
      child.Reset();
      node->GetNextChild(child.Put());
    }
    return names;
  }
  // What the status strip of a host's viewer says.
  static std::string ViewerStatus(mdoc::KS_MDCompHost* host) {
    HWND window = nullptr;
    if (!host || !host->GetComponent() || FAILED(host->GetComponent()->GetHWnd(&window)) || !window) return "";
    WCHAR text[512] = {};
    SendMessageW(window, KS3_ClientMessageQuery(), std::size(text), reinterpret_cast<LPARAM>(text));
    return ks::ToUtf8(ks::WView(text));
  }
  // Whether a host's viewer holds changes (its GetHasChanged).
  static bool ViewerChanged(mdoc::KS_MDCompHost* host) {
    ks::ComPtr<IDispatch> viewer;
    if (!host || !host->GetComponent()) return false;
    host->GetComponent()->QueryInterface(IID_IDispatch, viewer.PutVoid());
    LPOLESTR name = const_cast<LPOLESTR>(u"GetHasChanged");
    DISPID id = DISPID_UNKNOWN;
    ks::Variant changed;
    DISPPARAMS none{};
    if (viewer && SUCCEEDED(viewer->GetIDsOfNames(IID_NULL, &name, 1, 0, &id)))
      viewer->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, &changed, nullptr, nullptr);
    return changed.vt == VT_BOOL && changed.boolVal != VARIANT_FALSE;
  }

  // The member calls the host's test viewer recorded.
  static std::string ViewerCalls(mdoc::KS_MDCompHost* host) {
    if (!host || !host->GetComponent()) return "(no viewer)";
    ks::ComPtr<IDispatch> viewer;
    host->GetComponent()->QueryInterface(IID_IDispatch, viewer.PutVoid());
    LPOLESTR name = const_cast<LPOLESTR>(u"Calls");
    DISPID id = DISPID_UNKNOWN;
    ks::Variant calls;
    DISPPARAMS none{};
    if (viewer && SUCCEEDED(viewer->GetIDsOfNames(IID_NULL, &name, 1, 0, &id)))
      viewer->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &calls, nullptr, nullptr);
    return calls.vt == VT_BSTR && calls.bstrVal ? ks::ToUtf8(ks::BstrView(calls.bstrVal)) : "(none)";
  }
  // The Application events fired so far, from `first` on.
  std::vector<Event> Events(DISPID first = 0) const {
    std::vector<Event> out;
    for (const auto& e : sink_->events) {
      if (e.id < first) continue;
      Event event{e.id, {}};
      for (const auto& a : e.args) {
        ks::Variant text;
        VariantChangeType(&text, &a, 0, VT_BSTR);
        event.args.push_back(text.vt == VT_BSTR && text.bstrVal ? ks::ToUtf8(ks::BstrView(text.bstrVal)) : "?");
      }
      out.push_back(std::move(event));
    }
    return out;
  }
  std::vector<DISPID> Ids() const { return sink_->Ids(); }
  void ClearEvents() { sink_->events.clear(); }

  ks::testing::ScratchFolder scratch_;
  std::optional<ks::testing::ScopedRegistryRoot> registry_;
  ks::ComInit com_;
  Answerer answers_;
  ks::ComPtr<ks::testing::RecordingSink> sink_;
  std::unique_ptr<kestrane::KS3_App> app_;
  std::unique_ptr<VelFrameWindow> frame_;
  ks::ComPtr<mdoc::KS_MDocComponent> mdoc_;
  bool cancelClose_ = false;
};

}  // namespace mdoc_test
