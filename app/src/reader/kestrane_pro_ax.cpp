#include "app/src/reader/kestrane_pro_ax.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "app/iks_application.h"
#include "app/kestrane_ids.h"
#include "app/src/automation/ks3_automation_objects_model.h"
#include "app/src/exe/kestrane_pro_module.h"
#include "app/src/reader/reader_browser.h"
#include "app/src/shell/ks3_app.h"
#include "app/src/frame/ks3_frame_window.h"
#include "platform/base/launcher.h"
#include "platform/base/module.h"
#include "platform/base/resources.h"
#include "platform/base/tempfile.h"
#include "platform/com/com_guard.h"
#include "platform/com/storage_codes.h"
#include "platform/com/variant.h"
#include "platform/ui/message_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "utility/vel_error.h"
#include "utility/vel_language.h"

namespace kestrane {
namespace {

constexpr DWORD kSafetyOptions = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;

// Members answer S_OK with their empty result whatever is raised inside.
template <class Body>
HRESULT Shielded(Body&& body) {
  try {
    return body();
  } catch (...) {
    return S_OK;
  }
}

HRESULT CopyText(const ks::wstring& text, BSTR* out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return Shielded([&] {
    *out = ks::NewBstr(text);
    return S_OK;
  });
}

HRESULT EmptyText(BSTR* out) { return CopyText(ks::wstring(), out); }

// Whether this is the program's own automation process ("kestrane
// -Embedding"), whose loop the control may end; never a container's.
bool InOwnAutomationProcess() {
  KestraneProModule* module = KestraneProModule::Current();
  return module && module->Embedded();
}

// The program beside the file this code lies in: the program itself, or
// "kestrane" in the folder of the in-process server.
ks::wstring ProgramPath() {
  WCHAR path[4096] = {};
  const DWORD n = GetModuleFileNameW(ks::ModuleHandleOf(reinterpret_cast<const void*>(&ProgramPath)), path, 4096);
  if (n == 0 || n >= 4096) return u"kestrane";
  const ks::wstring file(path, n);
  const size_t slash = file.find_last_of(u'/');
  if (file.substr(slash + 1) == u"kestrane") return file;
  return file.substr(0, slash + 1) + u"kestrane";
}

// The persisted properties' names, in order.
constexpr const WCHAR* kPersisted[] = {u"_cx",     u"_cy",          u"StartupDocument", u"src",      u"ClientCLSID",
                                       u"OEMCode", u"ShowToolbars", u"Style",           u"BackColor"};

HRESULT WriteStreamBytes(IStream* stream, const void* data, ULONG size) {
  ULONG written = 0;
  const HRESULT hr = stream->Write(data, size, &written);
  return FAILED(hr) ? hr : written == size ? S_OK : STG_E_WRITEFAULT;
}

HRESULT ReadStreamBytes(IStream* stream, void* data, ULONG size) {
  ULONG read = 0;
  const HRESULT hr = stream->Read(data, size, &read);
  return FAILED(hr) ? hr : read == size ? S_OK : STG_E_READFAULT;
}

HRESULT WriteStreamText(IStream* stream, const ks::wstring& text) {
  const ULONG units = static_cast<ULONG>(text.size());
  HRESULT hr = WriteStreamBytes(stream, &units, 4);
  return SUCCEEDED(hr) && units ? WriteStreamBytes(stream, text.data(), units * 2) : hr;
}

// A text of at most a megabyte of units: a broken stream allocates no more.
HRESULT ReadStreamText(IStream* stream, ks::wstring* text) {
  ULONG units = 0;
  HRESULT hr = ReadStreamBytes(stream, &units, 4);
  if (FAILED(hr)) return hr;
  if (units > (1u << 20)) return STG_E_READFAULT;
  text->assign(units, u'\0');
  return units ? ReadStreamBytes(stream, text->data(), units * 2) : S_OK;
}

}  // namespace

KestraneProAx::KestraneProAx() : m_events(AddConnectionPoint(DIID__IKSReaderEvents)) {
  m_events.StopAtFirstFailingSink(true);
  try {
    const ks::wstring program = ProgramPath();
    const ks::wstring line = u"\"" + program + u"\" -Embedding";
    HINSTANCE self = ks::ModuleHandleOf(reinterpret_cast<const void*>(&ProgramPath));
    m_app = std::make_unique<KS3_App>(self, line.c_str(), SW_SHOW, std::make_unique<KS3_AutomationObjectsModel>());
    m_app->SetHostedInControl(true);
    m_app->SetOfficeApplication(nullptr);
  } catch (const VelError& e) {
    std::fprintf(stderr, "KestraneProAx: the application cannot be made: %s\n",
                 ks::ToUtf8(ks::WView(e.GetMessage())).c_str());
    m_app.reset();
  } catch (...) {
    m_app.reset();
  }
}

KestraneProAx::~KestraneProAx() {
  m_office = nullptr;
  if (m_app) {
    m_app->SetReaderControl(nullptr);
    m_app->Terminate();
    m_app.reset();
  }
  // No new object can be made in the program's own process once its
  // control is gone; a container's class objects are none of ours.
  if (InOwnAutomationProcess()) KestraneProModule::Current()->RevokeClassObjects();
  m_embeddingSite = nullptr;
  m_embedded = nullptr;
  ClearSource();
}

const CLSID& KestraneProAx::ControlClassId() const { return CLSID_KestraneProAx; }
const IID& KestraneProAx::ControlEventsIid() const { return DIID__IKSReaderEvents; }
const CLSID& KestraneProAx::ObjectClassId() const { return CLSID_KestraneProAx; }

HRESULT KestraneProAx::Fire(DISPID id) { return m_events.FireDispatch(id); }

ks::ComPtr<IKSApplication> KestraneProAx::HostedRoot() const {
  ks::ComPtr<IKSApplication> root;
  if (m_app && !m_app->Terminated())
    if (IDispatch* dispatch = m_app->GetApplicationDispatch())
      dispatch->QueryInterface(ks::IidOf<IKSApplication>(), root.PutVoid());
  return root;
}

void KestraneProAx::Changed(DISPID id) {
  m_dirty = true;
  FirePropertyChanged(id);
}

// ---- the window

bool KestraneProAx::ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM, LRESULT* result) {
  switch (message) {
    case WM_CREATE:
      OnCreate(window);
      *result = 0;
      return true;
    case WM_TIMER:
      if (w != kOpenTimer) return false;
      OnOpenTimer(window);
      *result = 0;
      return true;
    case WM_SIZE:
      LayoutFrame();
      *result = 0;
      return true;
    case WM_NOTIFY:
      if (w == KS3_App::kTitleChangedNote) {
        if (m_office) Fire(ksReaderUpdateTitle);
      } else if (w == KS3_App::kOfficeDialogNote) {
        Fire(ksReaderUpdateKestraneOfficeDlg);
      } else {
        return false;
      }
      *result = 0;
      return true;
    case WM_ERASEBKGND:
      *result = 1;
      return true;
    case WM_DESTROY:
      KillTimer(window, kOpenTimer);
      EndHostedApplication();
      if (InOwnAutomationProcess()) PostQuitMessage(kQuitOnUnload);
      return false;  // the base lets go of the window
    default:
      return false;
  }
}

