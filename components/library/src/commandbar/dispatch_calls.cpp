#include "components/library/src/commandbar/dispatch_calls.h"

#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"

namespace ksdrep {

HRESULT DispInvoke(IDispatch* object, DISPID id, WORD kind, std::initializer_list<ks::Variant> args,
                   VARIANT* result) {
  if (!object) return E_POINTER;
  // Invoke takes the arguments last first.
  std::vector<VARIANTARG> reversed;
  reversed.reserve(args.size());
  for (auto it = args.end(); it != args.begin();) reversed.push_back(*--it);
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  if (kind == DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  ks::Variant local;
  EXCEPINFO error{};
  HRESULT hr = object->Invoke(id, IID_NULL, 0, kind, &params, result ? result : &local, &error, nullptr);
  if (hr == DISP_E_EXCEPTION) hr = FAILED(error.scode) ? error.scode : E_FAIL;
  SysFreeString(error.bstrSource);
  SysFreeString(error.bstrDescription);
  SysFreeString(error.bstrHelpFile);
  return hr;
}

HRESULT DispObject(IDispatch* object, DISPID id, std::initializer_list<ks::Variant> args,
                   ks::ComPtr<IDispatch>& out) {
  out = nullptr;
  ks::Variant value;
  const HRESULT hr = DispInvoke(object, id, DISPATCH_PROPERTYGET, args, &value);
  if (FAILED(hr)) return hr;
  if (value.vt != VT_DISPATCH || !value.pdispVal) return E_POINTER;
  out = value.pdispVal;
  return S_OK;
}

}  // namespace ksdrep
