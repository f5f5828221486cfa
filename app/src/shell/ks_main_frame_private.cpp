#include "app/src/shell/ks_main_frame_private.h"

#include "app/src/frame/ks3_frame_window.h"
#include "app/src/shell/ks3_app.h"
#include "app/src/shell/wait_cursor.h"
#include "app/src/shell/workspace_importer_manager.h"
#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "platform/net/url_download.h"
#include "platform/ui/message_box.h"
#include "utility/ui/vel_message_dlg.h"

namespace kestrane {
namespace {

constexpr const WCHAR* kNoHistory = u"(NoHistory)";

}  // namespace

// Each call reaches the application only while it holds this object.
#define KS_MAIN_FRAME_APP(app)       \
  KS3_App* app = m_app;              \
  if (!app) return E_UNEXPECTED

HRESULT KS_MainFramePrivate::Perform(BSTR Verb, BSTR parameters, BSTR, VARIANT_BOOL async, VARIANT_BOOL* result) {
  KS_MAIN_FRAME_APP(app);
  if (!result) return E_INVALIDARG;
  return ks::Guarded([&] {
    *result = ks::ToVariantBool(app->Perform(Verb, parameters, async == VARIANT_TRUE));
    return S_OK;
  });
}

HRESULT KS_MainFramePrivate::UpdateInterface(LONG) {
  KS_MAIN_FRAME_APP(app);
  return ks::Guarded([&] {
    app->UpdateTitle();
    return S_OK;
  });
}

HRESULT KS_MainFramePrivate::SetBusy(VARIANT_BOOL busyFlag) {
  KS_MAIN_FRAME_APP(app);
  app->SetBusy(busyFlag == VARIANT_TRUE);
  return S_OK;
}

HRESULT KS_MainFramePrivate::ResetConfigDocs() {
  KS_MAIN_FRAME_APP(app);
  return ks::Guarded([&] {
    app->UpdateTitle();
    KS3_AutomationModel& model = app->Model();
    model.CopyStartPageFiles();
    model.LoadRecentDocuments();
    model.WriteConfigurationXml();
    model.WriteImportersXml();
    model.WriteExportersXml();
    model.WritePluginsXml();
    model.WriteStartPageData();
    return S_OK;
  });
}

HRESULT KS_MainFramePrivate::InternetAvailable(VARIANT_BOOL* connected) {
  KS_MAIN_FRAME_APP(app);
  if (!connected) return E_INVALIDARG;
  DWORD flags = 0;
  *connected = ks::ToVariantBool(InternetGetConnectedState(&flags, 0) != FALSE);
  return S_OK;
}

HRESULT KS_MainFramePrivate::UpdateConfiguration() {
  KS_MAIN_FRAME_APP(app);
  return ks::Guarded([&] {
    WaitCursor busy;
    KS3_AutomationModel& model = app->Model();
    model.WriteConfigurationXml();
    model.WriteImportersXml();
    model.WriteExportersXml();
    model.WritePluginsXml();
    return S_OK;
  });
}

HRESULT KS_MainFramePrivate::SwitchActiveComponent(LONG componentID) {
  KS_MAIN_FRAME_APP(app);
  return ks::Guarded([&] {
    app->SelectTab(componentID);
    app->SwitchComponent(componentID, false);
    return S_OK;
  });
}

HRESULT KS_MainFramePrivate::GetActiveComponent(LONG* componentID) {
  KS_MAIN_FRAME_APP(app);
  if (!componentID) return E_INVALIDARG;
  *componentID = app->ActiveComponentId();
  return S_OK;
}

HRESULT KS_MainFramePrivate::UpdateHistory(BSTR, BSTR parameters, BSTR info) {
  KS_MAIN_FRAME_APP(app);
  if (ks::BstrView(info) == ks::WView(kNoHistory)) return S_OK;
  return ks::Guarded([&] {
    app->Model().AddRecentDocument(parameters ? parameters : u"", info ? info : u"");
    return S_OK;
  });
}

HRESULT KS_MainFramePrivate::GetCurrentFilename(BSTR* fileName) {
  KS_MAIN_FRAME_APP(app);
  if (!fileName) return E_INVALIDARG;
  return ks::Guarded([&] {
    ks::Variant answer;
    ks::Bstr member(u"GetDocumentName");
    if (app->InvokeComponentMethod(member.Get(), &answer, ks::Variant::Missing(), ks::Variant::Missing(),
                                   ks::Variant::Missing()) &&
        answer.vt == VT_BSTR)
      *fileName = SysAllocString(answer.bstrVal ? answer.bstrVal : u"");
    return S_OK;
  });
}

HRESULT KS_MainFramePrivate::ActivatePlugin(BSTR pluginID, VARIANT_BOOL flag, VARIANT_BOOL* res) {
  KS_MAIN_FRAME_APP(app);
  if (!res) return E_INVALIDARG;
  *res = ks::ToVariantBool(app->SetAddinEnabled(pluginID ? pluginID : u"", flag == VARIANT_TRUE));
  return S_OK;
}

HRESULT KS_MainFramePrivate::GetComponentByID(LONG componentID, IDispatch** ppdispComponent) {
  KS_MAIN_FRAME_APP(app);
  if (!ppdispComponent) return E_INVALIDARG;
  *ppdispComponent = app->GetComponentDispatch(componentID);
  return S_OK;
}

HRESULT KS_MainFramePrivate::ConfigurePlugin(BSTR pluginID, VARIANT_BOOL* res) {
  KS_MAIN_FRAME_APP(app);
  if (!res) return E_INVALIDARG;
  return ks::Guarded([&] {
    const bool done = app->ShowAddinDialog(pluginID ? pluginID : u"");
    *res = ks::ToVariantBool(done);
    if (!done)
      VelMessageBox(app->GetFrameWindow(), app->Texts().Get(kTextAddinSetupFailed).c_str(), nullptr, nullptr,
                    MB_ICONINFORMATION);
    return S_OK;
  });
}

HRESULT KS_MainFramePrivate::GetAppdetails(int* appId, int* buildNumber, int* LanguageID) {
  KS_MAIN_FRAME_APP(app);
  if (!appId || !buildNumber || !LanguageID) return E_INVALIDARG;
  *appId = KS3_App::kAppId;
  *buildNumber = KS3_App::kBuildNumber;
  *LanguageID = app->UiLanguage();
  return S_OK;
}

HRESULT KS_MainFramePrivate::UpdateKestraneOfficeDialog() {
  KS_MAIN_FRAME_APP(app);
  app->NotifyReaderHost();
  return S_OK;
}

// The events, each passed on as the Application object's of the same name.
#define KS_MAIN_FRAME_EVENT(call)  \
  KS_MAIN_FRAME_APP(app);          \
  return ks::Guarded([&] { return app->Events().call; })

HRESULT KS_MainFramePrivate::WorkspaceOpen() { KS_MAIN_FRAME_EVENT(WorkspaceOpen()); }
HRESULT KS_MainFramePrivate::WorkspaceBeforeClose(VARIANT_BOOL* cancel) {
  KS_MAIN_FRAME_EVENT(WorkspaceBeforeClose(cancel));
}
HRESULT KS_MainFramePrivate::WorkspaceClose() { KS_MAIN_FRAME_EVENT(WorkspaceClose()); }
HRESULT KS_MainFramePrivate::WorkspaceBeforeSave(VARIANT_BOOL* cancel) {
  KS_MAIN_FRAME_EVENT(WorkspaceBeforeSave(cancel));
}
HRESULT KS_MainFramePrivate::WorkspaceSave() { KS_MAIN_FRAME_EVENT(WorkspaceSave()); }
HRESULT KS_MainFramePrivate::WorkspaceImport() { KS_MAIN_FRAME_EVENT(WorkspaceImport()); }
HRESULT KS_MainFramePrivate::DocumentAdd(BSTR documentID) { KS_MAIN_FRAME_EVENT(DocumentAdd(documentID)); }
HRESULT KS_MainFramePrivate::DocumentRemove(BSTR documentID) { KS_MAIN_FRAME_EVENT(DocumentRemove(documentID)); }
HRESULT KS_MainFramePrivate::DocumentActivate(BSTR documentID) { KS_MAIN_FRAME_EVENT(DocumentActivate(documentID)); }
HRESULT KS_MainFramePrivate::DocumentDeactivate(BSTR documentID) {
  KS_MAIN_FRAME_EVENT(DocumentDeactivate(documentID));
}
HRESULT KS_MainFramePrivate::DocumentRename(BSTR documentID, BSTR newName) {
  KS_MAIN_FRAME_EVENT(DocumentRename(documentID, newName));
}
HRESULT KS_MainFramePrivate::DocumentReorder(BSTR documentID) { KS_MAIN_FRAME_EVENT(DocumentReorder(documentID)); }
HRESULT KS_MainFramePrivate::DocumentReadProgress(SHORT percent) { KS_MAIN_FRAME_EVENT(DocumentReadProgress(percent)); }
HRESULT KS_MainFramePrivate::DocumentWriteProgress(SHORT percent) {
  KS_MAIN_FRAME_EVENT(DocumentWriteProgress(percent));
}
HRESULT KS_MainFramePrivate::DocumentLoaded(BSTR documentID) { KS_MAIN_FRAME_EVENT(DocumentLoaded(documentID)); }
HRESULT KS_MainFramePrivate::DocumentNew(BSTR documentID) { KS_MAIN_FRAME_EVENT(DocumentNew(documentID)); }
HRESULT KS_MainFramePrivate::DocumentBeforeNavigate(BSTR documentID, BSTR url, VARIANT_BOOL* cancel) {
  KS_MAIN_FRAME_EVENT(DocumentBeforeNavigate(documentID, url, cancel));
}
HRESULT KS_MainFramePrivate::DocumentNavigate(BSTR url) { KS_MAIN_FRAME_EVENT(DocumentNavigate(url)); }
HRESULT KS_MainFramePrivate::MarkupComplete(BSTR markupID) { KS_MAIN_FRAME_EVENT(MarkupComplete(markupID)); }
HRESULT KS_MainFramePrivate::MouseAction(BSTR action, BSTR itemID) { KS_MAIN_FRAME_EVENT(MouseAction(action, itemID)); }
HRESULT KS_MainFramePrivate::RClickAction(BSTR action, BSTR itemID) {
  KS_MAIN_FRAME_EVENT(RClickAction(action, itemID));
}
HRESULT KS_MainFramePrivate::ItemAdd(int item, BSTR itemID) { KS_MAIN_FRAME_EVENT(ItemAdd(item, itemID)); }
HRESULT KS_MainFramePrivate::ItemDelete(int item, BSTR itemID) { KS_MAIN_FRAME_EVENT(ItemDelete(item, itemID)); }
HRESULT KS_MainFramePrivate::ItemChange(int item, BSTR itemID) { KS_MAIN_FRAME_EVENT(ItemChange(item, itemID)); }
HRESULT KS_MainFramePrivate::ItemPick(int item, BSTR itemID) { KS_MAIN_FRAME_EVENT(ItemPick(item, itemID)); }
HRESULT KS_MainFramePrivate::ItemSelect(int item, BSTR itemID) { KS_MAIN_FRAME_EVENT(ItemSelect(item, itemID)); }
HRESULT KS_MainFramePrivate::ItemActivate(int item, BSTR itemID) { KS_MAIN_FRAME_EVENT(ItemActivate(item, itemID)); }

#undef KS_MAIN_FRAME_EVENT
#undef KS_MAIN_FRAME_APP

HRESULT KS_MainFramePrivate::GetImporter(BSTR FileName, IUnknown** ppunkImporter) {
  return GetImporterForFile(FileName, ppunkImporter);
}

}  // namespace kestrane
