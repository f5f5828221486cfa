// ks::ClassFactory<T>: the class object that creates T for CoCreateInstance.
//
// A server hands out ks::ClassFactory<T>::GetClassObject from
// DllGetClassObject (see platform/com/server.h). CreateInstance builds a T
// (default-constructed, FinalConstruct run) and queries it for the asked
// interface; with an outer unknown it needs T::kAggregatable and
// IID_IUnknown, else CLASS_E_NOAGGREGATION. LockServer(TRUE) keeps the
// module loaded. A live factory counts as a live object, so the module stays
// while a client holds it. A constructor that throws fails the creation
// (E_OUTOFMEMORY for a failed allocation, else E_FAIL): no exception
// leaves CreateInstance.
#pragma once

#include <new>

#include "platform/com/com_guard.h"
#include "platform/com/comobject.h"

namespace ks {

template <class T>
class ClassFactory final : public ComObject<ClassFactory<T>, IClassFactory> {
 public:
  static HRESULT GetClassObject(REFIID riid, void** ppv) { return CreateComObject<ClassFactory>(riid, ppv); }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    return Guarded([&]() -> HRESULT {
      if (!outer) return CreateComObject<T>(riid, ppv);
      if constexpr (requires { T::kAggregatable; }) {
        if (T::kAggregatable) return CreateAggregated(outer, riid, ppv);
      }
      return CLASS_E_NOAGGREGATION;
    });
  }

  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock)
      ComModule::Instance().Lock();
    else
      ComModule::Instance().Unlock();
    return S_OK;
  }

 private:
  static HRESULT CreateAggregated(IUnknown* outer, REFIID riid, void** ppv) {
    if (riid != IidOf<IUnknown>()) return CLASS_E_NOAGGREGATION;
    T* obj = new (std::nothrow) T();
    if (!obj) return E_OUTOFMEMORY;
    obj->SetOuter(outer);
    IUnknown* inner = obj->InnerUnknown();
    inner->AddRef();
    const HRESULT hr = RunFinalConstruct(obj);
    if (FAILED(hr)) {
      inner->Release();
      return hr;
    }
    *ppv = inner;
    return S_OK;
  }
};

}  // namespace ks
