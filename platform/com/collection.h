// The one way a deliverable writes a COM collection: ks::Collection, the
// base of its collection class, keeps the elements and implements Count,
// Item and _NewEnum; the class states only what its interface adds (the
// argument Add takes, what Remove means, its error codes, its dispatch
// table).
//
//   struct IEnumLayer : ks::IEnumOf<IKS_Layer> {};
//   KS_DECLARE_IID(IEnumLayer, "{...}");
//
//   class Layers : public ks::ComObject<Layers, ks::Collection<IKS_Layers, IKS_Layer, IEnumLayer>> {
//    public:
//     HRESULT STDMETHODCALLTYPE Add(IKS_Layer* layer) override {
//       return layer ? Append(layer) : E_INVALIDARG;
//     }
//     HRESULT STDMETHODCALLTYPE Remove(LONG index) override {
//       return RemoveIndex(index) ? S_OK : E_INVALIDARG;   // index as Item takes it
//     }
//   };
//   KS_DISPATCH_TABLE(IKS_Layers,
//                     ks::DispPropGet<&IKS_Layers::get_Count>(u"Count", 1),
//                     ks::DispPropGet<&IKS_Layers::get_Item>(u"Item", DISPID_VALUE),
//                     ks::DispPropGet<&IKS_Layers::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM), ...)
//
// ks::Collection<I, E, IEnum, Index = ks::kItemFromOne, Guard = ks::NoGuard, Table = I>
//   I      the collection interface (dual); it declares, with these
//          signatures, get_Count(LONG*), get_Item(LONG, E**) and
//          get__NewEnum(IUnknown**)
//   E      the element interface; each element is held with one reference
//   IEnum  what _NewEnum hands out: the deliverable's ks::IEnumOf<E> (its
//          enumerator also answers IEnumVARIANT), or IEnumVARIANT alone
//   Index  the ks::ItemIndex policy of Item (below)
//   Guard  ks::NoGuard, or ks::LockWord (collection_guard.h) when another
//          thread walks the collection: then every member below holds it
//   Table  the class whose KsDispatchTableOf gives the dispatch table (as
//          in ks::Dual<I, Table>); by default the interface's own
//
//   get_Count    the number of elements
//   get_Item     the element at a 1-based or 0-based index (Index.first);
//                E_POINTER for a null out; Index.beforeFirst for an index
//                below first, Index.pastLast past the end (*out is then
//                null); the element carries a reference for the caller
//                unless Index.addRef is false
//   get__NewEnum ks::ObjectEnum over the elements as they are now
//
// A collection whose interface has another shape (Item taking a VARIANT,
// Count named otherwise) keeps a ks::ElementList<E, Index, Guard> member
// and calls the same members from its own.
#pragma once

#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "platform/com/collection_guard.h"
#include "platform/com/comptr.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/enumerator.h"

namespace ks {

// How Item counts and answers.
struct ItemIndex {
  LONG first = 1;                      // the index of the first element: 1 or 0
  bool addRef = true;                  // Item hands out a reference the caller releases
  HRESULT beforeFirst = E_INVALIDARG;  // the answer to an index below first
  HRESULT pastLast = E_INVALIDARG;     // the answer to an index past the last element
};
inline constexpr ItemIndex kItemFromOne{};
inline constexpr ItemIndex kItemFromZero{.first = 0};

// The elements of a collection, in order, one reference each, under Guard.
// Every member takes the guard itself, except Elements (see there); an
// element leaving the list is released after the guard is let go, so its
// destructor may call back into the collection or take other locks.
template <class E, ItemIndex Index = kItemFromOne, class Guard = NoGuard>
class ElementList {
 public:
  static constexpr ItemIndex kIndex = Index;
  using Element = E;

  // The number of elements.
  size_t Size() {
    std::lock_guard<Guard> hold(guard_);
    return elements_.size();
  }
  LONG Count() { return static_cast<LONG>(Size()); }

