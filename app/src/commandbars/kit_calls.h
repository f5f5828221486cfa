// Late-bound calls on the command-bars kit's objects by the dispatch ids
// the frame's host knows them by (platform/ui/kit/icommand_bars.h): the
// arguments in declared order, the result into `result` when given.
//
//   ks::Variant id;
//   if (SUCCEEDED(KitGet(control, kControlId, &id))) ...
//   KitPut(control, kControlEnabled, ks::Variant(true));
//   KitCall(bars, kCbRecalcLayout, {});
#pragma once

#include <initializer_list>

#include "platform/com/dispatch.h"
#include "platform/com/late_call.h"
#include "platform/com/variant.h"

namespace kestrane {

inline HRESULT KitInvoke(IDispatch* object, DISPID id, WORD kind, std::initializer_list<ks::Variant> args,
                         VARIANT* result) {
  return ks::LateInvoke(object, id, kind, args, result);
}

inline HRESULT KitGet(IDispatch* object, DISPID id, VARIANT* result) {
  return KitInvoke(object, id, DISPATCH_PROPERTYGET, {}, result);
}
inline HRESULT KitPut(IDispatch* object, DISPID id, const ks::Variant& value) {
  return KitInvoke(object, id, DISPATCH_PROPERTYPUT, {value}, nullptr);
}
inline HRESULT KitCall(IDispatch* object, DISPID id, std::initializer_list<ks::Variant> args,
                       VARIANT* result = nullptr) {
  return KitInvoke(object, id, DISPATCH_METHOD, args, result);
}

// A 4-byte integer, a flag or a text property; false (the out left as it
// was) when the kit does not answer it.
bool KitGetLong(IDispatch* object, DISPID id, LONG* value);
bool KitGetBool(IDispatch* object, DISPID id, VARIANT_BOOL* value);
bool KitGetText(IDispatch* object, DISPID id, BSTR* text);
// An object property as `iid` (one reference), or null.
void* KitGetObject(IDispatch* object, DISPID id, REFIID iid);

}  // namespace kestrane
