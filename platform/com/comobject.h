// ks::ComObject: the reference-counted base of a server's objects.
//
//   class Calculator : public ks::ComObject<Calculator, ks::Dual<ICalculator>,
//                                           ks::ConnectionPointContainerImpl> {
//    public:
//     HRESULT STDMETHODCALLTYPE Add(LONG a, LONG b, LONG* sum) override;
//   };
//   ks::ComPtr<Calculator> c = ks::MakeComObject<Calculator>();
//
// Every listed base is (or wraps, like ks::Dual<I>) an interface with an IID,
// or implements several and finds them itself through a member
//   bool FindInterface(REFIID riid, void** ppv);   // no AddRef
// (as ks::ActiveXControl does);
// QueryInterface answers each of them, IUnknown (the first base) and, for a
// base deriving from IDispatch, IDispatch. Other identities (a base
// interface of a listed one, a tear-off) come from an optional member
//   HRESULT QueryOtherInterface(REFIID riid, void** ppv);   // AddRef on success
// An optional HRESULT FinalConstruct() runs after construction (a failure
// deletes the object and is the creation's result).
//
// Aggregation: a class that sets `static constexpr bool kAggregatable = true`
// can be created with an outer unknown; its interfaces then delegate
// IUnknown to the outer object and the creator holds the inner
// (non-delegating) IUnknown.
//
// An apartment-threaded class, whose objects are made, called and released
// on one thread only (a control's scene objects on its window thread), may
// set `static constexpr bool kApartmentThreaded = true`: its references are
// then counted with plain increments, as a locked one costs a fair share of
// a small object's life, and the module counts it on its thread
// (ComModule::AddApartmentObject). TryAddRef is not for such objects.
//
// Each live object counts in ks::ComModule for DllCanUnloadNow.
#pragma once

#include <atomic>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/com/comptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/module.h"
#include "platform/com/unknown.h"

namespace ks {

namespace detail {
// The interface a base stands for: B itself, or B::Interface for wrappers like Dual<I>.
template <class B>
struct InterfaceOf {
  using type = B;
};
template <class B>
  requires requires { typename B::Interface; }
struct InterfaceOf<B> {
  using type = typename B::Interface;
};
}  // namespace detail

// Whether T counts its references as an apartment-threaded object.
template <class T>
constexpr bool ApartmentThreaded() {
  if constexpr (requires { T::kApartmentThreaded; })
    return T::kApartmentThreaded;
  else
    return false;
}

template <class Derived, class... Bases>
class ComObject : public Bases... {
  static_assert(sizeof...(Bases) > 0, "a COM object implements at least one interface");

 public:
  ComObject() {
    if constexpr (ApartmentThreaded<Derived>())
      ComModule::Instance().AddApartmentObject();
    else
      ComModule::Instance().AddObject();
  }
  // Virtual so that Release deletes the most derived class; the slot comes
  // after the interfaces' methods and leaves their vtable layout alone.
  virtual ~ComObject() {
    if constexpr (ApartmentThreaded<Derived>())
      ComModule::Instance().RemoveApartmentObject();
    else
      ComModule::Instance().RemoveObject();
  }
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (outer_) return outer_->QueryInterface(riid, ppv);
    return InnerQueryInterface(riid, ppv);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return outer_ ? outer_->AddRef() : InnerAddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return outer_ ? outer_->Release() : InnerRelease(); }

  // The object's identity: the IUnknown of its first base.
  IUnknown* Identity() { return static_cast<IUnknown*>(static_cast<First*>(this)); }
  // The non-delegating IUnknown an aggregating outer object holds.
  IUnknown* InnerUnknown() { return &inner_; }
  // Used by the class factory before FinalConstruct.
  void SetOuter(IUnknown* outer) { outer_ = outer; }
  IUnknown* Outer() const { return outer_; }