void KestraneProAx::OnCreate(HWND window) {
  if (m_app && !m_ended) {
    ks::ComPtr<IUnknown> self;
    QueryInterface(ks::IidOf<IUnknown>(), self.PutVoid());
    m_app->SetReaderControl(self.Get());
    m_app->SetHostWindow(window);
    // Without a source the hosted application asks for a document itself
    // (its File Open, as "-Embedding" makes it); with one, the source opens.
    const bool hasSource = SourceInfo().GetKind() != -1 || SourceInfo().GetObject();
    std::vector<ks::wstring> arguments{ProgramPath()};
    if (!hasSource) arguments.push_back(u"-Embedding");
    m_app->SetArguments(std::move(arguments));
    try {
      m_app->Initialize();
      Fire(ksReaderControlInitialized);
      m_ready = true;
      LayoutFrame();
    } catch (const VelError& e) {
      std::fprintf(stderr, "KestraneProAx: the application did not start: %s\n",
                   ks::ToUtf8(ks::WView(e.GetMessage())).c_str());
    }
  }
  if (SourceInfo().GetKind() != -1 || SourceInfo().GetObject()) OnSourceSet(true);
}

void KestraneProAx::LayoutFrame() {
  if (!m_ready || !m_app || !m_app->GetFrameWindow()) return;
  HWND frame = m_app->GetFrameWindow()->GetHwnd();
  RECT client{};
  if (!frame || !ControlWindow() || !GetClientRect(ControlWindow(), &client)) return;
  int height = client.bottom - client.top;
  if (m_office) height = std::max(0, height - kOfficeBand);
  SetWindowPos(frame, nullptr, 0, 0, client.right - client.left, height, SWP_NOZORDER | SWP_SHOWWINDOW);
}

