#include "components/library/src/commandbar/dispatch_calls.h"

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"

namespace ksdrep {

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
