#include "components/host/host_main_frame.h"

#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "utility/vel_language.h"

namespace component_host {

namespace {

std::string CallText(BSTR text) { return ks::ToUtf8(ks::BstrView(text)); }

ks::wstring Text(BSTR text) { return ks::wstring(ks::BstrView(text)); }

}  // namespace

void HostMainFrame::Record(std::string call) {
  calls_.push_back(call);
  if (listener_) listener_(calls_.back());
}

HRESULT HostMainFrame::Perform(BSTR Verb, BSTR parameters, BSTR, VARIANT_BOOL async, VARIANT_BOOL* result) {
  if (!Verb || !result) return E_INVALIDARG;
  Record("Perform " + CallText(Verb) + " " + CallText(parameters) + (async == VARIANT_TRUE ? " async" : ""));
  *result = VARIANT_FALSE;
  VARIANT_BOOL takes = VARIANT_FALSE;
  if (!component_ || FAILED(component_->CheckPerform(Verb, parameters, &takes)) || takes != VARIANT_TRUE)
    return S_OK;
  // The component that takes a verb becomes the active one.
  component_->GetID(&active_);
  return component_->Perform(Verb, parameters, async, result);
}

HRESULT HostMainFrame::UpdateInterface(LONG fromComponentID) {
  Record("UpdateInterface " + std::to_string(fromComponentID));
  return S_OK;
}

HRESULT HostMainFrame::SetBusy(VARIANT_BOOL busyFlag) {
  Record(std::string("SetBusy ") + (busyFlag == VARIANT_TRUE ? "true" : "false"));
  if (app_) app_->SetBusy(busyFlag == VARIANT_TRUE);
  return S_OK;
}

HRESULT HostMainFrame::ResetConfigDocs() { return E_NOTIMPL; }

HRESULT HostMainFrame::InternetAvailable(VARIANT_BOOL*) { return E_NOTIMPL; }

HRESULT HostMainFrame::UpdateConfiguration() { return E_NOTIMPL; }

HRESULT HostMainFrame::SwitchActiveComponent(LONG componentID) {
  Record("SwitchActiveComponent " + std::to_string(componentID));
  LONG own = -1;
  if (component_ && SUCCEEDED(component_->GetID(&own)) && own == componentID) active_ = componentID;
  return S_OK;
}

HRESULT HostMainFrame::GetActiveComponent(LONG* componentID) {
  if (!componentID) return E_INVALIDARG;
  *componentID = active_;
  return S_OK;
}

HRESULT HostMainFrame::UpdateHistory(BSTR Verb, BSTR parameters, BSTR info) {
  Record("UpdateHistory " + CallText(Verb) + " " + CallText(parameters) + " " + CallText(info));
  return S_OK;
}

HRESULT HostMainFrame::GetCurrentFilename(BSTR* fileName) {
  if (!fileName) return E_INVALIDARG;
  Record("GetCurrentFilename");
  return ks::Guarded([&] {
    *fileName = ks::NewBstr(currentFilename_);
    return S_OK;
  });
}

HRESULT HostMainFrame::ActivatePlugin(BSTR, VARIANT_BOOL, VARIANT_BOOL*) { return E_NOTIMPL; }

HRESULT HostMainFrame::GetComponentByID(LONG, IDispatch** ppdispComponent) {
  if (ppdispComponent) *ppdispComponent = nullptr;
  return E_NOTIMPL;
}

HRESULT HostMainFrame::ConfigurePlugin(BSTR, VARIANT_BOOL*) { return E_NOTIMPL; }

HRESULT HostMainFrame::GetAppdetails(int* appId, int* buildNumber, int* LanguageID) {
  if (!appId || !buildNumber || !LanguageID) return E_INVALIDARG;
  Record("GetAppdetails");
  *appId = kAppId;
  *buildNumber = kBuildNumber;
  *LanguageID = VelGetUiLanguage() ? VelGetUiLanguage() : kVelDefaultLanguage;
  return S_OK;
}

HRESULT HostMainFrame::UpdateKestraneOfficeDialog() { return E_NOTIMPL; }

ks::wstring HostMainFrame::DocSetting(const ks::wstring& uid, const ks::wstring& name) const {
  auto found = settings_.find({uid, name});
  return found == settings_.end() ? ks::wstring() : found->second;
}

HRESULT HostMainFrame::ActivateComponent(BSTR compUID, BSTR internalLink, VARIANT_BOOL* res) {
  if (!res) return E_INVALIDARG;
  Record("ActivateComponent " + CallText(compUID) + " " + CallText(internalLink));
  const ks::wstring uid = Text(compUID);
  *res = documents_.count(uid) ? VARIANT_TRUE : VARIANT_FALSE;
  if (*res != VARIANT_TRUE) return S_OK;
  activeUid_ = uid;
  if (component_ && uid == ownUid_) component_->WindowActivate(VARIANT_TRUE);
  return S_OK;
}

HRESULT HostMainFrame::CreateComponent(WorksheetType, BSTR compUID, IDispatch** ppDispatch) {
  if (ppDispatch) *ppDispatch = nullptr;
  Record("CreateComponent " + CallText(compUID));
  return E_NOTIMPL;
}

HRESULT HostMainFrame::GetComponent(BSTR compUID, IDispatch** ppv) {
  if (!ppv) return E_INVALIDARG;
  *ppv = nullptr;
  Record("GetComponent " + CallText(compUID));
  if (!component_ || ownUid_.empty() || Text(compUID) != ownUid_) return E_INVALIDARG;
  return component_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(ppv));
}

