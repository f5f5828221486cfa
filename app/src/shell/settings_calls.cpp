#include "app/src/shell/settings_calls.h"

#include <algorithm>

#include "utility/vel_com_error.h"

namespace kestrane {

void SettingsCalls::Call(const WCHAR* member, WORD flags, std::vector<ks::Variant> args) {
  if (!m_settings) throw VelComError(E_POINTER, ks::IidOf<IDispatch>());
  LPOLESTR name = const_cast<LPOLESTR>(member);
  DISPID id = DISPID_UNKNOWN;
  VelCheck(m_settings->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), ks::IidOf<IDispatch>());
  std::reverse(args.begin(), args.end());
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{args.data(), flags == DISPATCH_PROPERTYPUT ? &put : nullptr, static_cast<UINT>(args.size()),
                    flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
  ks::Variant result;
  VelCheck(m_settings->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                              flags == DISPATCH_PROPERTYPUT ? nullptr : &result, nullptr, nullptr),
           ks::IidOf<IDispatch>());
}

}  // namespace kestrane
