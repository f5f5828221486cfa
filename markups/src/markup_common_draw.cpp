// The markups' drawing helpers: the render states around a markup, its
// label, arrowheads and point markers.
#include "markups/src/markup_common.h"
#include "markups/src/markup_draw_points.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "viewer3d/ivel_vector_callback.h"

namespace ombra {

// Sets up the render state a markup is drawn with and draws its shared parts: label, tapered
// arrowhead, point marker and arc. BeginDraw sets smoothing, depth testing and line width, and
// EndDraw turns depth writing on. DrawTaper and DrawArc have two outputs: a print engine that
// offers a vector callback gets black polylines, and otherwise the renderer gets the geometry. The
// stayFront_ and editing_ flags decide in both BeginDraw and DrawPointMarker whether scene
// geometry can hide the markup.
void KS_MarkupCommon::BeginDraw(IKSGraphics* renderer) {
  renderer->EnableRenderState(KSG_POINT_SMOOTH);
  if (editing_) renderer->DisableRenderState(KSG_LINE_SMOOTH);
  if (stayFront_ || editing_)
    renderer->DisableRenderState(KSG_DEPTH_TEST);
  else
    renderer->EnableRenderState(KSG_DEPTH_TEST);
  renderer->SetLineWidth(1.0f);
  // inScene starts as true, so a query that leaves it untouched keeps the frame. A frame that has
  // left the scene is released before RecomputeIfRelative runs, so the recomputation no longer
  // sees it.
  if (referenceFrame_) {
    VARIANT_BOOL inScene = VARIANT_TRUE;
    referenceFrame_->get_InScene(&inScene);
    if (!inScene) {
      referenceFrame_ = nullptr;
      if (label_) label_->SetFrameMark(false);
      RecomputeIfRelative();
    }
  }
}

void KS_MarkupCommon::EndDraw(IKSGraphics* renderer) { renderer->EnableRenderState(KSG_DEPTH_MASK); }

void KS_MarkupCommon::DrawLabel(IKSGraphics* renderer) {
  if (!label_) return;
  // Refreshed from xtext_ on each draw, so setting or removing the extra text needs no separate
  // update of the label.
  label_->SetExtraTextFlag(xtext_ != nullptr);
  renderer->BeginDrawLabel();
  // The static_cast comes first because reinterpret_cast never adjusts an address: the renderer
  // must get the GL_TextLabel part of the object.
  renderer->DrawTextLabel(reinterpret_cast<LONG*>(static_cast<GL_TextLabel*>(label_.get())), 1.0f);
  renderer->EndDrawLabel();
}

// Draws four equal segments of widths 1, 3, 5 and 7 and returns where the last one ends. A segment
// is the tip-to-toward distance times size / 30, so the length scales with that distance: points 1
// apart with size 3 give segments of 0.1 and a return value 0.4 from the tip. The end point is
// computed even if there is nothing to draw on.
GP_Point<double> KS_MarkupCommon::DrawTaper(IKSGraphics* renderer, const GP_Point<double>& tip,
                                            const GP_Point<double>& toward, double size, IUnknown* printEngine) {
  const GP_Vector<double> step = (tip - toward) * (size / 30.0);
  ks::ComPtr<IVel_VectorCallback> sink;
  // A missing engine, or one without this interface, leaves sink null and the renderer branch
  // takes over.
  if (printEngine) printEngine->QueryInterface(IID_IVel_VectorCallback, sink.PutVoid());
  GP_Point<double> from = tip;
  static constexpr float kWidths[] = {1, 3, 5, 7};
  for (float width : kWidths) {
    // Each segment runs from the tip side toward the given point.
    const GP_Point<double> to = from - step;
    if (sink) {
      const double points[6] = {from.x, from.y, from.z, to.x, to.y, to.z}, black[3] = {0, 0, 0};
      sink->AddPolyline(2, points, black, 0, static_cast<int>(width));
    } else if (renderer) {
      renderer->SetLineWidth(width);
      renderer->BeginPrimitives(KSG_LINES);
      AddModelVertices(renderer, {from, to});
      renderer->EndPrimitives();
    }
    from = to;
  }
  if (renderer && !sink) renderer->SetLineWidth(1.0f);
  return from;
}

void KS_MarkupCommon::DrawPointMarker(IKSGraphics* renderer, const GP_Point<double>& point, const GL_Color& colour) {
  double sx = 0, sy = 0, sz = 0;
  renderer->GetScreenCoordinates(point.x, point.y, point.z, &sx, &sy, &sz);
  double depth = 0;
  if (stayFront_ || editing_) {
    renderer->DisableRenderState(KSG_DEPTH_TEST);
  } else {
    float nearClip = 0, farClip = 1;
    renderer->GetNearClip(&nearClip);
    renderer->GetFarClip(&farClip);
    // Maps the projected depth linearly onto the clip range and negates it: with near 1, far 101
    // and sz 0.5 the marker lies at -51. With depth testing off, depth simply stays 0.
    depth = -(nearClip + (farClip - nearClip) * sz);
    renderer->EnableRenderState(KSG_DEPTH_TEST);
    renderer->EnableRenderState(KSG_DEPTH_MASK);
  }
  renderer->EnableScreenSpace(VARIANT_TRUE);
  VARIANT_BOOL smooth = VARIANT_FALSE;
  renderer->SmoothPointSupported(&smooth);
  const float x = float(sx), y = float(sy), z = float(depth);
  // Both branches draw black first and the colour on top, which leaves a dark rim: points of size
  // 6 and 4, or squares with sides of 3 and 2 where smooth points are not supported.
  if (smooth) {
    renderer->SetColor(0, 0, 0, opacity_);
    renderer->SetPointSize(6);
    renderer->BeginPrimitives(KSG_POINTS);
    renderer->AddVertex(x, y, z);
    renderer->EndPrimitives();
    renderer->SetColor(colour.Red(), colour.Green(), colour.Blue(), opacity_);
    renderer->SetPointSize(4);
    renderer->BeginPrimitives(KSG_POINTS);
    renderer->AddVertex(x, y, z);
    renderer->EndPrimitives();
  } else {
    auto square = [&](float half) {
      renderer->BeginPrimitives(KSG_QUADS);
      renderer->AddVertex(x - half, y - half, z);
      renderer->AddVertex(x + half, y - half, z);
      renderer->AddVertex(x + half, y + half, z);
      renderer->AddVertex(x - half, y + half, z);
      renderer->EndPrimitives();
    };
    renderer->SetColor(0, 0, 0, opacity_);
    square(1.5f);
    renderer->SetColor(colour.Red(), colour.Green(), colour.Blue(), opacity_);
    square(1.0f);
  }
  renderer->DisableScreenSpace();
}

void KS_MarkupCommon::DrawArc(IKSGraphics* renderer, const GP_Point<double>& centre, const GP_Vector<double>& from,
                              const GP_Vector<double>& to, double radius, IUnknown* printEngine) {
  // Takes from and to as unit vectors. Rounding can push their dot product just past 1, where acos
  // would return NaN, hence the clamp.
  const double angle = std::acos(std::clamp(from.Dot(to), -1.0, 1.0));
  std::vector<GP_Point<double>> points;
  // Blends the two directions linearly, then normalises and scales by radius, so that the points
  // lie on the circle and not on the chord.
  auto at = [&](double s) { return centre + GP_Vector<double>(GP_UnitVector<double>(from * (1 - s) + to * s)) * radius; };
  if (angle > 0) {
    // One step covers pi / 40, or 4.5 degrees: for a right angle it is 0.05, about 20 segments.
    // The loop stops short of 1, and the exact end point is added afterwards.
    const double step = (3.14159265358979323846 / 40) / angle;
    for (double s = 0; s < 1; s += step) points.push_back(at(s));
  } else {
    points.push_back(at(0));
  }
  points.push_back(at(1));
  ks::ComPtr<IVel_VectorCallback> sink;
  if (printEngine) printEngine->QueryInterface(IID_IVel_VectorCallback, sink.PutVoid());
  if (sink) {
    AddBlackPolyline(sink.Get(), points);
    return;
  }
  if (!renderer) return;
  // The wide line goes first, so the thin one on top keeps an outline of one unit on either side.
  for (const auto& [width, colour] : {std::pair{3.0f, wideLineColor_}, std::pair{1.0f, lineColor_}}) {
    renderer->SetLineWidth(width);
    renderer->SetColor(colour.Red(), colour.Green(), colour.Blue(), opacity_);
    renderer->BeginPrimitives(KSG_LINE_STRIP);
    AddModelVertices(renderer, points);
    renderer->EndPrimitives();
  }
  renderer->SetLineWidth(1.0f);
}

}  // namespace ombra
