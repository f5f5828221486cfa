// PlvDrawing's fast map: a bitmap of its layers drawn once, at most the
// page's share of the pixel budget, for frames that must be quick.
#include <cmath>

#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/graphics.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawings/plv_drawing.h"
#include "viewer2d/src/drawings/plv_layer.h"
#include "viewer2d/src/painting/plv_overlay_imprint.h"

namespace plover {

bool PlvDrawing::IsOneBitmapLayer() {
  const std::vector<ks::ComPtr<IKS_Layer>> all = list_.Snapshot();
  return all.size() == 1 && PlvIsBitmapLayer(all.front().Get());
}

HRESULT PlvDrawing::NeedFastMap(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  // One raster or one snapshot is a bitmap already: never a fast map.
  if (needsFastMap_ && IsOneBitmapLayer()) needsFastMap_ = false;
  *res = needsFastMap_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

namespace {

// The previous map when it has the size and format (*reused; a map is
// remade often and is megabytes large, and a new one costs a page fault for
// every page of it), else a new transparent one.
std::unique_ptr<Gdiplus::Bitmap> MapOfSize(std::unique_ptr<Gdiplus::Bitmap> previous, int w, int h, bool* reused) {
  *reused = previous && previous->GetWidth() == UINT(w) && previous->GetHeight() == UINT(h) &&
            previous->GetPixelFormat() == PixelFormat32bppARGB;
  if (*reused) {
    previous->GetLastStatus();  // a failure kept from before is not the new map's
    return previous;
  }
  previous.reset();  // freed before the new one is made: at most one map's memory at a time
  return std::make_unique<Gdiplus::Bitmap>(w, h, PixelFormat32bppARGB);
}

}  // namespace

HRESULT PlvDrawing::CreateFastMap() {
  needsFastMap_ = true;
  CPlover* control = LiveControl();
  if (!control || control->Frozen() || IsOneBitmapLayer()) return S_OK;
  ComputeBox();
  const float w = box_->MaxX() - box_->MinX(), h = box_->MaxY() - box_->MinY();
  // The previous map's pixels may serve again (below); it is no longer the
  // drawing's either way.
  std::unique_ptr<Gdiplus::Bitmap> previous = std::move(fastMap_);
  // Made, or found impossible, once: Render does not retry every frame.
  needsFastMap_ = false;
  // The longer side takes the resolution, so the map stays within the
  // page's share of the budget whatever the drawing's shape; a drawing of
  // no width or height gets none.
  if (!(w > 0) || !(h > 0)) return S_OK;
  float r = 600;
  if (ks::ComPtr<IPlvDocPagePrivate> page = PlvQuery<IPlvDocPagePrivate>(page_)) {
    float pageR = 0;
    if (SUCCEEDED(page->GetFastMapResolution(&pageR)) && pageR > 0) r = pageR;
  }
  const int pw = static_cast<int>(w >= h ? r : r * w / h);
  const int ph = static_cast<int>(w >= h ? r * h / w : r);
  if (pw < 1 || ph < 1) return S_OK;
  bool reused = false;
  std::unique_ptr<Gdiplus::Bitmap> map = MapOfSize(std::move(previous), pw, ph, &reused);
  {
    Gdiplus::Graphics g(map.get());
    // Transparent, as a new 32-bit ARGB bitmap is.
    if (reused) g.Clear(Gdiplus::Color(0, 0, 0, 0));
    g.ScaleTransform(static_cast<float>(pw) / w, static_cast<float>(ph) / h);
    // Every layer, raster or metafile, lands in the bitmap from the box's
    // corner: the translation does for all of them what drawing at (0, 0)
    // would do for metafiles only.
    g.TranslateTransform(-box_->MinX(), -box_->MinY());
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    // The surface that was set before (an export's, a print's) comes back.
    Gdiplus::Graphics* before = control->GraphicsOverride();
    control->SetGraphicsOverride(&g);
    ForEachLayer([](IPlvLayer* layer) { layer->Render(); });
    control->SetGraphicsOverride(before);
  }
  map->SetResolution(100, 100);
  fastMap_ = std::move(map);
  fastMapSerial_ = PlvNewFastMapSerial();
  return S_OK;
}

}  // namespace plover
