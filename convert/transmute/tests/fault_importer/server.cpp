// The fault importer's server: registration enters it into the import
// manager's catalogue for ".KSFAULT", then registers the class.
#include "convert/transmute/tests/fault_importer/fault_importer.h"
#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "platform/com/activation.h"
#include "platform/com/classfactory.h"
#include "platform/com/server.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<KSFaultImporter>::GetClassObject,
     .clsid = CLSID_KSFaultImporter,
     .name = u"KSFaultImporter"},
};
// Register and UnRegister must be given the same name, or the entry would stay in the catalogue.
constexpr OLECHAR kName[] = u"KSFAULT";

HRESULT EnterCatalogue() {
  ks::ComPtr<ITarnel> manager;
  HRESULT hr = CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_ALL, IID_ITarnel, manager.PutVoid());
  // Without the import manager the hook hands its error back instead of reporting success.
  if (FAILED(hr)) return hr;
  VARIANT_BOOL done = VARIANT_FALSE;
  // The class ID is spelled out as text here and must stay equal to CLSID_KSFaultImporter in the
  // header; changing one means changing both.
  return manager->Register(ks::Bstr(kName), ks::Bstr(u"{773DB870-B7DA-4424-940C-36E8C71EC355}"),
                           ks::Bstr(u".KSFAULT"), &done);
}

// Removal is best effort: with no import manager to ask, the hook still answers S_OK, so a missing
// catalogue is not reported as a failure.
HRESULT LeaveCatalogue() {
  ks::ComPtr<ITarnel> manager;
  if (SUCCEEDED(CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_ALL, IID_ITarnel, manager.PutVoid()))) {
    VARIANT_BOOL done = VARIANT_FALSE;
    manager->UnRegister(ks::Bstr(kName), &done);
  }
  return S_OK;
}

// Designated initializers must follow the order in which the members are declared.
const ks::ServerDescription kServer{.module = u"KSFaultImporter",
                                    .classes = kClasses,
                                    .typeLib = nullptr,
                                    .interfaces = {},
                                    .beforeRegister = EnterCatalogue,
                                    .beforeUnregister = LeaveCatalogue};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
