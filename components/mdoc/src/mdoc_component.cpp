/*
 * Runs the verbs and the window of a component that shows several documents of one workspace.
 * Perform, CheckPerform and CheckUIState try the component's own verbs first and pass what it does
 * not take to the active host's component. DoPerformSync picks the method for an own verb, then
 * refreshes the frame, the layout and the window. OnInitialize builds the tabs, the workspace and
 * the hosts that the other methods share. OnClose drops the workspace while hosts and tabs stay
 * until the destructor, so methods test these pointers before use.
 */
#include "components/mdoc/src/mdoc_component.h"

#include <cstdlib>

#include "components/mdoc/src/md_comp_host.h"
#include "components/mdoc/src/md_comp_host_mgr.h"
#include "components/mdoc/src/md_member_call.h"
#include "components/mdoc/src/md_back_link.h"
#include "components/mdoc/src/md_doc_tabs.h"
#include "components/mdoc/src/md_progress_dlg.h"
#include "components/mdoc/src/md_workspace.h"
#include "framework/src/dialogs/ks3_document_entry.h"
#include "framework/src/documents/ks3_view_obj_descriptor.h"
#include "platform/base/file.h"
#include "platform/base/shell_path.h"
#include "platform/com/activation.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/drawing.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/drop_files.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "results/kserr_ids.h"
#include "utility/vel_error.h"
#include "utility/vel_special_folders.h"
#include "utility/ui/vel_message_dlg.h"

namespace mdoc {
namespace {

constexpr UINT kErrorStyle = MB_ICONERROR | MB_SETFOREGROUND;
constexpr const WCHAR* kFoldersTitle = u"Kestrane application settings error";

// The language module, or the end of the process: the component cannot
// speak without it.
void LoadResourceDll() {
  DWORD error = 0;
  if (MDocLoadResources(&error)) return;
  WCHAR text[512] = {};
  // The text is a literal and not a resource string, because the module that failed to load is the
  // one with the strings. %1 takes the file name and %2 the error number.
  VelResModule(static_cast<HMODULE>(nullptr))
      .FormatString(text, 512, 0, u"A required language dll cannot be loaded: \"%1\" (%2)", kResourceFileName,
                    ks::ToUtf16(std::to_string(static_cast<long>(error))).c_str());
  MessageBoxW(nullptr, text, nullptr, kErrorStyle);
  std::exit(-1);
}

// The verbs of the component's table (case counts): any other verb goes to
// the active document's viewer without a verb object being made.
bool IsTableVerb(ks::wstring_view name) {
  static constexpr ks::wstring_view kVerbs[] = {
      u"CopyPasteSnapshot", u"PasteSnapshot", u"CopySnapshot", u"CopyPasteVectorSnapshot", u"PasteVectorSnapshot",
      u"CopyVectorSnapshot", u"Open", u"Save", u"SaveAs", u"SaveCopy", u"CheckOut", u"CheckIn", u"Import",
      u"DisplayHelp", u"Close", u"CloseWorkspace", u"AddDoc", u"RemoveDoc", u"NewDoc2D", u"NewDoc3D", u"SendMail",
      u"PrintFile", u"ExecImageDlg", u"ExecDataDlg"};
  for (ks::wstring_view each : kVerbs)
    if (each == name) return true;
  return false;
}

// The file name part of a path.
ks::wstring FileNamePart(const ks::wstring& path) { return ks::wstring(ks::WView(PathFindFileNameW(path.c_str()))); }

}  // namespace

KS_MDocComponent::KS_MDocComponent() : m_backLink(ks::MakeComObject<KS_MDBackLink>(this)) {
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  // Must come before the other steps: MDocResources is read right after it, and without the module
  // the process ends here.
  LoadResourceDll();
  SetLanguageModule(MDocResources());
  VelInitSpecialFolders(kApplicationName, true);
  // Missing folders are shown to the user but do not stop the construction.
  if (!VelSpecialFoldersReady())
    VelMessageDlg(static_cast<VelWinBase*>(nullptr), VelGetSpecialFoldersError(), kFoldersTitle,
                  static_cast<const WCHAR*>(nullptr), kErrorStyle)
        .DoModal();
  CLSID clsid{};
  // The error object is optional. When its class is not registered or cannot be created,
  // m_lastError stays null and construction goes on.
  if (SUCCEEDED(CLSIDFromProgID(kKSErrorVersionIndependentProgId, &clsid)) &&
      SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSError>(),
                                 m_lastError.PutVoid())) &&
      m_lastError)
    m_lastError->put_ModuleName(ks::Bstr(kErrorModuleName).Get());
  SetCursor(previous);
}

