// PlvPicker: the picking mode's record of what is picked, one drawing and
// one markup at most, and the points picked in order (page millimetres).
// A markup's or a drawing's Pick reports here; Unpick drops both, clearing
// their picked flags, without events. The picked points stay until they
// are cleared and are drawn while the control shows its pick marker.
//
//   control.Picker().SetPickedMarkup(markup);   // null: nothing picked
//   control.Picker().Unpick();
//   control.Picker().AddPickedPoint({12.5f, 40});
//   control.Picker().DrawPickedPoints(surface, camera);   // window pixels
#pragma once

#include <vector>

#include "platform/com/comptr.h"
#include "platform/gdiplus/graphics.h"
#include "viewer2d/iplv_drawing.h"
#include "viewer2d/iplv_markup.h"

namespace plover {

class PlvCamera;

class PlvPicker {
 public:
  void SetPickedMarkup(IPlvMarkup* markup) { markup_ = markup; }
  void SetPickedDrawing(IPlvDrawing* drawing) { drawing_ = drawing; }
  IPlvMarkup* PickedMarkup() const { return markup_.Get(); }
  IPlvDrawing* PickedDrawing() const { return drawing_.Get(); }
  void Unpick() {
    // Taken out first: the objects' Pick reports back here.
    ks::ComPtr<IPlvMarkup> markup = std::move(markup_);
    ks::ComPtr<IPlvDrawing> drawing = std::move(drawing_);
    VARIANT_BOOL ignored = VARIANT_FALSE;
    if (markup) markup->Pick(VARIANT_FALSE, &ignored);
    if (drawing) drawing->Pick(VARIANT_FALSE, &ignored);
  }

  // Appends a picked point; it becomes the last point.
  void AddPickedPoint(Gdiplus::PointF point) {
    points_.push_back(point);
    last_ = point;
  }
  void ClearPickedPoints() { points_.clear(); }
  const std::vector<Gdiplus::PointF>& PickedPoints() const { return points_; }
  Gdiplus::PointF LastPoint() const { return last_; }
  // Each picked point as a yellow 8-pixel disc outlined in red, centred on
  // its window point; the surface's transform must map window pixels.
  void DrawPickedPoints(Gdiplus::Graphics& surface, const PlvCamera& camera) const;

 private:
  ks::ComPtr<IPlvMarkup> markup_;
  ks::ComPtr<IPlvDrawing> drawing_;
  std::vector<Gdiplus::PointF> points_;
  Gdiplus::PointF last_{};
};

}  // namespace plover
