// KS_ImporterRegistrar: an SDK importer's entry in the registry list of
// import filters (see import/sdkapp/iks_importer_registrar.h). Each member
// opens the keys it needs, writes or reads, closes them and reports on the
// registrar's own result object.
#pragma once

#include "import/sdkapp/iks_importer_registrar.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"

namespace sdkapp {

class KS_ImporterRegistrar final : public ks::ComObject<KS_ImporterRegistrar, ks::Dual<IKS_ImporterRegistrar>> {
 public:
  // Creates the result object; creating the registrar fails with it.
  HRESULT FinalConstruct();

  HRESULT STDMETHODCALLTYPE RegisterImporter(BSTR importerName, BSTR clsid) override;
  HRESULT STDMETHODCALLTYPE UnregisterImporter(BSTR importerName) override;
  HRESULT STDMETHODCALLTYPE AddExtension(BSTR importerName, BSTR ext) override;
  HRESULT STDMETHODCALLTYPE AddOption(BSTR importerName, BSTR optionName, BSTR value) override;
  HRESULT STDMETHODCALLTYPE GetOption(BSTR importerName, BSTR optionName, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_Result(IKS_ImporterResult** result) override;

 private:
  ks::ComPtr<IKS_ImporterResult> result_;
};

}  // namespace sdkapp
