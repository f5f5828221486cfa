// PlvRubberBand: stretching, moving and completing the band.
#include "viewer2d/src/modes/plv_rubber_band.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui/cursor_icon.h"
#include "viewer2d/src/control/plover.h"

namespace plover {

namespace {
// A release closer than this to the press (pixels, each axis) keeps stretching.
constexpr int kPlvBandClick = 5;
}  // namespace

PlvRubberBand::PlvRubberBand(CPlover& control)
    : PlvMouseHandler(control), cursor_(LoadCursorW(nullptr, IDC_ARROW)) {}

// Needed before each new band: a press is taken only in kIdle, and a completed band stays in
// kComplete until this runs.
void PlvRubberBand::Reset() {
  state_ = kIdle;
  corner1_ = corner2_ = {};
  leadOffset_ = trailOffset_ = {};
  constrain_ = false;
  targetAspect_ = -1.0f;
}

Gdiplus::PointF PlvRubberBand::PagePoint(const PlvMouseState& state) const {
  return Control().Camera().ScreenPointToPaper(state.x, state.y);
}

bool PlvRubberBand::OnLButtonDown(const PlvMouseState& state) {
  if (state_ != kIdle) return false;
  press_ = {state.x, state.y};
  corner1_ = corner2_ = PagePoint(state);
  state_ = kStretching;
  return true;
}

bool PlvRubberBand::OnMouseMove(const PlvMouseState& state, bool setCursor) {
  const Gdiplus::PointF p = PagePoint(state);
  if (state_ == kStretching) {
    // corner1_ only ever decreases, so it never exceeds corner2_ on either axis. From an anchor at
    // (50, 50), a pointer at (40, 60) gives corners (40, 50) and (40, 60).
    if (constrain_) {
      corner1_.X = std::min(corner1_.X, p.X);
      corner1_.Y = std::min(corner1_.Y, p.Y);
    }
    corner2_ = p;
    if (setCursor) SetCursor(cursor_);
    return true;
  }
  if (state_ == kMoving) {
    // The fixed offsets keep the band's size. Corners (10, 10) and (30, 20) grabbed at (25, 18)
    // give offsets (15, 8) and (5, 2); at (35, 28) the corners become (20, 20) and (40, 30).
    corner1_ = {p.X - leadOffset_.X, p.Y - leadOffset_.Y};
    corner2_ = {p.X + trailOffset_.X, p.Y + trailOffset_.Y};
    return true;
  }
  return false;
}

bool PlvRubberBand::OnLButtonUp(const PlvMouseState& state) {
  if (state_ == kStretching) {
    // press_ is still the first press, since later presses are refused while stretching; a second
    // click 5 pixels away on either axis therefore completes the band.
    if (std::abs(press_.x - state.x) < kPlvBandClick && std::abs(press_.y - state.y) < kPlvBandClick) {
      corner2_ = corner1_;
      return false;
    }
    state_ = kComplete;
    return true;
  }
  // A left release ends the move and returns to stretching, with corner 2 following the pointer
  // again.
  if (state_ == kMoving) state_ = kStretching;
  return false;
}

bool PlvRubberBand::OnRButtonUp(const PlvMouseState& state) {
  if (state_ == kStretching) {
    const Gdiplus::PointF p = PagePoint(state);
    state_ = kMoving;
    leadOffset_ = {p.X - corner1_.X, p.Y - corner1_.Y};
    trailOffset_ = {corner2_.X - p.X, corner2_.Y - p.Y};
    return false;
  }
  return state_ == kMoving;
}

}  // namespace plover
