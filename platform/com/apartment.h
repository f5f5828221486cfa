// COM initialisation per thread.
//
// Each thread that uses COM calls CoInitializeEx once per matching
// CoUninitialize. The first call picks the thread's model; a nested call
// with the same model returns S_FALSE (and still needs its CoUninitialize),
// one with the other model RPC_E_CHANGED_MODE (and needs none). There is no
// marshalling: a pointer used from another apartment is called directly,
// so components keep to their own thread.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/winerror.h"

#define COINIT_MULTITHREADED 0x0
#define COINIT_APARTMENTTHREADED 0x2
#define COINIT_DISABLE_OLE1DDE 0x4
#define COINIT_SPEED_OVER_MEMORY 0x8

extern "C" {
KS_PLATFORM_API HRESULT CoInitialize(LPVOID pvReserved);  // apartment-threaded
KS_PLATFORM_API HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
KS_PLATFORM_API void CoUninitialize();
}

namespace ks {
// True while the calling thread has COM initialised.
KS_PLATFORM_API bool IsComInitialized();

// Initialises COM for a scope (apartment-threaded by default).
class KS_PLATFORM_API ComInit {
 public:
  explicit ComInit(DWORD model = COINIT_APARTMENTTHREADED);
  ~ComInit();
  ComInit(const ComInit&) = delete;
  ComInit& operator=(const ComInit&) = delete;
  HRESULT Result() const { return hr_; }

 private:
  HRESULT hr_;
};
}  // namespace ks
