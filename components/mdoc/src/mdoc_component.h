// KS_MDocComponent: the multi-document component (component "MDoc", id
// 15), which shows the documents of one workspace in the main program's
// frame, one document host per document. The main program reaches it by
// verbs (Perform, CheckPerform, CheckUIState) and its automation interface
// IKSMDocComponent; the workspace calls it back as its component manager
// (IWorksheetComponentMgr) to make and drive the viewers. Its own verbs
// run at once; any other verb goes unchanged to the active document's
// viewer component.
//
//   auto mdoc = ks::MakeComObject<mdoc::KS_MDocComponent>();     // or by ProgID "KestranePro.MDoc"
//   mdoc->Initialize(app, frame, mainFrame, automation);          // the automation workspace, the hosts
//   VARIANT_BOOL done;
//   mdoc->Perform(ks::Bstr(u"CloseWorkspace"), nullptr, VARIANT_FALSE, &done);
//
// It passes queries for IKS_AppPrivate and IWorkspaceImporterMgr on to its
// own main frame, and so does the link it hands to its viewers and
// workspaces in its own place (md_back_link.h).
// What happens to documents it tells the main frame's
// IKS_AppPrivateEvents (dropped when the main frame has none). Everything
// runs on the host's UI thread.
#pragma once

#include <memory>
#include <vector>

#include "app/iks_app_private.h"
#include "components/mdoc/iks_mdoc_component.h"
#include "components/mdoc/src/mdoc_texts.h"
#include "framework/src/ks3_component_class.h"
#include "platform/com/ole_control.h"
#include "platform/com/runnable_object.h"
#include "results/iks_error.h"
#include "workspace/iworkspace.h"

class KS3_ViewObjDescriptor;
struct KS3_DocumentEntry;

