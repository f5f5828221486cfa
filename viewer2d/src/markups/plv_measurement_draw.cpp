// PlvMeasurementMarkup on a surface: the kinds' figures, the labels, the
// snap marker, the handles and the selection frame; the hit tests and the
// bounds.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdiplus/path.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/markups/plv_measurement_markup.h"

namespace plover {

namespace {

// Draws a measurement on a surface and answers which part of it lies under a point, both from one
// layout that Measure() derives from the placed and moving points. Draw() settles colour,
// page-based sizes and the gap first, because Measure() reads them, then hands over to the figure
// of the kind. The label's measured box is kept between draws and feeds the arrow placement, the
// leader, the hit test and the bounds. HitTest() relies on the box and frames left by earlier
// drawing, so a change to the layout shows up in both.
constexpr float kMeasureDegrees = 57.29578f;
constexpr float kMeasureHandlePixels = 4.0f;
constexpr float kMeasureTolerancePixels = 8.0f;
constexpr float kMeasureGapPixels = 5.0f;
constexpr float kMeasureBoundsMargin = 2.0f;
constexpr float kMeasureHitFlatness = 0.25f;
constexpr float kMeasureFarAway = 10000.0f;
constexpr uint8_t kMeasureBuildingAlpha = 150;
constexpr uint8_t kMeasureAreaAlpha = 0x55;
constexpr Gdiplus::ARGB kMeasureActiveHandle = 0xFFFF5A00;
constexpr Gdiplus::ARGB kMeasureFrameGrey = 0xFF646464;

using Gdiplus::PointF;

PointF Add(PointF a, PointF b) { return {a.X + b.X, a.Y + b.Y}; }
PointF Sub(PointF a, PointF b) { return {a.X - b.X, a.Y - b.Y}; }
PointF Scale(PointF a, float k) { return {a.X * k, a.Y * k}; }
float Length(PointF a) { return std::sqrt(a.X * a.X + a.Y * a.Y); }
// Serves only to rank distances, never as a length. The ranking can differ from the straight one:
// (3, 3) counts 6 and (5, 0) counts 5, though the first is nearer in a straight line.
float Manhattan(PointF a, PointF b) { return std::fabs(a.X - b.X) + std::fabs(a.Y - b.Y); }
// Angles grow from +X towards +Y, as GDI+ arcs count them: 90 degrees gives {c.X, c.Y + r}, which
// is below the centre on a page whose Y runs down.
PointF OnCircle(PointF c, float r, float degrees) {
  const float a = degrees / kMeasureDegrees;
  return {c.X + r * std::cos(a), c.Y + r * std::sin(a)};
}
float AngleOf(PointF d) { return std::atan2(d.Y, d.X) * kMeasureDegrees; }

// The states in which Draw() shows the figure half transparent. State 10 and the negative states
// are outside both ranges and are drawn opaque.
bool Building(int state) { return (state >= 0 && state <= 2) || (state >= 11 && state <= 14); }

// True when `angle` lies between a and b, ends included, in either order.
bool Between(float angle, float a, float b) { return angle >= std::min(a, b) && angle <= std::max(a, b); }

struct Box {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  // Until the first point arrives the zeros above mean nothing. Without the flag a figure far from
  // the page origin would have a box stretched to (0, 0).
  bool any = false;
  void Add(PointF p) {
    if (!any) {
      minX = maxX = p.X, minY = maxY = p.Y, any = true;
      return;
    }
    minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
    minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
  }
};

}  // namespace

// ---- geometry shared by drawing, hit tests and bounds

void PlvMeasurementMarkup::Measure() {
  // In states 0 and 1 a placed end wins over its moving one. State 2 keeps the draw points of the
  // previous call, 11 moves the start, 12 the end and 14 both; the rest, 13 included, use the
  // stored ends.
  switch (state_) {
    case 0:
    case 1:
      draw1_ = startSet_ ? start_ : movingStart_;
      draw2_ = endSet_ ? end_ : movingEnd_;
      break;
    case 2:
      break;
    case 11:
      draw1_ = movingStart_, draw2_ = end_;
      break;
    case 12:
      draw1_ = start_, draw2_ = movingEnd_;
      break;
    case 14:
      draw1_ = movingStart_, draw2_ = movingEnd_;
      break;
    default:
      draw1_ = start_, draw2_ = end_;
      break;
  }
  points_.clear();
  if (list_) {
    points_.push_back(draw1_);
    points_.push_back(draw2_);
    // Extra points join only after both ends, so points_[k] is extra_[k - 2] from index 2 on. The
    // handle numbers rely on the same shift.
    if (startSet_ && endSet_) points_.insert(points_.end(), extra_.begin(), extra_.end());
    // A dragged extra point follows the pointer in points_ only; extra_ keeps the stored position.
    // The size check keeps handle ids such as 500 from being used as an index.
    if (state_ == 13 && activeHandle_ >= 2 && static_cast<size_t>(activeHandle_) < points_.size())
      points_[static_cast<size_t>(activeHandle_)] = pointer_;
    // While points are being added, the pointer stands in as the next one, so the figure previews
    // it before it is placed.
    if (state_ == 2) points_.push_back(pointer_);
  }
  pointCount_ = static_cast<int>(points_.size());
  // Has to come before the arc work below, as ArcAngles() reads the value and the two-line kind
  // reads the intersection.
  result_ = PlvComputeMeasurement(static_cast<int>(kind_), points_, draw1_, draw2_, largerAngle_);
  if (kind_ == PlvMeasureAngle && pointCount_ >= 3) {
    const PointF u = PlvUnitDirection(points_[1], points_[0]), v = PlvUnitDirection(points_[1], points_[2]);
    const float shorter = std::min(Length(Sub(points_[0], points_[1])), Length(Sub(points_[2], points_[1])));
    // The arc's radius is at most 0.65 of the shorter arm, so the arc stays between the arms: an
    // arm of 10 gives a diameter of 13. On long arms arcLimit_ takes over.
    arcDiameter_ = std::min(arcLimit_, 1.3f * shorter);
    ArcAngles(u, v);
  } else if (kind_ == PlvMeasureAngle4Pt && pointCount_ >= 4) {
    const PointF i = result_.intersection;
    // After the swaps near_ holds the end of each line closer to the intersection and far_ the
    // other, whichever way the line was drawn. The directions from near to far then give the arc
    // its two sides.
    far_[0] = points_[1], near_[0] = points_[0], far_[1] = points_[2], near_[1] = points_[3];
    if (Manhattan(points_[0], i) > Manhattan(points_[1], i)) std::swap(far_[0], near_[0]);
    if (Manhattan(points_[3], i) > Manhattan(points_[2], i)) std::swap(far_[1], near_[1]);
    ArcAngles(PlvUnitDirection(near_[0], far_[0]), PlvUnitDirection(near_[1], far_[1]));
    // For this kind height_ is the radius of the arc, and d1_ and d2_ are the arc's ends, which
    // also carry handles 501 and 502.
    d1_ = OnCircle(i, height_, arcStart_);
    d2_ = OnCircle(i, height_, arcStart_ + arcSweep_);
  }
  if (TwoPointKind()) LayoutDistance();
  else if (freeLabel_) SetLabelFrame(labelPosition_, 0, {0, 0});
}

// The arc starts on u and turns towards v. With u = (1, 0) and v = (0, 1) the cross term is -1, so
// a right angle sweeps +90; with v = (0, -1) it sweeps -90. The larger angle goes the other way
// round: 270 degrees in the first case sweeps -270 and still ends on v.
void PlvMeasurementMarkup::ArcAngles(PointF u, PointF v) {
  arcStart_ = AngleOf(u);
  float sweep = static_cast<float>(result_.value) * kMeasureDegrees;
  if (v.X * u.Y - v.Y * u.X >= 0) sweep = -sweep;
  if (largerAngle_) sweep = -sweep;
  arcSweep_ = sweep;
}

void PlvMeasurementMarkup::SetLabelFrame(PointF anchor, float angle, PointF shift) {
  labelAnchor_ = anchor, labelAngle_ = angle, labelShift_ = shift;
  // GDI+ puts each new step in front of the earlier ones, so a label point is shifted first, then
  // rotated, then moved to the anchor. With anchor (10, 20), angle -90 and shift (3, 5) the label
  // origin lands on (15, 17).
  labelMatrix_.Reset();
  labelMatrix_.Translate(anchor.X, anchor.Y);
  labelMatrix_.Rotate(angle);
  labelMatrix_.Translate(shift.X, shift.Y);
  // Kept for the hit tests, which map every tested point into the frame.
  labelInverse_ = labelMatrix_;
  labelInverseValid_ = labelInverse_.Invert() == Gdiplus::Ok;
}

void PlvMeasurementMarkup::ApplyLabelFrame(Gdiplus::Graphics& g, bool apply) const {
  // Undone step by step, as a recording surface cannot be handed a
  // matrix.
  if (apply) {
    g.TranslateTransform(labelAnchor_.X, labelAnchor_.Y);
    g.RotateTransform(labelAngle_);
    g.TranslateTransform(labelShift_.X, labelShift_.Y);
  } else {
    // The steps are negated and taken in reverse order. In any other order they would not cancel,
    // and whatever is drawn next would be displaced.
    g.TranslateTransform(-labelShift_.X, -labelShift_.Y);
    g.RotateTransform(-labelAngle_);
    g.TranslateTransform(-labelAnchor_.X, -labelAnchor_.Y);
  }
}

void PlvMeasurementMarkup::LayoutDistance() {
  const PointF p1 = draw1_, p2 = draw2_;
  const float h = height_, g = gap_, e = overshoot_;
  float angle = 0;
  if (kind_ == PlvMeasureDistance) {
    base_ = {(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2};
    float l = Length(Sub(p2, p1));
    // Coincident points are divided by 1 instead of 0, which leaves both directions as zero
    // vectors rather than NaN.
    if (l <= 0.00001f) l = 1;
    // along_ keeps its Y pointing up, opposite to the page. Code that moves along the dimension
    // line has to flip it back, as DrawDistance() does.
    along_ = {(p2.X - p1.X) / l, -(p2.Y - p1.Y) / l};
    // The two cases keep a positive height on the upper side whichever end comes first: a level
    // line gives (0, -1) from left to right and from right to left. For a vertical line the side
    // does depend on the order of the ends.
    normal_ = p2.X >= p1.X ? PointF{(p2.Y - p1.Y) / l, -(p2.X - p1.X) / l}
                           : PointF{(p1.Y - p2.Y) / l, (p2.X - p1.X) / l};
    // The dimension line stops one overshoot short of the extension lines' ends: with gap 2,
    // height 20 and overshoot 1 it lies 21 from the points, while the extension lines reach 22.
    d1_ = Add(p1, Scale(normal_, g + h - e));
    d2_ = Add(p2, Scale(normal_, g + h - e));
    // The clamp keeps a rounding error just past 1 from turning acos into NaN. The corrections
    // below keep the text from standing on its head: a line going left and down at 45 degrees
    // gives 135, then -45 after the half turn.
    angle = std::acos(std::clamp(along_.X, -1.0f, 1.0f)) * kMeasureDegrees;
    if (along_.Y > 0) angle = -angle;
    if (along_.X < 0) angle -= 180;
    SetLabelFrame(base_, angle, {offset_, -(h + g - e)});
  } else if (kind_ == PlvMeasureDistanceX) {
    const float top = std::min(p1.Y, p2.Y);
    base_ = {(p1.X + p2.X) / 2, top};
    along_ = {p1.X < p2.X ? 1.0f : -1.0f, 0};
    normal_ = {0, -1};
    d1_ = {p1.X, top - g - h + e};
    d2_ = {p2.X, top - g - h + e};
    SetLabelFrame(base_, 0, {offset_, -(h + g - e)});
  } else {
    const float right = std::max(p1.X, p2.X);
    base_ = {right, (p1.Y + p2.Y) / 2};
    along_ = {0, p1.Y < p2.Y ? -1.0f : 1.0f};
    normal_ = {1, 0};
    d1_ = {right + g + h - e, p1.Y};
    d2_ = {right + g + h - e, p2.Y};
    // Turned by -90, the label's own Y axis points right and its X axis up, so the distance from
    // the points is a positive Y shift here, and a positive offset_ moves the label up the page.
    SetLabelFrame(base_, -90, {offset_, h + g - e});
  }
}

// Turns a size on screen into page units at the current zoom: 8 pixels at a Dpm() of 4 are 2
// units. Without a live control the number passes through unchanged.
float PlvMeasurementMarkup::Pixels(float pixels) const {
  CPlover* control = LiveControl();
  return control ? pixels / control->Camera().Dpm() : pixels;
}

// Shadows are left out while the camera is in a transition, even if the flag is set.
bool PlvMeasurementMarkup::Shadows() {
  CPlover* control = LiveControl();
  return GetShadowFlag() && !(control && control->Camera().transition);
}

void PlvMeasurementMarkup::SetSizesFromPage() {
  CPlover* control = LiveControl();
  if (!control) return;
  float width = 0, height = 0;
  control->get_PageWidth(&width);
  control->get_PageHeight(&height);
  // The sizes below are shares of 0.7 times the longer page side. A side of 297 with PageUnit() at
  // 1 gives d = 207.9, so an arrow length of about 8.3 and an arc limit of about 20.8.
  const float d = 0.7f * static_cast<float>(std::max(width, height) * control->PageUnit());
  // Written this way round the test also rejects NaN. Returning before sizesDone_ is set makes the
  // next Draw() try again.
  if (!(d > 0)) return;
  overshoot_ = 0.01f * d;
  arrowLength_ = 0.04f * d;
  hitFactor_ = 0.05f * d;
  arcLimit_ = 0.1f * d;
  if (sizesFromPage_) {
    height_ = 0.1f * d;
    const float w = 0.00225f * d;
    SetLineWidth(w, std::max(w, 2.5f));
  }
  // The overshoot has to carry the sign of the height. With height -20, gap -2 and overshoot -1
  // the dimension line lies at -21 and the extension lines reach -22, the mirror image of the
  // positive case.
  if ((height_ < 0 && overshoot_ > 0) || (height_ >= 0 && overshoot_ < 0)) {
    overshoot_ = -overshoot_;
    gap_ = -gap_;
  }
  sizesDone_ = true;
}

// ---- drawing

void PlvMeasurementMarkup::DrawSegment(Gdiplus::Graphics& g, PointF p, PointF q, bool arrowAtP, bool arrowAtQ) {
  const float h = pen_.GetWidth() < 2 ? 4.5f : 6.0f;
  // The cap is sized in pen widths: a pen of width 1 gets an arrow 4.5 long and 1.8 wide, a pen of
  // width 2 one 12 long and 4.8 wide.
  const Gdiplus::AdjustableArrowCap arrow(h, h / 2.5f, TRUE);
  for (Gdiplus::Pen* pen : {&pen_, &shadowPen_}) {
    // Both ends get their plain caps back first, since an earlier segment or arc may have left
    // arrows on these shared pens.
    pen->SetStartCap(static_cast<Gdiplus::LineCap>(startCap_));
    pen->SetEndCap(static_cast<Gdiplus::LineCap>(endCap_));
    if (arrowAtP) pen->SetCustomStartCap(&arrow);
    if (arrowAtQ) pen->SetCustomEndCap(&arrow);
  }
  g.DrawLine(&pen_, p.X, p.Y, q.X, q.Y);
  if (!Shadows()) return;
  const float o = state_ == 10 ? shadowOffset_ : 1.5f * shadowOffset_;
  g.DrawLine(&shadowPen_, p.X + o, p.Y + o, q.X + o, q.Y + o);
}

void PlvMeasurementMarkup::DrawLabelText(Gdiplus::Graphics& g) {
  if (!font_) return;
  const std::u16string text = LabelText();
  ApplyLabelFrame(g, true);
  g.DrawString(text.c_str(), static_cast<INT>(text.size()), font_.get(), Gdiplus::RectF{0, 0, 0, 0}, &format_,
               &textBrush_);
  ApplyLabelFrame(g, false);
  // The same text in the same font takes the same box: measured once.
  if (text == measuredLabel_) return;
  Gdiplus::RectF measured;
  // Measured after drawing, so code that runs before the label in the same draw sees the box of an
  // earlier one. If measuring fails, the old box and text stay and the next draw measures again.
  if (Gdiplus::MeasureString(text.c_str(), static_cast<INT>(text.size()), font_.get(), Gdiplus::RectF{0, 0, 0, 0},
                             &format_, &measured) == Gdiplus::Ok) {
    labelRect_ = measured;
    measuredLabel_ = text;
  }
}

void PlvMeasurementMarkup::DrawDistance(Gdiplus::Graphics& g) {
  const PointF p[2] = {draw1_, draw2_};
  const float h = height_, gp = gap_, e = overshoot_;
  // Extension lines.
  for (int k = 0; k < 2; ++k) {
    PointF s, t;
    if (kind_ == PlvMeasureDistance) {
      s = Add(p[k], Scale(normal_, gp));
      t = Add(p[k], Scale(normal_, gp + h));
    } else if (kind_ == PlvMeasureDistanceX) {
      const float top = std::min(p[0].Y, p[1].Y);
      s = {p[k].X, p[k].Y - gp};
      t = {p[k].X, top - gp - h};
      const float other = std::max(p[0].Y, p[1].Y);
      // With a negative height the dimension line can fall between the two points, and the lower
      // point then has to reach up to it. For Y 10 and 30, gap -2, height -5 and overshoot -1 the
      // dimension line is at 16, and the lower extension line runs from 28 to 15, just past it.
      if (h < 0 && p[k].Y == other && p[0].Y != p[1].Y && h > top - other) {
        s = {p[k].X, p[k].Y + gp};
        t = {t.X, t.Y + 2 * e};
      }
    } else {
      const float right = std::max(p[0].X, p[1].X);
      s = {p[k].X + gp, p[k].Y};
      t = {right + gp + h, p[k].Y};
      const float other = std::min(p[0].X, p[1].X);
      // The same case turned sideways, for the left point: with X 10 and 30 and the same sizes the
      // dimension line is at 24 and the extension line runs from 12 to 25.
      if (h < 0 && p[k].X == other && p[0].X != p[1].X && h > other - right) {
        s = {p[k].X - gp, p[k].Y};
        t = {t.X - 2 * e, t.Y};
      }
    }
    DrawSegment(g, s, t, false, false);
  }
  // Dimension line: arrows inside, or outside when the label does not fit.
  const float w = labelRect_.Width, v = static_cast<float>(result_.value);
  const PointF t{along_.X, -along_.Y};
  const float a = arrowLength_;
  // The label and a margin of 2 must fit into the measured length. A label 9 wide on a length of
  // 10 puts the arrows outside, on a length of 11 inside.
  arrowsOutside_ = w + 2 > v;
  if (arrowsOutside_) {
    DrawSegment(g, Sub(d1_, Scale(t, a)), d1_, false, true);
    DrawSegment(g, Add(d2_, Scale(t, a)), d2_, false, true);
  } else {
    DrawSegment(g, d1_, d2_, true, true);
  }
  // A label moved past an end gets the dimension line carried under it.
  if (v / 2 < w / 2 + std::fabs(offset_)) {
    // How far the label sticks out past the end of the line: length 20, width 8 and offset 10 give
    // 4 + 10 - 10 = 4.
    float x = w / 2 + std::fabs(offset_) - v / 2;
    // e1 tells which end a positive offset leans to. It starts at -1 for the vertical kind, whose
    // label moves up with a positive offset, towards smaller Y.
    float e1 = kind_ == PlvMeasureDistanceY ? -1.0f : 1.0f;
    const bool reversed = kind_ == PlvMeasureDistanceY ? movingStart_.Y > movingEnd_.Y : movingStart_.X > movingEnd_.X;
    if (reversed) e1 = -e1;
    PointF base = e1 * offset_ >= 0 ? d2_ : d1_;
    const float k = e1 * offset_ >= 0 ? 1.0f : -1.0f;
    if (arrowsOutside_) {
      // The outside arrow already covers one arrow length, so only the rest is added, starting
      // from the arrow's tail. A negative rest means the label is covered and nothing more is
      // drawn.
      x -= a;
      base = Add(base, Scale(t, k * a));
    }
    if (x >= 0) DrawSegment(g, base, Add(base, Scale(t, k * x)), false, false);
  }
  DrawLabelText(g);
}

void PlvMeasurementMarkup::DrawMarker(Gdiplus::Graphics& g, PointF p) {
  const float r = Pixels(kMeasureHandlePixels);
  const Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFFu));
  const Gdiplus::Pen outline(Gdiplus::Color(0xFF000000u), Pixels(1));
  g.FillEllipse(&white, p.X - r, p.Y - r, 2 * r, 2 * r);
  g.DrawEllipse(&outline, p.X - r, p.Y - r, 2 * r, 2 * r);
}

