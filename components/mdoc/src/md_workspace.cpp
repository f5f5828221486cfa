/*
 * Owns the component's workspace object and offers it to automation callers. Init creates the
 * object, hands it the callbacks and connects an event sink; Detach or the destructor undoes this.
 * Workspace events return through the On... methods, which pass them to the component as
 * notifications and, for added or renamed worksheets, also see to hosts and tabs. In the other
 * direction, calls such as Open and SaveAs become a task or a dialog call on the component. Their
 * VARIANT_BOOL tells whether the work was done, so S_OK alone does not mean success.
 */
#include "components/mdoc/src/md_workspace.h"

#include "components/mdoc/src/md_back_link.h"
#include "components/mdoc/src/md_comp_host.h"
#include "components/mdoc/src/md_comp_host_mgr.h"
#include "components/mdoc/src/md_doc_tabs.h"
#include "components/mdoc/src/md_documents.h"
#include "components/mdoc/src/md_progress_dlg.h"
#include "components/mdoc/src/md_workspace_calls.h"
#include "components/mdoc/src/md_workspace_events.h"
#include "components/mdoc/src/mdoc_component.h"
#include "components/mdoc/src/mdoc_texts.h"
#include "framework/src/dialogs/ks3_document_entry.h"
#include "framework/src/ks3_task.h"
#include "utility/vel_error.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/tempfile.h"
#include "platform/base/shell_path.h"
#include "platform/com/activation.h"
#include "platform/com/com_guard.h"
#include "utility/vel_com_error.h"
#include "workspace/atelier3d_ids.h"

namespace mdoc {

// After the own workspace, sinks may remain for other workspaces passed to HookEvents. Each was
// created with a pointer to this object, so none may stay connected beyond it.
KS_MDWorkspace::~KS_MDWorkspace() {
  ReleaseWorkspace(m_workspace, true);
  for (const auto& hook : m_hooks) {
    hook->Forget();
    hook->Disconnect();
  }
  m_hooks.clear();
}

// The pointers are set before the workspace is created, because CreateWorkspaceObject and
// SetCallbacks read them. A failed creation is not reported here: m_workspace is then null, and
// Export, for example, answers E_POINTER.
void KS_MDWorkspace::Init(KS_MDocComponent* component, IUnknown* mainFrame, IDispatch* application) {
  m_component = component;
  m_mainFrame = mainFrame;
  m_application = application;
  m_workspace = CreateWorkspaceObject(true);
}

// Afterwards the event handlers answer S_OK without acting, Open, Save and the other calls that
// need the component answer E_FAIL, and IsObjectModified reports no changes.
void KS_MDWorkspace::Detach() {
  ReleaseWorkspace(m_workspace, true);
  m_component = nullptr;
  m_mainFrame = nullptr;
  m_application = nullptr;
}

// Each of the three callbacks may be null: the back link without a component, the importers when
// the main frame is missing or refuses the interface, the progress without a dialog.
void KS_MDWorkspace::SetCallbacks(IWorkspace* workspace) const {
  ks::ComPtr<IWorkspaceImporterMgr> importers;
  if (m_mainFrame) m_mainFrame->QueryInterface(IID_IWorkspaceImporterMgr, importers.PutVoid());
  KS_MDProgressDlg* progress = m_component ? m_component->GetProgressDialog() : nullptr;
  workspace->SetQuayCallbacks(m_component ? m_component->GetBackLink() : nullptr, importers.Get(),
                              progress ? static_cast<IWorkspaceProgress*>(progress) : nullptr);
}

// Returns null when the ProgID is not registered or the in-process object cannot be created. The
// callbacks are in place before the sink is connected; with hookEvents false the workspace gets
// callbacks but no sink.
ks::ComPtr<IWorkspace> KS_MDWorkspace::CreateWorkspaceObject(bool hookEvents) {
  ks::ComPtr<IWorkspace> workspace;
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(kWorkspaceVersionIndependentProgId, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IWorkspace, workspace.PutVoid())) ||
      !workspace)
    return nullptr;
  if (m_component) workspace->SetParentHwnd(reinterpret_cast<LONG_PTR>(m_component->GetHwnd()));
  SetCallbacks(workspace.Get());
  if (hookEvents) HookEvents(workspace.Get());
  return workspace;
}

