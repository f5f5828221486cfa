// Calls on the UI settings object ("Orvane.UI.Settings") by member name
// through its dispatch face, as the start configures it; a failing call
// raises VelComError with its code.
//
//   SettingsCalls settings(dispatch);
//   settings.Call(u"Level", DISPATCH_PROPERTYPUT, {ks::Variant(2)});
#pragma once

#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace kestrane {

class SettingsCalls {
 public:
  explicit SettingsCalls(IDispatch* settings) : m_settings(settings) {}
  // The arguments in their declared order.
  void Call(const WCHAR* member, WORD flags, std::vector<ks::Variant> args);

 private:
  IDispatch* m_settings;
};

}  // namespace kestrane
