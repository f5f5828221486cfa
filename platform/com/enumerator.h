// The enumerators a server hands out, all over one snapshot-and-position
// engine:
//
//   ks::IEnumOf<E>          the typed enumerator interface of a collection of
//                           E (a deliverable declares its own IID for it:
//                           struct IEnumLayer : ks::IEnumOf<IKS_Layer> {};
//                           KS_DECLARE_IID(IEnumLayer, "{...}");)
//   ks::ObjectEnum<IEnum,E> the enumerator of a collection's _NewEnum: it
//                           answers IEnum (an IEnumOf<E>) and IEnumVARIANT
//                           over one position, so a script's "For Each"
//                           walks it too; IEnum may be IEnumVARIANT itself
//                           for a collection without a typed enumerator
//   ks::NewObjectEnum<IEnum>(elements, &unknown)
//                           makes one and hands it out as _NewEnum does
//   ks::ValueEnum<...>      the same engine for enumerators of values
//                           (connections, connection points, and the
//                           IEnumVARIANT of ks::CreateEnumVariant in
//                           enumvariant.h)
//
//   HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) override {
//     return ks::NewObjectEnum<IEnumLayer>(layers_, out);   // std::vector<ComPtr<IKS_Layer>>
//   }
//
// (ks::Collection in collection.h does this for a collection.)
//
// Every enumerator holds its own references to the elements as they were
// when it was made: elements removed from the collection afterwards stay
// valid in it. Clone shares the snapshot and starts at the same position.
// The answers are the standard ones:
//   Next(celt, out, fetched)  E_POINTER for a null out, or a null fetched
//                             with celt > 1; S_FALSE when fewer than celt
//                             remained (fetched says how many came); each
//                             element handed out carries a reference
//   Skip(celt)                S_FALSE when fewer than celt remained (the
//                             position is then the end)
//   Reset()                   back to the first element
//   Clone(out)                E_POINTER for a null out
// Over IEnumVARIANT an element comes as VT_DISPATCH (its IDispatch), or
// VT_UNKNOWN when it answers none.
#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace ks {

// The typed enumerator of a collection of Element.
template <class Element>
struct IEnumOf : IUnknown {
  // S_FALSE when fewer than celt remained; each element handed out AddRef'd.
  virtual HRESULT STDMETHODCALLTYPE Next(ULONG celt, Element** rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(IEnumOf** ppenum) = 0;

 protected:
  ~IEnumOf() = default;
};

// A shared snapshot and a position in it: the state of every enumerator.
template <class Stored>
class EnumCursor {
 public:
  using Items = std::shared_ptr<const std::vector<Stored>>;
  explicit EnumCursor(Items items, size_t at = 0) : items_(std::move(items)), at_(at) {}

  // Hands out up to celt elements, each through copy(stored, &out[n]).
  template <class Out, class Copy>
  HRESULT Next(ULONG celt, Out* out, ULONG* fetched, Copy&& copy) {
    if (!out || (celt > 1 && !fetched)) return E_POINTER;
    ULONG n = 0;
    while (n < celt && at_ < items_->size()) copy((*items_)[at_++], &out[n++]);
    if (fetched) *fetched = n;
    return n == celt ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG celt) {
    const size_t left = items_->size() - at_;
    at_ += std::min<size_t>(celt, left);
    return celt <= left ? S_OK : S_FALSE;
  }
  HRESULT Reset() {
    at_ = 0;
    return S_OK;
  }
  const Items& items() const { return items_; }
  size_t at() const { return at_; }

 private:
  Items items_;
  size_t at_;
};

// An enumerator interface Itf whose Next hands out Out values, over a
// snapshot of Stored; CopyOut(stored, out) gives the caller its own copy or
// reference.
template <class Itf, class Out, class Stored, void (*CopyOut)(const Stored&, Out*)>
class ValueEnum final : public ComObject<ValueEnum<Itf, Out, Stored, CopyOut>, Itf> {
 public:
  using Items = typename EnumCursor<Stored>::Items;
  explicit ValueEnum(Items items, size_t at = 0) : cursor_(std::move(items), at) {}