namespace mdoc {

class KS_MDCompHost;
class KS_MDCompHostMgr;
class KS_MDWorkspace;
class KS_MDBackLink;
class KS_MDDocTabs;
class KS_MDProgressDlg;

// The source of the last copied snapshot; a source key of -1 is no source.
struct KS_SnapshotInfo {
  ks::wstring sourceName;
  LONG sourceKey = -1;
  GUID sourceId{};
};

// The open states of the component.
enum OpenState : int32_t { kStateNone = 0, kStateIdle = 1, kStateOpening = 2, kStateImporting = 3 };

class KS_MDocComponent final
    : public KS3_ComponentClass<KS_MDocComponent, IKSMDocComponent, IWorksheetComponentMgr, ks::AlwaysRunning,
                                IProvideClassInfo> {
 public:
  static constexpr const WCHAR* kComponentName = u"MDoc";
  static constexpr bool kAggregatable = true;
  static constexpr LONG kComponentId = 15;
  static constexpr const WCHAR* kErrorModuleName = u"KS_MDoc.dll";

  KS_MDocComponent();
  ~KS_MDocComponent() override;

  // IKS_AppPrivate and IWorkspaceImporterMgr: the main frame's answers.
  HRESULT QueryOtherInterface(REFIID riid, void** ppv);

  // Contract methods of its own.
  HRESULT STDMETHODCALLTYPE Perform(BSTR Verb, BSTR parameter, VARIANT_BOOL async, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE CheckPerform(BSTR Verb, BSTR parameter, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE CheckUIState(BSTR Verb, VARIANT_BOOL* result) override;

  // The component's hooks.
  void OnDropFiles(HDROP drop) override;
  void OnDraw(HDC dc) override;
  bool OnEraseBkgnd(HDC) override { return true; }
  // The size hook: the tabs (and a host without its tab) fill the window.
  void OnSize() override;
  void OnInitialize() override;
  void OnShow(int) override {}
  bool OnClose() override;
  void OnShown(int nCmdShow) override;
  bool TranslateAccel(MSG* msg) override;
  bool DoPerform(KS3_Task&, bool* retry) override;
  bool CanPerform(KS3_Task& task) override;
  bool GetUIState(KS3_Task& task) override { return CanPerform(task); }
  bool CanPerformEx(KS3_Task& task) override;
  void DoPerformEx(KS3_Task& task, VARIANT* result) override;
  void OnActivate(bool active) override;

  // IKSMDocComponent, from its seventh member on.
  HRESULT STDMETHODCALLTYPE get_FileName(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE CopyPasteSnapshot() override;
  HRESULT STDMETHODCALLTYPE CopySnapshot() override;
  HRESULT STDMETHODCALLTYPE PasteSnapshot() override;
  HRESULT STDMETHODCALLTYPE CopyPasteVectorSnapshot() override;
  HRESULT STDMETHODCALLTYPE CopyVectorSnapshot() override;
  HRESULT STDMETHODCALLTYPE PasteVectorSnapshot() override;
  HRESULT STDMETHODCALLTYPE Open(BSTR path, BSTR title) override;
  HRESULT STDMETHODCALLTYPE Import(BSTR path, BSTR title) override;
  HRESULT STDMETHODCALLTYPE Save() override;
  HRESULT STDMETHODCALLTYPE SaveAs(BSTR path) override;
  HRESULT STDMETHODCALLTYPE SaveCopy(BSTR path) override;
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE CloseWorkspace() override;
  HRESULT STDMETHODCALLTYPE AddDoc(BSTR path) override;
  HRESULT STDMETHODCALLTYPE RemoveDoc() override;
  HRESULT STDMETHODCALLTYPE NewDoc2D() override;
  HRESULT STDMETHODCALLTYPE NewDoc3D() override;
  HRESULT STDMETHODCALLTYPE SendMail() override;
  HRESULT STDMETHODCALLTYPE PrintFile(BSTR path, BSTR title) override;
  HRESULT STDMETHODCALLTYPE GetDocumentName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE GetActiveComponent(IUnknown** component) override;
  HRESULT STDMETHODCALLTYPE GetWorkspace(IDispatch** workspace) override;
  HRESULT STDMETHODCALLTYPE FindDocument(VARIANT document, IDispatch** ppdispDocument) override;
  HRESULT STDMETHODCALLTYPE GotoDocument(VARIANT document, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE FirstDocument(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE LastDocument(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE NextDocument(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE PrevDocument(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE GetActiveDocument(IDispatch** ppdispDocument) override;
  HRESULT STDMETHODCALLTYPE HostDocumentViewer(VARIANT document, LONG hwndParent) override;
  HRESULT STDMETHODCALLTYPE Export(BSTR type, BSTR path, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Print() override;
  HRESULT STDMETHODCALLTYPE PrintRegion() override;
  HRESULT STDMETHODCALLTYPE PrintPreview() override;
  HRESULT STDMETHODCALLTYPE ShareDocWizard() override;
  HRESULT STDMETHODCALLTYPE Stop(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE LargeToolbars(VARIANT_BOOL large) override;
  HRESULT STDMETHODCALLTYPE ExportSection(BSTR type, BSTR path, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE GetHasChanged(VARIANT_BOOL* changed) override;
  HRESULT STDMETHODCALLTYPE ClpCopy() override;
  HRESULT STDMETHODCALLTYPE ClpPaste() override;
  HRESULT STDMETHODCALLTYPE DisplayHelp() override;
  HRESULT STDMETHODCALLTYPE OpenEx(BSTR path, BSTR title, LONG flags) override;
  HRESULT STDMETHODCALLTYPE ExecDataDlg() override;
  HRESULT STDMETHODCALLTYPE ExecImageDlg() override;
  HRESULT STDMETHODCALLTYPE HasDocumentSaved(VARIANT_BOOL* saved) override;
  HRESULT STDMETHODCALLTYPE CheckOut() override;
  HRESULT STDMETHODCALLTYPE CheckIn() override;

  // IWorksheetComponentMgr (mdoc_component_manager.cpp).
  HRESULT STDMETHODCALLTYPE ActivateComponent(BSTR compUID, BSTR internalLink, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE CreateComponent(WorksheetType type, BSTR compUID, IDispatch** ppDispatch) override;
  HRESULT STDMETHODCALLTYPE GetComponent(BSTR compUID, IDispatch** ppv) override;
  HRESULT STDMETHODCALLTYPE GetActiveComponentUID(BSTR* compUID) override;
  HRESULT STDMETHODCALLTYPE GetComponentUIDfromName(BSTR compName, BSTR* compUID) override;
  HRESULT STDMETHODCALLTYPE OpenDocument(BSTR compUID, BSTR bstrName, BSTR bstrFilePath) override;
  HRESULT STDMETHODCALLTYPE ImportDocument(BSTR compUID, BSTR bstrFilePath) override;
  HRESULT STDMETHODCALLTYPE UpdateComponent(BSTR compUID) override;
  HRESULT STDMETHODCALLTYPE SetDocSetting(BSTR compUID, BSTR Name, BSTR value, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetDocSetting(BSTR compUID, BSTR Name, BSTR* value, BSTR defValue,
                                          VARIANT_BOOL* res) override;

  // The Office application the insert dialogs work on: S_OK when it is
  // Word's, Excel's or PowerPoint's (the picture mode on), else E_FAIL.
  HRESULT STDMETHODCALLTYPE PutExternalApplication(IDispatch* application) override;

  // IProvideClassInfo: no type information stands behind the dispatch table.
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** ppTI) override;

  // The save-changes question over `owner`: true when the caller may go on.
  bool QuerySaveChanges(HWND owner);
  // Closes the open workspace unless a WorkspaceBeforeClose handler
  // cancels; true when it was closed.
  bool CloseOpenWorkspace();
  // Makes the host of `key` the active document; true when one became active.
  bool ActivateDocument(LONG key);
  // The list of an IWorksheets collection: name, "3D" or "2D", the flag.
  void BuildWorksheetList(IWorksheets* worksheets, std::vector<KS3_DocumentEntry>& list, bool checked);
  // A host by a script's VARIANT: a UID text, a name, or a 1-based position.
  KS_MDCompHost* FindHost(const VARIANT& document);
  // When the last document of the workspace goes: a fresh empty one.
  void ReplaceWithEmptyWorkspace();

  // The open road (mdoc_open.cpp). Each answers the verb's result; failures
  // are VelError exceptions for the verb's caller to show.
  // Opens the document an "Open" verb names into the (closed) workspace.
  bool OpenDocument(KS3_Task& task);
  // "Open", "Import" and "AddDoc" without parameters: the file chosen first.
  bool OpenWithDialog();
  bool ImportWithDialog();
  bool AddDocumentWithDialog();
  // "Import" (addAsDocument false) or "AddDoc" of a named file.
  bool ImportOrAddDocument(KS3_Task& task, bool addAsDocument);
  // A new empty document of the worksheet type with its host and tab; null
  // without a workspace.
  KS_MDCompHost* NewWorksheetHost(int worksheetType, const WCHAR* name);

  // The save road (mdoc_save.cpp). Each answers the verb's result; failures
  // are VelError exceptions.
  // "Save": the open package again, or Save As for an imported file.
  bool SaveVerb();
  bool SaveOpenPackage();
  bool SaveAsWithDialog();
  // "SaveAs" of the task's path (".3D" made sure of).
  bool SaveAsTask(KS3_Task& task);
  bool SaveCopyWithDialog();
  // "SaveCopy" of the ticked entries of `list` to the task's path.
  bool SaveCopyTask(KS3_Task& task, const std::vector<KS3_DocumentEntry>& list);
  // The writer of a plain save: a fresh workspace, made the component's,
  // packed to `target`; the open one back when anything fails.
  void SavePackage(const WCHAR* target, KS_MDProgressDlg& dialog);
  // The writer of a copy: the open workspace untouched.
  void SaveCopyPackage(const WCHAR* target, KS_MDProgressDlg& dialog, const std::vector<KS3_DocumentEntry>& list);
  // The package of all documents (or the active one) written to `target`
  // for an Office document; the open workspace stays.
  bool SavePackageTo(const WCHAR* target, bool activeOnly);
  // "<folder>properties.xml": PROPERTIES with VERSION3D and VERSIONQVM.
  static void WriteProperties(const ks::wstring& folder);
  // Appends `text` when the path stays within 259 characters; false, the
  // path unchanged, when it would not.
  static bool AppendPathPart(ks::wstring& path, ks::wstring_view text);
  // The path ending in ".3D" (any case kept); VelError 1056 when there is
  // no room for it.
  static ks::wstring WithPackageExtension(ks::wstring path);

  // The document list (mdoc_document_list.cpp).
  bool NewDocument2D();
  bool NewDocument3D();
  bool RemoveDocument(LONG key, bool confirm);
  bool SelectNeighbourAndRemoveTab(KS_MDCompHost* host);
  bool RenameDocument(LONG key);
  bool SetDocumentName(LONG key, const WCHAR* name);
  bool ReorderDocuments(LONG key);
  bool WriteWorksheetOrder(const std::vector<KS3_DocumentEntry>& list);
  bool MoveToFirstDocument();
  bool MoveToLastDocument();
  bool MoveToNextDocument();
  bool MoveToPrevDocument();

  // Snapshots and the Office pictures (mdoc_snapshots.cpp).
  bool CopySnapshotSource(bool vector);
  bool PasteSnapshotSource();
  bool CopyPasteSnapshotSource(bool vector);
  const KS_SnapshotInfo* GetSnapshotInfo() const { return m_snapshotInfo.get(); }
  // The pixels of `size` in `unit` (1 inches, 2 centimetres, 3 pixels) at
  // `dpi`, cut toward zero; 0 for any other unit.
  static LONG PixelCount(double size, double dpi, int unit);
  // The picture files of the Office insertion: a path, or empty.
  ks::wstring MakeOfficeRasterFile(double size, double dpi, int unit);
  ks::wstring MakeOfficeVectorFile(double size, ULONG snapshotSize, int unit);
  ks::wstring MakeOfficeBitmapFile(double size, double dpi, int unit);
  // The names the Office insertion calls them by.
  ks::wstring MakeRasterPicture(double size, double dpi, int unit) { return MakeOfficeRasterFile(size, dpi, unit); }
  ks::wstring MakeVectorPicture(double size, ULONG snapshotSize, int unit) {
    return MakeOfficeVectorFile(size, snapshotSize, unit);
  }
  ks::wstring MakeVectorClipPicture(double size, ULONG snapshotSize, int unit) {
    return MakeOfficeVectorFile(size, snapshotSize, unit);
  }
  ks::wstring MakeRasterClipPicture(double size, double dpi, int unit) { return MakeOfficeBitmapFile(size, dpi, unit); }
  bool SaveCopyAs3D(const WCHAR* target, bool activeOnly) { return SavePackageTo(target, activeOnly); }
  void NotifyOfficeDialog() { UpdateOfficeDialog(); }
  void UpdateOfficeDialog();

  // Mail and share (mdoc_mail.cpp). Failures are VelError exceptions.
  // The share-or-send question, then one of the two; true when cancelled.
  bool ShareOrSend();
  // Saves, then hands the document to the library's "StartNewShare"; false
  // when a WorkspaceBeforeSave handler cancelled or the document came from
  // a URL.
  bool ShareDocument();
  // MailTo of the automation workspace with no recipients.
  bool SendDocument();
  // Mails `path` to the recipients through the installed mail provider; a
  // mail program's failure is shown and the answer is still true.
  bool SendFileByMail(ks::wstring_view recipients, ks::wstring_view path);
  // The open document's descriptor (null without one).
  KS3_ViewObjDescriptor* GetDescriptor() const { return m_descriptor.get(); }

  // Printing, help and what the active viewer does (mdoc_pass_through.cpp).
  bool PrintDocument();
  bool PrintDocumentRegion();
  bool PrintDocumentPreview(bool region);
  bool CopyToClipboard();
  bool PasteFromClipboard();
  bool StopCommand();
  bool SetLargeToolbars(bool large);
  bool PrintFileTask(KS3_Task& task);
  bool ShowHelp();
  // One export row: `member` of the active viewer with the path.
  bool ExportActive(const WCHAR* member, const WCHAR* path);

  // The document tabs: a new strip over the component window.
  void CreateDocumentTabs();
  void AddDocumentTab(KS_MDCompHost* host);
  KS_MDDocTabs* GetDocumentTabs() const { return m_tabs.get(); }
  KS_MDProgressDlg* GetProgressDialog() const { return m_progress.Get(); }
  // Selecting a tab opens the Office picture dialog over its document.
  bool GetOfficePictureMode() const { return m_officePictureMode; }
  // The client rectangle to the window's observers.
  void LayOutChildren();
  // IKS_AppPrivate::UpdateHistory with the request's file parameter.
  void RecordHistory(KS3_Task& task, const WCHAR* info);

  // Throws a VelError from the message (or text id) and the workspace's
  // last error; never returns.
  [[noreturn]] void RaiseWorkspaceError(const WCHAR* message, IWorkspace* workspace);
  [[noreturn]] void RaiseWorkspaceError(UINT messageId, IWorkspace* workspace);
  // Inside a catch handler: shows the exception being handled with the
  // message and keeps it as the component's last error.
  void ReportError(const WCHAR* message);
  void ReportErrorById(UINT messageId);
  // Runs body; an exception is reported with text 529 naming `method` and
  // `failed` is answered.
  template <class Body>
  HRESULT Reported(const WCHAR* method, HRESULT failed, Body&& body) {
    try {
      return body();
    } catch (...) {
      ReportError(MDocFormat(kTextMethodFailed, method).c_str());
      return failed;
    }
  }

  // Forwarding of the host events to the main frame's IKS_AppPrivateEvents.
  void FireWorkspaceOpen();
  // The answer of the handlers; false when there are none.
  bool FireWorkspaceBeforeClose();
  void FireWorkspaceClose();
  bool FireWorkspaceBeforeSave();
  void FireWorkspaceSave();
  void FireWorkspaceImport();
  void FireDocumentAdd(const WCHAR* id);
  void FireDocumentRemove(const WCHAR* id);
  void FireDocumentActivate(const WCHAR* id);
  void FireDocumentDeactivate(const WCHAR* id);
  void FireDocumentRename(const WCHAR* id, const WCHAR* name);
  void FireDocumentReorder(const WCHAR* id);
  void FireDocumentReadProgress(SHORT percent);
  void FireDocumentWriteProgress(SHORT percent);
  void FireDocumentLoaded(const WCHAR* id);
  void FireDocumentNew(const WCHAR* id);
  void FireMouseAction(const WCHAR* action, const WCHAR* item);
  void FireRClickAction(const WCHAR* action, const WCHAR* item);
  void FireItemAdd(int kind, const WCHAR* item);
  void FireItemDelete(int kind, const WCHAR* item);
  void FireItemChange(int kind, const WCHAR* item);
  void FireItemPick(int kind, const WCHAR* item);
  void FireItemSelect(int kind, const WCHAR* item);
  void FireItemActivate(int kind, const WCHAR* item);

  // What other parts of the component read and set.
  KS_MDCompHost* GetActiveHost() const;
  // The active document's viewer, held by the caller: the viewer's own
  // answer may close its document and release the host's reference.
  ks::ComPtr<IKS_ComponentPrivate> ActiveComponent() const;
  ks::ComPtr<IDispatch> GetActiveViewerControl() const;
  KS_MDWorkspace* GetAutomationWorkspace() const { return m_workspace.Get(); }
  IWorkspace* GetCurrentWorkspace() const;
  KS_MDCompHostMgr* GetHostManager() const { return m_hosts.get(); }
  // What the viewers get as their main frame and the workspaces as their
  // component manager (md_back_link.h).
  KS_MDBackLink* GetBackLink() const { return m_backLink.Get(); }
  int32_t GetOpenState() const { return m_openState; }
  const ks::wstring& GetCurrentFileText() const { return m_currentFile; }
  IKSError* GetLastErrorObject() const { return m_lastError.Get(); }
  bool GetSavedFlag() const { return m_saved; }
  void SetChangedFlag(bool value) { m_changed = value; }
  void SetSavedFlag(bool value) { m_saved = value; }
  // The changed flag or a viewer's changes.
  bool HasChanges();
  // The text of the host's tab.
  void SetDocumentTabText(KS_MDCompHost* host, const WCHAR* text);
  void NotifyInterface();
  void Redraw();

 private:
  // Runs an own verb; true for success.
  bool DoPerformSync(KS3_Task& task);
  // The active viewer's answer of a member called without arguments is VT_BOOL true.
  bool ActiveAnswers(const WCHAR* member) const;
  // Some document is open.
  bool HasDocuments() const;
  // The main frame's host callback; null without one.
  ks::ComPtr<IKS_AppPrivate> AppPrivate() const;
  template <class Call>
  void Forward(Call&& call) const;
  // The document behind a host, by its ID among the workspace's documents.
  HRESULT DocumentOfHost(KS_MDCompHost* host, IDispatch** document);
  // Shows the VelError or other exception being handled with title 111.
  void ShowVerbFailure(UINT otherText);
  void StoreError(HRESULT code, const ks::wstring& title, const ks::wstring& description);

  // The end of the save members: not busy, the interface told.
  void EndSaveMember();
  // Open and OpenEx: the request as the members build it.
  HRESULT OpenMember(BSTR path, BSTR title, bool readOnly, bool layOut);
  // The save road's workspaces: a fresh one created for `target`, and the
  // open one's worksheets copied over by name.
  ks::ComPtr<IWorkspace> MakeSaveWorkspace(bool hookEvents, const WCHAR* target, UINT failText);
  ks::ComPtr<IWorksheet> CopyWorksheetInto(IWorkspace* target, IWorkspace* source, const ks::wstring& name,
                                           UINT failText);
  void CopyAllWorksheetsInto(IWorkspace* target, IWorkspace* source, UINT failText);
  // The document list's moves: activates `host`; false without one.
  bool ActivateHost(KS_MDCompHost* host);
  // Export and ExportSection: the row of the type, reported as they say.
  HRESULT ExportMember(BSTR type, BSTR path, VARIANT_BOOL* result, bool section);

  // The strategies of an import or add (mdoc_open.cpp).
  bool ImportFromPackage(KS3_ViewObjDescriptor& document, bool addAsDocument);
  bool ImportConvertible(KS3_ViewObjDescriptor& document, bool addAsDocument);
  bool ImportImage(KS3_ViewObjDescriptor& document, bool addAsDocument);
  bool ImportOtherFile(KS3_ViewObjDescriptor& document, bool addAsDocument);
  bool AddFileAsDocuments(const WCHAR* path);
  bool ImportIntoActiveDocument(const WCHAR* path);
  bool CallActiveImport(const WCHAR* path, bool givePackagePath);
  bool ActiveAcceptsImport();
  // The question 511 over the component: true for OK.
  bool AskImportAsNew(const WCHAR* path);
  bool CopyWorksheet(IWorkspace* source, BSTR name);
  bool CopyFirstWorksheet(IWorkspace* source);
  bool ImportSelectedWorksheets(IWorkspace* source);
  bool ImportOneWorksheet(IWorkspace* source);
  // The descriptor of a task, or the VelError of a request that names nothing.
  std::unique_ptr<KS3_ViewObjDescriptor> DescriptorOf(KS3_Task& task);
  // A file dialog's path; empty when cancelled.
  ks::wstring ChooseFile(UINT titleText, int filterFlags);

  ks::ComPtr<KS_MDBackLink> m_backLink;
  std::unique_ptr<KS_MDCompHostMgr> m_hosts;
  ks::ComPtr<KS_MDWorkspace> m_workspace;
  ks::ComPtr<IWorkspace> m_sourceWorkspace;
  std::unique_ptr<KS_MDDocTabs> m_tabs;
  ks::ComPtr<KS_MDProgressDlg> m_progress;
  ks::ComPtr<IKSError> m_lastError;
  std::unique_ptr<KS_SnapshotInfo> m_snapshotInfo;
  std::unique_ptr<KS3_ViewObjDescriptor> m_descriptor;
  // Set when a WorkspaceBeforeSave handler cancelled the last save.
  bool m_saveCancelled = false;
  bool m_changed = false;
  int32_t m_openState = kStateNone;
  ks::wstring m_currentFile;
  ks::ComPtr<IDispatch> m_officeApplication;
  bool m_officePictureMode = false;
  bool m_saved = false;
  // The document-library site of a document opened from a URL; set by the open road.
  ks::ComPtr<IUnknown> m_documentServerSite;
  ULONG m_documentsLoaded = 0;
};

}  // namespace mdoc