void KestraneProAx::OnSourceSet(bool deferred) {
  if (!deferred) {
    OpenSource();
    return;
  }
  if (HWND window = ControlWindow()) SetTimer(window, kOpenTimer, kOpenDelay, nullptr);
}

void KestraneProAx::OnOpenTimer(HWND window) {
  KillTimer(window, kOpenTimer);
  if (!m_ready) {
    SetTimer(window, kOpenTimer, kOpenDelay, nullptr);
    return;
  }
  OpenSource();
}

bool KestraneProAx::CopyStorageToFile() {
  ks::ComPtr<IStorage> storage;
  IUnknown* object = SourceInfo().GetObject();
  if (!object || FAILED(object->QueryInterface(ks::IidOf<IStorage>(), storage.PutVoid())) || !storage) return false;
  ks::ComPtr<IStream> stream;
  if (FAILED(storage->OpenStream(kDocumentStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Put())) ||
      !stream)
    return false;
  // A private file of this run's own temporary folder, deleted with the source.
  const std::string folder = ks::TempFolder();
  if (folder.empty()) return false;
  std::string path = folder + "~KSOEMXXXXXX.3D";
  const int fd = mkstemps(path.data(), 3);
  if (fd < 0) return false;
  bool written = true;
  char buffer[65536];
  for (;;) {
    ULONG read = 0;
    if (FAILED(stream->Read(buffer, sizeof buffer, &read))) {
      written = false;
      break;
    }
    if (read == 0) break;
    if (::write(fd, buffer, read) != static_cast<ssize_t>(read)) {
      written = false;
      break;
    }
  }
  if (::close(fd) != 0) written = false;
  if (!written) {
    unlink(path.c_str());
    return false;
  }
  ks::ComPtr<IOleClientSite> site;
  GetSourceClientSite(site.Put());
  SetSource(ks::ToUtf16(path).c_str(), site.Get(), true);
  return true;
}

void KestraneProAx::OpenSource() {
  if (!m_app) return;
  ks::ComPtr<IKSReaderWorkspace> workspace;
  if (ks::ComPtr<IKSApplication> root = HostedRoot()) root->get_Workspace(workspace.Put());
  if (SourceInfo().GetKind() == -1 && SourceInfo().GetObject()) CopyStorageToFile();
  if (SourceInfo().GetKind() == -1) {
    m_app->OnFileOpen();
    ClearSource();
    return;
  }
  if (!workspace) return;
  // The documents' tab shows what is opened, as "-Embedding" does.
  if (m_app->ActiveComponentId() != KS3_App::kDocumentComponentId) {
    m_app->SelectTab(KS3_App::kDocumentComponentId);
    m_app->SwitchToComponent(KS3_App::kDocumentComponentId);
  }
  ks::Bstr path(SourceInfo().GetLocation());
  VARIANT_BOOL opened = VARIANT_FALSE;
  workspace->Open(path.Get(), 1, &opened);
}

void KestraneProAx::EndHostedApplication() {
  if (m_ended) return;
  m_ended = true;
  m_ready = false;
  if (m_app) {
    ks::Bstr close(u"Close"), none(u"");
    m_app->BroadcastVerb(close.Get(), none.Get(), nullptr, false);
    m_app->Terminate();
    m_app->SetReaderControl(nullptr);
    m_app.reset();
  }
  m_office = nullptr;
  Fire(ksReaderControlUnloaded);
}

HRESULT KestraneProAx::GetSourceClientSite(IOleClientSite** site) {
  if (!site) return E_POINTER;
  *site = ClientSite();
  if (*site) (*site)->AddRef();
  return S_OK;
}

void KestraneProAx::OnDocumentActivated(BSTR id) {
  if (m_app) m_app->Events().DocumentActivate(id);
}
void KestraneProAx::OnDocumentActivatedEx(BSTR id) { OnDocumentActivated(id); }
void KestraneProAx::OnWorkspaceOpened() {
  if (m_app) m_app->Events().WorkspaceOpen();
}
void KestraneProAx::OnWorkspaceBeforeClose() {
  if (m_app) m_app->Events().WorkspaceBeforeClose(nullptr);
}
void KestraneProAx::OnWorkspaceBeforeSave(VARIANT_BOOL* cancel) {
  if (m_app) m_app->Events().WorkspaceBeforeSave(cancel);
  if (cancel) *cancel = VARIANT_FALSE;
}
void KestraneProAx::OnWorkspaceSaved() {
  if (m_app) m_app->Events().WorkspaceSave();
}

