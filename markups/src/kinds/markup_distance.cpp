/*
 * Measures the distance between two points, straight, along one frame axis or across a centre line
 * direction, and shows it in a label the user places. Points arrive through EvPick or the Set
 * methods in world coordinates; UpdateFrameValues converts them, Measure reads the converted
 * values and Recompute turns the result into label text. A change of point, direction or frame
 * therefore needs UpdateFrameValues before Recompute. Once both points are picked and no label
 * position is set, the label follows the mouse until the left button is released.
 */
#include "markups/src/kinds/markup_distance.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "markups/src/markup_graph.h"
#include "markups/src/markup_text.h"
#include "markups/src/markup_units.h"
#include "markups/src/module_state.h"
#include "markups/src/orbis_link.h"
#include "platform/com/com_guard.h"
#include "platform/ui/menu.h"
#include "utility/gp_plane.h"

namespace ombra {
namespace {

// Both tables are indexed by type_, so their order has to match the type numbers: index 1 is
// "AlongX" with the prefix "Dx=".
constexpr const char16_t* kDistanceTypeNames[] = {u"Normal", u"AlongX", u"AlongY", u"AlongZ", u"CenterLine"};
constexpr const char16_t* kLabelPrefixes[] = {u"D=", u"Dx=", u"Dy=", u"Dz=", u"Dc="};

// Returns a reference so that Recompute can clear the component in place. Any type other than
// along X or Y selects z, so callers check the type first.
double& DistanceAxis(GP_Vector<double>& v, int type) { return type == kDistanceAlongX ? v.x : type == kDistanceAlongY ? v.y : v.z; }
double DistanceAxisOf(const GP_Point<double>& p, int type) {
  return type == kDistanceAlongX ? p.x : type == kDistanceAlongY ? p.y : p.z;
}

}  // namespace

KS_MarkupDistance::KS_MarkupDistance() {
  stayFront_ = true;
  MarkChanged();
}

bool KS_MarkupDistance::InitMarkup(IUnknown* graph, IUnknown* control, IUnknown*) {
  // A failed CommonInit stops here, before a menu is built or the element is marked ready.
  if (!CommonInit(graph, control)) return false;
  BuildContextMenu(u"2Pt Distance");
  MarkReady();
  return true;
}

void KS_MarkupDistance::AddMenuItems() {
  // Has to run before the last insertion below, which hangs unitMenu_ into the context menu.
  BuildUnitMenu();
  // The command numbers 210 to 240 are translated to types 0 to 3 in EvRButtonDown, so both places
  // change together. The centre line type has no entry here; it is chosen through SetDType or
  // put_DistanceType.
  InsertMenuW(contextMenu_, 10, MF_BYPOSITION | MF_STRING, 210, u"Normal");
  InsertMenuW(contextMenu_, 20, MF_BYPOSITION | MF_STRING, 220, u"Along X");
  InsertMenuW(contextMenu_, 21, MF_BYPOSITION | MF_STRING, 230, u"Along Y");
  InsertMenuW(contextMenu_, 22, MF_BYPOSITION | MF_STRING, 240, u"Along Z");
  InsertMenuW(contextMenu_, 500, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(unitMenu_), u"Units");
}

void KS_MarkupDistance::PrepareMenu() { PrepareUnitMenu(); }

// Frame values: the known points in the attached frame's coordinates.
void KS_MarkupDistance::UpdateFrameValues() {
  if (firstSet_) frameFirst_ = ToFrame(first_);
  if (secondSet_) frameSecond_ = ToFrame(second_);
  // The label position counts while it is being dragged as well, when positionSet_ is still false.
  // Callers therefore set positionSet_ or editing_ before they call this method.
  if (positionSet_ || editing_) framePosition_ = ToFrame(position_);
  frameDirection_ = ToFrame(GP_Vector<double>(direction_));
}

// Moves the second point along the direction into the plane through the first point, so that the
// shift along the centre lines drops out. With direction (0, 0, 1), first (0, 0, 0) and second (3,
// 4, 10) the point lands on (3, 4, 0) and the distance is 5.
double KS_MarkupDistance::CenterLineDistance() const {
  const GP_Plane<double> plane(frameDirection_, frameFirst_);
  GP_Point<double> at = frameSecond_;
  plane.Intersect(frameSecond_, frameDirection_, at);
  return (frameFirst_ - at).Length();
}

void KS_MarkupDistance::CenterLineOffset() {
  const GP_Plane<double> plane(frameDirection_, position_);
  GP_Point<double> at = frameSecond_;
  plane.Intersect(frameSecond_, frameDirection_, at);
  offset_ = at - second_;
}

// Works in frame coordinates and model units. The axis types give a signed result, first minus
// second: x values of 2 and 7 give -5. An unknown type returns false and leaves value alone.
bool KS_MarkupDistance::Measure(double& value) const {
  switch (type_) {
    case kDistanceNormal: value = (frameFirst_ - frameSecond_).Length(); return true;
    case kDistanceAlongX:
    case kDistanceAlongY:
    case kDistanceAlongZ: value = DistanceAxisOf(frameFirst_, type_) - DistanceAxisOf(frameSecond_, type_); return true;
    case kDistanceCenterLine: value = CenterLineDistance(); return true;
    default: return false;
  }
}

void KS_MarkupDistance::Recompute() {
  if (!firstSet_ || !secondSet_) return;
  // An element without a usable factor takes the module's default, which also keeps the division
  // below away from zero.
  if (unitFactor_ <= 0) unitFactor_ = Module().unitMultiplier;
  const MarkupUnit* unit = UnitByFactor(unitFactor_);
  // A factor that matches no known unit gets code 1, while the label is still computed with the
  // factor itself.
  unit_ = unit ? unit->code : 1;
  double value = 0;
  // The test also guards the prefix table: SetDType stores numbers without a range check, and an
  // unknown type must not index it. The label then keeps its old text but is still placed.
  if (Measure(value)) {
    if (type_ >= kDistanceAlongX && type_ <= kDistanceAlongZ) {
      value = std::fabs(value);
      // Keeps the label offset at right angles to the measured axis: along X, an offset of (1, 2,
      // 3) becomes (0, 2, 3).
      DistanceAxis(offset_, type_) = 0;
    }
    const int decimals = std::clamp(decimals_, 0, 6);
    SetLabelText(ks::wstring(kLabelPrefixes[type_]) + FormatFixed(value / unitFactor_, decimals) + UnitSuffixText());
  }
  PlaceLabel(position_);
}

void KS_MarkupDistance::RecomputeIfRelative() {
  UpdateFrameValues();
  Recompute();
}

// The axis types measure along the frame's axes, so a new frame can change the number. For a frame
// turned 90 degrees about Z, the points (0, 0, 0) and (5, 0, 0) measure 0 along X and 5 along Y.
// If the base class refuses the frame, the values stay as they were.
bool KS_MarkupDistance::AttachFrame(IKS_ReferenceFrame* frame) {
  if (!KS_MarkupCommon::AttachFrame(frame)) return false;
  UpdateFrameValues();
  Recompute();
  return true;
}

void KS_MarkupDistance::ExtendLimits(GP_Point<double>& min, GP_Point<double>& max) {
  // The label position is included, so the limits also cover a label placed far from the measured
  // points.
  for (const GP_Point<double>* p : {&first_, &second_, &position_}) {
    min.x = std::min(min.x, p->x), min.y = std::min(min.y, p->y), min.z = std::min(min.z, p->z);
    max.x = std::max(max.x, p->x), max.y = std::max(max.y, p->y), max.z = std::max(max.z, p->z);
  }
}

bool KS_MarkupDistance::PickMarkupPoint(IKSGraphics* renderer, LONG sx, LONG sy, double& x, double& y, double& z) {
  if (!ready_ || !IsComplete()) return false;
  // Offers the two measured points for picking, but not the label position.
  return PickScreenPoint(renderer, std::array{first_, second_}, sx, sy, x, y, z);
}

// Placing.

void KS_MarkupDistance::StartLabelFollow() {
  // The label needs a starting place before mouse editing begins, because EvMouseMoveRay takes its
  // first depth from position_.
  position_ = GP_Point<double>::Middle(first_, second_);
  // Converted directly, since UpdateFrameValues skips the label position while it is neither set
  // nor being edited.
  framePosition_ = ToFrame(position_);
  if (MarkupGraph* graph = Graph()) graph->EditCurrentByMouse();
}

// Resumes placing at the step still open: with a point missing it switches picking to points, with
// both points but no label position it lets the label follow the mouse, and otherwise there is
// nothing left to do.
bool KS_MarkupDistance::BeginAutocomplete() {
  if (!control_) return false;
  if (!firstSet_ || !secondSet_) return OrbisLink(control_.Get()).PickingType(u"Points");
  if (!positionSet_) {
    position_ = GP_Point<double>::Middle(first_, second_);
    UpdateFrameValues();
    if (MarkupGraph* graph = Graph()) graph->EditCurrentByMouse();
  }
  return true;
}

bool KS_MarkupDistance::EvPick(LONG) {
  if (!ready_) return false;
  double x = 0, y = 0, z = 0;
  if (!OrbisLink(control_.Get()).PickGetPoint(x, y, z)) return false;
  // The first pick fills the first point and the next one the second. A further pick is refused,
  // so a finished measurement does not move. Points set earlier by automation count as picked.
  if (!firstSet_)
    SetFirstPoint(x, y, z);
  else if (!secondSet_)
    SetSecondPoint(x, y, z);
  else
    return false;
  // Tested after the setters because they raise the flags. A label position given beforehand is
  // kept and the mouse does not take over.
  if (firstSet_ && secondSet_ && !positionSet_) StartLabelFollow();
  return true;
}

bool KS_MarkupDistance::EvMouseMoveRay(const GP_Point<double>& start, const GP_UnitVector<double>& dir) {
  if (!ready_ || positionSet_) return false;
  // A reference into the module state, so the depth survives from one mouse move to the next and
  // is shared by the distance elements.
  double& depth = Module().distanceLabelDepth;
  if (restartDepth_) {
    // Taken once per edit, so the label keeps its distance from the ray's start and does not jump
    // at the first move. With the start at the origin and the label at (0, 0, -10) the depth is
    // 10, and a ray along (0.6, 0, -0.8) then puts the label at (6, 0, -8).
    depth = (position_ - start).Length();
    restartDepth_ = false;
  }
  position_ = start + GP_Vector<double>(dir) * depth;
  if (type_ == kDistanceCenterLine)
    CenterLineOffset();
  else
    offset_ = position_ - midpoint_;
  // Must be true before UpdateFrameValues, which otherwise leaves the frame position of an
  // unplaced label unchanged.
  editing_ = true;
  if (label_) label_->SetHighlighted(true);
  UpdateFrameValues();
  Recompute();
  return true;
}

bool KS_MarkupDistance::EvRButtonDown(LONG x, LONG y) {
  if (!firstSet_) return false;
  if (firstSet_ && secondSet_ && !positionSet_) {
    // While the label still follows the mouse, a right click steps through the types 0, 1, 2, 3
    // and back to 0 instead of opening the menu. The centre line type, 4, is never reached this
    // way.
    type_ = (type_ + 1) % 4;
    Recompute();
    return true;
  }
  if (!IsComplete()) return false;
  int command = 0;
  if (!TrackContextMenu(x, y, command)) {
    // The kind's own commands are looked at only when TrackContextMenu returns false. Any other
    // command gives -1 and leaves the type as it is.
    const int type = command == 210 ? 0 : command == 220 ? 1 : command == 230 ? 2 : command == 240 ? 3 : -1;
    if (type >= 0) {
      type_ = type;
      if (control_) control_->MarkupComplete(GetUnknown());
    }
  }
  Recompute();
  PrepareMenu();
  return true;
}

bool KS_MarkupDistance::EvLButtonUp(LONG, LONG) {
  if (!editing_) return false;
  // Ending the edit sets positionSet_ when both points are known, and from then on EvMouseMoveRay
  // ignores the mouse.
  GoEditingTo(false);
  return true;
}

void KS_MarkupDistance::GoMouseEditingTo(bool on) {
  // Makes the next mouse ray measure the depth afresh from the present label position instead of
  // using the depth left by an earlier edit.
  if (on) restartDepth_ = true;
  PlaceByMouse(on, positionSet_);
}

void KS_MarkupDistance::GoEditingTo(bool on) {
  // Leaving the edit fixes the label only if both points are known; with one missing the position
  // counts as not set, even if it was before.
  if (!on) positionSet_ = firstSet_ && secondSet_;
  EditingRecomputedOnEntry(on);
}

// State interpolation between two saved views.
bool KS_MarkupDistance::MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) {
  // The common part is mixed even when one of the nodes is null; only the label position needs
  // both.
  MixCommon(t, first, second);
  if (!first || !second) return false;
  auto positionOf = [](IKsXmlNode* node, GP_Point<double>& p) {
    ks::ComPtr<IKsXmlNode> child;
    node->get_firstChild(&child);
    while (child) {
      ks::Bstr name;
      child->get_nodeName(name.Out());
      if (name.View() == u"ks:POSITION" || name.View() == u"POSITION") {
        ks::Bstr text;
        child->get_text(text.Out());
        const std::vector<double> n = ReadNumbers(text.View(), 3);
        if (n.size() == 3) p = GP_Point<double>(n[0], n[1], n[2]);
        return true;
      }
      ks::ComPtr<IKsXmlNode> next;
      child->get_nextSibling(&next);
      child = std::move(next);
    }
    return false;
  };
  GP_Point<double> from = loadedPosition_, to;
  positionOf(first, from);
  // A view without a POSITION child contributes loadedPosition_, so if neither view has one the
  // label stays at its loaded place.
  if (!positionOf(second, to)) to = loadedPosition_;
  // With t = 0 this is the first view and with t = 1 the second; from (0, 0, 0) to (10, 0, 0), t =
  // 0.25 gives (2.5, 0, 0). A t outside 0 to 1 is not clamped and runs past the ends.
  position_ = from + (to - from) * t;
  Recompute();
  return true;
}

