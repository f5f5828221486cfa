// The sample importer's server. Registration enters the importer into the
// import manager's catalogue (".KSDEMO") and into the registry list of
// import filters through the registrar, then registers the class;
// unregistration takes it out of both again.
#include "examples/sample-importer/demo_importer.h"
#include "import/sdkapp/iks_importer_registrar.h"
#include "import/sdkapp/ks_importersdk_ids.h"
#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "platform/com/activation.h"
#include "platform/com/server.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<KSDemoImporter>::GetClassObject,
     .clsid = CLSID_KSDemoImporter,
     .name = u"KSDemoImporter"},
};
constexpr OLECHAR kName[] = u"KSDEMO";
constexpr OLECHAR kClsid[] = u"{A2DA5D43-9E35-4419-A7F8-2FB30E50E6AE}";
constexpr OLECHAR kExtension[] = u".KSDEMO";

template <class I>
HRESULT Create(const CLSID& clsid, ks::ComPtr<I>& p) {
  return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<I>(), p.PutVoid());
}

// The registrar's outcome: 0 when its last member succeeded.
HRESULT RegistrarOutcome(IKS_ImporterRegistrar& registrar) {
  ks::ComPtr<IKS_ImporterResult> result;
  registrar.get_Result(result.Put());
  int code = 1;
  if (result) result->get_ResultCode(&code);
  return code == 0 ? S_OK : SELFREG_E_CLASS;
}

HRESULT EnterCatalogues() {
  ks::ComPtr<ITarnel> manager;
  ks::ComPtr<IKS_ImporterRegistrar> registrar;
  HRESULT hr = CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_ALL, IID_ITarnel, manager.PutVoid());
  if (SUCCEEDED(hr)) hr = Create(CLSID_KS_ImporterRegistrar, registrar);
  if (FAILED(hr)) return hr;
  VARIANT_BOOL done = VARIANT_FALSE;
  hr = manager->Register(ks::Bstr(kName), ks::Bstr(kClsid), ks::Bstr(kExtension), &done);
  if (FAILED(hr)) return hr;
  registrar->RegisterImporter(ks::Bstr(kName), ks::Bstr(kClsid));
  if (FAILED(hr = RegistrarOutcome(*registrar))) return hr;
  registrar->AddExtension(ks::Bstr(kName), ks::Bstr(kExtension));
  return RegistrarOutcome(*registrar);
}

// Takes the importer out of whichever of the two lists can be reached.
HRESULT LeaveCatalogues() {
  ks::ComPtr<ITarnel> manager;
  if (SUCCEEDED(CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_ALL, IID_ITarnel, manager.PutVoid()))) {
    VARIANT_BOOL done = VARIANT_FALSE;
    manager->UnRegister(ks::Bstr(kName), &done);
  }
  ks::ComPtr<IKS_ImporterRegistrar> registrar;
  if (SUCCEEDED(Create(CLSID_KS_ImporterRegistrar, registrar))) registrar->UnregisterImporter(ks::Bstr(kName));
  return S_OK;
}

const ks::ServerDescription kServer{.module = u"KSSampleImporter",
                                    .classes = kClasses,
                                    .typeLib = nullptr,
                                    .interfaces = {},
                                    .beforeRegister = EnterCatalogues,
                                    .beforeUnregister = LeaveCatalogues};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