void KS_MDWorkspace::ReleaseWorkspace(ks::ComPtr<IWorkspace>& slot, bool unhookEvents) {
  // Unhooking comes before the slot is cleared, because UnhookEvents finds the sink by the
  // workspace pointer.
  if (slot && unhookEvents) UnhookEvents(slot.Get());
  slot = nullptr;
}

void KS_MDWorkspace::HookEvents(IWorkspace* workspace) {
  // A second sink on the same workspace would deliver every event twice. A sink that fails to
  // connect is not kept, so the workspace counts as not hooked.
  if (!workspace || IsHooked(workspace)) return;
  auto sink = ks::MakeComObject<KS_MDWorkspaceEventSink>(this);
  if (sink->Connect(workspace)) m_hooks.push_back(std::move(sink));
}

void KS_MDWorkspace::UnhookEvents(IWorkspace* workspace) {
  for (auto it = m_hooks.begin(); it != m_hooks.end(); ++it) {
    if ((*it)->Source() != workspace) continue;
    // The sink leaves the list before it is disconnected, so a call that comes back in meanwhile
    // finds the list complete, and this local reference keeps the sink alive until both calls are
    // done. The erase ends the use of the iterator; returning is enough, as HookEvents admits one
    // sink per workspace.
    ks::ComPtr<KS_MDWorkspaceEventSink> sink = std::move(*it);
    m_hooks.erase(it);
    sink->Forget();
    sink->Disconnect();
    return;
  }
}

bool KS_MDWorkspace::IsHooked(IWorkspace* workspace) const {
  for (const auto& hook : m_hooks)
    if (hook->Source() == workspace) return true;
  return false;
}

// The workspace events.

HRESULT KS_MDWorkspace::OnReadFileProgress(SHORT percent) {
  if (m_component) m_component->FireDocumentReadProgress(percent);
  return S_OK;
}

HRESULT KS_MDWorkspace::OnWriteFileProgress(SHORT percent) {
  if (m_component) m_component->FireDocumentWriteProgress(percent);
  return S_OK;
}

HRESULT KS_MDWorkspace::OnWorksheetAdded(const WCHAR* uid) {
  // While a package opens or a file is imported, the open road makes the
  // hosts itself through the component manager.
  if (!m_component || m_component->GetOpenState() != kStateIdle || !m_workspace) return S_OK;
  ks::ComPtr<IWorksheet> worksheet;
  if (FAILED(m_workspace->GetWorksheet(ks::Bstr(uid).Get(), worksheet.Put())) || !worksheet) return S_OK;
  KS_MDCompHostMgr* hosts = m_component->GetHostManager();
  KS_MDCompHost* host = nullptr;
  // A VelError here costs only the tab. The worksheet is in the workspace all the same, so its
  // addition is still announced below.
  try {
    host = hosts ? hosts->OpenWorksheet(worksheet.Get()) : nullptr;
  } catch (const VelError&) {
    host = nullptr;
  }
  if (host) m_component->AddDocumentTab(host);
  m_component->FireDocumentAdd(uid);
  return S_OK;
}

HRESULT KS_MDWorkspace::OnWorksheetNew(const WCHAR* uid) {
  if (m_component) m_component->FireDocumentNew(uid);
  return S_OK;
}

// Sends the notification only; no host or tab is closed here.
HRESULT KS_MDWorkspace::OnWorksheetRemoved(const WCHAR* uid) {
  if (m_component) m_component->FireDocumentRemove(uid);
  return S_OK;
}

HRESULT KS_MDWorkspace::OnWorksheetRenamed(const WCHAR* uid, const WCHAR* newName) {
  if (!m_component || !m_workspace) return S_OK;
  ks::ComPtr<IWorksheet> worksheet;
  if (FAILED(m_workspace->GetWorksheet(ks::Bstr(uid).Get(), worksheet.Put())) || !worksheet) return S_OK;
  KS_MDCompHostMgr* hosts = m_component->GetHostManager();
  KS_MDCompHost* host = hosts ? hosts->FindByUIDText(uid) : nullptr;
  // The tab is found by the host's key, so a worksheet without a host gets neither a new tab text
  // nor a notification. Missing tabs alone do not hold back the notification.
  if (!host) return S_OK;
  if (KS_MDDocTabs* tabs = m_component->GetDocumentTabs()) tabs->RenameTab(host->GetKey(), newName);
  m_component->FireDocumentRename(uid, newName);
  return S_OK;
}

