// The free edge on screen (the yellow chain, then the marker, the leader,
// the arrowhead and the label once the chain is ready) and its element.
#include <algorithm>

#include "markups/src/kinds/markup_free_edge.h"
#include "markups/src/markup_draw_points.h"
#include "markups/src/markup_kind_xml.h"
#include "markups/src/markup_text.h"
#include "markups/src/markup_xml_writer.h"

namespace ombra {

void KS_MarkupFreeEdge::DrawMarkup(IKSGraphics* renderer, bool force, LONG, LONG, LONG, LONG) {
  if (!Shown(force) || !renderer) return;
  BeginDraw(renderer);
  // The chain is always yellow and opaque.
  renderer->SetLineWidth(2.0f);
  renderer->SetColor(250 / 255.0f, 250 / 255.0f, 5 / 255.0f, 1.0f);
  renderer->BeginPrimitives(KSG_LINE_STRIP);
  AddModelVertices(renderer, edgePoints_);
  renderer->EndPrimitives();
  if (ChainReady()) {
    DrawPointMarker(renderer, anchor_, lineColor_);
    renderer->SetLineWidth(1.0f);
    renderer->SetColor(0.98f, 0.98f, 0.98f, 1.0f);
    renderer->BeginPrimitives(KSG_LINE_STRIP);
    AddModelVertices(renderer, {anchor_, position_});
    renderer->EndPrimitives();
    renderer->SetColor(alertColor_.Red(), alertColor_.Green(), alertColor_.Blue(), opacity_);
    DrawTaper(renderer, anchor_, position_, kArrowSize, nullptr);
    DrawLabel(renderer);
  }
  EndDraw(renderer);
}

void KS_MarkupFreeEdge::WriteXml(MarkupXmlWriter& out) {
  WriteXmlHeader(out, true);
  out.SetAttributeInt("DECIMALS", decimals_);
  out.SetAttribute("SHOWUNIT", showUnit_ ? "true" : "false");
  out.SetAttribute("PTYPE", displayType_ == ksCenter ? "Center" : "Length");
  WriteKindPoint(out, "POSITION", position_);
  // Parse refuses an empty chain element but takes an element without one:
  // a markup without points is saved without it, so that it opens again.
  if (edgePoints_.empty()) return;
  out.BeginElement("EDGEPOINTS");
  for (const GP_Point<double>& p : edgePoints_) WriteKindPoint(out, "POINT3D", p);
  out.EndElement();
}

// The element's chain replaces the markup's (and any edge object it held),
// so an element read twice does not double the chain.
bool KS_MarkupFreeEdge::Parse(IKsXmlNode* node) {
  ParseCommon(node);
  if (const auto decimals = ReadInt(GetXmlAttributeText(node, u"DECIMALS"))) decimals_ = std::clamp(*decimals, 0, 6);
  showUnit_ = IsFalseText(GetXmlAttributeText(node, u"SHOWUNIT"), false) ? 0 : 1;
  const ks::wstring ptype = Limit(GetXmlAttributeText(node, u"PTYPE"), kAttributeLimit);
  if (ptype == u"Length") {
    displayType_ = ksLength;
    centerOfSlot_ = false;
  } else if (ptype == u"Center") {
    displayType_ = ksCenter;
    centerOfSlot_ = true;
  } else if (ptype.empty()) {
    displayType_ = ksLength;
  }
  if (KindChildCount(node) == 0) return false;
  bool chainRead = true;
  std::vector<GP_Point<double>> points;
  bool hasChain = false;
  ForEachKindChild(node, [&](ks::wstring_view name, IKsXmlNode* child) {
    if (IsKindChild(name, u"POSITION")) {
      if (ReadKindPoint(child, position_)) placed_ = true;
    } else if (IsKindChild(name, u"EDGEPOINTS")) {
      if (KindChildCount(child) == 0) chainRead = false;
      hasChain = true;
      ForEachKindChild(child, [&](ks::wstring_view, IKsXmlNode* pointNode) {
        GP_Point<double> p;
        if (ReadKindPoint(pointNode, p)) points.push_back(p);
      });
    }
  });
  if (!chainRead) return false;
  if (hasChain) {
    edge_ = nullptr;
    edgePoints_ = std::move(points);
  }
  ComputeEdge();
  ShowParsed();
  loadedPosition_ = position_;
  return true;
}

// State interpolation between two saved views: the label moves.
bool KS_MarkupFreeEdge::MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) {
  return MixLabelPosition(t, first, second, loadedPosition_, position_);
}

}  // namespace ombra