  HRESULT STDMETHODCALLTYPE Next(ULONG celt, Out* out, ULONG* fetched) override {
    return cursor_.Next(celt, out, fetched, CopyOut);
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override { return cursor_.Skip(celt); }
  HRESULT STDMETHODCALLTYPE Reset() override { return cursor_.Reset(); }
  HRESULT STDMETHODCALLTYPE Clone(Itf** out) override {
    return CreateComObject<ValueEnum>(IidOf<Itf>(), reinterpret_cast<void**>(out), cursor_.items(), cursor_.at());
  }

 private:
  EnumCursor<Stored> cursor_;
};

namespace detail {

template <class E>
void CopyElementOut(const ComPtr<E>& from, E** to) {
  from.CopyTo(to);
}

// An element as a VARIANT: its IDispatch, else its IUnknown.
template <class E>
void CopyElementToVariant(const ComPtr<E>& from, VARIANT* to) {
  VariantInit(to);
  if (!from) return;  // VT_EMPTY
  IDispatch* d = nullptr;
  if (SUCCEEDED(from->QueryInterface(IidOf<IDispatch>(), reinterpret_cast<void**>(&d)))) {
    to->vt = VT_DISPATCH;
    to->pdispVal = d;
  } else {
    to->vt = VT_UNKNOWN;
    from->QueryInterface(IidOf<IUnknown>(), reinterpret_cast<void**>(&to->punkVal));
  }
}

// The IEnumVARIANT side of an object enumerator.
template <class Self, class E>
class ObjectEnumVariant : public IEnumVARIANT {
 public:
  using Interface = IEnumVARIANT;
  HRESULT STDMETHODCALLTYPE Next(ULONG celt, VARIANT* out, ULONG* fetched) override {
    return Self::CursorOf(this).Next(celt, out, fetched, &CopyElementToVariant<E>);
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override { return Self::CursorOf(this).Skip(celt); }
  HRESULT STDMETHODCALLTYPE Reset() override { return Self::CursorOf(this).Reset(); }
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override { return Self::CloneOf(this, out); }

 protected:
  ~ObjectEnumVariant() = default;
};

// The typed side (absent when the collection enumerates as IEnumVARIANT only).
template <class Self, class IEnum, class E>
class ObjectEnumTyped : public IEnum {
 public:
  using Interface = IEnum;
  HRESULT STDMETHODCALLTYPE Next(ULONG celt, E** out, ULONG* fetched) override {
    return Self::CursorOf(this).Next(celt, out, fetched, &CopyElementOut<E>);
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override { return Self::CursorOf(this).Skip(celt); }
  HRESULT STDMETHODCALLTYPE Reset() override { return Self::CursorOf(this).Reset(); }
  HRESULT STDMETHODCALLTYPE Clone(IEnumOf<E>** out) override {
    if (!out) return E_POINTER;
    IEnum* copy = nullptr;
    const HRESULT hr = Self::CloneOf(this, &copy);
    *out = copy;
    return hr;
  }

 protected:
  ~ObjectEnumTyped() = default;
};

template <class Self, class IEnum, class E>
struct ObjectEnumBases {
  using Typed = ObjectEnumTyped<Self, IEnum, E>;
  using Object = ComObject<Self, Typed, ObjectEnumVariant<Self, E>>;
};
template <class Self, class E>
struct ObjectEnumBases<Self, IEnumVARIANT, E> {
  using Object = ComObject<Self, ObjectEnumVariant<Self, E>>;
};

}  // namespace detail

// The enumerator of a collection of E: IEnum (ks::IEnumOf<E> with the
// deliverable's IID, or IEnumVARIANT alone) and IEnumVARIANT, one position.
template <class IEnum, class E>
class ObjectEnum final : public detail::ObjectEnumBases<ObjectEnum<IEnum, E>, IEnum, E>::Object {
  static_assert(std::is_same_v<IEnum, IEnumVARIANT> || std::is_base_of_v<IEnumOf<E>, IEnum>,
                "IEnum is IEnumVARIANT or derives from ks::IEnumOf<E>");

 public:
  using Items = typename EnumCursor<ComPtr<E>>::Items;
  explicit ObjectEnum(Items items, size_t at = 0) : cursor_(std::move(items), at) {}

  // The enumerator over elements as they are now.
  static ComPtr<ObjectEnum> Make(std::vector<ComPtr<E>> elements) {
    return MakeComObject<ObjectEnum>(std::make_shared<const std::vector<ComPtr<E>>>(std::move(elements)));
  }

  // What both sides share (called from the side classes above).
  template <class Side>
  static EnumCursor<ComPtr<E>>& CursorOf(Side* side) {
    return static_cast<ObjectEnum*>(side)->cursor_;
  }
  template <class Side, class Itf>
  static HRESULT CloneOf(Side* side, Itf** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    const EnumCursor<ComPtr<E>>& c = CursorOf(side);
    ComPtr<ObjectEnum> copy = MakeComObject<ObjectEnum>(c.items(), c.at());
    if (!copy) return E_OUTOFMEMORY;
    *out = static_cast<Itf*>(copy.Detach());
    return S_OK;
  }

 private:
  EnumCursor<ComPtr<E>> cursor_;
};

// *out receives an ObjectEnum<IEnum, E> over elements, as IUnknown (its
// IEnum side: what _NewEnum hands out). E_POINTER for a null out.
template <class IEnum, class E>
HRESULT NewObjectEnum(std::vector<ComPtr<E>> elements, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  try {
    ComPtr<ObjectEnum<IEnum, E>> e = ObjectEnum<IEnum, E>::Make(std::move(elements));
    if (!e) return E_OUTOFMEMORY;
    *out = static_cast<IEnum*>(e.Detach());
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace ks
