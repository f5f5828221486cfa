// EventArguments: an event's arguments as a control's Invoke passes them
// (last to first), read by their position from the first and converted to
// the handler's type; a missing or unconvertible argument reads as 0, false
// or null. A converted text stays valid while the reader lives.
//
//   EventArguments a(params);
//   OnPartTransformed(a.Long(0), a.String(1), a.Float(2));
#pragma once

#include "platform/com/variant.h"

namespace ksui {

class EventArguments {
 public:
  explicit EventArguments(const DISPPARAMS* params) : params_(params) {}
  ~EventArguments() {
    for (VARIANT& value : converted_) VariantClear(&value);
  }
  EventArguments(const EventArguments&) = delete;
  EventArguments& operator=(const EventArguments&) = delete;

  LONG Long(UINT position) {
    const VARIANT* value = Converted(position, VT_I4);
    return value ? value->lVal : 0;
  }
  float Float(UINT position) {
    const VARIANT* value = Converted(position, VT_R4);
    return value ? value->fltVal : 0.0f;
  }
  VARIANT_BOOL Bool(UINT position) {
    const VARIANT* value = Converted(position, VT_BOOL);
    return value ? value->boolVal : VARIANT_FALSE;
  }
  BSTR String(UINT position) {
    const VARIANT* value = Converted(position, VT_BSTR);
    return value ? value->bstrVal : nullptr;
  }
  IDispatch* Object(UINT position) {
    const VARIANT* value = At(position);
    return value && value->vt == VT_DISPATCH ? value->pdispVal : nullptr;
  }
  VARIANT_BOOL* BoolOut(UINT position) {
    const VARIANT* value = At(position);
    return value && value->vt == (VT_BYREF | VT_BOOL) ? value->pboolVal : nullptr;
  }

 private:
  const VARIANT* At(UINT position) const {
    if (!params_ || !params_->rgvarg || position >= params_->cArgs) return nullptr;
    return &params_->rgvarg[params_->cArgs - 1 - position];
  }
  const VARIANT* Converted(UINT position, VARTYPE type) {
    const VARIANT* value = At(position);
    if (!value) return nullptr;
    if (value->vt == type) return value;
    VARIANT& slot = converted_[position < kSlots ? position : kSlots - 1];
    VariantClear(&slot);
    if (FAILED(VariantChangeType(&slot, value, 0, type))) return nullptr;
    return &slot;
  }

  static constexpr UINT kSlots = 4;
  const DISPPARAMS* params_;
  VARIANT converted_[kSlots] = {};
};

}  // namespace ksui
