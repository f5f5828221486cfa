/*
 * Draws the handles, arrowheads and arcs of the interactive widgets through the renderer's
 * immediate calls. The public drawing methods return at once on a null renderer and build on
 * Vertex, Colour and Line, which expect a valid one. They change colour, line width and point size
 * without restoring them, so a caller brackets them with PushAttributes and PopAttributes.
 * Blending, which the translucent sector needs, is also the caller's to enable.
 */
#include "viewer3d/widgets/ox_manipulator_base.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "utility/gp_transform.h"
#include "viewer3d/widgets/ox_widget_geometry.h"

namespace ox_base_detail {
namespace {

// One step per 6 degrees of the arc.
constexpr double kStepsPerRadian = 9.54929658551372;
// Six degrees in radians, the reciprocal of kStepsPerRadian; change both together or an arc's
// steps no longer add up to its angle.
constexpr double kStepAngle = 0.10471975511965978;
constexpr float kSectorAlpha = 0.4f;

}  // namespace
}  // namespace ox_base_detail

namespace obd = ox_base_detail;

void OX_ManipulatorBase::Vertex(IKSGraphics& r, const GP_Point<double>& p) {
  r.AddVertex(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}

void OX_ManipulatorBase::Colour(IKSGraphics& r, const GL_Color& c, float alpha) {
  r.SetColor(c.Red(), c.Green(), c.Blue(), alpha);
}

void OX_ManipulatorBase::Line(IKSGraphics& r, const GP_Point<double>& a, const GP_Point<double>& b) {
  r.BeginPrimitives(KSG_LINES);
  Vertex(r, a);
  Vertex(r, b);
  r.EndPrimitives();
}

void OX_ManipulatorBase::DrawHandle(IKSGraphics* renderer, const GP_Point<double>& point, const GL_Color& colour,
                                    int h) {
  if (!renderer) return;
  IKSGraphics& r = *renderer;
  VARIANT_BOOL smooth = VARIANT_FALSE;
  r.SmoothPointSupported(&smooth);
  // The dark 9-pixel point leaves a one-pixel rim round the 7-pixel one. Both have the same depth,
  // so under a "less" depth test the second shows only while depth writes are off.
  if (smooth == VARIANT_TRUE) {
    r.SetColor(0.0f, 0.0f, 0.1f, 1.0f);
    r.SetPointSize(9.0f);
    r.BeginPrimitives(KSG_POINTS);
    Vertex(r, point);
    r.EndPrimitives();
    Colour(r, colour, 1.0f);
    r.SetPointSize(7.0f);
    r.BeginPrimitives(KSG_POINTS);
    Vertex(r, point);
    r.EndPrimitives();
    return;
  }
  double sx = 0, sy = 0, sz = 0;
  r.GetScreenCoordinates(point.x, point.y, point.z, &sx, &sy, &sz);
  r.EnableScreenSpace(VARIANT_TRUE);
  float nearClip = 0, farClip = 0;
  r.GetNearClip(&nearClip);
  r.GetFarClip(&farClip);
  // Turns the 0 to 1 depth into a z between the clip planes: near 1, far 101 and depth 0.5 give
  // -51.
  const auto z = static_cast<float>(-(nearClip + (farClip - nearClip) * sz));
  // With h = 4 and sx = 100 the dark square spans 96 to 104 and the coloured one 95 to 103, which
  // leaves a dark edge at the right and top.
  const auto quad = [&](double shift) {
    r.BeginPrimitives(KSG_QUADS);
    r.AddVertex(static_cast<float>(sx - h + shift), static_cast<float>(sy - h + shift), z);
    r.AddVertex(static_cast<float>(sx - h + shift), static_cast<float>(sy + h + shift), z);
    r.AddVertex(static_cast<float>(sx + h + shift), static_cast<float>(sy + h + shift), z);
    r.AddVertex(static_cast<float>(sx + h + shift), static_cast<float>(sy - h + shift), z);
    r.EndPrimitives();
  };
  r.SetColor(0.0f, 0.0f, 0.1f, 1.0f);
  quad(0.0);
  Colour(r, colour, 1.0f);
  quad(-1.0);
  r.DisableScreenSpace();
}

void OX_ManipulatorBase::DrawArrowHead(IKSGraphics* renderer, const GP_Point<double>& tip,
                                       const GP_Point<double>& base, float size) {
  if (!renderer) return;
  IKSGraphics& r = *renderer;
  // Four whole steps and a half one make the head 0.45 * size of the shaft long: 27% for size 0.6.
  const GP_Vector<double> step = (tip - base) * (0.1 * size);
  GP_Point<double>* p = arrowPoints_;
  p[0] = tip;
  for (int k = 1; k < 5; ++k) p[k] = p[k - 1] - step;
  p[5] = p[4] - step * 0.5;
  // Each segment: its dark width, then (but for the first and the last) a
  // bright line two pixels narrower inside it.
  const float darkWidths[5] = {1, 3, 5, 7, 9};
  for (int k = 0; k < 5; ++k) {
    r.SetLineWidth(darkWidths[k]);
    Colour(r, dark_, 1.0f);
    Line(r, p[k], p[k + 1]);
    if (k > 0 && k < 4) {
      r.SetLineWidth(darkWidths[k] - 2);
      Colour(r, bright_, 1.0f);
      Line(r, p[k], p[k + 1]);
    }
  }
  r.SetLineWidth(1.0f);
}

void OX_ManipulatorBase::DrawArc(IKSGraphics* renderer, const GP_Point<double>& centre,
                                 const GP_UnitVector<double>& from, const GP_UnitVector<double>& to, double radius,
                                 bool filled) {
  if (!renderer) return;
  IKSGraphics& r = *renderer;
  // Rounding can push the dot product of two unit vectors just past 1, where acos would give a
  // NaN.
  const double dot = std::clamp(from.Dot(to), -1.0, 1.0);
  const std::optional<GP_UnitVector<double>> axis = OX_UnitCross(from, to);
  // Opposite directions have no axis to turn about.
  if (!axis && dot < 0) return;
  // Truncated on purpose of the end point below: 45 degrees give 7 steps up to 42, and `to` itself
  // closes the last 3. Equal directions give no axis and no steps.
  const int steps = axis ? static_cast<int>(std::acos(dot) * obd::kStepsPerRadian) : 0;
  std::vector<GP_Point<double>> points{centre + from * radius};
  if (axis) {
    const GP_Transform<double> turn = GP_Transform<double>::Rotation(*axis, obd::kStepAngle);
    GP_Vector<double> d = from;
    for (int i = 0; i < steps; ++i) {
      d = turn.TransformVector(d);
      points.push_back(centre + d * radius);
    }
  }
  points.push_back(centre + to * radius);
  Colour(r, bright_, 1.0f);
  r.SetLineWidth(1.5f);
  r.BeginPrimitives(KSG_LINE_STRIP);
  for (const GP_Point<double>& p : points) Vertex(r, p);
  r.EndPrimitives();
  if (!filled) return;
  Colour(r, fill_, obd::kSectorAlpha);
  r.BeginPrimitives(KSG_TRIANGLE_FAN);
  Vertex(r, centre);
  for (const GP_Point<double>& p : points) Vertex(r, p);
  r.EndPrimitives();
}