KS_MDocComponent::~KS_MDocComponent() {
  // The tabs were added for hosts, so they are emptied before the hosts are destroyed. The strip
  // itself goes further down.
  if (m_tabs) m_tabs->RemoveAllTabs();
  m_hosts.reset();
  // The back link and the workspace object are reference counted and may outlive the component, so
  // each is detached and not merely released. After OnClose m_workspace is already null.
  m_backLink->Detach();
  if (m_workspace) m_workspace->Detach();
  m_workspace = nullptr;
  if (HWND window = GetHwnd()) KillTimer(window, 1004);
  m_officeApplication = nullptr;
  m_documentServerSite = nullptr;
  m_sourceWorkspace = nullptr;
  m_lastError = nullptr;
  m_snapshotInfo.reset();
  m_descriptor.reset();
  m_tabs.reset();
  // The window is destroyed explicitly, because dropping this reference does not end the dialog
  // object while another holder keeps one.
  if (m_progress) m_progress->DestroyDialogWindow();
  m_progress = nullptr;
}

HRESULT KS_MDocComponent::QueryOtherInterface(REFIID riid, void** ppv) {
  // These two interfaces are answered by the main frame's object, so the caller ends up with a
  // reference on the frame and not on the component. Without a frame they are refused like any
  // other.
  if (riid != IID_IKS_AppPrivate && riid != IID_IWorkspaceImporterMgr) return E_NOINTERFACE;
  IUnknown* mainFrame = GetMainFrameObject();
  if (!mainFrame) return E_NOINTERFACE;
  return mainFrame->QueryInterface(riid, ppv);
}

HRESULT KS_MDocComponent::GetClassInfo(ITypeInfo** ppTI) {
  if (ppTI) *ppTI = nullptr;
  return E_NOTIMPL;
}

// Contract methods.

