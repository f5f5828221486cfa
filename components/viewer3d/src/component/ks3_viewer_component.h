// KS3_ViewerComponent, the 3D viewer component "KestranePro.Viewer": one
// per 3D document tab, made by the multi-document component (or any host
// of the component contract) and hosted in its window. It holds the Orbis
// 3D control in an "AtlAxWin71" host window (child id 1) over a 30-pixel
// status strip, turns the host's verbs and its automation members into
// work on its window thread, opens documents into the control, hears the
// control's events and keeps its view settings with the workspace.
//
//   component_host::ComponentHost host(1024, 768);
//   host.Create(u"KestranePro.Viewer");
//   host.Start();                                   // the control is made; ControlInitialized follows
//   VARIANT_BOOL done;
//   host.Component()->Perform(ks::Bstr(u"Open"), ks::Bstr(u"\"/data/part.qvm\""), VARIANT_FALSE, &done);
//
// Every verb but the five "Set" verbs waits for the control's
// ControlInitialized event, pumping the thread's messages (and blocking on
// the queue between them); it fails at once while the component holds no
// control. After every verb and bracketed member the host hears
// SetBusy(FALSE) and, while a document is open, UpdateInterface(20).
//
// The user's tools are view commands (src/commands/): the component keeps
// their table by command id, runs one at a time, hands it the control's
// picks, button-ups and completed markups, and shows its prompts in the
// task bar and the text of a completed markup in the results pane
// (src/panes/). The browser host of documents the control cannot show is
// made by the host window's factory; without the browser object such a
// document fails to open.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "components/viewer3d/iks_viewer_component.h"
#include "components/viewer3d/src/commands/ks3_view_command_state.h"
#include "framework/src/ks3_component_class.h"
#include "platform/com/comptr.h"
#include "utility/ui/vel_control_container.h"
#include "viewer3d/iorv_saving.h"

namespace Gdiplus {
class Bitmap;
class Graphics;
}
struct IOrbis;
struct IKS_OrbisPrivate;
struct IKsuiSettings;
struct IKSError;
struct IConnectionPoint;
class KS3_ViewObjDescriptor;
class VelSplitBar;
class VelError;
class VelComError;

