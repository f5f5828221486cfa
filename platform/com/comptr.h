// ks::ComPtr<T>: a reference-holding interface pointer.
//
//   ks::ComPtr<ICalculator> calc;
//   HRESULT hr = ks::CreateInstance(u"KSComTest.Calculator", &calc);
//   ks::ComPtr<IDispatch> disp = calc.As<IDispatch>();   // null when not supported
//   obj->GetChild(&child);                                // &p releases p and gives T**
//   IUnknown* raw = calc.Detach();                        // hands the reference over
//
// Copying AddRefs, destruction Releases. T may be an interface or a server
// class derived from ks::ComObject.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "platform/com/activation.h"
#include "platform/com/unknown.h"

namespace ks {

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}  // NOLINT
  ComPtr(T* p) : p_(p) {     // NOLINT: AddRefs, like a copy
    if (p_) p_->AddRef();
  }
  ComPtr(const ComPtr& o) : ComPtr(o.p_) {}
  template <class U>
  ComPtr(const ComPtr<U>& o) : ComPtr(static_cast<T*>(o.Get())) {}  // NOLINT: upcast
  ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~ComPtr() { Reset(); }

  ComPtr& operator=(const ComPtr& o) {
    ComPtr(o).Swap(*this);
    return *this;
  }
  ComPtr& operator=(ComPtr&& o) noexcept {
    ComPtr(std::move(o)).Swap(*this);
    return *this;
  }
  ComPtr& operator=(T* p) {
    ComPtr(p).Swap(*this);
    return *this;
  }
  ComPtr& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

  // Releases the current pointer and returns the slot for an [out] parameter.
  T** operator&() {
    Reset();
    return &p_;
  }
  T** Put() {
    Reset();
    return &p_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

  // Takes over a reference without AddRef.
  void Attach(T* p) {
    Reset();
    p_ = p;
  }
  // Gives up the reference without Release.
  T* Detach() { return std::exchange(p_, nullptr); }
  void Reset() {
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }
  void Swap(ComPtr& o) noexcept { std::swap(p_, o.p_); }

  // QueryInterface for I; a null pointer when this is null or I is not supported.
  template <class I>
  ComPtr<I> As() const {
    ComPtr<I> out;
    As(std::addressof(out));
    return out;
  }
  template <class I>
  HRESULT As(ComPtr<I>* out) const {
    if (!p_) return E_POINTER;
    return p_->QueryInterface(IidOf<I>(), out->PutVoid());
  }
  // Copies the reference into an [out] parameter (AddRef'd); E_POINTER for null out.
  template <class I>
  HRESULT CopyTo(I** out) const {
    if (!out) return E_POINTER;
    *out = p_;
    if (p_) p_->AddRef();
    return S_OK;
  }

  friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }
  friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

// CoCreateInstance for interface I; pass &comPtr (or the address of a raw pointer).
template <class I>
HRESULT CreateInstance(REFCLSID clsid, I** out, IUnknown* outer = nullptr, DWORD context = CLSCTX_INPROC_SERVER) {
  return CoCreateInstance(clsid, outer, context, IidOf<I>(), reinterpret_cast<void**>(out));
}

// CLSIDFromProgID then CoCreateInstance.
template <class I>
HRESULT CreateInstance(LPCOLESTR progId, I** out) {
  CLSID clsid;
  const HRESULT hr = CLSIDFromProgID(progId, &clsid);
  if (FAILED(hr)) return hr;
  return CreateInstance(clsid, out);
}

}  // namespace ks
