#include "framework/src/ks3_auto_base_component.h"

#include "utility/vel_com_error.h"
#include "utility/vel_res_string.h"

HRESULT KS3_AutoBaseComponentCore::Name(BSTR* pVal) const {
  if (!pVal) return E_INVALIDARG;
  return m_component->GetName(pVal);
}

HRESULT KS3_AutoBaseComponentCore::ID(LONG* pVal) const {
  if (!pVal) return E_INVALIDARG;
  return m_component->GetID(pVal);
}

ks::ComPtr<IKS_AppPrivate> KS3_AutoBaseComponentCore::Host() const {
  ks::ComPtr<IUnknown> mainFrame;
  ks::ComPtr<IKS_AppPrivate> host;
  if (SUCCEEDED(m_component->GetMainFrame(mainFrame.Put())) && mainFrame)
    mainFrame->QueryInterface(IID_IKS_AppPrivate, host.PutVoid());
  return host;
}

HRESULT KS3_AutoBaseComponentCore::ActiveWindow(VARIANT_BOOL* pVal) const {
  if (!pVal) return E_INVALIDARG;
  *pVal = VARIANT_FALSE;
  const ks::ComPtr<IKS_AppPrivate> host = Host();
  if (!host) return S_OK;
  LONG own = -1, active = 0;
  m_component->GetID(&own);
  host->GetActiveComponent(&active);
  *pVal = own == active ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT KS3_AutoBaseComponentCore::SetActive() const {
  if (const ks::ComPtr<IKS_AppPrivate> host = Host()) {
    LONG own = -1;
    m_component->GetID(&own);
    host->SwitchActiveComponent(own);
  }
  return S_OK;
}

HRESULT KS3_AutoBaseComponentCore::DoCommand(BSTR Command, BSTR Parameters, VARIANT_BOOL async) const {
  if (!Command) return E_INVALIDARG;
  VARIANT_BOOL done = VARIANT_FALSE;
  const HRESULT hr = m_component->Perform(Command, Parameters, async, &done);
  if (async != 0) return hr;
  return done == VARIANT_TRUE ? hr : E_FAIL;
}

HRESULT KS3_AutoBaseComponentCore::DoCommand2(BSTR Command, VARIANT parameter, VARIANT* Return) const {
  if (!Command) return E_INVALIDARG;
  return m_component->Perform2(Command, parameter, Return);
}

void KS3_AutoBaseComponentCore::ShowClientMessage(const WCHAR* text) const {
  if (text) {
    m_component->SetClientMessage(text);
    return;
  }
  WCHAR loaded[kClientMessageTextLength] = {};
  if (HMODULE module = m_component->GetLanguageModule())
    VelResString::Load(module, kDefaultClientMessageText, loaded, kClientMessageTextLength);
  m_component->SetClientMessage(loaded);
}

void KS3_AutoBaseComponentCore::RefreshHostInterface() const {
  const ks::ComPtr<IKS_AppPrivate> host = Host();
  if (!host) throw VelComError(E_POINTER, IID_IKS_AppPrivate);
  VelCheck(host->UpdateInterface(kRefreshSender), IID_IKS_AppPrivate);
}
