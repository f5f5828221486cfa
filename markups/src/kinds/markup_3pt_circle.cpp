/*
 * Solves the circle through three points and turns the result into label text. Picks and
 * automation calls store points through SetPointAt; ComputeCircle fills the centre, radius and arc
 * length, and Recompute only formats what it last left, so after a new solution the text has to be
 * rebuilt. The geometry is kept as given, and a second copy of the centre in the attached frame
 * serves the label alone. The markup is complete once all three points are set and the label is
 * placed; right clicks and menu commands depend on that state.
 */
#include "markups/src/kinds/markup_3pt_circle.h"

#include <algorithm>
#include <array>

#include "markups/src/markup_text.h"
#include "markups/src/markup_units.h"
#include "markups/src/module_state.h"
#include "markups/src/orbis_link.h"
#include "platform/ui/menu.h"

namespace ombra {
namespace {

// A full turn in radians, so that times the radius gives the circumference: radius 10 gives about
// 62.83.
constexpr double kCirclePi2 = 2 * 3.14159265358979323846;

// Appended, not concatenated: GCC 12 misreads a literal plus a string here.
ks::wstring CircleCoordinates(const GP_Point<double>& p, double k, int d) {
  // The closing line break puts the coordinates on a label line of their own, above the value that
  // Recompute appends. k is the reciprocal of the unit factor.
  ks::wstring text(u"[");
  text.append(FormatFixedWidth(k * p.x, d, 3)).append(u",");
  text.append(FormatFixedWidth(k * p.y, d, 3)).append(u",");
  text.append(FormatFixedWidth(k * p.z, d, 3)).append(u"]\n");
  return text;
}

}  // namespace

KS_Markup3PtCircle::KS_Markup3PtCircle() {
  labelColor_ = Module().markupColors[0];
  stayFront_ = true;
  MarkChanged();
}

bool KS_Markup3PtCircle::InitMarkup(IUnknown* graph, IUnknown* control, IUnknown*) {
  if (!CommonInit(graph, control)) return false;
  BuildContextMenu(u"3Pt Circle");
  // With no points yet this only sets the frame centre; centreValid_ stays as it was.
  ComputeCircle();
  MarkReady();
  return true;
}

// Changes the centre, radius and arc length together, or keeps the last radius and arc length when
// the points admit no circle. It never touches the label text.
void KS_Markup3PtCircle::ComputeCircle() {
  if (!PointsSet()) {
    UpdateFrameCentre();
    notAvailable_ = false;
    return;
  }
  CircleThroughPoints circle;
  if (CircleThrough3Points(p_[0], p_[1], p_[2], circle)) {
    centre_ = circle.centre;
    radius_ = circle.radius;
    arcLength_ = circle.arcLength;
    // Raised only here and in the fallback below, both after the three-point test. As pSet_ flags
    // are never cleared, a valid centre implies that all three points are set.
    centreValid_ = true;
    UpdateFrameCentre();
    notAvailable_ = false;
    return;
  }
  // No circle: the first point stands in for the centre; the radius, the
  // arc length and the centre in frame keep their last values.
  centre_ = p_[0];
  centreValid_ = true;
  // Makes Recompute print the first point with N/A, and Figure draw a single line and taper in
  // place of arcs.
  notAvailable_ = true;
}

void KS_Markup3PtCircle::UpdateFrameCentre() { frameCentre_ = ToFrame(centre_); }

void KS_Markup3PtCircle::Recompute() {
  // A factor of zero or less counts as not chosen yet; it is replaced before the division below.
  if (unitFactor_ <= 0) unitFactor_ = Module().unitMultiplier;
  if (!PointsSet()) return;
  // Lengths are multiplied by k. With unitFactor_ 10 and radius_ 25, k is 0.1 and the radius reads
  // 2.50 at two decimals.
  const double k = 1 / unitFactor_;
  const int d = std::clamp(decimals_, 0, 6);
  ks::wstring text;
  if (notAvailable_) {
    text = CircleCoordinates(p_[0], k, d) + u"Ø=N/A";
  } else {
    text = CircleCoordinates(frameCentre_, k, d);
    // The arc length type has two meanings: the arc through the points when only the arc is drawn,
    // the whole circumference otherwise. A code matching neither diameter nor arc length falls
    // through to the radius.
    if (displayType_ == ombraDiameter)
      text += u"Ø=" + FormatFixedWidth(k * 2 * radius_, d, 4);
    else if (displayType_ == ombraArcLength && drawArc_)
      text += u"Arc Length=" + FormatFixedWidth(k * arcLength_, d, 4);
    else if (displayType_ == ombraArcLength)
      text += u"Length=" + FormatFixedWidth(k * kCirclePi2 * radius_, d, 4);
    else
      text += u"R=" + FormatFixedWidth(k * radius_, d, 4);
  }
  SetLabelText(text + UnitSuffixText());
  PlaceLabel(position_);
}

void KS_Markup3PtCircle::RecomputeIfRelative() {
  // Must precede Recompute, which prints the stored frame centre. A frame change moves no point,
  // so the circle needs no new solution.
  UpdateFrameCentre();
  Recompute();
}

bool KS_Markup3PtCircle::AttachFrame(IKS_ReferenceFrame* frame) {
  if (!KS_MarkupCommon::AttachFrame(frame)) return false;
  RecomputeIfRelative();
  return true;
}

// Context menu.

void KS_Markup3PtCircle::AddMenuItems() {
  // Comes first because unitMenu_ is handed over as a popup below. Id 200 is the one PrepareMenu
  // ticks and EvRButtonDown tests.
  BuildUnitMenu();
  InsertMenuW(contextMenu_, 1, MF_BYPOSITION | MF_STRING, 200, u"Draw Arc");
  InsertMenuW(contextMenu_, 2, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(unitMenu_), u"Units");
}

void KS_Markup3PtCircle::PrepareMenu() {
  if (contextMenu_) CheckMenuItem(contextMenu_, 200, MF_BYCOMMAND | (drawArc_ ? MF_CHECKED : MF_UNCHECKED));
  PrepareUnitMenu();
}

bool KS_Markup3PtCircle::EvRButtonDown(LONG x, LONG y) {
  if (!pSet_[0]) return false;
  // Between the third pick and the placing of the label, a right click toggles circle and arc at
  // once, without a menu.
  if (PointsSet() && !placed_) {
    drawArc_ = !drawArc_;
    Recompute();
    return true;
  }
  if (!IsComplete()) return false;
  int command = 0;
  // Only a false return together with command 200 is treated as the arc toggle here.
  if (!TrackContextMenu(x, y, command) && command == 200) {
    drawArc_ = !drawArc_;
    if (control_) control_->MarkupComplete(GetUnknown());
  }
  // Runs whatever was chosen, so the text and the menu ticks match the current settings.
  Recompute();
  PrepareMenu();
  return true;
}

// Placing.

bool KS_Markup3PtCircle::BeginAutocomplete() {
  if (!control_) return false;
  if (PointsSet()) {
    // Points that are already set are kept, and only the label is placed again, starting midway
    // between the first and third points.
    FollowMouseFrom(position_, GP_Point<double>::Middle(p_[0], p_[2]));
  } else {
    OrbisLink(control_.Get()).PickingType(u"Points");
  }
  return true;
}

// Fills the slots in order. The result is true only for the first two picks; the third is stored
// but returns false. Once all are set, a further pick changes no point.
bool KS_Markup3PtCircle::EvPick(LONG) {
  if (!ready_ || !control_) return false;
  double x = 0, y = 0, z = 0;
  if (!OrbisLink(control_.Get()).PickGetPoint(x, y, z)) return false;
  bool handled = false;
  if (!pSet_[0] || !pSet_[1]) {
    SetPointAt(pSet_[0] ? 1 : 0, x, y, z);
    handled = true;
  } else if (!pSet_[2]) {
    SetPointAt(2, x, y, z);
  }
  if (PointsSet()) {
    // Before Recompute, which would otherwise print the previous circle.
    ComputeCircle();
    if (placed_) {
      Recompute();
    } else {
      FollowMouseFrom(position_, p_[2]);
    }
  }
  return handled;
}

bool KS_Markup3PtCircle::EvMouseMoveRay(const GP_Point<double>& start, const GP_UnitVector<double>& dir) {
  if (!ready_ || placed_) return false;
  MoveLabelAlongRay(position_, start, dir, Module().circleLabelDepth, placingStart_, 0.9);
  return true;
}

bool KS_Markup3PtCircle::EvLButtonUp(LONG, LONG) { return EndEditingOnRelease(); }

void KS_Markup3PtCircle::GoMouseEditingTo(bool on) {
  // Set before PlaceByMouse so that the next ray move sees a fresh start.
  if (on) placingStart_ = true;
  PlaceByMouse(on, placed_);
}

void KS_Markup3PtCircle::GoEditingTo(bool on) {
  // Leaving the edit with fewer than three points must not mark the label as placed.
  if (!on && PointsSet()) placed_ = true;
  EditingRecomputedOnEntry(on);
}

bool KS_Markup3PtCircle::PickMarkupPoint(IKSGraphics* renderer, LONG sx, LONG sy, double& x, double& y, double& z) {
  if (!renderer || !ready_ || !centreValid_) return false;
  // In the N/A case the centre candidate coincides with the first point.
  return PickScreenPoint(renderer, std::array{centre_, p_[0], p_[1], p_[2]}, sx, sy, x, y, z);
}

void KS_Markup3PtCircle::ExtendLimits(GP_Point<double>& min, GP_Point<double>& max) {
  auto extend = [&](const GP_Point<double>& p) {
    min.x = std::min(min.x, p.x), min.y = std::min(min.y, p.y), min.z = std::min(min.z, p.z);
    max.x = std::max(max.x, p.x), max.y = std::max(max.y, p.y), max.z = std::max(max.z, p.z);
  };
  // min and max are widened in place, so the caller supplies their starting values. Points not set
  // are skipped, as their coordinates mean nothing yet.
  for (int i = 0; i < 3; ++i)
    if (pSet_[i]) extend(p_[i]);
  if (PointsSet()) {
    extend(position_);
    extend(centre_);
  }
}

// Automation.

HRESULT KS_Markup3PtCircle::put_unit(BSTR value) {
  return ks::Guarded([&] {
    // An unknown unit name leaves the unit as it is, and the call still returns S_OK.
    if (const MarkupUnit* unit = UnitByXmlName(Limit(ks::BstrView(value), kAttributeLimit))) SetUnitCode(unit->code);
    Recompute();
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_Markup3PtCircle::SetPosition(double x, double y, double z) {
  return PlaceLabelAt(position_, placed_, x, y, z);
}

// i must be 0, 1 or 2; it is not checked here, and the callers pass only these.
HRESULT KS_Markup3PtCircle::SetPointAt(int i, double x, double y, double z) {
  return ks::Guarded([&] {
    p_[i] = GP_Point<double>(x, y, z);
    pSet_[i] = true;
    if (PointsSet() && placed_) Recompute();
    // Lets DrawMarkup show a marker for this point before the others exist.
    drawable_ = true;
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_Markup3PtCircle::SetCType(LONG type) {
  return ks::Guarded([&] {
    drawArc_ = type != 0;
    MarkChanged();
    Recompute();
    return S_OK;
  });
}

HRESULT KS_Markup3PtCircle::GetCType(LONG* type) {
  if (!type) return E_POINTER;
  *type = drawArc_ ? 1 : 0;
  return S_OK;
}

HRESULT KS_Markup3PtCircle::GetReferenceFrame(IDispatch** frame) {
  if (!frame) return E_POINTER;
  *frame = nullptr;
  // QueryInterface adds a reference that the caller must release. Without a frame the result is
  // null with S_OK.
  if (referenceFrame_) referenceFrame_->QueryInterface(ks::IidOf<IDispatch>(), reinterpret_cast<void**>(frame));
  return S_OK;
}

HRESULT KS_Markup3PtCircle::ComputeRadius(double* radius) {
  if (!radius) return E_POINTER;
  return ks::Guarded([&] {
    // Solves again from the current points. With fewer than three, or with no circle, the caller
    // gets the last radius, 0 at first.
    ComputeCircle();
    *radius = radius_;
    return S_OK;
  });
}

HRESULT KS_Markup3PtCircle::put_DisplayType(LONG value) {
  return ks::Guarded([&] {
    displayType_ = static_cast<int>(value);  // stored as given
    Recompute();
    return S_OK;
  });
}

HRESULT KS_Markup3PtCircle::get_DisplayType(LONG* value) {
  if (!value) return E_POINTER;
  *value = displayType_;
  return S_OK;
}

}  // namespace ombra
