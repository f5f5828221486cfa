/*
 * Turns a picked chain of mesh edges into a length or a slot centre and keeps the label in step
 * with it. EvPick obtains the edge object and extends it pick by pick; after each accepted pick
 * ReadEdgePoints replaces the point list and ComputeEdge derives length, anchor and centre from
 * it, ending in Recompute, which writes the text. Moving the mouse changes position_ and the label
 * but does not measure again. The points can also stand without an edge object, and the readiness
 * tests then go by their number.
 */
#include "markups/src/kinds/markup_free_edge.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "markups/src/kinds/free_edge_geometry.h"
#include "markups/src/markup_text.h"
#include "markups/src/markup_units.h"
#include "markups/src/module_state.h"
#include "markups/src/orbis_link.h"
#include "platform/com/com_guard.h"
#include "platform/ui/menu.h"

namespace ombra {
namespace {

// Two tolerances for two questions: ComputeEdge takes the chain as closed when its ends are less
// than kClosedGap apart, while EndsDiffer compares each coordinate with kSameEnd. Ends 0.05 apart
// are closed for the first and different for the second.
constexpr double kClosedGap = 0.1;
constexpr double kSameEnd = 1e-8;

// The member pointer lets IsComplete and IsClosed share one rule: a null edge, a failed call or an
// answer other than VARIANT_TRUE counts as no.
bool EdgeAnswer(IKS_FreeEdge* edge, HRESULT (STDMETHODCALLTYPE IKS_FreeEdge::*member)(VARIANT_BOOL*)) {
  VARIANT_BOOL answer = VARIANT_FALSE;
  return edge && SUCCEEDED((edge->*member)(&answer)) && answer == VARIANT_TRUE;
}

// The empty test must come first because front and back need an element. A single point is both
// ends at once and so never differs.
bool EndsDiffer(const std::vector<GP_Point<double>>& points) {
  if (points.empty()) return false;
  const GP_Point<double>& a = points.front();
  const GP_Point<double>& b = points.back();
  return std::fabs(a.x - b.x) > kSameEnd || std::fabs(a.y - b.y) > kSameEnd || std::fabs(a.z - b.z) > kSameEnd;
}

}  // namespace

KS_MarkupFreeEdge::KS_MarkupFreeEdge() {
  labelColor_ = Module().markupColors[2];
  stayFront_ = true;
  MarkChanged();
}

bool KS_MarkupFreeEdge::InitMarkup(IUnknown* graph, IUnknown* control, IUnknown*) {
  if (!CommonInit(graph, control)) return false;
  BuildContextMenu(u"Free Edge");
  // The chain may have been read from an element before this call, so its measures and label are
  // brought up to date before the markup is marked ready.
  ComputeEdge();
  MarkReady();
  return true;
}

void KS_MarkupFreeEdge::AddMenuItems() {
  // Builds unitMenu_, whose handle the last insertion below needs. The ids 210 and 220 are the
  // ones EvRButtonDown compares with.
  BuildUnitMenu();
  InsertMenuW(contextMenu_, 10, MF_BYPOSITION | MF_STRING, 210, u"Length");
  InsertMenuW(contextMenu_, 20, MF_BYPOSITION | MF_STRING, 220, u"Center");
  InsertMenuW(contextMenu_, 30, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  InsertMenuW(contextMenu_, 500, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(unitMenu_), u"Units");
}

bool KS_MarkupFreeEdge::EdgeComplete() const { return EdgeAnswer(edge_.Get(), &IKS_FreeEdge::IsComplete); }
bool KS_MarkupFreeEdge::EdgeClosed() const { return EdgeAnswer(edge_.Get(), &IKS_FreeEdge::IsClosed); }

bool KS_MarkupFreeEdge::ChainReady() const {
  if (!edge_) return edgePoints_.size() > 1;
  return EdgeComplete() && (!centerOfSlot_ || EdgeClosed());
}

// The label: the length, or the centre in the frame (the length without a
// unit while no centre is known); other display types keep the text.
void KS_MarkupFreeEdge::Recompute() {
  // The factor is a divisor below, so zero or a negative value is replaced by the module's. A
  // length of 50.8 with factor 25.4 shows as 2.
  if (unitFactor_ <= 0) unitFactor_ = Module().unitMultiplier;
  const MarkupUnit* unit = UnitByFactor(unitFactor_);
  // A factor that matches no known unit gets code 1, but the division still uses the factor
  // itself.
  unit_ = unit ? unit->code : 1;
  const double f = unitFactor_;
  const int decimals = std::clamp(decimals_, 0, 6);
  ks::wstring lengthText(u"Length = ");
  lengthText += length_ > 0 ? FormatFixedWidth(length_ / f, decimals, 4) : ks::wstring(u"N/A ");
  if (displayType_ == ksLength) {
    SetLabelText(lengthText + UnitSuffixText());
  } else if (displayType_ == ksCenter) {
    if (centreValid_)
      SetLabelText(FormatBracketTriple(frameAnchor_.x / f, frameAnchor_.y / f, frameAnchor_.z / f, decimals) +
                   UnitSuffixText());
    else if (length_ > 0)
      SetLabelText(lengthText);
  }
  if (label_) {
    label_->SetAnchor(position_);
    label_->ShowText(labelText_.c_str());
    // Half the box width to the left centres the label on its anchor. The width is read after
    // ShowText so that it belongs to the new text.
    label_->SetOffset(-(label_->GetBoxWidth() / 2), 0);
    label_->SetProjectedDepth(!stayFront_);
  }
}

bool KS_MarkupFreeEdge::ReadEdgePoints() {
  if (!edge_) return false;
  SAFEARRAY* array = nullptr;
  if (FAILED(edge_->GetPoints(&array)) || !array) return false;
  std::vector<GP_Point<double>> points;
  LONG low = 0, high = -1;
  double* data = nullptr;
  if (SUCCEEDED(SafeArrayGetLBound(array, 1, &low)) && SUCCEEDED(SafeArrayGetUBound(array, 1, &high)) &&
      SUCCEEDED(SafeArrayAccessData(array, reinterpret_cast<void**>(&data)))) {
    // Both bounds are inclusive, hence the + 1. The loop needs three values for a point: a count
    // of 8 gives points at 0 and 3, and the last two values are left out.
    const LONG count = high - low + 1;
    for (LONG i = 0; i + 2 < count; i += 3) points.emplace_back(data[i], data[i + 1], data[i + 2]);
    SafeArrayUnaccessData(array);
  }
  // The array belongs to this method once GetPoints has returned it, so it is destroyed whether or
  // not its data could be accessed.
  SafeArrayDestroy(array);
  edgePoints_ = std::move(points);
  ComputeEdge();
  return true;
}

void KS_MarkupFreeEdge::ComputeEdge() {
  length_ = ChainLength(edgePoints_);
  // The first point is the default anchor and remains so unless a slot centre replaces it below.
  if (!edgePoints_.empty()) anchor_ = edgePoints_.front();
  if (centerOfSlot_ && !edgePoints_.empty() && edgePoints_.front().Distance(edgePoints_.back()) < kClosedGap) {
    EdgePlane plane;
    // A chain without an edge object gets its plane fitted from the points; otherwise the edge
    // supplies it. If the edge fails to, a fresh EdgePlane takes the place of partly written
    // values.
    if (!edge_)
      plane = FitEdgePlane(edgePoints_);
    else if (FAILED(edge_->GetEdgePlane(&plane.a, &plane.b, &plane.c, &plane.d)))
      plane = EdgePlane();
    if (!plane.IsZero()) {
      anchor_ = SlotCentre(edgePoints_, plane);
      centreValid_ = true;
    }
  }
  // Must precede Recompute, which prints the centre from frameAnchor_ and not from anchor_.
  UpdateFrameAnchor();
  Recompute();
}

// A change of frame alters just the coordinates shown. Length and anchor_ do not depend on it, so
// the chain is not measured again.
void KS_MarkupFreeEdge::RecomputeIfRelative() {
  UpdateFrameAnchor();
  Recompute();
}

bool KS_MarkupFreeEdge::AttachFrame(IKS_ReferenceFrame* frame) {
  if (!KS_MarkupCommon::AttachFrame(frame)) return false;
  RecomputeIfRelative();
  return true;
}

bool KS_MarkupFreeEdge::PickMarkupPoint(IKSGraphics* renderer, LONG sx, LONG sy, double& x, double& y, double& z) {
  // The slot centre is the one point offered for picking, so a markup that measures a length
  // offers none until a centre has been found.
  if (!ready_ || !centreValid_ || !renderer) return false;
  return PickScreenPoint(renderer, std::array{anchor_}, sx, sy, x, y, z);
}

// Widens the caller's box and does not reset it. The label counts once it is placed, so a label
// still following the mouse leaves the limits alone.
void KS_MarkupFreeEdge::ExtendLimits(GP_Point<double>& min, GP_Point<double>& max) {
  auto include = [&](const GP_Point<double>& p) {
    min.x = std::min(min.x, p.x), min.y = std::min(min.y, p.y), min.z = std::min(min.z, p.z);
    max.x = std::max(max.x, p.x), max.y = std::max(max.y, p.y), max.z = std::max(max.z, p.z);
  };
  for (const GP_Point<double>& p : edgePoints_) include(p);
  if (placed_) include(position_);
}

// Placing.

bool KS_MarkupFreeEdge::SetPickingType(const char16_t* name) const {
  return OrbisLink(control_.Get()).PickingType(name);
}

bool KS_MarkupFreeEdge::StartLabelFollow() {
  FollowMouseFrom(position_, anchor_);
  return true;
}

// Resumes at the stage the markup has reached: no edge asks for a first pick, an incomplete edge
// for a joined one, and a complete one goes on to the label.
bool KS_MarkupFreeEdge::BeginAutocomplete() {
  if (!OrbisLink(control_.Get())) return false;
  if (edge_) {
    if (!EdgeComplete())
      SetPickingType(u"lastfreeformedge");
    else if (!placed_)
      StartLabelFollow();
    return true;
  }
  SetPickingType(coplanar_ ? u"coplanarfreeformedge" : u"freeformedge");
  return true;
}

// The state of edge_ selects the step: none yet, incomplete, complete but open where a slot is
// wanted, or finished. Paths that still need picks return before the last line, and the others end
// with the label following the mouse.
bool KS_MarkupFreeEdge::EvPick(LONG) {
  const OrbisLink orbis(control_.Get());
  if (!orbis) return false;
  if (!edge_) {
    ks::ComPtr<IKS_FreeEdge> picked = orbis.PickGetEdge();
    if (!picked) return false;
    edge_ = picked;
    // Coplanarity is set before the coplanar edge is built and the points are read, so that both
    // work with the wanted setting.
    edge_->put_Coplanarity(coplanar_ ? VARIANT_TRUE : VARIANT_FALSE);
    if (centerOfSlot_) edge_->BuildCoplanarEdge();
    ReadEdgePoints();
    if (!EdgeComplete() || (centerOfSlot_ && !EdgeClosed())) {
      SetPickingType(u"lastfreeformedge");
      return true;
    }
    SetPickingType(u"None");
  } else if (!EdgeComplete()) {
    ks::ComPtr<IKS_FreeEdge> attached = orbis.PickGetAttachedEdge();
    if (!attached) return false;
    VARIANT_BOOL joined = VARIANT_FALSE;
    // The call can succeed and still report that the chains did not join, so both are checked
    // before the points are read again.
    if (FAILED(edge_->Attach(attached.Get(), &joined)) || joined != VARIANT_TRUE) return false;
    if (centerOfSlot_) edge_->BuildCoplanarEdge();
    ReadEdgePoints();
    if (!EdgeComplete()) {
      SetPickingType(u"lastfreeformedge");
      return true;
    }
    SetPickingType(u"None");
  } else if (centerOfSlot_ && !EdgeClosed()) {
    // A slot chain that ends open measures its length instead.
    centerOfSlot_ = false;
    displayType_ = ksLength;
    return StartLabelFollow();
  } else {
    SetPickingType(u"None");
    if (centerOfSlot_ && EndsDiffer(edgePoints_)) {
      // The ends do not meet: the user picks the slot again.
      edge_ = nullptr;
      edgePoints_.clear();
      SetPickingType(u"freeformedge");
      return false;
    }
  }
  // A label that already has its place is not pulled back to the anchor.
  return placed_ ? true : StartLabelFollow();
}

bool KS_MarkupFreeEdge::EvMouseMoveRay(const GP_Point<double>& start, const GP_UnitVector<double>& dir) {
  if (!ready_ || placed_ || lockPosition_) return false;
  // The label keeps its distance from the ray's start: one 10 units away moves on a sphere of
  // radius 10 around that point as the direction changes.
  const double d = (position_ - start).Length();
  position_ = start + GP_Vector<double>(dir) * d;
  editing_ = true;
  if (label_) label_->SetHighlighted(true);
  Recompute();
  return true;
}

bool KS_MarkupFreeEdge::EvRButtonDown(LONG x, LONG y) {
  if (!IsComplete()) return false;
  int command = 0;
  if (!TrackContextMenu(x, y, command) && (command == 210 || command == 220)) {
    displayType_ = command == 210 ? ksLength : ksCenter;
    if (control_) control_->MarkupComplete(GetUnknown());
  }
  Recompute();
  return true;
}

bool KS_MarkupFreeEdge::EvLButtonUp(LONG, LONG) {
  if (!control_) return false;
  return EndPlacingOnRelease(placed_);
}

void KS_MarkupFreeEdge::GoMouseEditingTo(bool on) { PlaceByMouse(on, placed_); }

// A chain read from an element has no edge object: its points stand for it.
void KS_MarkupFreeEdge::GoEditingTo(bool on) {
  // Leaving the editing mode with a finished chain fixes the label where it is, which IsComplete
  // requires; otherwise placed_ is left alone.
  if (!on && (edge_ ? EdgeComplete() : edgePoints_.size() > 1)) placed_ = true;
  EditingThenRecompute(on);
}

// Automation.

HRESULT KS_MarkupFreeEdge::put_StayFront(VARIANT_BOOL value) {
  ChangeStayFront(value != VARIANT_FALSE);
  Recompute();
  return S_OK;
}

// Returns a new array that the caller must destroy, with the coordinates laid flat: two points
// give six doubles, the second at 3 to 5. An empty chain gives an array of length zero.
HRESULT KS_MarkupFreeEdge::get_EdgePoints(SAFEARRAY** points) {
  if (!points) return E_POINTER;
  *points = SafeArrayCreateVector(VT_R8, 0, ULONG(3 * edgePoints_.size()));
  if (!*points) return E_OUTOFMEMORY;
  double* data = nullptr;
  SafeArrayAccessData(*points, reinterpret_cast<void**>(&data));
  for (size_t i = 0; i < edgePoints_.size(); ++i) {
    data[3 * i] = edgePoints_[i].x;
    data[3 * i + 1] = edgePoints_[i].y;
    data[3 * i + 2] = edgePoints_[i].z;
  }
  SafeArrayUnaccessData(*points);
  return S_OK;
}

HRESULT KS_MarkupFreeEdge::get_DisplayType(KS_MarkupFreeEdgeDisplay* value) {
  if (!value) return E_POINTER;
  *value = displayType_;
  return S_OK;
}

HRESULT KS_MarkupFreeEdge::put_DisplayType(KS_MarkupFreeEdgeDisplay value) {
  displayType_ = value;
  return S_OK;
}

HRESULT KS_MarkupFreeEdge::IsComplete(VARIANT_BOOL* complete) {
  if (!complete) return E_POINTER;
  if (edge_) edge_->IsComplete(complete);
  return S_OK;
}

HRESULT KS_MarkupFreeEdge::SetComplete() {
  if (edge_) edge_->SetComplete();
  return S_OK;
}

HRESULT KS_MarkupFreeEdge::put_EdgeCoplanarity(VARIANT_BOOL value) {
  coplanar_ = value == VARIANT_TRUE;
  if (edge_) edge_->put_Coplanarity(value);
  return S_OK;
}

HRESULT KS_MarkupFreeEdge::put_CenterOfSlot(VARIANT_BOOL value) {
  // A slot centre needs a planar chain, so the coplanar flag follows this switch, and the display
  // type below follows it as well.
  centerOfSlot_ = coplanar_ = value == VARIANT_TRUE;
  displayType_ = centerOfSlot_ ? ksCenter : ksLength;
  if (edge_) edge_->put_Coplanarity(VARIANT_TRUE);
  return S_OK;
}

HRESULT KS_MarkupFreeEdge::SetPosition(double x, double y, double z) {
  return PlaceLabelAt(position_, placed_, x, y, z);
}

HRESULT KS_MarkupFreeEdge::GetReferenceFrame(IDispatch** frame) {
  if (!frame) return E_POINTER;
  *frame = nullptr;
  // QueryInterface adds the reference the caller has to release. Without a frame the result is
  // null and still S_OK.
  if (referenceFrame_) referenceFrame_->QueryInterface(ks::IidOf<IDispatch>(), reinterpret_cast<void**>(frame));
  return S_OK;
}

}  // namespace ombra
