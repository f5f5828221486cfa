// IKSUIContext: what a host of the UI library implements and hands to the
// settings object (IKsuiSettings::SetAppContext) to get the first chance at
// every command of the library, to supply menus of its own and to adjust
// each popup before it shows.
//
// ResourceInstance: the module holding the host's menus ("IDM_<name>"),
// asked each time a menu is built; null, a failure or a throw is none.
// SetReader: declared for hosts; the library never calls it.
// ExecuteCommand: called with every command id before the library runs it;
// only *handled == VARIANT_TRUE (-1) means handled (the HRESULT is not
// looked at). PreTrackMenu: the filled popup bar (the command-bars
// control's bar object) before it shows; its result is ignored.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"

struct IKSUIContext : IDispatch {
  // The module handle travels as a 64-bit integer (a HMODULE is pointer-wide).
  virtual HRESULT STDMETHODCALLTYPE get_ResourceInstance(LONGLONG* module) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetReader(IUnknown* reader) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(LONG commandId, VARIANT_BOOL* handled) = 0;
  virtual HRESULT STDMETHODCALLTYPE PreTrackMenu(IDispatch* popup) = 0;

 protected:
  ~IKSUIContext() = default;
};
KS_DECLARE_IID(IKSUIContext, "{48C45F56-C54A-456C-9622-13D4B69B1AFC}");
KS_DISPATCH_TABLE(IKSUIContext,
  ks::DispPropGet<&IKSUIContext::get_ResourceInstance>(u"ResourceInstance", 1),
  ks::DispMethod<&IKSUIContext::SetReader>(u"SetReader", 100),
  ks::DispMethod<&IKSUIContext::ExecuteCommand>(u"ExecuteCommand", 101),
  ks::DispMethod<&IKSUIContext::PreTrackMenu>(u"PreTrackMenu", 102))
