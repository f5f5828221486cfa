/*
 * Passes the workspace's component callbacks on to the host through one raw pointer, handing over
 * the arguments and returning the host's result unchanged. The host must call Forget before it
 * dies, because the workspace's reference can keep this link alive longer. After that the
 * callbacks answer E_UNEXPECTED without touching their out parameters, while events are still
 * answered with S_OK and dropped.
 */
#include "convert/quayside/src/quay_workspace_link.h"

#include "convert/quayside/src/quay_host_comp.h"

namespace quayside {

HRESULT QuayWorkspaceLink::ActivateComponent(BSTR compUID, BSTR internalLink, VARIANT_BOOL* res) {
  return host_ ? host_->ActivateComponent(compUID, internalLink, res) : E_UNEXPECTED;
}
HRESULT QuayWorkspaceLink::CreateComponent(WorksheetType type, BSTR compUID, IDispatch** ppDispatch) {
  return host_ ? host_->CreateComponent(type, compUID, ppDispatch) : E_UNEXPECTED;
}
HRESULT QuayWorkspaceLink::GetComponent(BSTR compUID, IDispatch** ppv) {
  return host_ ? host_->GetComponent(compUID, ppv) : E_UNEXPECTED;
}
HRESULT QuayWorkspaceLink::GetActiveComponentUID(BSTR* compUID) {
  return host_ ? host_->GetActiveComponentUID(compUID) : E_UNEXPECTED;
}
HRESULT QuayWorkspaceLink::GetComponentUIDfromName(BSTR compName, BSTR* compUID) {
  return host_ ? host_->GetComponentUIDfromName(compName, compUID) : E_UNEXPECTED;
}
HRESULT QuayWorkspaceLink::OpenDocument(BSTR compUID, BSTR bstrName, BSTR bstrFilePath) {
  return host_ ? host_->OpenDocument(compUID, bstrName, bstrFilePath) : E_UNEXPECTED;
}
HRESULT QuayWorkspaceLink::ImportDocument(BSTR compUID, BSTR bstrFilePath) {
  return host_ ? host_->ImportDocument(compUID, bstrFilePath) : E_UNEXPECTED;
}
HRESULT QuayWorkspaceLink::UpdateComponent(BSTR compUID) {
  return host_ ? host_->UpdateComponent(compUID) : E_UNEXPECTED;
}
HRESULT QuayWorkspaceLink::SetDocSetting(BSTR compUID, BSTR Name, BSTR value, VARIANT_BOOL* res) {
  return host_ ? host_->SetDocSetting(compUID, Name, value, res) : E_UNEXPECTED;
}
HRESULT QuayWorkspaceLink::GetDocSetting(BSTR compUID, BSTR Name, BSTR* value, BSTR defValue, VARIANT_BOOL* res) {
  return host_ ? host_->GetDocSetting(compUID, Name, value, defValue, res) : E_UNEXPECTED;
}
HRESULT QuayWorkspaceLink::SaveDocument(BSTR compUID) { return host_ ? host_->SaveDocument(compUID) : E_UNEXPECTED; }
HRESULT QuayWorkspaceLink::GetImporter(BSTR FileName, IUnknown** ppunkImporter) {
  return host_ ? host_->GetImporter(FileName, ppunkImporter) : E_UNEXPECTED;
}

// The count is set to 0 even though the call fails, so a caller that ignores the result sees no
// type information.
HRESULT QuayWorkspaceLink::GetTypeInfoCount(UINT* count) {
  if (count) *count = 0;
  return E_NOTIMPL;
}
HRESULT QuayWorkspaceLink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}
HRESULT QuayWorkspaceLink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT QuayWorkspaceLink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                  UINT*) {
  // This comes before the checks so that each return path leaves the caller an empty VARIANT.
  if (result) VariantInit(result);
  if (id != kWorkspaceEventWorksheetAdded || !host_ || !params || params->cArgs < 1) return S_OK;
  // Arguments arrive last first, so the event's first one, the UID, has the highest index: with
  // three arguments it is rgvarg[2]. A value that is not a BSTR is ignored.
  const VARIANT& uid = params->rgvarg[params->cArgs - 1];
  if (uid.vt == VT_BSTR) host_->OnWorksheetAdded(ks::BstrView(uid.bstrVal));
  return S_OK;
}

}  // namespace quayside