HRESULT KS_MDocComponent::Perform(BSTR Verb, BSTR parameter, VARIANT_BOOL async, VARIANT_BOOL* result) {
  if (!Verb || !result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  HRESULT answer = S_OK;
  try {
    if (IsTableVerb(ks::WView(Verb))) {
      KS3_Task task;
      task.SetVerb(Verb);
      task.ParseParameters(parameter);
      // A table verb that cannot run now is not refused but falls through to the active component.
      // CheckOut, which CanPerform turns down, still reaches the viewer this way. For an own verb
      // the async flag plays no part, and a verb that ran and failed returns S_OK with
      // VARIANT_FALSE.
      if (CanPerform(task)) {
        *result = DoPerformSync(task) ? VARIANT_TRUE : VARIANT_FALSE;
        return answer;
      }
    }
    if (ks::ComPtr<IKS_ComponentPrivate> component = ActiveComponent()) {
      // The local path is handed over before the verb, so the component already has it when the
      // verb runs.
      if (m_descriptor)
        if (const WCHAR* local = m_descriptor->GetLocalFile())
          CallThroughContract(component.Get(), u"SetWorkspacePathName", local);
      answer = component->Perform(Verb, parameter, async, result);
    }
  } catch (...) {
    // An exception must not cross a COM call. It is reported, and the caller gets S_OK with the
    // result as it stood.
    ReportError(MDocFormat(kTextMethodFailed, u"KS_MDocComponent::Perform").c_str());
  }
  return answer;
}

// Takes the same route as Perform without running anything, so the answer comes from the side that
// would get the verb. Keep the two in step when the routing changes.
HRESULT KS_MDocComponent::CheckPerform(BSTR Verb, BSTR parameter, VARIANT_BOOL* result) {
  if (!Verb || !result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  HRESULT answer = S_OK;
  try {
    bool own = false;
    if (IsTableVerb(ks::WView(Verb))) {
      KS3_Task task;
      task.SetVerb(Verb);
      task.ParseParameters(parameter);
      own = CanPerform(task);
    }
    if (own) {
      *result = VARIANT_TRUE;
    } else if (ks::ComPtr<IKS_ComponentPrivate> component = ActiveComponent()) {
      answer = component->CheckPerform(Verb, parameter, result);
    }
  } catch (...) {
    ReportError(MDocFormat(kTextMethodFailed, u"KS_MDocComponent::CheckPerform").c_str());
  }
  return answer;
}

// Routed like CheckPerform, but the component's own answer comes from GetUIState, and the task
// carries no parameters, so the verb alone has to decide.
HRESULT KS_MDocComponent::CheckUIState(BSTR Verb, VARIANT_BOOL* result) {
  if (!Verb || !result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  HRESULT answer = S_OK;
  try {
    bool own = false;
    if (IsTableVerb(ks::WView(Verb))) {
      KS3_Task task;
      task.SetVerb(Verb);
      own = GetUIState(task);
    }
    if (own) {
      *result = VARIANT_TRUE;
    } else if (ks::ComPtr<IKS_ComponentPrivate> component = ActiveComponent()) {
      answer = component->CheckUIState(Verb, result);
    }
  } catch (...) {
    ReportError(MDocFormat(kTextMethodFailed, u"KS_MDocComponent::CheckUIState").c_str());
  }
  return answer;
}

// The verb table.

bool KS_MDocComponent::HasDocuments() const { return m_hosts && m_hosts->GetCount() > 0; }

// Calls a member of the active document's component by name and reads the answer as yes or no.
// Without a host or a component the answer is no.
bool KS_MDocComponent::ActiveAnswers(const WCHAR* member) const {
  KS_MDCompHost* host = GetActiveHost();
  return host && host->GetComponent() && IsTrue(CallByName(host->GetComponent(), member));
}

bool KS_MDocComponent::CanPerform(KS3_Task& task) {
  try {
    if (task.Is(u"CopyPasteSnapshot")) return ActiveAnswers(u"CanCopySnapshot");
    // Pasting needs a stored snapshot as well as a document that accepts it. CloseOpenWorkspace
    // drops the stored one, so the verb is refused afterwards even if the next document could
    // paste.
    if (task.Is(u"PasteSnapshot")) return m_snapshotInfo && ActiveAnswers(u"CanPasteSnapshotFromInfo");
    if (task.Is(u"CopySnapshot")) return ActiveAnswers(u"CanCopySnapshot");
    if (task.Is(u"CopyPasteVectorSnapshot")) return ActiveAnswers(u"CanCopyVectorSnapshot");
    if (task.Is(u"PasteVectorSnapshot")) return m_snapshotInfo && ActiveAnswers(u"CanPasteSnapshotFromInfo");
    if (task.Is(u"CopyVectorSnapshot")) return ActiveAnswers(u"CanCopyVectorSnapshot");
    if (task.Is(u"Open")) return true;
    if (task.Is(u"Save") || task.Is(u"SaveAs") || task.Is(u"SaveCopy")) return HasDocuments();
    // Without a document-server site there is nothing to check out or in:
    // the site and its document's status come with the open road.
    if (task.Is(u"CheckOut") || task.Is(u"CheckIn")) return false;
    if (task.Is(u"Import")) {
      KS_MDCompHost* host = GetActiveHost();
      // Import goes into an existing document, so an active host of the 2D or 3D kind is required.
      // A host of another kind refuses it.
      return host && (host->GetHostType() == kHost2D || host->GetHostType() == kHost3D);
    }
    if (task.Is(u"DisplayHelp") || task.Is(u"Close")) return true;
    if (task.Is(u"CloseWorkspace") || task.Is(u"AddDoc") || task.Is(u"RemoveDoc") || task.Is(u"NewDoc2D") ||
        task.Is(u"NewDoc3D") || task.Is(u"SendMail"))
      return HasDocuments();
    if (task.Is(u"PrintFile") || task.Is(u"ExecImageDlg")) return true;
    if (task.Is(u"ExecDataDlg")) {
      KS_MDCompHost* host = GetActiveHost();
      ks::ComPtr<IDispatch> automation;
      return host && host->GetComponent() &&
             SUCCEEDED(host->GetComponent()->QueryInterface(IID_IDispatch, automation.PutVoid())) && automation;
    }
    return false;
  } catch (...) {
    ShowVerbFailure(kTextCommandCheckFailed);
    return false;
  }
}

// Takes no verb and asks for no retry; the component's verbs run in DoPerformSync.
bool KS_MDocComponent::DoPerform(KS3_Task&, bool* retry) {
  if (retry) *retry = false;
  return false;
}

bool KS_MDocComponent::DoPerformSync(KS3_Task& task) {
  // Paints the window at once, before a verb that may take long or open a dialog.
  Redraw();
  bool outcome = false;
  try {
    const ks::wstring& verb = task.GetVerb();
    auto is = [&](const WCHAR* name) { return ks::WCompareNoCase(verb, ks::WView(name)) == 0; };
    const bool parameters = task.GetParameterCount() > 0;
    if (is(u"Open")) {
      // The save question comes before anything is closed, so Cancel leaves the open workspace as
      // it is and the verb answers false.
      if (QuerySaveChanges(GetHwnd())) {
        if (parameters) {
          CloseOpenWorkspace();
          outcome = OpenDocument(task);
        } else {
          outcome = OpenWithDialog();
        }
      }
    } else if (is(u"Import")) {
      outcome = parameters ? ImportOrAddDocument(task, false) : ImportWithDialog();
    } else if (is(u"AddDoc")) {
      outcome = parameters ? ImportOrAddDocument(task, true) : AddDocumentWithDialog();
    } else if (is(u"Close")) {
      if (QuerySaveChanges(GetHwnd())) {
        CloseOpenWorkspace();
        outcome = OnClose();
      }
    } else if (is(u"CloseWorkspace")) {
      if (QuerySaveChanges(GetHwnd())) outcome = CloseOpenWorkspace();
    } else if (is(u"CopyPasteSnapshot") || is(u"CopyPasteVectorSnapshot")) {
      outcome = CopyPasteSnapshotSource(is(u"CopyPasteVectorSnapshot"));
    } else if (is(u"CopySnapshot") || is(u"CopyVectorSnapshot")) {
      outcome = CopySnapshotSource(is(u"CopyVectorSnapshot"));
    } else if (is(u"PasteSnapshot") || is(u"PasteVectorSnapshot")) {
      outcome = PasteSnapshotSource();
    } else if (is(u"Save") || is(u"SaveAs") || is(u"SaveCopy")) {
      // The destructor calls EndSaveMember however the branch ends. When a save throws, it runs
      // during unwinding, before the handler below shows the failure message.
      struct NotBusy {
        KS_MDocComponent* component;
        ~NotBusy() { component->EndSaveMember(); }
      } notBusy{this};
      if (is(u"Save")) outcome = SaveVerb();
      else if (is(u"SaveAs")) outcome = parameters ? SaveAsTask(task) : SaveAsWithDialog();
      else outcome = SaveCopyWithDialog();
    } else if (is(u"RemoveDoc")) {
      outcome = RemoveDocument(m_workspace && m_hosts ? m_hosts->GetActiveKey() : -1, true);
    } else if (is(u"NewDoc2D")) {
      outcome = NewDocument2D();
    } else if (is(u"NewDoc3D")) {
      outcome = NewDocument3D();
    } else if (is(u"PrintFile")) {
      outcome = PrintFileTask(task);
    } else if (is(u"DisplayHelp")) {
      outcome = ShowHelp();
    } else if (is(u"SendMail")) {
      outcome = ShareOrSend();
    }
  } catch (...) {
    ShowVerbFailure(kTextCommandFailed);
    outcome = false;
  }
  // Done after success and failure alike, since a verb that failed halfway may already have
  // changed the documents.
  NotifyInterface();
  LayOutChildren();
  Redraw();
  return outcome;
}

void KS_MDocComponent::LayOutChildren() {
  if (HWND window = GetHwnd()) {
    RECT client{};
    GetClientRect(window, &client);
    // The children are observers and get the client rectangle in the window's own coordinates,
    // with left and top at 0.
    NotifyObservers(client);
  }
}

void KS_MDocComponent::OnSize() {
  // The base class handles the new size first, then the children are placed in the new client
  // area.
  VelChildWindow::OnSize();
  LayOutChildren();
}

void KS_MDocComponent::RecordHistory(KS3_Task& task, const WCHAR* info) {
  ks::wstring parameter;
  bool more = task.FirstParameter(parameter);
  // A server document's request names its file third, after "(REMOTE)".
  if (more && parameter == u"(REMOTE)") {
    // With the parameters "(REMOTE)", a, b, c the three steps leave c in the text. When fewer
    // follow, the chain stops early and more becomes false.
    more = task.NextParameter(parameter) && task.NextParameter(parameter) && task.NextParameter(parameter);
  }
  // Without this the marker or one of the parts before the file name could be recorded as the
  // file.
  if (!more) parameter.clear();
  if (ks::ComPtr<IKS_AppPrivate> host = AppPrivate())
    host->UpdateHistory(ks::Bstr(task.GetVerb()).Get(), ks::Bstr(parameter).Get(), ks::Bstr(info).Get());
}

bool KS_MDocComponent::CanPerformEx(KS3_Task& task) {
  return task.Is(u"GetDocumentName") || task.Is(u"GetActiveComponent");
}

void KS_MDocComponent::DoPerformEx(KS3_Task& task, VARIANT* result) {
  // The base class may already have put a value in the result, so the branches below clear the
  // variant before they write their own. A verb with no answer here keeps the base's.
  KS3_BaseComponent::DoPerformEx(task, result);
  try {
    if (task.Is(u"GetDocumentName")) {
      VariantClear(result);
      result->vt = VT_BSTR;
      // The new string belongs to the variant. Without a descriptor it is an empty string and not
      // a null result.
      result->bstrVal = ks::NewBstr(m_descriptor ? ks::WView(m_descriptor->GetTitle()) : ks::wstring_view());
    } else if (task.Is(u"GetActiveComponent")) {
      if (KS_MDCompHost* host = GetActiveHost(); host && host->GetComponent()) {
        VariantClear(result);
        result->vt = VT_UNKNOWN;
        result->punkVal = host->GetComponent();
        // The variant releases its pointer when it is cleared, so it needs a reference of its own
        // beside the host's.
        result->punkVal->AddRef();
      }
    }
  } catch (...) {
    ShowVerbFailure(kTextCommandFailed);
  }
}

void KS_MDocComponent::ShowVerbFailure(UINT otherText) {
  try {
    // Throws the exception being handled once more to sort it by type, so this may be called only
    // from inside a catch block. Elsewhere a bare throw ends the process. A VelError brings its
    // own message and details; anything else shows otherText.
    throw;
  } catch (const VelError& error) {
    VelMessageDlg(this, error.GetMessage(), MDocText(kTextErrorTitle).c_str(), error.GetDetails(), kErrorStyle)
        .DoModal();
  } catch (...) {
    VelMessageDlg(this, MDocText(otherText).c_str(), MDocText(kTextErrorTitle).c_str(),
                  static_cast<const WCHAR*>(nullptr), kErrorStyle)
        .DoModal();
  }
}

// The save-changes question and closing.

bool KS_MDocComponent::HasChanges() { return m_changed || (m_hosts && m_hosts->AnyChanged()); }

// True means the caller may go on: nothing was changed, the user answered No, or the save
// succeeded. False means it must stop. Callers that discard the workspace ask here first.
bool KS_MDocComponent::QuerySaveChanges(HWND owner) {
  try {
    if (!HasChanges()) return true;
    ks::wstring file;
    if (IWorkspace* workspace = GetCurrentWorkspace()) {
      ks::Bstr name;
      workspace->get_FileName(name.Out());
      // The question shows the file name without its folder. A workspace without a name leaves the
      // text empty.
      if (name.Get()) file = FileNamePart(ks::wstring(ks::BstrView(name.Get())));
    }
    const ks::wstring message = MDocFormat(kTextSaveChanges, file.c_str());
    const int answer = VelMessageDlg(owner, message.c_str(), MDocText(kTextSaveChangesTitle).c_str(),
                                     static_cast<const WCHAR*>(nullptr), MB_YESNOCANCEL)
                           .DoModal();
    if (answer == IDCANCEL) return false;
    if (answer == IDNO) return true;
    // Yes goes on only if the save succeeds, so a save that answers false also stops the caller.
    return SaveVerb();
  } catch (const VelError& error) {
    // The changes are still unsaved after a failure, so the flag makes the next call ask again.
    // Exceptions of other types pass on to the caller.
    m_changed = true;
    VelMessageDlg(this, error.GetMessage(), MDocText(kTextSaveErrorTitle).c_str(), error.GetDetails(), kErrorStyle)
        .DoModal();
    return false;
  }
}

bool KS_MDocComponent::CloseOpenWorkspace() {
  // A true answer cancels the close while nothing has been touched yet. Keep this step first.
  if (FireWorkspaceBeforeClose()) return false;
  m_snapshotInfo.reset();
  // The workspace object is closed but kept; exchanging it for a new one is the work of
  // ReplaceWithEmptyWorkspace.
  if (IWorkspace* workspace = GetCurrentWorkspace()) workspace->Close();
  if (m_tabs) m_tabs->RemoveAllTabs();
  if (m_hosts) {
    m_hosts->CloseAll();
    // The active key is reset only when no host is left.
    if (m_hosts->GetCount() == 0) m_hosts->SetActive(0);
  }
  m_descriptor.reset();
  m_changed = false;
  // Fired last, so a listener that looks at the component finds the descriptor gone and the
  // changed flag cleared.
  FireWorkspaceClose();
  return true;
}

bool KS_MDocComponent::ActivateDocument(LONG key) {
  if (!m_hosts) return false;
  // Must run before SetActive below, while the manager still names the earlier document.
  if (KS_MDCompHost* previous = m_hosts->GetActive()) FireDocumentDeactivate(GuidText(previous->GetUID()).c_str());
  if (m_tabs) m_tabs->SelectTab(key);
  // Every host is unhooked, so that only the new active one has its events hooked afterwards.
  // First and Next take no position and so share the manager's own; a second walk started inside
  // this loop would disturb it.
  for (KS_MDCompHost* host = m_hosts->First(); host; host = m_hosts->Next()) {
    host->UnhookEvents();
    if (host->GetKey() != key) host->Activate(false);
  }
  m_hosts->SetActive(key);
  KS_MDCompHost* active = m_hosts->FindByKey(key);
  if (active) {
    active->Activate(true);
    active->HookEvents();
  }
  NotifyInterface();
  // The listener is told last, when the host is active, its events are hooked and the frame has
  // been notified.
  if (active) FireDocumentActivate(GuidText(active->GetUID()).c_str());
  // With a key that no host has, the other hosts are already unhooked and deactivated by now, and
  // the answer is false.
  return active != nullptr;
}

void KS_MDocComponent::ReplaceWithEmptyWorkspace() {
  if (!m_workspace) return;
  // A reference of its own is needed, because ReleaseWorkspace clears the slot it is given.
  // m_workspace keeps naming the old object until SetWorkspace below, which also stores null when
  // no new one could be created.
  ks::ComPtr<IWorkspace> old = m_workspace->GetWorkspace();
  m_workspace->ReleaseWorkspace(old, true);
  ks::ComPtr<IWorkspace> fresh = m_workspace->CreateWorkspaceObject(true);
  m_workspace->SetWorkspace(fresh.Get());
}

void KS_MDocComponent::BuildWorksheetList(IWorksheets* worksheets, std::vector<KS3_DocumentEntry>& list,
                                          bool checked) {
  list.clear();
  LONG count = 0;
  if (!worksheets || FAILED(worksheets->get_Count(&count))) return;
  // Positions start at 1, and an item that cannot be read is skipped. If the second of three
  // sheets fails, the third lands in list[1], so an index in the list does not give the sheet's
  // position.
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IDispatch> item;
    ks::ComPtr<IWorksheet> worksheet;
    if (FAILED(worksheets->get_Item(i, item.Put())) || !item ||
        FAILED(item->QueryInterface(ks::IidOf<IWorksheet>(), worksheet.PutVoid())) || !worksheet)
      continue;
    KS3_DocumentEntry entry;
    ks::Bstr name;
    worksheet->get_Name(name.Out());
    const ks::wstring_view text = name.Get() ? ks::BstrView(name.Get()) : ks::wstring_view();
    // Longer names are cut to kTextLength - 1 characters, which leaves room for a terminator; copy
    // does not write one itself.
    text.substr(0, KS3_DocumentEntry::kTextLength - 1).copy(entry.name, KS3_DocumentEntry::kTextLength - 1);
    WorksheetType type = WorksheetTypeUnknown;
    worksheet->get_Type(&type);
    // Type 1 is labelled 3D and types 2 to 4 are labelled 2D. Any other value leaves the label
    // empty.
    const ks::wstring_view label = type == 1 ? u"3D" : (type >= 2 && type <= 4) ? u"2D" : u"";
    label.copy(entry.type, KS3_DocumentEntry::kTextLength - 1);
    entry.checked = checked;
    entry.action = 0;
    list.push_back(entry);
  }
}

KS_MDCompHost* KS_MDocComponent::FindHost(const VARIANT& document) {
  if (!m_hosts || !m_workspace) return nullptr;
  if (document.vt == VT_BSTR) {
    const WCHAR* text = document.bstrVal ? document.bstrVal : u"";
    // The unique id is tried before the name, so a document whose name looks like another's id
    // cannot hide that one. A string such as "2" is looked up as id or name and not as a position.
    if (KS_MDCompHost* host = m_hosts->FindByUIDText(text)) return host;
    return m_hosts->FindByName(text);
  }
  ks::Variant position;
  // Any other variant is converted to a position counted from 1: a VT_R8 of 2.0 becomes 2, while
  // 0, negative numbers and values that cannot be converted find nothing.
  if (FAILED(VariantChangeType(&position, &document, 0, VT_I4)) || position.lVal < 1) return nullptr;
  return m_hosts->GetAt(static_cast<size_t>(position.lVal));
}

// Hooks of the window and the component.

void KS_MDocComponent::OnInitialize() {
  CreateDocumentTabs();
  m_workspace = ks::MakeComObject<KS_MDWorkspace>();
  // The shared progress dialog, handed to every workspace; no window yet.
  m_progress = KS_MDProgressDlg::Make(GetHwnd());
  // Init makes the first workspace and sets it up with the shared progress dialog, so m_progress
  // has to exist before this call.
  m_workspace->Init(this, GetMainFrameObject(), GetAutomationApplication());
  m_hosts = std::make_unique<KS_MDCompHostMgr>();
  m_hosts->Init(this, GetApplication());
  DragAcceptFiles(GetHwnd(), TRUE);
  // Idle comes last: worksheets get a host and a tab only in this state, and the hosts and tabs
  // must stand by then.
  m_openState = kStateIdle;
}

bool KS_MDocComponent::OnClose() {
  // A script may still hold the workspace object, so it is told to forget the component before the
  // reference goes. From here on GetActiveHost answers null, even if hosts remain.
  if (m_workspace) m_workspace->Detach();
  m_workspace = nullptr;
  if (m_progress) m_progress->DestroyDialogWindow();
  m_progress = nullptr;
  m_openState = kStateNone;
  return true;
}

void KS_MDocComponent::OnDropFiles(HDROP drop) {
  // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    WCHAR file[MAX_PATH] = {};
    DragQueryFileW(drop, i, file, MAX_PATH);
    WCHAR full[MAX_PATH] = {};
    if (!GetFullPathNameW(file, MAX_PATH, full, nullptr)) continue;
    // Tested again for each file: when the first one dropped on an empty component opens a
    // document, the next ones are imported into it.
    if (HasDocuments() && m_workspace) {
      VARIANT_BOOL imported = VARIANT_FALSE;
      m_workspace->ImportToActiveDocument(ks::Bstr(full).Get(), 0, &imported);
    } else if (IDispatch* application = GetAutomationApplication()) {
      DISPID id = DISPID_UNKNOWN;
      LPOLESTR member = const_cast<LPOLESTR>(u"Open");
      if (FAILED(application->GetIDsOfNames(IID_NULL, &member, 1, LOCALE_USER_DEFAULT, &id))) continue;
      // Invoke takes its arguments last first, so the path in the second slot is the first
      // argument of Open.
      ks::Variant arguments[2] = {ks::Variant(u""), ks::Variant(static_cast<const OLECHAR*>(full))};
      DISPPARAMS params{arguments, nullptr, 2, 0};
      ks::Variant answer;
      application->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &answer, nullptr, nullptr);
    }
  }
  // Frees the memory of the drop, so no file may be queried after it.
  DragFinish(drop);
}

