/*
 * Turns pick rays into small moves or turns of one part and draws the box of handles with its
 * feedback. Attach lays out the handles, HitTest picks the hot one, SetDragging records where it
 * started, and each Drag computes one step, applies it to the widget through Update and passes it
 * to the observers. Handles, corners and centre are kept in the coordinates of frame_, which
 * itself stays put, while widgetFrame_ is in world coordinates and turns with the part. Every step
 * is therefore stored twice, as worldStep_ and frameStep_. The value reported by GetLastMove is
 * worked out while the feedback is drawn.
 */
#include "viewer3d/widgets/ox_node_manipulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "viewer3d/gl/gl_drawable.h"
#include "viewer3d/widgets/ox_widget_geometry.h"
#include "viewer3d/widgets/ox_widget_label.h"
#include "viewer3d/widgets/ox_widget_projection.h"

namespace ox_node_detail {
namespace {

constexpr double kMarginPart = 0.1;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kQuarterTurn = 1.5707963267948966;
// A cosine of 0.999999 is about 0.08 degrees; TurnStep skips turns closer than that to zero or to
// a half turn.
constexpr double kSameDirection = 0.999999;
constexpr double kSmallestTurn = 0.0001;
constexpr UINT kWidgetAttributes = 0x2100;

// Which widget-frame axis each turn handle's edge runs along: 6-9 x, 10-13 y, 14-17 z.
int TurnAxisOf(int handle) { return handle < 10 ? 0 : handle < 14 ? 1 : 2; }

// The two widget-frame axes (index, sign) pointing from the box centre
// toward a turn handle's edge.
struct EdgeSides {
  int axis1, sign1, axis2, sign2;
};
// Indexed by handle - 6, in the order in which PlaceHandles lays out the edge handles. Handle 7 at
// (cx, y1, z0), for example, lies toward +y and -z: {1, 1, 2, -1}.
constexpr EdgeSides kEdgeSides[12] = {
    {1, 1, 2, 1},  {1, 1, 2, -1},  {1, -1, 2, -1}, {1, -1, 2, 1},  // 6-9
    {0, 1, 2, 1},  {0, 1, 2, -1},  {0, -1, 2, -1}, {0, -1, 2, 1},  // 10-13
    {0, 1, 1, 1},  {0, 1, 1, -1},  {0, -1, 1, -1}, {0, -1, 1, 1},  // 14-17
};

}  // namespace
}  // namespace ox_node_detail

namespace ond = ox_node_detail;

OX_NodeManipulator::OX_NodeManipulator(OX_WidgetHost* host) : OX_ManipulatorBase(host) {}

void OX_NodeManipulator::Attach(IKS_Node* node, const GP_Frame<double>& frame, const OX_NodeBox* box) {
  node_ = ks::ComPtr<IKS_Node>(node);
  frame_ = frame;
  GP_Point<double> low, high;
  if (box) low = box->minimum, high = box->maximum;
  // A box of 30 x 40 x 0 has a diagonal of 50 and so a margin of 5, which enlarges it to 40 x 50 x
  // 10. Without a box both corners coincide and the margin is 0.
  margin_ = ond::kMarginPart * (high - low).Length();
  minimum_ = GP_Point<double>(low.x - margin_, low.y - margin_, low.z - margin_);
  maximum_ = GP_Point<double>(high.x + margin_, high.y + margin_, high.z + margin_);
  PlaceHandles();
  // Needs the centre that PlaceHandles has just computed. The axes start equal to the reference
  // frame's and part from them with the first turn.
  widgetFrame_ = GP_Frame<double>(frame_.ToWorld(centre_), frame_.xAxis, frame_.yAxis, frame_.zAxis);
}

