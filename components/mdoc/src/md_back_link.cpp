/*
 * Passes each call on to the component behind m_component, which is tested every time because the
 * link can be without one. Boolean and most pointer results are cleared before forwarding, so
 * callers find a defined value even when nothing is there to answer. Without a component the calls
 * fail, except the two document settings calls, which still succeed.
 */
#include "components/mdoc/src/md_back_link.h"

#include "components/mdoc/src/mdoc_component.h"

namespace mdoc {

HRESULT KS_MDBackLink::QueryOtherInterface(REFIID riid, void** ppv) {
  if (!m_component) return E_NOINTERFACE;
  return m_component->QueryOtherInterface(riid, ppv);
}

HRESULT KS_MDBackLink::ActivateComponent(BSTR compUID, BSTR internalLink, VARIANT_BOOL* res) {
  // The result pointer is optional here, and it is cleared first so that the E_FAIL path leaves it
  // false.
  if (res) *res = VARIANT_FALSE;
  return m_component ? m_component->ActivateComponent(compUID, internalLink, res) : E_FAIL;
}

HRESULT KS_MDBackLink::CreateComponent(WorksheetType type, BSTR compUID, IDispatch** ppDispatch) {
  if (ppDispatch) *ppDispatch = nullptr;
  return m_component ? m_component->CreateComponent(type, compUID, ppDispatch) : E_FAIL;
}

HRESULT KS_MDBackLink::GetComponent(BSTR compUID, IDispatch** ppv) {
  if (ppv) *ppv = nullptr;
  return m_component ? m_component->GetComponent(compUID, ppv) : E_FAIL;
}

HRESULT KS_MDBackLink::GetActiveComponentUID(BSTR* compUID) {
  if (compUID) *compUID = nullptr;
  return m_component ? m_component->GetActiveComponentUID(compUID) : E_FAIL;
}

HRESULT KS_MDBackLink::GetComponentUIDfromName(BSTR compName, BSTR* compUID) {
  if (compUID) *compUID = nullptr;
  return m_component ? m_component->GetComponentUIDfromName(compName, compUID) : E_FAIL;
}

HRESULT KS_MDBackLink::OpenDocument(BSTR compUID, BSTR bstrName, BSTR bstrFilePath) {
  return m_component ? m_component->OpenDocument(compUID, bstrName, bstrFilePath) : E_FAIL;
}

HRESULT KS_MDBackLink::ImportDocument(BSTR compUID, BSTR bstrFilePath) {
  return m_component ? m_component->ImportDocument(compUID, bstrFilePath) : E_FAIL;
}

HRESULT KS_MDBackLink::UpdateComponent(BSTR compUID) {
  return m_component ? m_component->UpdateComponent(compUID) : E_FAIL;
}

HRESULT KS_MDBackLink::SetDocSetting(BSTR compUID, BSTR Name, BSTR value, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  // Without a component this answers S_OK with res false, so callers must look at res and not only
  // at the HRESULT.
  return m_component ? m_component->SetDocSetting(compUID, Name, value, res) : S_OK;
}

HRESULT KS_MDBackLink::GetDocSetting(BSTR compUID, BSTR Name, BSTR* value, BSTR defValue, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return m_component ? m_component->GetDocSetting(compUID, Name, value, defValue, res) : S_OK;
}

}  // namespace mdoc
