// Workspace: the document set of one `.3D` package (IWorkspace), its
// working folder, its events and its error state.
//
// Each framed member runs its body through Run: the operation is named,
// LastError cleared, and anything the body throws (WksError, VelComError,
// VelError, bad_alloc, anything else) recorded by RecordError; the member
// then answers S_OK. The collections and worksheets of this workspace run
// their members through the same frame, and reach the workspace through a
// WorkspaceLink, which the workspace clears when it goes, so an object a
// host keeps longer answers E_UNEXPECTED instead of touching freed memory.
//
// The members are defined by concern: the object, accessors and frame
// (workspace.cpp), opening (workspace_open.cpp), writing a package
// (workspace_package.cpp).
#pragma once

#include <memory>
#include <optional>

#include "platform/com/comobject.h"
#include "platform/com/connectionpoints.h"
#include "platform/com/errorinfo.h"
#include "platform/com/ole_control.h"
#include "platform/xml/dom.h"
#include "import/sdkapp/iks_app.h"
#include "workspace/iworkspace.h"
#include "workspace/src/wks_error_info.h"
#include "workspace/src/work_folder_files.h"

namespace atelier3d {

class Workspace;
class Worksheets;
class WksCatalog;

// The way back from a collection or worksheet to its workspace.
struct WorkspaceLink {
  Workspace* workspace = nullptr;
};
using WorkspaceLinkPtr = std::shared_ptr<WorkspaceLink>;

class Workspace final
    : public ks::ComObject<Workspace, ks::Dual<IWorkspace>, ks::SupportErrorInfo<IWorkspace>, IProvideClassInfo,
                           ks::ConnectionPointContainerImpl, ks::Dual<IKS_App>, ks::Dual<IKS_App2>,
                           IKS_AppInternal> {
 public:
  Workspace();
  ~Workspace() override;
  HRESULT FinalConstruct();

  // IWorkspace.
  HRESULT STDMETHODCALLTYPE get_FileName(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE get_Empty(VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE get_ErrorState(VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE get_LastError(IKSError** pVal) override;
  HRESULT STDMETHODCALLTYPE get_Version(LONG* pVal) override;
  HRESULT STDMETHODCALLTYPE New(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Create(BSTR FileName, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Open(BSTR FileName, ULONG dwFlags, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE Finalize(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE GetWorksheets(IWorksheets** pVal) override;
  HRESULT STDMETHODCALLTYPE SetWorksheets(IWorksheets* source, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE GetWorksheet(BSTR Item, IWorksheet** pVal) override;
  HRESULT STDMETHODCALLTYPE GetWorkingFolder(BSTR* path, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE ChangeFileName(BSTR newFilename, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE SetParentHwnd(LONG_PTR hwnd) override;
  HRESULT STDMETHODCALLTYPE GetTempWorksheets(IWorksheets** pVal) override;
  HRESULT STDMETHODCALLTYPE GetTemporaryFolder(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE SetTemporaryFolder(BSTR newVal) override;
  HRESULT STDMETHODCALLTYPE SetQuayCallbacks(IWorksheetComponentMgr* componentManager,
                                             IWorkspaceImporterMgr* importerManager,
                                             IWorkspaceProgress* progress) override;
  HRESULT STDMETHODCALLTYPE OpenStorage(IStorage* dot3DStorage, ULONG dwFlags, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE Export(BSTR exporterName, BSTR outputFileName, VARIANT_BOOL* result) override;
  // No type information is built on this platform: E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** ppTI) override;

  // The importer application an SDK importer receives while the workspace
  // imports a file (workspace_app.cpp): each finished document becomes a
  // worksheet whose viewer the host creates.
  HRESULT STDMETHODCALLTYPE CreateDocument(int docType, IUnknown** document) override;
  HRESULT STDMETHODCALLTYPE FinalizeDocument(IUnknown* document) override;
  HRESULT STDMETHODCALLTYPE get_EntityFactory(IKS_EntityFactory** factory) override;
  HRESULT STDMETHODCALLTYPE get_Result(IKS_ImporterResult** result) override;
  HRESULT STDMETHODCALLTYPE SetImportingProgressMessage(BSTR message) override;
  HRESULT STDMETHODCALLTYPE SetImportingProgressBar(float percentage) override;
  // No window of its own: does nothing.
  HRESULT STDMETHODCALLTYPE CloseProgressBar() override;
  HRESULT STDMETHODCALLTYPE CreateScene(IKS_Scene** scene) override;
  HRESULT STDMETHODCALLTYPE CreatePage(IKS_Page** page) override;
  HRESULT STDMETHODCALLTYPE Finalize(IUnknown* document) override;
  // The viewers own their scenes: these four do nothing.
  HRESULT STDMETHODCALLTYPE setSceneGraph(IUnknown* sceneGraph) override;
  HRESULT STDMETHODCALLTYPE setRootNode(int parentNode, int* modelRoot) override;
  HRESULT STDMETHODCALLTYPE getSceneGraph(IUnknown** sceneGraph) override;
  HRESULT STDMETHODCALLTYPE SetOrbis(IUnknown* control) override;

  // The frame: names the operation, clears the error state, runs body
  // (which returns true for a true result) and records what it throws.
  // `reporter` is the CLSID of the object whose member runs.
  template <class Body>
  bool Run(const char16_t* operation, const CLSID& reporter, Body&& body) {
    SetOperation(operation);
    ResetLastError();
    try {
      return body();
    } catch (...) {
      RecordCurrentException(reporter);
      return false;
    }
  }
  void SetOperation(ks::wstring_view operation);
  void ResetLastError();
  // Records the exception being handled (inside a catch block).
  void RecordCurrentException(const CLSID& reporter);

  // Fires an event to the sinks in connection order; the first failing
  // sink ends it.
  HRESULT Fire(DISPID id, std::initializer_list<ks::Variant> args);
  void FireReadFileProgress(short percent) { Fire(kWorkspaceEventReadFileProgress, {ks::Variant(percent)}); }

  // The working folder (throws 0xC00C0064 without one).
  VelWorkspaceFolder& Folder();
  bool HasFolder() const { return folder_ != nullptr; }
  Worksheets& Sheets() { return *worksheets_; }
  const WorkspaceLinkPtr& Link() const { return link_; }
  IWorksheetComponentMgr* ComponentManager() const { return componentManager_.Get(); }
  // Renders the worksheet's open document as a BMP thumbnail at `path`.
  bool RenderThumbnail(IWorksheet* worksheet, const ks::wstring& path);

 private:
  // Opening (workspace_open.cpp).
  void EnsureFolder();
  void OpenPackage(const ks::wstring& path, ULONG flags);
  void LoadPackageContents(ULONG flags);
  void ApplySavedScene(ULONG flags);
  void ReplaceSceneFile(const ks::wstring& source);
  struct Properties {
    LONG version = -1;
    ks::wstring savedAs;
  };
  // Throws the properties codes; fills what it read before the failure.
  void ReadProperties(Properties& properties);
  void ReadCatalog(IKsXmlDocument* document);
  void ReadSceneOnlyPackage();
  void AddWorksheetFromInfo(const WorksheetInfoStruct& info);
  void LoadComponents();
  void OpenSingleFile(WorksheetType type, const ks::wstring& path);
  void ImportFile(const ks::wstring& path);
  void CheckVersionQuestion(ULONG flags);
  void FinalizeQuayDocument(IUnknown* document);
  // Writing (workspace_package.cpp).
  void AssignWorksheetFileNames();
  void WriteCatalog();
  void CopySceneToView3D();
  void MakeWorksheetThumbnail(IWorksheet* worksheet);

  ks::ComPtr<IKSError> lastError_;
  ks::wstring operation_;
  bool initialized_ = false;
  ks::ComPtr<Worksheets> worksheets_;
  std::unique_ptr<VelWorkspaceFolder> folder_;
  ks::wstring fileName_;
  ks::wstring temporaryFolder_;
  LONG_PTR parentWindow_ = 0;
  ks::ComPtr<IWorksheetComponentMgr> componentManager_;
  ks::ComPtr<IWorkspaceImporterMgr> importerManager_;
  ks::ComPtr<IWorkspaceProgress> progress_;
  ks::ComPtr<IKS_EntityFactory> entityFactory_;
  ULONG openFlags_ = 0;
  ks::ConnectionPoint& events_;
  WorkspaceLinkPtr link_;
};

}  // namespace atelier3d
