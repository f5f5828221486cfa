// How a document object of the 2D control (box, drawable, layer, ...)
// finds the control it is bound to: the owner arrives in a VARIANT as the
// control's address, either VT_PTR or VT_BYREF | VT_I4 (a pointer-sized
// value), and is taken only when that address is a live control of this
// module. Any other type, a null value or an address that is not a live
// control gives null, and the caller answers E_INVALIDARG.
//
//   CPlover* control = PlvOwnerFromVariant(owner);
//   if (!control) return E_INVALIDARG;
//   VARIANT v = PlvOwnerVariant(control);   // what an object hands on
#pragma once

#include "platform/com/variant.h"

namespace plover {

class CPlover;

// E_PENDING: the object is not bound, not ready or its control is not.
inline constexpr HRESULT kPlvNotReady = static_cast<HRESULT>(0x8000000AL);

// The automation type code of a plain pointer.
inline constexpr VARTYPE kPlvVtPtr = 26;

CPlover* PlvOwnerFromVariant(const VARIANT& owner);
// A VT_PTR VARIANT holding the control's address (nothing to clear).
VARIANT PlvOwnerVariant(CPlover* control);

}  // namespace plover
