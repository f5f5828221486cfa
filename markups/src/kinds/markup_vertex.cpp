/*
 * Labels one model point with its coordinates and keeps a second point for the label's place. The
 * text is made from framePoint_, which is point_ converted to the attached frame, so whatever
 * changes point_ or the frame must renew framePoint_ before Recompute. A pick sets the point,
 * mouse rays then move the label and the button release ends the placing, with pointSet_ and
 * positionSet_ telling how far that has come. Screen and print share the arrowhead geometry
 * through DrawTaper.
 */
#include "markups/src/kinds/markup_vertex.h"

#include <algorithm>
#include <array>

#include "markups/src/markup_draw_points.h"
#include "markups/src/markup_kind_xml.h"
#include "markups/src/markup_text.h"
#include "markups/src/markup_units.h"
#include "markups/src/markup_xml_writer.h"
#include "markups/src/module_state.h"
#include "markups/src/orbis_link.h"
#include "platform/com/com_guard.h"
#include "platform/ui/menu.h"
#include "viewer3d/ivel_vector_callback.h"

namespace ombra {

KS_MarkupVertex::KS_MarkupVertex() {
  stayFront_ = true;
  MarkChanged();
}

bool KS_MarkupVertex::InitMarkup(IUnknown* graph, IUnknown* control, IUnknown*) {
  if (!CommonInit(graph, control)) return false;
  BuildContextMenu(u"Vertex");
  MarkReady();
  return true;
}

void KS_MarkupVertex::AddMenuItems() {
  // Has to run first, as InsertMenuW below attaches the submenu by the handle in unitMenu_.
  BuildUnitMenu();
  InsertMenuW(contextMenu_, 500, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(unitMenu_), u"Units");
}

// "[x,y,z]" of the frame point, each "%4.Nf" of the value in the unit.
void KS_MarkupVertex::Recompute() {
  if (unitFactor_ <= 0) unitFactor_ = Module().unitMultiplier;
  const MarkupUnit* unit = UnitByFactor(unitFactor_);
  unit_ = unit ? unit->code : 1;
  const int decimals = std::clamp(decimals_, 0, 6);
  const double f = unitFactor_;
  // Coordinates are divided by the factor: 50 with factor 10 and two decimals reads 5.00.
  SetLabelText(FormatBracketTriple(framePoint_.x / f, framePoint_.y / f, framePoint_.z / f, decimals) +
               UnitSuffixText());
  PlaceLabel(position_);
}

void KS_MarkupVertex::RecomputeIfRelative() {
  // Recompute reads the stored framePoint_, so a changed frame shows in the label only after this
  // conversion.
  framePoint_ = ToFrame(point_);
  Recompute();
}

bool KS_MarkupVertex::AttachFrame(IKS_ReferenceFrame* frame) {
  // The base class takes the frame first, as ToFrame has to see the new one. When it refuses, the
  // label stays as it is.
  if (!KS_MarkupCommon::AttachFrame(frame)) return false;
  RecomputeIfRelative();
  return true;
}

bool KS_MarkupVertex::PickMarkupPoint(IKSGraphics* renderer, LONG sx, LONG sy, double& x, double& y, double& z) {
  if (!ready_ || !IsComplete() || !renderer) return false;
  return PickScreenPoint(renderer, std::array{point_}, sx, sy, x, y, z);
}

void KS_MarkupVertex::ExtendLimits(GP_Point<double>& min, GP_Point<double>& max) {
  for (const GP_Point<double>* p : {&point_, &position_}) {
    min.x = std::min(min.x, p->x), min.y = std::min(min.y, p->y), min.z = std::min(min.z, p->z);
    max.x = std::max(max.x, p->x), max.y = std::max(max.y, p->y), max.z = std::max(max.z, p->z);
  }
}

// Drawing and printing: the arrowhead at the point, the leader from its end
// to the label, the marker and the label (not printed).

void KS_MarkupVertex::DrawMarkup(IKSGraphics* renderer, bool force, LONG, LONG, LONG, LONG) {
  if (!Shown(force) || !renderer) return;
  BeginDraw(renderer);
  // Tested inside the BeginDraw and EndDraw pair, so a markup without a point still closes what it
  // opened.
  if (pointSet_) {
    renderer->SetColor(alertColor_.Red(), alertColor_.Green(), alertColor_.Blue(), opacity_);
    const GP_Point<double> end = DrawTaper(renderer, point_, position_, kArrowSize, nullptr);
    renderer->SetColor(wideLineColor_.Red(), wideLineColor_.Green(), wideLineColor_.Blue(), opacity_);
    renderer->SetLineWidth(1.0f);
    renderer->BeginPrimitives(KSG_LINES);
    AddModelVertices(renderer, {end, position_});
    renderer->EndPrimitives();
    DrawPointMarker(renderer, point_, lineColor_);
    DrawLabel(renderer);
  }
  EndDraw(renderer);
}

void KS_MarkupVertex::ScanMarkup(IKSGraphics*, bool force, LONG, LONG, LONG, LONG, IUnknown* printEngine) {
  if (!printEngine) return;
  ks::ComPtr<IVel_VectorCallback> sink;
  if (FAILED(printEngine->QueryInterface(IID_IVel_VectorCallback, sink.PutVoid())) || !sink) return;
  if (!Shown(force) || !pointSet_) return;
  // Same geometry as on the screen, but with no renderer and the print engine as target. The
  // leader then goes out as one polyline of two points, black whatever its screen colour.
  const GP_Point<double> end = DrawTaper(nullptr, point_, position_, kArrowSize, printEngine);
  const double points[6] = {end.x, end.y, end.z, position_.x, position_.y, position_.z};
  const double black[3] = {0, 0, 0};
  sink->AddPolyline(2, points, black, 0, 1);
}

// Placing.

void KS_MarkupVertex::StartLabelFollow() {
  FollowMouseFrom(position_, point_);
}

bool KS_MarkupVertex::BeginAutocomplete() {
  if (!control_) return false;
  if (!pointSet_) return OrbisLink(control_.Get()).PickingType(u"Points");
  if (!positionSet_) StartLabelFollow();
  return true;
}

bool KS_MarkupVertex::EvPick(LONG) {
  if (!ready_) return false;
  double x = 0, y = 0, z = 0;
  if (!OrbisLink(control_.Get()).PickGetPoint(x, y, z)) return false;
  // Must come before StartLabelFollow, which starts the label from point_. With the label already
  // placed, a new pick moves only the point, and SetPoint itself recomputes the text.
  SetPoint(x, y, z);
  if (!positionSet_) StartLabelFollow();
  return true;
}

bool KS_MarkupVertex::EvMouseMoveRay(const GP_Point<double>& start, const GP_UnitVector<double>& dir) {
  if (!ready_ || positionSet_) return false;
  // The direction has length 1, so the label keeps its distance from the ray's start: with the
  // start at the origin and the label at (0,0,10), a ray along x puts it at (10,0,0).
  const double d = (position_ - start).Length();
  position_ = start + GP_Vector<double>(dir) * d;
  editing_ = true;
  if (label_) label_->SetHighlighted(true);
  Recompute();
  return true;
}

bool KS_MarkupVertex::EvRButtonDown(LONG x, LONG y) {
  if (!IsComplete()) return false;
  int command = 0;
  TrackContextMenu(x, y, command);
  // A unit chosen in the menu changes the text, so it is made again; this also runs when nothing
  // was chosen.
  Recompute();
  return true;
}

bool KS_MarkupVertex::EvLButtonUp(LONG, LONG) {
  if (!pointSet_) return false;
  return EndPlacingOnRelease(positionSet_);
}

void KS_MarkupVertex::GoMouseEditingTo(bool on) { PlaceByMouse(on, positionSet_); }

void KS_MarkupVertex::GoEditingTo(bool on) {
  // Fixes the label where it stands, but only once there is a point for it to belong to.
  if (!on && pointSet_) positionSet_ = true;
  EditingThenRecompute(on);
}

// The element.

void KS_MarkupVertex::WriteXml(MarkupXmlWriter& out) {
  WriteXmlHeader(out, true);
  out.SetAttributeInt("DECIMALS", decimals_);
  out.SetAttribute("SHOWUNIT", showUnit_ ? "true" : "false");
  // Model coordinates are written, not framePoint_, which Parse derives again with ToFrame.
  WriteKindPoint(out, "POINT", point_);
  WriteKindPoint(out, "POSITION", position_);
}

bool KS_MarkupVertex::Parse(IKsXmlNode* node) {
  ParseCommon(node);
  // A missing or unreadable count keeps the present one; 9 is read as 6.
  if (const auto decimals = ReadInt(GetXmlAttributeText(node, u"DECIMALS"))) decimals_ = std::clamp(*decimals, 0, 6);
  showUnit_ = IsFalseText(GetXmlAttributeText(node, u"SHOWUNIT"), false) ? 0 : 1;
  ForEachKindChild(node, [&](ks::wstring_view name, IKsXmlNode* child) {
    if (IsKindChild(name, u"POINT")) {
      if (ReadKindPoint(child, point_)) pointSet_ = true;
      framePoint_ = ToFrame(point_);
    } else if (IsKindChild(name, u"POSITION")) {
      if (ReadKindPoint(child, position_)) positionSet_ = true;
    }
  });
  if (!IsComplete()) return false;
  // The label follows the element read, as for every kind.
  ShowParsed();
  loadedPosition_ = position_;
  return true;
}

// State interpolation between two saved views: the label moves.
bool KS_MarkupVertex::MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) {
  return MixLabelPosition(t, first, second, loadedPosition_, position_);
}