// ---- IKSReader

HRESULT KestraneProAx::put_BackColor(OLE_COLOR colour) {
  if (colour == m_backColor) return S_OK;
  if (!FirePropertyRequestEdit(kDispidBackColor)) return S_FALSE;
  m_backColor = colour;
  Changed(kDispidBackColor);
  FireViewChange();
  SendOnDataChange();
  return S_OK;
}

HRESULT KestraneProAx::get_BackColor(OLE_COLOR* colour) {
  if (!colour) return E_INVALIDARG;
  *colour = m_backColor;
  return S_OK;
}

HRESULT KestraneProAx::get_src(BSTR* source) { return CopyText(SourceInfo().GetGivenText(), source); }

HRESULT KestraneProAx::put_src(BSTR source) {
  return Shielded([&]() -> HRESULT {
    const ks::wstring text(ks::WView(source));
    if (text.empty() || text == SourceInfo().GetGivenText()) return S_OK;
    if (!FirePropertyRequestEdit(1000)) return S_FALSE;
    ks::ComPtr<IOleClientSite> site;
    GetSourceClientSite(site.Put());
    SetSource(text.c_str(), site.Get(), false);
    OnSourceSet(true);
    Changed(1000);
    FireViewChange();
    SendOnDataChange();
    return S_OK;
  });
}

HRESULT KestraneProAx::get_ClientCLSID(BSTR* clsid) { return EmptyText(clsid); }
// Reserved members of the reader's interface: they answer S_OK and change
// nothing, as the interface defines them.
HRESULT KestraneProAx::put_ClientCLSID(BSTR) { return S_OK; }
HRESULT KestraneProAx::get_OEMCode(BSTR* code) { return EmptyText(code); }
HRESULT KestraneProAx::put_OEMCode(BSTR) { return S_OK; }

HRESULT KestraneProAx::get_ShowToolbars(VARIANT_BOOL* show) {
  if (!show) return E_INVALIDARG;
  *show = VARIANT_FALSE;
  return S_OK;
}
HRESULT KestraneProAx::put_ShowToolbars(VARIANT_BOOL) { return S_OK; }  // reserved: no effect

HRESULT KestraneProAx::get_Workspace(IKSReaderWorkspace** workspace) {
  if (!workspace) return E_INVALIDARG;
  *workspace = nullptr;
  return Shielded([&] {
    if (ks::ComPtr<IKSApplication> root = HostedRoot()) root->get_Workspace(workspace);
    return S_OK;
  });
}

HRESULT KestraneProAx::get_ErrorState(VARIANT_BOOL* failed) {
  if (!failed) return E_INVALIDARG;
  *failed = VARIANT_FALSE;
  return S_OK;
}

HRESULT KestraneProAx::get_LastError(IDispatch** error) {
  if (!error) return E_INVALIDARG;
  *error = nullptr;
  return S_OK;
}

HRESULT KestraneProAx::get_ActiveDocument(IKSReaderDocument** document) {
  if (!document) return E_INVALIDARG;
  *document = nullptr;
  return Shielded([&] {
    if (ks::ComPtr<IKSApplication> root = HostedRoot()) root->get_ActiveDocument(document);
    return S_OK;
  });
}

HRESULT KestraneProAx::put_StartupDocument(BSTR document) {
  return Shielded([&]() -> HRESULT {
    if (!document || !*document) return S_OK;
    if (!FirePropertyRequestEdit(1009)) return S_FALSE;
    m_startupDocument = ks::wstring(ks::WView(document));
    Changed(1009);
    return S_OK;
  });
}

HRESULT KestraneProAx::get_StartupDocument(BSTR* document) { return CopyText(m_startupDocument, document); }
HRESULT KestraneProAx::put_Style(BSTR) { return S_OK; }  // reserved: no effect
HRESULT KestraneProAx::get_Style(BSTR* style) { return EmptyText(style); }
HRESULT KestraneProAx::put_LanguageID(LONG) { return S_OK; }  // reserved: the language is the program's

HRESULT KestraneProAx::get_LanguageID(LONG* language) {
  if (!language) return E_INVALIDARG;
  *language = VelGetUiLanguage();
  return S_OK;
}