void PlvMeasurementMarkup::DrawCircleKind(Gdiplus::Graphics& g) {
  if (!geometryComplete_) {
    if (startSet_) DrawMarker(g, start_);
    if (endSet_) DrawMarker(g, end_);
  }
  if (pointCount_ < 3) return;
  if (result_.circle) {
    const PointF c = result_.centre;
    const float r = static_cast<float>(result_.radius);
    if (drawCircle_) {
      g.DrawEllipse(&pen_, c.X - r, c.Y - r, 2 * r, 2 * r);
      if (Shadows()) {
        const float o = state_ == 10 ? shadowOffset_ : 1.5f * shadowOffset_;
        g.DrawEllipse(&shadowPen_, c.X - r + o, c.Y - r + o, 2 * r, 2 * r);
        // Drawn once more so that the shadow does not lie over the circle's own line.
        g.DrawEllipse(&pen_, c.X - r, c.Y - r, 2 * r, 2 * r);
      }
    } else {
      ApplyCap(startCap_, true, CapSizeRule());
      ApplyCap(endCap_, false, CapSizeRule());
      float a[3], theta[3], sweep[3];
      const PointF dir0 = PlvUnitDirection(c, points_[0]);
      for (int k = 0; k < 3; ++k) {
        const PointF dk = PlvUnitDirection(c, points_[static_cast<size_t>(k)]);
        a[k] = AngleOf(dk);
        theta[k] = std::acos(std::clamp(dir0.X * dk.X + dir0.Y * dk.Y, -1.0f, 1.0f)) * kMeasureDegrees;
        // The sweep from point k back to point 0, always in the negative direction: a point 90
        // degrees past point 0 gives -90, one 270 degrees past it gives theta 90 and so -270.
        sweep[k] = dir0.Y * dk.X - dk.Y * dir0.X < 0 ? -theta[k] : theta[k] - 360;
      }
      // The point with the longer way back is taken, so the arc passes the remaining point too.
      // With points at 0, 90 and 200 degrees it starts at 200 and sweeps -200 through 90.
      const int k = sweep[1] >= sweep[2] ? 2 : 1;
      g.DrawArc(&pen_, c.X - r, c.Y - r, 2 * r, 2 * r, a[k], sweep[k]);
    }
    if (measureRadius_) {
      const float arm = 2 * pen_.GetWidth();
      DrawSegment(g, {c.X, c.Y - arm}, {c.X, c.Y + arm}, false, false);
      DrawSegment(g, {c.X - arm, c.Y}, {c.X + arm, c.Y}, false, false);
    }
  }
  DrawLabel(g, result_.circle);
}

