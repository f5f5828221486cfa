/*
 * Holds one outcome and derives both flags from the code alone, so get_Succeeded and get_Failed
 * cannot disagree. The text accessors go through GetText and PutText, which copy in both
 * directions, so object and caller never share a string. Work that can throw runs inside
 * ks::Guarded, because an exception must not leave a COM method.
 */
#include "import/sdkapp/src/ks_importer_result.h"

#include "platform/com/com_guard.h"

namespace sdkapp {
namespace {

// A copy that keeps null apart from "" and embedded nulls in the text.
ks::Bstr CopyOf(BSTR text) {
  if (text == nullptr) return {};
  ks::Bstr copy = ks::Bstr::Attach(SysAllocStringLen(text, SysStringLen(text)));
  // Null input has already returned, so null here means the allocation failed; throwing keeps it
  // from passing for a null text.
  if (copy.IsNull()) throw std::bad_alloc();
  return copy;
}

}  // namespace

KS_ImporterResult::KS_ImporterResult() : title_(u""), description_(u"") {}

HRESULT KS_ImporterResult::get_ResultCode(int* code) {
  if (!code) return E_POINTER;
  *code = code_;
  return S_OK;
}

HRESULT KS_ImporterResult::put_ResultCode(int code) {
  code_ = code;
  return S_OK;
}

HRESULT KS_ImporterResult::GetText(const ks::Bstr& text, BSTR* out) {
  if (!out) return E_POINTER;
  return ks::Guarded([&] {
    *out = CopyOf(text.Get()).Detach();
    return S_OK;
  });
}

HRESULT KS_ImporterResult::PutText(ks::Bstr& text, BSTR value) {
  return ks::Guarded([&] {
    text = CopyOf(value);
    return S_OK;
  });
}

HRESULT KS_ImporterResult::get_Succeeded(VARIANT_BOOL* succeeded) {
  if (!succeeded) return E_POINTER;
  *succeeded = code_ == 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT KS_ImporterResult::get_Failed(VARIANT_BOOL* failed) {
  if (!failed) return E_POINTER;
  *failed = code_ != 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT KS_ImporterResult::Clear() {
  return ks::Guarded([&] {
    title_ = ks::Bstr(u"");
    description_ = ks::Bstr(u"");
    // The code goes last, so a text assignment that throws leaves the old code standing.
    code_ = 0;
    return S_OK;
  });
}

}  // namespace sdkapp
