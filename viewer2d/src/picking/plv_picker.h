// PlvPicker: picking on behalf of a script (IPlover::PickingType). By kind
// it picks points (left clicks, snapped to drawings), drawings or markups
// (right clicks), or stands by; it keeps what is picked, one drawing and
// one markup at most, and the points picked in order (page millimetres).
// A markup's or a drawing's Pick reports here; Unpick drops both, clearing
// their picked flags, without events. The picked points stay until picking
// ends or they are cleared, and are drawn while the control shows its pick
// marker.
//
//   control.Picker().SetKind(PlvPicker::kPoints);  // then the routing offers input
//   control.Picker().Unpick();
//   control.Picker().DrawPickedPoints(surface, camera);   // window pixels
#pragma once

#include <vector>

#include "platform/com/comptr.h"
#include "platform/gdiplus/graphics.h"
#include "platform/ui/window_types.h"
#include "viewer2d/iplv_drawing.h"
#include "viewer2d/iplv_markup.h"
#include "viewer2d/src/modes/plv_input_handler.h"

namespace plover {

class PlvCamera;

class PlvPicker final : public PlvMouseHandler {
 public:
  enum Kind { kNone = 0, kPoints = 1, kDrawings = 2, kMarkups = 3, kPointsStandby = 4 };

  explicit PlvPicker(CPlover& control);

  // Unpicks, then picks by `kind`; kNone also drops the reference drawing
  // and the points.
  void SetKind(int kind);
  int GetKind() const { return kind_; }
  // While active the drawing editor is passed over.
  bool Active() const { return kind_ != kNone; }
  // The drawing the script named with the kind (kept, not used).
  void SetReferenceDrawing(IKS_PaperSpace* drawing) { reference_ = drawing; }
  IKS_PaperSpace* ReferenceDrawing() const { return reference_.Get(); }

  void SetPickedMarkup(IPlvMarkup* markup) { markup_ = markup; }
  void SetPickedDrawing(IPlvDrawing* drawing) { drawing_ = drawing; }
  IPlvMarkup* PickedMarkup() const { return markup_.Get(); }
  IPlvDrawing* PickedDrawing() const { return drawing_.Get(); }
  // Drops the picked drawing and markup; true when one was picked.
  bool Unpick();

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

  bool OnLButtonUp(const PlvMouseState& state) override;
  bool OnLButtonDown(const PlvMouseState& state) override;
  bool OnRButtonUp(const PlvMouseState& state) override;
  bool OnRButtonDown(const PlvMouseState& state) override;
  bool OnMouseMove(const PlvMouseState& state, bool setCursor) override;
  // Ends picking (kind none, no points, no reference drawing); what is
  // picked stays picked. False when not picking.
  bool Cancel() override;

 private:
  // Within 2 pixels of the press in both axes.
  bool NearPress(const PlvMouseState& state) const;
  bool PickDrawingAt(const PlvMouseState& state);
  bool PickMarkupAt(const PlvMouseState& state);

  int kind_ = kNone;
  HCURSOR cursor_ = nullptr;
  PlvMouseState press_{};
  Gdiplus::PointF last_{};
  std::vector<Gdiplus::PointF> points_;
  ks::ComPtr<IPlvDrawing> drawing_;
  ks::ComPtr<IPlvMarkup> markup_;
  ks::ComPtr<IKS_PaperSpace> reference_;
};

}  // namespace plover