  // Item's answer for index under the Index policy.
  HRESULT ItemAt(LONG index, E** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (index < Index.first) return Index.beforeFirst;
    std::lock_guard<Guard> hold(guard_);
    const size_t at = static_cast<size_t>(index - Index.first);
    if (at >= elements_.size()) return Index.pastLast;
    *out = elements_[at].Get();
    if constexpr (Index.addRef) {
      if (*out) (*out)->AddRef();
    }
    return S_OK;
  }

  // The position in the list of Item's index; false when out of range.
  bool PositionOf(LONG index, size_t* at) {
    if (index < Index.first) return false;
    std::lock_guard<Guard> hold(guard_);
    const size_t p = static_cast<size_t>(index - Index.first);
    if (p >= elements_.size()) return false;
    *at = p;
    return true;
  }

  // _NewEnum's answer: a ks::ObjectEnum<IEnum, E> over the elements now.
  template <class IEnum>
  HRESULT NewEnum(IUnknown** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    try {
      return NewObjectEnum<IEnum, E>(Snapshot(), out);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }

  // Adds element at the end; E_INVALIDARG for null, E_OUTOFMEMORY.
  HRESULT Append(ComPtr<E> element) {
    if (!element) return E_INVALIDARG;
    try {
      std::lock_guard<Guard> hold(guard_);
      elements_.push_back(std::move(element));
      return S_OK;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }

  // Removes the element at a 0-based position in the list; false when
  // there is none.
  bool RemoveAt(size_t position) {
    ComPtr<E> gone;
    std::lock_guard<Guard> hold(guard_);
    if (position >= elements_.size()) return false;
    gone = std::move(elements_[position]);
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
  }
  // Removes the element Item(index) gives; false when there is none.
  bool RemoveIndex(LONG index) {
    if (index < Index.first) return false;
    return RemoveAt(static_cast<size_t>(index - Index.first));
  }
  // Removes every element for which drop(E*) is true, keeping the others'
  // order; returns how many went.
  template <class Drop>
  size_t RemoveIf(Drop&& drop) {
    std::vector<ComPtr<E>> gone;
    std::lock_guard<Guard> hold(guard_);
    auto kept = elements_.begin();
    for (auto it = elements_.begin(); it != elements_.end(); ++it) {
      if (drop(it->Get()))
        gone.push_back(std::move(*it));
      else
        *kept++ = std::move(*it);
    }
    elements_.erase(kept, elements_.end());
    return gone.size();
  }
  // Removes every element.
  void RemoveAll() {
    std::vector<ComPtr<E>> gone;
    std::lock_guard<Guard> hold(guard_);
    gone.swap(elements_);
  }

  // The elements now, each with a reference (for walks that call out).
  std::vector<ComPtr<E>> Snapshot() {
    std::lock_guard<Guard> hold(guard_);
    return elements_;
  }
  // Calls f(E*) for each element in order while holding the guard.
  template <class F>
  void ForEachLocked(F&& f) {
    std::lock_guard<Guard> hold(guard_);
    for (const ComPtr<E>& e : elements_) f(e.Get());
  }

  // The list itself, for what the members above do not cover. With a
  // guard, touch it only while a Hold() is alive.
  std::vector<ComPtr<E>>& Elements() { return elements_; }
  [[nodiscard]] std::unique_lock<Guard> Hold() { return std::unique_lock<Guard>(guard_); }

  // object queried for E; null when object is null or does not answer E.
  static ComPtr<E> QueryElement(IUnknown* object) {
    ComPtr<E> element;
    if (object) object->QueryInterface(IidOf<E>(), element.PutVoid());
    return element;
  }

 private:
  [[no_unique_address]] Guard guard_;
  std::vector<ComPtr<E>> elements_;
};

// The base of a collection class: the elements and Count, Item, _NewEnum
// of I (see the head of this file).
template <class I, class E, class IEnum, ItemIndex Index = kItemFromOne, class Guard = NoGuard, class Table = I>
class Collection : public Dual<I, Table>, public ElementList<E, Index, Guard> {
 public:
  using List = ElementList<E, Index, Guard>;

  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override {
    if (!out) return E_POINTER;
    *out = List::Count();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, E** out) override { return List::ItemAt(index, out); }
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) override {
    return List::template NewEnum<IEnum>(out);
  }
};

}  // namespace ks