void PlvMeasurementMarkup::DrawAngle(Gdiplus::Graphics& g) {
  if (pointCount_ < 2) return;
  DrawSegment(g, points_[0], points_[1], false, false);
  if (pointCount_ < 3) return;
  DrawSegment(g, points_[1], points_[2], false, false);
  const float h = pen_.GetWidth() < 2 ? 4.5f : 6.0f;
  const Gdiplus::AdjustableArrowCap arrow(h, h / 2.5f, TRUE);
  for (Gdiplus::Pen* pen : {&pen_, &shadowPen_}) {
    pen->SetCustomStartCap(&arrow);
    pen->SetCustomEndCap(&arrow);
  }
  const PointF c = points_[1];
  const float r = arcDiameter_ / 2;
  // An arm of zero length makes the diameter 0, and the arc is then left out.
  if (r > 0) {
    g.DrawArc(&pen_, c.X - r, c.Y - r, 2 * r, 2 * r, arcStart_, arcSweep_);
    if (Shadows()) {
      const float o = state_ == 10 ? shadowOffset_ : 1.5f * shadowOffset_;
      g.DrawArc(&shadowPen_, c.X - r + o, c.Y - r + o, 2 * r, 2 * r, arcStart_, arcSweep_);
    }
  }
  DrawLabel(g, true);
}

