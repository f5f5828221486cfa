// Helpers shared by the VARIANT and SAFEARRAY code (not installed).
#pragma once

#include "platform/com/variant.h"

namespace ks::detail {

// True for a type a VARIANT may hold (VT_VARIANT only with VT_BYREF or VT_ARRAY).
bool IsValidVarType(VARTYPE vt);
// Bytes of a value of base type vt stored in place (0 when not storable).
size_t ScalarSize(VARTYPE base);
// The value a VT_BYREF variant points at, borrowed (not owned) in *out;
// a plain variant is copied bitwise.
HRESULT Deref(const VARIANT* src, VARIANT* out);

}  // namespace ks::detail
