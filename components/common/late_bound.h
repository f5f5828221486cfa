// Calls into the outside controls of the navigation bar through
// IDispatch::Invoke with fixed dispatch ids (or, for the UI library's
// trees, by member name); a failing HRESULT raises VelComError carrying
// the interface the call was made on.
//
//   ks::Variant images = GetProperty(bar, 10, ks::IidOf<IShortcutBar>());
//   PutProperty(item, 5, ks::Variant(false), ks::IidOf<IShortcutBarItem>());
//   ks::Variant item = CallMethod(bar, 2, {ks::Variant(1), ks::Variant(caption), ...}, iid);
#pragma once

#include <initializer_list>

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace kscommon {

// Arguments in their written order (DISPPARAMS holds them last first).
ks::Variant Invoke(IDispatch* object, DISPID id, WORD flags, std::initializer_list<ks::Variant> arguments,
                   const IID& iid);
inline ks::Variant GetProperty(IDispatch* object, DISPID id, const IID& iid) {
  return Invoke(object, id, DISPATCH_PROPERTYGET, {}, iid);
}
inline void PutProperty(IDispatch* object, DISPID id, ks::Variant value, const IID& iid) {
  Invoke(object, id, DISPATCH_PROPERTYPUT, {std::move(value)}, iid);
}
inline ks::Variant CallMethod(IDispatch* object, DISPID id, std::initializer_list<ks::Variant> arguments,
                              const IID& iid) {
  return Invoke(object, id, DISPATCH_METHOD, arguments, iid);
}
// A method called by its name (the id from GetIDsOfNames).
void CallByName(IDispatch* object, const WCHAR* name, std::initializer_list<ks::Variant> arguments, const IID& iid);

}  // namespace kscommon