  HRESULT InnerQueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid == IidOf<IUnknown>()) {
      *ppv = outer_ ? static_cast<IUnknown*>(&inner_) : Identity();
    } else if (!(FindBase<Bases>(riid, ppv) || ...)) {
      if constexpr (requires(Derived& d) { d.QueryOtherInterface(riid, ppv); }) {
        return static_cast<Derived*>(this)->QueryOtherInterface(riid, ppv);
      }
      return E_NOINTERFACE;
    }
    static_cast<IUnknown*>(*ppv)->AddRef();
    return S_OK;
  }
  ULONG InnerAddRef() {
    if constexpr (ApartmentThreaded<Derived>()) {
      const ULONG count = refs_.load(std::memory_order_relaxed) + 1;
      refs_.store(count, std::memory_order_relaxed);
      return count;
    } else {
      return ++refs_;
    }
  }
  // A reference, unless the count has already reached 0 and the object is
  // on its way out: for process-wide lists that hold plain pointers and
  // hand out counted ones. Not for aggregated objects (false).
  bool TryAddRef() {
    if (outer_) return false;
    ULONG count = refs_.load();
    while (count != 0)
      if (refs_.compare_exchange_weak(count, count + 1)) return true;
    return false;
  }
  ULONG InnerRelease() {
    ULONG left = 0;
    if constexpr (ApartmentThreaded<Derived>()) {
      left = refs_.load(std::memory_order_relaxed) - 1;
      refs_.store(left, std::memory_order_relaxed);
    } else {
      left = --refs_;
    }
    if (left == 0) delete this;
    return left;
  }

 private:
  using First = std::tuple_element_t<0, std::tuple<Bases...>>;

  template <class B>
  bool FindBase(REFIID riid, void** ppv) {
    if constexpr (requires(B& b) { b.FindInterface(riid, ppv); }) {
      return static_cast<B*>(this)->FindInterface(riid, ppv);
    } else {
      return FindSingleBase<B>(riid, ppv);
    }
  }

  template <class B>
  bool FindSingleBase(REFIID riid, void** ppv) {
    using I = typename detail::InterfaceOf<B>::type;
    I* itf = static_cast<I*>(static_cast<B*>(this));
    if (riid == IidOf<I>()) {
      *ppv = itf;
      return true;
    }
    if constexpr (std::is_base_of_v<IDispatch, I>) {
      if (riid == IidOf<IDispatch>()) {
        *ppv = static_cast<IDispatch*>(itf);
        return true;
      }
    }
    return false;
  }

  // The inner IUnknown of an aggregated object: never delegates.
  struct Inner final : IUnknown {
    explicit Inner(ComObject* o) : self(o) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
      return self->InnerQueryInterface(riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return self->InnerAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return self->InnerRelease(); }
    ComObject* self;
  };

  std::atomic<ULONG> refs_{0};
  IUnknown* outer_ = nullptr;  // not AddRef'd: the outer object owns us
  Inner inner_{this};
};

// Runs FinalConstruct when T has one.
template <class T>
HRESULT RunFinalConstruct(T* obj) {
  if constexpr (requires(T& t) { t.FinalConstruct(); }) {
    return obj->FinalConstruct();
  } else {
    (void)obj;
    return S_OK;
  }
}

// A new T (constructed with args, FinalConstruct run) held by a ComPtr;
// null when FinalConstruct fails or memory runs out.
template <class T, class... Args>
ComPtr<T> MakeComObject(Args&&... args) {
  T* obj = new (std::nothrow) T(std::forward<Args>(args)...);
  if (!obj) return nullptr;
  ComPtr<T> holder(obj);
  if (FAILED(RunFinalConstruct(obj))) return nullptr;
  return holder;
}

// MakeComObject then QueryInterface for riid into *ppv.
template <class T, class... Args>
HRESULT CreateComObject(REFIID riid, void** ppv, Args&&... args) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  T* obj = new (std::nothrow) T(std::forward<Args>(args)...);
  if (!obj) return E_OUTOFMEMORY;
  ComPtr<T> holder(obj);
  HRESULT hr = RunFinalConstruct(obj);
  if (FAILED(hr)) return hr;
  return obj->QueryInterface(riid, ppv);
}

}  // namespace ks