void PlvMeasurementMarkup::DrawTwoLines(Gdiplus::Graphics& g) {
  if (pointCount_ < 2) return;
  DrawSegment(g, points_[0], points_[1], false, false);
  if (pointCount_ < 4) return;
  DrawSegment(g, points_[2], points_[3], false, false);
  const PointF i = result_.intersection;
  const float r = height_;
  if (arcPlaced_ && r > 0) {
    const float h = pen_.GetWidth() < 2 ? 4.5f : 6.0f;
    const Gdiplus::AdjustableArrowCap arrow(h, h / 2.5f, TRUE);
    for (Gdiplus::Pen* pen : {&pen_, &shadowPen_}) {
      pen->SetCustomStartCap(&arrow);
      pen->SetCustomEndCap(&arrow);
    }
    g.DrawArc(&pen_, i.X - r, i.Y - r, 2 * r, 2 * r, arcStart_, arcSweep_);
    if (Shadows()) {
      const float o = state_ == 10 ? shadowOffset_ : 1.5f * shadowOffset_;
      g.DrawArc(&shadowPen_, i.X - r + o, i.Y - r + o, 2 * r, 2 * r, arcStart_, arcSweep_);
    }
  }
  // Construction lines, dashed at half the width: from the arc to a line
  // that stops short of it, and from each line to the intersection.
  const float width = pen_.GetWidth();
  // pen_ is shared with the rest of the drawing and its width also sets the hit distance, so style
  // and width are put back after the dashed lines. The flat caps take off the arrows left by the
  // arc.
  pen_.SetDashStyle(Gdiplus::DashStyleDash);
  pen_.SetWidth(width / 2);
  pen_.SetStartCap(Gdiplus::LineCapFlat);
  pen_.SetEndCap(Gdiplus::LineCapFlat);
  if (arcPlaced_) {
    // A line whose far end lies 30 from the intersection does not reach an arc of radius 40, so a
    // dashed piece bridges the last 10. A longer line meets the arc itself.
    if (Length(Sub(far_[0], i)) < r) g.DrawLine(&pen_, d1_.X, d1_.Y, far_[0].X, far_[0].Y);
    if (Length(Sub(far_[1], i)) < r) g.DrawLine(&pen_, d2_.X, d2_.Y, far_[1].X, far_[1].Y);
  }
  for (const PointF& n : near_) g.DrawLine(&pen_, n.X, n.Y, i.X, i.Y);
  pen_.SetDashStyle(Gdiplus::DashStyleSolid);
  pen_.SetWidth(width);
  DrawLabel(g, true);
}

