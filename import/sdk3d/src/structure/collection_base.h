// The members every collection of the model shares: Count, a 1-based Item
// that hands its element out without a reference (the late-bound Item adds
// one, since a script releases what it gets), _NewEnum, Add of a VT_UNKNOWN
// answering the element interface, Remove of a 0-based VT_INT index, Clear.
// Collections with more to do override Add, Remove and Clear.
#pragma once

#include "platform/com/collection.h"
#include "platform/com/dispatchtable.h"

namespace sdk3d {

// Item past the last element answers E_FAIL, and hands out no reference.
inline constexpr ks::ItemIndex kModelItem{.first = 1, .addRef = false, .pastLast = E_FAIL};

template <class I, class E, class IEnum>
class CollectionImpl : public ks::Collection<I, E, IEnum, kModelItem, ks::NoGuard, CollectionImpl<I, E, IEnum>> {
 public:
  HRESULT STDMETHODCALLTYPE Add(VARIANT item) override { return this->Append(ElementIn(item)); }
  HRESULT STDMETHODCALLTYPE Remove(VARIANT index) override {
    size_t at = 0;
    if (!IndexIn(index, &at)) return E_INVALIDARG;
    this->RemoveAt(at);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clear() override {
    this->RemoveAll();
    return S_OK;
  }

  // Item as late binding hands it out: with a reference for the caller.
  HRESULT STDMETHODCALLTYPE LateBoundItem(LONG index, E** out) {
    const HRESULT hr = this->get_Item(index, out);
    if (SUCCEEDED(hr) && *out) (*out)->AddRef();
    return hr;
  }

 protected:
  // The element a VT_UNKNOWN variant holds, queried for E; null otherwise.
  static ks::ComPtr<E> ElementIn(const VARIANT& item) {
    if (item.vt != VT_UNKNOWN) return nullptr;
    return CollectionImpl::QueryElement(item.punkVal);
  }
  // A VT_INT 0-based index inside the list.
  bool IndexIn(const VARIANT& index, size_t* at) {
    if (index.vt != VT_INT || index.intVal < 0 || static_cast<size_t>(index.intVal) >= this->Size()) return false;
    *at = static_cast<size_t>(index.intVal);
    return true;
  }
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
