// The members every collection of the model shares: Count, a 1-based Item
// that hands its element out without a reference (the late-bound Item adds
// one, since a script releases what it gets), _NewEnum, Add of a VT_UNKNOWN
// answering the element interface, Remove of a 0-based VT_INT index, Clear.
// Collections with more to do override Add, Remove and Clear.
#pragma once

#include <vector>

#include "import/sdk3d/src/object_enum.h"
#include "platform/com/dispatchtable.h"

namespace sdk3d {

template <class I, class E, class IEnum>
class CollectionImpl : public ks::Dual<I, CollectionImpl<I, E, IEnum>> {
 public:
  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override {
    if (!out) return E_POINTER;
    *out = static_cast<LONG>(items_.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, E** out) override {
    if (!out) return E_POINTER;
    if (index < 1) return E_INVALIDARG;
    if (static_cast<size_t>(index) > items_.size()) return E_FAIL;
    *out = items_[index - 1].Get();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) override {
    if (!out) return E_POINTER;
    ks::ComPtr<ObjectEnum<IEnum, E>> e = ks::MakeComObject<ObjectEnum<IEnum, E>>(items_);
    if (!e) return E_OUTOFMEMORY;
    *out = static_cast<IEnum*>(e.Detach());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Add(VARIANT item) override {
    ks::ComPtr<E> element = ElementIn(item);
    if (!element) return E_INVALIDARG;
    items_.push_back(element);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Remove(VARIANT index) override {
    size_t at = 0;
    if (!IndexIn(index, &at)) return E_INVALIDARG;
    items_.erase(items_.begin() + static_cast<ptrdiff_t>(at));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clear() override {
    items_.clear();
    return S_OK;
  }

  // Item as late binding hands it out: with a reference for the caller.
  HRESULT STDMETHODCALLTYPE LateBoundItem(LONG index, E** out) {
    const HRESULT hr = get_Item(index, out);
    if (SUCCEEDED(hr) && *out) (*out)->AddRef();
    return hr;
  }

 protected:
  // The element a VT_UNKNOWN variant holds, queried for E; null otherwise.
  static ks::ComPtr<E> ElementIn(const VARIANT& item) {
    ks::ComPtr<E> element;
    if (item.vt == VT_UNKNOWN && item.punkVal) item.punkVal->QueryInterface(ks::IidOf<E>(), element.PutVoid());
    return element;
  }
  // A VT_INT 0-based index inside the list.
  bool IndexIn(const VARIANT& index, size_t* at) const {
    if (index.vt != VT_INT || index.intVal < 0 || static_cast<size_t>(index.intVal) >= items_.size()) return false;
    *at = static_cast<size_t>(index.intVal);
    return true;
  }

  std::vector<ks::ComPtr<E>> items_;
};

template <class I, class E, class IEnum>
const ks::DispatchTable& KsDispatchTableOf(CollectionImpl<I, E, IEnum>*) {
  using C = CollectionImpl<I, E, IEnum>;
  if constexpr (requires { &I::SaveDataOnCache; }) {
    static const ks::DispEntry entries[] = {
        ks::DispPropGet<&C::get_Count>(u"Count", 1),
        ks::DispPropGet<&C::LateBoundItem>(u"Item", DISPID_VALUE),
        ks::DispPropGet<&C::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
        ks::DispMethod<&C::Add>(u"Add", 2),
        ks::DispMethod<&C::Remove>(u"Remove", 3),
        ks::DispMethod<&C::Clear>(u"Clear", 4),
        ks::DispMethod<&I::SaveDataOnCache>(u"SaveDataOnCache", 5),
    };
    static const ks::DispatchTable table(entries, u"collection");
    return table;
  } else {
    static const ks::DispEntry entries[] = {
        ks::DispPropGet<&C::get_Count>(u"Count", 1),
        ks::DispPropGet<&C::LateBoundItem>(u"Item", DISPID_VALUE),
        ks::DispPropGet<&C::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
        ks::DispMethod<&C::Add>(u"Add", 2),
        ks::DispMethod<&C::Remove>(u"Remove", 3),
        ks::DispMethod<&C::Clear>(u"Clear", 4),
    };
    static const ks::DispatchTable table(entries, u"collection");
    return table;
  }
}

}  // namespace sdk3d