// Automation.

HRESULT KS_MarkupDistance::get_text(BSTR* value) { return KindOutText(value, labelText_); }
HRESULT KS_MarkupDistance::get_unit(BSTR* value) { return KindOutText(value, UnitSuffixText()); }

HRESULT KS_MarkupDistance::put_unit(BSTR value) {
  return ks::Guarded([&] {
    // An unknown unit name keeps the present unit and still returns S_OK.
    if (const MarkupUnit* unit = UnitByXmlName(Limit(ks::BstrView(value), kAttributeLimit))) SetUnitCode(unit->code);
    Recompute();
    MarkChanged();
    return S_OK;
  });
}

// The position and point getters return world coordinates, also when a reference frame is
// attached.
HRESULT KS_MarkupDistance::get_PositionX(double* value) { return KindOutDouble(value, position_.x); }
HRESULT KS_MarkupDistance::get_PositionY(double* value) { return KindOutDouble(value, position_.y); }
HRESULT KS_MarkupDistance::get_PositionZ(double* value) { return KindOutDouble(value, position_.z); }
HRESULT KS_MarkupDistance::get_FirstX(double* value) { return KindOutDouble(value, first_.x); }
HRESULT KS_MarkupDistance::get_FirstY(double* value) { return KindOutDouble(value, first_.y); }
HRESULT KS_MarkupDistance::get_FirstZ(double* value) { return KindOutDouble(value, first_.z); }
HRESULT KS_MarkupDistance::get_SecondX(double* value) { return KindOutDouble(value, second_.x); }
HRESULT KS_MarkupDistance::get_SecondY(double* value) { return KindOutDouble(value, second_.y); }
HRESULT KS_MarkupDistance::get_SecondZ(double* value) { return KindOutDouble(value, second_.z); }

