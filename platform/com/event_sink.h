// ks::EventSink: the receiving end of a source's dispatch event interface.
// A control's connection point asks the sink for `Events` (a dispinterface,
// so it is IDispatch) and calls Invoke with each event's DISPID; the sink
// answers them through its own OnEvent, with the arguments as the source
// gave them (last first, `params` may be null). An OnEvent that takes a
// third parameter, `UINT* badArgument` (may be null), is given where to
// name the argument it refuses.
//
//   class TabEvents final : public ks::EventSink<TabEvents, _DKsTabControlEvents> {
//    public:
//     HRESULT OnEvent(DISPID id, DISPPARAMS* params) {
//       if (id == kKsTabEventSelectedChanged) ...;
//       return S_OK;
//     }
//   };
//
// The sink has no type information and no names: sources call it by DISPID.
#pragma once

#include "platform/com/comobject.h"
#include "platform/com/variant.h"

namespace ks {

template <class Derived, class Events>
class EventSink : public ComObject<Derived, IDispatch> {
 public:
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != IidOf<Events>()) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    this->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT* badArgument) override {
    Derived* sink = static_cast<Derived*>(this);
    if constexpr (requires { sink->OnEvent(id, params, badArgument); })
      return sink->OnEvent(id, params, badArgument);
    else
      return sink->OnEvent(id, params);
  }
};

// The event's argument at `position` counted from the first (the source
// passes them last first), changed to `type`; VT_EMPTY when it is missing or
// cannot be changed.
inline Variant EventArgument(const DISPPARAMS& params, UINT position, VARTYPE type) {
  Variant value;
  if (position < params.cArgs)
    VariantChangeType(&value, &params.rgvarg[params.cArgs - 1 - position], 0, type);
  return value;
}

}  // namespace ks