HRESULT KestraneProAx::Start(BSTR, BSTR, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  return S_OK;
}

namespace {

template <class Member>
HRESULT ForwardReaderFlag(const ks::ComPtr<IKSApplication>& root, VARIANT_BOOL* result, Member member) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  return Shielded([&] {
    if (root) member(root.Get(), result);
    return S_OK;
  });
}

}  // namespace

HRESULT KestraneProAx::FirstDocument(VARIANT_BOOL* result) {
  return ForwardReaderFlag(HostedRoot(), result, [](IKSApplication* root, VARIANT_BOOL* r) { root->FirstDocument(r); });
}
HRESULT KestraneProAx::LastDocument(VARIANT_BOOL* result) {
  return ForwardReaderFlag(HostedRoot(), result, [](IKSApplication* root, VARIANT_BOOL* r) { root->LastDocument(r); });
}
HRESULT KestraneProAx::NextDocument(VARIANT_BOOL* result) {
  return ForwardReaderFlag(HostedRoot(), result, [](IKSApplication* root, VARIANT_BOOL* r) { root->NextDocument(r); });
}
HRESULT KestraneProAx::PrevDocument(VARIANT_BOOL* result) {
  return ForwardReaderFlag(HostedRoot(), result, [](IKSApplication* root, VARIANT_BOOL* r) { root->PrevDocument(r); });
}
HRESULT KestraneProAx::GotoDocument(VARIANT document, VARIANT_BOOL* result) {
  return ForwardReaderFlag(HostedRoot(), result,
                     [&](IKSApplication* root, VARIANT_BOOL* r) { root->GotoDocument(document, r); });
}

HRESULT KestraneProAx::GetDocument(VARIANT document, IKSReaderDocument** found) {
  if (!found) return E_INVALIDARG;
  *found = nullptr;
  return Shielded([&] {
    if (ks::ComPtr<IKSApplication> root = HostedRoot()) root->GetDocument(document, found);
    return S_OK;
  });
}

HRESULT KestraneProAx::PrintOut(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  return S_OK;
}

HRESULT KestraneProAx::Exec(BSTR, ULONG, VARIANT, VARIANT* out) {
  if (out) VariantInit(out);
  return S_OK;
}

HRESULT KestraneProAx::NewWindow(ULONG, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  if (!m_ready) return S_OK;
  return Shielded([&] {
    // The system's browser with the document as one argument, no shell
    // between: a document path is no command. Started or not, the answer is true.
    const ks::wstring browser = ReaderBrowserProgram();
    if (!browser.empty()) ks::StartProgram({browser, SourceInfo().GetLocation()});
    *result = VARIANT_TRUE;
    return S_OK;
  });
}

// Reserved by the interface: no effect.
HRESULT KestraneProAx::RefreshViewer(ULONG) { return S_OK; }

HRESULT KestraneProAx::GetSharePointSite(IDispatch** site) {
  if (site) *site = nullptr;
  return S_OK;
}

