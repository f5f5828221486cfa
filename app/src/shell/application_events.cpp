#include "app/src/shell/application_events.h"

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

HRESULT KS3_ApplicationEvents::FireText(DISPID id, BSTR text) {
  // A null text is the empty one, as a copy would have made it.
  static const ks::Bstr empty(u"");
  VARIANT arg{};
  arg.vt = VT_BSTR;
  arg.bstrVal = text ? text : empty.Get();
  return FireReversed(id, &arg, 1);
}

ks::Variant KS3_ApplicationEvents::Flag(VARIANT_BOOL* flag) {
  ks::Variant byReference;
  byReference.vt = VT_BOOL | VT_BYREF;
  byReference.pboolVal = flag;
  return byReference;
}

HRESULT KS3_ApplicationEvents::CommandBarBeforeExecute(LONG control, VARIANT_BOOL* handled) {
  VARIANT_BOOL unused = VARIANT_FALSE;
  return FireFlag(kEventCommandBarBeforeExecute, control, handled ? handled : &unused);
}

HRESULT KS3_ApplicationEvents::CommandBarBeforeUpdate(LONG control, VARIANT_BOOL* enabled, VARIANT_BOOL* handled) {
  VARIANT_BOOL unused[2] = {VARIANT_FALSE, VARIANT_FALSE};
  return FireFlags(kEventCommandBarBeforeUpdate, control, enabled ? enabled : &unused[0],
                   handled ? handled : &unused[1]);
}

HRESULT KS3_ApplicationEvents::FireFlag(DISPID id, LONG control, VARIANT_BOOL* flag) {
  VARIANT reversed[2] = {};
  reversed[0].vt = VT_BOOL | VT_BYREF;
  reversed[0].pboolVal = flag;
  reversed[1].vt = VT_I4;
  reversed[1].lVal = control;
  return FireReversed(id, reversed, 2);
}

HRESULT KS3_ApplicationEvents::FireFlags(DISPID id, LONG control, VARIANT_BOOL* first, VARIANT_BOOL* second) {
  VARIANT reversed[3] = {};
  reversed[0].vt = VT_BOOL | VT_BYREF;
  reversed[0].pboolVal = second;
  reversed[1].vt = VT_BOOL | VT_BYREF;
  reversed[1].pboolVal = first;
  reversed[2].vt = VT_I4;
  reversed[2].lVal = control;
  return FireReversed(id, reversed, 3);
}

HRESULT KS3_ApplicationEvents::Fire(DISPID id, std::initializer_list<ks::Variant> args) {
  // The arguments last first, as views of the caller's (every sink reads
  // the same ones); each flag names the caller's variable, and one a caller
  // did not give is a local one.
  constexpr size_t kMostArguments = 4;
  if (args.size() > kMostArguments) return E_INVALIDARG;
  VARIANT reversed[kMostArguments];
  VARIANT_BOOL unused[kMostArguments] = {VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE};
  const UINT count = static_cast<UINT>(args.size());
  UINT at = count;
  for (const ks::Variant& arg : args) {
    VARIANT& view = reversed[--at];
    view = arg;
    if (view.vt == (VT_BOOL | VT_BYREF) && !view.pboolVal) view.pboolVal = &unused[at];
  }
  return FireReversed(id, reversed, count);
}

void KS3_ApplicationEvents::ModelFiring(bool started) { m_model.EventsFiring(started); }

HRESULT KS3_ApplicationEvents::FireReversed(DISPID id, VARIANT* reversed, UINT count) {
  // The model keeps the list and every sink alive while this firing lasts
  // (EventsFiring); the list is read by position, as a sink may disconnect
  // itself or another, or connect one, while it hears the event.
  const Burst firing(*this);
  const std::vector<ks::ComPtr<IDispatch>>& sinks = m_model.ApplicationEventSinks();
  DISPPARAMS params{count ? reversed : nullptr, nullptr, count, 0};
  EXCEPINFO failure{};  // filled only by a sink that fails, which ends the firing
  for (size_t i = 0; i < sinks.size(); ++i) {
    IDispatch* const sink = sinks[i].Get();
    if (!sink) continue;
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
