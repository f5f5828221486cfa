// The four entry points of a server, from its description.
#include "platform/com/server.h"

namespace ks {

HRESULT ServerGetClassObject(const ServerDescription& server, REFCLSID clsid, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  for (const ServerClass& c : server.classes) {
    if (c.registration.clsid == clsid) return c.getClassObject(riid, ppv);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ServerCanUnloadNow() { return ComModule::Instance().CanUnloadNow(); }

HRESULT ServerRegister(const ServerDescription& server) {
  const wstring path = ComModule::Instance().PathW();
  if (path.empty()) return SELFREG_E_CLASS;
  HRESULT hr = S_OK;
  for (const ServerClass& c : server.classes) {
    if (FAILED(hr = RegisterClassKeys(c.registration, path))) break;
  }
  if (SUCCEEDED(hr) && server.typeLib) {
    hr = RegisterTypeLibKeys(*server.typeLib, path);
    for (const InterfaceRegistration& i : server.interfaces) {
      if (FAILED(hr)) break;
      hr = RegisterInterfaceKeys(i, *server.typeLib);
    }
  }
  if (FAILED(hr)) ServerUnregister(server);
  return hr;
}

HRESULT ServerUnregister(const ServerDescription& server) {
  HRESULT hr = S_OK;
  for (const ServerClass& c : server.classes) {
    if (FAILED(UnregisterClassKeys(c.registration))) hr = SELFREG_E_CLASS;
  }
  if (server.typeLib) {
    for (const InterfaceRegistration& i : server.interfaces) {
      if (FAILED(UnregisterInterfaceKeys(i, *server.typeLib))) hr = SELFREG_E_TYPELIB;
    }
    if (FAILED(UnregisterTypeLibKeys(*server.typeLib))) hr = SELFREG_E_TYPELIB;
  }
  return hr;
}

}  // namespace ks
