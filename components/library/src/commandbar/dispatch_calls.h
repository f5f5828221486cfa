// Late-bound calls by dispatch id on the command-bars control's objects, as
// the Library's tool bar drives them: the arguments in written order, a
// property put taking one. A DISP_E_EXCEPTION comes back as its scode.
//
//   ksdrep::DispPut(options, 5, ks::Variant(true));      // large icons
//   ksdrep::DispCall(bars, 9, {});                        // lay out again
#pragma once

#include <initializer_list>

#include "platform/com/dispatch.h"
#include "platform/com/late_call.h"
#include "platform/com/variant.h"

namespace ksdrep {

inline HRESULT DispInvoke(IDispatch* object, DISPID id, WORD kind, std::initializer_list<ks::Variant> args,
                          VARIANT* result) {
  return ks::LateInvoke(object, id, kind, args, result);
}
inline HRESULT DispGet(IDispatch* object, DISPID id, VARIANT* result) {
  return DispInvoke(object, id, DISPATCH_PROPERTYGET, {}, result);
}
inline HRESULT DispPut(IDispatch* object, DISPID id, const ks::Variant& value) {
  return DispInvoke(object, id, DISPATCH_PROPERTYPUT, {value}, nullptr);
}
inline HRESULT DispCall(IDispatch* object, DISPID id, std::initializer_list<ks::Variant> args,
                        VARIANT* result = nullptr) {
  return DispInvoke(object, id, DISPATCH_METHOD, args, result);
}
// An object property (with arguments, as a bar by its index) as IDispatch;
// E_POINTER when it is none.
HRESULT DispObject(IDispatch* object, DISPID id, std::initializer_list<ks::Variant> args,
                   ks::ComPtr<IDispatch>& out);

}  // namespace ksdrep
