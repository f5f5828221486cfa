// KS_ImporterResult: the outcome a host, the import manager, an SDK importer
// and the importer application pass between them: a code (0 success, any
// other failure; the suite itself writes 1), a title and a description.
// Both texts are "" after construction and Clear; a null text put stays
// null.
#pragma once

#include "import/iks_importer.h"
#include "platform/com/bstr.h"
#include "platform/com/comobject.h"

namespace sdkapp {

class KS_ImporterResult final : public ks::ComObject<KS_ImporterResult, ks::Dual<IKS_ImporterResult>> {
 public:
  KS_ImporterResult();

  HRESULT STDMETHODCALLTYPE get_ResultCode(int* code) override;
  HRESULT STDMETHODCALLTYPE put_ResultCode(int code) override;
  HRESULT STDMETHODCALLTYPE get_Title(BSTR* title) override { return GetText(title_, title); }
  HRESULT STDMETHODCALLTYPE put_Title(BSTR title) override { return PutText(title_, title); }
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* description) override { return GetText(description_, description); }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR description) override { return PutText(description_, description); }
  HRESULT STDMETHODCALLTYPE get_Succeeded(VARIANT_BOOL* succeeded) override;
  HRESULT STDMETHODCALLTYPE get_Failed(VARIANT_BOOL* failed) override;
  HRESULT STDMETHODCALLTYPE Clear() override;

 private:
  static HRESULT GetText(const ks::Bstr& text, BSTR* out);
  static HRESULT PutText(ks::Bstr& text, BSTR value);

  int code_ = 0;
  ks::Bstr title_;
  ks::Bstr description_;
};

}  // namespace sdkapp
