// An add-in's own set-up dialog: an add-in object that answers this dual
// interface beside IDTExtensibility2 offers it on the plug-ins page, and
// the main program calls Setup with its frame window as the parent.
//
//   ks::ComPtr<IKSPlugin> plugin;
//   VARIANT_BOOL changed = VARIANT_FALSE;
//   if (SUCCEEDED(addin->QueryInterface(ks::IidOf<IKSPlugin>(), plugin.PutVoid())))
//     plugin->Setup(static_cast<LONG>(reinterpret_cast<intptr_t>(frame)), &changed);
//
// Window handles fit in 32 bits.
#pragma once

#include "platform/com/com.h"
#include "platform/com/dispatchtable.h"

struct IKSPlugin : IDispatch {
  // Shows the add-in's set-up dialog owned by hwndParent; result tells
  // whether the user changed anything.
  virtual HRESULT STDMETHODCALLTYPE Setup(LONG hwndParent, VARIANT_BOOL* result) = 0;

 protected:
  ~IKSPlugin() = default;
};
KS_DECLARE_IID(IKSPlugin, "{46E16141-4F73-426D-8435-1002E6B2197C}");

KS_DISPATCH_TABLE(IKSPlugin, ks::DispMethod<&IKSPlugin::Setup>(u"Setup", 100))
