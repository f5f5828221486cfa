/*
 * Hosts a COM component inside a tab window: it creates the component from a ProgID and then
 * forwards window, keyboard and verb calls to it. A new object has no component until
 * CreateComponentObject stores one; before that the forwarding calls do nothing or return E_FAIL.
 * Size changes arrive as observer calls to Update and reach the component as its tab window's
 * current client size.
 */
#include "app/src/components/ks3_std_component.h"

#include "app/src/frame/ks3_component_tabs.h"
#include "app/src/shell/ks3_app.h"
#include "platform/com/activation.h"
#include "platform/ui/window.h"
#include "utility/vel_error.h"

namespace kestrane {

KS3_StdComponent::KS3_StdComponent(KS3_App* app, KS3_ComponentTabWindow* tabWindow, ks::wstring name,
                                   ks::wstring dll)
    : KS3_BaseComponent(app, tabWindow), m_name(std::move(name)), m_dll(std::move(dll)) {
  if (m_tabWindow) m_tabWindow->AddObserver(this);
}

KS3_StdComponent::~KS3_StdComponent() {
  // Unregistering comes before the release, so teardown code run by the component cannot bring a
  // size notification back to an object that is being destroyed.
  if (m_tabWindow) m_tabWindow->RemoveObserver(this);
  m_component = nullptr;  // the host's last reference
}

void KS3_StdComponent::CreateComponentObject(const WCHAR* progId) {
  CLSID clsid{};
  ks::ComPtr<IUnknown> object;
  // An unknown ProgID, a failed creation and a success that delivers no object all end in the same
  // error.
  if (FAILED(CLSIDFromProgID(progId, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, ks::IidOf<IUnknown>(), object.PutVoid())) || !object)
    throw VelError(m_owner->Texts().Format(kTextComponentNotCreated, {progId}).c_str());
  ks::ComPtr<IKS_ComponentPrivate> component;
  if (FAILED(object->QueryInterface(IID_IKS_ComponentPrivate, component.PutVoid())) || !component)
    throw VelError(m_owner->Texts().Format(kTextNotAComponent, {progId}).c_str());
  // Stored only after both checks, so a throw above leaves the member as it was, and before
  // Initialize, so a call that comes back to this host during initialisation already finds the
  // component.
  m_component = component;
  ks::ComPtr<IUnknown> mainFrame = m_owner->GetMainFrameUnknown();
  // The application and the tab window go by address: the component is
  // built on the same utility source and uses them as its VelApp and
  // VelWinBase.
  m_component->Initialize(reinterpret_cast<LONG*>(static_cast<VelApp*>(m_owner)),
                          reinterpret_cast<LONG*>(static_cast<VelWinBase*>(m_tabWindow)), mainFrame.Get(),
                          m_owner->Model().ApplicationDispatch());
  if (IDispatch* office = m_owner->GetOfficeApplication()) m_component->PutExternalApplication(office);
}

IDispatch* KS3_StdComponent::GetDispatch() {
  IDispatch* dispatch = nullptr;
  // The reference added by QueryInterface passes to the caller, who must release it. The result is
  // null without a component or when it has no IDispatch.
  if (m_component) m_component->QueryInterface(ks::IidOf<IDispatch>(), reinterpret_cast<void**>(&dispatch));
  return dispatch;
}

void KS3_StdComponent::WindowShow(int showCommand) {
  if (m_component) m_component->WindowShow(showCommand);
}

void KS3_StdComponent::WindowResize() {
  if (!m_component || !m_tabWindow) return;
  RECT client{};
  GetClientRect(m_tabWindow->GetHwnd(), &client);
  m_component->WindowResize(client.right - client.left, client.bottom - client.top);
}

// The rectangle passed in is ignored; WindowResize reads the client area again, so a notification
// and a direct call give the component the same size.
bool KS3_StdComponent::Update(const RECT&) {
  WindowResize();
  return true;
}

void KS3_StdComponent::WindowAnchor(int anchorBits, int margin) {
  if (m_component) m_component->WindowAnchor(anchorBits, margin);
}

void KS3_StdComponent::WindowActivate(bool active) {
  // VARIANT_TRUE is -1, not 1, so the bool is converted explicitly rather than passed through.
  if (m_component) m_component->WindowActivate(active ? VARIANT_TRUE : VARIANT_FALSE);
}

HRESULT KS3_StdComponent::TranslateAcceleratorW(MSG* message) {
  return m_component ? m_component->TranslateAcceleratorW(message) : E_FAIL;
}

// Without a component, *result is left untouched, so callers must check the HRESULT before reading
// it. The same holds for the four verb calls below.
HRESULT KS3_StdComponent::Perform(BSTR verb, BSTR parameters, VARIANT_BOOL async, VARIANT_BOOL* result) {
  return m_component ? m_component->Perform(verb, parameters, async, result) : E_FAIL;
}

HRESULT KS3_StdComponent::CheckPerform(BSTR verb, BSTR parameters, VARIANT_BOOL* result) {
  return m_component ? m_component->CheckPerform(verb, parameters, result) : E_FAIL;
}

HRESULT KS3_StdComponent::CheckUIState(BSTR verb, VARIANT_BOOL* result) {
  return m_component ? m_component->CheckUIState(verb, result) : E_FAIL;
}

HRESULT KS3_StdComponent::Perform2(BSTR verb, VARIANT parameter, VARIANT* result) {
  return m_component ? m_component->Perform2(verb, parameter, result) : E_FAIL;
}

HRESULT KS3_StdComponent::CheckPerform2(BSTR verb, VARIANT parameter, VARIANT_BOOL* result) {
  return m_component ? m_component->CheckPerform2(verb, parameter, result) : E_FAIL;
}

}  // namespace kestrane