void OX_NodeManipulator::PlaceHandles() {
  const double x0 = minimum_.x, y0 = minimum_.y, z0 = minimum_.z;
  const double x1 = maximum_.x, y1 = maximum_.y, z1 = maximum_.z;
  centre_ = GP_Point<double>::Middle(minimum_, maximum_);
  const double cx = centre_.x, cy = centre_.y, cz = centre_.z;
  extents_[0] = x1 - x0, extents_[1] = y1 - y0, extents_[2] = z1 - z0;
  diagonal_ = (maximum_ - minimum_).Length();
  // The face handles sit one margin beyond the enlarged box's faces.
  const double m = margin_;
  // The order is a contract: 0-5 are the + and - faces of x, y and z, then come four edges each
  // along x, y and z. MoveAxis, Drag, TurnAxisOf and kEdgeSides all choose by these indices.
  handles_ = {GP_Point<double>(x1 + m, cy, cz), {x0 - m, cy, cz}, {cx, y1 + m, cz}, {cx, y0 - m, cz},
              {cx, cy, z1 + m},                 {cx, cy, z0 - m}, {cx, y1, z1},     {cx, y1, z0},
              {cx, y0, z0},                     {cx, y0, z1},     {x1, cy, z1},     {x1, cy, z0},
              {x0, cy, z0},                     {x0, cy, z1},     {x1, y1, cz},     {x1, y0, cz},
              {x0, y0, cz},                     {x0, y1, cz}};
  // The first four corners go round the y0 face and the next four round the y1 face in the same
  // order, so corner i + 4 lies opposite corner i; the edge table in Draw relies on this.
  corners_ = {GP_Point<double>(x0, y0, z0), {x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0},
              {x0, y1, z0},                 {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}};
}

// Applies the latest step once, so a second call would move the widget again. dragStart_ is left
// behind on purpose as the mark from which the feedback measures. After a turn minimum_ and
// maximum_ are merely two turned opposite corners, no longer the lowest and highest coordinates;
// extents_ and diagonal_ are lengths and stay valid.
void OX_NodeManipulator::Update() {
  for (GP_Point<double>& h : handles_) h = frameStep_.TransformPoint(h);
  for (GP_Point<double>& c : corners_) c = frameStep_.TransformPoint(c);
  minimum_ = frameStep_.TransformPoint(minimum_);
  maximum_ = frameStep_.TransformPoint(maximum_);
  centre_ = frameStep_.TransformPoint(centre_);
  widgetFrame_.origin = worldStep_.TransformPoint(widgetFrame_.origin);
  widgetFrame_.xAxis = worldStep_.TransformDirection(widgetFrame_.xAxis);
  widgetFrame_.yAxis = worldStep_.TransformDirection(widgetFrame_.yAxis);
  widgetFrame_.zAxis = worldStep_.TransformDirection(widgetFrame_.zAxis);
}

bool OX_NodeManipulator::HitTest(const GL_Viewport& viewport, int x, int y) {
  // During a drag the hot handle must not change, even when the pointer runs ahead of it or
  // crosses another.
  if (dragging_) return true;
  hot_ = -1;
  if (!visible_) return false;
  for (int i = 0; i < kHandles; ++i) {
    double sx = 0, sy = 0;
    // The first match wins, so where handles overlap on the screen the lower index is taken, not
    // the one nearer to the eye.
    if (OX_ProjectToScreen(viewport, HandleInWorld(i), sx, sy) && OX_NearHandle(sx, sy, x, y)) {
      hot_ = i;
      return true;
    }
  }
  return false;
}

// Runs at both ends of a drag. The start point is kept in frame coordinates, like the handles, and
// the angle tracking is cleared so that the next turn counts from zero. lastKind_ and lastValue_
// survive, so the result can still be read after the release.
void OX_NodeManipulator::SetDragging(bool dragging) {
  if (hot_ != -1) {
    active_ = hot_;
    dragStart_ = handles_[active_];
  }
  dragging_ = dragging;
  referenceAxis_.reset();
  lastAngle_ = 0;
}

