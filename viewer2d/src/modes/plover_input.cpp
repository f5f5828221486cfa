// CPlover: the input routing. Every mouse, wheel and character message of
// the window fills the control's mouse record and is offered to the
// interaction-mode handlers in the order the selection mode fixes, with the
// view navigator as the last resort; on the way the control fires the
// MouseAction texts and RClick. Every one of these messages counts as
// handled.
//
// The platform counts as NT, so queued mouse moves are never coalesced:
// each move is routed with its own position.
#include "platform/ui/input_state.h"
#include "platform/ui/window.h"
#include "viewer2d/src/control/plover.h"

namespace plover {

namespace {

int PlvSigned16(unsigned value) { return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)); }

}  // namespace

PlvMouseHandler* CPlover::MarkupHandler() { return &markupEditor_; }
PlvMouseHandler* CPlover::DrawingHandler() { return &drawingEditor_; }

void CPlover::SampleModifiers() {
  uint32_t held = 0;
  if (GetAsyncKeyState(VK_CONTROL) < 0) held |= kPlvCtrl;
  if (GetAsyncKeyState(VK_SHIFT) < 0) held |= kPlvShift;
  if (GetAsyncKeyState(VK_MENU) < 0) held |= kPlvAlt;
  mouse_.modifiers = held;
}

void CPlover::OverlayRedraw() {
  overlayOnly_ = true;
  RedrawNow();
}

bool CPlover::RouteInput(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEWHEEL:
      break;
    case WM_CHAR:
      SampleModifiers();
      RouteChar(static_cast<uint16_t>(w));
      return true;
    default:
      return false;
  }
  if (message == WM_MOUSEMOVE || message == WM_MOUSEWHEEL) SampleModifiers();
  mouse_.x = PlvSigned16(static_cast<unsigned>(l));
  mouse_.y = PlvSigned16(static_cast<unsigned>(l >> 16));
  mousePoint_ = {mouse_.x, mouse_.y};
  switch (message) {
    case WM_MOUSEMOVE: RouteMouseMove(); break;
    case WM_LBUTTONDOWN:
      mouse_.buttons |= kPlvLeftButton;
      SetCapture(window);
      ruler_.leftButtonDown = true;
      RouteLeftPress();
      break;
    case WM_LBUTTONUP:
      mouse_.buttons &= ~kPlvLeftButton;
      HideBanners();
      ReleaseCapture();
      ruler_.leftButtonDown = false;
      RouteLeftRelease(window);
      break;
    case WM_LBUTTONDBLCLK:
      mouse_.buttons &= ~kPlvMiddleButton;
      HideBanners();
      RouteDoubleClick();
      break;
    case WM_MBUTTONDOWN:
      mouse_.buttons |= kPlvMiddleButton;
      SetCapture(window);
      RouteMiddlePress(window);
      break;
    case WM_MBUTTONUP:
      mouse_.buttons &= ~kPlvMiddleButton;
      HideBanners();
      ReleaseCapture();
      RouteMiddleRelease(window);
      break;
    case WM_RBUTTONDOWN:
      mouse_.buttons &= ~kPlvMiddleButton;
      HideBanners();
      RouteRightPress();
      break;
    case WM_RBUTTONUP:
      mouse_.buttons &= ~kPlvMiddleButton;
      HideBanners();
      RouteRightRelease();
      break;
    case WM_MOUSEWHEEL:
      mouse_.wheel = GET_WHEEL_DELTA_WPARAM(w) / 50;
      HideBanners();
      RouteWheel();
      break;
  }
  return true;
}

void CPlover::FireMouseText(const char16_t* text) {
  FireEvent(kPloverEventMouseAction, {ks::Variant(text)});
}

void CPlover::FireRClick() {
  if (!loading_)
    FireEvent(kPloverEventRClick, {ks::Variant(int32_t{mouse_.x}), ks::Variant(int32_t{mouse_.y})});
}

// The navigator, offered a message only after another handler declined it.
PlvMouseHandler& CPlover::Fallback() {
  navigator_.SetLinkFlag(false);
  return navigator_;
}

void CPlover::RouteMouseMove() {
  const PlvMouseState& s = mouse_;
  PlvMouseHandler* const D = DrawingHandler();
  PlvMouseHandler* const M = MarkupHandler();
  switch (selectionMode_) {
    case 1: {
      bool setCursor = true;
      if (picker_.OnMouseMove(s, true)) {
        OverlayRedraw();
        setCursor = false;
      }
      if (!picker_.Active() && D->OnMouseMove(s, setCursor)) {
        RedrawNow();
        return;
      }
      if (Fallback().OnMouseMove(s, false)) RedrawNow();
      return;
    }
    case 2:
      ruler_.cursorX = static_cast<float>(s.x);
      ruler_.cursorY = static_cast<float>(s.y);
      if (M->OnMouseMove(s, true)) {
        RedrawNow();
        return;
      }
      if (Fallback().OnMouseMove(s, false)) RedrawNow();
      return;
    case 3:
      if (rubberBand_.OnMouseMove(s, true)) OverlayRedraw();
      return;
    default:
      navigator_.SetLinkFlag(true);
      if (picker_.OnMouseMove(s, true)) {
        OverlayRedraw();
      } else if (navigator_.OnMouseMove(s, true)) {
        skipNextPaint_ = false;
        RedrawNow();
      }
      return;
  }
}

