// The first six members of a component's automation interface I (derived
// from IKS_ComponentAutomation, framework/iks_component_automation.h),
// written once: they forward to the component's own contract and, for
// activation, to the host's IKS_AppPrivate. IDispatch comes from I's
// dispatch table (KS_DISPATCH_TABLE), as every dual interface of the suite.
//
//   class Notes : public KS3_ComponentClass<Notes, IKSSampleComponent> { ... };   // binds the component
//   ShowClientMessage(nullptr);   // text 402 of the component's language module
//   RefreshHostInterface();       // the host refreshes its command bars
//
// It holds a plain pointer to the component that contains it (the
// component owns it). It catches nothing itself: failures come back as
// the HRESULTs of the contract members it forwards to.
#pragma once

#include "app/iks_app_private.h"
#include "framework/iks_component_automation.h"
#include "framework/src/ks3_base_component.h"
#include "platform/com/dispatchtable.h"

class KS3_AutoBaseComponentCore {
 public:
  static constexpr UINT kDefaultClientMessageText = 402;
  static constexpr size_t kClientMessageTextLength = 1024;
  // What UpdateInterface passes; the host does not interpret it.
  static constexpr LONG kRefreshSender = 30;

  HRESULT Name(BSTR* pVal) const;
  HRESULT ID(LONG* pVal) const;
  HRESULT ActiveWindow(VARIANT_BOOL* pVal) const;
  HRESULT SetActive() const;
  HRESULT DoCommand(BSTR Command, BSTR Parameters, VARIANT_BOOL async) const;
  HRESULT DoCommand2(BSTR Command, VARIANT parameter, VARIANT* Return) const;
  // Shows the text as the component's client message; null shows text 402
  // of the component's language module (empty without one).
  void ShowClientMessage(const WCHAR* text) const;
  // Asks the host to refresh its command bars (IKS_AppPrivate::UpdateInterface);
  // raises VelComError(E_POINTER) when the main frame has no IKS_AppPrivate,
  // and the failing HRESULT of the call.
  void RefreshHostInterface() const;

  KS3_BaseComponent* Component() const { return m_component; }
  void BindComponent(KS3_BaseComponent* component) { m_component = component; }

 private:
  // The host's callback face through the component's main frame; null
  // without a main frame or when it has none.
  ks::ComPtr<IKS_AppPrivate> Host() const;

  KS3_BaseComponent* m_component = nullptr;
};

template <class I>
class KS3_AutoBaseComponent : public ks::Dual<I> {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    // No type information object stands behind the dispatch table.
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* pVal) override { return m_core.Name(pVal); }
  HRESULT STDMETHODCALLTYPE get_ID(LONG* pVal) override { return m_core.ID(pVal); }
  HRESULT STDMETHODCALLTYPE get_ActiveWindow(VARIANT_BOOL* pVal) override { return m_core.ActiveWindow(pVal); }
  HRESULT STDMETHODCALLTYPE SetActive() override { return m_core.SetActive(); }
  HRESULT STDMETHODCALLTYPE DoCommand(BSTR Command, BSTR Parameters, VARIANT_BOOL async) override {
    return m_core.DoCommand(Command, Parameters, async);
  }
  HRESULT STDMETHODCALLTYPE DoCommand2(BSTR Command, VARIANT parameter, VARIANT* Return) override {
    return m_core.DoCommand2(Command, parameter, Return);
  }

  void ShowClientMessage(const WCHAR* text) const { m_core.ShowClientMessage(text); }
  void RefreshHostInterface() const { m_core.RefreshHostInterface(); }

 protected:
  void BindComponent(KS3_BaseComponent* component) { m_core.BindComponent(component); }

 private:
  KS3_AutoBaseComponentCore m_core;
};
