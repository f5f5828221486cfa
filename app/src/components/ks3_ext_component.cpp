/*
 * Hosts a script's component through two nested windows: a child window of this object inside the
 * tab window, and the component's own window inside that child. CreateWindow builds them from the
 * outside in, and later size changes travel the same way, from the tab's client area to the child
 * and on to the component. Either window may be missing, so the methods test the handles they use.
 */
#include "app/src/components/ks3_ext_component.h"

#include "app/src/frame/ks3_component_tabs.h"
#include "app/src/shell/ks3_app.h"
#include "platform/com/bstr.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "utility/vel_error.h"

namespace kestrane {

KS3_ExtComponent::KS3_ExtComponent(KS3_App* app, KS3_ComponentTabWindow* tabWindow)
    : KS3_BaseComponent(app, tabWindow) {}

KS3_ExtComponent::~KS3_ExtComponent() {
  // Ends the registration made in CreateWindow, so that the tab window keeps no pointer to a
  // destroyed observer.
  if (m_tabWindow) m_tabWindow->RemoveObserver(this);
  m_component = nullptr;
  // The child window goes with the window base.
}

void KS3_ExtComponent::CreateWindow(IKSComponent* component) {
  try {
    // The child must exist first because its handle is passed to the component as the parent. If
    // this throws, m_component stays null, and the name, library and dispatch come back empty.
    Create(m_owner, u"KS3_ExtComponent", m_tabWindow, false);
    if (m_tabWindow) m_tabWindow->AddObserver(this);
    m_component = component;
    // The interface carries window handles as LONG. Windows handles have only 32 significant bits,
    // so the casts through LONG_PTR restore them in a 64-bit process too.
    LONG window = 0;
    if (m_component &&
        SUCCEEDED(m_component->CreateComponentWindow(static_cast<LONG>(reinterpret_cast<LONG_PTR>(GetHwnd())),
                                                     &window)))
      m_componentWindow = reinterpret_cast<HWND>(static_cast<LONG_PTR>(window));
  } catch (...) {
    // A component whose window failed to appear still gets its tab.
  }
}

IDispatch* KS3_ExtComponent::GetDispatch() {
  IDispatch* dispatch = nullptr;
  // QueryInterface adds the reference that the caller has to release.
  if (m_component) m_component->QueryInterface(ks::IidOf<IDispatch>(), reinterpret_cast<void**>(&dispatch));
  return dispatch;
}

void KS3_ExtComponent::WindowShow(int showCommand) {
  if (GetHwnd()) Show(showCommand, true);
  if (m_componentWindow) ShowWindow(m_componentWindow, showCommand);
}

void KS3_ExtComponent::WindowResize() {
  if (!GetHwnd() || !m_tabWindow) return;
  RECT client{};
  GetClientRect(m_tabWindow->GetHwnd(), &client);
  Update(client);
}

void KS3_ExtComponent::OnSize() {
  UpdateRects();
  if (m_componentWindow) MoveWindow(m_componentWindow, 0, 0, GetClientWidth(), GetClientHeight(), TRUE);
}

void KS3_ExtComponent::OnDraw(HDC) {
  if (m_componentWindow) SendMessageW(m_componentWindow, WM_PAINT, 0, 0);
}

void KS3_ExtComponent::WindowDraw() {
  if (m_componentWindow) InvalidateRect(m_componentWindow, nullptr, FALSE);
}

void KS3_ExtComponent::WindowAnchor(int anchorBits, int margin) { Anchor(anchorBits, margin); }

void KS3_ExtComponent::WindowActivate(bool active) {
  if (m_component) m_component->ActivateWindow(active ? VARIANT_TRUE : VARIANT_FALSE);  // errors swallowed
}

ks::wstring KS3_ExtComponent::GetName() {
  ks::Bstr name;
  if (!m_component || FAILED(m_component->GetName(name.Out()))) return {};
  return ks::wstring(ks::BstrView(name.Get()));
}

ks::wstring KS3_ExtComponent::GetResourceDll() {
  ks::Bstr dll;
  if (!m_component || FAILED(m_component->GetResourceDll(dll.Out()))) return {};
  return ks::wstring(ks::BstrView(dll.Get()));
}

}  // namespace kestrane
