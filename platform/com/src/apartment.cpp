// Per-thread COM initialisation counts.
#include "platform/com/apartment.h"

namespace {

// Counts COM initialisations separately for each thread: the first CoInitializeEx fixes the
// thread's model, matching calls raise the count, and CoUninitialize lowers it.
struct ThreadApartment {
  ULONG count = 0;
  DWORD model = COINIT_APARTMENTTHREADED;
};

ThreadApartment& Current() {
  static thread_local ThreadApartment apartment;
  return apartment;
}

}  // namespace

extern "C" {

HRESULT CoInitialize(LPVOID) { return CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

HRESULT CoInitializeEx(LPVOID, DWORD dwCoInit) {
  ThreadApartment& a = Current();
  const DWORD model = dwCoInit & COINIT_APARTMENTTHREADED;
  if (a.count == 0) {
    a.model = model;
    a.count = 1;
    return S_OK;
  }
  // A refused call leaves the count alone, so it must not be paired with CoUninitialize; ComInit's
  // destructor tests hr_ for this reason.
  if (a.model != model) return RPC_E_CHANGED_MODE;
  ++a.count;
  return S_FALSE;
}

void CoUninitialize() {
  ThreadApartment& a = Current();
  if (a.count > 0) --a.count;
}

}  // extern "C"

namespace ks {

bool IsComInitialized() { return Current().count > 0; }

ComInit::ComInit(DWORD model) : hr_(CoInitializeEx(nullptr, model)) {}

ComInit::~ComInit() {
  if (SUCCEEDED(hr_)) CoUninitialize();
}

}  // namespace ks
