// The control's window: its message map, redraw requests, resizing, the
// timer table and the cursor choice.
#include "platform/ui/cursor_icon.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/control/orbis_timers.h"

namespace {

// Notifications a parent reflects back to its child control: the message
// plus this base.
constexpr UINT kOrbisReflectionBase = WM_USER + 0x1c00;

bool OrbisIsReflected(UINT message) {
  if (message < kOrbisReflectionBase) return false;
  const UINT m = message - kOrbisReflectionBase;
  return (m >= 0x002B && m <= 0x002F)     // WM_DRAWITEM .. WM_CHARTOITEM
         || m == 0x0039                   // WM_COMPAREITEM
         || m == 0x004E                   // WM_NOTIFY
         || m == 0x0111                   // WM_COMMAND
         || m == 0x0114 || m == 0x0115    // WM_HSCROLL, WM_VSCROLL
         || (m >= 0x0132 && m <= 0x0138)  // WM_CTLCOLORMSGBOX .. WM_CTLCOLORSTATIC
         || m == 0x0210;                  // WM_PARENTNOTIFY
}

}  // namespace

bool Orbis::ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result) {
  *result = 0;
  if (HandleMouseMessage(message, w, l) || HandleKeyMessage(message, w, l)) return true;
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return true;
    case WM_DESTROY:
      OnDestroy();
      return true;
    case WM_MOVE:
      x_ = static_cast<short>(GET_X_LPARAM(l));
      y_ = static_cast<short>(GET_Y_LPARAM(l));
      return true;
    case WM_SIZE:
      OnSize(LOWORD(static_cast<DWORD_PTR>(l)), HIWORD(static_cast<DWORD_PTR>(l)));
      return true;
    case WM_ERASEBKGND:
    case WM_SETCURSOR:
      // Never erased (the GL surface would flicker); the cursor is set by UpdateCursor only.
      *result = 1;
      return true;
    case WM_NOTIFY:
      return true;
    case WM_TIMER:
      OnTimer(w);
      return true;
    default:
      break;
  }
  if (OrbisIsReflected(message)) {
    *result = DefWindowProcW(window, message - kOrbisReflectionBase, w, l);
    return true;
  }
  return false;
}

void Orbis::Redraw(bool full, int extentFlags) {
  fullRedraw_ = full;
  if (full) {
    frameOnly_ = false;
    UpdateSceneExtents(extentFlags);
  }
  if (ControlWindow()) InvalidateRect(ControlWindow(), nullptr, FALSE);
}

void Orbis::FastRedraw() {
  fullRedraw_ = false;
  if (ControlWindow()) InvalidateRect(ControlWindow(), nullptr, FALSE);
}

// The box of this control's own model, kept between recomputations (each
// control its own, so that one control's update never starts from
// another's model); bit 2 widens it by the markups, the shown
// cross-section widget and the PMI.
void Orbis::UpdateSceneExtents(int flags) {
  if ((flags & 1) && scene_ && scene_->IsCreated()) scene_->GetSceneBoundBox(sceneBoxMin_, sceneBoxMax_);
  GP_Point<double> minimum = sceneBoxMin_, maximum = sceneBoxMax_;
  if (flags & 2) ExtendSceneLimits(minimum, maximum);
  const double low[3] = {minimum.x, minimum.y, minimum.z}, high[3] = {maximum.x, maximum.y, maximum.z};
  for (int axis = 0; axis < 3; ++axis) {
    sceneExtents_[axis] = high[axis] - low[axis];
    sceneCenter_[axis] = (low[axis] + high[axis]) / 2;
  }
  if (renderer_) renderer_->SetSceneExtents(minimum.x, minimum.y, minimum.z, maximum.x, maximum.y, maximum.z);
  extentsStale_ = false;
}

void Orbis::ApplyButtonLogo() {
  if (!renderer_) return;
  if (style_.buttonLogo == 0) {
    renderer_->DisableRendererPreference(RendererPreferenceDisplayButtonLogo);
  } else {
    renderer_->EnableRendererPreference(RendererPreferenceDisplayButtonLogo);
  }
}

void Orbis::OnSize(int width, int height) {
  if (!IsInitialized()) return;
  HWND window = ControlWindow();
  // Where the window stands now, in its parent's client coordinates: the
  // last WM_MOVE may not have come yet (a new window hears WM_SIZE first).
  int x = x_, y = y_;
  if (window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    POINT corner{rect.left, rect.top};
    MapWindowPoints(nullptr, GetParent(window), &corner, 1);
    x = corner.x;
    y = corner.y;
    // A nudge that makes hosts recompose the area, ending where it began.
    MoveWindow(window, x + 1, y + 1, width, height, FALSE);
    MoveWindow(window, x, y, width, height, TRUE);
  }
  // The captured sink, then the markup graph (once, when it is the one captured).
  const ks::ComPtr<IOX_UserEventSink> markups = MarkupInputSink();
  for (IOX_UserEventSink* sink : {userSink_.Get(), markups.Get() == userSink_.Get() ? nullptr : markups.Get()}) {
    VARIANT_BOOL handled = VARIANT_FALSE;
    if (sink) sink->OnSize(x, y, width, height, &handled);
  }
  if (renderer_) {
    renderer_->SetViewportSize(width, height);
    ResizeViewports(width, height);
  }
  // Not built yet: the view manipulator.
  width_ = width;
  height_ = height;
  UpdateLiveEntry();
  Redraw(true, 0);
  if (width != 0 && height != 0) tooltip_.Update();
}

