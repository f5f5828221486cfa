// PlvPicker: picking points, drawings and markups, and drawing the points.
#include "viewer2d/src/picking/plv_picker.h"

#include <cmath>

#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/pen.h"
#include "platform/ui/cursor_icon.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/viewing/plv_camera.h"

namespace plover {

// Turns mouse input into picks according to the current kind. The press handlers only store the
// position; the release handlers act if the mouse has barely moved since, so a drag picks nothing.
// Left clicks add page points, while right clicks find a drawing or markup, store it, call its
// Pick and fire its own event before the general pick event. A false result tells the caller that
// the input was not consumed here.
PlvPicker::PlvPicker(CPlover& control) : PlvMouseHandler(control), cursor_(LoadCursorW(nullptr, IDC_CROSS)) {}

void PlvPicker::SetKind(int kind) {
  Unpick();
  kind_ = kind;
  // A change to any other kind, standby included, keeps the points gathered so far.
  if (kind == kNone) {
    reference_ = nullptr;
    points_.clear();
  }
}

bool PlvPicker::Unpick() {
  // Taken out first: the objects' Pick reports back here.
  VARIANT_BOOL ignored = VARIANT_FALSE;
  if (ks::ComPtr<IPlvDrawing> drawing = std::move(drawing_)) {
    drawing->Pick(VARIANT_FALSE, &ignored);
    return true;
  }
  if (ks::ComPtr<IPlvMarkup> markup = std::move(markup_)) {
    markup->Pick(VARIANT_FALSE, &ignored);
    return true;
  }
  return false;
}

bool PlvPicker::NearPress(const PlvMouseState& state) const {
  // The limit is strict: after a press at x 100, a release at 101 counts as a click and one at 102
  // does not.
  return std::fabs(static_cast<float>(state.x - press_.x)) < 2.0f &&
         std::fabs(static_cast<float>(state.y - press_.y)) < 2.0f;
}

bool PlvPicker::OnLButtonDown(const PlvMouseState& state) {
  if (kind_ != kPoints) return false;
  press_ = state;
  return true;
}

bool PlvPicker::OnLButtonUp(const PlvMouseState& state) {
  if (kind_ != kPoints) return false;
  Gdiplus::PointF point;
  if (NearPress(state) && Control().ComputePickPoint(state, &point)) {
    // Stored before the event fires, so a handler already finds the new point.
    AddPickedPoint(point);
    Control().FireEvent(kPloverEventPick);
  }
  // Consumed even when no point was added, as the press was.
  return true;
}

bool PlvPicker::OnRButtonDown(const PlvMouseState& state) {
  if (kind_ != kDrawings && kind_ != kMarkups) return false;
  press_ = state;
  return true;
}

bool PlvPicker::OnRButtonUp(const PlvMouseState& state) {
  if (kind_ != kDrawings && kind_ != kMarkups) return false;
  if (NearPress(state) && (kind_ == kDrawings ? PickDrawingAt(state) : PickMarkupAt(state))) {
    Control().FireEvent(kPloverEventPick);
    return true;
  }
  // A drag or a miss unpicks without firing an event.
  Unpick();
  return false;
}

bool PlvPicker::PickDrawingAt(const PlvMouseState& state) {
  ks::ComPtr<IPlvDrawing> found = Control().PickDrawingAtWindowPoint({state.x, state.y});
  if (!found) return false;
  // Must come before the assignment, or it would unpick the drawing just found. The local
  // reference keeps that drawing alive even if Pick or an event handler replaces drawing_.
  Unpick();
  drawing_ = found;
  VARIANT_BOOL ignored = VARIANT_FALSE;
  found->Pick(VARIANT_TRUE, &ignored);
  LONG id = 0;
  found->GetID(&id);
  Control().FireEvent(kPloverEventRClickOnDrawing,
                      {ks::Variant(int32_t{id}), ks::Variant(int32_t{state.x}), ks::Variant(int32_t{state.y})});
  return true;
}

bool PlvPicker::PickMarkupAt(const PlvMouseState& state) {
  ks::ComPtr<IPlvMarkup> found = Control().PickMarkup(state.x, state.y);
  if (!found) return false;
  Unpick();
  markup_ = found;
  VARIANT_BOOL ignored = VARIANT_FALSE;
  found->Pick(VARIANT_TRUE, &ignored);
  LONG id = 0;
  found->GetID(&id);
  Control().FireEvent(kPloverEventRClickOnMarkup,
                      {ks::Variant(int32_t{id}), ks::Variant(int32_t{state.x}), ks::Variant(int32_t{state.y})});
  return true;
}

bool PlvPicker::OnMouseMove(const PlvMouseState& state, bool setCursor) {
  switch (kind_) {
    case kPoints:
      if (setCursor) SetCursor(cursor_);
      Control().UpdateSnapMarker(state);
      return true;
    case kDrawings:
      // The cursor is only a hint here, so the hit test is skipped when it may not be set, and the
      // move stays unconsumed.
      if (setCursor && Control().PickDrawingAtWindowPoint({state.x, state.y})) SetCursor(cursor_);
      return false;
    case kMarkups:
      if (setCursor && Control().PickMarkup(state.x, state.y)) SetCursor(cursor_);
      return false;
    default:
      return false;
  }
}

bool PlvPicker::Cancel() {
  if (kind_ == kNone) return false;
  // Set directly because SetKind(kNone) would also unpick.
  kind_ = kNone;
  points_.clear();
  reference_ = nullptr;
  return true;
}

void PlvPicker::DrawPickedPoints(Gdiplus::Graphics& surface, const PlvCamera& camera) const {
  if (points_.empty()) return;
  Gdiplus::SolidBrush yellow{Gdiplus::Color(0xFFFFFF00u)};
  Gdiplus::Pen red(Gdiplus::Color(0xFFFF0000u), 1.75f);
  for (const Gdiplus::PointF& point : points_) {
    // Converted at each draw, so the marks follow the view but keep their size: a point at window
    // (100, 50) fills 96 to 104 by 46 to 54.
    const Gdiplus::PointF s = camera.PaperToScreen(point);
    surface.FillEllipse(&yellow, s.X - 4, s.Y - 4, 8.0f, 8.0f);
    surface.DrawEllipse(&red, s.X - 4, s.Y - 4, 8.0f, 8.0f);
  }
}

}  // namespace plover
