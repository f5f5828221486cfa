// PlvDrawing: one sheet placed on a page, a stack of layers moved, resized,
// turned, locked, hidden, selected and picked as one rectangle (its box,
// page millimetres, unrotated; the angle turns it about the box centre).
// Answers IKS_PaperSpace (dual, default), IPlvDrawing, IPlvDrawingPrivate,
// IPlvResize and IKS_PaperSpace2 (iplv_drawing.h).
//
//   ks::ComPtr<PlvDrawing> d = ks::MakeComObject<PlvDrawing>();   // id from the shared counter
//   d->Init(PlvOwnerVariant(control), &ok);
//   d->LoadImageW(ks::Bstr(u"/docs/plan.png"), &ok);   // layer0 with a raster
//   page drawings->Add(...)                            // SetPage: ready
//
// The drawing's members are spread over plv_drawing.cpp (identity,
// binding, layers, selection, images, clearing), plv_drawing_geometry.cpp
// (the box, moves, resizes, turns, grid snapping, hit tests),
// plv_drawing_render.cpp (drawing on the control's surface),
// plv_drawing_fast_map.cpp (the cached bitmap) and
// plv_drawing_xml.cpp (ks:DRAWING). Events (not while the control loads): DrawingEditingComplete
// and DrawingRenamed on SetName, UpdateDrawing on SetVisible.
#pragma once

#include <memory>
#include <string>

#include "import/sdkapp/iks_2d_model.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/metafile.h"
#include "platform/xml/dom.h"
#include "utility/cgdiplus_bitmap_resource.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/iplv_drawing.h"
#include "viewer2d/iplv_layer.h"
#include "viewer2d/src/drawables/plv_bound_box_2d.h"
#include "viewer2d/src/drawings/plv_layers.h"
#include "viewer2d/src/drawings/plv_query.h"

