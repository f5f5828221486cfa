// CPlover: the interaction members (the mouse action, picking, the zoom
// window, Stop), the rubber band's start and completion, telling the
// handlers of a new selection mode, and snapping to points of drawings.
#include <algorithm>
#include <cmath>

#include "platform/com/bstr.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawings/plv_query.h"

namespace plover {

namespace {

// Farther than this on the screen (pixels), a snap candidate is ignored.
constexpr float kPlvSnapReach = 20.0f;
// PickingType compares at most this much of the name.
constexpr size_t kPlvPickingNameLimit = 240;

}  // namespace

// ---- the mouse action and picking

HRESULT CPlover::SetMouseAction(BSTR actionName, VARIANT_BOOL* res) {
  const ks::wstring_view name = ks::BstrView(actionName);
  for (int32_t action = PlvViewNavigator::kNone; action <= PlvViewNavigator::kEvent; ++action) {
    if (name != PlvViewNavigator::ActionName(action)) continue;
    navigator_.SetAction(0, 0, action);
    if (res) *res = VARIANT_TRUE;
    return S_OK;
  }
  if (res) *res = VARIANT_FALSE;
  return S_OK;
}

HRESULT CPlover::GetMouseAction(BSTR* actionName) {
  if (!actionName) return E_POINTER;
  // An action outside the names gives the null (empty) string.
  const char16_t* name = PlvViewNavigator::ActionName(navigator_.ActionAt(0, 0));
  *actionName = name ? ks::Bstr(name).Detach() : nullptr;
  return S_OK;
}

HRESULT CPlover::PickingType(BSTR pickingName, IKS_PaperSpace* drawing) {
  static constexpr const char16_t* kKinds[] = {u"None", u"points", u"drawings", u"markups", u"points_standby"};
  const ks::wstring_view name = ks::BstrView(pickingName).substr(0, kPlvPickingNameLimit);
  for (int kind = PlvPicker::kNone; kind <= PlvPicker::kPointsStandby; ++kind) {
    if (ks::WCompareNoCase(name, kKinds[kind]) != 0) continue;
    picker_.SetKind(kind);
    if (kind != PlvPicker::kNone) picker_.SetReferenceDrawing(drawing);
    if (kind != PlvPicker::kPointsStandby) pickMarker_.shown = false;
    RedrawIfReady();
    return S_OK;
  }
  return S_OK;
}

HRESULT CPlover::PickGetPoint(float* x, float* y, VARIANT_BOOL* res) {
  if (!x || !y) return E_POINTER;
  const Gdiplus::PointF last = picker_.LastPoint();
  *x = static_cast<float>(last.X / PageUnit());
  *y = static_cast<float>(last.Y / PageUnit());
  if (res) *res = VARIANT_TRUE;
  return S_OK;
}

// ---- the rubber band

HRESULT CPlover::ZoomWindow() {
  StartRubberBand(kPlvBandZoomWindow);
  return S_OK;
}

void CPlover::StartRubberBand(int purpose) {
  ClearSelections();
  if (selectionMode_ == 3) return;
  previousSelectionMode_ = selectionMode_;
  selectionMode_ = 3;
  const float width = purpose == kPlvBandZoomWindow ? camera_.WindowWidth() : pageWidth_;
  const float height = purpose == kPlvBandZoomWindow ? camera_.WindowHeight() : pageHeight_;
  rubberBand_.Constrain(height > 0 ? width / height : -1.0f);
  bandPurpose_ = purpose;
  FireMouseText(purpose == kPlvBandZoomWindow ? u"ZOOM_WINDOW" : u"PRINT_REGION");
}

CPlover::PlvBandRectangle CPlover::BandRectangle() const {
  const Gdiplus::PointF a = rubberBand_.Corner1(), b = rubberBand_.Corner2();
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

void CPlover::CompleteRubberBand() {
  const PlvBandRectangle r = BandRectangle();
  const int purpose = bandPurpose_;
  if (purpose == kPlvBandZoomWindow)
    ZoomToRectangle(r.x0, r.y0, r.x1, r.y1);
  else if (purpose == kPlvBandPrintRegion)
    SetPrintRegion({r.x0, r.y0, r.x1, r.y1});
  rubberBand_.Reset();
  selectionMode_ = previousSelectionMode_;
  if (purpose == kPlvBandZoomWindow) {
    RedrawNow();
    FireMouseText(u"ZOOM_WINDOW_COMPLETE");
  } else if (purpose == kPlvBandPrintRegion) {
    FireMouseText(u"PRINT_REGION_COMPLETE");
  }
  // The view's own actions are announced again; the menu and event actions are not.
  const int32_t action = navigator_.ActionAt(0, 0);
  if (action >= PlvViewNavigator::kRotate && action <= PlvViewNavigator::kPan)
    FireMouseText(PlvViewNavigator::ActionEventText(action));
}

HRESULT CPlover::Stop() {
  picker_.Cancel();
  PlvMouseHandler* editor = nullptr;
  switch (selectionMode_) {
    case 1: editor = DrawingHandler(); break;
    case 2: editor = MarkupHandler(); break;
    case 3:
      rubberBand_.Reset();
      selectionMode_ = previousSelectionMode_;
      RedrawNow();
      return S_OK;
    default: break;
  }
  if (editor && editor->Cancel()) {
    RedrawNow();
    return S_OK;
  }
  if (navigator_.Cancel()) RedrawNow();
  return S_OK;
}

void CPlover::TellHandlersOfMode(LONG mode) {
  navigator_.OnSelectionModeChanged(static_cast<int>(mode));
  markupEditor_.OnSelectionModeChanged(static_cast<int>(mode));
  drawingEditor_.OnSelectionModeChanged(static_cast<int>(mode));
}

// ---- snapping to drawings

bool CPlover::SnapToPoint(Gdiplus::PointF p, Gdiplus::PointF* snapped) {
  *snapped = {0, 0};
  if (mouse_.ModifiersAre(kPlvCtrl)) return false;
  snappedDrawing_ = nullptr;
  IPlvDocPage* page = GetCurrentPage();
  if (!page) return false;
  float cx = 0, cy = 0;
  ks::ComPtr<IKS_PaperSpace> holder;
  VARIANT_BOOL hit = VARIANT_FALSE;
  if (FAILED(page->FindSnapPoint(p.X, p.Y, &cx, &cy, holder.Put(), &hit))) return false;
  snappedDrawing_ = PlvQuery<IPlvDrawing>(holder.Get());
  if (hit != VARIANT_TRUE) return false;
  const Gdiplus::PointF from = camera_.PaperToScreen(p), to = camera_.PaperToScreen({cx, cy});
  if (std::hypot(to.X - from.X, to.Y - from.Y) > kPlvSnapReach) return false;
  *snapped = {cx, cy};
  return true;
}

bool CPlover::UpdateSnapMarker(const PlvMouseState& state) {
  mousePoint_ = {state.x, state.y};
  const Gdiplus::PointF page = camera_.ScreenPointToPaper(state.x, state.y);
  if (!PickDrawing()) {
    const bool wasShown = pickMarker_.shown;
    pickMarker_.shown = false;
    return wasShown;
  }
  Gdiplus::PointF snapped;
  const bool snaps = !state.ModifiersAre(kPlvCtrl) && SnapToPoint(page, &snapped);
  const Gdiplus::PointF marker = snaps ? snapped : page;
  pickMarker_ = {true, marker.X, marker.Y};
  return true;
}

bool CPlover::ComputePickPoint(const PlvMouseState& state, Gdiplus::PointF* point) {
  UpdateSnapMarker(state);
  if (!pickMarker_.shown) return false;
  *point = {pickMarker_.x, pickMarker_.y};
  return true;
}

}  // namespace plover
