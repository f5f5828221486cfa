// The display switches among the control's properties: border width,
// gradient background, active-viewport border, messages, information
// display, ruler, grid, ruler menu, coordinate tracking, wire-frame
// antialiasing, zoom fit on import, animated transitions and the active
// viewport's lock, each put storing, then going through the change
// protocol; and two that take no part in it: drawing suspended and the
// markups' decimal places.
#include "viewer3d/src/control/orbis.h"

namespace {

// Containers are told of a change by these ids, as put_AnimateTransitions shows, so a wrong value
// would announce another property. The negative one is a stock OLE id; the positive ones belong to
// the control.
constexpr DISPID kStockBorderWidthDispId = -505;
constexpr DISPID kBackgroundSmoothDispId = 1005;
constexpr DISPID kViewportActiveBorderDispId = 1006;
constexpr DISPID kDisplayMessagesDispId = 1009;
constexpr DISPID kDisplayInfoDispId = 1010;
constexpr DISPID kAnimateTransitionsDispId = 1015;
constexpr DISPID kDisplayRulerDispId = 1016;
constexpr DISPID kDisplayGridDispId = 1017;
constexpr DISPID kEnableRulerMenuDispId = 1018;
constexpr DISPID kWireFrameAntiAliasingDispId = 1025;
constexpr DISPID kZoomFitDispId = 1031;
constexpr DISPID kCoordinateTrackingDispId = 3415;
constexpr DISPID kViewportLockDispId = 3416;
// Changes that move the scene: every extent is recomputed.
constexpr int kAllExtents = 63;

// Shared by the plain flag getters. VARIANT_TRUE is -1, so the bool is mapped, not cast: a cast
// would give 1, which fails a caller's comparison with VARIANT_TRUE.
HRESULT GetFlag(bool flag, VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  *value = flag ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

}  // namespace

HRESULT Orbis::get_BorderWidth(LONG* value) {
  if (!value) return E_POINTER;
  *value = borderWidth_;
  return S_OK;
}

// The member is stored first because the callback reads borderWidth_, not the argument. Without a
// renderer the width is only kept.
HRESULT Orbis::put_BorderWidth(LONG value) {
  borderWidth_ = value;
  return ChangeProperty(kStockBorderWidthDispId, 0, [this] {
    if (renderer_) renderer_->SetBorderWidth(borderWidth_);
  });
}

HRESULT Orbis::get_BackgroundSmooth(VARIANT_BOOL* value) { return GetFlag(gradient_, value); }

HRESULT Orbis::put_BackgroundSmooth(VARIANT_BOOL value) {
  // Here a nonzero value such as 1 counts as on, unlike the setters below that compare with
  // VARIANT_TRUE.
  gradient_ = value != VARIANT_FALSE;
  // The callback is empty because nothing has to be handed to the renderer for this switch;
  // storing gradient_ is the whole change.
  return ChangeProperty(kBackgroundSmoothDispId, 0, [] {});
}

HRESULT Orbis::get_ViewportActiveBorder(VARIANT_BOOL* value) { return GetFlag(viewportOutline_, value); }

HRESULT Orbis::put_ViewportActiveBorder(VARIANT_BOOL value) {
  viewportOutline_ = value != VARIANT_FALSE;
  return ChangeProperty(kViewportActiveBorderDispId, 0, [] {});
}

HRESULT Orbis::get_DisplayMessages(VARIANT_BOOL* value) { return GetFlag(displayMessages_, value); }

HRESULT Orbis::put_DisplayMessages(VARIANT_BOOL value) {
  displayMessages_ = value != VARIANT_FALSE;
  return ChangeProperty(kDisplayMessagesDispId, 0, [] {});
}

HRESULT Orbis::get_DisplayInfo(VARIANT_BOOL* value) { return GetFlag(displayInfo_, value); }

HRESULT Orbis::put_DisplayInfo(VARIANT_BOOL value) {
  displayInfo_ = value != VARIANT_FALSE;
  // The renderer keeps its own copy of this preference, so both directions are passed on: merely
  // skipping the enable call would leave an earlier one in force.
  return ChangeProperty(kDisplayInfoDispId, 0, [this] {
    if (!renderer_) return;
    if (displayInfo_) renderer_->EnableRendererPreference(RendererPreferenceDisplayInfo);
    else renderer_->DisableRendererPreference(RendererPreferenceDisplayInfo);
  });
}

HRESULT Orbis::get_AnimateTransitions(VARIANT_BOOL* value) { return GetFlag(animateTransitions_, value); }

HRESULT Orbis::put_AnimateTransitions(VARIANT_BOOL value) {
  // Only VARIANT_TRUE turns transitions on; the change draws nothing.
  animateTransitions_ = value == VARIANT_TRUE;
  // Before initialisation the flag is just stored: nobody is notified and the control is not
  // marked for saving.
  if (!IsInitialized()) return S_OK;
  // Asked before the control is marked for saving and before the change is announced; a refusal
  // ends the call with S_FALSE. While events are frozen the question is skipped and the change
  // goes on.
  if (!EventsFrozen() && !FirePropertyRequestEdit(kAnimateTransitionsDispId)) return S_FALSE;
  needsSave_ = true;
  if (!EventsFrozen()) FirePropertyChanged(kAnimateTransitionsDispId);
  // Sent even when events are frozen, unlike the two property notifications.
  SendOnDataChange();
  return S_OK;
}

HRESULT Orbis::get_DisplayRuler(VARIANT_BOOL* value) { return GetFlag(ruler_, value); }

// ApplyRulerAndGrid takes no arguments, so the new value must be in its member before the callback
// runs. The grid, ruler menu and tracking setters rely on the same order.
HRESULT Orbis::put_DisplayRuler(VARIANT_BOOL value) {
  ruler_ = value != VARIANT_FALSE;
  return ChangeProperty(kDisplayRulerDispId, 0, [this] { ApplyRulerAndGrid(); });
}

HRESULT Orbis::get_DisplayGrid(VARIANT_BOOL* value) { return GetFlag(grid_, value); }

HRESULT Orbis::put_DisplayGrid(VARIANT_BOOL value) {
  grid_ = value != VARIANT_FALSE;
  return ChangeProperty(kDisplayGridDispId, 0, [this] { ApplyRulerAndGrid(); });
}

HRESULT Orbis::get_EnableRulerMenu(VARIANT_BOOL* value) {
  // A container that froze the control's events sees no ruler menu.
  return GetFlag(rulerMenu_ && !EventsFrozen(), value);
}

// The stored flag does not depend on freezing: a value of true set while events are frozen reads
// back as false until they thaw, then as true.
HRESULT Orbis::put_EnableRulerMenu(VARIANT_BOOL value) {
  rulerMenu_ = value != VARIANT_FALSE;
  return ChangeProperty(kEnableRulerMenuDispId, 0, [this] { ApplyRulerAndGrid(); });
}

HRESULT Orbis::get_CoordianteTracking(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  // The renderer's own switch answers: a 2D view may have changed it.
  *value = VARIANT_FALSE;
  // With no renderer the answer stays VARIANT_FALSE, even if put_CoordianteTracking has stored
  // true in tracking_.
  if (renderer_) renderer_->GetRendererPreference(RendererPreferenceCoordianteTracking, value);
  return S_OK;
}

HRESULT Orbis::put_CoordianteTracking(VARIANT_BOOL value) {
  // Strict comparison: a script passing 1 instead of -1 turns tracking off.
  tracking_ = value == VARIANT_TRUE;
  return ChangeProperty(kCoordinateTrackingDispId, 0, [this] { ApplyRulerAndGrid(); });
}

HRESULT Orbis::get_WireFrameAntiAliasing(VARIANT_BOOL* value) { return GetFlag(wireFrameAntialiasing_, value); }

HRESULT Orbis::put_WireFrameAntiAliasing(VARIANT_BOOL value) {
  wireFrameAntialiasing_ = value != VARIANT_FALSE;
  // Works as in put_DisplayInfo: the flag is stored either way and the renderer, if there is one,
  // is told to enable or disable.
  return ChangeProperty(kWireFrameAntiAliasingDispId, 0, [this] {
    if (!renderer_) return;
    if (wireFrameAntialiasing_) renderer_->EnableRendererPreference(RendererPreferenceWireFrameAntialiasing);
    else renderer_->DisableRendererPreference(RendererPreferenceWireFrameAntialiasing);
  });
}

HRESULT Orbis::get_ZoomFit(VARIANT_BOOL* value) { return GetFlag(zoomFitOnImport_, value); }

HRESULT Orbis::put_ZoomFit(VARIANT_BOOL value) {
  zoomFitOnImport_ = value != VARIANT_FALSE;
  // The one setter here that passes kAllExtents; the others pass 0.
  return ChangeProperty(kZoomFitDispId, kAllExtents, [] {});
}

HRESULT Orbis::get_ViewportLock(VARIANT_BOOL* value) { return ViewportGetLock(-1, value); }

// No member of the control is written here: the lock is stored through ViewportSetLock, with -1 as
// the viewport id, and read back the same way. The value is reduced to the two VARIANT_BOOL
// constants first, so 1 unlocks.
HRESULT Orbis::put_ViewportLock(VARIANT_BOOL value) {
  LONG ignored = 0;
  const HRESULT stored = ViewportSetLock(-1, value == VARIANT_TRUE ? VARIANT_TRUE : VARIANT_FALSE, &ignored);
  // Returning here keeps the container from hearing of a change that was not made.
  if (FAILED(stored)) return stored;
  return ChangeProperty(kViewportLockDispId, 0, [] {});
}

HRESULT Orbis::get_SuspendDrawing(VARIANT_BOOL* value) { return GetFlag(drawingSuspended_, value); }

HRESULT Orbis::put_SuspendDrawing(VARIANT_BOOL value) {
  // Worked out before the member is overwritten, since it needs the old state. Suspended and then
  // set to VARIANT_FALSE gives true and one redraw; a second VARIANT_FALSE gives false and draws
  // nothing.
  const bool resumed = drawingSuspended_ && value != VARIANT_TRUE;
  // Stored ahead of the redraw, so that drawing is no longer marked as suspended when Redraw runs.
  drawingSuspended_ = value == VARIANT_TRUE;
  // What was held back is drawn whole.
  if (resumed) Redraw(true, 0);
  return S_OK;
}

HRESULT Orbis::get_MarkupDecimalPlaces(LONG* value) {
  if (!value) return E_POINTER;
  *value = markupDecimalPlaces_;
  return S_OK;
}

// Only stores the number: nothing is redrawn, announced or marked for saving.
HRESULT Orbis::put_MarkupDecimalPlaces(LONG value) {
  markupDecimalPlaces_ = value;
  return S_OK;
}