HRESULT KestraneProAx::OpenFileFromStorage(IStorage* storage, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  return Shielded([&] {
    ks::ComPtr<IOleClientSite> site;
    GetSourceClientSite(site.Put());
    SetSourceStorage(storage, site.Get(), false);
    OnSourceSet(true);
    m_dirty = true;
    FireViewChange();
    SendOnDataChange();
    if (result) *result = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT KestraneProAx::PutOfficeApplication(IDispatch* application) {
  return Shielded([&] {
    m_office = application;
    if (m_app) m_app->SetOfficeApplication(application);
    LayoutFrame();
    return S_OK;
  });
}

HRESULT KestraneProAx::OpenEmbedded(IUnknown* embedded, IOleClientSite* site, RECT*) {
  return Shielded([&]() -> HRESULT {
    ks::ComPtr<IKSReaderOle> reader;
    if (embedded) embedded->QueryInterface(ks::IidOf<IKSReaderOle>(), reader.PutVoid());
    ks::wstring path;
    if (reader) {
      ks::ComPtr<IKSReaderWorkspace> workspace;
      reader->get_Workspace(workspace.Put());
      ks::Bstr name;
      if (workspace && SUCCEEDED(workspace->get_FullName(name.Out())) && name.Get()) path = ks::WView(name.Get());
    }
    if (path.empty()) return E_FAIL;
    if (ks::WCompareNoCase(path, SourceInfo().GetLocation()) != 0 && m_app) {
      HWND owner = ControlWindow() ? ControlWindow() : ContainerWindow();
      const int answer = MessageBoxW(owner, m_app->Texts().Get(kTextShowEmbedded).c_str(),
                                     m_app->Texts().Get(kTextQuestionTitle).c_str(),
                                     MB_YESNO | MB_ICONQUESTION | MB_TOPMOST | MB_SETFOREGROUND);
      if (answer == IDYES) {
        ks::Bstr source(path);
        put_src(source.Get());
      }
    }
    if (reader.Get() != m_embedded.Get()) {
      if (m_embedded) m_embedded->OpenedInWindow(0);
      m_embedded = reader;
      HWND top = ControlWindow();
      for (HWND up = top; up; up = GetParent(up)) top = up;
      m_embedded->OpenedInWindow(static_cast<LONG>(reinterpret_cast<intptr_t>(top)));
    }
    if (site != m_embeddingSite.Get()) {
      if (m_embeddingSite) m_embeddingSite->OnShowWindow(FALSE);
      m_embeddingSite = site;
      if (site) site->OnShowWindow(TRUE);
    }
    return S_OK;
  });
}

HRESULT KestraneProAx::GetApplicationTitle(BSTR* title) {
  return CopyText(m_app ? ks::wstring(m_app->GetTitle()) : ks::wstring(), title);
}

HRESULT KestraneProAx::QuitApplication() {
  return Shielded([&] {
    if (InOwnAutomationProcess()) PostQuitMessage(kQuitOnRequest);
    else EndHostedApplication();
    return S_OK;
  });
}

// ---- IObjectSafety

HRESULT KestraneProAx::GetInterfaceSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) {
  if (!supported || !enabled) return E_POINTER;
  *supported = *enabled = 0;
  ks::ComPtr<IUnknown> probe;
  if (FAILED(QueryInterface(riid, probe.PutVoid()))) return E_NOINTERFACE;
  *supported = kSafetyOptions;
  *enabled = m_safety;
  return S_OK;
}

HRESULT KestraneProAx::SetInterfaceSafetyOptions(REFIID riid, DWORD mask, DWORD enabled) {
  ks::ComPtr<IUnknown> probe;
  if (FAILED(QueryInterface(riid, probe.PutVoid()))) return E_NOINTERFACE;
  if (mask & ~kSafetyOptions) return E_FAIL;
  m_safety = (m_safety & ~mask) | (enabled & mask);
  return S_OK;
}

// ---- persistence

HRESULT KestraneProAx::IsDirty() { return m_dirty ? S_OK : S_FALSE; }

HRESULT KestraneProAx::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  return ks::Guarded([&]() -> HRESULT {
    SIZEL extent{};
    GetExtent(DVASPECT_CONTENT, &extent);
    const uint32_t cx = static_cast<uint32_t>(extent.cx), cy = static_cast<uint32_t>(extent.cy);
    const int16_t noToolbars = 0;
    const uint32_t colour = m_backColor;
    HRESULT hr = WriteStreamBytes(stream, &cx, 4);
    if (SUCCEEDED(hr)) hr = WriteStreamBytes(stream, &cy, 4);
    if (SUCCEEDED(hr)) hr = WriteStreamText(stream, m_startupDocument);
    if (SUCCEEDED(hr)) hr = WriteStreamText(stream, SourceInfo().GetGivenText());
    if (SUCCEEDED(hr)) hr = WriteStreamText(stream, u"");  // ClientCLSID
    if (SUCCEEDED(hr)) hr = WriteStreamText(stream, u"");  // OEMCode
    if (SUCCEEDED(hr)) hr = WriteStreamBytes(stream, &noToolbars, 2);
    if (SUCCEEDED(hr)) hr = WriteStreamText(stream, u"");  // Style
    if (SUCCEEDED(hr)) hr = WriteStreamBytes(stream, &colour, 4);
    if (SUCCEEDED(hr) && clearDirty) m_dirty = false;
    return hr;
  });
}

HRESULT KestraneProAx::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  return ks::Guarded([&]() -> HRESULT {
    // Everything is read before anything is set: a broken stream changes nothing.
    uint32_t cx = 0, cy = 0, colour = 0;
    int16_t toolbars = 0;
    ks::wstring startup, source, reserved;
    HRESULT hr = ReadStreamBytes(stream, &cx, 4);
    if (SUCCEEDED(hr)) hr = ReadStreamBytes(stream, &cy, 4);
    if (SUCCEEDED(hr)) hr = ReadStreamText(stream, &startup);
    if (SUCCEEDED(hr)) hr = ReadStreamText(stream, &source);
    if (SUCCEEDED(hr)) hr = ReadStreamText(stream, &reserved);
    if (SUCCEEDED(hr)) hr = ReadStreamText(stream, &reserved);
    if (SUCCEEDED(hr)) hr = ReadStreamBytes(stream, &toolbars, 2);
    if (SUCCEEDED(hr)) hr = ReadStreamText(stream, &reserved);
    if (SUCCEEDED(hr)) hr = ReadStreamBytes(stream, &colour, 4);
    if (FAILED(hr)) return hr;
    SIZEL extent{static_cast<LONG>(cx), static_cast<LONG>(cy)};
    SetExtent(DVASPECT_CONTENT, &extent);
    ks::Bstr startupText(startup), sourceText(source);
    put_StartupDocument(startupText.Get());
    put_src(sourceText.Get());
    put_ShowToolbars(toolbars ? VARIANT_TRUE : VARIANT_FALSE);
    put_BackColor(colour);
    m_dirty = false;
    return S_OK;
  });
}

