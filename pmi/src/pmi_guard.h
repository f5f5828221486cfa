// The guard of every PMI member body: a failed call into another
// deliverable (raised as VelComError) ends the member with its HRESULT; a
// failed allocation gives E_OUTOFMEMORY; nothing else leaves as an
// exception.
//
//   return PmiGuarded([&] { VelCheck(control->PMIUpdated(id), ks::IidOf<IKS_OrbisPrivate>()); return S_OK; });
#pragma once

#include "platform/com/com_guard.h"
#include "renderer/iks_graphics.h"
#include "utility/vel_com_error.h"

namespace pmi {

template <class Body>
HRESULT PmiGuarded(Body&& body) {
  return ks::Guarded([&]() -> HRESULT {
    try {
      return body();
    } catch (const VelComError& e) {
      return e.Error();
    }
  });
}

// A renderer call: its failure raised with the renderer's interface id.
inline void CheckGraphics(HRESULT hr) { VelCheck(hr, ks::IidOf<IKSGraphics>()); }

}  // namespace pmi