HRESULT KS_MDWorkspace::OnWorksheetMoved(const WCHAR* uid) {
  if (m_component) m_component->FireDocumentReorder(uid);
  return S_OK;
}

// Reports failure by throwing, so callers run it inside Guarded or Reported. A null name from the
// workspace becomes empty text.
ks::wstring KS_MDWorkspace::GetFileName() const {
  if (!m_workspace) throw VelComError(E_POINTER);
  ks::Bstr name;
  VelCheck(m_workspace->get_FileName(name.Out()));
  ks::wstring text = name.Get() ? ks::wstring(ks::BstrView(name.Get())) : ks::wstring();
  // With its terminator, a text of 260 characters just fits the 261-character buffer in
  // get_FullName.
  if (text.size() > 260) text.resize(260);
  return text;
}

HRESULT KS_MDWorkspace::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

// Common body of get_FullName, get_Name and get_Path: shape turns the workspace's file name into
// the wanted text. The result is nulled before anything can fail, so a failing call leaves no
// stray pointer to free.
template <class Shape>
HRESULT KS_MDWorkspace::FileNameMember(BSTR* pVal, Shape shape) const {
  if (!pVal) return E_INVALIDARG;
  *pVal = nullptr;
  if (!m_workspace) return E_POINTER;
  // GetFileName throws when the workspace refuses its name, and no C++ exception may leave a COM
  // method.
  return ks::Guarded([&] {
    *pVal = ks::NewBstr(shape(GetFileName()));
    return S_OK;
  });
}

HRESULT KS_MDWorkspace::get_FullName(BSTR* pVal) {
  return FileNameMember(pVal, [](const ks::wstring& file) {
    WCHAR full[261] = {};
    // An empty name stays empty. A relative a.3D is completed from the current directory, for
    // example to C:\work\a.3D.
    if (file.empty() || !GetFullPathNameW(file.c_str(), 261, full, nullptr)) return file;
    return ks::wstring(full);
  });
}

HRESULT KS_MDWorkspace::get_Reader(IDispatch** pVal) {
  if (pVal) *pVal = nullptr;
  return E_NOTIMPL;
}

HRESULT KS_MDWorkspace::get_Name(BSTR* pVal) {
  return FileNameMember(pVal, [](const ks::wstring& file) {
    ks::wstring name(ks::WView(PathFindFileNameW(file.c_str())));
    // Only the last extension goes: C:\plans\house.v2.3D gives house.v2. The folder is already cut
    // off, so a dot in a folder name does no harm.
    if (const size_t dot = name.rfind(u'.'); dot != ks::wstring::npos) name.resize(dot);
    return name;
  });
}

HRESULT KS_MDWorkspace::get_Path(BSTR* pVal) {
  return FileNameMember(pVal, [](const ks::wstring& file) {
    const size_t cut = file.find_last_of(u"/\\");
    // In C:\plans\house.3D the last separator is at index 8, which gives C:\plans. A bare file
    // name has no path and gives empty text.
    if (cut == ks::wstring::npos) return ks::wstring();
    // The root keeps its separator, as PathRemoveFileSpec leaves it.
    return file.substr(0, cut == 0 ? 1 : cut);
  });
}

HRESULT KS_MDWorkspace::get_Documents(IKSReaderDocuments** pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = nullptr;
  if (!m_component) return E_FAIL;
  return m_component->Reported(u"KS_MDWorkspace::get_Documents", E_FAIL, [&] {
    // Detach below passes this local reference to the caller, who has to release it.
    ks::ComPtr<KS_MDDocuments> documents = KS_MDDocuments::Snapshot(this);
    *pVal = documents.Detach();
    return S_OK;
  });
}

