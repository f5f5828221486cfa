// PlvLayers: a drawing's layers as a collection.
#include "viewer2d/src/drawings/plv_layers.h"

#include <string>

#include "platform/com/bstr.h"
#include "platform/com/dispatchtable.h"
#include "viewer2d/src/documents/plv_owner.h"

namespace plover {

namespace {

// A layer leaving the list forgets its drawing, which may go before it.
void PlvDetach(IKS_Layer* layer) {
  ks::ComPtr<IPlvLayer> working;
  if (layer) layer->QueryInterface(ks::IidOf<IPlvLayer>(), working.PutVoid());
  // An element that does not answer IPlvLayer has no drawing to forget and is passed over.
  if (working) working->SetDrawing(nullptr);
}

}  // namespace

// Clear reaches through list_, so the drawing's list must still exist when the last reference to
// the collection goes.
PlvLayers::~PlvLayers() { Clear(); }

HRESULT PlvLayers::get_Count(LONG* out) {
  if (!out) return E_POINTER;
  *out = list_ ? list_->Count() : 0;
  return S_OK;
}

HRESULT PlvLayers::get_Item(LONG index, IKS_Layer** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (index < 1) return E_INVALIDARG;
  // Before Bind has supplied a list, an index of 1 or more fails just as one past the end does.
  if (!list_) return E_FAIL;
  return list_->ItemAt(index, out);
}

HRESULT PlvLayers::get__NewEnum(IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  PlvLayerList empty;
  // An unbound collection enumerates as an empty one instead of failing.
  return (list_ ? list_ : &empty)->NewEnum<IEnumVARIANT>(out);
}

HRESULT PlvLayers::Add(VARIANT item) {
  // pdispVal and punkVal share the VARIANT's union, so the one null test covers both kinds.
  if ((item.vt != VT_DISPATCH && item.vt != VT_UNKNOWN) || !item.punkVal) return E_INVALIDARG;
  IUnknown* object = item.vt == VT_DISPATCH ? item.pdispVal : item.punkVal;
  ks::ComPtr<IKS_Layer> layer = PlvLayerList::QueryElement(object);
  ks::ComPtr<IPlvLayer> working;
  object->QueryInterface(ks::IidOf<IPlvLayer>(), working.PutVoid());
  // Everything is checked before the layer is touched, so a refused object is neither attached nor
  // renamed.
  if (!layer || !working || !drawing_ || !list_) return kPlvNotReady;
  working->SetDrawing(drawing_);
  ks::Bstr name;
  layer->get_Name(name.Out());
  if (name.Length() == 0) {
    // The number is the count before the append: an unnamed layer added to an empty list becomes
    // "layer0", the next one "layer1". A layer that already has a name keeps it.
    const std::u16string next = u"layer" + ks::ToUtf16(std::to_string(list_->Count()));
    layer->put_Name(ks::Bstr(ks::wstring_view(next)));
  }
  return list_->Append(std::move(layer));
}

HRESULT PlvLayers::Remove(VARIANT index) {
  VARIANT converted;
  VariantInit(&converted);
  // An index that does not convert removes nothing, without an error.
  if (FAILED(VariantChangeType(&converted, &index, 0, VT_I4))) return S_OK;
  const LONG at = converted.lVal;
  // The index is one-based: with three layers, 1 to 3 are accepted. An unbound collection refuses
  // every index that converts.
  if (!list_ || at < 1 || at > list_->Count()) return E_INVALIDARG;
  // This reference keeps the layer at hand while it is detached, which happens before the list
  // lets go of it.
  ks::ComPtr<IKS_Layer> leaving;
  list_->ItemAt(at, leaving.Put());
  PlvDetach(leaving.Get());
  list_->RemoveIndex(at);
  return S_OK;
}

HRESULT PlvLayers::Clear() {
  if (!list_) return S_OK;
  // The loop runs over a snapshot, so calls into the layers do not run while the list itself is
  // being walked.
  for (const ks::ComPtr<IKS_Layer>& layer : list_->Snapshot()) PlvDetach(layer.Get());
  list_->RemoveAll();
  return S_OK;
}

// The collection keeps nothing to page out: accepted and ignored.
HRESULT PlvLayers::SaveDataOnCache(BSTR) { return S_OK; }

// An id that is not found is no error: the result is S_OK with a null layer, so callers must test
// the pointer.
HRESULT PlvLayers::FindByID(LONG id, IKS_Layer** layer) {
  if (!layer) return E_POINTER;
  *layer = nullptr;
  if (!list_) return S_OK;
  for (const ks::ComPtr<IKS_Layer>& l : list_->Snapshot()) {
    LONG lid = 0;
    if (SUCCEEDED(l->get_ID(&lid)) && lid == id) {
      *layer = l.Get();
      // The snapshot's reference ends with the loop, so the caller needs one of its own.
      l->AddRef();
      break;
    }
  }
  return S_OK;
}

HRESULT PlvLayers::RemoveByID(LONG id) {
  if (list_) {
    const std::vector<ks::ComPtr<IKS_Layer>> all = list_->Snapshot();
    for (size_t i = 0; i < all.size(); ++i) {
      LONG lid = 0;
      if (SUCCEEDED(all[i]->get_ID(&lid)) && lid == id) {
        PlvDetach(all[i].Get());
        // RemoveAt takes the zero-based position from the snapshot, unlike the one-based
        // RemoveIndex in Remove. Positions after it shift once the layer is gone, so the loop must
        // stop here.
        list_->RemoveAt(i);
        break;
      }
    }
  }
  // The drawing is asked for its fast map even when no layer had the id; Remove and Clear do not
  // ask for it.
  ks::ComPtr<IPlvDrawingPrivate> drawing;
  if (drawing_) drawing_->QueryInterface(ks::IidOf<IPlvDrawingPrivate>(), drawing.PutVoid());
  if (drawing) drawing->CreateFastMap();
  return S_OK;
}

HRESULT PlvLayers::LateBoundAdd(IDispatch* item) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  // The VARIANT only lends the pointer for the length of the call: no reference is added, so it
  // must not be cleared. A null item comes back from Add as E_INVALIDARG.
  v.pdispVal = item;
  return Add(v);
}

HRESULT PlvLayers::LateBoundRemove(LONG index) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = index;
  return Remove(v);
}

// DISPID_VALUE makes Item the default member and DISPID_NEWENUM serves For Each loops. Late-bound
// callers reach Add and Remove through the wrappers, which build the VARIANT that the interface
// methods expect.
const ks::DispatchTable& KsDispatchTableOf(PlvLayers*) {
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&PlvLayers::get_Count>(u"Count", 1),
      ks::DispPropGet<&PlvLayers::get_Item>(u"Item", DISPID_VALUE),
      ks::DispPropGet<&PlvLayers::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
      ks::DispMethod<&PlvLayers::LateBoundAdd>(u"Add", 2),
      ks::DispMethod<&PlvLayers::LateBoundRemove>(u"Remove", 3),
      ks::DispMethod<&PlvLayers::Clear>(u"Clear", 4),
      ks::DispMethod<&PlvLayers::SaveDataOnCache>(u"SaveDataOnCache", 5),
  };
  static const ks::DispatchTable table(entries, u"layers");
  return table;
}

}  // namespace plover