HRESULT KestraneProAx::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  const size_t texts = m_startupDocument.size() + SourceInfo().GetGivenText().size();
  size->QuadPart = 4 + 4 + 5 * 4 + 2 + 4 + texts * 2;
  return S_OK;
}

HRESULT KestraneProAx::Save(IPropertyBag* bag, BOOL clearDirty, BOOL) {
  if (!bag) return E_POINTER;
  return ks::Guarded([&]() -> HRESULT {
    SIZEL extent{};
    GetExtent(DVASPECT_CONTENT, &extent);
    const ks::Variant values[] = {ks::Variant(static_cast<uint32_t>(extent.cx)),
                                  ks::Variant(static_cast<uint32_t>(extent.cy)),
                                  ks::Variant(ks::wstring_view(m_startupDocument)),
                                  ks::Variant(ks::wstring_view(SourceInfo().GetGivenText())),
                                  ks::Variant(u""),
                                  ks::Variant(u""),
                                  ks::Variant(false),
                                  ks::Variant(u""),
                                  ks::Variant(static_cast<int32_t>(m_backColor))};
    for (size_t i = 0; i < std::size(kPersisted); ++i) {
      ks::Variant value(values[i]);
      if (const HRESULT hr = bag->Write(kPersisted[i], &value); FAILED(hr)) return hr;
    }
    if (clearDirty) m_dirty = false;
    return S_OK;
  });
}

HRESULT KestraneProAx::Load(IPropertyBag* bag, IErrorLog* log) {
  if (!bag) return E_POINTER;
  return ks::Guarded([&]() -> HRESULT {
    const VARTYPE types[] = {VT_UI4, VT_UI4, VT_BSTR, VT_BSTR, VT_BSTR, VT_BSTR, VT_BOOL, VT_BSTR, VT_I4};
    SIZEL extent{};
    GetExtent(DVASPECT_CONTENT, &extent);
    for (size_t i = 0; i < std::size(kPersisted); ++i) {
      ks::Variant value;
      if (FAILED(bag->Read(kPersisted[i], &value, log))) continue;  // a property the container does not set
      if (FAILED(value.ChangeType(types[i]))) {
        if (log) {
          EXCEPINFO info{};
          info.scode = DISP_E_TYPEMISMATCH;
          log->AddError(kPersisted[i], &info);
        }
        continue;
      }
      switch (i) {
        case 0: extent.cx = static_cast<LONG>(value.ulVal); break;
        case 1: extent.cy = static_cast<LONG>(value.ulVal); break;
        case 2: put_StartupDocument(value.bstrVal); break;
        case 3: put_src(value.bstrVal); break;
        case 4: put_ClientCLSID(value.bstrVal); break;
        case 5: put_OEMCode(value.bstrVal); break;
        case 6: put_ShowToolbars(value.boolVal); break;
        case 7: put_Style(value.bstrVal); break;
        case 8: put_BackColor(static_cast<OLE_COLOR>(value.lVal)); break;
      }
    }
    SetExtent(DVASPECT_CONTENT, &extent);
    m_dirty = false;
    return S_OK;
  });
}

}  // namespace kestrane
