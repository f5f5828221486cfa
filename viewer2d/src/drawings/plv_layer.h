// PlvLayer: one layer of a drawing, an ordered list of drawables (later
// ones drawn over earlier ones) placed in its drawing by four fractions
// (W, H of the drawing's size, X, Y of its origin), with its visibility,
// its name (saved as "ID") and the replacement colour of its metafiles.
// Answers IKS_Layer (dual, default) and IPlvLayer (iplv_layer.h).
//
//   ks::ComPtr<IKS_Layer> layer = PlvCreateLayer(control);   // bound
//   drawingLayers->Add(VariantOf(layer));    // attached: ready
//   working->SaveAsRaster(root, dir, &ok);   // else SaveAsEMF
//   working->GetMSXMLFragment(&node);        // ks:LAYER
//
// Events (never while the control loads a document): LayerRenamed on
// Name put (always) and on SetName (on a change, after
// LayerEditingComplete); LayerEditingComplete on SetVisible (on a change);
// LayerDeleted on Delete and on destruction.
#pragma once

#include <string>

#include "import/sdkapp/iks_2d_model.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"
#include "viewer2d/iplv_drawing.h"
#include "viewer2d/iplv_layer.h"
#include "viewer2d/src/drawables/plv_bound_box_2d.h"
#include "viewer2d/src/drawables/plv_drawables.h"

namespace plover {

class CPlover;

class PlvLayer final : public ks::ComObject<PlvLayer, ks::Dual<IKS_Layer>, IPlvLayer> {
 public:
  PlvLayer();
  ~PlvLayer() override;

  // IKS_Layer
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override;
  HRESULT STDMETHODCALLTYPE get_Drawables(IKS_Drawables** out) override;
  HRESULT STDMETHODCALLTYPE get_Attributes(IKS_Attributes** out) override;
  HRESULT STDMETHODCALLTYPE get_Transform(IKS_Transform** out) override;
  HRESULT STDMETHODCALLTYPE put_Transform(IKS_Transform* xform) override;
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* out) override;
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE get_ID(LONG* out) override;
  // Accepted and ignored: no file is written.
  HRESULT STDMETHODCALLTYPE SaveToEmf(double width, double height, double originX, double originY,
                                      BSTR metaFileName) override;
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override;

  // IPlvLayer
  HRESULT STDMETHODCALLTYPE Init(VARIANT owner, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE Render() override;
  HRESULT STDMETHODCALLTYPE SetDrawing(IPlvDrawing* drawing) override;
  HRESULT STDMETHODCALLTYPE GetBoundBox(IPlvBoundBox2D** box) override;
  HRESULT STDMETHODCALLTYPE Picking(float x, float y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE MoveBy(float dx, float dy) override;
  HRESULT STDMETHODCALLTYPE MoveTo(float nx, float ny) override;
  HRESULT STDMETHODCALLTYPE ResizeTo(float nx, float ny) override;
  HRESULT STDMETHODCALLTYPE Delete() override;
  HRESULT STDMETHODCALLTYPE SaveAsEMF(BSTR rootName, BSTR destDir, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SaveAsRaster(BSTR rootName, BSTR destDir, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IUnknown** xmlFragment) override;
  HRESULT STDMETHODCALLTYPE LoadXML(IUnknown* node, IPlvContext* ctx, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetID(LONG* id) override;
  HRESULT STDMETHODCALLTYPE FindSnapPoint(float mouseX, float mouseY, float* snapX, float* snapY,
                                          VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE SetName(BSTR name) override;
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE GetDrawing(IPlvDrawing** drawing) override;
  HRESULT STDMETHODCALLTYPE IsSnapshot(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE IsRaster(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE RequiresOffset(int* offsetX, int* offsetY, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE get_CustomColor(ULONG* color) override;
  HRESULT STDMETHODCALLTYPE put_CustomColor(ULONG color) override;
  HRESULT STDMETHODCALLTYPE get_UseCustomColor(VARIANT_BOOL* use) override;
  HRESULT STDMETHODCALLTYPE put_UseCustomColor(VARIANT_BOOL use) override;

  // The four fractions and the saved image's file name.
  float FractionW() const { return w_; }
  float FractionH() const { return h_; }
  float FractionX() const { return x_; }
  float FractionY() const { return y_; }
  const std::u16string& ImageFile() const { return imageFile_; }
  // The stored opaque ARGB colour.
  uint32_t CustomArgb() const { return customColor_; }

 private:
  bool Ready() const;
  // The box made (or emptied) and united from the drawables.
  void MakeBox();
  void EnsureBox() {
    if (!box_) MakeBox();
  }
  // The control when it is bound, live and not loading a document.
  CPlover* EventControl() const;
  void Fire(DISPID id, bool withName);
  void RebuildDrawingFastMap();
  void DeleteDrawables();
  // The kind of the only drawable (null unless there is exactly one).
  template <class Kind>
  ks::ComPtr<Kind> OnlyDrawableAs();
  // Each metafile drawable of the layer.
  template <class F>
  void ForEachMetafile(F&& f);
  // The drawable for a saved TYPE, or null.
  ks::ComPtr<IKS_RasterImage> DrawableForType(const std::u16string& type, IKsXmlNode* element);

  LONG id_;
  std::u16string name_;
  std::u16string imageFile_;
  CPlover* control_ = nullptr;
  ks::ComPtr<PlvDrawables> drawables_;
  PlvDrawableList list_;
  ks::ComPtr<PlvBoundBox2D> box_;
  IPlvDrawing* drawing_ = nullptr;
  float w_ = 1.0f, h_ = 1.0f, x_ = 0.0f, y_ = 0.0f;
  bool hasCollection_ = false;
  bool hasDrawing_ = false;
  bool visible_ = true;
  uint32_t customColor_ = 0xFF000000u;
  bool useCustomColor_ = false;
};

// Whether `layer` is a bitmap itself, a raster or a 3D snapshot: a drawing
// of that one layer needs no fast map.
bool PlvIsBitmapLayer(IUnknown* layer);

}  // namespace plover
