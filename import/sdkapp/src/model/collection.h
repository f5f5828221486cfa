// The collections of the 2D model (paper spaces, layers, drawables,
// attributes) and their enumerators.
//
// Item is 1-based and hands the element out with a reference; _NewEnum
// gives an enumerator (private IID per element kind) over the elements as
// they are now; Add takes a VT_DISPATCH whose object answers the element
// interface; Remove takes a 1-based VT_INT; Clear releases every element.
//
// The element vector is guarded by a lock word (0 free, 1 taken, taken by
// compare-and-exchange, a failed attempt sleeping 100 ms on the platform
// clock), because the page's memory watch walks the collections from its
// own thread while the importer fills them.
#pragma once

#include <algorithm>
#include <vector>

#include "import/sdkapp/iks_2d_model.h"
#include "platform/base/interlocked.h"
#include "platform/base/wintime.h"
#include "platform/com/com_guard.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"

namespace sdkapp {

class LockWord {
 public:
  static constexpr DWORD kRetryMs = 100;
  void Acquire() {
    while (!TryAcquire()) Sleep(kRetryMs);
  }
  bool TryAcquire() { return InterlockedCompareExchange(&word_, 1, 0) == 0; }
  void Release() { InterlockedDecrement(&word_); }

 private:
  LONG volatile word_ = 0;
};

class LockWordHold {
 public:
  explicit LockWordHold(LockWord& w) : w_(w) { w_.Acquire(); }
  ~LockWordHold() { w_.Release(); }
  LockWordHold(const LockWordHold&) = delete;
  LockWordHold& operator=(const LockWordHold&) = delete;

 private:
  LockWord& w_;
};

// An enumerator over a snapshot of a collection's elements.
template <class IEnum, class E>
class ElementEnum : public ks::ComObject<ElementEnum<IEnum, E>, IEnum> {
 public:
  explicit ElementEnum(std::vector<ks::ComPtr<E>> items, size_t at = 0) : items_(std::move(items)), at_(at) {}

