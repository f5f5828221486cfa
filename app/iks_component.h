// IKSComponent: what an outside component implements to be hosted in a tab
// of the main program when a script hands it to Components.Add. The host
// calls nothing else of it: it never receives verbs and is told nothing of
// the host.
//
//   Components.Add(myComponent)            ' returns its id, "5000" for the first
//
// Window handles travel as 32-bit numbers (the window layer's handles are
// small numbers that fit).
#pragma once

#include "platform/com/com.h"
#include "platform/com/dispatchtable.h"
#include "platform/ui/window_types.h"

struct IKSComponent : IDispatch {
  // Creates the component's window as a child of hwndParent.
  virtual HRESULT STDMETHODCALLTYPE CreateComponentWindow(LONG hwndParent, LONG* hwndComponent) = 0;
  // The component's name (the tab's caption).
  virtual HRESULT STDMETHODCALLTYPE GetName(BSTR* name) = 0;
  // The file of the component's resources (its tab icon is icon 1 there).
  virtual HRESULT STDMETHODCALLTYPE GetResourceDll(BSTR* dll) = 0;
  virtual HRESULT STDMETHODCALLTYPE ActivateWindow(VARIANT_BOOL activate) = 0;
  virtual HRESULT STDMETHODCALLTYPE TranslateAcceleratorW(MSG* lpMsg, VARIANT_BOOL* translated) = 0;

 protected:
  ~IKSComponent() = default;
};
KS_DECLARE_IID(IKSComponent, "{06B286E1-C57D-4505-94A7-FC6698DD3B6E}");
inline constexpr IID IID_IKSComponent = ks::IidOf<IKSComponent>();

enum KSComponentDispId : DISPID {
  kKSComponentCreateComponentWindow = 100,
  kKSComponentGetName = 101,
  kKSComponentGetResourceDll = 102,
  kKSComponentActivateWindow = 103,
  kKSComponentTranslateAccelerator = 104,
};

// A MSG* cannot come late-bound, so TranslateAcceleratorW stays out of the table.
KS_DISPATCH_TABLE(IKSComponent,
  ks::DispMethod<&IKSComponent::CreateComponentWindow>(u"CreateComponentWindow", kKSComponentCreateComponentWindow),
  ks::DispMethod<&IKSComponent::GetName>(u"GetName", kKSComponentGetName),
  ks::DispMethod<&IKSComponent::GetResourceDll>(u"GetResourceDll", kKSComponentGetResourceDll),
  ks::DispMethod<&IKSComponent::ActivateWindow>(u"ActivateWindow", kKSComponentActivateWindow))
