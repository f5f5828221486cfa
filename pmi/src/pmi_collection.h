// The one collection of the PMI module (planes, annotations, geometry
// proxies, leaders; datums and views later) and its enumerator.
//
//   class KS_Leaders final : public pmi::PmiCollection<KS_Leaders, IKS_Leaders, IKS_Leader, IEnumLeader> {
//    public:
//     HRESULT STDMETHODCALLTYPE Add(VARIANT item) override { return Append(item); }
//   };
//
// Item is 1-based (E_INVALIDARG below 1, E_FAIL past the end); Append takes
// a VT_UNKNOWN whose object answers IItem, nothing else; Remove a 0-based
// VT_INT; Clear releases every item. _NewEnum hands out an IEnum that keeps
// the collection alive and walks it by position, so an Add or Remove during
// a walk shows in what comes next and never leaves the enumerator on freed
// items.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/variant.h"

namespace pmi {

// The enumerator of Collection (a PmiCollection): RemoteNext, Reset, Skip,
// Clone, positioned by index into the collection as it is at each call.
template <class Collection, class IItem, class IEnum>
class PmiEnumerator final : public ks::ComObject<PmiEnumerator<Collection, IItem, IEnum>, IEnum> {
 public:
  PmiEnumerator(ks::ComPtr<Collection> collection, size_t position)
      : collection_(std::move(collection)), position_(position) {}

  HRESULT STDMETHODCALLTYPE RemoteNext(ULONG celt, IItem** rgelt, ULONG* fetched) override {
    if (!rgelt || (celt != 1 && !fetched)) return E_POINTER;
    ULONG n = 0;
    for (; n < celt && position_ + n < collection_->Size(); ++n) {
      const HRESULT hr = collection_->ItemAt(position_ + n, &rgelt[n]);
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
  ks::ComPtr<Collection> collection_;
  size_t position_;
};

template <class Derived, class ICollection, class IItem, class IEnum>
class PmiCollection : public ks::ComObject<Derived, ks::Dual<ICollection>> {
 public:
  using Enumerator = PmiEnumerator<Derived, IItem, IEnum>;

  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override {
    if (!out) return E_POINTER;
    *out = static_cast<LONG>(items_.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IItem** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (index < 1) return E_INVALIDARG;
    if (static_cast<size_t>(index) > items_.size()) return E_FAIL;
    return ItemAt(static_cast<size_t>(index) - 1, out);
  }
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) override {
    if (!out) return E_POINTER;
    return ks::CreateComObject<Enumerator>(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(out),
                                           ks::ComPtr<Derived>(static_cast<Derived*>(this)), size_t{0});
  }
  HRESULT STDMETHODCALLTYPE Remove(VARIANT index) override {
    if (index.vt != VT_INT || index.intVal < 0 || static_cast<size_t>(index.intVal) >= items_.size()) {
      return E_INVALIDARG;
    }
    // Taken out before the release, so an item whose destruction calls back
    // finds the collection already whole.
    ks::ComPtr<IItem> removed = std::move(items_[static_cast<size_t>(index.intVal)]);
    items_.erase(items_.begin() + index.intVal);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clear() override {
    std::vector<ks::ComPtr<IItem>> released;
    released.swap(items_);
    return S_OK;
  }

  size_t Size() const { return items_.size(); }
  // Item i (0-based, below Size()) with a reference added. It was asked for
  // IItem when it was added, so the stored pointer is that answer.
  HRESULT ItemAt(size_t i, IItem** out) const {
    *out = items_[i].Get();
    (*out)->AddRef();
    return S_OK;
  }
  // The items in order, each with a reference, for a pass that calls out
  // (and so may see the collection change under it).
  std::vector<ks::ComPtr<IItem>> Snapshot() const { return items_; }

 protected:
  // Add's rule: a VT_UNKNOWN whose object answers IItem; *added (when
  // given) receives the appended item.
  HRESULT Append(const VARIANT& item, ks::ComPtr<IItem>* added = nullptr) {
    if (item.vt != VT_UNKNOWN || !item.punkVal) return E_INVALIDARG;
    try {
      ks::ComPtr<IItem> p;
      if (FAILED(item.punkVal->QueryInterface(ks::IidOf<IItem>(), p.PutVoid())) || !p) return E_INVALIDARG;
      items_.push_back(p);
      if (added) *added = std::move(p);
      return S_OK;
    } catch (...) {
      return E_INVALIDARG;  // a failed Add adds nothing, whatever stopped it
    }
  }

 private:
  std::vector<ks::ComPtr<IItem>> items_;
};

}  // namespace pmi
