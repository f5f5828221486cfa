// The component object: construction and destruction, the framework's
// hooks that are not layout or verbs, the command states, the keys, help,
// closing and the selection operations.
#include "components/library/src/component/ks3_design_repository_component.h"

#include <cstdlib>

#include "app/iks_app_private.h"
#include "components/library/src/commandbar/dispatch_calls.h"
#include "components/library/src/commandbar/ks3_dr_command_bar_window.h"
#include "components/library/src/component/transfer_event_sink.h"
#include "components/library/src/items/ks3_dr_item.h"
#include "components/library/src/ks3_dr_task_list_progress_dlg.h"
#include "components/library/src/library_texts.h"
#include "components/library/src/vel_control.h"
#include "platform/com/apartment.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/ui/clipboard.h"
#include "platform/com/taskmem.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/folder_browser.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/ui/vel_missing_language.h"
#include "utility/ui/vel_show_help.h"
#include "utility/ui/vel_split_bar.h"
#include "utility/vel_error.h"
#include "utility/vel_language.h"
#include "utility/vel_res_module.h"
#include "utility/vel_resource_dll.h"
#include "utility/vel_special_folders.h"

namespace ksdrep {
namespace {

constexpr UINT kStartupErrorStyle = MB_ICONHAND | MB_SETFOREGROUND;
constexpr const WCHAR* kSettingsErrorTitle = u"Kestrane application settings error";

// The clipboard formats of the Library's data object and drop targets,
// registered once per process.
UINT g_clipboardFormats[5] = {};
constexpr const WCHAR* kClipboardFormatNames[5] = {u"FileGroupDescriptorW", u"FileContents", u"Preferred DropEffect",
                                                   u"KestraneLibraryFiles", u"KestraneLibraryLD"};

void LoadLanguageModule() {
  DWORD error = 0;
  if (!LibraryLoadResources(&error)) VelStopForMissingLanguageModule(kProductName, kResourceFileName, error);
}

// The wait cursor from here to the end of the scope, the previous one back then.
class WaitCursor {
 public:
  WaitCursor() : m_previous(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(m_previous); }