bool PlvMeasurementMarkup::InsidePolygon(PointF q) const {
  // The ray is aimed through the centroid, and an odd number of crossed edges means inside. In a
  // square from 0 to 10 a ray from (5, 2) crosses one edge, a ray from (-5, 5) two.
  PointF u = PlvUnitDirection(q, centroid_);
  // At the centroid itself any direction serves the ray.
  if (u.X == 0 && u.Y == 0) u = {1, 0};
  const PointF d = Scale(u, kMeasureFarAway);
  const PointF far = Add(q, d);
  const size_t n = points_.size();
  int crossings = 0;
  for (size_t k = 0; k < n; ++k)
    if (PlvSegmentsCross(q, far, points_[k], points_[(k + 1) % n])) ++crossings;
  return crossings % 2 == 1;
}

void PlvMeasurementMarkup::DrawArea(Gdiplus::Graphics& g) {
  if (pointCount_ < 2) return;
  g.DrawPolygon(&pen_, points_.data(), pointCount_);
  if (pointCount_ <= 2) return;
  // The modes belong to the caller's surface, so they are saved here and restored right after the
  // fill.
  const Gdiplus::SmoothingMode smoothing = g.GetSmoothingMode();
  const Gdiplus::CompositingQuality quality = g.GetCompositingQuality();
  g.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
  g.SetCompositingQuality(Gdiplus::CompositingQualityHighSpeed);
  const Gdiplus::Color c = pen_.GetColor();
  const Gdiplus::SolidBrush fill(Gdiplus::Color(kMeasureAreaAlpha, c.GetR(), c.GetG(), c.GetB()));
  g.FillPolygon(&fill, points_.data(), pointCount_, Gdiplus::FillModeAlternate);
  g.SetSmoothingMode(smoothing);
  g.SetCompositingQuality(quality);
  // For a self-crossing outline or a zero area the centroid stays as it was, which also avoids a
  // division by zero.
  if (PlvIsSimplePolygon(points_)) {
    const double a = result_.value;
    if (a != 0) {
      double cx = 0, cy = 0;
      for (size_t k = 0; k < points_.size(); ++k) {
        const PointF p = points_[k], q = points_[(k + 1) % points_.size()];
        // The edge's cross product, taken in double to limit rounding. For a square from (0, 0) to
        // (6, 6) the terms are 0, 36, 36, 0, cx adds up to 648, and with an area of 36 the
        // centroid is 648 / 216 = 3.
        const double ck = static_cast<double>(p.X) * q.Y - static_cast<double>(p.Y) * q.X;
        cx += (p.X + q.X) * ck;
        cy += (p.Y + q.Y) * ck;
      }
      centroid_ = {static_cast<float>(cx / (6 * a)), static_cast<float>(cy / (6 * a))};
    }
  }
  const Gdiplus::RectF& r = labelRect_;
  const PointF corners[4] = {{labelPosition_.X + r.X, labelPosition_.Y + r.Y},
                             {labelPosition_.X + r.X + r.Width, labelPosition_.Y + r.Y},
                             {labelPosition_.X + r.X, labelPosition_.Y + r.Y + r.Height},
                             {labelPosition_.X + r.X + r.Width, labelPosition_.Y + r.Y + r.Height}};
  // A label with at least one corner inside the area needs no leader.
  const bool leader = std::none_of(std::begin(corners), std::end(corners), [&](PointF p) { return InsidePolygon(p); });
  DrawLabel(g, leader);
}

