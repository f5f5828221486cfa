// Late-bound calls on the command-bars control and its objects, by the
// dispatch ids the library knows them by. A failing call throws
// VelComError with its HRESULT (an exception's own code).
//
//   ks::ComPtr<IDispatch> bar = ksui::CallObject(bars.Get(), 2, {ks::Variant(u"Popup"), ks::Variant(5)});
//   LONG count = ksui::GetLong(controls.Get(), 1);
//   ksui::Put(control.Get(), 13, ks::Variant(VARIANT_TRUE));
#pragma once

#include <initializer_list>

#include "platform/com/comptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace ksui {

// Arguments in declared order.
ks::Variant Invoke(IDispatch* object, DISPID id, WORD kind, std::initializer_list<ks::Variant> args = {});
// A method's or property's object result; throws E_NOINTERFACE for none.
ks::ComPtr<IDispatch> CallObject(IDispatch* object, DISPID id, std::initializer_list<ks::Variant> args = {},
                                 WORD kind = DISPATCH_METHOD | DISPATCH_PROPERTYGET);
ks::ComPtr<IDispatch> GetObject(IDispatch* object, DISPID id, std::initializer_list<ks::Variant> args = {});
LONG GetLong(IDispatch* object, DISPID id, std::initializer_list<ks::Variant> args = {});
void Put(IDispatch* object, DISPID id, const ks::Variant& value);

}  // namespace ksui
