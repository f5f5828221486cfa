#include "framework/host/host_main_frame.h"

#include "platform/com/bstr.h"
#include "utility/vel_language.h"

namespace component_host {

namespace {

std::string CallText(BSTR text) { return ks::ToUtf8(ks::BstrView(text)); }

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

HRESULT HostMainFrame::UpdateInterface(LONG) {
  Record("UpdateInterface");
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

HRESULT HostMainFrame::UpdateHistory(BSTR, BSTR, BSTR) { return E_NOTIMPL; }

HRESULT HostMainFrame::GetCurrentFilename(BSTR*) { return E_NOTIMPL; }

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

}  // namespace component_host