namespace ksviewer {

class KS3_ViewerComponent;
class ViewerEventSink;
class KS3_ViewCommand;
class KS3_ViewTaskBar;
class KS3_ViewMeasurements;
class KS3_CommandBar;
class KS3_ViewerNavBar;
using KS3_ViewCommandCreator = KS3_ViewCommand* (*)(KS3_ViewerComponent*, int commandId);

class KS3_ViewerComponent final
    : public KS3_ComponentClass<KS3_ViewerComponent, IKSViewerComponent, IKS_Viewer, IOrvSaving>,
      public VelObserver<ks::wstring>,
      public VelControlContainer<KS3_ViewerComponent> {
 public:
  static constexpr const WCHAR* kComponentName = u"Viewer";
  static constexpr LONG kUpdateSender = 20;
  static constexpr int kControlHostId = 1;
  static constexpr int kBrowserHostId = 2;
  static constexpr int kControlAttempts = 20;
  static constexpr const WCHAR* kControlProgId = u"Orbis3D.Orbis";
  static constexpr const WCHAR* kControlStyle =
      u"parttooltips:on; rclickevents:on; errorevent:on; messageevent:on; standardmenu:off; buttonlogo:off; "
      u"doubleclick:Off; showopen:Off; showsave:Off;othermenus:off";
  static constexpr const WCHAR* kBrowserProgId = u"Shell.Explorer";
  static constexpr const WCHAR* kSettingsStyle =
      u"show3dassemblytoolbar=1;show3dviewstoolbar=1;allownamechanges=1;allowdrawingselection=1;";
  static constexpr const WCHAR* kEmptyPage =
      u"<center><table border='0' width='99%' height='99%' bgcolor='#E0E2EB'><tr><td valign='center'><center>"
      u"<font face='tahoma' size=4>Kestrane Document Viewer<br>-- Empty --</font></center></td></tr></table>"
      u"</center>";
  // Window timers.
  enum Timer : UINT_PTR {
    kInterfaceTimer = 1004,
    kControlErrorTimer = 1005,
    kBrowserPageTimer = 1006,
    kElementMenuTimer = 1007,
    kMarkupMenuTimer = 1008,
    kAnnotationMenuTimer = 1009,
    kAnnotationPlaneMenuTimer = 1010,
    kFrameMenuTimer = 1011,
    kRepeatCommandTimer = 1012,
    kChangedTimer = 1013,
  };
  static constexpr UINT kInterfaceDelay = 10000;
  static constexpr UINT kControlErrorDelay = 500;
  static constexpr UINT kMenuDelay = 100;
  static constexpr UINT kChangedDelay = 250;
  static constexpr UINT kMenuFailedText = 1026;
  // Resources of the module.
  static constexpr WORD kSmoothingOffImage = 533;
  static constexpr WORD kSmoothingOnImage = 534;
  static constexpr WORD kPaletteBitmap = 369;
  static constexpr WORD kWaitBitmap = 530;

  KS3_ViewerComponent();
  ~KS3_ViewerComponent() override;

  // IKSViewerComponent, from dispid 101 on.
  HRESULT STDMETHODCALLTYPE SetUID(BSTR bstrUID) override;
  HRESULT STDMETHODCALLTYPE SetName(BSTR bstrName) override;
  HRESULT STDMETHODCALLTYPE SetWorkspacePathName(BSTR path) override;
  HRESULT STDMETHODCALLTYPE SetWorkingFolder(BSTR folder) override;
  HRESULT STDMETHODCALLTYPE SetDocPath(BSTR path) override;
  HRESULT STDMETHODCALLTYPE DisplayHelp() override;
  HRESULT STDMETHODCALLTYPE New(VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE ExportBMP(BSTR path, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE ExportJPG(BSTR path, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE ExportU3D(BSTR path, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE ExportEMF(BSTR path, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE SendMail(VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE Stop(VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE Print(VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE PrintFile(BSTR path, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE PrintPreview(VARIANT_BOOL bPrintRegion, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE Navigate(BSTR url, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE Save(VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE SaveAs(BSTR path, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE SaveXML(BSTR folder, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE SaveBinaries(BSTR folder, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE SavePreview(BSTR folder, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE Import(BSTR path, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE Open(BSTR path, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE OpenXML(BSTR path, VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE Close(VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE ClpCopy() override;
  HRESULT STDMETHODCALLTYPE ClpPaste() override;
  HRESULT STDMETHODCALLTYPE DemandLoad() override;
  HRESULT STDMETHODCALLTYPE GetHasChanged(VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE SetHasChanged(VARIANT_BOOL val) override;
  HRESULT STDMETHODCALLTYPE GetControl(IDispatch** ppdispControl) override;
  HRESULT STDMETHODCALLTYPE CanCopySnapshot(VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE CanCopyVectorSnapshot(VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE GetViewerHostWnd(LONG* hWndHost) override;
  HRESULT STDMETHODCALLTYPE LargeToolbars(VARIANT_BOOL large) override;
  HRESULT STDMETHODCALLTYPE ExportSectionEMF(BSTR path, VARIANT_BOOL* pVal) override;

  // IOrvSaving: saving goes through the verbs, never through these.
  HRESULT STDMETHODCALLTYPE orvSaveAs(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE orvSaveBinaries(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE orvSaveXML(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }

  // The framework's hooks.
  void OnInitialize() override;
  void OnShow(int nCmdShow) override;
  void OnShown(int nCmdShow) override;
  bool OnClose() override;
  void OnActivate(bool active) override;
  bool DoPerform(KS3_Task& task, bool* retry) override;
  bool CanPerform(KS3_Task& task) override;
  bool GetUIState(KS3_Task& task) override;
  bool CanPerformEx(KS3_Task& task) override;
  void DoPerformEx(KS3_Task& task, VARIANT* result) override;
  void DrawStatusStrip(Gdiplus::Graphics* graphics) override;
  void OnTimer(UINT_PTR id) override;
  void OnDraw(HDC dc) override;
  void OnSize() override;
  void OnLButtonDown(int x, int y) override;
  void OnLButtonDblClk(int x, int y) override;
  void OnNotify(HWND from, int code, LPARAM data) override;
  bool OnEraseBkgnd(HDC) override { return true; }
  void OnDropFiles(HDROP drop) override;
  void OnMouseMove(int x, int y) override;
  void OnLButtonUp(int x, int y) override;

  // The control's events (dispid and arguments as the control raises
  // them, last first) and the UI settings object's RunningModeChanged.
  void OnControlEvent(DISPID id, DISPPARAMS* params);
  void OnRunningModeChanged(bool taskMode);

  // What the other parts of the component and the tests read.
  bool IsReady() const { return m_ready; }
  bool IsModelLoaded() const { return m_modelLoaded; }
  bool IsDeferredLoad() const { return m_deferredLoad; }
  bool IsBrowserMode() const { return m_browserMode; }
  bool HasDocument() const { return m_document != nullptr; }
  KS3_ViewObjDescriptor* GetDocument() const { return m_document.get(); }
  bool GetHasChangedFlag() const;
  void MarkDocumentChanged(bool changed);
  IOrbis* GetOrbis() const { return m_orbis.Get(); }
  IKS_OrbisPrivate* GetOrbisPrivate() const { return m_orbisPrivate.Get(); }
  HWND GetControlHost() const { return m_controlHost; }
  HWND GetControlWindow() const;
  int GetNavigationMode() const { return m_navigationMode; }
  int GetSplitPosition() const { return m_splitPosition; }
  bool IsNavigationBarShown() const { return m_navBarShown; }
  const ks::wstring& GetUID() const { return m_uid; }
  const ks::wstring& GetLastErrorText() const { return m_lastErrorText; }
  IKSError* GetLastError() const { return m_lastError.Get(); }
  int GetLastErrorCode() const;
  // With a text, the status text (at most 255 characters kept); without,
  // the default status text.
  void SetStatusText(const WCHAR* text);
  void SetBackgroundSmooth(bool on, bool redraw);
  void SetAnimateTransitions(bool on, bool redraw);
  void SetBackgroundColor(LONG rgb, bool redraw);

  // The document's view settings (background colour, transitions,
  // smoothing) and layout settings (split position, navigation pane)
  // written to the host's workspace, in that order after the scene's save;
  // nothing without the host's IWorksheetComponentMgr.
  void SaveViewSettings();
  void SaveLayoutSettings();
  // A performed verb reported to the host's history (UpdateHistory): the
  // verb, its first parameter (its third after "(REMOTE)") and `info`.
  void AddHistoryEntry(KS3_Task& task, const WCHAR* info);

  // The view-command runner (src/commands/view_command_runner.cpp): at most
  // one command runs; every end hides the task bar and schedules the
  // interface update, and the ends through picks, button-ups, markups and
  // aborts also clear the command bar's mark. An id the table lacks only
  // ends the running command.
  void BuildCommandTable();
  void CreateCommand(int commandId);
  void RunCommand(int commandId);
  void FinishCommand();
  void AbortCommand();
  void OnCommandPick(LONG pickId);
  void OnCommandButtonUp();
  void OnCommandMarkup(IUnknown* markup);
  // The state of a temporary command of the id (flags 0, no caption for
  // an unknown id).
  KS3_ViewCommandState GetCommandState(int commandId);
  void SetRepeatCommand();
  void ClearRepeatCommand() { m_repeatCommand = 0; }
  bool IsBusy() const { return m_runningCommand != nullptr || m_taskMode; }
  bool HasRepeatCommand() const { return m_repeatCommand != 0; }
  bool IsTaskMode() const { return m_taskMode; }
  int GetRepeatCommand() const { return m_repeatCommand; }
  KS3_ViewCommand* GetRunningCommand() const { return m_runningCommand.get(); }
  const std::map<int, KS3_ViewCommandCreator>& GetCommandTable() const { return m_commandTable; }
  std::map<int, KS3_ViewCommandCreator>& CommandTable() { return m_commandTable; }
  // Stops the control's operation and the running command (prompt 500
  // when one ran or the task mode is on), and the spinning; always true
  // (src/commands/view_command_runner.cpp).
  bool StopCurrent();
  // A view command's prompt or result text: to the task bar.
  using VelChildWindow::Update;
  bool Update(const ks::wstring& text) override;
  KS3_ViewTaskBar* GetTaskBar() const { return m_taskBar.get(); }
  KS3_ViewMeasurements* GetResultsPane() const { return m_resultsPane.get(); }
  void ShowTaskBar(bool show);
  KS3_CommandBar* GetCommandBar() const { return m_commandBar.get(); }
  KS3_ViewerNavBar* GetNavBar() const { return m_navBar.get(); }
  // The bar's states refreshed, or its tools disabled (for a member's
  // work); a failure of the bar is dropped.
  void RefreshBar();
  void EnableBar(bool enable);

  // The context menus (src/menus/viewer_item_commands.cpp): the UI
  // library's object of the right-clicked thing tracks its menu over the
  // control's host window; none while busy (a markup's stops the command).
  void ShowMarkupMenu(LONG markupId);
  void ShowAnnotationMenu(LONG annotationId);
  void ShowAnnotationPlaneMenu(LONG planeId);
  void ShowFrameMenu(LONG frameId);
  void ShowBackgroundMenu();
  void ShowSectionMenu();

  // Shows the pending exception (call inside a catch block) with the text
  // `id` over the component window, after recording it as the last error.
  void ReportException(UINT id);
  void ReportException(const WCHAR* text);

 private:
  friend class ViewerEventSink;

  // Construction and the user interface.
  void LoadLanguageModule();
  void LoadSmoothingImages();
  void CreateUserInterface();
  void CreateSettingsObject();
  void CreateViewerControl();
  void CreateBrowserHost(const WCHAR* progId);
  void OnBrowserPageTimer();
  void LayoutWindows(bool repaint);
  void ShowNavigationBar();
  void HideNavigationBar();
  void HookEvents();
  void UnhookEvents();
  void RedrawNow();
  void CreatePanes();
  void EndBarCommand();
  void OnInterfaceTimer();
  // Runs a menu's work; a failure is reported with the menu text.
  template <class Work>
  void MenuGuarded(Work work) {
    try {
      work();
    } catch (...) {
      ReportException(kMenuFailedText);
    }
  }
  int BarHeight() const;
  void CreateCommandBar();
  void CreateNavigationBar();
  // The trees take the control once it holds a document; a failure is
  // reported with the navigation bar's text.
  void AttachNavigationBar();

  // Verbs and members.
  bool WaitUntilReady();
  bool RunVerb(KS3_Task& task);
  bool SetVerb(KS3_Task& task);
  void EndVerb();
  void NotifyHost();
  void UpdateInterface();
  ks::ComPtr<IKS_AppPrivate> Host() const;
  // Runs a member's work in the bracket: waits when `waits`, the work
  // inside an error handler showing `errorText` (0: none, no status text
  // cleared), then the host told. Writes the result last.
  template <class Work>
  HRESULT Bracket(bool waits, UINT errorText, VARIANT_BOOL* result, Work work);
  HRESULT Member(const WCHAR* verb, BSTR parameter, bool waits, UINT errorText, VARIANT_BOOL* result);

  // Documents.
  bool OpenFromPath(const ks::wstring& path, bool force);
  bool ImportFromPath(const ks::wstring& path);
  bool ResetDocument();
  bool StartNewDocument();
  bool LoadDescriptor(KS3_ViewObjDescriptor* descriptor);
  bool LoadIfReady(KS3_ViewObjDescriptor* descriptor);
  bool LoadIntoControl(KS3_ViewObjDescriptor* descriptor);
  bool NavigateBrowser(KS3_ViewObjDescriptor* descriptor);
  bool DemandLoadDocument();
  void SetDocumentDescriptor(KS3_ViewObjDescriptor* descriptor);
  KS3_ViewObjDescriptor* MakeDescriptorFromText(const ks::wstring& text);
  bool Is3DDocument(const KS3_ViewObjDescriptor* descriptor) const;
  bool ActivateLinkedDocument(const ks::wstring& name, const ks::wstring& rest);
  void ShowDocumentWindows(bool threeD);
  void ShowLoadMessage(UINT text);

  // Settings.
  void LoadViewSettings();
  void LoadLayoutSettings();
  void SetUIUserName(const ks::wstring& name);

  // Events.
  void OnMouseAction(const ks::wstring& name);
  void ShowSectionStatusLine();
  void OnBeforeNavigate(const ks::wstring& url, VARIANT_BOOL* cancel);
  void OnMarkupComplete(IDispatch* markup);
  void ShowControlError(uint32_t code, const ks::wstring& text);
  void ArmTimer(UINT_PTR id, UINT delay);
  void RecordException(const VelError* vel, const VelComError* com);

  // Saving (src/saving/): the start view a save records, the document's
  // saves and the workspace's files. Each raises VelError on failure.
  void PrepareStartView();
  LONG FindOrCreateStartView();
  bool IsStartView(LONG view);
  bool SaveDocument();
  bool SaveDocumentAs(const ks::wstring& path);
  bool SaveAsWithDialog();
  bool DoSaveXML(const ks::wstring& folder);
  bool SaveBinariesTo(const ks::wstring& folder);
  bool SavePreviewTo(const ks::wstring& folder);
  // The name the texts give the document: its set name, else the descriptor's.
  ks::wstring DocumentName() const;
  // Status text 406 and VelError 1005 with the name and `reason`.
  [[noreturn]] void FailSave(const ks::wstring& reason);
  // Handing the view on (src/handover/): exports, printing, share or
  // send, copy, help and stop. `format` indexes kExportFormats.
  bool ExportTo(const ks::wstring& path);
  bool ExportSectionTo(const ks::wstring& path);
  bool ExportWithDialog(size_t format);
  bool ShowExportDialog(WCHAR* path, const ks::wstring& title, const WCHAR* filter, const WCHAR* extension);
  bool PrintDocument();
  bool PrintPreviewDocument();
  bool PrintFileDocument(const ks::wstring& path);
  void SetPrintComment();
  bool SendOrShare();
  bool CopyToClipboard();
  bool ShowHelp();
  bool CanPasteMarkup();
  // The verbs of saving and handing on: false when `task` is none of them,
  // else true with the verb's answer in `result`.
  bool RunHandoverVerb(KS3_Task& task, bool* result);

  // Status strip.
  void OnStripClick(int x, int y);
  void ToggleSmoothing();
  void PickPaletteColour(int x, int y);
  void CycleNavigationMode();

  bool m_ready = false;
  bool m_closed = false;
  bool m_uiCreated = false;
  ks::wstring m_uid;
  ks::wstring m_name;
  ks::wstring m_workspacePath;
  ks::wstring m_browserUrl;
  std::unique_ptr<KS3_ViewObjDescriptor> m_document;
  bool m_changed = false;
  bool m_deferredLoad = false;
  bool m_browserMode = false;
  bool m_modelLoaded = false;
  bool m_taskMode = false;
  int m_navigationMode = 0;
  int m_splitPosition = 250;
  bool m_navBarShown = true;
  HWND m_controlHost = nullptr;
  ks::ComPtr<IKS_OrbisPrivate> m_orbisPrivate;
  ks::ComPtr<IOrbis> m_orbis;
  HWND m_browserHost = nullptr;
  ks::ComPtr<IDispatch> m_browser;
  bool m_browserReady = true;
  std::unique_ptr<VelSplitBar> m_splitBar;
  ks::ComPtr<IKsuiSettings> m_settings;
  ks::ComPtr<IKSError> m_lastError;
  ks::wstring m_lastErrorText;
  ks::wstring m_controlErrorText;
  uint32_t m_controlErrorCode = 0;
  int m_pendingMarkup = -1;
  int m_pendingAnnotation = -1;
  int m_pendingAnnotationPlane = -1;
  int m_pendingFrame = -1;
  int m_pendingElement = -1;
  ks::wstring m_pendingElementGuid;
  std::unique_ptr<Gdiplus::Bitmap> m_smoothingOff;
  std::unique_ptr<Gdiplus::Bitmap> m_smoothingOn;
  std::unique_ptr<Gdiplus::Bitmap> m_palette;
  bool m_paletteLoaded = false;
  ks::ComPtr<ViewerEventSink> m_controlSink;
  ks::ComPtr<IConnectionPoint> m_controlPoint;
  DWORD m_controlCookie = 0;
  ks::ComPtr<ViewerEventSink> m_settingsSink;
  ks::ComPtr<IConnectionPoint> m_settingsPoint;
  DWORD m_settingsCookie = 0;
  std::map<int, KS3_ViewCommandCreator> m_commandTable;
  std::unique_ptr<KS3_CommandBar> m_commandBar;
  std::unique_ptr<KS3_ViewerNavBar> m_navBar;
  std::unique_ptr<KS3_ViewTaskBar> m_taskBar;
  std::unique_ptr<KS3_ViewMeasurements> m_resultsPane;
  std::unique_ptr<KS3_ViewCommand> m_runningCommand;
  int m_repeatCommand = 0;
};

}  // namespace ksviewer
