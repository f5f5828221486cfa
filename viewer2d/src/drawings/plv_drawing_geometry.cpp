// PlvDrawing's geometry: the box and its aspect ratio, grid snapping, the
// internal moves, resizes and turns, and the members built on them.
#include <cmath>

#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_owner.h"
#include "viewer2d/src/drawings/plv_drawing.h"
#include "viewer2d/src/drawings/plv_move_timers.h"
#include "viewer2d/src/drawings/plv_query.h"

namespace plover {

namespace {

// The direction of p seen from c, degrees, y down, in (-180, 180]; a point
// (nearly) straight above or below gives exactly -90 or 90.
float PlvDirection(float cx, float cy, float px, float py) {
  // Half a millimetre is the tolerance here: closer than that to the vertical through c, the sign
  // of dy alone decides, and p equal to c gives 90.
  if (std::fabs(px - cx) < 0.5f) return py < cy ? -90.0f : 90.0f;
  return static_cast<float>(std::atan2(py - cy, px - cx) * 180.0 / 3.14159265358979323846);
}

}  // namespace

// One turn at most is taken off, so the input must stay within 542 either way. Rotate keeps to
// that: an angle up to 182 plus a difference of two directions below 360. For example, 370 becomes
// 10 and -200 becomes 160.
float PlvDrawing::NormaliseAngle(float a) {
  if (a > 88 && a < 92) a = 90;
  if (a > -2 && a < 2) a = 0;
  if (a > -92 && a < -88) a = -90;
  if (a > 178 && a < 182) a = 180;
  if (a > -182 && a < -178) a = -180;
  if (a > 182) a -= 360;
  if (a < -182) a += 360;
  return a;
}

// Rebuilds the box as the union of the layers' boxes, in the same object, so a caller holding it
// from GetBoundingBox sees the new values. Needed whenever the layers can't be followed by a plain
// Offset or SetMaxPoint.
void PlvDrawing::ComputeBox() {
  if (!box_) {
    box_ = ks::MakeComObject<PlvBoundBox2D>();
    if (CPlover* control = LiveControl()) box_->Init(PlvOwnerVariant(control));
  }
  box_->put_Empty(VARIANT_TRUE);
  ForEachLayer([&](IPlvLayer* layer) {
    ks::ComPtr<IPlvBoundBox2D> part;
    if (SUCCEEDED(layer->GetBoundBox(part.Put())) && part) box_->UnionWith(part.Get());
  });
  // A box of no height keeps the ratio it had.
  const float h = box_->MaxY() - box_->MinY();
  // Width over height: 420 by 280 gives 1.5. The internal resizes set the box directly and leave
  // this ratio as it was.
  if (h != 0) aspectRatio_ = (box_->MaxX() - box_->MinX()) / h;
}

// After this box_ is not null, but it can still be empty when no layer yields a box; the next call
// then computes again.
void PlvDrawing::EnsureBox() {
  if (!box_ || box_->IsEmpty()) ComputeBox();
}

void PlvDrawing::BoxCorners(float* x0, float* y0, float* x1, float* y1) {
  EnsureBox();
  *x0 = box_->MinX(), *y0 = box_->MinY(), *x1 = box_->MaxX(), *y1 = box_->MaxY();
}

// Rounds to the nearest grid line, halves upwards: with a step of 5, 12.4 gives 10, 12.5 gives 15
// and -12.5 gives -10. x comes back unchanged without a live control, with the grid off, with a
// step of zero or less, or while skipSnapOnce_ is set.
float PlvDrawing::SnapX(float x) const {
  CPlover* control = LiveControl();
  if (!control || !control->IsSnapToGrid() || skipSnapOnce_) return x;
  const float s = control->GetSnapStepX();
  return s > 0 ? s * std::floor((x + s / 2) / s) : x;
}

float PlvDrawing::SnapY(float y) const {
  CPlover* control = LiveControl();
  if (!control || !control->IsSnapToGrid() || skipSnapOnce_) return y;
  const float s = control->GetSnapStepY();
  return s > 0 ? s * std::floor((y + s / 2) / s) : y;
}

void PlvDrawing::RestartMoveTimer() {
  moveTimer_ = PlvStartMoveTimer(this, moveTimer_);
  recentlyMoved_ = true;
}

// The flag drops before the repaint, so that frame already sees the drawing at rest; the id is
// zeroed so that the next RestartMoveTimer does not pass on a timer that has ended.
void PlvDrawing::MoveTimerEnded() {
  recentlyMoved_ = false;
  moveTimer_ = 0;
  if (CPlover* control = LiveControl()) control->RedrawNow();
}

void PlvDrawing::InternalMoveBy(float dx, float dy) {
  EnsureBox();
  if (!locked_) {
    RestartMoveTimer();
    const float x0 = box_->MinX(), y0 = box_->MinY();
    // The box's corner lands on the grid, not the distance: with a step of 10 and a corner at 3, a
    // move by 4 aims at 7, snaps to 10 and becomes 7. The layers and the box must then take the
    // same corrected distance.
    dx = SnapX(x0 + dx) - x0;
    dy = SnapY(y0 + dy) - y0;
    ForEachLayer([&](IPlvLayer* layer) { layer->MoveBy(dx, dy); });
    box_->Offset(dx, dy);
  }
  // Cleared on a locked drawing too, otherwise the skip would leak into a later, unrelated move or
  // resize.
  skipSnapOnce_ = false;
}

void PlvDrawing::InternalMoveTo(float x, float y) {
  if (!locked_) {
    x = SnapX(x), y = SnapY(y);
    RestartMoveTimer();
    ForEachLayer([&](IPlvLayer* layer) { layer->MoveTo(x, y); });
    // A filled box is shifted by what separates its corner from the target. A missing or empty one
    // is computed only now, from layers that have already moved, so it needs no shift.
    if (box_ && !box_->IsEmpty())
      box_->Offset(x - box_->MinX(), y - box_->MinY());
    else
      ComputeBox();
  }
  skipSnapOnce_ = false;
}

void PlvDrawing::InternalResizeBy(float dx, float dy) {
  EnsureBox();
  if (!locked_) {
    const float x1 = box_->MaxX(), y1 = box_->MaxY();
    // Here the right and bottom edges go to the grid while the top left corner stays: with a step
    // of 10 and an edge at 100, growing by 7 gives 110.
    dx = SnapX(x1 + dx) - x1;
    dy = SnapY(y1 + dy) - y1;
    const float w = x1 - box_->MinX() + dx, h = y1 - box_->MinY() + dy;
    // If either side would end at 1 mm or less, the whole resize is dropped, both axes together.
    if (w > 1 && h > 1) {
      ForEachLayer([&](IPlvLayer* layer) { layer->ResizeTo(w, h); });
      box_->SetMaxPoint(box_->MinX() + w, box_->MinY() + h);
    }
  }
  skipSnapOnce_ = false;
}

void PlvDrawing::InternalResizeTo(float w, float h) {
  // A width or height below 1 mm refuses the pair; nothing is resized on one axis alone.
  if (!locked_ && w >= 1 && h >= 1) {
    EnsureBox();
    const float x0 = box_->MinX(), y0 = box_->MinY();
    w = SnapX(x0 + w) - x0;
    h = SnapY(y0 + h) - y0;
    ForEachLayer([&](IPlvLayer* layer) { layer->ResizeTo(w, h); });
    box_->SetMaxPoint(x0 + w, y0 + h);
  }
  skipSnapOnce_ = false;
}

// ---- IKS_PaperSpace sizes (environment units)

HRESULT PlvDrawing::get_Width(float* out) {
  if (!out) return E_POINTER;
  EnsureBox();
  *out = (box_->MaxX() - box_->MinX()) / Unit();
  return S_OK;
}

HRESULT PlvDrawing::get_Height(float* out) {
  if (!out) return E_POINTER;
  EnsureBox();
  *out = (box_->MaxY() - box_->MinY()) / Unit();
  return S_OK;
}

HRESULT PlvDrawing::put_Width(float w) {
  if (locked_) return S_OK;
  EnsureBox();
  // The aspect lock plays no part in put_Width and put_Height; of the size setters in environment
  // units, ResizeTo is the one that applies it.
  InternalResizeTo(w * Unit(), box_->MaxY() - box_->MinY());
  return S_OK;
}

HRESULT PlvDrawing::put_Height(float h) {
  if (locked_) return S_OK;
  EnsureBox();
  InternalResizeTo(box_->MaxX() - box_->MinX(), h * Unit());
  return S_OK;
}

// ---- IPlvDrawing geometry (environment units)

HRESULT PlvDrawing::GetBoundingBox(IKS_BoundingBox2D** box) {
  if (!box) return E_POINTER;
  *box = nullptr;
  if (!IsReady()) return kPlvNotReady;
  // The caller gets the drawing's own box with a reference added, not a copy, and has to release
  // it; later moves and resizes show through it.
  EnsureBox();
  *box = static_cast<IKS_BoundingBox2D*>(box_.Get());
  (*box)->AddRef();
  return S_OK;
}

HRESULT PlvDrawing::MoveBy(float deltaX, float deltaY) {
  if (!IsReady()) return kPlvNotReady;
  if (!locked_) InternalMoveBy(deltaX * Unit(), deltaY * Unit());
  return S_OK;
}

HRESULT PlvDrawing::MoveTo(float nx, float ny) {
  if (!IsReady()) return kPlvNotReady;
  if (!locked_) InternalMoveTo(nx * Unit(), ny * Unit());
  return S_OK;
}

HRESULT PlvDrawing::ResizeBy(float deltaX, float deltaY) {
  if (locked_) return S_OK;
  if (!IsReady()) return kPlvNotReady;
  InternalResizeBy(deltaX * Unit(), deltaY * Unit());
  return S_OK;
}

HRESULT PlvDrawing::ResizeTo(float nx, float ny) {
  if (!IsReady()) return kPlvNotReady;
  if (locked_) return S_OK;
  const float w = nx * Unit();
  // With the aspect locked the width rules and ny is ignored: a width of 420 at a ratio of 1.5
  // gives a height of 280. A ratio of zero falls back to ny.
  const float h = aspectLocked_ && aspectRatio_ != 0 ? w / aspectRatio_ : ny * Unit();
  InternalResizeTo(w, h);
  return S_OK;
}

HRESULT PlvDrawing::RotateBy(float ox, float oy, float nx, float ny) {
  if (!IsReady()) return kPlvNotReady;
  const float u = Unit();
  return Rotate(ox * u, oy * u, nx * u, ny * u);
}

// Turns by a relative angle and repaints at once, whereas Rotate starts the move timer, whose end
// repaints.
HRESULT PlvDrawing::RotateAngle(float angle) {
  if (locked_) return S_OK;
  angle_ = NormaliseAngle(angle_ + angle);
  ComputeBox();
  if (CPlover* control = LiveControl()) control->RedrawNow();
  return S_OK;
}

// ---- IPlvResize (millimetres)

HRESULT PlvDrawing::Move(float deltaX, float deltaY) {
  if (!IsReady()) return kPlvNotReady;
  // Despite their names, the two values are the target of the top left corner, not a distance.
  if (!locked_) InternalMoveTo(deltaX, deltaY);
  return S_OK;
}

HRESULT PlvDrawing::Resize(float nx, float ny) {
  if (!IsReady()) return kPlvNotReady;
  if (!locked_) InternalResizeTo(nx, ny);
  return S_OK;
}

HRESULT PlvDrawing::Rotate(float ox, float oy, float nx, float ny) {
  if (!IsReady()) return kPlvNotReady;
  if (locked_) return S_OK;
  EnsureBox();
  float cx = 0, cy = 0;
  box_->GetCenterPoint(&cx, &cy);
  RestartMoveTimer();
  // Adds the angle the pointer swept about the centre: from straight right (0) to straight below
  // (90) turns by 90 clockwise. A sweep across the left side, from 170 to -170, comes out as -340,
  // which the normalising brings back to 20 for a drawing at 0.
  angle_ = NormaliseAngle(angle_ + PlvDirection(cx, cy, nx, ny) - PlvDirection(cx, cy, ox, oy));
  return S_OK;
}

// ---- handle resizes (the unrotated frame, then the turn compensated)

namespace {

// p turned by `degrees` (clockwise on the screen) about c.
void PlvTurn(float degrees, float cx, float cy, float* x, float* y) {
  const double r = degrees * 3.14159265358979323846 / 180.0;
  // Both differences are taken before *x is overwritten, because the new y needs the old x as
  // well.
  const double dx = *x - cx, dy = *y - cy;
  *x = static_cast<float>(cx + dx * std::cos(r) - dy * std::sin(r));
  *y = static_cast<float>(cy + dx * std::sin(r) + dy * std::cos(r));
}

}  // namespace

// Works in the box's unrotated frame: the pointer is turned back, snapped, made into a shift of
// the top left corner plus a growth, and last the drawing is moved so that its opposite side keeps
// its place on the screen.
HRESULT PlvDrawing::ResizeByHandle(int handle, float nx, float ny) {
  if (locked_) return S_OK;
  if (!IsReady()) return kPlvNotReady;
  EnsureBox();
  const float x0 = box_->MinX(), y0 = box_->MinY(), x1 = box_->MaxX(), y1 = box_->MaxY();
  float cx = 0, cy = 0;
  box_->GetCenterPoint(&cx, &cy);
  // A ratio of zero (a box of no height) gives no locked step.
  const float a = aspectRatio_;
  const bool locked = aspectLocked_ && a != 0;
  float qx = nx, qy = ny;
  PlvTurn(-angle_, cx, cy, &qx, &qy);
  CPlover* control = LiveControl();
  if (control && control->IsSnapToGrid()) {
    const float sx = control->GetSnapStepX(), sy = control->GetSnapStepY();
    const bool right = handle == 1 || handle == 2 || handle == 5, left = handle == 0 || handle == 3 || handle == 4;
    const bool bottom = handle == 1 || handle == 3 || handle == 7, top = handle == 0 || handle == 2 || handle == 6;
    // The size becomes a whole number of steps counted from the opposite edge, which need not lie
    // on the grid: with x0 at 3, a step of 10 and the pointer at 27, the edge goes to 23, a width
    // of 20.
    if (sx > 0 && right) qx = x0 + sx * std::floor((sx / 2 + qx - x0) / sx);
    if (sx > 0 && left) qx = x1 - sx * std::floor((sx / 2 + x1 - qx) / sx);
    if (sy > 0 && bottom) qy = y0 + sy * std::floor((sy / 2 + qy - y0) / sy);
    if (sy > 0 && top) qy = y1 - sy * std::floor((sy / 2 + y1 - qy) / sy);
  }
  // move shifts the top left corner, grow changes the size, and off is the resulting shift of the
  // centre, in each case move + grow / 2.
  float moveX = 0, moveY = 0, growX = 0, growY = 0, offX = 0, offY = 0;
  switch (handle) {
    case 0: {  // north-west
      const float mx = qx - x0, my = locked ? mx / a : qy - y0;
      moveX = mx, moveY = my, growX = -mx, growY = -my, offX = mx / 2, offY = my / 2;
      break;
    }
    case 1: {  // south-east
      const float mx = qx - x1, my = locked ? mx / a : qy - y1;
      growX = mx, growY = my, offX = mx / 2, offY = my / 2;
      break;
    }
    case 2: {  // north-east
      // The sign flips because y runs down: at a ratio of 2, pulling the right edge out by 10
      // raises the top by 5, so t is -5 and the height grows by 5.
      const float mx = qx - x1, t = locked ? -mx / a : qy - y0;
      moveY = t, growX = mx, growY = -t, offX = mx / 2, offY = t / 2;
      break;
    }
    case 3: {  // south-west
      const float mx = qx - x0, b = locked ? -mx / a : qy - y1;
      moveX = mx, growX = -mx, growY = b, offX = mx / 2, offY = b / 2;
      break;
    }
    case 4: {  // west
      // A side handle under the aspect lock also changes the other dimension, at the bottom for
      // west and east and at the right for north and south. West pulled out by 10 at a ratio of 2
      // adds 5 below.
      const float mx = qx - x0, b = locked ? -mx / a : 0;
      moveX = mx, growX = -mx, growY = b, offX = mx / 2, offY = b / 2;
      break;
    }
    case 5: {  // east
      const float mx = qx - x1, b = locked ? mx / a : 0;
      growX = mx, growY = b, offX = mx / 2, offY = b / 2;
      break;
    }
    case 6: {  // north
      const float t = qy - y0, wx = locked ? -t * a : 0;
      moveY = t, growX = wx, growY = -t, offX = wx / 2, offY = t / 2;
      break;
    }
    default: {  // 7, south
      const float b = qy - y1, wx = locked ? b * a : 0;
      growX = wx, growY = b, offX = wx / 2, offY = b / 2;
      break;
    }
  }
  // Set again before each of the three calls, since each one clears it. The pointer is already
  // snapped, and a second snap to the page grid would spoil the sizes and the compensation.
  skipSnapOnce_ = true;
  InternalMoveBy(moveX, moveY);
  skipSnapOnce_ = true;
  InternalResizeBy(growX, growY);
  // The new centre turned about the old one: the fixed side stays in place
  // on the screen.
  float ncx = cx + offX, ncy = cy + offY, rx = ncx, ry = ncy;
  // Example: a box from (0, 0) to (100, 50) turned by 90 has its east side pulled out by 20. The
  // centre goes from (50, 25) to (60, 25), which turns to (50, 35), so the drawing moves by (-10,
  // 10) and its west side stays put. At angle 0 the move is zero.
  PlvTurn(angle_, cx, cy, &rx, &ry);
  skipSnapOnce_ = true;
  InternalMoveBy(rx - ncx, ry - ncy);
  return S_OK;
}

HRESULT PlvDrawing::ResizeNW(float nx, float ny) { return ResizeByHandle(0, nx, ny); }
HRESULT PlvDrawing::ResizeSE(float nx, float ny) { return ResizeByHandle(1, nx, ny); }
HRESULT PlvDrawing::ResizeNE(float nx, float ny) { return ResizeByHandle(2, nx, ny); }
HRESULT PlvDrawing::ResizeSW(float nx, float ny) { return ResizeByHandle(3, nx, ny); }
HRESULT PlvDrawing::ResizeW(float nx, float ny) { return ResizeByHandle(4, nx, ny); }
HRESULT PlvDrawing::ResizeE(float nx, float ny) { return ResizeByHandle(5, nx, ny); }
HRESULT PlvDrawing::ResizeN(float nx, float ny) { return ResizeByHandle(6, nx, ny); }
HRESULT PlvDrawing::ResizeS(float nx, float ny) { return ResizeByHandle(7, nx, ny); }

// ---- hit tests and snapping (page millimetres)

HRESULT PlvDrawing::Picking(float x, float y, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  if (!IsReady() || !visible_) return kPlvNotReady;
  EnsureBox();
  float cx = 0, cy = 0;
  box_->GetCenterPoint(&cx, &cy);
  // The point is turned back by the angle, so that the box and the layers can be tested as if
  // unrotated.
  PlvTurn(-angle_, cx, cy, &x, &y);
  VARIANT_BOOL inside = VARIANT_FALSE;
  box_->Contains(x, y, &inside);
  if (inside != VARIANT_TRUE) return S_OK;
  ForEachLayer([&](IPlvLayer* layer) {
    VARIANT_BOOL hit = VARIANT_FALSE;
    // ForEachLayer can't be left early, so once a layer is hit the rest are passed over by this
    // test.
    if (*res != VARIANT_TRUE && SUCCEEDED(layer->Picking(x, y, &hit)) && hit == VARIANT_TRUE) *res = VARIANT_TRUE;
  });
  return S_OK;
}

HRESULT PlvDrawing::FindSnapPoint(float mouseX, float mouseY, float* snapX, float* snapY, VARIANT_BOOL* res) {
  if (!snapX || !snapY || !res) return E_POINTER;
  *snapX = *snapY = 0;
  *res = VARIANT_FALSE;
  if (angle_ != 0) return S_OK;  // the layers' points are unturned
  float best = 1.0e9f;
  ForEachLayer([&](IPlvLayer* layer) {
    float sx = 0, sy = 0;
    VARIANT_BOOL found = VARIANT_FALSE;
    if (FAILED(layer->FindSnapPoint(mouseX, mouseY, &sx, &sy, &found)) || found != VARIANT_TRUE) return;
    // Squared distances are enough for comparing; on a tie the earlier layer in the list keeps the
    // point.
    const float d = (sx - mouseX) * (sx - mouseX) + (sy - mouseY) * (sy - mouseY);
    if (d < best) best = d, *snapX = sx, *snapY = sy, *res = VARIANT_TRUE;
  });
  return S_OK;
}

// ---- the transform bracket

HRESULT PlvDrawing::BeginTransform() {
  EnsureBox();
  savedW_ = box_->MaxX() - box_->MinX();
  savedH_ = box_->MaxY() - box_->MinY();
  transforming_ = true;
  return S_OK;
}

HRESULT PlvDrawing::EndTransform() {
  // Without a BeginTransform before it there is no saved size to compare with, so the call does
  // nothing.
  if (!transforming_) return S_OK;
  transforming_ = false;
  EnsureBox();
  // The calibration changes only under the aspect lock and when both sides differ from the saved
  // size. It is divided by the width's scale: going from 200 to 400 turns a factor of 1 into 0.5.
  const float w = box_->MaxX() - box_->MinX(), h = box_->MaxY() - box_->MinY();
  // A zero saved width gives no factor to divide by: the calibration stays.
  if (w != savedW_ && h != savedH_ && aspectLocked_ && savedW_ != 0 && w != 0) calibration_ /= (w / savedW_);
  return S_OK;
}

}  // namespace plover
