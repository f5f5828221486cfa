// The draft angle on screen, on paper and in its markup element.
#include <algorithm>

#include "markups/src/kinds/markup_angle.h"
#include "markups/src/kinds/markup_draft_angle.h"
#include "markups/src/markup_draw_points.h"
#include "markups/src/markup_kind_xml.h"
#include "markups/src/markup_text.h"
#include "markups/src/markup_xml_writer.h"
#include "viewer3d/ivel_vector_callback.h"

namespace ombra {
namespace {

// The index is the value of direction_, and WriteXml and Parse both go through this table, so its
// order ties the number to the saved text: 1 is written as "Y" and read back as 1. Index d + 3 is
// the opposite of index d.
constexpr const char16_t* kDraftDirectionTexts[6] = {u"X", u"Y", u"Z", u"-X", u"-Y", u"-Z"};

// Opposite directions share a colour, since 4 (-Y) leaves 1, the same as Y. Adding 3 before the
// second remainder keeps negative input in range: -1 gives -1, then 2, and so the default colour.
GL_Color DraftAxisColour(int direction) {
  switch (((direction % 3) + 3) % 3) {
    case 0: return GL_Color(1, 0, 0);
    case 1: return GL_Color(0, 1, 0);
    default: return GL_Color(1, 1, 0);
  }
}

}  // namespace

void KS_Markup2PtDraftAngle::DrawMarkup(IKSGraphics* renderer, bool force, LONG, LONG, LONG, LONG) {
  if (!renderer || !Shown(force)) return;
  BeginDraw(renderer);
  // The lines and the arc need position_, so they wait until the label is placed or being moved.
  // The point markers further down need just their own point and so appear while picking is still
  // under way.
  if (firstSet_ && secondSet_ && (placed_ || editing_)) {
    const GL_Color& wide = wideLineColor_;
    renderer->SetColor(wide.Red(), wide.Green(), wide.Blue(), opacity_);
    renderer->BeginPrimitives(KSG_LINES);
    AddModelVertex(renderer, first_);
    AddModelVertex(renderer, second_);
    const GL_Color axis = DraftAxisColour(direction_);
    renderer->SetColor(axis.Red(), axis.Green(), axis.Blue(), 1.0f);
    // KSG_LINES takes its vertices in pairs, so second_ is added again to open the axis segment.
    // The colour set just before belongs to this pair, which stays opaque whatever opacity_ is.
    AddModelVertex(renderer, second_);
    AddModelVertex(renderer, axisEnd_);
    renderer->EndPrimitives();
    renderer->SetColor(wide.Red(), wide.Green(), wide.Blue(), opacity_);
    renderer->BeginPrimitives(KSG_LINE_STRIP);
    // The leader starts on the arc's side of the vertex, at distance r_ from second_ along
    // modelM_, and runs to the label. The taper drawn later uses the same two points.
    AddModelVertex(renderer, second_ + modelM_ * r_);
    AddModelVertex(renderer, position_);
    renderer->EndPrimitives();
    renderer->BeginPrimitives(KSG_LINE_STRIP);
    AddModelVertices(renderer, ArcPoints());
    renderer->EndPrimitives();
    renderer->SetColor(alertColor_.Red(), alertColor_.Green(), alertColor_.Blue(), opacity_);
    DrawTaper(renderer, second_ + modelM_ * r_, position_, kTaperSize, nullptr);
  }
  if (firstSet_) DrawPointMarker(renderer, first_, lineColor_);
  if (secondSet_) DrawPointMarker(renderer, second_, lineColor_);
  if (firstSet_ && secondSet_) {
    renderer->SetColor(lineColor_.Red(), lineColor_.Green(), lineColor_.Blue(), opacity_);
    DrawTaper(renderer, axisEnd_, second_, kTaperSize, nullptr);
    DrawLabel(renderer);
  }
  EndDraw(renderer);
}

void KS_Markup2PtDraftAngle::ScanMarkup(IKSGraphics*, bool force, LONG, LONG, LONG, LONG, IUnknown* printEngine) {
  if (!printEngine) return;
  ks::ComPtr<IVel_VectorCallback> sink;
  if (FAILED(printEngine->QueryInterface(IID_IVel_VectorCallback, sink.PutVoid())) || !sink) return;
  if (!Shown(force) || !firstSet_ || !secondSet_ || !(placed_ || editing_)) return;
  // Paper output is black throughout, so both legs go out as one polyline; on screen they are
  // separate segments because their colours differ.
  AddBlackPolyline(sink.Get(), {first_, second_, axisEnd_});
  AddBlackPolyline(sink.Get(), {second_ + modelM_ * r_, position_});
  AddBlackPolyline(sink.Get(), ArcPoints());
  // With a null renderer and the print engine passed instead, the same helper that draws the
  // arrowheads on screen serves the printout.
  DrawTaper(nullptr, second_ + modelM_ * r_, position_, kTaperSize, printEngine);
  DrawTaper(nullptr, axisEnd_, second_, kTaperSize, printEngine);
}

void KS_Markup2PtDraftAngle::WriteXml(MarkupXmlWriter& out) {
  WriteXmlHeader(out, false);
  out.SetAttributeInt("DECIMALS", decimals_);
  out.SetAttribute("ATYPE", AngleUnitText(angleUnit_));
  out.SetAttribute("DIRECTION", direction_ >= 0 && direction_ <= 5 ? kDraftDirectionTexts[direction_] : u"");
  out.SetAttribute("SHOWUNIT", showUnit_ ? "true" : "false");
  WriteKindPoint(out, "FIRST", first_);
  WriteKindPoint(out, "SECOND", second_);
  WriteKindPoint(out, "POSITION", position_);
}

bool KS_Markup2PtDraftAngle::Parse(IKsXmlNode* node) {
  ParseCommon(node);
  if (const auto decimals = ReadInt(GetXmlAttributeText(node, u"DECIMALS"))) decimals_ = *decimals;
  // The clamp stands outside the test, so a value held from before is bounded too: 9 becomes 6, -2
  // becomes 0.
  decimals_ = std::clamp(decimals_, 0, 6);
  showUnit_ = IsFalseText(GetXmlAttributeText(node, u"SHOWUNIT"), false) ? 0 : 1;
  // An absent unit keeps the present one, while a text that names no known unit falls back to
  // degrees.
  if (const ks::wstring atype = Limit(GetXmlAttributeText(node, u"ATYPE"), kAttributeLimit); !atype.empty())
    angleUnit_ = AngleUnitFromText(atype, false).value_or(ombraDegree);
  if (const ks::wstring dir = Limit(GetXmlAttributeText(node, u"DIRECTION"), kAttributeLimit); !dir.empty())
    for (int d = 0; d < 6; ++d)
      if (dir == kDraftDirectionTexts[d]) direction_ = d;
  // Points are read from three children upwards, one each for the two picks and the label. With
  // fewer, IsComplete judges the state the markup already had.
  if (KindChildCount(node) > 2) {
    ForEachKindChild(node, [&](ks::wstring_view name, IKsXmlNode* child) {
      if (IsKindChild(name, u"FIRST")) {
        if (ReadKindPoint(child, first_)) firstSet_ = true;
        UpdateFramePoints();
      } else if (IsKindChild(name, u"SECOND")) {
        if (ReadKindPoint(child, second_)) secondSet_ = true;
        UpdateFramePoints();
      } else if (IsKindChild(name, u"POSITION")) {
        if (ReadKindPoint(child, position_)) placed_ = true;
      }
    });
  }
  if (!IsComplete()) return false;
  // The geometry depends on both points and the label position, which may come in any order, so it
  // is computed after the loop and before the label is shown.
  ComputeGeometry();
  // The label follows the element read, as for every kind (also before the
  // markup is first filed).
  ShowParsed();
  return true;
}

// Just the label position is handed over to be changed; the measured points and the direction stay
// as they are.
bool KS_Markup2PtDraftAngle::MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) {
  return MixLabelPosition(t, first, second, GP_Point<double>(), position_);
}

}  // namespace ombra
