// Position, size, show state and placement of windows.
#include <algorithm>
#include <cstring>
#include <utility>

#include <cairo.h>

#include "platform/base/lasterror.h"
#include "platform/gdi/surface_dc.h"
#include "platform/ui/display_backend.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/windows/window_table.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

using namespace ks::ui;

namespace {

// The screen has a fixed size. Maximized windows, the desktop rectangle and GetSystemMetrics all
// rely on these two values, so they agree with each other.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int kCaptionHeight = 20;
// Where Windows parks minimized top-level windows.
constexpr POINT kMinimizedAt{-32000, -32000};
constexpr SIZE kMinimizedSize{160, 28};

// Each coordinate keeps its low 16 bits. -32000 becomes 0x8300, which reads as -32000 again when
// the receiver takes the word as signed.
LPARAM PackPoint(LONG x, LONG y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// The rectangle a maximized window fills: the screen, or its parent's
// client area.
RECT MaximizedRect(const Window& window) {
  // A child's rectangle is relative to its parent's client area, so it starts at 0, 0. If the
  // parent cannot be found, the screen size is used.
  if (window.parent) {
    Window parent;
    if (Snapshot(window.parent, &parent)) {
      const SIZE size = ClientSize(parent);
      return {0, 0, size.cx, size.cy};
    }
  }
  return {0, 0, kScreenWidth, kScreenHeight};
}

RECT MinimizedRect(const Window& window) {
  // An x of -1 means that no position was set; y is not looked at. The parking place then gives
  // the rectangle -32000, -32000, -31840, -31972.
  const POINT at = window.minPosition.x != -1 ? window.minPosition : kMinimizedAt;
  return {at.x, at.y, at.x + kMinimizedSize.cx, at.y + kMinimizedSize.cy};
}

// Applies a new window rectangle and tells the window what changed.
void Reposition(HWND window, const RECT& rect, bool repaint) {
  // The client area is measured before and after the change, and the differences decide what
  // follows: a move within the parent sends WM_MOVE alone, a new size WM_SIZE, and an unchanged
  // client area sends neither.
  Window before;
  if (!Snapshot(window, &before)) return;
  const SIZE oldClient = ClientSize(before);
  const POINT oldOrigin = ClientOrigin(before);
  Window after;
  Modify(window, [&](Window& w) {
    w.rect = rect;
    // The normal rectangle follows only in the normal state. A maximized or minimized window keeps
    // the one it will return to.
    if (w.showState == SW_SHOWNORMAL) w.normalRect = rect;
    after = w;
  });
  const SIZE newClient = ClientSize(after);
  const POINT newOrigin = ClientOrigin(after);
  const bool sized = newClient.cx != oldClient.cx || newClient.cy != oldClient.cy;
  const bool moved = newOrigin.x != oldOrigin.x || newOrigin.y != oldOrigin.y;
  // The surface must have its new size before repainting is asked for or WM_SIZE goes out, because
  // a handler may draw straight away.
  if (sized) ResizeSurface(window);
  if (repaint && (sized || moved)) InvalidateRect(window, nullptr, TRUE);
  if (DisplayBackend* backend = CurrentDisplayBackend(); backend && (sized || moved)) backend->WindowChanged(window);
  // The messages use the values worked out above, not the table, since a handler may move, resize
  // or destroy the window in the meantime.
  if (moved) SendMessageW(window, WM_MOVE, 0, PackPoint(newOrigin.x, newOrigin.y));
  if (sized) {
    const WPARAM kind = after.showState == SW_SHOWMAXIMIZED   ? SIZE_MAXIMIZED
                        : after.showState == SW_SHOWMINIMIZED ? SIZE_MINIMIZED
                                                              : SIZE_RESTORED;
    SendMessageW(window, WM_SIZE, kind, PackPoint(newClient.cx, newClient.cy));
  }
}

void SetVisible(HWND window, bool visible) {
  bool changed = false;
  Modify(window, [&](Window& w) {
    // Only a real change goes further; showing a window that is already visible sends no
    // WM_SHOWWINDOW and causes no repaint.
    const bool was = w.style & WS_VISIBLE;
    changed = was != visible;
    w.style = visible ? (w.style | WS_VISIBLE) : (w.style & ~WS_VISIBLE);
  });
  if (!changed) return;
  SendMessageW(window, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
  if (visible) InvalidateRect(window, nullptr, TRUE);
  if (DisplayBackend* backend = CurrentDisplayBackend()) backend->WindowChanged(window);
}

// Hiding, minimizing and the variants that show without activating are left out, so ShowWindow
// leaves the active window alone for those.
bool Activates(int command) {
  return command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_SHOWMAXIMIZED || command == SW_RESTORE ||
         command == SW_SHOWDEFAULT;
}

// Moves a window into the show state (showing it too when `show`) and
// returns whether it was visible.
bool ApplyShowCommand(HWND window, int command, bool show = true) {
  Window copy;
  if (!Snapshot(window, &copy)) return false;
  const bool wasVisible = copy.style & WS_VISIBLE;
  auto setState = [&](int state, const RECT& rect) {
    Modify(window, [&](Window& w) {
      // Saved only when leaving the normal state. Going from maximized to minimized keeps the
      // older rectangle; otherwise a restore would bring back the maximized size.
      if (w.showState == SW_SHOWNORMAL && state != SW_SHOWNORMAL) w.normalRect = w.rect;
      w.showState = state;
      w.style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
      if (state == SW_SHOWMAXIMIZED) w.style |= WS_MAXIMIZE;
      if (state == SW_SHOWMINIMIZED) w.style |= WS_MINIMIZE;
    });
    // Must follow the state change. Reposition reads showState both to choose the WM_SIZE kind and
    // to decide whether the rectangle is the normal one; in the other order the maximized
    // rectangle would be stored as normal.
    Reposition(window, rect, true);
  };
  switch (command) {
    case SW_HIDE:
      SetVisible(window, false);
      // Hiding returns at once, so the call that shows the window at the end is not reached. The
      // show state is kept for the next time.
      return wasVisible;
    case SW_MAXIMIZE:
      setState(SW_SHOWMAXIMIZED, MaximizedRect(copy));
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      setState(SW_SHOWMINIMIZED, MinimizedRect(copy));
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
      // A window already in the normal state keeps its place and gets no messages about it.
      if (copy.showState != SW_SHOWNORMAL) setState(SW_SHOWNORMAL, copy.normalRect);
      break;
    // SW_SHOW, SW_SHOWNA and the like change visibility alone.
    default:
      break;
  }
  if (show) SetVisible(window, true);
  return wasVisible;
}

}  // namespace

namespace ks::ui {

// Brings the window's drawing surface to the size of its client area. Reposition calls it whenever
// that size changes.
void ResizeSurface(HWND window) {
  Window copy;
  if (!Snapshot(window, &copy)) return;
  const SIZE size = ClientSize(copy);
  // A client area may have no width or height, but the surface is kept at 1 by 1 at least, so
  // there is something to draw on.
  const int width = std::max<int>(1, size.cx), height = std::max<int>(1, size.cy);
  if (copy.surface && cairo_image_surface_get_width(copy.surface) == width &&
      cairo_image_surface_get_height(copy.surface) == height)
    return;
  cairo_surface_t* surface = ks::gdi::CreateWindowSurface(width, height);
  // If no new surface can be made, the old one stays in use.
  if (!surface) return;
  if (copy.surface) {
    // The old picture is copied to the top left corner. A smaller surface cuts it off; on a larger
    // one the added part waits for the next paint.
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_surface(cr, copy.surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  cairo_surface_t* old = nullptr;
  // The new surface goes into the table first and the old one is released afterwards, so the table
  // never refers to a released surface.
  Modify(window, [&](Window& w) { old = std::exchange(w.surface, surface); });
  ks::gdi::ReleaseSurface(old);
}

}  // namespace ks::ui

BOOL ShowWindow(HWND window, int command) {
  if (!IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const bool wasVisible = ApplyShowCommand(window, command);
  // A child window is shown but not activated; activation belongs to top-level windows.
  if (Activates(command) && !(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD)) SetActiveWindow(window);
  // Tells whether the window was visible before, not whether the call worked: showing a hidden
  // window returns FALSE.
  return wasVisible ? TRUE : FALSE;
}

// There is no animation: the duration is ignored and the final state is set at once. AW_HIDE is
// tested first and wins over AW_ACTIVATE.
BOOL AnimateWindow(HWND window, DWORD, DWORD flags) {
  if (!IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const int command = (flags & AW_HIDE) ? SW_HIDE : (flags & AW_ACTIVATE) ? SW_SHOW : SW_SHOWNA;
  ShowWindow(window, command);
  return TRUE;
}

BOOL IsWindowVisible(HWND window) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  Window* at = FindLocked(window);
  if (!at) return FALSE;
  // A window counts as visible only if it and all its ancestors have WS_VISIBLE. The lock is held
  // for the whole climb, so the chain cannot change on the way.
  for (; at; at = at->parent ? FindLocked(at->parent) : nullptr)
    if (!(at->style & WS_VISIBLE)) return FALSE;
  return TRUE;
}

BOOL IsIconic(HWND window) {
  Window copy;
  return Snapshot(window, &copy) && copy.showState == SW_SHOWMINIMIZED;
}

BOOL IsZoomed(HWND window) {
  Window copy;
  return Snapshot(window, &copy) && copy.showState == SW_SHOWMAXIMIZED;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// The window to insert after is ignored, so this call does not change the stacking order.
BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
  Window copy;
  if (!Snapshot(window, &copy)) return FALSE;
  RECT rect = copy.rect;
  if (!(flags & SWP_NOMOVE)) {
    // Right and bottom are shifted first, while left and top still hold the old values. Moving 10,
    // 10, 110, 60 to 20, 30 gives 20, 30, 120, 80, with the size kept.
    rect.right += x - rect.left;
    rect.bottom += y - rect.top;
    rect.left = x;
    rect.top = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    // Measured from the new left and top, so it has to follow the move: size 200 by 100 turns that
    // rectangle into 20, 30, 220, 130. A negative size counts as 0.
    rect.right = rect.left + std::max(0, width);
    rect.bottom = rect.top + std::max(0, height);
  }
  Reposition(window, rect, !(flags & SWP_NOREDRAW));
  // Shown only after it has been placed, so the window does not appear at its old position first.
  if (flags & SWP_SHOWWINDOW) SetVisible(window, true);
  if (flags & SWP_HIDEWINDOW) SetVisible(window, false);
  return TRUE;
}

namespace {
// The desktop's handle: an address of this library, never a window of the table.
const char kDesktop = 0;
}  // namespace

HWND GetDesktopWindow() { return reinterpret_cast<HWND>(const_cast<char*>(&kDesktop)); }

BOOL GetWindowRect(HWND window, RECT* rect) {
  if (rect && window == GetDesktopWindow()) {
    *rect = {0, 0, kScreenWidth, kScreenHeight};
    return TRUE;
  }
  Window copy;
  if (!rect || !Snapshot(window, &copy)) return FALSE;
  POINT offset{0, 0};
  // A child's rectangle is stored relative to its parent's client area, so the parent's origin on
  // the screen is added. A top-level window needs no offset.
  if (copy.parent) offset = ClientOriginOnScreen(copy.parent);
  *rect = {copy.rect.left + offset.x, copy.rect.top + offset.y, copy.rect.right + offset.x, copy.rect.bottom + offset.y};
  return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  if (rect && window == GetDesktopWindow()) return GetWindowRect(window, rect);
  SIZE size{};
  // The result starts at 0, 0, so right and bottom are the width and height of the client area.
  if (!rect || !Inspect(window, [&](const Window& w) { size = ClientSize(w); })) return FALSE;
  *rect = {0, 0, size.cx, size.cy};
  return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  if (!point || !IsWindow(window)) return FALSE;
  const POINT origin = ClientOriginOnScreen(window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
  if (!point || !IsWindow(window)) return FALSE;
  const POINT origin = ClientOriginOnScreen(window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

// A null window stands for the screen. With origins 100, 50 and 30, 20 each point is shifted by
// 70, 30. The shift is returned too, x in the low word and y in the high word, and null points
// yield just that.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  const POINT a = from ? ClientOriginOnScreen(from) : POINT{0, 0};
  const POINT b = to ? ClientOriginOnScreen(to) : POINT{0, 0};
  const LONG dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD exStyle) {
  if (!rect) return FALSE;
  // Turns a wanted client rectangle into the window rectangle around it by adding the frame on
  // each side. The menu argument has no effect, so a caller must add room for a menu itself.
  const RECT insets = FrameInsets(style, exStyle);
  rect->left -= insets.left;
  rect->top -= insets.top;
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return TRUE;
}

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
  // The caller has to fill in length before the call; any other value is refused.
  if (!placement || placement->length != sizeof(WINDOWPLACEMENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Window copy;
  if (!Snapshot(window, &copy)) return FALSE;
  placement->flags = 0;
  placement->showCmd = static_cast<UINT>(copy.showState);
  placement->ptMinPosition = copy.minPosition;
  placement->ptMaxPosition = copy.maxPosition;
  // Gives the rectangle the window would return to, so a maximized or minimized window does not
  // report its present one.
  placement->rcNormalPosition = copy.showState == SW_SHOWNORMAL ? copy.rect : copy.normalRect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement) {
  if (!placement || placement->length != sizeof(WINDOWPLACEMENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Window copy;
  if (!Snapshot(window, &copy)) return FALSE;
  // Stored before the show command runs, because ApplyShowCommand takes a fresh copy and restores
  // from this normalRect.
  Modify(window, [&](Window& w) {
    w.normalRect = placement->rcNormalPosition;
    if (placement->flags & WPF_SETMINPOSITION) w.minPosition = placement->ptMinPosition;
    w.maxPosition = placement->ptMaxPosition;
  });
  // Only a window in the normal state moves at once; for the others the rectangle waits for a
  // restore.
  if (copy.showState == SW_SHOWNORMAL) Reposition(window, placement->rcNormalPosition, true);
  int command = static_cast<int>(placement->showCmd);
  if (command == SW_SHOWNORMAL) command = SW_RESTORE;
  // A hidden window takes the state but stays hidden until it is shown.
  ApplyShowCommand(window, command, copy.style & WS_VISIBLE);
  return TRUE;
}

// An index that is not listed gives 0, which a caller cannot tell from a real value of 0.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED: return kScreenWidth;
    case SM_CYSCREEN:
    case SM_CYMAXIMIZED: return kScreenHeight;
    // The screen height less one caption: 1024 - 20 = 1004.
    case SM_CYFULLSCREEN: return kScreenHeight - kCaptionHeight;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CYCAPTION: return kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
  }
  return 0;
}