 private:
  HCURSOR m_previous;
};

}  // namespace

KS3_DesignRepositoryComponent::KS3_DesignRepositoryComponent() {
  m_startupPending = true;
  LoadLanguageModule();
  SetLanguageModule(LibraryResources());
  VelInitSpecialFolders(kProductName, true);
  if (!VelSpecialFoldersReady())
    VelMessageBox(nullptr, VelGetSpecialFoldersError(), kSettingsErrorTitle, nullptr, kStartupErrorStyle);
  LoadLayoutSettings();
  m_splitBar = std::make_unique<VelSplitBar>(this);
  m_splitBar->SetPosition(m_splitPosition);
  SetClientMessage(LibraryText(kTextReady).c_str());
  for (int i = 0; i < 5; ++i)
    if (!g_clipboardFormats[i]) g_clipboardFormats[i] = RegisterClipboardFormatW(kClipboardFormatNames[i]);
  m_transferEvents = std::make_unique<TransferEventSink>(this);
}

KS3_DesignRepositoryComponent::~KS3_DesignRepositoryComponent() {
  if (HWND window = GetHwnd())
    for (UINT_PTR id : {kStartupTimer, kCommandRefreshTimer, kRestoreTimer, kTaskListTimer}) KillTimer(window, id);
  m_transferEvents.reset();
  m_selection.clear();
  m_currentFolder = nullptr;
  m_connectedFolders.clear();
  for (auto& bitmap : m_rowBitmaps) bitmap.reset();
  m_commandBar.reset();
  m_splitBar.reset();
  m_fileList.reset();
  m_folderTree.reset();
  m_folderHeader.reset();
  m_pendingTexts.clear();
  m_pendingTaskList.reset();
  m_progressDialog = nullptr;
  RemoveAllControls();
}

int KS3_DesignRepositoryComponent::ShowBox(const WCHAR* message, const WCHAR* title, const WCHAR* details,
                                           UINT style) {
  return VelMessageBox(GetHwnd() ? this : nullptr, message, title, details, style);
}

bool KS3_DesignRepositoryComponent::SetProgress(float fraction) {
  if (IKS_TaskProgress* progress = GetTaskProgress()) progress->Progress(fraction);
  return true;
}

void KS3_DesignRepositoryComponent::UpdateCommandStates() {
  if (m_suspendCommandUpdates || m_taskListRunning) return;
  WaitCursor wait;
  // Local files only so far: no selected file is a server link.
  const size_t n = m_selection.size();
  m_states.selectionNotEmpty = n >= 1;
  m_states.selectionIsServerLink = false;
  m_states.singleSelection = n == 1;
  m_states.singleOwnServerFile = false;
  m_states.folderActionable = n == 1 || m_currentFolder != nullptr;
  HostUpdateInterface();
}

void KS3_DesignRepositoryComponent::FinishStartup() {
  if (!m_startupPending) return;
  if (GetHwnd()) KillTimer(GetHwnd(), kStartupTimer);
  OnTimer(kStartupTimer);
}

bool KS3_DesignRepositoryComponent::SuspendCommandUpdates(bool suspend) {
  const bool previous = m_suspendCommandUpdates;
  m_suspendCommandUpdates = suspend;
  return previous;
}

void KS3_DesignRepositoryComponent::HostSetBusy(bool busy) {
  ks::ComPtr<IKS_AppPrivate> host;
  if (IUnknown* frame = GetMainFrameObject(); frame && SUCCEEDED(frame->QueryInterface(IID_IKS_AppPrivate, host.PutVoid())) && host)
    host->SetBusy(busy ? VARIANT_TRUE : VARIANT_FALSE);
}

void KS3_DesignRepositoryComponent::HostUpdateInterface() {
  ks::ComPtr<IKS_AppPrivate> host;
  if (IUnknown* frame = GetMainFrameObject(); frame && SUCCEEDED(frame->QueryInterface(IID_IKS_AppPrivate, host.PutVoid())) && host)
    host->UpdateInterface(kComponentId);
}

bool KS3_DesignRepositoryComponent::TranslateAccel(MSG* message) {
  if (!message || message->message != WM_KEYDOWN || message->wParam != VK_F1) return false;
  try {
    ShowHelp();
  } catch (const VelError& error) {
    VelErrorBox(this, nullptr, nullptr, error, MB_ICONHAND);
  }
  return true;
}

void KS3_DesignRepositoryComponent::OnKeyDown(WPARAM key, int, int) {
  if (key == VK_DELETE) {
    DeleteSelection();
    return;
  }
  if (key != VK_F1 + 4 || !m_currentFolder) return;  // F5
  RefreshCurrentItem();
}

void KS3_DesignRepositoryComponent::OnControlKeyDown(LPARAM data) {
  // Both notifications begin with the header and the virtual key.
  const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(data);
  if (key) OnKeyDown(key->wVKey, 0, 0);
}

void KS3_DesignRepositoryComponent::OnNotify(HWND control, int code, LPARAM data) {
  DispatchControl(this, control, code, data);
}

void KS3_DesignRepositoryComponent::ShowHelp() {
  // The product's help folder in the web browser: the Library's topic.
  const ks::wstring file = VelProductHelpFile(VelGetProductLanguageId(kProductName));
  if (VelShowHelp(file.c_str(), kHelpTopic) != ERROR_SUCCESS)
    throw VelError(LibraryFormat(kTextHelpMissing, {VelHelpTopicPage(file, kHelpTopic).c_str()}).c_str());
}

bool KS3_DesignRepositoryComponent::ReleaseProgressDialog() {
  if (!m_progressDialog) return true;
  KS3_DRTaskListProgressDlg* dialog = m_progressDialog.Detach();
  if (dialog->Release() != 0) {
    // Someone else holds it still: the reference stays ours.
    dialog->AddRef();
    m_progressDialog.Attach(dialog);
    return false;
  }
  return true;
}

void KS3_DesignRepositoryComponent::CloseLibrary() {
  WaitCursor wait;
  if (!ReleaseProgressDialog()) return;
  // Logging the server folders off comes with them; the links are saved.
  try {
    SaveConnectedFolders();
  } catch (const VelError& error) {
    VelErrorBox(this, nullptr, nullptr, error, MB_ICONHAND);
  }
  SaveLayoutSettings();
}

bool KS3_DesignRepositoryComponent::OnClose() {
  try {
    if (m_commandBar) m_commandBar->UnhookEvents();
    m_commandBar.reset();
  } catch (...) {
    // The close hook goes on whatever the bar did.
  }
  return true;
}

void KS3_DesignRepositoryComponent::OnDestroy() {
  // The controls' rows and items point into the folders: they go first.
  m_selection.clear();
  m_currentFolder = nullptr;
  if (m_fileList) ListView_DeleteAllItems(m_fileList->GetHwnd());
  if (m_folderTree) TreeView_DeleteAllItems(m_folderTree->GetHwnd());
}

void KS3_DesignRepositoryComponent::ShowSelectionProperties() {
  if (m_selection.size() == 1) m_selection.front()->ShowProperties();
  else if (m_currentFolder) m_currentFolder->ShowProperties();
}

void KS3_DesignRepositoryComponent::BrowseAndLinkFolder() {
  WCHAR name[260] = {};
  const ks::wstring title = LibraryText(kTextBrowseTitle).substr(0, 255);
  BROWSEINFOW info{};
  info.hwndOwner = GetHwnd();
  info.pszDisplayName = name;
  info.lpszTitle = title.c_str();
  info.ulFlags = kBrowseFlags;
  if (PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info)) {
    WCHAR path[260] = {};
    SHGetPathFromIDListW(chosen, path);
    CoTaskMemFree(chosen);
    // The link takes the folder's own name; linked, it is saved at once.
    if (LinkLocalFolder(name, path, true, true) > 0) SaveConnectedFolders();
  }
  SetClientMessage(LibraryText(kTextReady).c_str());
}