PointF PlvMeasurementMarkup::LabelTarget() const {
  switch (kind_) {
    case PlvMeasureArea: return centroid_;
    case PlvMeasureAngle:
      // The leader points at the middle of the arc. Before the third point there is no arc, and
      // the label's own position serves.
      return pointCount_ >= 3 ? OnCircle(points_[1], arcDiameter_ / 2, arcStart_ + arcSweep_ / 2) : labelPosition_;
    case PlvMeasureAngle4Pt: return OnCircle(result_.intersection, height_, arcStart_ + arcSweep_ / 2);
    default: return result_.centre;
  }
}

void PlvMeasurementMarkup::DrawLabel(Gdiplus::Graphics& g, bool leader) {
  if (!geometryComplete_) return;
  DrawLabelText(g);
  const Gdiplus::RectF& r = labelRect_;
  const PointF left{labelPosition_.X + r.X, labelPosition_.Y + r.Y + r.Height};
  const PointF right{left.X + r.Width, left.Y};
  if (leader) DrawSegment(g, left, right, false, false);
  PointF target = LabelTarget();
  // The leader leaves from whichever end of the label's lower edge is closer to the target.
  const PointF from = Manhattan(right, target) < Manhattan(left, target) ? right : left;
  if (kind_ == PlvMeasureArea) {
    // The line is carried far past the centroid, so that it also finds an edge when the centroid
    // lies outside a concave area. The nearest crossing becomes the target; with none the centroid
    // remains.
    const PointF far = Add(centroid_, Scale(Sub(centroid_, from), kMeasureFarAway));
    float nearest = -1;
    for (size_t k = 0; k < points_.size(); ++k) {
      PointF at;
      if (!PlvSegmentsCross(from, far, points_[k], points_[(k + 1) % points_.size()], &at)) continue;
      const float d = Manhattan(from, at);
      if (nearest < 0 || d < nearest) nearest = d, target = at;
    }
  }
  bool arrowAtTarget = true;
  if (kind_ == PlvMeasureDiameter) {
    const PointF c = result_.centre;
    const float radius = static_cast<float>(result_.radius);
    // The diameter line follows the direction from the label through the centre. With centre (0,
    // 0), radius 5 and the label end at (-10, 0) it runs from (-5, 0) to (5, 0), and the leader
    // joins it at (-5, 0) without an arrow of its own.
    const PointF k = PlvUnitDirection(from, c);
    const PointF nearSide = Sub(c, Scale(k, radius)), farSide = Add(c, Scale(k, radius));
    if (measureRadius_) DrawSegment(g, nearSide, c, true, false);
    else DrawSegment(g, nearSide, farSide, true, true);
    target = nearSide;
    arrowAtTarget = false;
  }
  if (leader) DrawSegment(g, from, target, false, arrowAtTarget);
}

void PlvMeasurementMarkup::Draw(Gdiplus::Graphics* surface) {
  CPlover* control = LiveControl();
  Gdiplus::Graphics* g = surface ? surface : control ? control->GetGraphics() : nullptr;
  if (!Visible() || !g) return;
  if (control) SwapShadowFlag(control->Options().shadows);
  const Gdiplus::Color c = pen_.GetColor();
  // Only red, green and blue survive from the pen; its alpha is replaced on every draw, and the
  // text takes the same colour.
  const Gdiplus::Color shown(Building(state_) ? kMeasureBuildingAlpha : 255, c.GetR(), c.GetG(), c.GetB());
  pen_.SetColor(shown);
  textBrush_.SetColor(shown);
  if (!sizesDone_) SetSizesFromPage();
  // Recomputed on every draw because it is a fixed number of pixels, and signed like the height.
  // It has to follow SetSizesFromPage(), which may change height_, and precede Measure(), which
  // reads it.
  gap_ = Pixels(kMeasureGapPixels) * (height_ < 0 ? -1.0f : 1.0f);
  Measure();
  switch (kind_) {
    case PlvMeasureDiameter: DrawCircleKind(*g); break;
    case PlvMeasureAngle: DrawAngle(*g); break;
    case PlvMeasureAngle4Pt: DrawTwoLines(*g); break;
    case PlvMeasureArea: DrawArea(*g); break;
    default:
      if (TwoPointKind() && (startSet_ || endSet_)) DrawDistance(*g);
      break;
  }
  if (snapped_ && state_ != 10 && state_ != 14 && state_ != -1 && control && control->GetSnappedDrawing()) {
    // Eight window pixels across at any zoom, drawn in page units: a
    // recording surface cannot have its transform set back.
    const float r = Pixels(4);
    const Gdiplus::Pen red(Gdiplus::Color(0xFFFF0000u), Pixels(1.75f));
    g->DrawEllipse(&red, snapPoint_.X - r, snapPoint_.Y - r, 2 * r, 2 * r);
  }
  // A draw that finds the flag unset only sets it and leaves the box to the next draw.
  if (boundsReady_) UpdateBounds();
  boundsReady_ = true;
  if (freeLabel_) {
    labelHandle_ = {labelPosition_.X - labelRect_.Width / 2, labelPosition_.Y - labelRect_.Height};
  } else {
    // The handle's place is given in the label's frame and then mapped to the page, so it follows
    // a turned label. A free label is not turned and needs only its position added.
    labelHandle_ = {-labelRect_.Width / 2, -labelRect_.Height};
    labelMatrix_.TransformPoints(&labelHandle_);
  }
}

