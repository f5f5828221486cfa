// The sample exporter's server. Registration enters the exporter into the
// export manager's catalogue (exporter 1, "STL", ".stl" as its default
// extension), then registers the class; unregistration takes it out of
// both again.
#include "platform/com/server.h"

#include "examples/sample-exporter/stl_exporter.h"
#include "exportmgr/isendoff.h"
#include "exportmgr/sendoff_ids.h"
#include "platform/base/export.h"
#include "platform/com/activation.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<sample_exporter::KSSampleStlExporter>::GetClassObject,
     .clsid = CLSID_KSSampleStlExporter,
     .name = u"KSSampleStlExporter"},
};
const ks::ServerDescription kServer{
    .module = u"KSSampleExporter", .classes = kClasses, .typeLib = nullptr, .interfaces = {}};

constexpr LONG kExporterId = 1;
constexpr OLECHAR kName[] = u"STL";
constexpr OLECHAR kExtension[] = u".stl";

HRESULT ExportManager(ks::ComPtr<ISendoff>& manager) {
  return CoCreateInstance(CLSID_ExportManager, nullptr, CLSCTX_ALL, IID_ISendoff, manager.PutVoid());
}

HRESULT RegisterServer() {
  ks::ComPtr<ISendoff> manager;
  HRESULT hr = ExportManager(manager);
  if (FAILED(hr)) return hr;
  const ks::Bstr clsid(ks::FormatGuid(CLSID_KSSampleStlExporter));
  VARIANT_BOOL error = VARIANT_TRUE;
  if (FAILED(hr = manager->AddExporter(kExporterId, ks::Bstr(kName), clsid, ks::Bstr(kExtension), &error))) return hr;
  if (error) return SELFREG_E_CLASS;
  // The export manager answers S_FALSE with its flag up when it set the flag.
  hr = manager->AddExporterExtension(clsid, ks::Bstr(kExtension), VARIANT_TRUE, &error);
  if (FAILED(hr)) return hr;
  if (!error) return SELFREG_E_CLASS;
  return ks::ServerRegister(kServer);
}

HRESULT UnregisterServer() {
  ks::ComPtr<ISendoff> manager;
  if (SUCCEEDED(ExportManager(manager))) {
    VARIANT_BOOL error = VARIANT_FALSE;
    manager->RemoveExporter(ks::Bstr(ks::FormatGuid(CLSID_KSSampleStlExporter)), &error);
  }
  return ks::ServerUnregister(kServer);
}

}  // namespace

KS_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  return ks::ServerGetClassObject(kServer, rclsid, riid, ppv);
}
KS_EXPORT HRESULT DllCanUnloadNow() { return ks::ServerCanUnloadNow(); }
KS_EXPORT HRESULT DllRegisterServer() { return RegisterServer(); }
KS_EXPORT HRESULT DllUnregisterServer() { return UnregisterServer(); }