void KS_MDocComponent::OnDraw(HDC dc) {
  if (m_tabs && m_tabs->GetHwnd()) {
    // The strip is shown or hidden only when its state differs from what the documents call for,
    // which keeps a paint from setting off needless further ones.
    const bool shown = IsWindowVisible(m_tabs->GetHwnd());
    if (HasDocuments() && !shown) {
      ShowWindow(m_tabs->GetHwnd(), SW_SHOWNOACTIVATE);
      RedrawWindow(m_tabs->GetHwnd(), nullptr, nullptr, RDW_INVALIDATE);
    } else if (!HasDocuments() && shown) {
      ShowWindow(m_tabs->GetHwnd(), SW_HIDE);
    }
  }
  // With an active host the area is left to it; the gray fill is for a component that shows no
  // document.
  if (GetActiveHost()) return;
  RECT client{};
  GetClientRect(GetHwnd(), &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
}

bool KS_MDocComponent::TranslateAccel(MSG* msg) {
  // F1 is the component's help, whatever the viewer would make of it.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1) {
    ShowHelp();
    return true;
  }
  KS_MDCompHost* host = GetActiveHost();
  // Only S_OK means the viewer used the key. S_FALSE gives false, so the caller can go on with the
  // message.
  return host && host->GetComponent() && host->GetComponent()->TranslateAcceleratorW(msg) == S_OK;
}

