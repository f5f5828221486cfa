// The Tarnel server deliverable: the ImportManager2 class, its type library
// and interface, and its application identifier
//   AppID\{83FF8D70-...} = "Tarnel", AppID\Tarnel.DLL "AppID" = {83FF8D70-...}
// behind the entry points DllGetClassObject, DllCanUnloadNow,
// DllRegisterServer and DllUnregisterServer.
#include "import/tarnel/src/import_manager.h"
#include "import/tarnel/tarnel_ids.h"
#include "platform/base/export.h"
#include "platform/com/server.h"
#include "platform/registry/registry.h"

namespace {

constexpr OLECHAR kAppId[] = u"{83FF8D70-C281-42A5-9C53-21E67212D12B}";
constexpr OLECHAR kAppIdKey[] = u"AppID\\{83FF8D70-C281-42A5-9C53-21E67212D12B}";
constexpr OLECHAR kModuleAppIdKey[] = u"AppID\\Tarnel.DLL";

const ks::ServerClass kClasses[] = {
    {ks::ClassFactory<tarnel::ImportManager2>::GetClassObject,
     {.clsid = CLSID_ImportManager2,
      .description = kImportManager2Description,
      .progId = kImportManager2ProgId,
      .versionIndependentProgId = kImportManager2VersionIndependentProgId,
      .typeLib = &LIBID_TarnelLib,
      .programmable = true,
      .appId = kAppId}},
};
const ks::TypeLibRegistration kTypeLib{LIBID_TarnelLib, 1, 0, u"Tarnel 1.0 Type Library"};
const ks::InterfaceRegistration kInterfaces[] = {{IID_ITarnel, u"ITarnel", /*dispatch=*/true}};
const ks::ServerDescription kServer{kClasses, &kTypeLib, kInterfaces};

HRESULT RemoveTree(const OLECHAR* key) {
  const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, key);
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : REGDB_E_WRITEREGDB;
}

HRESULT UnregisterAppId() {
  const HRESULT hr = RemoveTree(kAppIdKey);
  const HRESULT moduleHr = RemoveTree(kModuleAppIdKey);
  return FAILED(hr) ? hr : moduleHr;
}

HRESULT RegisterServer() {
  HRESULT hr = ks::ServerRegister(kServer);
  if (FAILED(hr)) return hr;
  hr = ks::WriteClassesRootValue(kAppIdKey, nullptr, u"Tarnel");
  if (SUCCEEDED(hr)) hr = ks::WriteClassesRootValue(kModuleAppIdKey, u"AppID", kAppId);
  if (FAILED(hr)) {
    UnregisterAppId();
    ks::ServerUnregister(kServer);
  }
  return hr;
}

HRESULT UnregisterServer() {
  const HRESULT hr = ks::ServerUnregister(kServer);
  const HRESULT appHr = UnregisterAppId();
  return FAILED(hr) ? hr : appHr;
}

}  // namespace

KS_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  return ks::ServerGetClassObject(kServer, rclsid, riid, ppv);
}
KS_EXPORT HRESULT DllCanUnloadNow() { return ks::ServerCanUnloadNow(); }
KS_EXPORT HRESULT DllRegisterServer() { return RegisterServer(); }
KS_EXPORT HRESULT DllUnregisterServer() { return UnregisterServer(); }