HRESULT KS_MDWorkspace::Open(BSTR Path, LONG Flags, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  if (!m_component) return E_FAIL;
  KS_MDocComponent* component = m_component;
  return component->Reported(u"KS_MDWorkspace::Open", S_OK, [&] {
    bool opened = false;
    // Bit 4 asks for the dialog, and Path is then ignored.
    if (Flags & 4) {
      opened = component->OpenWithDialog();
    } else {
      KS3_Task task;
      task.SetVerb(u"Open");
      // The whole path goes in between quotes, including any spaces, as in "C:\My Plans\a.3D". A
      // null Path goes in as an empty pair.
      task.ParseParameters(ks::Bstr(u"\"" + ks::wstring(Path ? ks::BstrView(Path) : ks::wstring_view()) + u"\"").Get());
      // The documents open replace the open set, as the verb's do.
      opened = component->CloseOpenWorkspace() && component->OpenDocument(task);
    }
    // Left true, the flag would make IsObjectModified answer DocumentsSaved for the package just
    // opened.
    if (opened) component->SetSavedFlag(false);
    *result = opened ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

HRESULT KS_MDWorkspace::Save(LONG Flags, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  if (!m_component) return E_FAIL;
  KS_MDocComponent* component = m_component;
  return component->Reported(u"KS_MDWorkspace::Save", S_OK, [&] {
    // Only bit 4 is looked at: 4 or 5 opens the dialog, 0 or 1 saves directly.
    const bool saved = (Flags & 4) ? component->SaveAsWithDialog() : component->SaveOpenPackage();
    *result = saved ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

HRESULT KS_MDWorkspace::SaveAs(BSTR Path, LONG Flags, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  if (!m_component) return E_FAIL;
  KS_MDocComponent* component = m_component;
  return component->Reported(u"KS_MDWorkspace::SaveAs", S_OK, [&] {
    // Tested before bit 4, so 6 (4 and 2) is refused, while 4 alone opens the dialog and 0 saves
    // to Path.
    if (Flags & (1 | 2 | 8)) throw VelError(MDocText(kTextFlagsNotSupported).c_str());
    bool saved = false;
    if (Flags & 4) {
      saved = component->SaveAsWithDialog();
    } else {
      KS3_Task task;
      task.SetVerb(u"SaveAs");
      task.ParseParameters(ks::Bstr(u"\"" + ks::wstring(Path ? ks::BstrView(Path) : ks::wstring_view()) + u"\"").Get());
      saved = component->SaveAsTask(task);
    }
    *result = saved ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

// Mails a temporary copy of the open package. The result turns true only once SendFileByMail has
// returned; an empty worksheet list or a failed copy gives S_OK with false.
HRESULT KS_MDWorkspace::MailTo(BSTR recipients, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  if (!m_component) return E_FAIL;
  KS_MDocComponent* component = m_component;
  return component->Reported(u"KS_MDWorkspace::MailTo", S_OK, [&] {
    ks::wstring name = GetFileName();
    name = name.substr(name.find_last_of(u"/\\") == ks::wstring::npos ? 0 : name.find_last_of(u"/\\") + 1);
    constexpr ks::wstring_view kPackage = u".3D";
    // The size test must come first: for a shorter name the subtraction would wrap and substr
    // would throw. Case is ignored, so house.3d stays as it is, while house becomes house.3D.
    if (name.size() < kPackage.size() ||
        ks::WCompareNoCase(ks::wstring_view(name).substr(name.size() - kPackage.size()), kPackage) != 0)
      name += kPackage;
    if (name.size() > 259) throw VelError(MDocText(kTextNameTooLong).c_str(), MDocText(kTextBadPath).c_str());
    WCHAR folder[261] = {};
    GetTempPathW(261, folder);
    ks::wstring attachment(ks::WView(folder));
    if (!attachment.empty() && !ks::IsPathSeparator(attachment.back())) attachment += u'/';
    attachment += name;
    ks::ComPtr<IWorksheets> worksheets = WorksheetsOf(component->GetCurrentWorkspace());
    if (!worksheets) return S_OK;
    std::vector<KS3_DocumentEntry> list;
    component->BuildWorksheetList(worksheets.Get(), list, true);
    if (list.empty()) return S_OK;
    KS3_Task task;
    task.SetVerb(u"SaveCopy");
    task.AddParameter(attachment);
    // A file left from an earlier call would pass the existence test below even if this save wrote
    // nothing.
    DeleteFileW(attachment.c_str());
    // The copy is deleted once the mail is handed over, whatever happens.
    struct Remove {
      // A reference suffices, as attachment is declared earlier and so outlives this object.
      const ks::wstring& path;
      ~Remove() { DeleteFileW(path.c_str()); }
    } remove{attachment};
    // A copy that could not be written is not mailed.
    if (!component->SaveCopyTask(task, list) || GetFileAttributesW(attachment.c_str()) == INVALID_FILE_ATTRIBUTES)
      return S_OK;
    // The file is deleted when this scope ends, so the mail must have its own copy by the time the
    // call returns.
    component->SendFileByMail(recipients ? ks::BstrView(recipients) : ks::wstring_view(), attachment);
    *result = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT KS_MDWorkspace::SaveActiveDocumentAs(BSTR Path, LONG Flags, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  if (!m_component) return E_FAIL;
  KS_MDocComponent* component = m_component;
  return component->Reported(u"KS_MDWorkspace::SaveActiveDocumentAs", S_OK, [&] {
    // The value must be exactly 2: 0 and 3 are refused as well.
    if (Flags != 2) throw VelError(MDocText(kTextFlagsNotSupported).c_str());
    KS_MDCompHost* active = component->GetActiveHost();
    if (!active) return S_OK;
    // A package holding the active document alone.
    KS3_DocumentEntry entry;
    const ks::wstring_view name(active->GetName());
    // Copying adds no terminator, so one place is left free, and a fresh entry must start out
    // zeroed for the text to end there.
    name.substr(0, KS3_DocumentEntry::kTextLength - 1).copy(entry.name, KS3_DocumentEntry::kTextLength - 1);
    const ks::wstring_view kind = active->GetHostType() == kHost2D   ? u"2D"
                                  : active->GetHostType() == kHost3D ? u"3D"
                                                                     : u"";
    kind.copy(entry.type, KS3_DocumentEntry::kTextLength - 1);
    entry.checked = true;
    KS3_Task task;
    task.SetVerb(u"SaveCopy");
    task.AddParameter(Path ? ks::BstrView(Path) : ks::wstring_view());
    *result = component->SaveCopyTask(task, {entry}) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

HRESULT KS_MDWorkspace::ImportToActiveDocument(BSTR Path, LONG Flags, VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  if (!m_component) return E_FAIL;
  KS_MDocComponent* component = m_component;
  return component->Reported(u"KS_MDWorkspace::ImportToActiveDocument", S_OK, [&] {
    // Bit 2 is refused even together with 4; 4 alone opens the dialog, and 0 imports Path.
    if (Flags & 2) throw VelError(MDocText(kTextFlagsNotSupported).c_str());
    bool imported = false;
    if (Flags & 4) {
      imported = component->ImportWithDialog();
    } else {
      KS3_Task task;
      task.SetVerb(u"Import");
      task.ParseParameters(Path);
      imported = component->ImportOrAddDocument(task, false);
    }
    *result = imported ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

HRESULT KS_MDWorkspace::Export(BSTR exporterName, BSTR targetFilename, VARIANT_BOOL* result) {
  if (!m_workspace) return E_POINTER;
  // Set again before each export, so that the workspace reports to the progress dialog the
  // component has now.
  SetCallbacks(m_workspace.Get());
  return m_workspace->Export(exporterName, targetFilename, result);
}

HRESULT KS_MDWorkspace::IsObjectModified(BSTR* state) {
  if (!state) return E_INVALIDARG;
  *state = nullptr;
  const bool changed = m_component && m_component->HasChanges();
  const bool saved = m_component && m_component->GetSavedFlag();
  // The saved flag outweighs changes: changed and saved gives DocumentsSaved, changed alone
  // DocumentsHaveChanged, neither NoChanges.
  const WCHAR* answer = changed && !saved ? u"DocumentsHaveChanged" : saved ? u"DocumentsSaved" : u"NoChanges";
  return ks::Guarded([&] {
    *state = ks::NewBstr(answer);
    return S_OK;
  });
}

HRESULT KS_MDWorkspace::GetClassInfo(ITypeInfo** ppTI) {
  // Cleared although the call is refused, so a caller that ignores the result finds null.
  if (ppTI) *ppTI = nullptr;
  return E_NOTIMPL;
}

}  // namespace mdoc