void KS_MDocComponent::OnShown(int nCmdShow) {
  KS_MDCompHost* host = GetActiveHost();
  // The active document's window follows these three commands and SW_HIDE; other show commands
  // leave it as it is.
  if (nCmdShow == SW_SHOWNOACTIVATE || nCmdShow == SW_SHOW || nCmdShow == SW_SHOWNA) {
    NotifyInterface();
    if (host) ShowWindow(host->GetHwnd(), nCmdShow);
  } else if (nCmdShow == SW_HIDE && host) {
    ShowWindow(host->GetHwnd(), SW_HIDE);
  }
}

void KS_MDocComponent::OnActivate(bool active) {
  KS_MDCompHost* host = GetActiveHost();
  if (!active) {
    if (host) host->Activate(false);
    return;
  }
  if (host) host->Activate(true);
  // Each host restores its viewer when the component becomes active, not only the one in front.
  if (m_hosts)
    for (KS_MDCompHost* each = m_hosts->First(); each; each = m_hosts->Next()) each->RestoreViewer();
}

// The document tabs.

void KS_MDocComponent::CreateDocumentTabs() {
  // Destroys the old strip before the new one is made; the assignment alone would build the new
  // one while the old still stood.
  m_tabs.reset();
  m_tabs = std::make_unique<KS_MDDocTabs>(GetApplication(), this);
  m_tabs->Create();
}

