// ks::LateInvoke: a late-bound call by dispatch id, as a script makes it:
// the arguments in written order (Invoke takes them last first), a property
// put taking its one value as the named DISPID_PROPERTYPUT argument, and a
// DISP_E_EXCEPTION answered with the exception's own scode.
//
//   ks::Variant caption;
//   if (SUCCEEDED(ks::LateInvoke(control, 2, DISPATCH_PROPERTYGET, {}, &caption))) ...
//   ks::LateInvoke(bars, 9, DISPATCH_METHOD, {ks::Variant(1)}, nullptr);
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace ks {

inline HRESULT LateInvoke(IDispatch* object, DISPID id, WORD kind, std::initializer_list<Variant> args,
                          VARIANT* result) {
  if (!object) return E_POINTER;
  std::vector<VARIANTARG> reversed;
  reversed.reserve(args.size());
  for (auto it = args.end(); it != args.begin();) reversed.push_back(*--it);
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  if (kind == DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  Variant local;
  EXCEPINFO error{};
  HRESULT hr = object->Invoke(id, IID_NULL, 0, kind, &params, result ? result : &local, &error, nullptr);
  if (hr == DISP_E_EXCEPTION) hr = FAILED(error.scode) ? error.scode : E_FAIL;
  SysFreeString(error.bstrSource);
  SysFreeString(error.bstrDescription);
  SysFreeString(error.bstrHelpFile);
  return hr;
}

}  // namespace ks