void Orbis::ArmTimer(int offset, UINT elapse) {
  if (ControlWindow()) SetTimer(ControlWindow(), static_cast<UINT_PTR>(number_ + offset), elapse, nullptr);
}

void Orbis::KillOwnTimer(int offset) {
  if (ControlWindow()) KillTimer(ControlWindow(), static_cast<UINT_PTR>(number_ + offset));
}

void Orbis::OnTimer(UINT_PTR id) {
  if (!IsInitialized()) {
    // Any tick of an uninitialised control retries the start-up. The
    // timer that ticked goes first, so that one the start-up arms stays.
    KillTimer(ControlWindow(), id);
    InitializeControl();
    return;
  }
  switch (static_cast<int>(id) - number_) {
    case orbis3d::kOrbisSpinTimer:
      SpinStep();
      break;
    case orbis3d::kOrbisStartLoadTimer:
      StartDocumentLoad();
      break;
    case orbis3d::kOrbisMenuCommandTimer:
      MenuCommandStep();  // it kills its timer
      break;
    case orbis3d::kOrbisProgressTimer:
      ProgressStep();
      break;
    case orbis3d::kOrbisPostStartTimer:
      KillOwnTimer(orbis3d::kOrbisPostStartTimer);
      if (IsSceneReady()) events_.Fire_ControlInitialized();
      break;
    case orbis3d::kOrbisHoverTimer:
      tooltip_.HoverStep();  // it kills its timer
      // Not built yet: the markup graph's hover display.
      break;
    case orbis3d::kOrbisMenuButtonTimer:
      MenuButtonStep();
      break;
    case orbis3d::kOrbisTooltipShowTimer:
      tooltip_.ShowStep();  // it kills its timer
      break;
    case orbis3d::kOrbisCreditLineTimer:
      CreditLineStep();  // it kills its timer
      break;
    default:
      break;  // not one of ours: it keeps running
  }
}

void Orbis::StartDocumentLoad() {
  // The request again for the current document; refused while another
  // control loads, it is tried again in 500 ms.
  if (documentPath_.empty() || !IsInitialized()) {
    KillOwnTimer(orbis3d::kOrbisStartLoadTimer);
    return;
  }
  if (StartLoadThread(true, FillRequest(documentPath_.c_str(), -1, nullptr, nullptr, nullptr))) {
    KillOwnTimer(orbis3d::kOrbisStartLoadTimer);
  } else {
    ArmTimer(orbis3d::kOrbisStartLoadTimer, 500);
  }
}

void Orbis::ProgressStep() {
  DeliverLoadReports();
  if (loadThread_.Done()) {
    KillOwnTimer(orbis3d::kOrbisProgressTimer);
    OnLoadComplete();
    Redraw(true, 63);
    return;
  }
  if (!renderer_) return;
  renderer_->EnableRendererPreference(RendererPreferenceDisplayProgressBar);
  frameOnly_ = false;
  if (ControlWindow()) {
    InvalidateRect(ControlWindow(), nullptr, FALSE);
    UpdateWindow(ControlWindow());
  }
  ShowBrowserStatus(u"Kestrane Loading " + ks::ToUtf16(std::to_string(static_cast<int>(progress_.load()))) + u"%: " +
                    documentPath_);
}

void Orbis::MenuButtonStep() {
  if (style_.buttonLogo != 2 && renderer_) {
    renderer_->DisableRendererPreference(RendererPreferenceDisplayButtonLogo);
    FastRedraw();
  }
  KillOwnTimer(orbis3d::kOrbisMenuButtonTimer);
  keepMenuButton_ = false;
}

void Orbis::UpdateCursor(int x, int y) {
  orbis3d::OrbisCursorState state;
  state.ready = IsSceneReady() && renderer_;
  state.overRowBar = input_.horizontalDrag || (horizontalBar_.IsShown() && horizontalBar_.HitTest(x, y, width_, height_));
  state.overColumnBar = input_.verticalDrag || (verticalBar_.IsShown() && verticalBar_.HitTest(x, y, width_, height_));
  state.zoomWindow = zoomWindowMode_;
  state.pickingType = input_.pickingType != 0;
  state.buttonDown = (input_.buttons & OX_MouseActionMap::kButtons) != 0;
  state.markupHovered = input_.markupHovered;
  state.overSectionWidget = (sectionWidget_ && sectionWidget_->IsHot()) || (nodeWidget_ && nodeWidget_->IsHot());
  // Not built yet: viewport rulers and hyperlinks.
  state.outsideClient = x < 0 || y < 0 || x >= width_ || y >= height_;
  state.editing = editing_;
  state.specialEvents = specialCapture_;
  state.markupCursorCurrent = cursor_ == orbis3d::OrbisCursor::kMarkup;
  cursor_ = orbis3d::ChooseOrbisCursor(state);
  SetCursor(cursors_.Handle(cursor_));
}
