// A base for test stubs and fakes of COM interfaces that the test owns
// (usually on the stack): QueryInterface answers IUnknown and the listed
// interfaces, and AddRef/Release count without ever deleting, so a test can
// check the balance with refs().
//
//   class FakeDecimator : public ks::testing::FakeUnknown<IKSDecimator> {
//     HRESULT STDMETHODCALLTYPE Reset() override { ...; return S_OK; }
//   } fake;
//   scene.SetDecimator(&fake);
//
// NoDispatch<I> is the IDispatch side of a fake of a dual interface I
// (every member E_NOTIMPL: a fake is reached early-bound only); use it
// where I itself would stand, under FakeUnknown or ks::ComObject:
//
//   class FakeFrame : public ks::ComObject<FakeFrame, ks::testing::NoDispatch<IKS_ReferenceFrame>> { ... };
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"

namespace ks::testing {

template <class First, class... Rest>
class FakeUnknown : public First, public Rest... {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_IUnknown || riid == IidOf<First>()) {
      *ppv = static_cast<First*>(this);
    } else {
      (void)((riid == IidOf<Rest>() ? (*ppv = static_cast<Rest*>(this), true) : false) || ...);
    }
    if (!*ppv) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }
  // References others hold beyond the owner's own one.
  ULONG refs() const { return refs_ - 1; }

 protected:
  ~FakeUnknown() = default;

 private:
  ULONG refs_ = 1;
};

template <class I>
class NoDispatch : public I {
 public:
  using Interface = I;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

 protected:
  ~NoDispatch() = default;
};

}  // namespace ks::testing
