// The distance's dimension on screen and on paper.
#include <vector>

#include "markups/src/kinds/markup_distance.h"
#include "markups/src/markup_draw_points.h"
#include "utility/gp_plane.h"
#include "viewer3d/ivel_vector_callback.h"

namespace ombra {

// Reads only stored values and changes nothing, so it can run on each draw. It relies on offset_
// for the straight and centre line types and on the frame copies for the axis types.
KS_MarkupDistance::Construction KS_MarkupDistance::Build(bool printing) const {
  Construction c;
  const GP_Vector<double>& o = offset_;
  // Removing the measured component makes the extension lines square to that axis. For X with
  // points (0,0,0) and (10,2,0) and the label at (5,6,0), v1 is (0,6,0) and v2 is (0,4,0), so the
  // dimension line runs from (0,6,0) to (10,6,0), level with the label.
  if (type_ >= kDistanceAlongX && type_ <= kDistanceAlongZ) {
    auto zeroed = [&](GP_Vector<double> v) {
      (type_ == kDistanceAlongX ? v.x : type_ == kDistanceAlongY ? v.y : v.z) = 0;
      return v;
    };
    const GP_Vector<double> v1 = zeroed(framePosition_ - frameFirst_), v2 = zeroed(framePosition_ - frameSecond_);
    c.a1 = FromFrame(frameFirst_ + v1 * 1.05);
    c.a2 = FromFrame(frameSecond_ + v2 * 1.05);
    c.b1 = FromFrame(frameFirst_ + v1);
    c.b2 = FromFrame(frameSecond_ + v2);
  } else if (type_ == kDistanceCenterLine && !printing) {
    // The points may lie at different heights along o, so a2 is moved to where the line from
    // second_ along o meets the plane through a1. b2 then sits 95% of the way from second_ to a2.
    c.a1 = first_ + o * 1.05;
    c.a2 = second_ + o * 1.05;
    const GP_Plane<double> plane(o, c.a1);
    plane.Intersect(second_, o, c.a2);
    c.b1 = first_ + o;
    c.b2 = second_ + (c.a2 - second_) * 0.95;
  } else {
    // Both ends shift by the same offset, so the dimension line stays parallel to the measured one
    // and its middle is midpoint_ plus offset_, which is the label position while offset_ is
    // current. Centre lines take this branch when printing.
    c.a1 = first_ + o * 1.05;
    c.a2 = second_ + o * 1.05;
    c.b1 = first_ + o;
    c.b2 = second_ + o;
  }
  return c;
}

void KS_MarkupDistance::DrawMarkup(IKSGraphics* renderer, bool force, LONG, LONG, LONG, LONG) {
  if (!Shown(force)) return;
  BeginDraw(renderer);
  DrawPointMarker(renderer, first_, lineColor_);
  DrawPointMarker(renderer, second_, lineColor_);
  if (firstConnectorSet_) DrawPointMarker(renderer, firstConnector_, lineColor_);
  if (secondConnectorSet_) DrawPointMarker(renderer, secondConnector_, lineColor_);
  // Accepting editing_ in place of a set position lets the dimension appear while the label is
  // still being dragged.
  if (firstSet_ && secondSet_ && (positionSet_ || editing_)) {
    const Construction c = Build(false);
    const GP_Point<double> m = GP_Point<double>::Middle(c.b1, c.b2);
    renderer->SetColor(wideLineColor_.Red(), wideLineColor_.Green(), wideLineColor_.Blue(), opacity_);
    renderer->BeginPrimitives(KSG_LINES);
    auto segment = [&](const GP_Point<double>& a, const GP_Point<double>& b) {
      AddModelVertices(renderer, {a, b});
    };
    if (firstConnectorSet_) segment(firstConnector_, first_);
    segment(first_, c.a1);
    segment(c.b1, c.b2);
    segment(c.a2, second_);
    if (secondConnectorSet_) segment(second_, secondConnector_);
    segment(m, position_);
    renderer->EndPrimitives();
    // The colour changes only after EndPrimitives, so the lines keep the wide line colour and the
    // arrowheads take the alert colour.
    renderer->SetColor(alertColor_.Red(), alertColor_.Green(), alertColor_.Blue(), opacity_);
    // The second call swaps the ends, giving one arrowhead at each end of the dimension line. The
    // null last argument selects the screen; ScanMarkup passes a null renderer and the print
    // engine instead.
    DrawTaper(renderer, c.b2, c.b1, kArrowSize, nullptr);
    DrawTaper(renderer, c.b1, c.b2, kArrowSize, nullptr);
    DrawLabel(renderer);
  }
  EndDraw(renderer);
}

// Prints the same segments and arrowheads as DrawMarkup, but as black polylines and without the
// point markers or the label. It does nothing when the engine is null or does not offer
// IVel_VectorCallback.
void KS_MarkupDistance::ScanMarkup(IKSGraphics*, bool force, LONG, LONG, LONG, LONG, IUnknown* printEngine) {
  if (!printEngine) return;
  ks::ComPtr<IVel_VectorCallback> sink;
  if (FAILED(printEngine->QueryInterface(IID_IVel_VectorCallback, sink.PutVoid())) || !sink) return;
  if (!Shown(force) || !firstSet_ || !secondSet_ || !(positionSet_ || editing_)) return;
  const Construction c = Build(true);
  const GP_Point<double> m = GP_Point<double>::Middle(c.b1, c.b2);
  auto segment = [&](const GP_Point<double>& a, const GP_Point<double>& b) { AddBlackPolyline(sink.Get(), {a, b}); };
  if (firstConnectorSet_) segment(firstConnector_, first_);
  segment(first_, c.a1);
  segment(c.b1, c.b2);
  segment(c.a2, second_);
  if (secondConnectorSet_) segment(second_, secondConnector_);
  segment(m, position_);
  DrawTaper(nullptr, c.b2, c.b1, kArrowSize, printEngine);
  DrawTaper(nullptr, c.b1, c.b2, kArrowSize, printEngine);
}

}  // namespace ombra