// Automation.

HRESULT KS_MarkupVertex::put_unit(BSTR value) {
  return ks::Guarded([&] {
    // An unknown name leaves the unit as it was, and the call still returns S_OK.
    if (const MarkupUnit* unit = UnitByXmlName(Limit(ks::BstrView(value), kAttributeLimit))) SetUnitCode(unit->code);
    Recompute();
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupVertex::SetPosition(double x, double y, double z) {
  return PlaceLabelAt(position_, positionSet_, x, y, z);
}

HRESULT KS_MarkupVertex::SetColor(double r, double g, double b) {
  return ks::Guarded([&] {
    ChangeLabelColor(GL_Color(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)));
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupVertex::SetPoint(double x, double y, double z) {
  return ks::Guarded([&] {
    point_ = GP_Point<double>(x, y, z);
    framePoint_ = ToFrame(point_);
    pointSet_ = true;
    // Until the label has a place the text can wait: EvMouseMoveRay recomputes it as the label
    // moves.
    if (positionSet_) Recompute();
    drawable_ = true;
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupVertex::GetReferenceFrame(IDispatch** frame) {
  if (!frame) return E_POINTER;
  *frame = nullptr;
  // With no frame attached the caller gets S_OK and null. A frame handed out carries a reference
  // from QueryInterface, which the caller must release.
  if (referenceFrame_) referenceFrame_->QueryInterface(ks::IidOf<IDispatch>(), reinterpret_cast<void**>(frame));
  return S_OK;
}

}  // namespace ombra