HRESULT KS_MarkupDistance::get_DistanceType(BSTR* value) {
  // The range check is needed because SetDType can store a number outside the table; such a type
  // is reported as "Normal".
  return KindOutText(value, type_ >= 0 && type_ <= 4 ? kDistanceTypeNames[type_] : u"Normal");
}

HRESULT KS_MarkupDistance::put_DistanceType(BSTR value) {
  const ks::wstring name = Limit(ks::BstrView(value), kAttributeLimit);
  // Type 0 stands for "Normal" and also for any name not in the table. "CenterLine" gives 4, which
  // SetDType ignores until a direction has been set.
  LONG type = 0;
  for (LONG t = 1; t <= 4; ++t)
    if (name == kDistanceTypeNames[t]) type = t;
  return SetDType(type);
}

HRESULT KS_MarkupDistance::SetPosition(double x, double y, double z) {
  return ks::Guarded([&] {
    position_ = GP_Point<double>(x, y, z);
    // Set before UpdateFrameValues, which converts the label position only once it counts as set.
    positionSet_ = true;
    UpdateFrameValues();
    if (firstSet_ && secondSet_) {
      offset_ = position_ - midpoint_;
      midpoint_ = GP_Point<double>::Middle(first_, second_);
      Recompute();
    }
    drawable_ = true;
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupDistance::SetFirstPoint(double x, double y, double z) {
  return ks::Guarded([&] {
    first_ = GP_Point<double>(x, y, z);
    // The flag comes before UpdateFrameValues, which skips points not yet set, and the conversion
    // comes before Recompute, which measures the converted points.
    firstSet_ = true;
    UpdateFrameValues();
    if (secondSet_) {
      if (positionSet_) Recompute();
      offset_ = position_ - midpoint_;
      midpoint_ = GP_Point<double>::Middle(first_, second_);
    }
    drawable_ = true;
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupDistance::SetSecondPoint(double x, double y, double z) {
  return ks::Guarded([&] {
    second_ = GP_Point<double>(x, y, z);
    secondSet_ = true;
    UpdateFrameValues();
    // Without a label position there is no recomputation here; during picking, the first mouse
    // move of the label does it.
    if (firstSet_ && positionSet_) Recompute();
    if (firstSet_) {
      offset_ = position_ - midpoint_;
      midpoint_ = GP_Point<double>::Middle(first_, second_);
    }
    drawable_ = true;
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupDistance::GetDType(LONG* type) {
  if (!type) return E_POINTER;
  *type = type_;
  return S_OK;
}

HRESULT KS_MarkupDistance::SetDType(LONG type) {
  return ks::Guarded([&] {
    // Without a direction there is no plane to measure in, so the request is dropped with S_OK and
    // the old type stays. Callers can ask CenterLineMeasurementPossible first.
    if (type == kDistanceCenterLine && !directionSet_) return S_OK;
    type_ = static_cast<int>(type);
    Recompute();
    MarkChanged();
    if (type_ == kDistanceCenterLine) CenterLineOffset();
    Notify();
    return S_OK;
  });
}

// The connectors are only stored and marked as changed: Measure does not read them, so the label
// needs no recomputation.
HRESULT KS_MarkupDistance::SetFirstConnector(double x, double y, double z) {
  firstConnector_ = GP_Point<double>(x, y, z);
  firstConnectorSet_ = true;
  MarkChanged();
  return S_OK;
}

HRESULT KS_MarkupDistance::SetSecondConnector(double x, double y, double z) {
  secondConnector_ = GP_Point<double>(x, y, z);
  secondConnectorSet_ = true;
  MarkChanged();
  return S_OK;
}

// Answers true whether or not a frame is attached; GetReferenceFrame tells whether there is one.
HRESULT KS_MarkupDistance::get_Relative(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  *value = VARIANT_TRUE;
  return S_OK;
}

HRESULT KS_MarkupDistance::GetReferenceFrame(IDispatch** frame) {
  if (!frame) return E_POINTER;
  *frame = nullptr;
  // With no frame the caller gets null and S_OK. Otherwise QueryInterface adds a reference that
  // the caller has to release.
  if (referenceFrame_) referenceFrame_->QueryInterface(ks::IidOf<IDispatch>(), reinterpret_cast<void**>(frame));
  return S_OK;
}

HRESULT KS_MarkupDistance::ComputeDistance(double* distance) {
  if (!distance) return E_POINTER;
  double value = 0;
  // Returns the raw result of Measure, in model units and with its sign: x values of 2 and 7 give
  // -5 along X, while the label shows 5 divided by the unit factor. For an unknown type the
  // caller's variable is not written.
  if (Measure(value)) *distance = value;
  return S_OK;
}

HRESULT KS_MarkupDistance::SetCenterLineDirection(double x, double y, double z) {
  return ks::Guarded([&] {
    direction_ = GP_UnitVector<double>(x, y, z);
    // Unlocks the centre line type in SetDType; the type itself does not change here.
    directionSet_ = true;
    // Refreshes the frame direction first, because CenterLineDistance measures with that and not
    // with direction_.
    UpdateFrameValues();
    if (firstSet_ && secondSet_) Recompute();
    drawable_ = true;
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupDistance::CenterLineMeasurementPossible(VARIANT_BOOL* possible) {
  if (!possible) return E_POINTER;
  *possible = directionSet_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

}  // namespace ombra
