// PlvDocPages: the control's page collection, a view over the control's
// page list. Answers IPlvDocPages (dual).
//
//   pages->Add(PlvDispatchVariant(page));   // appended, one reference
//
// Codes: Item E_INVALIDARG below 1, E_FAIL past the end; Add E_INVALIDARG
// for a VARIANT that is no non-null VT_DISPATCH or an object that is no
// page; Remove E_INVALIDARG for 0 or past the end, S_OK and nothing
// removed for an index that is no integer.
#pragma once

#include "platform/com/comobject.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/src/pages/plv_page_lists.h"

namespace plover {

class PlvDocPages final : public ks::ComObject<PlvDocPages, ks::Dual<IPlvDocPages, PlvDocPages>> {
 public:
  void Bind(PlvPageList* list) { list_ = list; }

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IPlvDocPage** out) override;
  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override;
  HRESULT STDMETHODCALLTYPE Add(VARIANT item) override;
  HRESULT STDMETHODCALLTYPE Remove(VARIANT index) override;
  HRESULT STDMETHODCALLTYPE Clear() override;

 private:
  PlvPageList* list_ = nullptr;
};

const ks::DispatchTable& KsDispatchTableOf(PlvDocPages*);

}  // namespace plover
