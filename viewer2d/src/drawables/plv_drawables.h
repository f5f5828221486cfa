// PlvDrawables: the collection of one layer's drawables, a view over the
// list the layer owns (Bind hands it over with the layer and the control;
// destroying the collection leaves the list alone). Answers IPlvDrawables
// (default, no members) and IKS_Drawables.
//
//   PlvDrawableList list;                      // the layer's
//   ks::ComPtr<PlvDrawables> view = ks::MakeComObject<PlvDrawables>();
//   view->Bind(control, layer, &list);
//   view->Add(item);    // VT_DISPATCH or VT_UNKNOWN answering IKS_Drawable and IPlvDrawable
//
// Codes: Item is 1-based, E_POINTER for a null out, E_INVALIDARG below 1,
// E_FAIL past the end; Add E_INVALIDARG for another VARIANT or a null
// object, E_PENDING for an object that is no drawable of this control or
// without a layer; Remove E_INVALIDARG for 0 or past the end, S_OK and
// nothing removed for an index that is no integer.
#pragma once

#include "import/sdkapp/iks_2d_model.h"
#include "platform/com/collection.h"
#include "platform/com/comobject.h"
#include "viewer2d/iplv_drawable.h"

namespace plover {

class CPlover;

inline constexpr ks::ItemIndex kPlvDrawableItem{.first = 1, .addRef = true, .pastLast = E_FAIL};
using PlvDrawableList = ks::ElementList<IKS_Drawable, kPlvDrawableItem>;

class PlvDrawables final : public ks::ComObject<PlvDrawables, IPlvDrawables, ks::Dual<IKS_Drawables, PlvDrawables>> {
 public:
  void Bind(CPlover* control, IKS_Layer* layer, PlvDrawableList* list) {
    control_ = control, layer_ = layer, list_ = list;
  }

  // IKS_Drawables
  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override;
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKS_Drawable** out) override;
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE Add(VARIANT item) override;
  HRESULT STDMETHODCALLTYPE Remove(VARIANT index) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  // Accepted and ignored.
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override;

  // Late-bound Add and Remove (scripts pass objects and numbers).
  HRESULT STDMETHODCALLTYPE LateBoundAdd(IDispatch* item);
  HRESULT STDMETHODCALLTYPE LateBoundRemove(LONG index);

 private:
  CPlover* control_ = nullptr;
  IKS_Layer* layer_ = nullptr;
  PlvDrawableList* list_ = nullptr;
};

const ks::DispatchTable& KsDispatchTableOf(PlvDrawables*);

}  // namespace plover
