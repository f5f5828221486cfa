/*
 * Hands text, number and flag results out through COM out pointers, answering E_POINTER for a null
 * one; only the text form, which allocates, runs guarded.
 */
#include "markups/src/markup_kind_dual.h"

namespace ombra {

HRESULT KindOutText(BSTR* out, ks::wstring_view text) {
  if (!out) return E_POINTER;
  return ks::Guarded([&] {
    *out = ks::NewBstr(text);
    return S_OK;
  });
}

HRESULT KindOutDouble(double* out, double value) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

HRESULT KindOutBool(VARIANT_BOOL* out, bool value) {
  if (!out) return E_POINTER;
  *out = value ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

}  // namespace ombra
