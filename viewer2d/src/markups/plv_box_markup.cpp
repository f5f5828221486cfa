/*
 * Edits a box that may be turned: the bounds stay unturned, and the angle is applied about their
 * centre whenever something is drawn or tested. Drawing the handles stores their turned positions,
 * and the pointer test compares against those stored points. A drag step goes by the active handle
 * to the resize or to the rotation, then keeps its point as the start of the next step. Sizes
 * fixed on the screen are pixels divided by the camera's Dpm.
 */
#include "viewer2d/src/markups/plv_box_markup.h"

#include <cmath>

#include "viewer2d/src/control/plover.h"

namespace plover {

namespace {

constexpr float kBoxPi = 3.1415927f;
constexpr float kBoxHandleRadiusPixels = 4.0f;
// The diameter of 9 is the centre pixel plus 4 on either side.
constexpr float kBoxHandleSidePixels = 9.0f;
constexpr float kBoxRotateHandlePixels = 20.0f;
constexpr Gdiplus::ARGB kBoxHovered = 0xFFFF0000;
constexpr Gdiplus::ARGB kBoxHandleFill = 0xFFFFFFFF;
constexpr Gdiplus::ARGB kBoxRotateFill = 0xFFFFFF00;

// Rotation by `angle` degrees about c.
Gdiplus::Matrix BoxTurn(Gdiplus::PointF c, float angle) {
  // GDI+ puts each new step in front of the earlier ones, so the last call acts first: the point
  // goes to the origin, is turned, and goes back.
  Gdiplus::Matrix m;
  m.Translate(c.X, c.Y);
  m.Rotate(angle);
  m.Translate(-c.X, -c.Y);
  return m;
}

Gdiplus::PointF BoxApply(const Gdiplus::Matrix& m, Gdiplus::PointF p) {
  m.TransformPoints(&p, 1);
  return p;
}

// Which sides a resize handle moves.
struct BoxSides {
  bool west, east, north, south;
};

// Indexed by handle number in the order of the cases in UnturnedHandle. The rotate handle 8 has no
// row, so it must not reach Resize.
constexpr BoxSides kBoxHandleSides[8] = {
    {true, false, true, false},   // 0 NW
    {false, true, false, true},   // 1 SE
    {false, true, true, false},   // 2 NE
    {true, false, false, true},   // 3 SW
    {true, false, false, false},  // 4 W
    {false, true, false, false},  // 5 E
    {false, false, true, false},  // 6 N
    {false, false, false, true},  // 7 S
};

}  // namespace

float PlvAngleBetween(float cx, float cy, float px, float py) {
  const float sx = px - cx, sy = cy - py;
  if (std::fabs(sx) < 0.5f) return sy > 0 ? -90.0f : 90.0f;
  // Here sy counts upwards, so this is the elevation above the horizontal on either side. About
  // the origin, point (10, 10) has -45 and gives 45; point (-10, -10) has 45 and gives -180 + 45 =
  // -135.
  const float a = std::atan2(sy, std::fabs(sx));
  const float radians = sx >= 0 ? -a : (sy > 0 ? -kBoxPi : kBoxPi) + a;
  return radians * 180.0f / kBoxPi;
}

float PlvSnapBoxAngle(float angle) {
  if (angle > 88 && angle < 92) angle = 90;
  if (angle > -2 && angle < 2) angle = 0;
  if (angle > -92 && angle < -88) angle = -90;
  if (angle > 178 && angle < 182) angle = 180;
  if (angle > -182 && angle < -178) angle = -180;
  // Past a half turn the angle comes back by one full turn: 200 becomes -160. The ends of the snap
  // ranges are excluded, so 92 stays 92.
  if (angle > 182) angle -= 360;
  if (angle < -182) angle += 360;
  return angle;
}

bool PlvBoxMarkup::Editing() const {
  CPlover* control = LiveControl();
  return control && control->PageList().Count() != 0;
}

Gdiplus::PointF PlvBoxMarkup::UnturnedHandle(int handle, float dpm) const {
  PlvBoundBox2D* box = Bounds();
  if (!box) return {0, 0};
  const float x0 = box->MinX(), y0 = box->MinY(), x1 = box->MaxX(), y1 = box->MaxY();
  const float xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
  switch (handle) {
    case 0: return {x0, y0};
    case 1: return {x1, y1};
    case 2: return {x1, y0};
    case 3: return {x0, y1};
    case 4: return {x0, ym};
    case 5: return {x1, ym};
    case 6: return {xm, y0};
    case 7: return {xm, y1};
    default: return {xm, y0 - kBoxRotateHandlePixels / dpm};
  }
}

void PlvBoxMarkup::DrawBoxHandles() {
  CPlover* control = LiveControl();
  Gdiplus::Graphics* g = control ? control->GetGraphics() : nullptr;
  PlvBoundBox2D* box = Bounds();
  if (!g || !box) return;
  const float dpm = control->Camera().Dpm();
  const Gdiplus::Matrix turn = BoxTurn({(box->MinX() + box->MaxX()) / 2, (box->MinY() + box->MaxY()) / 2}, angle_);
  // BoxHandleAt tests these stored points, so the handles answer where they were last drawn.
  for (int i = 0; i < kHandleCount; ++i) handles_[static_cast<size_t>(i)] = BoxApply(turn, UnturnedHandle(i, dpm));
  const Gdiplus::Pen outline(Gdiplus::Color(0xFF000000u), 1.0f / dpm);
  const float r = kBoxHandleRadiusPixels / dpm, d = kBoxHandleSidePixels / dpm;
  for (int i = 0; i < kHandleCount; ++i) {
    const Gdiplus::PointF q = handles_[static_cast<size_t>(i)];
    const Gdiplus::ARGB idle = i == kRotateHandle ? kBoxRotateFill : kBoxHandleFill;
    const Gdiplus::SolidBrush fill(Gdiplus::Color(i == hovered_ ? kBoxHovered : idle));
    g->FillEllipse(&fill, q.X - r, q.Y - r, d, d);
    g->DrawArc(&outline, q.X - r, q.Y - r, d, d, 0, 360);
  }
}

int PlvBoxMarkup::BoxHandleAt(int x, int y) {
  CPlover* control = LiveControl();
  // Editing is true only with a live control, so the pointer can be used below without a test of
  // its own.
  if (!Editing() || !Visible()) return -1;
  hovered_ = -1;
  const Gdiplus::PointF p =
      control->Camera().ScreenToPaper({static_cast<float>(x), static_cast<float>(y)});
  const float r = kBoxHandleRadiusPixels / control->Camera().Dpm();
  for (int i = 0; i < kHandleCount; ++i) {
    const Gdiplus::PointF q = handles_[static_cast<size_t>(i)];
    if (p.X > q.X - r && p.X < q.X + r && p.Y > q.Y - r && p.Y < q.Y + r) return hovered_ = i;
  }
  PlvBoundBox2D* box = Bounds();
  if (!box) return hovered_;
  const Gdiplus::PointF c{(box->MinX() + box->MaxX()) / 2, (box->MinY() + box->MaxY()) / 2};
  // Turning the point back by the angle lets it be compared with the unturned bounds.
  const Gdiplus::PointF t = BoxApply(BoxTurn(c, -angle_), p);
  if (t.X >= box->MinX() && t.X <= box->MaxX() && t.Y >= box->MinY() && t.Y <= box->MaxY()) hovered_ = kBodyHandle;
  return hovered_;
}

bool PlvBoxMarkup::TurnedBoxHit(Gdiplus::PointF p) {
  PlvBoundBox2D* box = Bounds();
  if (!Editing() || !Visible() || !box) return false;
  if (box->IsEmpty()) UpdateBounds();
  if (box->IsEmpty()) return false;
  const Gdiplus::PointF c{(box->MinX() + box->MaxX()) / 2, (box->MinY() + box->MaxY()) / 2};
  const Gdiplus::PointF t = BoxApply(BoxTurn(c, -angle_), p);
  return t.X >= box->MinX() && t.X <= box->MaxX() && t.Y >= box->MinY() && t.Y <= box->MaxY();
}

void PlvBoxMarkup::ApplyRotation(Gdiplus::Graphics* surface) {
  PlvBoundBox2D* box = Bounds();
  if (!surface || !box) return;
  // There is one saved transform per markup, so ApplyRotation and RestoreTransform go in pairs and
  // cannot be nested.
  surface->GetTransform(&savedTransform_);
  const float cx = (box->MinX() + box->MaxX()) / 2, cy = (box->MinY() + box->MaxY()) / 2;
  surface->TranslateTransform(cx, cy);
  surface->RotateTransform(angle_);
  surface->TranslateTransform(-cx, -cy);
}

void PlvBoxMarkup::RestoreTransform(Gdiplus::Graphics* surface) {
  if (surface) surface->SetTransform(&savedTransform_);
}

void PlvBoxMarkup::DragHandle(float x, float y) {
  const Gdiplus::PointF p{x, y};
  if (active_ >= 0 && active_ < kRotateHandle) Resize(active_, p);
  else if (active_ == kRotateHandle) RotateByDrag(previousDrag_, p);
  previousDrag_ = p;
}

bool PlvBoxMarkup::Resize(int handle, Gdiplus::PointF pointer) {
  PlvBoundBox2D* box = Bounds();
  if (!Editing() || !box) return false;
  const Gdiplus::PointF c{(box->MinX() + box->MaxX()) / 2, (box->MinY() + box->MaxY()) / 2};
  const Gdiplus::PointF local = BoxApply(BoxTurn(c, -angle_), pointer);
  // The Dpm of 1 has no effect: it matters for the rotate handle alone, and handles here run from
  // 0 to 7.
  const Gdiplus::PointF h = UnturnedHandle(handle, 1.0f);
  const BoxSides& s = kBoxHandleSides[handle];
  const float dx = s.west || s.east ? local.X - h.X : 0;
  float dy = s.north || s.south ? local.Y - h.Y : 0;
  // With an aspect of 2, dx = -10 gives dy = -5, so the box grows by 10 and 5. The test for zero
  // keeps the division valid.
  if (handle == 0 && aspectLocked_ && lockedAspect_ != 0) dy = dx / lockedAspect_;
  // A west or north side moves by shifting the box and growing it by the opposite amount: dx = -10
  // shifts it 10 to the left and widens it by 10, so the east side stays.
  if (s.west || s.north) {
    SuspendSnap(true);
    MoveByOffset(s.west ? dx : 0, s.north ? dy : 0);
  }
  SuspendSnap(true);
  GrowBy(s.west ? -dx : s.east ? dx : 0, s.north ? -dy : s.south ? dy : 0);
  // The sides moved in the box's own frame; turning the new centre about
  // the old one puts the opposite side back where it was on the screen.
  const Gdiplus::PointF moved{c.X + dx / 2, c.Y + dy / 2};
  // At 90 degrees, pulling the east side by 10 shifts the centre by (5, 0), which turns into (0,
  // 5), so the box moves by (-5, 5). At angle 0 the correction is zero.
  const Gdiplus::PointF turned = BoxApply(BoxTurn(c, angle_), moved);
  SuspendSnap(true);
  MoveByOffset(turned.X - moved.X, turned.Y - moved.Y);
  Touch();
  return true;
}

bool PlvBoxMarkup::RotateByDrag(Gdiplus::PointF previous, Gdiplus::PointF current) {
  PlvBoundBox2D* box = Bounds();
  if (!Editing() || !box) return false;
  const float cx = (box->MinX() + box->MaxX()) / 2, cy = (box->MinY() + box->MaxY()) / 2;
  // Adding the change of the pointer's angle avoids a jump when the handle is grabbed off its
  // centre. Crossing from 179 to -179 adds -358; from 90 that gives -268, which the snap function
  // brings back to 92.
  angle_ += PlvAngleBetween(cx, cy, current.X, current.Y) - PlvAngleBetween(cx, cy, previous.X, previous.Y);
  angle_ = PlvSnapBoxAngle(angle_);
  Touch();
  return true;
}

}  // namespace plover
