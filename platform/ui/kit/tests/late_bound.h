// Late-bound calls for the kit's tests, as scripts and the suite's hosts
// make them: the arguments in declared order; the result, or a VT_ERROR
// variant holding the failure (an exception's code).
//
//   const ks::Variant bars = kit_test::Get(control, 1);
//   EXPECT_EQ(kit_test::Put(kit_test::Object(bars), 3, ks::Variant(true)), S_OK);
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/com/comptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace kit_test {

inline ks::Variant Call(IUnknown* object, DISPID id, WORD kind, std::initializer_list<ks::Variant> args = {}) {
  ks::ComPtr<IDispatch> late;
  if (!object || FAILED(object->QueryInterface(ks::IidOf<IDispatch>(), late.PutVoid()))) return ks::Variant();
  std::vector<VARIANTARG> reversed(args.begin(), args.end());
  std::reverse(reversed.begin(), reversed.end());
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  if (kind & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  ks::Variant result;
  EXCEPINFO error{};
  const HRESULT hr = late->Invoke(id, IID_NULL, 0, kind, &params, &result, &error, nullptr);
  if (FAILED(hr)) {
    ks::Variant failure;
    failure.vt = VT_ERROR;
    failure.scode = hr == DISP_E_EXCEPTION ? error.scode : hr;
    SysFreeString(error.bstrSource);
    SysFreeString(error.bstrDescription);
    SysFreeString(error.bstrHelpFile);
    return failure;
  }
  return result;
}
inline ks::Variant Get(IUnknown* object, DISPID id, std::initializer_list<ks::Variant> args = {}) {
  return Call(object, id, DISPATCH_PROPERTYGET, args);
}
inline HRESULT Put(IUnknown* object, DISPID id, ks::Variant value) {
  const ks::Variant r = Call(object, id, DISPATCH_PROPERTYPUT, {value});
  return r.vt == VT_ERROR ? r.scode : S_OK;
}
inline ks::Variant Method(IUnknown* object, DISPID id, std::initializer_list<ks::Variant> args = {}) {
  return Call(object, id, DISPATCH_METHOD, args);
}
inline HRESULT Failure(const ks::Variant& v) { return v.vt == VT_ERROR ? v.scode : S_OK; }
inline IDispatch* Object(const ks::Variant& v) { return v.vt == VT_DISPATCH ? v.pdispVal : nullptr; }
inline ks::Variant Missing() { return ks::Variant::Missing(); }

}  // namespace kit_test
