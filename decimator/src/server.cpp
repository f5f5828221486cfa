// The Polythin server: the decimator class and its registration. The keys
// do not follow the usual derivation: the class key names the ProgID
// "Polythin.Reducer.1", for which no key is written, and the ProgID keys
// that lead to the class are "KSDecimator.KSDecimator" and its ".1".
#include "platform/com/server.h"

#include "decimator/polythin_ids.h"
#include "decimator/src/ks_decimator.h"
#include "platform/base/export.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<polythin::KSDecimator>::GetClassObject,
     .clsid = CLSID_KSDecimator,
     .name = u"KSDecimator"},
};
const ks::TypeLibRegistration kTypeLib{LIBID_POLYTHINLib, 1, 0, u"Polythin 1.0 Type Library"};
const ks::InterfaceRegistration kInterfaces[] = {
    {ks::IidOf<IKSDecimator>(), u"IKSDecimator", false},
};
// Class objects come from this table; the keys are written below.
const ks::ServerDescription kServer{
    .module = u"Polythin", .classes = kClasses, .typeLib = &kTypeLib, .interfaces = kInterfaces};

ks::ClassRegistration DecimatorRegistration() {
  return {.clsid = CLSID_KSDecimator,
          .description = u"Reducer Class",
          .progId = kKSDecimatorProgId,
          .versionIndependentProgId = kKSDecimatorVersionIndependentProgId,
          .threadingModel = u"Apartment",
          .typeLib = &LIBID_POLYTHINLib,
          .programmable = false,
          .progIdDescription = u"KSDecimator Class"};
}

HRESULT RegisterPolythin() {
  const ks::wstring clsid = ks::FormatGuid(CLSID_KSDecimator);
  const ks::ClassRegistration cls = DecimatorRegistration();
  const ks::wstring path = ks::ComModule::Instance().PathW();
  HRESULT hr = ks::RegisterClassKeys(cls, path);
  // The class key's ProgID value names the reducer, as the suite's other
  // tools know it, while its ProgID keys keep the decimator's name.
  if (SUCCEEDED(hr)) hr = ks::WriteClassesRootValue(u"CLSID\\" + clsid + u"\\ProgID", nullptr, kReducerProgId);
  if (SUCCEEDED(hr)) hr = ks::RegisterTypeLibKeys(kTypeLib, path);
  for (const ks::InterfaceRegistration& itf : kInterfaces)
    if (SUCCEEDED(hr)) hr = ks::RegisterInterfaceKeys(itf, kTypeLib);
  if (FAILED(hr)) {
    for (const ks::InterfaceRegistration& itf : kInterfaces) ks::UnregisterInterfaceKeys(itf, kTypeLib);
    ks::UnregisterTypeLibKeys(kTypeLib);
    ks::UnregisterClassKeys(cls);
  }
  return hr;
}

HRESULT UnregisterPolythin() {
  HRESULT hr = S_OK;
  for (const ks::InterfaceRegistration& itf : kInterfaces)
    if (const HRESULT r = ks::UnregisterInterfaceKeys(itf, kTypeLib); FAILED(r)) hr = r;
  if (const HRESULT r = ks::UnregisterTypeLibKeys(kTypeLib); FAILED(r)) hr = r;
  if (const HRESULT r = ks::UnregisterClassKeys(DecimatorRegistration()); FAILED(r)) hr = r;
  return hr;
}

}  // namespace

KS_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  return ks::ServerGetClassObject(kServer, rclsid, riid, ppv);
}
KS_EXPORT HRESULT DllCanUnloadNow() { return ks::ServerCanUnloadNow(); }
KS_EXPORT HRESULT DllRegisterServer() { return RegisterPolythin(); }
KS_EXPORT HRESULT DllUnregisterServer() { return UnregisterPolythin(); }