void OX_NodeManipulator::SetVisible(bool visible) {
  visible_ = visible;
  // Made once, on the first call whatever the flag, and kept; the text is a placeholder until
  // DrawLabel sets the real one.
  if (!label_) label_ = OX_MakeWidgetLabel(host_ ? host_->WidgetLabelContext() : nullptr, u"<here Movememnt Data>");
}

// Taken from the widget's own frame, so after a turn the face handles move along the turned axes.
// Both handles of a pair share one axis, since its sign does not affect a projection onto the
// line.
GP_UnitVector<double> OX_NodeManipulator::MoveAxis(int handle) const {
  return handle < 2 ? widgetFrame_.xAxis : handle < 4 ? widgetFrame_.yAxis : widgetFrame_.zAxis;
}

void OX_NodeManipulator::Drag(const GL_PickRay& ray) {
  if (hot_ == -1) return;
  active_ = hot_;
  const GP_Point<double> c = CentreInWorld(), h = HandleInWorld(active_);
  GP_Vector<double> normal;
  if (active_ >= 14) normal = widgetFrame_.zAxis;
  else if (active_ >= 10) normal = widgetFrame_.yAxis;
  else if (active_ >= 6) normal = widgetFrame_.xAxis;
  else normal = h - ray.point;  // a plane facing the eye
  if (!OX_Usable(normal)) return;
  const GP_UnitVector<double> n(normal);
  GP_Point<double> hit;
  // A plane seen edge-on gives no hit; the step is then skipped and the earlier dragPoint_ stays.
  if (!OX_RayPlane(c, n, ray.point, ray.direction, hit)) return;
  dragPoint_ = hit;
  if (active_ < kMoveHandles) MoveStep(h, ray);
  else TurnStep(h, c, n);
}

// Takes the point on the ray as far from its origin as the handle is and projects it onto the
// handle's axis. With the ray from (0, 0, 100) along (0.1, 0, -0.995), the handle at the origin
// and the x axis, the reach is 100, the target (10, 0, 0.5) and the step (10, 0, 0).
void OX_NodeManipulator::MoveStep(const GP_Point<double>& h, const GL_PickRay& ray) {
  const double reach = (h - ray.point).Length();
  const GP_Point<double> target = ray.point + ray.direction * reach;
  const GP_Vector<double> step = OX_ClosestOnLine(h, MoveAxis(active_), target) - h;
  if (!OX_Finite(GP_Point<double>(step.x, step.y, step.z))) return;
  worldStep_ = GP_Transform<double>::Translation(step);
  frameStep_ = GP_Transform<double>::Translation(OX_InFrame(frame_, step));
  // The widget moves first, so observers that look at it find it already in its new place.
  Update();
  NotifyTransform();
  lastKind_ = 0;
}

void OX_NodeManipulator::TurnStep(const GP_Point<double>& handle, const GP_Point<double>& c,
                                  const GP_UnitVector<double>& n) {
  // All three directions start at the centre: to the handle now, to the pointer and to where the
  // drag began. Snapping compares the pointer with the start, but the step runs from the handle's
  // present place.
  const GP_Vector<double> toHandle = handle - c, toPointer = dragPoint_ - c, toStart = frame_.ToWorld(dragStart_) - c;
  if (!OX_Usable(toHandle) || !OX_Usable(toPointer) || !OX_Usable(toStart)) return;
  const GP_UnitVector<double> h(toHandle), s(toStart);
  GP_Vector<double> p = GP_UnitVector<double>(toPointer);
  const GP_Vector<double> ns = n.Cross(s), sn = s.Cross(n);
  // ns and sn are the quarter turns either way from the start. A pointer at 87 degrees is 3
  // degrees off, its cosine 0.9986 passes 0.996, and the handle goes to exactly 90; at 84 degrees
  // the cosine is 0.9945 and nothing snaps.
  if (p.Dot(ns) >= kSnapCosine) p = ns;
  else if (p.Dot(sn) >= kSnapCosine) p = sn;
  else if (p.Dot(-s) >= kSnapCosine) {
    // near the half turn: no snap
  } else if (p.Dot(s) >= kSnapCosine) {
    p = s;
  }
  const double r = h.Dot(p);
  // Also keeps acos within its range and leaves out near-opposite directions, whose cross product
  // is too short to give a reliable axis.
  if (std::fabs(r) > ond::kSameDirection) return;
  double angle = std::acos(r);
  if (std::fabs(angle) < ond::kSmallestTurn) return;
  const std::optional<GP_UnitVector<double>> turn = OX_UnitCross(h, p);
  // acos gives no sign; the cross product does. With the handle at 30 degrees, a pointer at 42
  // gives +12 about n, while one at 18 gives an axis of -n and so -12.
  if (!turn || !OX_SameVector(*turn, n)) angle = -angle;
  worldStep_ = OX_RotationAbout(c, n, angle);
  frameStep_ = OX_RotationAbout(centre_, OX_InFrame(frame_, n), angle);
  Update();
  NotifyTransform();
  lastKind_ = 1;
}

