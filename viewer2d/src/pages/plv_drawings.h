// PlvDrawings: a page's drawing collection, a view over the list the page
// owns. Answers IPlvDrawings (dual).
//
//   drawings->Add(PlvDispatchVariant(drawing));   // SetPage, frontmost, repaint, DrawingAdded
//
// Codes: Item E_INVALIDARG below 1, E_FAIL past the end; Add E_INVALIDARG
// for a VARIANT that is no non-null VT_DISPATCH, E_PENDING for an object
// that is no drawing or without a page; Remove E_INVALIDARG for 0 or past
// the end, S_OK and nothing removed for an index that is no integer.
#pragma once

#include "platform/com/comobject.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/src/pages/plv_page_lists.h"

namespace plover {

class CPlover;

class PlvDrawings final : public ks::ComObject<PlvDrawings, ks::Dual<IPlvDrawings, PlvDrawings>> {
 public:
  void Bind(CPlover* control, IPlvDocPage* page, PlvDrawingList* list) {
    control_ = control, page_ = page, list_ = list;
  }

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IPlvDrawing** out) override;
  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override;
  HRESULT STDMETHODCALLTYPE Add(VARIANT item) override;
  HRESULT STDMETHODCALLTYPE Remove(VARIANT index) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  HRESULT STDMETHODCALLTYPE FindByID(LONG id, IPlvDrawing** out) override;
  HRESULT STDMETHODCALLTYPE FindByName(BSTR name, IPlvDrawing** out) override;

 private:
  CPlover* control_ = nullptr;
  IPlvDocPage* page_ = nullptr;
  PlvDrawingList* list_ = nullptr;
};

const ks::DispatchTable& KsDispatchTableOf(PlvDrawings*);

}  // namespace plover