namespace plover {

class CPlover;

class PlvDrawing final : public ks::ComObject<PlvDrawing, ks::Dual<IKS_PaperSpace>, IPlvDrawing, IPlvDrawingPrivate,
                                              IPlvResize, IKS_PaperSpace2> {
 public:
  PlvDrawing();
  ~PlvDrawing() override;

  // IKS_PaperSpace (environment units)
  HRESULT STDMETHODCALLTYPE get_Layers(IKS_Layers** out) override;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override;
  HRESULT STDMETHODCALLTYPE get_Width(float* out) override;
  HRESULT STDMETHODCALLTYPE put_Width(float w) override;
  HRESULT STDMETHODCALLTYPE get_Height(float* out) override;
  HRESULT STDMETHODCALLTYPE put_Height(float h) override;
  HRESULT STDMETHODCALLTYPE get_ID(LONG* out) override;

  // IKS_PaperSpace2
  HRESULT STDMETHODCALLTYPE get_Position(_KS_PointStruct* out) override;
  HRESULT STDMETHODCALLTYPE put_Position(_KS_PointStruct p) override;
  HRESULT STDMETHODCALLTYPE get_Transformation(IKS_Transform** out) override;
  HRESULT STDMETHODCALLTYPE put_Transformation(IKS_Transform* xform) override;
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override;

  // IPlvDrawing
  HRESULT STDMETHODCALLTYPE Init(VARIANT control, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE Render() override;
  HRESULT STDMETHODCALLTYPE RenderEdit() override;
  HRESULT STDMETHODCALLTYPE SetPage(IPlvDocPage* page) override;
  HRESULT STDMETHODCALLTYPE GetBoundingBox(IKS_BoundingBox2D** box) override;
  HRESULT STDMETHODCALLTYPE Picking(float x, float y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE PickingHandle(float x, float y, int* res) override;
  HRESULT STDMETHODCALLTYPE Select(VARIANT_BOOL flag, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE MoveBy(float deltaX, float deltaY) override;
  HRESULT STDMETHODCALLTYPE ResizeBy(float deltaX, float deltaY) override;
  HRESULT STDMETHODCALLTYPE MoveTo(float nx, float ny) override;
  HRESULT STDMETHODCALLTYPE ResizeTo(float nx, float ny) override;
  HRESULT STDMETHODCALLTYPE LoadImageW(BSTR fileName, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE LoadXML(IUnknown* node, IPlvContext* ctx, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE LoadXMLText(BSTR xmlText, IPlvContext* ctx, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE RotateBy(float ox, float oy, float nx, float ny) override;
  HRESULT STDMETHODCALLTYPE PreserveAspectRatio(VARIANT_BOOL flag) override;
  HRESULT STDMETHODCALLTYPE Delete(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SaveBinariesTo(BSTR destDir, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IUnknown** xmlFragment) override;
  HRESULT STDMETHODCALLTYPE LoadSnapshot(IDispatch* xv, BSTR sourceID, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE GetID(LONG* id) override;
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE SetName(BSTR name) override;
  HRESULT STDMETHODCALLTYPE SendBack(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SendFront(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SendBackward(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SendForward(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE FindSnapPoint(float mouseX, float mouseY, float* snapX, float* snapY,
                                          VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SetCalibrationFactor(double factor) override;
  HRESULT STDMETHODCALLTYPE GetCalibrationFactor(double* factor) override;
  HRESULT STDMETHODCALLTYPE GetPage(IPlvDocPage** page) override;
  HRESULT STDMETHODCALLTYPE IsSnapshot(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE RotateAngle(float angle) override;
  HRESULT STDMETHODCALLTYPE SetLock(VARIANT_BOOL lock) override;
  HRESULT STDMETHODCALLTYPE GetLock(VARIANT_BOOL* lock) override;
  HRESULT STDMETHODCALLTYPE GetMetafile(HENHMETAFILE* metafile) override;
  HRESULT STDMETHODCALLTYPE Pick(VARIANT_BOOL flag, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE LoadImageFromStorage(IStorage* storage, BSTR fileName, VARIANT_BOOL* res) override;

  // IPlvDrawingPrivate
  HRESULT STDMETHODCALLTYPE SetSelectFlag(VARIANT_BOOL flag) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  HRESULT STDMETHODCALLTYPE BeginTransform() override;
  HRESULT STDMETHODCALLTYPE EndTransform() override;
  HRESULT STDMETHODCALLTYPE NeedFastMap(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE CreateFastMap() override;

  // IPlvResize (millimetres)
  HRESULT STDMETHODCALLTYPE ResizeNW(float nx, float ny) override;
  HRESULT STDMETHODCALLTYPE ResizeSE(float nx, float ny) override;
  HRESULT STDMETHODCALLTYPE ResizeNE(float nx, float ny) override;
  HRESULT STDMETHODCALLTYPE ResizeSW(float nx, float ny) override;
  HRESULT STDMETHODCALLTYPE ResizeN(float nx, float ny) override;
  HRESULT STDMETHODCALLTYPE ResizeS(float nx, float ny) override;
  HRESULT STDMETHODCALLTYPE ResizeW(float nx, float ny) override;
  HRESULT STDMETHODCALLTYPE ResizeE(float nx, float ny) override;
  HRESULT STDMETHODCALLTYPE Move(float deltaX, float deltaY) override;
  HRESULT STDMETHODCALLTYPE Resize(float nx, float ny) override;
  HRESULT STDMETHODCALLTYPE Rotate(float ox, float oy, float nx, float ny) override;

  // State read by the page, the editors and the tests.
  float Angle() const { return angle_; }
  bool Selected() const { return selected_; }
  bool Picked() const { return picked_; }
  bool AspectLocked() const { return aspectLocked_; }
  float AspectRatio() const { return aspectRatio_; }
  bool ImportPositioningDone() const { return importPositioned_; }
  // The box corners in millimetres (computed first when missing or empty).
  void BoxCorners(float* x0, float* y0, float* x1, float* y1);
  // An angle brought near the axes (88..92 → 90 and the like) and into
  // (-182, 182].
  static float NormaliseAngle(float degrees);
  // Where RenderEdit last put handle i (0..8), page millimetres.
  Gdiplus::PointF Handle(int i) const { return handles_[i]; }
  // Set for 700 ms after a move or a turn.
  bool RecentlyMoved() const { return recentlyMoved_; }
  // The move timer fired: the flag drops and the window is repainted.
  void MoveTimerEnded();
  // The pin picture; null when the module carries none.
  Gdiplus::Bitmap* Pin() const { return pin_.Bitmap(); }
  // The cached bitmap of the layers; null when there is none.
  Gdiplus::Bitmap* FastMap() const { return fastMap_.get(); }

 private:
  bool Initialised() const { return control_ && layers_; }
  bool IsReady() const;
  // The control when bound and live.
  CPlover* LiveControl() const;
  // The control when live and not loading a document.
  CPlover* EventControl() const;
  float Unit() const;
  // A new layer in the collection holding one image drawable of the file.
  HRESULT AddImageLayer(BSTR fileName, IStorage* storage, VARIANT_BOOL* res);
  bool ReadLayers(IKsXmlNode* element, IPlvContext* ctx);
  // The importer's position (and a layer's offset) as a move, the first
  // time the drawing is drawn.
  void ApplyImportPositionOnce();
  // The nine handle positions for a zoom of d pixels per millimetre.
  void UpdateHandles(float d);
  void RestartMoveTimer();
  // Exactly one layer, a raster or a snapshot.
  bool IsOneBitmapLayer();
  // Whether this frame shows the fast map instead of the layers (moving
  // and slow, or a map at least as fine as the screen); `ratio` is window
  // pixels per map pixel (1.5 without a map or in output mode).
  bool DrawsFastMap(CPlover& control, float* ratio);
  void DrawFastMap(CPlover& control, Gdiplus::Graphics& g, float ratio);

  // ---- geometry (millimetres; plv_drawing_geometry.cpp)
  void ComputeBox();
  void EnsureBox();
  float SnapX(float x) const;
  float SnapY(float y) const;
  void InternalMoveBy(float dx, float dy);
  void InternalMoveTo(float x, float y);
  void InternalResizeBy(float dx, float dy);
  void InternalResizeTo(float w, float h);
  // Handle 0..7 dragged to the pointer (nx, ny).
  HRESULT ResizeByHandle(int handle, float nx, float ny);
  // f(IPlvLayer*) for every layer in list order.
  template <class F>
  void ForEachLayer(F&& f) {
    for (const ks::ComPtr<IKS_Layer>& layer : list_.Snapshot())
      if (ks::ComPtr<IPlvLayer> working = PlvQuery<IPlvLayer>(layer.Get())) f(working.Get());
  }

  LONG id_;
  std::u16string name_;
  bool isSnapshot_ = false;
  bool locked_ = false;
  CPlover* control_ = nullptr;
  ks::ComPtr<PlvLayers> layers_;
  PlvLayerList list_;
  ks::ComPtr<PlvBoundBox2D> box_;
  float angle_ = 0;
  bool visible_ = true, selected_ = false, picked_ = false;
  bool aspectLocked_ = false;
  float aspectRatio_ = 0;
  bool ready_ = false;
  IPlvDocPage* page_ = nullptr;
  bool skipSnapOnce_ = false;
  float pendingX_ = 0, pendingY_ = 0, pendingW_ = -1, pendingH_ = -1, pendingAngle_ = 0;
  double calibration_ = 1.0;
  float savedW_ = 0, savedH_ = 0;
  bool transforming_ = false;
  bool importPositioned_ = false;
  float importX_ = 0, importY_ = 0;
  ks::ComPtr<IKS_Transform> transformation_;
  static constexpr int kHandles = 9;
  Gdiplus::PointF handles_[kHandles] = {};
  int activeHandle_ = -1;
  bool recentlyMoved_ = false;
  UINT_PTR moveTimer_ = 0;
  bool needsFastMap_ = true;
  std::unique_ptr<Gdiplus::Bitmap> fastMap_;
  uint64_t fastMapSerial_ = 0;  // tells each map made apart, for the overlay imprint
  // The push pin of a locked drawing (resource 121 of the module); a
  // drawing without it draws no pin.
  CGdiPlusBitmapResource pin_;
};

}  // namespace plover
