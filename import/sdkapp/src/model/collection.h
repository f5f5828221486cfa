// The collections of the 2D model (paper spaces, layers, drawables,
// attributes) and their enumerators.
//
// Item is 1-based and hands the element out with a reference (past the
// last element it answers E_FAIL); _NewEnum gives an enumerator (private
// IID per element kind, also answering IEnumVARIANT) over the elements as
// they are now; Add takes a VT_DISPATCH whose object answers the element
// interface; Remove takes a 1-based VT_INT; Clear releases every element.
//
// The elements are guarded by a ks::LockWord (a failed attempt sleeps
// 100 ms on the platform clock), because the page's memory watch walks the
// collections from its own thread while the importer fills them.
#pragma once

#include "import/sdkapp/iks_2d_model.h"
#include "platform/com/collection.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"

namespace sdkapp {

inline constexpr ks::ItemIndex kModelItem{.first = 1, .addRef = true, .pastLast = E_FAIL};

// The shared behaviour; I is the collection interface, E its element, IEnum
// the enumerator interface.
template <class I, class E, class IEnum>
class Collection2D : public ks::Collection<I, E, IEnum, kModelItem, ks::LockWord, Collection2D<I, E, IEnum>> {
 public:
  HRESULT STDMETHODCALLTYPE Add(VARIANT item) override {
    if (item.vt != VT_DISPATCH) return E_INVALIDARG;
    ks::ComPtr<E> element = Collection2D::QueryElement(item.pdispVal);
    if (!element) return E_INVALIDARG;
    return this->Append(std::move(element));
  }
  HRESULT STDMETHODCALLTYPE Remove(VARIANT index) override {
    if (index.vt != VT_INT || !this->RemoveIndex(index.intVal)) return E_INVALIDARG;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clear() override {
    this->RemoveAll();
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
