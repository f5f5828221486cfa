#include "results/src/kserr_server.h"

#include "platform/registry/registry.h"
#include "results/kserr_ids.h"
#include "results/src/ks_error.h"
#include "results/src/ks_errors.h"
#include "results/src/ks_result.h"

namespace kserr {
namespace {

constexpr const OLECHAR* kAppId = u"{6FF0933D-23BE-44A5-AD87-0B470F7D30DB}";
constexpr const OLECHAR* kAppIdKey = u"AppID\\{6FF0933D-23BE-44A5-AD87-0B470F7D30DB}";
constexpr const OLECHAR* kModuleAppIdKey = u"AppID\\KSErr.DLL";

ks::ClassRegistration Class(REFCLSID clsid, const OLECHAR* description, const OLECHAR* progId,
                            const OLECHAR* versionIndependentProgId) {
  return {.clsid = clsid,
          .description = description,
          .progId = progId,
          .versionIndependentProgId = versionIndependentProgId,
          .threadingModel = u"Apartment",
          .typeLib = &LIBID_KSErrLib,
          .version = nullptr,
          .programmable = true,
          .appId = kAppId};
}

const ks::ServerClass kClasses[] = {
    {ks::ClassFactory<KSError>::GetClassObject,
     Class(CLSID_KSError, u"KSError Class", u"KSErr.KSError.1", u"KSErr.KSError")},
    {ks::ClassFactory<KSErrors>::GetClassObject,
     Class(CLSID_KSErrors, u"KSErrors Class", u"KSErr.KSErrors.1", u"KSErr.KSErrors")},
    {ks::ClassFactory<KSResult>::GetClassObject,
     Class(CLSID_KSResult, u"KSResult Class", u"KSErr.KSResult.1", u"KSErr.KSResult")},
};

const ks::TypeLibRegistration kTypeLib{LIBID_KSErrLib, 1, 0, u"KSErr 1.0 Type Library"};

const ks::InterfaceRegistration kInterfaces[] = {
    {ks::IidOf<IKSError>(), u"IKSError"},
    {ks::IidOf<IKSErrors>(), u"IKSErrors"},
    {ks::IidOf<IKSResult>(), u"IKSResult"},
};

const ks::ServerDescription kServer{kClasses, &kTypeLib, kInterfaces};

HRESULT RemoveClassesRootTree(const OLECHAR* key) {
  const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, key);
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : REGDB_E_WRITEREGDB;
}

HRESULT UnregisterAppId() {
  const HRESULT hr = RemoveClassesRootTree(kAppIdKey);
  const HRESULT moduleHr = RemoveClassesRootTree(kModuleAppIdKey);
  return FAILED(hr) ? hr : moduleHr;
}

HRESULT RegisterAppId() {
  HRESULT hr = ks::WriteClassesRootValue(kAppIdKey, nullptr, u"KSErr");
  if (SUCCEEDED(hr)) hr = ks::WriteClassesRootValue(kModuleAppIdKey, u"AppID", kAppId);
  return hr;
}

}  // namespace

const ks::ServerDescription& Server() { return kServer; }

HRESULT RegisterServer() {
  HRESULT hr = ks::ServerRegister(kServer);
  if (FAILED(hr)) return hr;
  hr = RegisterAppId();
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

}  // namespace kserr
