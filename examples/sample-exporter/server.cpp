// The sample exporter's server. Registration enters the exporter into the
// export manager's catalogue (exporter 1, "STL", ".stl" as its default
// extension), then registers the class; unregistration takes it out of
// both again.
#include "platform/com/server.h"

#include "examples/sample-exporter/stl_exporter.h"
#include "exportmgr/isendoff.h"
#include "exportmgr/sendoff_ids.h"
#include "platform/com/activation.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<sample_exporter::KSSampleStlExporter>::GetClassObject,
     .clsid = CLSID_KSSampleStlExporter,
     .name = u"KSSampleStlExporter"},
};
constexpr LONG kExporterId = 1;
constexpr OLECHAR kName[] = u"STL";
constexpr OLECHAR kExtension[] = u".stl";

HRESULT ExportManager(ks::ComPtr<ISendoff>& manager) {
  return CoCreateInstance(CLSID_ExportManager, nullptr, CLSCTX_ALL, IID_ISendoff, manager.PutVoid());
}

HRESULT EnterCatalogue() {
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
  return error ? S_OK : SELFREG_E_CLASS;
}

// Without an export manager there is no entry to take out.
HRESULT LeaveCatalogue() {
  ks::ComPtr<ISendoff> manager;
  if (SUCCEEDED(ExportManager(manager))) {
    VARIANT_BOOL error = VARIANT_FALSE;
    manager->RemoveExporter(ks::Bstr(ks::FormatGuid(CLSID_KSSampleStlExporter)), &error);
  }
  return S_OK;
}

const ks::ServerDescription kServer{.module = u"KSSampleExporter",
                                    .classes = kClasses,
                                    .typeLib = nullptr,
                                    .interfaces = {},
                                    .beforeRegister = EnterCatalogue,
                                    .beforeUnregister = LeaveCatalogue};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