// --- drawing ------------------------------------------------------------------------------

void OX_NodeManipulator::Draw(IKSGraphics* renderer) {
  if (!visible_ || !renderer) return;
  IKSGraphics& r = *renderer;
  r.PushAttributes(ond::kWidgetAttributes);
  // Without depth writes, the second pass of DrawHandle is not rejected by the first at equal
  // depth under KSG_LESS.
  r.DisableRenderState(KSG_DEPTH_MASK);
  r.DisableRenderState(KSG_LIGHTING);
  r.EnableRenderState(KSG_POINT_SMOOTH);
  r.EnableRenderState(KSG_DEPTH_TEST);
  r.SetDepthFunction(KSG_LESS);
  r.EnableRenderState(KSG_LINE_SMOOTH);
  r.EnableRenderState(KSG_BLEND);
  r.SetBlendFunction(KSG_SRC_ALPHA, KSG_ONE_MINUS_SRC_ALPHA);
  r.SetLineWidth(1.0f);
  // The twelve edges of the box.
  static constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                        {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  r.SetColor(1.0f, 1.0f, 0.1f, 0.8f);
  r.BeginPrimitives(KSG_LINES);
  for (const auto& e : kEdges) {
    Vertex(r, frame_.ToWorld(corners_[e[0]]));
    Vertex(r, frame_.ToWorld(corners_[e[1]]));
  }
  r.EndPrimitives();
  if (dragging_ && active_ != -1) {
    // The handle in use, its start and the pointer stay visible even behind the part.
    r.DisableRenderState(KSG_DEPTH_TEST);
    DrawHandle(renderer, HandleInWorld(active_), bright_, 4);
    DrawHandle(renderer, frame_.ToWorld(dragStart_), bright_, 4);
    DrawHandle(renderer, dragPoint_, bright_, 4);
    if (active_ < kMoveHandles) DrawMoveFeedback(r);
    else DrawTurnFeedback(r);
  } else {
    const GP_Point<double> c = CentreInWorld();
    for (int i = 0; i < kMoveHandles; ++i) {
      r.SetColor(1.0f, 0.0f, 0.1f, 0.8f);
      r.SetLineWidth(1.0f);
      Line(r, c, HandleInWorld(i));
      // active_ outlives the release, so the handle dragged last stays larger than the others.
      if (i == active_) DrawHandle(renderer, HandleInWorld(i), bright_, 6);
      else DrawHandle(renderer, HandleInWorld(i), GL_Color(0.7f, 0.7f, 0.9f), 4);
    }
    for (int i = kMoveHandles; i < kHandles; ++i) {
      if (i == active_) DrawHandle(renderer, HandleInWorld(i), bright_, 6);
      else DrawHandle(renderer, HandleInWorld(i), GL_Color(0.9f, 0.2f, 0.2f), 4);
    }
  }
  r.PopAttributes();
}

void OX_NodeManipulator::DrawTurnFeedback(IKSGraphics& r) {
  const GP_Point<double> c = CentreInWorld(), start = frame_.ToWorld(dragStart_);
  const GP_Vector<double> toStart = start - c, toHandle = HandleInWorld(active_) - c;
  // Returns before any tracking changes, so lastAngle_ and lastValue_ keep their earlier values.
  if (!OX_Usable(toStart) || !OX_Usable(toHandle)) return;
  const GP_UnitVector<double> s(toStart), now(toHandle);
  std::optional<GP_UnitVector<double>> b = OX_Bisector(s, now);
  double angle = 0;
  if (b && !OX_AreParallel(s, now)) {
    const std::optional<GP_UnitVector<double>> axis = OX_UnitCross(s, now);
    if (!referenceAxis_) {
      referenceAxis_ = axis;
    } else if (axis && !OX_SameVector(*axis, *referenceAxis_)) {
      // Past the half turn the bisector turns round, so the angle keeps growing.
      if (lastAngle_ > ond::kQuarterTurn) b = GP_UnitVector<double>(-b->x, -b->y, -b->z);
      else referenceAxis_ = axis;
    }
    // Summing the two halves allows angles beyond 180. At 200 degrees the shorter way is 160 and
    // its bisector lies at 280; turned round it lies at 100, and 100 + 100 gives 200. When the
    // axis flips at a small angle instead, the handle has come back through the start and counting
    // begins the other way.
    angle = std::acos(std::clamp(s.Dot(*b), -1.0, 1.0)) + std::acos(std::clamp(b->Dot(now), -1.0, 1.0));
    const double radius = 0.5 * toStart.Length();
    // DrawArc takes the shorter way between its directions, so a sector past the half turn has to
    // be drawn in two parts.
    DrawArc(&r, c, s, *b, radius, true);
    DrawArc(&r, c, *b, now, radius, true);
  }
  // Kept for the next drawing, which needs it to tell a pass through the half turn from one
  // through the start.
  lastAngle_ = angle;
  const double degrees = angle * ond::kDegreesPerRadian;
  lastValue_ = static_cast<float>(degrees);
  char text[64];
  std::snprintf(text, sizeof text, "Angle =%5.3f ", degrees);
  DrawLabel(r, ks::ToUtf16(text));
}

void OX_NodeManipulator::DrawMoveFeedback(IKSGraphics& r) {
  const GP_Point<double> a = HandleInWorld(active_), s = frame_.ToWorld(dragStart_);
  // The offset from the handle to the pointer; the strip and the lines are laid along it like a
  // dimension drawn beside the path.
  const GP_Vector<double> d = dragPoint_ - a;
  Colour(r, fill_, 0.4f);
  r.BeginPrimitives(KSG_QUADS);
  Vertex(r, a);
  Vertex(r, a + d * 0.3);
  Vertex(r, s + d * 0.3);
  Vertex(r, s);
  r.EndPrimitives();
  Colour(r, bright_, 1.0f);
  Line(r, a, s);
  r.SetLineWidth(1.5f);
  Line(r, s + d, s);
  Line(r, a + d, a);
  Line(r, a + d * 0.3, s + d * 0.3);
  const double scale = GL_GetUnitScale();
  // Model length divided by the unit scale: 50 at a scale of 10 shows as 5.000. A scale that is
  // not positive counts as 1.
  const double distance = (a - s).Length() / (scale > 0 ? scale : 1.0);
  lastValue_ = static_cast<float>(distance);
  char text[64];
  std::snprintf(text, sizeof text, "D=%5.3f ", distance);
  ks::wstring label = ks::ToUtf16(text);
  if (host_) label += host_->WidgetUnitName();
  DrawLabel(r, label);
}

void OX_NodeManipulator::DrawLabel(IKSGraphics& r, const ks::wstring& text) {
  if (!label_) return;
  label_->SetText(text.c_str());
  label_->SetAnchor(dragPoint_);
  label_->SetOffset(20, -15);
  r.BeginDrawLabel();
  // The label crosses the interface as a plain LONG pointer, while label_ goes on owning it.
  r.DrawTextLabel(reinterpret_cast<LONG*>(label_.get()), 1.0f);
  r.EndDrawLabel();
}

void OX_NodeManipulator::DrawHighlight(IKSGraphics* renderer) {
  if (!visible_ || !renderer || hot_ == -1) return;
  IKSGraphics& r = *renderer;
  r.PushAttributes(ond::kWidgetAttributes);
  r.EnableRenderState(KSG_POINT_SMOOTH);
  r.EnableRenderState(KSG_LINE_SMOOTH);
  r.EnableRenderState(KSG_BLEND);
  // The highlight shows through the part, and with no depth test later strokes cover earlier ones,
  // so the dark lines must come before the bright.
  r.DisableRenderState(KSG_DEPTH_TEST);
  r.DisableRenderState(KSG_LIGHTING);
  r.DisableRenderState(KSG_DEPTH_MASK);
  if (hot_ < kMoveHandles) HighlightMove(r);
  else HighlightTurn(r);
  r.PopAttributes();
}

void OX_NodeManipulator::HighlightMove(IKSGraphics& r) {
  const GP_Vector<double> a = MoveAxis(hot_);
  // A diagonal of 60 gives an arrow of 10 to each side of the handle.
  const double length = diagonal_ / 6.0;
  const GP_Point<double> h = HandleInWorld(hot_), e1 = h + a * length, e2 = h - a * length;
  r.SetLineWidth(3.0f);
  Colour(r, dark_, 1.0f);
  Line(r, h, e1);
  Line(r, h, e2);
  r.SetLineWidth(2.0f);
  Colour(r, bright_, 1.0f);
  Line(r, h, e1);
  Line(r, h, e2);
  DrawHandle(&r, h, bright_, 6);
  DrawArrowHead(&r, e1, h, 0.6f);
  DrawArrowHead(&r, e2, h, 0.6f);
}

void OX_NodeManipulator::HighlightTurn(IKSGraphics& r) {
  const int across[3][2] = {{1, 2}, {0, 2}, {0, 1}};
  const int axis = ond::TurnAxisOf(hot_);
  // A quarter of the larger box side across the edge: sides of 40 and 20 give a radius of 10, and
  // the arc's centre below then lies 7.07 inward from the handle.
  const double radius = 0.25 * std::max(extents_[across[axis][0]], extents_[across[axis][1]]);
  const GP_UnitVector<double>* axes[3] = {&widgetFrame_.xAxis, &widgetFrame_.yAxis, &widgetFrame_.zAxis};
  const ond::EdgeSides& sides = ond::kEdgeSides[hot_ - kMoveHandles];
  // Built on the widget's turned axes, so the arrows stay with the edge after earlier turns.
  const GP_Vector<double> t1 = *axes[sides.axis1] * static_cast<double>(sides.sign1);
  const GP_Vector<double> t2 = *axes[sides.axis2] * static_cast<double>(sides.sign2);
  const std::optional<GP_UnitVector<double>> b = OX_Bisector(t1, t2);
  const GP_Point<double> h = HandleInWorld(hot_);
  DrawHandle(&r, h, bright_, 6);
  if (!b) return;
  const GP_Point<double> c = h - *b * (radius * std::numbers::sqrt2 / 2.0);
  r.EnableRenderState(KSG_LINE_SMOOTH);
  r.EnableRenderState(KSG_BLEND);
  r.SetBlendFunction(KSG_SRC_ALPHA, KSG_ONE_MINUS_SRC_ALPHA);
  Colour(r, bright_, 1.0f);
  for (const GP_Vector<double>& t : {t1, t2}) {
    DrawArc(&r, c, *b, GP_UnitVector<double>(t), radius, false);
    // As t1 and t2 are at right angles, the base lies about 0.92 radius from the arc's centre
    // along each of them, so the head points almost along the arc at its end.
    DrawArrowHead(&r, c + t * radius, h + *b * (0.6 * radius), 0.3f);
  }
}
