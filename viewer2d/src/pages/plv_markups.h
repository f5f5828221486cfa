// PlvMarkups: a page's markup collection, a view over the list the page
// owns. Answers IPlvMarkups (dual). An incomplete markup added goes to the
// markup editor to be completed by the user; a complete one fires
// MarkupCreateComplete (not while a document is read).
//
//   markups->Add(PlvDispatchVariant(markup));   // Init, SetPage, frontmost, repaint
//
// Codes: Item E_INVALIDARG below 1, E_FAIL past the end; Add E_INVALIDARG
// for a VARIANT that is no non-null VT_DISPATCH, E_PENDING for an object
// that is no markup or without a page; Remove E_INVALIDARG for 0 or past
// the end, S_OK and nothing removed for an index that is no integer.
#pragma once

#include "platform/com/comobject.h"
#include "viewer2d/iplv_markup.h"
#include "viewer2d/src/pages/plv_page_lists.h"

namespace plover {

class CPlover;
class PlvMarkupEditor;

class PlvMarkups final : public ks::ComObject<PlvMarkups, ks::Dual<IPlvMarkups, PlvMarkups>> {
 public:
  void Bind(CPlover* control, IPlvDocPage* page, PlvMarkupList* list, PlvMarkupEditor* editor) {
    control_ = control, page_ = page, list_ = list, editor_ = editor;
  }

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IPlvMarkup** out) override;
  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override;
  HRESULT STDMETHODCALLTYPE Add(VARIANT item) override;
  HRESULT STDMETHODCALLTYPE Remove(VARIANT index) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  HRESULT STDMETHODCALLTYPE FindByID(LONG id, IPlvMarkup** out) override;
  HRESULT STDMETHODCALLTYPE NextOf(IPlvMarkup* mk, IPlvMarkup** out) override;
  HRESULT STDMETHODCALLTYPE PrevOf(IPlvMarkup* mk, IPlvMarkup** out) override;

 private:
  // The markup `step` places from mk, wrapping; `absent` when mk is not listed.
  HRESULT Neighbour(IPlvMarkup* mk, int step, IPlvMarkup** out);

  CPlover* control_ = nullptr;
  IPlvDocPage* page_ = nullptr;
  PlvMarkupList* list_ = nullptr;
  PlvMarkupEditor* editor_ = nullptr;
};

const ks::DispatchTable& KsDispatchTableOf(PlvMarkups*);

}  // namespace plover