void PlvMeasurementMarkup::DrawEditDecorations() {
  if (!SelectedFlag() || state_ < 10) return;
  DrawHandles();
  CPlover* control = LiveControl();
  Gdiplus::Graphics* g = control ? control->GetGraphics() : nullptr;
  PlvBoundBox2D* box = Bounds();
  if (state_ != 10 || !g || !box) return;
  Gdiplus::Pen frame(Gdiplus::Color(kMeasureFrameGrey), Pixels(1));
  const Gdiplus::REAL pattern[] = {3.5f, 1.5f};
  frame.SetDashPattern(pattern, 2);
  const Gdiplus::SmoothingMode smoothing = g->GetSmoothingMode();
  g->SetSmoothingMode(Gdiplus::SmoothingModeDefault);
  g->DrawRectangle(&frame, box->MinX(), box->MinY(), box->MaxX() - box->MinX(), box->MaxY() - box->MinY());
  // The label's box is known in its own frame only, so the surface has to be moved there for the
  // second rectangle and back again.
  ApplyLabelFrame(*g, true);
  g->DrawRectangle(&frame, labelRect_.X, labelRect_.Y, labelRect_.Width, labelRect_.Height);
  ApplyLabelFrame(*g, false);
  g->SetSmoothingMode(smoothing);
}

void PlvMeasurementMarkup::DrawHandles() {
  CPlover* control = LiveControl();
  Gdiplus::Graphics* g = control ? control->GetGraphics() : nullptr;
  if (!g) return;
  const float r = Pixels(kMeasureHandlePixels);
  const Gdiplus::Pen outline(Gdiplus::Color(0xFF000000u), Pixels(1));
  // The index passed in has to match the ids HandleAtWindowPoint() returns, or the wrong disc
  // would light up: 0 and 1 for the ends, 2 and up for extra points, 500 for the label, 501 and
  // 502 for d1_ and d2_.
  const auto handle = [&](PointF q, int index) {
    const Gdiplus::SolidBrush disc(Gdiplus::Color(index == activeHandle_ ? kMeasureActiveHandle : 0xFFFFFFFFu));
    g->FillEllipse(&disc, q.X - r, q.Y - r, 2 * r, 2 * r);
    g->DrawEllipse(&outline, q.X - r, q.Y - r, 2 * r, 2 * r);
  };
  handle(draw1_, 0);
  handle(draw2_, 1);
  if (list_)
    for (int k = 2; k < pointCount_; ++k) handle(points_[static_cast<size_t>(k)], k);
  if (TwoPointKind() || kind_ == PlvMeasureAngle4Pt) {
    handle(d1_, 501);
    handle(d2_, 502);
  }
  handle(labelHandle_, 500);
}

// ---- hit tests and bounds

int PlvMeasurementMarkup::HandleAtWindowPoint(int x, int y) {
  CPlover* control = LiveControl();
  // Cleared first, so a call that finds nothing leaves no handle active.
  activeHandle_ = -1;
  if (!Bound() || !control || control->PageList().Count() == 0 || !Visible() || !control->GetGraphics())
    return -1;
  const PointF q = control->Camera().ScreenPointToPaper(x, y);
  const float t = Pixels(kMeasureTolerancePixels);
  const auto within = [&](PointF v) { return std::fabs(v.X - q.X) <= t && std::fabs(v.Y - q.Y) <= t; };
  // The first match wins where handles overlap: the ends, then extra points, d1_ and d2_, the
  // label handle and last the body as 1000. HitTest() also changes the drag state, so it runs only
  // when no handle was hit.
  if (within(start_)) return activeHandle_ = 0;
  if (within(end_)) return activeHandle_ = 1;
  if (list_)
    for (size_t k = 0; k < extra_.size(); ++k)
      if (within(extra_[k])) return activeHandle_ = static_cast<int>(k) + 2;
  if (TwoPointKind() || kind_ == PlvMeasureAngle4Pt) {
    if (within(d1_)) return activeHandle_ = 501;
    if (within(d2_)) return activeHandle_ = 502;
  }
  if (within(labelHandle_)) return activeHandle_ = 500;
  // The body is tested at the page point under the window point.
  return activeHandle_ = HitTest(q) ? 1000 : -1;
}

const Gdiplus::GraphicsPath& PlvMeasurementMarkup::HitPath() {
  // Together with points_ these are the inputs of the outline. A new value used in building it has
  // to be added here, or a stale outline would be returned after that value changes.
  const std::array<float, 16> key = {static_cast<float>(kind_),
                                     d1_.X, d1_.Y, d2_.X, d2_.Y,
                                     arrowsOutside_ ? 1.0f : 0.0f, arrowLength_,
                                     result_.circle ? 1.0f : 0.0f, result_.centre.X, result_.centre.Y,
                                     static_cast<float>(result_.radius),
                                     height_, arcStart_, arcSweep_,
                                     result_.intersection.X, result_.intersection.Y};
  HitOutline& kept = hitOutline_;
  // Compared bit for bit, so that the same inputs always find the same outline.
  if (kept.built && std::memcmp(kept.key.data(), key.data(), sizeof key) == 0 && kept.points.size() == points_.size() &&
      std::memcmp(kept.points.data(), points_.data(), points_.size() * sizeof(PointF)) == 0)
    return kept.path;
  Gdiplus::GraphicsPath& path = kept.path;
  path = Gdiplus::GraphicsPath();
  const std::vector<PointF>& p = points_;
  if (TwoPointKind()) {
    PointF a = d1_, b = d2_;
    if (arrowsOutside_) {
      const PointF t = PlvUnitDirection(d1_, d2_);
      // Outside arrows belong to the target too: ends at 0 and 8 with an arrow length of 3 give a
      // line from -3 to 11.
      a = Sub(a, Scale(t, arrowLength_));
      b = Add(b, Scale(t, arrowLength_));
    }
    path.AddLine(a.X, a.Y, b.X, b.Y);
  } else if (kind_ == PlvMeasureDiameter && result_.circle) {
    const float radius = static_cast<float>(result_.radius);
    path.AddEllipse(result_.centre.X - radius, result_.centre.Y - radius, 2 * radius, 2 * radius);
  } else if (kind_ == PlvMeasureAngle && p.size() >= 3) {
    path.AddLines(p.data(), 3);
  } else if (kind_ == PlvMeasureAngle4Pt && p.size() >= 4) {
    path.AddLine(p[0].X, p[0].Y, p[1].X, p[1].Y);
    // Starts a separate figure; otherwise the path would connect the two lines and the gap between
    // them could be hit.
    path.StartFigure();
    path.AddLine(p[2].X, p[2].Y, p[3].X, p[3].Y);
    if (height_ > 0) {
      const PointF i = result_.intersection;
      path.StartFigure();
      path.AddArc(i.X - height_, i.Y - height_, 2 * height_, 2 * height_, arcStart_, arcSweep_);
    }
  } else if (kind_ == PlvMeasureArea && p.size() >= 3) {
    path.AddPolygon(p.data(), static_cast<INT>(p.size()));
  }
  // Curves become short lines once, when the outline is built, so repeated tests on the kept path
  // need not do it again.
  path.Flatten(kMeasureHitFlatness);
  kept.key = key;
  kept.points = points_;
  kept.built = true;
  return path;
}

