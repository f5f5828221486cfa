#include "app/src/commandbars/kit_calls.h"

#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"

namespace kestrane {

HRESULT KitInvoke(IDispatch* object, DISPID id, WORD kind, std::initializer_list<ks::Variant> args,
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

bool KitGetLong(IDispatch* object, DISPID id, LONG* value) {
  ks::Variant answer;
  if (FAILED(KitGet(object, id, &answer)) || FAILED(VariantChangeType(&answer, &answer, 0, VT_I4))) return false;
  *value = answer.lVal;
  return true;
}

bool KitGetBool(IDispatch* object, DISPID id, VARIANT_BOOL* value) {
  ks::Variant answer;
  if (FAILED(KitGet(object, id, &answer)) || FAILED(VariantChangeType(&answer, &answer, 0, VT_BOOL))) return false;
  *value = answer.boolVal ? VARIANT_TRUE : VARIANT_FALSE;
  return true;
}

bool KitGetText(IDispatch* object, DISPID id, BSTR* text) {
  ks::Variant answer;
  if (FAILED(KitGet(object, id, &answer)) || FAILED(VariantChangeType(&answer, &answer, 0, VT_BSTR))) return false;
  *text = answer.bstrVal;
  answer.vt = VT_EMPTY;  // the text is the caller's now
  return true;
}

void* KitGetObject(IDispatch* object, DISPID id, REFIID iid) {
  ks::Variant answer;
  if (FAILED(KitGet(object, id, &answer))) return nullptr;
  IUnknown* unknown = answer.vt == VT_DISPATCH ? answer.pdispVal : answer.vt == VT_UNKNOWN ? answer.punkVal : nullptr;
  void* out = nullptr;
  if (!unknown || FAILED(unknown->QueryInterface(iid, &out))) return nullptr;
  return out;
}

}  // namespace kestrane
