// A text handed out by the link's objects: a new BSTR copy, E_INVALIDARG
// for an output that cannot be written.
#pragma once

#include "platform/com/com_guard.h"

namespace kssplink {

inline HRESULT CopyText(ks::wstring_view text, BSTR* out) {
  if (!out) return E_INVALIDARG;
  return ks::Guarded([&] {
    *out = ks::NewBstr(text);
    return S_OK;
  });
}

}  // namespace kssplink
