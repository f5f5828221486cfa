// PlvDrawables: a layer's drawables as a collection.
#include "viewer2d/src/drawables/plv_drawables.h"

#include "platform/com/dispatchtable.h"
#include "viewer2d/src/documents/plv_owner.h"

namespace plover {

HRESULT PlvDrawables::get_Count(LONG* out) {
  // A collection that was never bound counts as empty, whereas get_Item fails on it.
  if (!out) return E_POINTER;
  *out = list_ ? list_->Count() : 0;
  return S_OK;
}

HRESULT PlvDrawables::get_Item(LONG index, IKS_Drawable** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (index < 1) return E_INVALIDARG;
  if (!list_) return E_FAIL;
  return list_->ItemAt(index, out);
}

HRESULT PlvDrawables::get__NewEnum(IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // Stands in for the list of an unbound collection, so that enumerating it finds no elements
  // instead of failing.
  PlvDrawableList empty;
  return (list_ ? list_ : &empty)->NewEnum<IEnumVARIANT>(out);
}

HRESULT PlvDrawables::Add(VARIANT item) {
  // pdispVal and punkVal share storage in the VARIANT, so one null test covers both types.
  // By-reference variants are refused.
  if ((item.vt != VT_DISPATCH && item.vt != VT_UNKNOWN) || !item.punkVal) return E_INVALIDARG;
  IUnknown* object = item.vt == VT_DISPATCH ? item.pdispVal : item.punkVal;
  ks::ComPtr<IKS_Drawable> drawable = PlvDrawableList::QueryElement(object);
  ks::ComPtr<IPlvDrawable> working;
  object->QueryInterface(ks::IidOf<IPlvDrawable>(), working.PutVoid());
  // Both interfaces are checked before anything changes, so a refused object keeps its former
  // layer and the list stays as it was.
  if (!drawable || !working || !layer_ || !list_) return kPlvNotReady;
  // The layer is set before the drawable joins the list, so listed drawables have already been
  // given theirs.
  working->SetLayer(layer_);
  return list_->Append(std::move(drawable));
}

HRESULT PlvDrawables::Remove(VARIANT index) {
  VARIANT converted;
  VariantInit(&converted);
  // An index that does not convert removes nothing, without an error.
  if (FAILED(VariantChangeType(&converted, &index, 0, VT_I4))) return S_OK;
  // Text such as "2" converts and removes the second drawable, while an empty VARIANT converts to
  // 0 and is refused below. A VT_I4 result owns nothing, so it needs no clearing.
  const LONG at = converted.lVal;
  if (!list_ || at < 1 || at > list_->Count()) return E_INVALIDARG;
  list_->RemoveIndex(at);
  return S_OK;
}

HRESULT PlvDrawables::Clear() {
  // The drawables' Delete is not called here.
  if (list_) list_->RemoveAll();
  return S_OK;
}

// The collection keeps nothing to page out: accepted and ignored.
HRESULT PlvDrawables::SaveDataOnCache(BSTR) { return S_OK; }

HRESULT PlvDrawables::LateBoundAdd(IDispatch* item) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  // The pointer is borrowed for the call, with no reference taken, so the VARIANT must not be
  // cleared. A null item is refused by Add.
  v.pdispVal = item;
  return Add(v);
}

HRESULT PlvDrawables::LateBoundRemove(LONG index) {
  VARIANT v;
  VariantInit(&v);
  // VT_I4 always converts, so a wrong number from a script ends in E_INVALIDARG, not in the silent
  // S_OK.
  v.vt = VT_I4;
  v.lVal = index;
  return Remove(v);
}

const ks::DispatchTable& KsDispatchTableOf(PlvDrawables*) {
  // DISPID_VALUE makes Item the default member, and DISPID_NEWENUM is what script loops ask for.
  // Add and Remove lead to the late-bound forms, which take an object and a number instead of a
  // VARIANT.
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&PlvDrawables::get_Count>(u"Count", 1),
      ks::DispPropGet<&PlvDrawables::get_Item>(u"Item", DISPID_VALUE),
      ks::DispPropGet<&PlvDrawables::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
      ks::DispMethod<&PlvDrawables::LateBoundAdd>(u"Add", 2),
      ks::DispMethod<&PlvDrawables::LateBoundRemove>(u"Remove", 3),
      ks::DispMethod<&PlvDrawables::Clear>(u"Clear", 4),
      ks::DispMethod<&PlvDrawables::SaveDataOnCache>(u"SaveDataOnCache", 5),
  };
  static const ks::DispatchTable table(entries, u"drawables");
  return table;
}

}  // namespace plover
