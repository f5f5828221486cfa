#include "app/src/shell/application_events.h"

#include <algorithm>
#include <string>

#include "app/src/shell/automation_model.h"
#include "platform/com/bstr.h"
#include "platform/com/errorinfo.h"

namespace kestrane {

HRESULT KS3_ApplicationEvents::ComponentBeforeActivate(int componentId) {
  return Fire(kEventComponentBeforeActivate, {ks::Variant(ks::wstring_view(ks::ToUtf16(std::to_string(componentId))))});
}

HRESULT KS3_ApplicationEvents::ComponentActivate(int componentId) {
  return Fire(kEventComponentActivate, {ks::Variant(ks::wstring_view(ks::ToUtf16(std::to_string(componentId))))});
}

ks::Variant KS3_ApplicationEvents::Text(BSTR text) { return ks::Variant(ks::wstring_view(ks::BstrView(text))); }

ks::Variant KS3_ApplicationEvents::Flag(VARIANT_BOOL* flag) {
  ks::Variant byReference;
  byReference.vt = VT_BOOL | VT_BYREF;
  byReference.pboolVal = flag;
  return byReference;
}

HRESULT KS3_ApplicationEvents::Fire(DISPID id, std::vector<ks::Variant> args) {
  // Each flag names the caller's variable; one a caller did not give is a local one.
  VARIANT_BOOL unused[3] = {VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE};
  size_t spare = 0;
  for (ks::Variant& arg : args)
    if (arg.vt == (VT_BOOL | VT_BYREF) && !arg.pboolVal && spare < 3) arg.pboolVal = &unused[spare++];
  std::reverse(args.begin(), args.end());
  for (const ks::ComPtr<IDispatch>& sink : m_model.ApplicationEventSinks()) {
    if (!sink) continue;
    DISPPARAMS params{args.empty() ? nullptr : args.data(), nullptr, static_cast<UINT>(args.size()), 0};
    EXCEPINFO failure{};
    const HRESULT hr =
        sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, &failure, nullptr);
    if (FAILED(hr)) {
      if (failure.bstrDescription) ks::ReportError(hr, failure.bstrSource, failure.bstrDescription);
      SysFreeString(failure.bstrSource);
      SysFreeString(failure.bstrDescription);
      SysFreeString(failure.bstrHelpFile);
      return hr;
    }
  }
  return S_OK;
}

}  // namespace kestrane
