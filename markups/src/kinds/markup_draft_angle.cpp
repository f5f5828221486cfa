/*
 * Measures the angle at the second point between the leg to the first point and one of six signed
 * axes, and handles its placing, menu and automation calls. Data flows one way: UpdateFramePoints
 * copies the picked points into the frame, ComputeGeometry derives both legs, the bisector and the
 * arc radius there and turns them back to model space, and Recompute makes the label from these
 * results. Recompute does not refresh the geometry, so a change of point, axis or frame needs the
 * earlier steps first. Picks, the right button and the automation setters all feed the same
 * members, with direction_ choosing the axis.
 */
#include "markups/src/kinds/markup_draft_angle.h"

#include <algorithm>
#include <array>

#include "markups/src/kinds/markup_angle.h"
#include "markups/src/markup_text.h"
#include "markups/src/module_state.h"
#include "markups/src/orbis_link.h"
#include "platform/ui/menu.h"

namespace ombra {
namespace {

// fallbackBisector is a unit vector square to the axis, used when the leg points exactly against
// the axis and no bisector can be derived.
struct DraftAxis {
  const char16_t* text;
  GP_Vector<double> axis;
  GP_Vector<double> fallbackBisector;
};

// The order carries meaning: entry d + 3 is the negative of entry d. Flipping is therefore a step
// of 3, and d % 3 gives the axis regardless of sign.
const DraftAxis kDraftAxes[6] = {
    {u"X", {1, 0, 0}, {0, 1, 0}},   {u"Y", {0, 1, 0}, {0, 0, 1}},   {u"Z", {0, 0, 1}, {1, 0, 0}},
    {u"-X", {-1, 0, 0}, {0, -1, 0}}, {u"-Y", {0, -1, 0}, {0, 0, -1}}, {u"-Z", {0, 0, -1}, {-1, 0, 0}},
};
constexpr const char16_t* kDraftAxisTexts[3] = {u" X-Axes", u" Y-Axes", u" Z-Axes"};

}  // namespace

KS_Markup2PtDraftAngle::KS_Markup2PtDraftAngle() {
  labelColor_ = Module().markupColors[0];
  unit_ = -1;  // the kind shows no length unit
  stayFront_ = true;
  MarkChanged();
}

// The geometry is computed before MarkReady, so the derived vectors are filled before the markup
// is announced as ready.
bool KS_Markup2PtDraftAngle::InitMarkup(IUnknown* graph, IUnknown* control, IUnknown*) {
  if (!CommonInit(graph, control)) return false;
  BuildContextMenu(u"2Pt Draft Angle");
  ComputeGeometry();
  MarkReady();
  return true;
}

// A point not yet set is copied as it is, without conversion; the copy is replaced once the point
// arrives and this runs again.
void KS_Markup2PtDraftAngle::UpdateFramePoints() {
  frameFirst_ = firstSet_ ? ToFrame(first_) : first_;
  frameSecond_ = secondSet_ ? ToFrame(second_) : second_;
}

// Works from the frame copies only, so UpdateFramePoints must have run after any change of point
// or frame. With the vertex at (0,0,0), the first point at (3,4,0) and axis X, the leg is 5 long,
// u is (0.6,0.8,0), the axis leg ends at (5,0,0), r_ is 1.5 and theta is about 53.13 degrees.
void KS_Markup2PtDraftAngle::ComputeGeometry() {
  const GP_Vector<double> v = frameFirst_ - frameSecond_;
  // A direction outside the table keeps the axis used last.
  if (direction_ >= 0 && direction_ <= 5) frameAxis_ = kDraftAxes[direction_].axis;
  const GP_Point<double> axisPoint = frameSecond_ + frameAxis_ * v.Length();
  const GP_Vector<double> f = axisPoint - frameSecond_;
  const GP_Vector<double> u = v.Normalized();
  r_ = 0.3 * std::min(f.Length(), v.Length());
  // Clamped: legs a rounding off parallel would make arccos NaN.
  const double theta = ClampedAcos(u.Dot(frameAxis_));
  GP_Vector<double> m = (u + frameAxis_).Normalized();
  // At 180 degrees u and the axis cancel out, so their sum has no direction to normalize. For axis
  // X and u = (-1,0,0) the bisector becomes (0,1,0), and the arc bulges to that side.
  if (theta >= 3.141591653589793 && theta <= 3.1415936535897933 && direction_ >= 0 && direction_ <= 5)
    m = kDraftAxes[direction_].fallbackBisector;
  modelA_ = FromFrame(frameAxis_);
  modelU_ = FromFrame(u);
  axisEnd_ = FromFrame(axisPoint);
  modelM_ = FromFrame(m);
}

// Takes the angle from the stored model vectors, so it shows the state of the last ComputeGeometry
// call. If no text can be made for the value, the old label stays, but it is still placed again.
void KS_Markup2PtDraftAngle::Recompute() {
  double theta = ClampedAcos(modelU_.Dot(modelA_));
  if (theta < 0) theta += 2 * 3.14159265358979323846;
  const std::optional<ks::wstring> value = AngleValueText(theta, angleUnit_, decimals_, showUnit_ != 0, false);
  // The double modulo keeps the index in 0 to 2 even for a negative direction: 4 gives 1, and -1
  // gives 2.
  if (value) SetLabelText(*value + u" " + kDraftAxisTexts[((direction_ % 3) + 3) % 3]);
  PlaceLabel(position_);
}

// The order is fixed, as each step reads what the one before it wrote: frame copies, then
// geometry, then label.
void KS_Markup2PtDraftAngle::RecomputeIfRelative() {
  UpdateFramePoints();
  ComputeGeometry();
  Recompute();
}

// The base class has to accept the frame first, since the conversions in RecomputeIfRelative
// depend on it; on failure the geometry is left alone.
bool KS_Markup2PtDraftAngle::AttachFrame(IKS_ReferenceFrame* frame) {
  if (!KS_MarkupCommon::AttachFrame(frame)) return false;
  RecomputeIfRelative();
  return true;
}

// Above 90 degrees the arc is built in two halves that meet at the bisector, so 120 degrees
// becomes two pieces of 60. This also settles the plane at 180 degrees, where the two legs alone
// do not define one.
std::vector<GP_Point<double>> KS_Markup2PtDraftAngle::ArcPoints() const {
  std::vector<GP_Point<double>> points;
  if (ClampedAcos(modelU_.Dot(modelA_)) > 1.5707963267948966) {
    AppendArcPiece(points, second_, r_, modelU_, modelM_, 0);
    AppendArcPiece(points, second_, r_, modelM_, modelA_, 0);
  } else {
    AppendArcPiece(points, second_, r_, modelU_, modelA_, 0);
  }
  return points;
}

// Context menu.

void KS_Markup2PtDraftAngle::AddMenuItems() {
  // The unit menu has to be built first, because its handle is inserted below as the Units
  // submenu.
  BuildAngleMenu();
  InsertMenuW(contextMenu_, 1, MF_BYPOSITION | MF_STRING, 200, u"Flip Angle");
  InsertMenuW(contextMenu_, 2, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  // Axis commands are 300 plus 10 times the axis number; PrepareMenu and EvRButtonDown compute
  // with this spacing.
  InsertMenuW(contextMenu_, 3, MF_BYPOSITION | MF_STRING, 300, u"X-Axes");
  InsertMenuW(contextMenu_, 4, MF_BYPOSITION | MF_STRING, 310, u"Y-Axes");
  InsertMenuW(contextMenu_, 5, MF_BYPOSITION | MF_STRING, 320, u"Z-Axes");
  InsertMenuW(contextMenu_, 6, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(angleMenu_), u"Units");
}

void KS_Markup2PtDraftAngle::PrepareMenu() {
  PrepareAngleMenu(angleUnit_);
  if (!contextMenu_) return;
  // All three marks are cleared before one is set, so a single axis is checked. The sign is
  // ignored: direction 4 (-Y) checks 310.
  for (int command : {300, 310, 320}) CheckMenuItem(contextMenu_, command, MF_BYCOMMAND | MF_UNCHECKED);
  if (direction_ >= 0 && direction_ <= 5)
    CheckMenuItem(contextMenu_, 300 + 10 * (direction_ % 3), MF_BYCOMMAND | MF_CHECKED);
}

// Before the label is placed a right click steps through the axes; afterwards it opens the menu.
// False means the click was not used, as when only one point is set.
bool KS_Markup2PtDraftAngle::EvRButtonDown(LONG x, LONG y) {
  if (!firstSet_) return false;
  if (secondSet_ && !placed_) {
    // Runs X, Y, Z, -X, -Y, -Z and then back from 5 to 0; flip_ follows, being true for the
    // negative half.
    direction_ = (direction_ + 1) % 6;
    flip_ = direction_ > 2;
    ComputeGeometry();
    Recompute();
    return true;
  }
  if (!IsComplete()) return false;
  int command = 0;
  if (!TrackContextMenu(x, y, command)) {
    bool chosen = true;
    switch (command) {
      case 200:
        // Moves to the opposite axis in either direction: 1 becomes 4, and 4 becomes 1.
        direction_ = (direction_ + 3) % 6;
        flip_ = !flip_;
        ComputeGeometry();
        break;
      case 300:
      case 310:
      case 320:
        // Choosing another axis keeps the flip, so 310 gives Y (1) normally and -Y (4) when
        // flipped.
        direction_ = (command - 300) / 10 + (flip_ ? 3 : 0);
        ComputeGeometry();
        break;
      case 500: angleUnit_ = ombraDegree; break;
      case 510: angleUnit_ = ombraRadians; break;
      case 520: angleUnit_ = ombraDegreeMinSec; break;
      case 530: angleUnit_ = ombraGrads; break;
      default: chosen = false;
    }
    // The control is notified only for a command handled above, not when the menu returns
    // something else.
    if (chosen && control_) control_->MarkupComplete(GetUnknown());
  }
  Recompute();
  PrepareMenu();
  return true;
}

// Placing.

bool KS_Markup2PtDraftAngle::BeginAutocomplete() {
  // With both points present only the label is left to place, so mouse following starts at once;
  // otherwise the control is switched to picking points.
  if (!control_) return false;
  if (firstSet_ && secondSet_) {
    FollowMouseFrom(position_, GP_Point<double>::Middle(first_, second_));
  } else {
    OrbisLink(control_.Get()).PickingType(u"Points");
  }
  return true;
}

bool KS_Markup2PtDraftAngle::EvPick(LONG) {
  if (!ready_ || !control_) return false;
  double x = 0, y = 0, z = 0;
  if (!OrbisLink(control_.Get()).PickGetPoint(x, y, z)) return false;
  bool handled = false;
  if (!firstSet_) {
    SetFirstPoint(x, y, z);
    handled = true;
  } else if (!secondSet_) {
    SetSecondPoint(x, y, z);
  }
  if (firstSet_ && secondSet_) {
    // SetSecondPoint updates the frame copies but not the geometry, so it is derived here before
    // the label starts to follow the mouse.
    ComputeGeometry();
    if (!placed_) FollowMouseFrom(position_, GP_Point<double>::Middle(first_, second_));
  }
  return handled;
}

bool KS_Markup2PtDraftAngle::EvMouseMoveRay(const GP_Point<double>& start, const GP_UnitVector<double>& dir) {
  if (!ready_ || placed_) return false;
  MoveLabelAlongRay(position_, start, dir, Module().draftAngleLabelDepth, placingStart_, 0.99);
  return true;
}

bool KS_Markup2PtDraftAngle::EvLButtonUp(LONG, LONG) { return EndEditingOnRelease(); }

void KS_Markup2PtDraftAngle::GoMouseEditingTo(bool on) {
  // Raised on each entry and handed to MoveLabelAlongRay, so a new drag does not begin with the
  // state of the previous one.
  if (on) placingStart_ = true;
  PlaceByMouse(on, placed_);
}

void KS_Markup2PtDraftAngle::GoEditingTo(bool on) {
  // Leaving editing with both points set counts as placing the label, and it is recorded before
  // the common handling runs.
  if (!on && firstSet_ && secondSet_) placed_ = true;
  EditingRecomputedOnEntry(on);
}

bool KS_Markup2PtDraftAngle::PickMarkupPoint(IKSGraphics* renderer, LONG sx, LONG sy, double& x, double& y,
                                             double& z) {
  if (!renderer || !ready_ || !IsComplete()) return false;
  return PickScreenPoint(renderer, std::array{first_, second_}, sx, sy, x, y, z);
}

// Only widens the box it is given. The axis end and the label are added once both points exist,
// since they have no meaningful place before that.
void KS_Markup2PtDraftAngle::ExtendLimits(GP_Point<double>& min, GP_Point<double>& max) {
  auto extend = [&](const GP_Point<double>& p) {
    min.x = std::min(min.x, p.x), min.y = std::min(min.y, p.y), min.z = std::min(min.z, p.z);
    max.x = std::max(max.x, p.x), max.y = std::max(max.y, p.y), max.z = std::max(max.z, p.z);
  };
  if (firstSet_) extend(first_);
  if (secondSet_) extend(second_);
  if (firstSet_ && secondSet_) {
    extend(axisEnd_);
    extend(position_);
  }
}

// Automation.

HRESULT KS_Markup2PtDraftAngle::get_AngleUnit(BSTR* value) { return KindOutText(value, AngleUnitText(angleUnit_)); }

HRESULT KS_Markup2PtDraftAngle::put_AngleUnit(BSTR value) {
  return ks::Guarded([&] {
    // Text that names no known unit selects degrees and is not reported as an error.
    angleUnit_ = AngleUnitFromText(Limit(ks::BstrView(value), kAttributeLimit), true).value_or(ombraDegree);
    RecomputeWhenPlaced();
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_Markup2PtDraftAngle::SetPosition(double x, double y, double z) {
  return PlaceLabelAt(position_, placed_, x, y, z);
}

HRESULT KS_Markup2PtDraftAngle::SetColor(double r, double g, double b) {
  return ks::Guarded([&] {
    ChangeLabelColor(GL_Color(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)));
    RecomputeWhenPlaced();
    return S_OK;
  });
}

HRESULT KS_Markup2PtDraftAngle::SetFirstPoint(double x, double y, double z) {
  return ks::Guarded([&] {
    first_ = GP_Point<double>(x, y, z);
    firstSet_ = true;
    UpdateFramePoints();
    RecomputeWhenPlaced();
    drawable_ = true;
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_Markup2PtDraftAngle::SetSecondPoint(double x, double y, double z) {
  return ks::Guarded([&] {
    second_ = GP_Point<double>(x, y, z);
    secondSet_ = true;
    UpdateFramePoints();
    // The label is remade only if the first point is set and the label placed; while picking,
    // EvPick and the drag take care of it.
    if (firstSet_ && placed_) Recompute();
    drawable_ = true;
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_Markup2PtDraftAngle::SetDirection(BSTR direction) {
  return ks::Guarded([&] {
    const ks::wstring text = Limit(ks::BstrView(direction), kAttributeLimit);
    // Only the six exact table texts match, such as "-Y"; any other text keeps the current
    // direction and the call still succeeds.
    for (int d = 0; d < 6; ++d)
      if (text == kDraftAxes[d].text) direction_ = d;
    ComputeGeometry();
    RecomputeWhenPlaced();
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_Markup2PtDraftAngle::SetFlipAngle(VARIANT_BOOL flip) {
  return ks::Guarded([&] {
    // Sets a state and does not toggle: asking for a flip at direction 4 leaves 4, while at 1 it
    // gives 4. A value other than VARIANT_TRUE or VARIANT_FALSE changes no axis.
    if (flip == VARIANT_TRUE && direction_ < 3)
      direction_ += 3;
    else if (flip == VARIANT_FALSE && direction_ > 2)
      direction_ -= 3;
    flip_ = direction_ > 2;
    ComputeGeometry();
    RecomputeWhenPlaced();
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_Markup2PtDraftAngle::GetFlipAngle(VARIANT_BOOL* flip) {
  // Derived again from direction_, because SetDirection can change the sign without updating
  // flip_.
  flip_ = direction_ >= 3;
  return KindOutBool(flip, flip_);
}

HRESULT KS_Markup2PtDraftAngle::GetDirection(BSTR* direction) {
  return KindOutText(direction, direction_ >= 0 && direction_ <= 5 ? kDraftAxes[direction_].text : u"");
}

HRESULT KS_Markup2PtDraftAngle::GetReferenceFrame(IDispatch** frame) {
  if (!frame) return E_POINTER;
  *frame = nullptr;
  // Having no frame is a success with a null result. When one is returned, QueryInterface has
  // added a reference that the caller must release.
  if (referenceFrame_) referenceFrame_->QueryInterface(ks::IidOf<IDispatch>(), reinterpret_cast<void**>(frame));
  return S_OK;
}

// The result is in radians whatever angleUnit_ says; the unit affects only the label text.
HRESULT KS_Markup2PtDraftAngle::ComputeAngle(double* angle) {
  double theta = ClampedAcos(modelU_.Dot(modelA_));
  if (theta < 0) theta += 2 * 3.14159265358979323846;
  return KindOutDouble(angle, theta);
}

}  // namespace ombra
