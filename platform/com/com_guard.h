// The guard of every COM member body: no C++ exception may cross a COM
// method, and strings handed out are new BSTRs the caller frees.
//
//   HRESULT Scene::GetName(BSTR* name) {
//     if (!name) return E_POINTER;
//     return ks::Guarded([&] { *name = ks::NewBstr(name_); return S_OK; });
//   }
#pragma once

#include <new>

#include "platform/base/winerror.h"
#include "platform/com/bstr.h"

namespace ks {

// Runs body, turning a failed allocation into E_OUTOFMEMORY and any other
// exception into E_FAIL.
template <class Body>
HRESULT Guarded(Body&& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

// A new BSTR copy of text; throws std::bad_alloc when memory runs out.
inline BSTR NewBstr(wstring_view text) {
  BSTR b = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (!b) throw std::bad_alloc();
  return b;
}

}  // namespace ks
