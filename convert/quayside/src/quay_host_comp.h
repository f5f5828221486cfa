// QuayHostComp: the headless conversion host (IQuayHostComp). It opens or
// creates a `.3D` document through a workspace it owns, answers the
// workspace's callbacks (IWorksheetComponentMgr and IWorksheetComponentMgr2,
// IWorkspaceImporterMgr, through a QuayWorkspaceLink the workspace holds
// instead of the host) with one document holder per document, whose
// viewer control it places in its hidden window, and writes the package
// with the holders' files, thumbnails and preview.
//
// The members are defined by concern: the object, its properties and the
// members of the interface (quay_host_comp.cpp), the callbacks, the
// document registry and the workspace's events (quay_host_callbacks.cpp).
//
// Everything runs on the calling thread; nothing is locked. A failure of
// a callback is recorded in the error state, under the member that
// called the workspace; when the callback answered the workspace with a
// failure, a member that then fails keeps that record (the cause) rather
// than the workspace's echo of it. A document that cannot be saved fails
// the package's write: no package names files it lacks.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "convert/quayside/iquay_host_comp.h"
#include "convert/quayside/src/quay_document.h"
#include "convert/quayside/src/quay_error_state.h"
#include "convert/quayside/src/quay_windows.h"
#include "platform/com/comobject.h"
#include "platform/com/errorinfo.h"
#include "platform/com/ole_control.h"
#include "workspace/iworkspace.h"

namespace quayside {

class QuayWorkspaceLink;

class QuayHostComp final
    : public ks::ComObject<QuayHostComp, ks::Dual<IQuayHostComp>, ks::SupportErrorInfo<IQuayHostComp>,
                           IProvideClassInfo, IWorksheetComponentMgr, IWorksheetComponentMgr2, IWorkspaceImporterMgr>,
      public QuayDocumentHost {
 public:
  QuayHostComp();
  ~QuayHostComp() override;
  HRESULT FinalConstruct();

  // IQuayHostComp.
  HRESULT STDMETHODCALLTYPE get_FileName(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE get_ErrorState(VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE get_LastError(IKSError** pVal) override;
  HRESULT STDMETHODCALLTYPE get_TempFolder(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE put_TempFolder(BSTR newVal) override;
  HRESULT STDMETHODCALLTYPE get_ImporterCLSID(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE put_ImporterCLSID(BSTR newVal) override;
  HRESULT STDMETHODCALLTYPE get_WorkingFolder(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE Start(BSTR clientClsid, BSTR text, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Open(BSTR path, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Create(BSTR path, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Import(BSTR path, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE ComputeRapidelInfo(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Save(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Abort() override;
  HRESULT STDMETHODCALLTYPE AddMarkupToAllDocuments(BSTR text, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Export(BSTR exporterName, BSTR outputFileName, VARIANT_BOOL* result) override;
  // No type information is built on this platform: E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** ppTI) override;

  // IWorksheetComponentMgr, IWorksheetComponentMgr2, IWorkspaceImporterMgr.
  HRESULT STDMETHODCALLTYPE ActivateComponent(BSTR compUID, BSTR internalLink, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE CreateComponent(WorksheetType type, BSTR compUID, IDispatch** ppDispatch) override;
  HRESULT STDMETHODCALLTYPE GetComponent(BSTR compUID, IDispatch** ppv) override;
  HRESULT STDMETHODCALLTYPE GetActiveComponentUID(BSTR* compUID) override;
  HRESULT STDMETHODCALLTYPE GetComponentUIDfromName(BSTR compName, BSTR* compUID) override;
  HRESULT STDMETHODCALLTYPE OpenDocument(BSTR compUID, BSTR bstrName, BSTR bstrFilePath) override;
  HRESULT STDMETHODCALLTYPE ImportDocument(BSTR compUID, BSTR bstrFilePath) override;
  HRESULT STDMETHODCALLTYPE UpdateComponent(BSTR compUID) override;
  // The host keeps no document settings: false, and no value.
  HRESULT STDMETHODCALLTYPE SetDocSetting(BSTR compUID, BSTR Name, BSTR value, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetDocSetting(BSTR compUID, BSTR Name, BSTR* value, BSTR defValue,
                                          VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SaveDocument(BSTR compUID) override;
  HRESULT STDMETHODCALLTYPE GetImporter(BSTR FileName, IUnknown** ppunkImporter) override;

  // QuayDocumentHost.
  HWND MainWindow() const override { return mainWindow_; }
  const ks::wstring& WorkingFolderPath() const override { return workingFolder_; }
  bool AllowDownloads() const override;

  // The workspace reported a worksheet added (its events' sink).
  void OnWorksheetAdded(ks::wstring_view uid);

  // The registry (for tests of the host's own library).
  size_t DocumentCount() const { return documents_.size(); }

 private:
  // Open and Create: a fresh workspace, then the workspace's own step.
  bool OpenOrCreate(const char16_t* method, BSTR path, bool open);
  // A new workspace with the host's folder and callbacks, its events heard;
  // null when none could be made.
  ks::ComPtr<IWorkspace> MakeWorkspace();
  void DropWorkspace();

  // The registry.
  QuayDocument* CreateQuayDocument(WorksheetType type, ks::wstring_view uid);
  void CreateQuayDocumentForWorksheet(IWorksheet* worksheet);
  QuayDocument* FindDocumentByGuid(ks::wstring_view uid) const;
  QuayDocument* FindDocumentByName(ks::wstring_view name) const;
  // The first document whose command answers true, in number order.
  void RunPreview();
  void RunPendingExports();

  QuayWindowClasses windowClasses_;
  ks::wstring fileName_;
  ks::wstring tempFolder_;
  ks::wstring importerClsid_;
  ks::wstring workingFolder_;
  ks::ComPtr<IWorkspace> workspace_;
  ks::ComPtr<QuayWorkspaceLink> link_;
  DWORD eventsCookie_ = 0;
  std::map<int, std::unique_ptr<QuayDocument>> documents_;
  int lastNumber_ = 0;
  int activeNumber_ = 0;
  bool computeLod_ = false;
  ks::wstring markupText_;
  std::vector<std::pair<ks::wstring, ks::wstring>> exports_;
  bool exportsPending_ = false;
  bool exportsDone_ = false;
  bool previewSaved_ = false;
  QuayErrorState errors_;
  HWND mainWindow_ = nullptr;
  ULONG_PTR gdiplusToken_ = 0;
};

}  // namespace quayside