HRESULT KS3_DesignRepositoryComponent::HookTransferProgress(int index, IUnknown* source) {
  return m_transferEvents->Hook(index, source);
}

HRESULT KS3_DesignRepositoryComponent::UnhookTransferProgress(int index, IUnknown* source) {
  return m_transferEvents->Unhook(index, source);
}

void KS3_DesignRepositoryComponent::OnTransferProgress(LONG, LONG, short percentComplete) {
  SetProgress(static_cast<float>(percentComplete * 0.01));
}

// --- selection operations ---

void KS3_DesignRepositoryComponent::DeleteSelection() {
  if (!HasSelection()) return;
  const bool several = m_selection.size() >= 2;
  if (several &&
      ShowBox(LibraryText(kTextConfirmDeleteSelection).c_str(), LibraryText(kTextDeleteCaption).c_str(), nullptr,
              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  auto list = std::make_unique<KS3_TaskList>(this);
  // Asked once for several files; one file asks itself.
  for (KS3_DRFile* file : m_selection) file->Delete(list.get(), !several);
  ClearSelection();
  SetPendingTaskList(std::move(list));
  StartPendingTaskList(true);
}

void KS3_DesignRepositoryComponent::PublishSelection() {
  // Only server links publish; a selection of local files adds no task.
  SetPendingTaskList(std::make_unique<KS3_TaskList>(this));
  ClearSelection();
  StartPendingTaskList(true);
}

void KS3_DesignRepositoryComponent::ShareSelection() {
  auto list = std::make_unique<KS3_TaskList>(this);
  for (KS3_DRFile* file : m_selection) file->Share(list.get());
  if (list->Count() == 0) return;
  ClearSelection();
  SetPendingTaskList(std::move(list));
  StartPendingTaskList(true);
}

void KS3_DesignRepositoryComponent::SetAutoPublishOfSelection(bool) {
  // Only server links publish; local files have no such flag.
}

void KS3_DesignRepositoryComponent::ImportSelection() {
  const std::vector<KS3_DRFile*> files = m_selection;
  for (KS3_DRFile* file : files) ImportFile(*file, false);
  ClearSelection();
}

void KS3_DesignRepositoryComponent::AddSelectionToWorkspace() {
  const std::vector<KS3_DRFile*> files = m_selection;
  for (KS3_DRFile* file : files) ImportFile(*file, true);
  ClearSelection();
}

void KS3_DesignRepositoryComponent::CopySelectionToClipboard() {
  throw VelError(LibraryFormat(kTextVerbNotHandled, {u"ClpCopy"}).c_str());
}

void KS3_DesignRepositoryComponent::PasteClipboardInto(KS3_DRFolder*) {
  throw VelError(LibraryFormat(kTextVerbNotHandled, {u"ClpPaste"}).c_str());
}

// --- the command bar ---

void KS3_DesignRepositoryComponent::OnCommandExecute(IDispatch* control) {
  ks::Variant id;
  if (FAILED(DispGet(control, kControlId, &id)) || FAILED(VariantChangeType(&id, &id, 0, VT_I4))) return;
  try {
    switch (id.lVal) {
      case kAddServerCommand:
        // Connecting a new server comes with the server connections.
        break;
      case kLinkFolderCommand: BrowseAndLinkFolder(); break;
      case kOpenCommand:
        if (!m_selection.empty()) OpenFile(*m_selection.front());
        break;
      case kShareCommand: ShareSelection(); break;
      case kDeleteCommand: DeleteSelection(); break;
      case kPublishCommand:
        if (HasSelection()) PublishSelection();
        break;
      case kPropertiesCommand: ShowSelectionProperties(); break;
      default: break;
    }
  } catch (const VelError& error) {
    VelErrorBox(this, nullptr, nullptr, error, MB_ICONHAND);
  }
}

void KS3_DesignRepositoryComponent::OnCommandUpdate(IDispatch* control) {
  ks::Variant id;
  if (FAILED(DispGet(control, kControlId, &id)) || FAILED(VariantChangeType(&id, &id, 0, VT_I4))) return;
  bool enabled = false;
  switch (id.lVal) {
    case kOpenCommand: enabled = m_states.singleSelection; break;
    case kShareCommand: enabled = m_states.singleOwnServerFile; break;
    case kDeleteCommand: enabled = m_states.selectionNotEmpty; break;
    case kPublishCommand: enabled = m_states.selectionIsServerLink; break;
    case kPropertiesCommand: enabled = m_states.folderActionable; break;
    default: return;  // 1020, 1021 and the rest stay as they are
  }
  DispPut(control, kControlEnabled, ks::Variant(enabled));
}

}  // namespace ksdrep