HRESULT HostMainFrame::GetActiveComponentUID(BSTR* compUID) {
  if (!compUID) return E_INVALIDARG;
  Record("GetActiveComponentUID");
  return ks::Guarded([&] {
    *compUID = ks::NewBstr(activeUid_);
    return S_OK;
  });
}

HRESULT HostMainFrame::GetComponentUIDfromName(BSTR compName, BSTR* compUID) {
  if (!compUID) return E_INVALIDARG;
  Record("GetComponentUIDfromName " + CallText(compName));
  ks::wstring uid;
  for (const auto& [key, name] : documents_)
    if (name == Text(compName)) uid = key;
  return ks::Guarded([&] {
    *compUID = ks::NewBstr(uid);
    return S_OK;
  });
}

HRESULT HostMainFrame::OpenDocument(BSTR compUID, BSTR, BSTR bstrFilePath) {
  Record("OpenDocument " + CallText(compUID) + " " + CallText(bstrFilePath));
  return E_NOTIMPL;
}

HRESULT HostMainFrame::ImportDocument(BSTR compUID, BSTR bstrFilePath) {
  Record("ImportDocument " + CallText(compUID) + " " + CallText(bstrFilePath));
  return E_NOTIMPL;
}

HRESULT HostMainFrame::UpdateComponent(BSTR compUID) {
  Record("UpdateComponent " + CallText(compUID));
  return E_NOTIMPL;
}

HRESULT HostMainFrame::SetDocSetting(BSTR compUID, BSTR Name, BSTR value, VARIANT_BOOL* res) {
  Record("SetDocSetting " + CallText(compUID) + " " + CallText(Name) + " " + CallText(value));
  settings_[{Text(compUID), Text(Name)}] = Text(value);
  if (res) *res = VARIANT_TRUE;
  return S_OK;
}

HRESULT HostMainFrame::GetDocSetting(BSTR compUID, BSTR Name, BSTR* value, BSTR defValue, VARIANT_BOOL* res) {
  if (!value) return E_INVALIDARG;
  Record("GetDocSetting " + CallText(compUID) + " " + CallText(Name));
  auto found = settings_.find({Text(compUID), Text(Name)});
  if (res) *res = found != settings_.end() ? VARIANT_TRUE : VARIANT_FALSE;
  return ks::Guarded([&] {
    *value = ks::NewBstr(found != settings_.end() ? found->second : Text(defValue));
    return S_OK;
  });
}

}  // namespace component_host