  HRESULT STDMETHODCALLTYPE Next(ULONG celt, E** out, ULONG* fetched) override {
    if (!out) return E_POINTER;
    ULONG n = 0;
    for (; n < celt && at_ < items_.size(); ++n) items_[at_++].CopyTo(&out[n]);
    if (fetched) *fetched = n;
    return n == celt ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override {
    const size_t left = items_.size() - at_;
    at_ += std::min<size_t>(celt, left);
    return celt <= left ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    at_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IKS_EnumOf<E>** out) override {
    if (!out) return E_POINTER;
    ks::ComPtr<ElementEnum> copy = ks::MakeComObject<ElementEnum>(items_, at_);
    if (!copy) return E_OUTOFMEMORY;
    *out = static_cast<IEnum*>(copy.Detach());
    return S_OK;
  }

 private:
  std::vector<ks::ComPtr<E>> items_;
  size_t at_;
};

// The shared behaviour; I is the collection interface, E its element, IEnum
// the enumerator interface.
template <class I, class E, class IEnum>
class Collection2D : public ks::Dual<I, Collection2D<I, E, IEnum>> {
 public:
  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override {
    if (!out) return E_POINTER;
    LockWordHold hold(lock_);
    *out = static_cast<LONG>(items_.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, E** out) override {
    if (!out) return E_POINTER;
    if (index < 1) return E_INVALIDARG;
    LockWordHold hold(lock_);
    if (static_cast<size_t>(index) > items_.size()) return E_FAIL;
    items_[static_cast<size_t>(index) - 1].CopyTo(out);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) override {
    if (!out) return E_POINTER;
    return ks::Guarded([&] {
      LockWordHold hold(lock_);
      ks::ComPtr<ElementEnum<IEnum, E>> e = ks::MakeComObject<ElementEnum<IEnum, E>>(items_);
      if (!e) return E_OUTOFMEMORY;
      *out = static_cast<IEnum*>(e.Detach());
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE Add(VARIANT item) override {
    ks::ComPtr<E> element;
    if (item.vt != VT_DISPATCH || !item.pdispVal ||
        FAILED(item.pdispVal->QueryInterface(ks::IidOf<E>(), element.PutVoid())))
      return E_INVALIDARG;
    return ks::Guarded([&] {
      LockWordHold hold(lock_);
      items_.push_back(element);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE Remove(VARIANT index) override {
    if (index.vt != VT_INT || index.intVal < 1) return E_INVALIDARG;
    ks::ComPtr<E> removed;  // released after the lock
    LockWordHold hold(lock_);
    if (static_cast<size_t>(index.intVal) > items_.size()) return E_INVALIDARG;
    const auto at = items_.begin() + (index.intVal - 1);
    removed = std::move(*at);
    items_.erase(at);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clear() override {
    std::vector<ks::ComPtr<E>> gone;
    {
      LockWordHold hold(lock_);
      gone.swap(items_);
    }
    return S_OK;
  }

  // Late-bound Add of any object (a script passes objects as VT_DISPATCH).
  HRESULT STDMETHODCALLTYPE LateBoundAdd(IDispatch* item) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = item;
    return Add(v);
  }
  HRESULT STDMETHODCALLTYPE LateBoundRemove(LONG index) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_INT;
    v.intVal = static_cast<INT>(index);
    return Remove(v);
  }

  // The elements now, each with a reference (for walks that call out).
  std::vector<ks::ComPtr<E>> Snapshot() {
    LockWordHold hold(lock_);
    return items_;
  }

 protected:
  // Calls f(element) for each element in order while holding the lock.
  template <class F>
  void ForEachLocked(F&& f) {
    LockWordHold hold(lock_);
    for (const ks::ComPtr<E>& e : items_) f(e.Get());
  }

  LockWord lock_;
  std::vector<ks::ComPtr<E>> items_;
};

template <class I, class E, class IEnum>
const ks::DispatchTable& KsDispatchTableOf(Collection2D<I, E, IEnum>*) {
  using C = Collection2D<I, E, IEnum>;
  if constexpr (requires { &I::GetByName; }) {
    static const ks::DispEntry entries[] = {
        ks::DispPropGet<&C::get_Count>(u"Count", 1),
        ks::DispPropGet<&C::get_Item>(u"Item", DISPID_VALUE),
        ks::DispMethod<&C::LateBoundAdd>(u"Add", 2),
        ks::DispMethod<&C::LateBoundRemove>(u"Remove", 3),
        ks::DispMethod<&C::Clear>(u"Clear", 4),
        ks::DispMethod<&I::GetByName>(u"GetByName", 5),
    };
    static const ks::DispatchTable table(entries, u"collection");
    return table;
  } else {
    static const ks::DispEntry entries[] = {
        ks::DispPropGet<&C::get_Count>(u"Count", 1),
        ks::DispPropGet<&C::get_Item>(u"Item", DISPID_VALUE),
        ks::DispMethod<&C::LateBoundAdd>(u"Add", 2),
        ks::DispMethod<&C::LateBoundRemove>(u"Remove", 3),
        ks::DispMethod<&C::Clear>(u"Clear", 4),
        ks::DispMethod<&I::SaveDataOnCache>(u"SaveDataOnCache", 5),
    };
    static const ks::DispatchTable table(entries, u"collection");
    return table;
  }
}

// The three containers of the model.
class KS_Drawables
    : public ks::ComObject<KS_Drawables, Collection2D<IKS_Drawables, IKS_Drawable, IEnumDrawable>> {
 public:
  ~KS_Drawables() override { Clear(); }
  // Each drawable's own paging; drawables without pageable data answer
  // E_NOTIMPL, which is ignored.
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override;
};

class KS_Layers : public ks::ComObject<KS_Layers, Collection2D<IKS_Layers, IKS_Layer, IEnumLayer>> {
 public:
  ~KS_Layers() override { Clear(); }
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override;
};

class KS_PaperSpaces
    : public ks::ComObject<KS_PaperSpaces, Collection2D<IKS_PaperSpaces, IKS_PaperSpace, IEnumPaperSpace>> {
 public:
  ~KS_PaperSpaces() override { Clear(); }
  // Paper spaces without IKS_PaperSpace2 are skipped.
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override;
};

}  // namespace sdkapp
