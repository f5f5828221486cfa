#include "components/common/late_bound.h"

#include <algorithm>
#include <vector>

#include "utility/vel_com_error.h"

namespace kscommon {

ks::Variant Invoke(IDispatch* object, DISPID id, WORD flags, std::initializer_list<ks::Variant> arguments,
                   const IID& iid) {
  if (!object) throw VelComError(E_POINTER, iid);
  std::vector<ks::Variant> reversed(arguments.begin(), arguments.end());
  std::reverse(reversed.begin(), reversed.end());
  DISPID named = DISPID_PROPERTYPUT;
  const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), put ? &named : nullptr,
                    static_cast<UINT>(reversed.size()), put ? 1u : 0u};
  ks::Variant result;
  VelCheck(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, put ? nullptr : result.Out(), nullptr,
                          nullptr),
           iid);
  return result;
}

void CallByName(IDispatch* object, const WCHAR* name, std::initializer_list<ks::Variant> arguments, const IID& iid) {
  if (!object) throw VelComError(E_POINTER, iid);
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  DISPID id = DISPID_UNKNOWN;
  VelCheck(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), iid);
  Invoke(object, id, DISPATCH_METHOD, arguments, iid);
}

}  // namespace kscommon
