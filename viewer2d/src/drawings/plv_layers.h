// PlvLayers: a drawing's layer collection, a view over the list the
// drawing owns (Bind hands it over). Destroying the collection releases
// every layer of that list, so a drawing drops its layers by dropping its
// collection. Answers IKS_Layers (dual, default) and IPlvLayers.
//
//   PlvLayerList list;                            // the drawing's
//   ks::ComPtr<PlvLayers> layers = ks::MakeComObject<PlvLayers>();
//   layers->Bind(control, drawing, &list);
//   layers->Add(item);   // VT_DISPATCH or VT_UNKNOWN: attached, "layer<n>" when unnamed
//
// Codes: Item 1-based, E_POINTER for a null out, E_INVALIDARG below 1,
// E_FAIL past the end; Add E_INVALIDARG for another VARIANT or a null
// object, E_PENDING for an object that is no layer or without a drawing;
// Remove E_INVALIDARG for 0 or past the end, S_OK and nothing removed for
// an index that is no integer.
#pragma once

#include "import/sdkapp/iks_2d_model.h"
#include "platform/com/collection.h"
#include "platform/com/comobject.h"
#include "viewer2d/iplv_drawing.h"
#include "viewer2d/iplv_layer.h"

namespace plover {

class CPlover;

inline constexpr ks::ItemIndex kPlvLayerItem{.first = 1, .addRef = true, .pastLast = E_FAIL};
using PlvLayerList = ks::ElementList<IKS_Layer, kPlvLayerItem>;

class PlvLayers final : public ks::ComObject<PlvLayers, ks::Dual<IKS_Layers, PlvLayers>, IPlvLayers> {
 public:
  ~PlvLayers() override;
  void Bind(CPlover* control, IPlvDrawing* drawing, PlvLayerList* list) {
    control_ = control, drawing_ = drawing, list_ = list;
  }

  // IKS_Layers
  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override;
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKS_Layer** out) override;
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE Add(VARIANT item) override;
  HRESULT STDMETHODCALLTYPE Remove(VARIANT index) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  // Accepted and ignored.
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override;

  // IPlvLayers
  HRESULT STDMETHODCALLTYPE FindByID(LONG id, IKS_Layer** layer) override;
  HRESULT STDMETHODCALLTYPE RemoveByID(LONG id) override;

  // Late-bound Add and Remove (scripts pass objects and numbers).
  HRESULT STDMETHODCALLTYPE LateBoundAdd(IDispatch* item);
  HRESULT STDMETHODCALLTYPE LateBoundRemove(LONG index);

 private:
  CPlover* control_ = nullptr;
  IPlvDrawing* drawing_ = nullptr;
  PlvLayerList* list_ = nullptr;
};

const ks::DispatchTable& KsDispatchTableOf(PlvLayers*);

}  // namespace plover
