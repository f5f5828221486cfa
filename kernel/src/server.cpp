// The Vantre server deliverable: its class, type library and the entry
// points DllGetClassObject, DllCanUnloadNow, DllRegisterServer and
// DllUnregisterServer.
#include "kernel/src/scene_graph3.h"
#include "kernel/src/vantre_stream.h"
#include "kernel/vantre_ids.h"
#include "platform/com/server.h"
#include "platform/registry/registry.h"

namespace {

constexpr char16_t kAppIdText[] = u"{DFA6272E-0D67-45C2-86B2-0EDC92D28EF8}";
constexpr char16_t kAppIdKey[] = u"AppID\\{DFA6272E-0D67-45C2-86B2-0EDC92D28EF8}";
constexpr char16_t kAppIdModuleKey[] = u"AppID\\Vantre.DLL";

const ks::ServerClass kClasses[] = {
    {ks::ClassFactory<CSceneGraph3>::GetClassObject,
     {.clsid = CLSID_SceneGraph3,
      .description = kSceneGraph3Description,
      .progId = kSceneGraph3ProgId,
      .versionIndependentProgId = kSceneGraph3VersionIndependentProgId,
      .typeLib = &LIBID_VantreLib,
      .appId = kAppIdText}},
    {ks::ClassFactory<VantreStream>::GetClassObject,
     {.clsid = CLSID_VantreStream,
      .description = kVantreStreamDescription,
      .progId = kVantreStreamProgId,
      .versionIndependentProgId = kVantreStreamVersionIndependentProgId,
      .typeLib = &LIBID_VantreLib,
      .appId = kAppIdText}},
};
const ks::TypeLibRegistration kTypeLib{LIBID_VantreLib, 1, 0, u"Vantre 1.0 Type Library"};
const ks::InterfaceRegistration kInterfaces[] = {
    {IID_ISceneGraph3, u"ISceneGraph3", /*dispatch=*/false},
    {IID_IVantreStream, u"IVantreStream", /*dispatch=*/true},
};
const ks::ServerDescription kServer{kClasses, &kTypeLib, kInterfaces};

// The application entry of the server: HKCR\AppID\{appid} = "Vantre" and
// HKCR\AppID\Vantre.DLL with the value AppID naming it.
HRESULT RegisterAppId() {
  HRESULT hr = ks::WriteClassesRootValue(kAppIdKey, nullptr, u"Vantre");
  if (SUCCEEDED(hr)) hr = ks::WriteClassesRootValue(kAppIdModuleKey, u"AppID", kAppIdText);
  return hr;
}

HRESULT UnregisterAppId() {
  for (const char16_t* key : {kAppIdKey, kAppIdModuleKey}) {
    const LONG rc = RegDeleteTreeW(HKEY_CLASSES_ROOT, key);
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) return REGDB_E_WRITEREGDB;
  }
  return S_OK;
}

}  // namespace

KS_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  return ks::ServerGetClassObject(kServer, rclsid, riid, ppv);
}

KS_EXPORT HRESULT DllCanUnloadNow() { return ks::ServerCanUnloadNow(); }

KS_EXPORT HRESULT DllRegisterServer() {
  HRESULT hr = ks::ServerRegister(kServer);
  if (SUCCEEDED(hr)) hr = RegisterAppId();
  if (FAILED(hr)) {
    UnregisterAppId();
    ks::ServerUnregister(kServer);
  }
  return hr;
}

KS_EXPORT HRESULT DllUnregisterServer() {
  const HRESULT appId = UnregisterAppId();
  const HRESULT classes = ks::ServerUnregister(kServer);
  return FAILED(classes) ? classes : appId;
}
