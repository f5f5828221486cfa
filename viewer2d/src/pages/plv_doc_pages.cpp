// PlvDocPages: the control's pages as a collection.
#include "viewer2d/src/pages/plv_doc_pages.h"

#include "platform/com/dispatchtable.h"

namespace plover {

// Gives COM callers access to a page list that it does not own and that Bind supplies. Until then
// the collection reads as empty, Clear does nothing, and Item and Add fail. Results are cleared
// before any other check, so a failing call leaves null behind.
HRESULT PlvDocPages::get__NewEnum(IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  PlvPageList empty;
  return (list_ ? list_ : &empty)->NewEnum<IEnumVARIANT>(out);
}

HRESULT PlvDocPages::get_Item(LONG index, IPlvDocPage** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (index < 1) return E_INVALIDARG;
  if (!list_) return E_FAIL;
  return list_->ItemAt(index, out);
}

HRESULT PlvDocPages::get_Count(LONG* out) {
  if (!out) return E_POINTER;
  *out = list_ ? list_->Count() : 0;
  return S_OK;
}

HRESULT PlvDocPages::Add(VARIANT item) {
  if (item.vt != VT_DISPATCH || !item.pdispVal) return E_INVALIDARG;
  ks::ComPtr<IPlvDocPage> page = PlvPageList::QueryElement(item.pdispVal);
  // An object that is no page is refused rather than silently dropped.
  if (!page || !list_) return E_INVALIDARG;
  return list_->Append(std::move(page));
}

HRESULT PlvDocPages::Remove(VARIANT index) {
  const std::optional<LONG> at = PlvIndexOf(index);
  if (!at) return S_OK;
  // Indexes count from 1: with three pages, 1 to 3 are accepted while 0 and 4 are refused.
  if (!list_ || *at < 1 || *at > list_->Count()) return E_INVALIDARG;
  list_->RemoveIndex(*at);
  return S_OK;
}

// Takes the first page off until none is left. RemoveAt counts from 0, unlike RemoveIndex, which
// takes the index from 1.
HRESULT PlvDocPages::Clear() {
  if (!list_) return S_OK;
  while (list_->Count() > 0) list_->RemoveAt(0);
  return S_OK;
}

const ks::DispatchTable& KsDispatchTableOf(PlvDocPages*) {
  // Built on the first call and shared by all instances. DISPID_VALUE makes Item the default
  // member, and late-bound callers may hold on to the numbers.
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&PlvDocPages::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
      ks::DispPropGet<&PlvDocPages::get_Item>(u"Item", DISPID_VALUE),
      ks::DispPropGet<&PlvDocPages::get_Count>(u"Count", 1),
      ks::DispMethod<&PlvDocPages::Add>(u"Add", 2),
      ks::DispMethod<&PlvDocPages::Remove>(u"Remove", 3),
      ks::DispMethod<&PlvDocPages::Clear>(u"Clear", 4),
  };
  static const ks::DispatchTable table(entries, u"pages");
  return table;
}

}  // namespace plover
