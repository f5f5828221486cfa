// KS3_DesignRepositoryComponent, the Library component "KestranePro.Library"
// (ID 5, name "Library"): the design repository the main program shows in
// a tab. Its window holds the command bar at the top, the folder header
// and folder tree on the left, the file list on the right, a split bar
// between them and a 30-pixel status strip at the bottom; it runs the
// host's verbs ("LMove", "LCopy", "LDelete", "MessageBox", "Close",
// "DisplayHelp", ...), its automation members (IKSLibraryComponent) and
// the task lists of operations on several files with their progress
// dialog, all on the host's UI thread.
//
//   component_host::ComponentHost host(1024, 768);
//   host.Create(u"KestranePro.Library");
//   host.Start();                             // the window built; timer 1005 loads the folders
//   VARIANT_BOOL done;
//   host.Component()->Perform(ks::Bstr(u"LCopy"), ks::Bstr(u"\"/a/b.3d\",/a/c/"), VARIANT_FALSE, &done);
//
// The folder tree's roots are the connected folders (linked local folders,
// kept under Design Repository\ConnectedFolder, root keys 10000 + n); the
// selected folder's files fill the file list, whose selected rows are the
// selection the commands work on.
//
// Not built yet (each fails as a verb the component does not handle, text
// 1005, or answers E_NOTIMPL as a member): the server, sharing and
// clipboard verbs ("RPublish", "RCopy", "RMove", "RDelete", "Download",
// "Upload", "AddNewServer", "Share", "FolderShare", "StartNewShare",
// "ClpCopy", "ClpPaste") and the server folders of the stored connections.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "components/library/iks_library_component.h"
#include "components/library/src/ks3_task_list.h"
#include "framework/src/ks3_component_class.h"
#include "platform/com/comptr.h"
#include "platform/ui/tree_view.h"
#include "utility/ui/vel_control_container.h"

namespace Gdiplus {
class Bitmap;
class Graphics;
}
class VelError;
class VelSplitBar;
struct IConnectionPoint;

