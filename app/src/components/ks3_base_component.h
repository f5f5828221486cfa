// KS3_BaseComponent: the host's side of one hosted component, as the rest
// of the main program sees it whatever kind of component stands behind:
// KS3_StdComponent for a registered component (its contract
// IKS_ComponentPrivate), KS3_ExtComponent for one a script added (its
// IKSComponent). It lives in the component's tab window.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/ui/window_types.h"

namespace kestrane {

class KS3_App;
class KS3_ComponentTabWindow;

class KS3_BaseComponent {
 public:
  KS3_BaseComponent(KS3_App* app, KS3_ComponentTabWindow* tabWindow) : m_owner(app), m_tabWindow(tabWindow) {}
  KS3_BaseComponent(const KS3_BaseComponent&) = delete;
  KS3_BaseComponent& operator=(const KS3_BaseComponent&) = delete;
  virtual ~KS3_BaseComponent() = default;

  // A new reference, or null.
  virtual IDispatch* GetDispatch() = 0;
  virtual void WindowShow(int showCommand) = 0;
  // Sizes the component to the client area of its tab window.
  virtual void WindowResize() = 0;
  virtual void WindowDraw() = 0;
  virtual void WindowAnchor(int anchorBits, int margin) = 0;
  virtual void WindowActivate(bool active) = 0;
  virtual HRESULT TranslateAcceleratorW(MSG* message) = 0;
  virtual HRESULT Perform(BSTR verb, BSTR parameters, VARIANT_BOOL async, VARIANT_BOOL* result) = 0;
  virtual HRESULT CheckPerform(BSTR verb, BSTR parameters, VARIANT_BOOL* result) = 0;
  virtual HRESULT CheckUIState(BSTR verb, VARIANT_BOOL* result) = 0;
  virtual HRESULT Perform2(BSTR verb, VARIANT parameter, VARIANT* result) = 0;
  virtual HRESULT CheckPerform2(BSTR verb, VARIANT parameter, VARIANT_BOOL* result) = 0;
  virtual ks::wstring GetName() = 0;
  virtual ks::wstring GetResourceDll() = 0;

  KS3_App* GetOwner() const { return m_owner; }
  KS3_ComponentTabWindow* GetTabWindow() const { return m_tabWindow; }

 protected:
  KS3_App* m_owner;
  KS3_ComponentTabWindow* m_tabWindow;
};

}  // namespace kestrane
