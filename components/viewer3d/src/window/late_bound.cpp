/*
 * Turns a member name into its dispatch id and invokes it in the same call, packing the arguments
 * the way IDispatch takes them.
 */
#include "components/viewer3d/src/window/late_bound.h"

#include <algorithm>
#include <vector>

namespace ksviewer {

HRESULT CallByName(IDispatch* object, const WCHAR* name, WORD flags, std::initializer_list<ks::Variant> arguments,
                   VARIANT* result) {
  if (!object) return E_POINTER;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  DISPID id = DISPID_UNKNOWN;
  // An unknown name ends here with the object's own error, and `result` stays untouched.
  if (HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id); FAILED(hr)) return hr;
  // DISPPARAMS hold the arguments last first.
  std::vector<ks::Variant> reversed(arguments.begin(), arguments.end());
  std::reverse(reversed.begin(), reversed.end());
  // A property put has to label its value with DISPID_PROPERTYPUT as a named argument; other calls
  // pass none.
  DISPID named = DISPID_PROPERTYPUT;
  const bool put = flags & DISPATCH_PROPERTYPUT;
  DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), put ? &named : nullptr,
                    static_cast<UINT>(reversed.size()), put ? 1u : 0u};
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, nullptr, nullptr);
}

}  // namespace ksviewer
