// KS_MainFramePrivate: the private main-frame object components call their
// host through (IKS_AppPrivate), tell it what happens to their documents
// (IKS_AppPrivateEvents, passed on as the Application object's events) and
// ask for importers (IWorkspaceImporterMgr). A thin face: every method
// goes to the application object.
//
// The application makes two: one that knows it (the main frame handed to
// every component) and one that knows no application (kept only for its
// importer manager). Once the application lets it go (Detach, at its
// Terminate) a main frame still held elsewhere answers E_UNEXPECTED.
#pragma once

#include "app/iks_app_private.h"
#include "platform/com/comobject.h"
#include "workspace/iworkspace_host.h"

namespace kestrane {

class KS3_App;

class KS_MainFramePrivate final
    : public ks::ComObject<KS_MainFramePrivate, IKS_AppPrivate, IKS_AppPrivateEvents, IWorkspaceImporterMgr> {
 public:
  explicit KS_MainFramePrivate(KS3_App* app) : m_app(app) {}
  void Detach() { m_app = nullptr; }
  KS3_App* App() const { return m_app; }

  // IKS_AppPrivate
  HRESULT STDMETHODCALLTYPE Perform(BSTR Verb, BSTR parameters, BSTR info, VARIANT_BOOL async,
                                    VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE UpdateInterface(LONG fromComponentID) override;
  HRESULT STDMETHODCALLTYPE SetBusy(VARIANT_BOOL busyFlag) override;
  HRESULT STDMETHODCALLTYPE ResetConfigDocs() override;
  HRESULT STDMETHODCALLTYPE InternetAvailable(VARIANT_BOOL* connected) override;
  HRESULT STDMETHODCALLTYPE UpdateConfiguration() override;
  HRESULT STDMETHODCALLTYPE SwitchActiveComponent(LONG componentID) override;
  HRESULT STDMETHODCALLTYPE GetActiveComponent(LONG* componentID) override;
  HRESULT STDMETHODCALLTYPE UpdateHistory(BSTR Verb, BSTR parameters, BSTR info) override;
  HRESULT STDMETHODCALLTYPE GetCurrentFilename(BSTR* fileName) override;
  HRESULT STDMETHODCALLTYPE ActivatePlugin(BSTR pluginID, VARIANT_BOOL flag, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetComponentByID(LONG componentID, IDispatch** ppdispComponent) override;
  HRESULT STDMETHODCALLTYPE ConfigurePlugin(BSTR pluginID, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetAppdetails(int* appId, int* buildNumber, int* LanguageID) override;
  HRESULT STDMETHODCALLTYPE UpdateKestraneOfficeDialog() override;

  // IKS_AppPrivateEvents
  HRESULT STDMETHODCALLTYPE WorkspaceOpen() override;
  HRESULT STDMETHODCALLTYPE WorkspaceBeforeClose(VARIANT_BOOL* cancel) override;
  HRESULT STDMETHODCALLTYPE WorkspaceClose() override;
  HRESULT STDMETHODCALLTYPE WorkspaceBeforeSave(VARIANT_BOOL* cancel) override;
  HRESULT STDMETHODCALLTYPE WorkspaceSave() override;
  HRESULT STDMETHODCALLTYPE WorkspaceImport() override;
  HRESULT STDMETHODCALLTYPE DocumentAdd(BSTR documentID) override;
  HRESULT STDMETHODCALLTYPE DocumentRemove(BSTR documentID) override;
  HRESULT STDMETHODCALLTYPE DocumentActivate(BSTR documentID) override;
  HRESULT STDMETHODCALLTYPE DocumentDeactivate(BSTR documentID) override;
  HRESULT STDMETHODCALLTYPE DocumentRename(BSTR documentID, BSTR newName) override;
  HRESULT STDMETHODCALLTYPE DocumentReorder(BSTR documentID) override;
  HRESULT STDMETHODCALLTYPE DocumentReadProgress(SHORT percentComplete) override;
  HRESULT STDMETHODCALLTYPE DocumentWriteProgress(SHORT percentComplete) override;
  HRESULT STDMETHODCALLTYPE DocumentLoaded(BSTR documentID) override;
  HRESULT STDMETHODCALLTYPE DocumentNew(BSTR documentID) override;
  HRESULT STDMETHODCALLTYPE DocumentBeforeNavigate(BSTR documentID, BSTR url, VARIANT_BOOL* cancel) override;
  HRESULT STDMETHODCALLTYPE DocumentNavigate(BSTR url) override;
  HRESULT STDMETHODCALLTYPE MarkupComplete(BSTR markupID) override;
  HRESULT STDMETHODCALLTYPE MouseAction(BSTR action, BSTR itemID) override;
  HRESULT STDMETHODCALLTYPE RClickAction(BSTR action, BSTR itemID) override;
  HRESULT STDMETHODCALLTYPE ItemAdd(int item, BSTR itemID) override;
  HRESULT STDMETHODCALLTYPE ItemDelete(int item, BSTR itemID) override;
  HRESULT STDMETHODCALLTYPE ItemChange(int item, BSTR itemID) override;
  HRESULT STDMETHODCALLTYPE ItemPick(int item, BSTR itemID) override;
  HRESULT STDMETHODCALLTYPE ItemSelect(int item, BSTR itemID) override;
  HRESULT STDMETHODCALLTYPE ItemActivate(int item, BSTR itemID) override;

  // IWorkspaceImporterMgr: the importer of a file (workspace_importer_manager.h);
  // it answers whether or not an application is known.
  HRESULT STDMETHODCALLTYPE GetImporter(BSTR FileName, IUnknown** ppunkImporter) override;

 private:
  KS3_App* m_app;  // not owned; null once let go
};

}  // namespace kestrane
