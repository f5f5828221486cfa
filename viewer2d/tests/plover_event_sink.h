// The COM side of a test's sink for the 2D control's events: it answers
// _IPloverEvents (what the connection point asks an advised sink for)
// besides IDispatch and IUnknown, and has no type information. A sink
// derives from it and writes Invoke.
//
//   class Log final : public plover_test::PloverEventSink<Log> {
//     HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
//                                      EXCEPINFO*, UINT*) override { ...; return S_OK; }
//   };
#pragma once

#include "platform/com/comobject.h"
#include "viewer2d/iplover.h"

namespace plover_test {

template <class Derived>
class PloverEventSink : public ks::ComObject<Derived, IDispatch> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (riid == ks::IidOf<_IPloverEvents>()) {
      *ppv = static_cast<IDispatch*>(this);
      this->AddRef();
      return S_OK;
    }
    return ks::ComObject<Derived, IDispatch>::QueryInterface(riid, ppv);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
};

}  // namespace plover_test