bool PlvMeasurementMarkup::HitTest(PointF q) {
  // The cheap rejections first: most points of a page miss the box.
  PlvBoundBox2D* box = Bounds();
  if (!Bound() || !Visible() || !box) return false;
  const float m = kMeasureBoundsMargin;
  if (q.X < box->MinX() - m || q.X > box->MaxX() + m || q.Y < box->MinY() - m || q.Y > box->MaxY() + m) return false;
  CPlover* control = LiveControl();
  if (!control || control->PageList().Count() == 0 || !control->GetGraphics()) return false;
  PointF inFrame = q;
  // The label box is upright in its own frame, so moving the point there makes a plain range check
  // work for a turned label.
  if (labelInverseValid_) labelInverse_.TransformPoint(inFrame);
  const Gdiplus::RectF& r = labelRect_;
  if (inFrame.X >= r.X && inFrame.X <= r.X + r.Width && inFrame.Y >= r.Y && inFrame.Y <= r.Y + r.Height &&
      r.Width > 0) {
    // Tells the label from the body for a drag that follows. The early returns above leave the
    // previous setting untouched.
    labelDrag_ = true;
    RecordDragOffsets(q);
    return true;
  }
  labelDrag_ = false;
  // Only the line counts, not the inside of a circle or an area. A pen width of 0.5 and a factor
  // of 10 give a band 5 wide, 2.5 to each side.
  if (HitPath().IsOutlineVisible(q.X, q.Y, pen_.GetWidth() * hitFactor_)) return true;
  const float t = Pixels(kMeasureTolerancePixels);
  const auto within = [&](PointF v) { return std::fabs(v.X - q.X) <= t && std::fabs(v.Y - q.Y) <= t; };
  // The measured points of the distance kinds lie off the dimension line by gap and height, so the
  // outline alone would not find them.
  if (within(start_) || within(end_)) return true;
  if (kind_ >= PlvMeasureDiameter && kind_ <= PlvMeasureAngle4Pt && extra_.size() >= 1 && within(extra_[0]))
    return true;
  return kind_ == PlvMeasureAngle4Pt && extra_.size() >= 2 && within(extra_[1]);
}

void PlvMeasurementMarkup::UpdateBounds() {
  PlvBoundBox2D* box = Bounds();
  if (!box || !startSet_ || !endSet_) return;
  Measure();
  Box b;
  if (list_) {
    b.Add(start_);
    b.Add(end_);
    for (const PointF& v : extra_) b.Add(v);
    if (kind_ == PlvMeasureDiameter && result_.circle) {
      const float r = static_cast<float>(result_.radius);
      b.Add({result_.centre.X - r, result_.centre.Y - r});
      b.Add({result_.centre.X + r, result_.centre.Y + r});
    }
    if (kind_ == PlvMeasureAngle4Pt && pointCount_ >= 4) {
      const PointF i = result_.intersection;
      const float h = height_, s = arcStart_, e = arcStart_ + arcSweep_;
      b.Add(d1_);
      b.Add(d2_);
      const auto any = [&](std::initializer_list<float> angles) {
        return std::any_of(angles.begin(), angles.end(), [&](float a) { return Between(a, s, e); });
      };
      // The arc reaches beyond its ends only where it passes an axis direction: from 80 to 120 it
      // passes 90, so the point at i.Y + h is added. Each direction is listed with other turns
      // because start plus sweep can leave -180 to 180, as 170 plus 40 does.
      if (any({0, 360, -360})) b.Add({i.X + h, i.Y});
      if (any({180, -180, 540, -540})) b.Add({i.X - h, i.Y});
      if (any({90, -270, 450, -450})) b.Add({i.X, i.Y + h});
      if (any({270, -90, 630, -630})) b.Add({i.X, i.Y - h});
    }
  } else {
    // Reaches past the label for a positive height: gap 2, height 20, overshoot 1 and a label 4
    // high give 25. For a negative height the overshoot cancels out and k ends at the extension
    // lines, gap plus height.
    const float k = gap_ + height_ + (height_ >= 0 ? labelRect_.Height : overshoot_) - overshoot_;
    b.Add(start_);
    b.Add(end_);
    b.Add(Add(start_, Scale(normal_, k)));
    b.Add(Add(end_, Scale(normal_, k)));
    if (arrowsOutside_) {
      const PointF t{along_.X, -along_.Y};
      // The tails of outside arrows lie beyond both extension lines and would otherwise stick out
      // of the box.
      b.Add(Sub(d1_, Scale(t, arrowLength_)));
      b.Add(Add(d2_, Scale(t, arrowLength_)));
    }
  }
  // DrawLabel() shows no label before the geometry is complete, so a free label does not widen the
  // box until then; nor does one that has not been measured.
  if (!(freeLabel_ && !geometryComplete_) && labelRect_.Width > 0) {
    PointF corners[2] = {{labelRect_.X, labelRect_.Y},
                         {labelRect_.X + labelRect_.Width, labelRect_.Y + labelRect_.Height}};
    labelMatrix_.TransformPoints(corners, 2);
    b.Add(corners[0]);
    b.Add(corners[1]);
  }
  box->Set(b.minX, b.minY, b.maxX, b.maxY);
}

}  // namespace plover