void CPlover::RouteLeftPress() {
  const PlvMouseState& s = mouse_;
  PlvMouseHandler* const D = DrawingHandler();
  PlvMouseHandler* const M = MarkupHandler();
  switch (selectionMode_) {
    case 1:
      if (picker_.OnLButtonDown(s)) {
        navigator_.OnLButtonDown(s);
        RedrawNow();
        return;
      }
      FireMouseText(u"LEFT_MOUSE_BUTTON_DOWN");
      if (!picker_.Active() && D->OnLButtonDown(s)) {
        RedrawNow();
        return;
      }
      if (Fallback().OnLButtonDown(s)) RedrawNow();
      return;
    case 2:
      FireMouseText(u"LEFT_MOUSE_BUTTON_DOWN");
      if (M->OnLButtonDown(s) || Fallback().OnLButtonDown(s))
        RedrawNow();
      return;
    case 3:
      if (rubberBand_.OnLButtonDown(s)) RedrawNow();
      return;
    default:
      navigator_.SetLinkFlag(true);
      if (picker_.OnLButtonDown(s)) {
        navigator_.OnLButtonDown(s);
        RedrawNow();
      } else if (navigator_.OnLButtonDown(s)) {
        RedrawNow();
      }
      return;
  }
}

void CPlover::RouteLeftRelease(HWND window) {
  const PlvMouseState& s = mouse_;
  PlvMouseHandler* const D = DrawingHandler();
  PlvMouseHandler* const M = MarkupHandler();
  switch (selectionMode_) {
    case 1:
      if (picker_.OnLButtonUp(s)) {
        RedrawNow();
      } else {
        FireMouseText(u"LEFT_MOUSE_BUTTON_UP");
        if ((!picker_.Active() && D->OnLButtonUp(s)) ||
            Fallback().OnLButtonUp(s))
          RedrawNow();
      }
      break;
    case 2:
      FireMouseText(u"LEFT_MOUSE_BUTTON_UP");
      if (M->OnLButtonUp(s) || Fallback().OnLButtonUp(s))
        RedrawNow();
      break;
    case 3:
      if (rubberBand_.OnLButtonUp(s)) CompleteRubberBand();
      break;
    default:
      navigator_.SetLinkFlag(true);
      if (picker_.OnLButtonUp(s)) {
        RedrawNow();
      } else if (navigator_.OnLButtonUp(s)) {
        skipNextPaint_ = false;
        RedrawNow();
      } else {
        skipNextPaint_ = true;
      }
      break;
  }
  SetFocus(window);
}

void CPlover::RouteDoubleClick() {
  const PlvMouseState& s = mouse_;
  PlvMouseHandler* const D = DrawingHandler();
  PlvMouseHandler* const M = MarkupHandler();
  switch (selectionMode_) {
    case 1:
    case 2: {
      PlvMouseHandler* const editor = selectionMode_ == 1 ? (picker_.Active() ? nullptr : D) : M;
      if (editor && editor->OnLButtonDblClk(s)) {
        RedrawNow();
        return;
      }
      if (Fallback().OnLButtonDblClk(s)) RedrawNow();
      HideBanners();
      return;
    }
    case 3:
      if (rubberBand_.OnLButtonDblClk(s))
        RedrawNow();
      else
        HideBanners();
      return;
    default:
      navigator_.SetLinkFlag(true);
      if (navigator_.OnLButtonDblClk(s)) RedrawNow();
      HideBanners();
      return;
  }
}

void CPlover::RouteMiddlePress(HWND window) {
  const PlvMouseState& s = mouse_;
  PlvMouseHandler* const D = DrawingHandler();
  PlvMouseHandler* const M = MarkupHandler();
  switch (selectionMode_) {
    case 1:
    case 2: {
      // The editors and their fallback hear a middle press as a right press.
      FireMouseText(u"MIDDLE_MOUSE_BUTTON_DOWN");
      PlvMouseHandler* const editor = selectionMode_ == 1 ? (picker_.Active() ? nullptr : D) : M;
      if ((editor && editor->OnRButtonDown(s)) ||
          Fallback().OnRButtonDown(s))
        RedrawNow();
      return;
    }
    case 3:
      if (rubberBand_.OnRButtonDown(s)) RedrawNow();
      return;
    default:
      navigator_.SetLinkFlag(true);
      if (picker_.OnMButtonDown(s)) {
        navigator_.OnMButtonDown(s);
        RedrawNow();
      } else if (navigator_.OnMButtonDown(s)) {
        SetCapture(window);
        RedrawNow();
      } else {
        skipNextPaint_ = true;
      }
      return;
  }
}

