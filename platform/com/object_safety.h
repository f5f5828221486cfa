// IObjectSafety: what a control tells a web page's host about the safety of
// being scripted (INTERFACESAFE_FOR_UNTRUSTED_CALLER) and of being
// initialised from persisted data (INTERFACESAFE_FOR_UNTRUSTED_DATA).
//
//   DWORD supported = 0, enabled = 0;
//   safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled);
//   safety->SetInterfaceSafetyOptions(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
//                                     INTERFACESAFE_FOR_UNTRUSTED_CALLER);
#pragma once

#include "platform/base/types.h"
#include "platform/com/unknown.h"

#define INTERFACESAFE_FOR_UNTRUSTED_CALLER 0x00000001
#define INTERFACESAFE_FOR_UNTRUSTED_DATA 0x00000002

struct IObjectSafety : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetInterfaceSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetInterfaceSafetyOptions(REFIID riid, DWORD mask, DWORD enabled) = 0;

 protected:
  ~IObjectSafety() = default;
};
KS_DECLARE_IID(IObjectSafety, "{CB5BDC81-93C1-11CF-8F20-00805F2CD064}");
