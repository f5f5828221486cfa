// The platform's COM runtime as the ProgID test reaches it: opened when a
// ProgID is first tested, not when the library is loaded. The runtime
// keeps per-thread state in the initial-exec TLS model, for which the
// loader has room only in programs that load it at their start; an
// installer that opens this library later still gets the other tests, and
// the ProgID test answers -1 there when the runtime cannot be opened.
#pragma once

#include "platform/base/types.h"
#include "platform/com/unknown.h"

namespace stagehand {

struct ComRuntime {
  HRESULT (*initialize)(LPVOID reserved, DWORD model);
  void (*uninitialize)();
  HRESULT (*classFromProgId)(LPCOLESTR progId, CLSID* clsid);
  HRESULT (*createInstance)(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object);
};

// Null when the runtime cannot be opened.
const ComRuntime* OpenComRuntime();

}  // namespace stagehand
