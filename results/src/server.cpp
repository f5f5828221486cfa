// The four entry points of the KSErr deliverable.
#include "platform/base/export.h"
#include "results/src/kserr_server.h"

KS_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  return ks::ServerGetClassObject(kserr::Server(), rclsid, riid, ppv);
}
KS_EXPORT HRESULT DllCanUnloadNow() { return ks::ServerCanUnloadNow(); }
KS_EXPORT HRESULT DllRegisterServer() { return kserr::RegisterServer(); }
KS_EXPORT HRESULT DllUnregisterServer() { return kserr::UnregisterServer(); }