namespace ksdrep {

class KS3_DRCommandBarWindow;
class KS3_DRFile;
class KS3_DRFolder;
class KS3_DRTaskListProgressDlg;
class TransferEventSink;
class VelHeaderControl;
class VelListControl;
class VelTreeControl;

class KS3_DesignRepositoryComponent final
    : public KS3_ComponentClass<KS3_DesignRepositoryComponent, IKSLibraryComponent>,
      public VelControlContainer<KS3_DesignRepositoryComponent> {
 public:
  static constexpr const WCHAR* kComponentName = u"Library";
  static constexpr bool kAggregatable = true;
  static constexpr LONG kComponentId = 5;
  // Window timers (the framework's parked verb is 1002).
  enum Timer : UINT_PTR {
    kStartupTimer = 1005,
    kCommandRefreshTimer = 1006,
    kRestoreTimer = 1007,
    kTaskListTimer = 1008,
  };
  static constexpr UINT kStartupDelay = 200;
  static constexpr UINT kCommandRefreshDelay = 30000;
  static constexpr UINT kRestoreDelay = 200;
  static constexpr UINT kTaskListDelay = 500;
  // Layout.
  static constexpr int kDefaultSplit = 250;
  static constexpr std::array<int, 4> kDefaultColumns{200, 80, 200, 200};
  static constexpr int kMinColumnWidth = 10;
  static constexpr int kSplitHalfWidth = 3;
  static constexpr int kHeaderOverlap = 4;
  static constexpr DWORD kHeaderStyle = 0x2;     // HDS_BUTTONS
  static constexpr DWORD kTreeStyle = 0x225;     // buttons, lines at root, selection always, tracking
  static constexpr DWORD kListStyle = 0x419;     // report, selection always, sorted, owner-drawn
  static constexpr Gdiplus::ARGB kStripColour = 0xFFDBDBE7;
  // The help file and its topic.
  static constexpr const WCHAR* kHelpFile = u"Kestrane Professional Help.chm";
  static constexpr const WCHAR* kHelpTopic = u"/html/UI_Library.htm";
  static constexpr DWORD kBrowseFlags = 0x374;
  // The command bar's commands.
  enum Command : LONG {
    kAddServerCommand = 1020,
    kLinkFolderCommand = 1021,
    kOpenCommand = 1022,
    kShareCommand = 1023,
    kDeleteCommand = 1024,
    kPublishCommand = 1025,
    kPropertiesCommand = 1026,
  };

  KS3_DesignRepositoryComponent();
  ~KS3_DesignRepositoryComponent() override;

  // IKSLibraryComponent, from dispid 100 on.
  HRESULT STDMETHODCALLTYPE DisplayHelp() override;
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE AddNewServer() override;
  HRESULT STDMETHODCALLTYPE MessageBoxW(BSTR bstrMessage) override;
  HRESULT STDMETHODCALLTYPE StartNewShare(BSTR bstrParams) override;
  HRESULT STDMETHODCALLTYPE RPublish(BSTR bstrParams) override;
  HRESULT STDMETHODCALLTYPE Share(BSTR bstrParams) override;
  HRESULT STDMETHODCALLTYPE Upload(BSTR bstrParams) override;
  HRESULT STDMETHODCALLTYPE Download(BSTR bstrParams) override;
  HRESULT STDMETHODCALLTYPE LDelete(BSTR bstrParams) override;
  HRESULT STDMETHODCALLTYPE RDelete(BSTR bstrParams) override;
  HRESULT STDMETHODCALLTYPE LMove(BSTR bstrParams) override;
  HRESULT STDMETHODCALLTYPE RMove(BSTR bstrParams) override;
  HRESULT STDMETHODCALLTYPE LCopy(BSTR bstrParams) override;
  HRESULT STDMETHODCALLTYPE RCopy(BSTR bstrParams) override;
  HRESULT STDMETHODCALLTYPE ClpCopy(BSTR bstrParams) override;
  HRESULT STDMETHODCALLTYPE ClpPaste(BSTR bstrParams) override;
  HRESULT STDMETHODCALLTYPE FolderShare(BSTR bstrParams) override;
  HRESULT STDMETHODCALLTYPE ExternalShare(BSTR bstrParams) override;
  HRESULT STDMETHODCALLTYPE LargeToolbars(VARIANT_BOOL bLarge) override;

  // The framework's hooks.
  void OnInitialize() override;
  void OnShow(int nCmdShow) override;
  void OnShown(int nCmdShow) override;
  bool OnClose() override;
  void OnActivate(bool) override {}
  bool TranslateAccel(MSG* message) override;
  bool DoPerform(KS3_Task& task, bool* retry) override;
  bool CanPerform(KS3_Task& task) override;
  bool GetUIState(KS3_Task& task) override;
  void DrawStatusStrip(Gdiplus::Graphics* graphics) override;

  // The window's hooks.
  void OnTimer(UINT_PTR id) override;
  void OnDraw(HDC dc) override;
  void OnSize() override;
  void OnDestroy() override;
  void OnMouseMove(int x, int y) override;
  void OnLButtonDown(int x, int y) override;
  void OnLButtonUp(int x, int y) override;
  void OnNotify(HWND control, int code, LPARAM data) override;
  void OnKeyDown(WPARAM key, int repeat, int flags) override;
  void OnDrawItem(int id, DRAWITEMSTRUCT* item) override;

  // Operations of the Library's parts.
  // Tells the running verb's progress sink the fraction (0 to 1); true.
  bool SetProgress(float fraction);
  void UpdateCommandStates();
  // Runs the start-up load now when it is still pending.
  void FinishStartup();
  // Sets the flag; the previous value.
  bool SuspendCommandUpdates(bool suspend);
  void EnableTimers(bool enable) { m_timersEnabled = enable; }
  // Binds (or unbinds) the enterprise client's upload (0) or download (1)
  // progress event of `source` to the progress; -1 for another index.
  HRESULT HookTransferProgress(int index, IUnknown* source);
  HRESULT UnhookTransferProgress(int index, IUnknown* source);
  // The handler both progress events are bound to.
  void OnTransferProgress(LONG objectId, LONG transferId, short percentComplete);
  void ShowSelectionProperties();
  void BrowseAndLinkFolder();
  // The single pending task list: replacing it deletes the previous one.
  void SetPendingTaskList(std::unique_ptr<KS3_TaskList> list);
  KS3_TaskList* GetPendingTaskList() const { return m_pendingTaskList.get(); }
  // False without a pending list or one without tasks; deferred arms
  // timer 1008 (500 ms), otherwise the list runs now; then true.
  bool StartPendingTaskList(bool deferred);
  void RunPendingTaskList();
  void DeleteSelection();
  void PublishSelection();
  void ShareSelection();
  void SetAutoPublishOfSelection(bool flag);
  void ImportSelection();
  void AddSelectionToWorkspace();
  bool HasSelection() const { return !m_selection.empty(); }
  const std::vector<KS3_DRFile*>& GetSelection() const { return m_selection; }
  // Empties the selection and clears the selected state of every row.
  void ClearSelection();
  // Whether the clipboard holds the Library's items (with the clipboard).
  bool ClipboardHoldsLibraryItems() const { return false; }
  // The selection onto the clipboard, and the clipboard into a folder:
  // they come with the clipboard and fail plainly (text 1005) until then.
  void CopySelectionToClipboard();
  void PasteClipboardInto(KS3_DRFolder* folder);

  // The file list.
  void RefreshSelection();
  void OnFileActivate(LPARAM data);
  void OnFileSelectionChanged(LPARAM data);
  void OnFileListRightClick(LPARAM data);
  void OnColumnClick(LPARAM data);
  void ShowCurrentFolder();
  // Asks the main program to open the file ("Open") or to import it
  // ("Import", or "AddDoc" into the open document); false when the host
  // did not take the verb.
  bool OpenFile(KS3_DRFile& file);
  bool ImportFile(KS3_DRFile& file, bool addToDocument);
  void RecordHistory(const WCHAR* verb, const WCHAR* parameters, const WCHAR* title);
  // The sort order of two rows' files by the sort state (LVM_SORTITEMS).
  static int CALLBACK CompareFiles(LPARAM first, LPARAM second, LPARAM component);
  // Sorts the rows by the sort state.
  void SortFileRows();
  // Draws a row of the owner-drawn file list.
  void DrawFileRow(DRAWITEMSTRUCT* draw);

  // The folder tree.
  void OnTreeSelChanged(LPARAM data);
  void OnTreeItemExpanding(LPARAM data);
  void OnTreeRightClick(LPARAM data);
  void ExpandFolderItem(HTREEITEM item);
  void ExpandTreeItem(HTREEITEM item, UINT code);
  void RefreshCurrentItem();
  void SetTreeItemText(HTREEITEM item, const WCHAR* text);
  void SelectTreeItem(HTREEITEM item);
  KS3_DRFolder* GetCurrentFolder() const { return m_currentFolder; }
  // Before the subfolders of `folder` go: a current folder among them (at
  // any depth) is forgotten with the list's rows and the selection.
  void ForgetFoldersBelow(KS3_DRFolder* folder);

  // The connected folders.
  // False when a connected folder has the folder's name; else it is kept
  // under its root key.
  bool AddConnectedFolder(std::unique_ptr<KS3_DRFolder> folder);
  // 0 when refused (a duplicate name, an error shown), -1 for a missing
  // folder, else the new root's key.
  int LinkLocalFolder(const WCHAR* name, const WCHAR* path, bool insert, bool select);
  void CreateMy3DFolder();
  void LinkMy3DFolder();
  void LoadConnections();
  void RestoreConnectionsInTree();
  void SaveConnectedFolders();
  bool RemoveConnectedFolder(KS3_DRFolder* folder);
  const std::map<int, std::unique_ptr<KS3_DRFolder>>& GetConnectedFolders() const { return m_connectedFolders; }
  const WCHAR* GetMy3DPath() const { return m_my3DPath; }
  // The command bar's events, by the control's command id.
  void OnCommandExecute(IDispatch* control);
  void OnCommandUpdate(IDispatch* control);
  void SetLargeToolbars(bool large);
  void LoadLayoutSettings();
  void SaveLayoutSettings();

  // What the tests and the benchmarks read.
  struct CommandStates {
    bool selectionNotEmpty = false;
    bool singleSelection = false;
    bool selectionIsServerLink = false;
    bool singleOwnServerFile = false;
    bool folderActionable = false;
  };
  const CommandStates& GetCommandStates() const { return m_states; }
  int GetSplitPosition() const { return m_splitPosition; }
  const std::array<int, 4>& GetColumnWidths() const { return m_columnWidths; }
  int GetSortState() const { return m_sortState; }
  bool IsStartupPending() const { return m_startupPending; }
  bool IsLayoutBuilt() const { return m_layoutBuilt; }
  bool AreTimersEnabled() const { return m_timersEnabled; }
  bool IsTaskListRunning() const { return m_taskListRunning; }
  KS3_DRCommandBarWindow* GetCommandBar() const { return m_commandBar.get(); }
  VelListControl* GetFileList() const { return m_fileList.get(); }
  VelTreeControl* GetFolderTree() const { return m_folderTree.get(); }
  VelHeaderControl* GetFolderHeader() const { return m_folderHeader.get(); }
  KS3_DRTaskListProgressDlg* GetProgressDialog() const { return m_progressDialog.Get(); }
  // Sets the selection without the file list (the benchmarks' many files).
  void SetSelection(std::vector<KS3_DRFile*> files) { m_selection = std::move(files); }
  bool HasCurrentFolder() const { return m_currentFolder != nullptr; }
  // The bar height the layout uses now.
  int BarHeight() const;
  // Whether the process-wide timer guard is held.
  static bool TimerGuardHeld();

  // How the component tells the user something: a message dialog over its
  // window (tests read it through the modal answerer).
  int ShowBox(const WCHAR* message, const WCHAR* title, const WCHAR* details, UINT style);

 private:
  // Verb handlers of this component.
  void ShowHelp();
  void CloseLibrary();
  void ShowMessage(KS3_Task& task);
  void LocalMove(KS3_Task& task);
  void LocalCopy(KS3_Task& task);
  void LocalDelete(KS3_Task& task);
  // Runs the handler of a verb of the table; false when the verb has none
  // built here (the caller raises text 1005).
  bool RunVerb(KS3_Task& task);
  // An automation member with a verb: the task from the parameters, the
  // handler directly; a handler's error becomes E_FAIL with the error's
  // text as the last-error text.
  HRESULT RunMember(const WCHAR* verb, BSTR params);
  // The error's details, else its message, as the last-error text.
  void RecordError(const VelError& error);
  // Layout steps.
  void CreateFolderTree();
  void CreateFolderHeader();
  void CreateFileList();
  void CreateCommandBar();
  void PrepareRowBitmaps();
  void InsertConnectedFolders();
  // Places the children from the client size, the bar height, the
  // header's height and the split position (library_layout.h).
  void LayoutChildren();
  int HeaderHeight() const;
  void StartupLoad();
  // Releases the last run's progress dialog; false when someone else
  // still holds it (then the reference stays).
  bool ReleaseProgressDialog();
  void HostSetBusy(bool busy);
  void HostUpdateInterface();
  // The notification handlers of the tree and the list.
  void OnControlKeyDown(LPARAM data);
  // The host's verb for a file: "Open", "Import" or "AddDoc"; false when
  // the host did not take it (or a quote made it impossible, shown).
  bool AskHostForFile(KS3_DRFile& file, const WCHAR* verb, UINT statusText);
  // The connected folder that has this name (the first 260 characters).
  KS3_DRFolder* ConnectedFolderNamed(const WCHAR* name) const;

  bool m_startupPending = true;
  bool m_layoutBuilt = false;
  std::unique_ptr<KS3_TaskList> m_pendingTaskList;
  bool m_taskListRunning = false;
  std::deque<ks::wstring> m_pendingTexts;
  std::vector<KS3_DRFile*> m_selection;
  KS3_DRFolder* m_currentFolder = nullptr;
  std::map<int, std::unique_ptr<KS3_DRFolder>> m_connectedFolders;
  int m_localRootCount = 0;
  int m_serverRootCount = 0;
  WCHAR m_lastLocation[260] = {};
  bool m_suspendCommandUpdates = false;
  std::unique_ptr<VelHeaderControl> m_folderHeader;
  std::unique_ptr<VelTreeControl> m_folderTree;
  std::unique_ptr<VelListControl> m_fileList;
  std::unique_ptr<VelSplitBar> m_splitBar;
  std::unique_ptr<KS3_DRCommandBarWindow> m_commandBar;
  int m_sortState = 0;
  bool m_sortToggle = false;    // the next column click sorts in reverse
  bool m_sortKeysMade = false;  // while a sort runs with the rows' collation keys
  int m_splitPosition = kDefaultSplit;
  std::array<int, 4> m_columnWidths = kDefaultColumns;
  std::array<std::unique_ptr<Gdiplus::Bitmap>, 9> m_rowBitmaps;
  bool m_timersEnabled = true;
  WCHAR m_my3DPath[260] = {};
  ks::ComPtr<KS3_DRTaskListProgressDlg> m_progressDialog;
  CommandStates m_states;
  // The enterprise client's progress events: the sink per source.
  std::unique_ptr<TransferEventSink> m_transferEvents;
};

}  // namespace ksdrep