void CPlover::RouteMiddleRelease(HWND window) {
  const PlvMouseState& s = mouse_;
  if (selectionMode_ == 3) {
    if (rubberBand_.OnMButtonUp(s))
      RedrawNow();
    else
      SetFocus(window);
    return;
  }
  if (selectionMode_ == 1 || selectionMode_ == 2) FireMouseText(u"MIDDLE_MOUSE_BUTTON_UP");
  navigator_.SetLinkFlag(true);
  if (navigator_.OnMButtonUp(s)) {
    skipNextPaint_ = false;
    ReleaseCapture();
    RedrawNow();
  } else {
    skipNextPaint_ = true;
    SetFocus(window);
  }
}

void CPlover::RouteRightPress() {
  const PlvMouseState& s = mouse_;
  PlvMouseHandler* const D = DrawingHandler();
  PlvMouseHandler* const M = MarkupHandler();
  switch (selectionMode_) {
    case 1:
      // The drawing editor and its fallback hear a right press as a release.
      FireMouseText(u"RIGHT_MOUSE_BUTTON_DOWN");
      if ((!picker_.Active() && D->OnRButtonUp(s)) ||
          Fallback().OnRButtonUp(s))
        RedrawNow();
      return;
    case 2:
      FireMouseText(u"RIGHT_MOUSE_BUTTON_DOWN");
      if (M->OnRButtonDown(s) || Fallback().OnRButtonUp(s))
        RedrawNow();
      return;
    case 3:
      if (rubberBand_.OnRButtonDown(s)) RedrawNow();
      return;
    default:
      navigator_.SetLinkFlag(true);
      if (picker_.OnRButtonDown(s)) {
        navigator_.OnRButtonDown(s);
        RedrawNow();
      } else if (navigator_.OnRButtonDown(s)) {
        skipNextPaint_ = false;
        ReleaseCapture();
        RedrawNow();
      } else {
        skipNextPaint_ = true;
      }
      return;
  }
}

void CPlover::RouteRightRelease() {
  const PlvMouseState& s = mouse_;
  PlvMouseHandler* const M = MarkupHandler();
  switch (selectionMode_) {
    case 1:
      FireRClick();
      return;
    case 2:
      FireMouseText(u"RIGHT_MOUSE_BUTTON_UP");
      if (M->OnRButtonUp(s)) {
        RedrawNow();
      } else if (Fallback().OnRButtonUp(s)) {
        ReleaseCapture();
        RedrawNow();
      } else {
        FireRClick();
      }
      return;
    case 3:
      if (rubberBand_.OnRButtonUp(s)) {
        const PlvBandRectangle r = BandRectangle();
        ZoomToRectangle(r.x0, r.y0, r.x1, r.y1);
        rubberBand_.Reset();
        RedrawNow();
        selectionMode_ = previousSelectionMode_;
      }
      return;
    default:
      FireMouseText(u"RIGHT_MOUSE_BUTTON_UP");
      navigator_.SetLinkFlag(true);
      if (picker_.OnRButtonUp(s)) {
        RedrawNow();
      } else if (navigator_.OnRButtonUp(s)) {
        skipNextPaint_ = false;
        ReleaseCapture();
        RedrawNow();
      } else {
        skipNextPaint_ = true;
        FireRClick();
      }
      return;
  }
}

void CPlover::RouteWheel() {
  const PlvMouseState& s = mouse_;
  PlvMouseHandler* const M = MarkupHandler();
  switch (selectionMode_) {
    case 2:
      if (M->OnMouseWheel(s)) return;  // the editor swallows it: nothing to redraw
      if (navigator_.OnMouseWheel(s)) {
        camera_.transition = true;
        RedrawNow();
      }
      return;
    case 3:
      if (rubberBand_.OnMouseWheel(s)) RedrawNow();
      return;
    default:
      navigator_.SetLinkFlag(true);
      if (navigator_.OnMouseWheel(s)) {
        skipNextPaint_ = false;
        camera_.transition = true;
        RedrawNow();
      } else {
        skipNextPaint_ = true;
      }
      return;
  }
}

void CPlover::RouteChar(uint16_t code) {
  const PlvMouseState& s = mouse_;
  PlvMouseHandler* const D = DrawingHandler();
  PlvMouseHandler* const M = MarkupHandler();
  switch (selectionMode_) {
    case 1:
    case 2: {
      PlvMouseHandler* const editor = selectionMode_ == 1 ? (picker_.Active() ? nullptr : D) : M;
      if (editor && editor->OnChar(code, s)) {
        RedrawNow();
        return;
      }
      if (Fallback().OnChar(code, s)) {
        RedrawNow();
        return;
      }
      HideBanners();
      return;
    }
    case 3:
      if (rubberBand_.OnChar(code, s)) {
        RedrawNow();
        return;
      }
      HideBanners();
      return;
    default:
      navigator_.SetLinkFlag(true);
      if (navigator_.OnChar(code, s)) RedrawNow();
      HideBanners();
      return;
  }
}

}  // namespace plover
