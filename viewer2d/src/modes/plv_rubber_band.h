// PlvRubberBand: the rectangle the user stretches in the rubber-band mode
// for a zoom window or a print region. A left press anchors it, moves
// stretch it, and a release five pixels or more from the press completes
// it; a shorter release keeps it stretching, so a click, a move and a
// click draw it too. A right release while stretching moves the whole band
// with the pointer, and the next right release completes it.
//
//   band.Reset();
//   band.Constrain(width / height);        // the control entering the mode
//   ... the routing offers the messages ...
//   if (band.OnLButtonUp(state)) use band.Corner1(), band.Corner2();
//
// While constrained the anchor follows a pointer that goes above or left
// of it. The target's aspect is kept for callers; it does not shape the band.
#pragma once

#include "platform/gdiplus/graphics.h"
#include "platform/ui/window_types.h"
#include "viewer2d/src/modes/plv_input_handler.h"

namespace plover {

class PlvRubberBand final : public PlvMouseHandler {
 public:
  enum State { kIdle = 0, kStretching = 1, kComplete = 2, kMoving = 3 };

  explicit PlvRubberBand(CPlover& control);

  // Idle with no corners, unconstrained, no target aspect (-1).
  void Reset();
  void Constrain(float targetAspect) {
    constrain_ = true;
    targetAspect_ = targetAspect;
  }
  // The corners in page millimetres, as stretched (not ordered).
  Gdiplus::PointF Corner1() const { return corner1_; }
  Gdiplus::PointF Corner2() const { return corner2_; }
  int GetState() const { return state_; }
  bool Constrained() const { return constrain_; }
  float TargetAspect() const { return targetAspect_; }

  bool OnLButtonDown(const PlvMouseState& state) override;
  bool OnMouseMove(const PlvMouseState& state, bool setCursor) override;
  bool OnLButtonUp(const PlvMouseState& state) override;
  bool OnRButtonUp(const PlvMouseState& state) override;

 private:
  Gdiplus::PointF PagePoint(const PlvMouseState& state) const;

  POINT press_{0, 0};
  Gdiplus::PointF corner1_{}, corner2_{};
  // While moving: pointer minus corner 1, and corner 2 minus pointer.
  Gdiplus::PointF leadOffset_{}, trailOffset_{};
  int state_ = kIdle;
  bool constrain_ = false;
  float targetAspect_ = -1.0f;
  HCURSOR cursor_ = nullptr;
};

}  // namespace plover
