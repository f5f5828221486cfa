// The collection of the PMI module (planes, annotations, geometry proxies,
// leaders, datums, views) and its enumerator, on the platform's
// collection base (platform/com/collection.h): ks::Collection keeps the
// items and answers Count and Item; this adds the PMI rules and the
// module's own enumerator.
//
//   class KS_Leaders final : public pmi::PmiCollection<KS_Leaders, IKS_Leaders, IKS_Leader, IEnumLeader> {
//    public:
//     HRESULT STDMETHODCALLTYPE Add(VARIANT item) override { return Append(item); }
//   };
//
// Item is 1-based (E_INVALIDARG below 1, E_FAIL past the end); Append takes
// a VT_UNKNOWN whose object answers IItem, nothing else; Remove a 0-based
// VT_INT; Clear releases every item.
//
// _NewEnum hands out an IEnum (RemoteNext, Reset, Skip, Clone, in that slot
// order, and no IEnumVARIANT, so not the base's ks::IEnumOf) that keeps the
// collection alive and walks it by position as it is at each call: an Add
// or Remove during a walk shows in what comes next and never leaves the
// enumerator on released items.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/com/collection.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/com/variant.h"

namespace pmi {

// How a PMI collection's Item counts and answers.
inline constexpr ks::ItemIndex kPmiItemIndex{.first = 1, .beforeFirst = E_INVALIDARG, .pastLast = E_FAIL};

// The enumerator of Collection (a PmiCollection).
template <class Collection, class IItem, class IEnum>
class PmiEnumerator final : public ks::ComObject<PmiEnumerator<Collection, IItem, IEnum>, IEnum> {
 public:
  PmiEnumerator(ks::ComPtr<Collection> collection, size_t position)
      : collection_(std::move(collection)), position_(position) {}

  HRESULT STDMETHODCALLTYPE RemoteNext(ULONG celt, IItem** rgelt, ULONG* fetched) override {
    if (!rgelt || (celt != 1 && !fetched)) return E_POINTER;
    ULONG n = 0;
    for (; n < celt; ++n) {
      rgelt[n] = nullptr;
      const HRESULT hr = collection_->ItemAt(ItemIndexOf(position_ + n), &rgelt[n]);
      if (hr == kPmiItemIndex.pastLast) break;
      if (FAILED(hr)) {
        for (ULONG i = 0; i < n; ++i) {
          rgelt[i]->Release();
          rgelt[i] = nullptr;
        }
        if (fetched) *fetched = 0;
        return hr;
      }
    }
    position_ += n;
    if (fetched) *fetched = n;
    return n == celt ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    position_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override {
    const size_t size = collection_->Size();
    const size_t left = position_ < size ? size - position_ : 0;
    position_ += std::min<size_t>(celt, left);
    return celt <= left ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnum** out) override {
    if (!out) return E_POINTER;
    return ks::CreateComObject<PmiEnumerator>(ks::IidOf<IEnum>(), reinterpret_cast<void**>(out), collection_,
                                              position_);
  }

 private:
  static LONG ItemIndexOf(size_t position) { return kPmiItemIndex.first + static_cast<LONG>(position); }

  ks::ComPtr<Collection> collection_;
  size_t position_;
};

// The base's IEnum argument stands unused: _NewEnum is the module's own.
template <class Derived, class ICollection, class IItem, class IEnum>
class PmiCollection : public ks::ComObject<Derived, ks::Collection<ICollection, IItem, IEnumVARIANT, kPmiItemIndex>> {
  using Base = ks::Collection<ICollection, IItem, IEnumVARIANT, kPmiItemIndex>;

 public:
  using Enumerator = PmiEnumerator<Derived, IItem, IEnum>;

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) override {
    if (!out) return E_POINTER;
    return ks::CreateComObject<Enumerator>(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(out),
                                           ks::ComPtr<Derived>(static_cast<Derived*>(this)), size_t{0});
  }
  HRESULT STDMETHODCALLTYPE Remove(VARIANT index) override {
    if (index.vt != VT_INT || index.intVal < 0) return E_INVALIDARG;
    return this->RemoveAt(static_cast<size_t>(index.intVal)) ? S_OK : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE Clear() override {
    this->RemoveAll();
    return S_OK;
  }

 protected:
  // Add's rule: a VT_UNKNOWN whose object answers IItem; *added (when
  // given) receives the appended item. A failed Add adds nothing,
  // whatever stopped it (E_INVALIDARG).
  HRESULT Append(const VARIANT& item, ks::ComPtr<IItem>* added = nullptr) {
    if (item.vt != VT_UNKNOWN) return E_INVALIDARG;
    ks::ComPtr<IItem> element = this->QueryElement(item.punkVal);
    if (!element || FAILED(Base::List::Append(element))) {
      return E_INVALIDARG;
    }
    if (added) *added = std::move(element);
    return S_OK;
  }
};

}  // namespace pmi
