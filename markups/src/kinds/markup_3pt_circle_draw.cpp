// The three-point circle on screen, on paper and in its markup element.
#include <algorithm>
#include <vector>

#include "markups/src/kinds/markup_3pt_circle.h"
#include "markups/src/markup_draw_points.h"
#include "markups/src/markup_kind_xml.h"
#include "markups/src/markup_text.h"
#include "markups/src/markup_xml_writer.h"
#include "viewer3d/ivel_vector_callback.h"

namespace ombra {

// Works for two callers: DrawMarkup passes a renderer and no print engine, ScanMarkup a print
// engine and a null renderer. The renderer may therefore be used directly only where sink is
// empty.
void KS_Markup3PtCircle::Figure(IKSGraphics* renderer, IUnknown* printEngine) {
  ks::ComPtr<IVel_VectorCallback> sink;
  if (printEngine) printEngine->QueryInterface(IID_IVel_VectorCallback, sink.PutVoid());
  auto line = [&](const std::vector<GP_Point<double>>& points) {
    if (sink) {
      AddBlackPolyline(sink.Get(), points);
      return;
    }
    renderer->SetColor(lineColor_.Red(), lineColor_.Green(), lineColor_.Blue(), opacity_);
    renderer->BeginPrimitives(KSG_LINE_STRIP);
    AddModelVertices(renderer, points);
    renderer->EndPrimitives();
  };
  auto alert = [&] {
    if (!sink) renderer->SetColor(alertColor_.Red(), alertColor_.Green(), alertColor_.Blue(), opacity_);
  };
  const GP_Point<double>& c = centre_;
  if (notAvailable_) {
    // With no circle, centre_ is the first point, so the line joins it to the label. The
    // directions below are not needed and would be zero for that point.
    line({position_, c});
    alert();
    DrawTaper(renderer, c, position_, 0.6, printEngine);
    return;
  }
  // Unit directions from the centre to the points. The two arcs from e1 by way of e2 to e3 are
  // drawn in both modes.
  const GP_Vector<double> e1 = (p_[0] - c).Normalized(), e2 = (p_[1] - c).Normalized(), e3 = (p_[2] - c).Normalized();
  DrawArc(renderer, c, e1, e2, radius_, printEngine);
  DrawArc(renderer, c, e2, e3, radius_, printEngine);
  if (!drawArc_) {
    // The opposite directions close the circle. For points at 0, 60 and 120 degrees, these four
    // arcs run 120 to 180, 180 to 240, 240 to 300 and 300 to 360.
    DrawArc(renderer, c, e3, -e1, radius_, printEngine);
    DrawArc(renderer, c, -e1, -e2, radius_, printEngine);
    DrawArc(renderer, c, -e2, -e3, radius_, printEngine);
    DrawArc(renderer, c, -e3, e1, radius_, printEngine);
    const GP_Vector<double> r1 = p_[0] - c;
    // For a centre at the origin and a first point at (10,0,0), the line runs from the label to
    // (12,0,0), then through the centre to (-10,0,0).
    line({position_, c + r1 * 1.2, c, c - r1});
    alert();
    DrawTaper(renderer, c - r1, p_[0], 0.5, printEngine);
    DrawTaper(renderer, p_[0], c - r1, 0.5, printEngine);
  } else {
    // The leader meets the radius of the second point halfway out, then follows it to the circle:
    // with radius 10, at 5 and then 10 from the centre.
    line({position_, c + e2 * (0.5 * radius_), c + e2 * radius_});
    alert();
    DrawTaper(renderer, c + e2 * radius_, c, 0.6, printEngine);
  }
}

void KS_Markup3PtCircle::DrawMarkup(IKSGraphics* renderer, bool force, LONG, LONG, LONG, LONG) {
  if (!renderer || !Shown(force)) return;
  BeginDraw(renderer);
  // Markers appear from the first point on, while the figure and label wait for a centre.
  for (int i = 0; i < 3; ++i)
    if (pSet_[i]) DrawPointMarker(renderer, p_[i], lineColor_);
  if (centreValid_) {
    DrawPointMarker(renderer, centre_, lineColor_);
    if (PointsSet()) Figure(renderer, nullptr);
    DrawLabel(renderer);
  }
  EndDraw(renderer);
}

void KS_Markup3PtCircle::ScanMarkup(IKSGraphics*, bool force, LONG, LONG, LONG, LONG, IUnknown* printEngine) {
  if (!printEngine) return;
  ks::ComPtr<IVel_VectorCallback> sink;
  // Checked before Figure, which would turn to its null renderer if the engine lacked this
  // interface.
  if (FAILED(printEngine->QueryInterface(IID_IVel_VectorCallback, sink.PutVoid())) || !sink) return;
  if (!Shown(force) || !centreValid_ || !PointsSet()) return;
  Figure(nullptr, printEngine);
}

void KS_Markup3PtCircle::WriteXml(MarkupXmlWriter& out) {
  WriteXmlHeader(out, true);
  out.SetAttributeInt("DECIMALS", decimals_);
  out.SetAttribute("SHOWUNIT", showUnit_ ? "true" : "false");
  out.SetAttribute("CTYPE", drawArc_ ? "Arc" : "Circle");
  out.SetAttribute("DTYPE", displayType_ == ombraRadius ? "Radius" : displayType_ == ombraArcLength ? "ArcLength" : "Diameter");
  WriteKindPoint(out, "POINT1", p_[0]);
  WriteKindPoint(out, "POINT2", p_[1]);
  WriteKindPoint(out, "POINT3", p_[2]);
  WriteKindPoint(out, "POSITION", position_);
}

bool KS_Markup3PtCircle::Parse(IKsXmlNode* node) {
  ParseCommon(node);
  if (const auto decimals = ReadInt(GetXmlAttributeText(node, u"DECIMALS"))) decimals_ = *decimals;
  decimals_ = std::clamp(decimals_, 0, 6);
  showUnit_ = IsFalseText(GetXmlAttributeText(node, u"SHOWUNIT"), false) ? 0 : 1;
  // Text other than Arc means a circle. Arc presets the radius display, so DTYPE has to be read
  // afterwards to override it; an element with Arc and no DTYPE shows the radius.
  drawArc_ = false;
  if (Limit(GetXmlAttributeText(node, u"CTYPE"), kAttributeLimit) == u"Arc") {
    drawArc_ = true;
    displayType_ = ombraRadius;
  }
  const ks::wstring dtype = GetXmlAttributeText(node, u"DTYPE");
  if (dtype == u"Radius")
    displayType_ = ombraRadius;
  else if (dtype == u"Diameter")
    displayType_ = ombraDiameter;
  else if (dtype == u"ArcLength")
    displayType_ = ombraArcLength;
  if (KindChildCount(node) > 2) {
    ForEachKindChild(node, [&](ks::wstring_view name, IKsXmlNode* child) {
      // A flag is raised only when the name matches and the point could be read. Flags are not
      // cleared first.
      for (int i = 0; i < 3; ++i)
        if (IsKindChild(name, i == 0 ? u"POINT1" : i == 1 ? u"POINT2" : u"POINT3") && ReadKindPoint(child, p_[i]))
          pSet_[i] = true;
      if (IsKindChild(name, u"POSITION") && ReadKindPoint(child, position_)) placed_ = true;
    });
  }
  // Needs three points and a position. On failure the attributes already read stay in the fields.
  if (!IsComplete()) return false;
  ComputeCircle();
  // The label follows the element read, as for every kind.
  ShowParsed();
  return true;
}

bool KS_Markup3PtCircle::MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) {
  // Only the label position is blended; the points and the circle keep their values.
  return MixLabelPosition(t, first, second, GP_Point<double>(), position_);
}

}  // namespace ombra
