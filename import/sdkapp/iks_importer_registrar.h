// IKS_ImporterRegistrar: enters an SDK importer into the registry list of
// import filters, HKLM "SOFTWARE\Orvane\Import Filters\<name>": the value
// "Importer_CLSID" (the importer's class), the fixed value "CLSID", one
// subkey per extension (with its leading dot, ".ksdemo") and free string
// options. Every member clears the registrar's result, reports a failure
// there (code 1 and a text) and returns S_OK.
//
//   ks::ComPtr<IKS_ImporterRegistrar> r;   // "KS_ImporterSDK.KS_ImporterRegistrar"
//   r->RegisterImporter(ks::Bstr(u"Demo"), ks::Bstr(u"{...}"));
//   r->AddExtension(ks::Bstr(u"Demo"), ks::Bstr(u".ksdemo"));
//   ks::ComPtr<IKS_ImporterResult> result;  r->get_Result(result.Put());
#pragma once

#include "import/iks_importer.h"
#include "platform/com/dispatchtable.h"

struct IKS_ImporterRegistrar : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE RegisterImporter(BSTR importerName, BSTR clsid) = 0;
  // Deletes the importer key with its extension keys.
  virtual HRESULT STDMETHODCALLTYPE UnregisterImporter(BSTR importerName) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddExtension(BSTR importerName, BSTR ext) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddOption(BSTR importerName, BSTR optionName, BSTR value) = 0;
  // Null for a missing importer; "" for a missing option or one longer than
  // 254 characters.
  virtual HRESULT STDMETHODCALLTYPE GetOption(BSTR importerName, BSTR optionName, BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Result(IKS_ImporterResult** result) = 0;

 protected:
  ~IKS_ImporterRegistrar() = default;
};
KS_DECLARE_IID(IKS_ImporterRegistrar, "{69F15105-2DA0-4EE8-BC69-801E7383E0FE}");
KS_DISPATCH_TABLE(IKS_ImporterRegistrar,
                  ks::DispMethod<&IKS_ImporterRegistrar::RegisterImporter>(u"RegisterImporter", 1),
                  ks::DispMethod<&IKS_ImporterRegistrar::UnregisterImporter>(u"UnregisterImporter", 2),
                  ks::DispMethod<&IKS_ImporterRegistrar::AddExtension>(u"AddExtension", 3),
                  ks::DispMethod<&IKS_ImporterRegistrar::AddOption>(u"AddOption", 4),
                  ks::DispMethod<&IKS_ImporterRegistrar::GetOption>(u"GetOption", 5),
                  ks::DispPropGet<&IKS_ImporterRegistrar::get_Result>(u"Result", 6))
