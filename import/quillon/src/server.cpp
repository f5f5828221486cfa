// The Quillon server: the QVMParser class, its type library and the COM
// entry points. Registration enters the importer into the import
// manager's catalogue first ("QVM", ".QVM"), then the class, its ProgIDs
// and the type library; without an import manager nothing is registered.
// Unregistration takes it out of the catalogue again.
#include "import/quillon/quillon_ids.h"
#include "import/quillon/src/qvm_parser.h"
#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "platform/com/server.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<QVMParser>::GetClassObject,
     .clsid = CLSID_QVMParser,
     .name = u"QVMParser"},
};
const ks::TypeLibRegistration kTypeLib{LIBID_QuillonLib, 1, 0, u"Quillon 1.0 Type Library"};
const ks::InterfaceRegistration kInterfaces[] = {
    {IID_IPanopticImport, u"IPanopticImport", /*dispatch=*/false},
    {IID_IPanopticExtImport, u"IPanopticExtImport", /*dispatch=*/false},
    {IID_IPanopticStorageImport, u"IPanopticStorageImport", /*dispatch=*/false},
};
constexpr OLECHAR kCatalogueName[] = u"QVM";
constexpr OLECHAR kCatalogueClsid[] = u"{E5B0AE01-DB6F-4E8F-9644-6412EDED4057}";
constexpr OLECHAR kCatalogueExtensions[] = u".QVM";

HRESULT CreateManager(ks::ComPtr<ITarnel>& manager) {
  return CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_ALL, IID_ITarnel, manager.PutVoid());
}

HRESULT EnterCatalogue() {
  ks::ComPtr<ITarnel> manager;
  HRESULT hr = CreateManager(manager);
  if (FAILED(hr)) return hr;
  VARIANT_BOOL done = VARIANT_FALSE;
  return manager->Register(ks::Bstr(kCatalogueName), ks::Bstr(kCatalogueClsid), ks::Bstr(kCatalogueExtensions),
                           &done);
}

// Without an import manager there is no entry to take out.
HRESULT LeaveCatalogue() {
  ks::ComPtr<ITarnel> manager;
  if (FAILED(CreateManager(manager))) return S_OK;
  VARIANT_BOOL done = VARIANT_FALSE;
  return manager->UnRegister(ks::Bstr(kCatalogueName), &done);
}

const ks::ServerDescription kServer{.module = u"Quillon",
                                    .classes = kClasses,
                                    .typeLib = &kTypeLib,
                                    .interfaces = kInterfaces,
                                    .beforeRegister = EnterCatalogue,
                                    .beforeUnregister = LeaveCatalogue};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