void KS_MDocComponent::AddDocumentTab(KS_MDCompHost* host) {
  if (m_tabs && host) m_tabs->AddTab(host, host->GetName().c_str());
  // The strip shows once a document stands.
  if (m_tabs && !IsWindowVisible(m_tabs->GetHwnd())) ShowWindow(m_tabs->GetHwnd(), SW_SHOWNOACTIVATE);
}

void KS_MDocComponent::SetDocumentTabText(KS_MDCompHost* host, const WCHAR* text) {
  // The tab is found by the host's key, so the text may change without affecting which document it
  // selects.
  if (m_tabs && host) m_tabs->RenameTab(host->GetKey(), text);
}

// What other parts read.

KS_MDCompHost* KS_MDocComponent::GetActiveHost() const {
  // The workspace is tested too, because after OnClose the hosts can still exist without one.
  if (!m_workspace || !m_hosts) return nullptr;
  return m_hosts->GetActive();
}

ks::ComPtr<IKS_ComponentPrivate> KS_MDocComponent::ActiveComponent() const {
  KS_MDCompHost* host = GetActiveHost();
  return host ? ks::ComPtr<IKS_ComponentPrivate>(host->GetComponent()) : ks::ComPtr<IKS_ComponentPrivate>();
}

ks::ComPtr<IDispatch> KS_MDocComponent::GetActiveViewerControl() const {
  ks::ComPtr<IDispatch> control;
  KS_MDCompHost* host = GetActiveHost();
  if (!host || !host->GetComponent()) return control;
  const ks::Variant answer = CallByName(host->GetComponent(), u"GetControl");
  // The variant releases its pointer on return, so control takes its own reference first. An
  // answer of another type leaves it null.
  if (answer.vt == VT_DISPATCH && answer.pdispVal) control = answer.pdispVal;
  return control;
}

// A plain pointer without an added reference; a caller that keeps it across a change of workspace
// must take its own.
IWorkspace* KS_MDocComponent::GetCurrentWorkspace() const { return m_workspace ? m_workspace->GetWorkspace() : nullptr; }

ks::ComPtr<IKS_AppPrivate> KS_MDocComponent::AppPrivate() const {
  ks::ComPtr<IKS_AppPrivate> host;
  if (IUnknown* mainFrame = GetMainFrameObject()) mainFrame->QueryInterface(IID_IKS_AppPrivate, host.PutVoid());
  return host;
}

void KS_MDocComponent::NotifyInterface() {
  if (ks::ComPtr<IKS_AppPrivate> host = AppPrivate()) host->UpdateInterface(kComponentId);
}

void KS_MDocComponent::Redraw() {
  // RDW_UPDATENOW has the window painted before the call returns, not when the message queue is
  // next empty.
  if (HWND window = GetHwnd()) RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_INVALIDATE);
}

}  // namespace mdoc
