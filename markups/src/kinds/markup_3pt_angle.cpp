/*
 * Turns three points and a label position into an angle measurement that is drawn, printed, edited
 * and stored as XML. ComputeGeometry derives the leg directions, arc radius, angle and bisector
 * from the points, and drawing, print scanning and the label text read those cached results
 * instead of the points' angle itself. Points arrive through picks, XML or the automation setters
 * and raise the same set flags; with all three set the label follows the mouse until placed_ is
 * true. Code that changes a point or flip_ therefore has to refresh the geometry before the
 * results are used again.
 */
#include "markups/src/kinds/markup_3pt_angle.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "markups/src/kinds/markup_angle.h"
#include "markups/src/markup_draw_points.h"
#include "markups/src/markup_kind_xml.h"
#include "markups/src/markup_text.h"
#include "markups/src/markup_xml_writer.h"
#include "markups/src/module_state.h"
#include "markups/src/orbis_link.h"
#include "platform/ui/menu.h"
#include "viewer3d/ivel_vector_callback.h"

namespace ombra {
namespace {
constexpr double kThreePointPi = 3.14159265358979323846;
}  // namespace

KS_Markup3PtAngle::KS_Markup3PtAngle() {
  labelColor_ = Module().markupColors[0];
  unit_ = -1;  // the kind shows no length unit
  // Puts the markup among those the graph draws in its pass with flag 1, after the model.
  stayFront_ = true;
  MarkChanged();
}

bool KS_Markup3PtAngle::InitMarkup(IUnknown* graph, IUnknown* control, IUnknown*) {
  if (!CommonInit(graph, control)) return false;
  BuildContextMenu(u"3Pt Angle");
  // Does nothing until all three points are set, so a markup still to be picked passes through
  // here unchanged.
  ComputeGeometry();
  MarkReady();
  return true;
}

// Rebuilds every derived field from the three points and flip_, so repeated calls give the same
// result. With a point missing it returns early and the former values stay.
void KS_Markup3PtAngle::ComputeGeometry() {
  if (!PointsSet()) return;
  a_ = first_ - vertex_;
  b_ = second_ - vertex_;
  ua_ = a_.Normalized();
  ub_ = b_.Normalized();
  // The arc radius is tied to the shorter leg so that the arc stays within both: legs of 10 and 4
  // give 1.2.
  r_ = 0.3 * std::min(a_.Length(), b_.Length());
  // Clamped: legs a rounding off parallel would make arccos NaN.
  theta_ = ClampedAcos(ua_.Dot(ub_));
  // Within about 1e-6 of a straight angle ua_ + ub_ nearly vanishes and has no usable direction,
  // so the bisector is built as a perpendicular to ua_ instead.
  if (theta_ >= 3.141591653589793 && theta_ <= 3.1415936535897933) {
    const GP_Vector<double> x(1, 0, 0), y(0, 1, 0);
    const double ax = std::fabs(kThreePointPi / 2 - ClampedAcos(x.Dot(ua_)));
    const double ay = std::fabs(kThreePointPi / 2 - ClampedAcos(y.Dot(ua_)));
    // ax and ay tell how far each axis is from perpendicular to ua_, and the cross product uses
    // the one closer to perpendicular, which cannot be parallel to ua_. For ua_ = (1,0,0), ax is
    // 1.571 and ay 0, so y is taken and m_ becomes (0,0,1).
    m_ = (ay > ax ? ua_.Cross(x) : ua_.Cross(y)).Normalized();
  } else {
    m_ = (ua_ + ub_).Normalized();
  }
  // For the reflex angle the bisector turns to the other side and the legs trade places: an inner
  // 60 degrees becomes 300. From then on a_ and ua_ belong to the second point, so they must not
  // be paired with first_. An exactly straight angle stays at pi without a swap.
  if (!flip_) {
    m_ = -m_;
    if (theta_ < kThreePointPi) {
      std::swap(a_, b_);
      std::swap(ua_, ub_);
      theta_ = 2 * kThreePointPi - ClampedAcos(ua_.Dot(ub_));
    }
  }
}

// The order matters: the text is made from the theta_ just computed, and the label is placed once
// its new text is known. When no value text comes back the label keeps its old one.
void KS_Markup3PtAngle::Recompute() {
  ComputeGeometry();
  if (const std::optional<ks::wstring> value = AngleValueText(theta_, angleUnit_, decimals_, showUnit_ != 0, true))
    SetLabelText(angleUnit_ == ombraDegreeMinSec ? *value + u" " : *value);
  PlaceLabel(position_);
}

std::vector<GP_Point<double>> KS_Markup3PtAngle::ArcPoints() const {
  std::vector<GP_Point<double>> points;
  constexpr double kMin = 1e-6;
  if (flip_) {
    // An obtuse arc is drawn in two halves through m_. Near 180 degrees the two legs alone do not
    // define a plane, and the bisector supplies it.
    if (ClampedAcos(ua_.Dot(ub_)) > 1.5707963267948966) {
      AppendArcPiece(points, vertex_, r_, ua_, m_, kMin);
      AppendArcPiece(points, vertex_, r_, m_, ub_, kMin);
    } else {
      AppendArcPiece(points, vertex_, r_, ua_, ub_, kMin);
    }
  } else {
    // The reflex arc goes round by way of the legs' opposite directions, so for an inner angle
    // between 0 and 180 each piece stays under 180. With 60 degrees inside, the pieces are 120, 60
    // and 120, together 300.
    AppendArcPiece(points, vertex_, r_, ua_, -ub_, kMin);
    AppendArcPiece(points, vertex_, r_, -ub_, -ua_, kMin);
    AppendArcPiece(points, vertex_, r_, -ua_, ub_, kMin);
  }
  return points;
}

// Serves both outputs: DrawMarkup passes a renderer and no print engine, ScanMarkup the reverse.
// m_ already points into the measured opening, so neither branch reverses it.
void KS_Markup3PtAngle::Tapers(IKSGraphics* renderer, IUnknown* printEngine) {
  const GP_Point<double> tipA = vertex_ + ua_ * r_, tipB = vertex_ + ub_ * r_;
  if (flip_) {
    const GP_Point<double> inner = vertex_ + m_ * (1.2 * r_);
    DrawTaper(renderer, tipA, inner, kTaperSize, printEngine);
    DrawTaper(renderer, tipB, inner, kTaperSize, printEngine);
  } else {
    DrawTaper(renderer, tipA, vertex_ + m_ * r_ + ua_ * (1.8 * r_), kTaperSize, printEngine);
    DrawTaper(renderer, tipB, vertex_ + m_ * r_ + ub_ * (1.8 * r_), kTaperSize, printEngine);
  }
}

void KS_Markup3PtAngle::DrawMarkup(IKSGraphics* renderer, bool force, LONG, LONG, LONG, LONG) {
  if (!renderer || !Shown(force)) return;
  BeginDraw(renderer);
  // Legs, leader and arc need all three points, because the derived fields mean nothing before
  // that. The markers below test their own flags, so each picked point shows at once while placing
  // goes on.
  if (PointsSet() && (placed_ || editing_)) {
    renderer->SetColor(wideLineColor_.Red(), wideLineColor_.Green(), wideLineColor_.Blue(), opacity_);
    renderer->BeginPrimitives(KSG_LINE_STRIP);
    AddModelVertices(renderer, {first_, vertex_, second_});
    renderer->EndPrimitives();
    renderer->BeginPrimitives(KSG_LINE_STRIP);
    AddModelVertices(renderer, {vertex_ + m_ * r_, position_});
    renderer->EndPrimitives();
    renderer->BeginPrimitives(KSG_LINE_STRIP);
    AddModelVertices(renderer, ArcPoints());
    renderer->EndPrimitives();
    renderer->SetColor(alertColor_.Red(), alertColor_.Green(), alertColor_.Blue(), opacity_);
    Tapers(renderer, nullptr);
  }
  if (firstSet_) DrawPointMarker(renderer, first_, lineColor_);
  if (secondSet_) DrawPointMarker(renderer, second_, lineColor_);
  if (vertexSet_) DrawPointMarker(renderer, vertex_, lineColor_);
  if (PointsSet()) DrawLabel(renderer);
  EndDraw(renderer);
}

// Sends the same legs, leader, arc and arrowheads as DrawMarkup, but as black polylines to the
// print engine's vector callback. An engine without that interface gets nothing. Point markers and
// the label are not sent from here.
void KS_Markup3PtAngle::ScanMarkup(IKSGraphics*, bool force, LONG, LONG, LONG, LONG, IUnknown* printEngine) {
  if (!printEngine) return;
  ks::ComPtr<IVel_VectorCallback> sink;
  if (FAILED(printEngine->QueryInterface(IID_IVel_VectorCallback, sink.PutVoid())) || !sink) return;
  if (!Shown(force) || !PointsSet() || !(placed_ || editing_)) return;
  AddBlackPolyline(sink.Get(), {first_, vertex_, second_});
  AddBlackPolyline(sink.Get(), {vertex_ + m_ * r_, position_});
  AddBlackPolyline(sink.Get(), ArcPoints());
  Tapers(nullptr, printEngine);
}

// Context menu.

void KS_Markup3PtAngle::AddMenuItems() {
  BuildAngleMenu();
  // Command 200 is handled in EvRButtonDown. A new item needs a case there too, or its choice
  // falls to the default and changes nothing.
  InsertMenuW(contextMenu_, 1, MF_BYPOSITION | MF_STRING, 200, u"Flip Angle");
  InsertMenuW(contextMenu_, 2, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  InsertMenuW(contextMenu_, 3, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(angleMenu_), u"Units");
}

void KS_Markup3PtAngle::PrepareMenu() { PrepareAngleMenu(angleUnit_); }

// Has two roles: with three points and the label still loose, a click switches between inner and
// reflex angle; on a complete markup it opens the menu. In between, with only some points picked,
// it reports the click as not handled.
bool KS_Markup3PtAngle::EvRButtonDown(LONG x, LONG y) {
  if (!firstSet_) return false;
  if (PointsSet() && !placed_) {
    flip_ = !flip_;
    Recompute();
    return true;
  }
  if (!IsComplete()) return false;
  int command = 0;
  // A false result leaves the command to this kind. An unknown command, including 0, clears
  // chosen, so the control is not told of a change.
  if (!TrackContextMenu(x, y, command)) {
    bool chosen = true;
    switch (command) {
      case 200: flip_ = !flip_; break;
      case 500: angleUnit_ = ombraDegree; break;
      case 510: angleUnit_ = ombraRadians; break;
      case 520: angleUnit_ = ombraDegreeMinSec; break;
      case 530: angleUnit_ = ombraGrads; break;
      default: chosen = false;
    }
    if (chosen && control_) control_->MarkupComplete(GetUnknown());
  }
  Recompute();
  PrepareMenu();
  return true;
}

// Placing.

bool KS_Markup3PtAngle::BeginAutocomplete() {
  if (!control_) return false;
  if (PointsSet()) {
    FollowMouseFrom(position_, GP_Point<double>::Middle(first_, second_));
  } else {
    OrbisLink(control_.Get()).PickingType(u"Points");
  }
  return true;
}

// Each pick fills one missing point in the order first, vertex, second; the else-if chain keeps
// one pick from filling two.
bool KS_Markup3PtAngle::EvPick(LONG) {
  if (!ready_ || !control_) return false;
  double x = 0, y = 0, z = 0;
  if (!OrbisLink(control_.Get()).PickGetPoint(x, y, z)) return false;
  bool handled = false;
  if (!firstSet_) {
    SetFirstPoint(x, y, z);
    handled = true;
  } else if (!vertexSet_) {
    SetVertexPoint(x, y, z);
    handled = true;
  } else if (!secondSet_) {
    SetSecondPoint(x, y, z);
  }
  if (PointsSet()) {
    // The setters recompute only once the label is placed, so during placing the geometry has to
    // be brought up to date here.
    ComputeGeometry();
    if (!placed_) FollowMouseFrom(position_, GP_Point<double>::Middle(first_, second_));
  }
  return handled;
}

bool KS_Markup3PtAngle::EvMouseMoveRay(const GP_Point<double>& start, const GP_UnitVector<double>& dir) {
  if (!ready_ || placed_) return false;
  MoveLabelAlongRay(position_, start, dir, Module().angleLabelDepth, placingStart_, 0.99);
  return true;
}

bool KS_Markup3PtAngle::EvLButtonUp(LONG, LONG) { return EndEditingOnRelease(); }

void KS_Markup3PtAngle::GoMouseEditingTo(bool on) {
  // Raised at each start of mouse placing; EvMouseMoveRay hands the flag on to MoveLabelAlongRay.
  if (on) placingStart_ = true;
  PlaceByMouse(on, placed_);
}

void KS_Markup3PtAngle::GoEditingTo(bool on) {
  // Leaving editing with all three points fixes the label where it is, which makes IsComplete
  // true. With a point missing the markup stays incomplete.
  if (!on && PointsSet()) placed_ = true;
  EditingRecomputedOnEntry(on);
}

bool KS_Markup3PtAngle::PickMarkupPoint(IKSGraphics* renderer, LONG sx, LONG sy, double& x, double& y, double& z) {
  if (!renderer || !ready_ || !IsComplete()) return false;
  // Offers only the three measured points for picking, not the label position.
  return PickScreenPoint(renderer, std::array{first_, second_, vertex_}, sx, sy, x, y, z);
}

void KS_Markup3PtAngle::ExtendLimits(GP_Point<double>& min, GP_Point<double>& max) {
  auto extend = [&](const GP_Point<double>& p) {
    min.x = std::min(min.x, p.x), min.y = std::min(min.y, p.y), min.z = std::min(min.z, p.z);
    max.x = std::max(max.x, p.x), max.y = std::max(max.y, p.y), max.z = std::max(max.z, p.z);
  };
  // Points not yet set still hold the origin and would stretch the box to it, hence the test on
  // each flag.
  if (firstSet_) extend(first_);
  if (secondSet_) extend(second_);
  if (vertexSet_) extend(vertex_);
  if (PointsSet()) extend(position_);
}

// XML.

void KS_Markup3PtAngle::WriteXml(MarkupXmlWriter& out) {
  WriteXmlHeader(out, false);
  out.SetAttributeInt("DECIMALS", decimals_);
  out.SetAttribute("SHOWUNIT", showUnit_ ? "true" : "false");
  out.SetAttribute("ATYPE", AngleUnitText(angleUnit_));
  WriteKindPoint(out, "FIRST", first_);
  WriteKindPoint(out, "SECOND", second_);
  WriteKindPoint(out, "VERTEX", vertex_);
  WriteKindPoint(out, "POSITION", position_);
}

bool KS_Markup3PtAngle::Parse(IKsXmlNode* node) {
  ParseCommon(node);
  if (const auto decimals = ReadInt(GetXmlAttributeText(node, u"DECIMALS"))) decimals_ = *decimals;
  // Also bounds a value kept from before when the attribute is absent; a DECIMALS of 9 becomes 6.
  decimals_ = std::clamp(decimals_, 0, 6);
  showUnit_ = IsFalseText(GetXmlAttributeText(node, u"SHOWUNIT"), false) ? 0 : 1;
  // An absent ATYPE keeps the current unit, while an unrecognised one selects degrees.
  if (const ks::wstring atype = Limit(GetXmlAttributeText(node, u"ATYPE"), kAttributeLimit); !atype.empty())
    angleUnit_ = AngleUnitFromText(atype, false).value_or(ombraDegree);
  // With fewer than three children none is read. Three are still not enough for a fresh markup:
  // without POSITION placed_ stays false and the parse fails below.
  if (KindChildCount(node) > 2) {
    ForEachKindChild(node, [&](ks::wstring_view name, IKsXmlNode* child) {
      if (IsKindChild(name, u"FIRST")) {
        if (ReadKindPoint(child, first_)) firstSet_ = true;
      } else if (IsKindChild(name, u"SECOND")) {
        if (ReadKindPoint(child, second_)) secondSet_ = true;
      } else if (IsKindChild(name, u"VERTEX")) {
        if (ReadKindPoint(child, vertex_)) vertexSet_ = true;
      } else if (IsKindChild(name, u"POSITION")) {
        if (ReadKindPoint(child, position_)) placed_ = true;
      }
    });
  }
  if (!IsComplete()) return false;
  // The label follows the element read, as for every kind.
  ShowParsed();
  return true;
}

// Blends only the label position between the two states; the measured points, and with them the
// angle, stay as they are.
bool KS_Markup3PtAngle::MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) {
  return MixLabelPosition(t, first, second, GP_Point<double>(), position_);
}

// Automation.

HRESULT KS_Markup3PtAngle::get_AngleUnit(BSTR* value) { return KindOutText(value, AngleUnitText(angleUnit_)); }

HRESULT KS_Markup3PtAngle::put_AngleUnit(BSTR value) {
  return ks::Guarded([&] {
    angleUnit_ = AngleUnitFromText(Limit(ks::BstrView(value), 255), true).value_or(ombraDegree);
    if (secondSet_ && placed_) Recompute();
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_Markup3PtAngle::SetPosition(double x, double y, double z) {
  return PlaceLabelAt(position_, placed_, x, y, z);
}

// While the label is still loose this only stores the point. Once placed, moving the point also
// refreshes the geometry and the label text. Setting drawable_ lets the markup show without force.
HRESULT KS_Markup3PtAngle::SetFirstPoint(double x, double y, double z) {
  first_ = GP_Point<double>(x, y, z);
  firstSet_ = true;
  return ks::Guarded([&] {
    if (secondSet_ && vertexSet_ && placed_) Recompute();
    drawable_ = true;
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_Markup3PtAngle::SetSecondPoint(double x, double y, double z) {
  second_ = GP_Point<double>(x, y, z);
  secondSet_ = true;
  return ks::Guarded([&] {
    if (firstSet_ && vertexSet_ && placed_) Recompute();
    drawable_ = true;
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_Markup3PtAngle::SetVertexPoint(double x, double y, double z) {
  vertex_ = GP_Point<double>(x, y, z);
  vertexSet_ = true;
  return ks::Guarded([&] {
    if (firstSet_ && secondSet_ && placed_) Recompute();
    drawable_ = true;
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_Markup3PtAngle::SetFlipAngle(VARIANT_BOOL flip) {
  return ks::Guarded([&] {
    // Only VARIANT_TRUE (-1) selects the inner angle; any other value, 1 included, selects the
    // reflex one.
    flip_ = flip == VARIANT_TRUE;
    Recompute();  // recomputes the geometry first
    MarkChanged();
    return S_OK;
  });
}

// Gives radians, whatever the display unit: a right angle yields 1.571, or 4.712 with flip off.
// The geometry is refreshed first because the setters skip that before placing ends. With a point
// missing the last theta_ is returned, 0 at first, still with S_OK.
HRESULT KS_Markup3PtAngle::ComputeAngle(double* angle) {
  if (!angle) return E_POINTER;
  ComputeGeometry();
  *angle = theta_;
  return S_OK;
}

}  // namespace ombra
