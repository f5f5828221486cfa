// Invalid areas, WM_PAINT and the DCs on each window's surface.
#include "platform/ui/paint.h"

#include <algorithm>

#include "platform/base/lasterror.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/surface_dc.h"
#include "platform/ui/display_backend.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/src/window_table.h"
#include "platform/ui/window.h"

using namespace ks::ui;

namespace {

RECT Union(const RECT& a, const RECT& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Tells the queue of the window's thread that there is something new to look at. Changed() is
// called with the queue's mutex held; a window without a queue is passed over.
void WakeOwner(HWND window) {
  if (auto queue = QueueOfWindow(window)) {
    std::lock_guard lock(queue->mutex);
    queue->Changed();
  }
}

}  // namespace

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  const bool found = Modify(window, [&](Window& w) {
    const SIZE size = ClientSize(w);
    RECT area = rect ? *rect : RECT{0, 0, size.cx, size.cy};
    // Clipped to the client area. With a client of 100 by 80, {-10,-10,20,20} becomes {0,0,20,20};
    // a later {50,50,200,200} becomes {50,50,100,80}, and the union grows to {0,0,100,80}. A
    // rectangle wholly outside adds nothing, yet the call succeeds.
    area = {std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min(area.right, size.cx),
            std::min(area.bottom, size.cy)};
    if (area.right <= area.left || area.bottom <= area.top) return;
    w.update = w.invalid ? Union(w.update, area) : area;
    w.invalid = true;
    // An erase once asked for stays pending until ValidateRect, even if later calls do not ask for
    // it.
    w.erase = w.erase || erase;
  });
  if (!found) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  WakeOwner(window);
  return TRUE;
}

// Ends the pending paint for the whole window. The update rectangle keeps its old value, which
// counts only while invalid is set.
BOOL ValidateRect(HWND window, const RECT*) {
  return Modify(window, [](Window& w) {
           w.invalid = false;
           w.erase = false;
         })
             ? TRUE
             : FALSE;
}

// FALSE means either nothing to paint or no such window; in the second case the rectangle is left
// untouched.
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL) {
  Window copy;
  if (!Snapshot(window, &copy)) return FALSE;
  if (rect) *rect = copy.invalid ? copy.update : RECT{0, 0, 0, 0};
  return copy.invalid ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
  Window copy;
  if (!Snapshot(window, &copy)) return FALSE;
  // Sent, not posted, so the painting is done on return. A hidden window keeps its invalid area
  // for later.
  if (copy.invalid && IsWindowVisible(window)) SendMessageW(window, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN, UINT flags) {
  if (flags & RDW_INVALIDATE) {
    if (!InvalidateRect(window, rect, (flags & RDW_ERASE) ? TRUE : FALSE)) return FALSE;
    if (flags & RDW_ALLCHILDREN) {
      Window copy;
      // Children are invalidated whole, and theirs in turn, but without RDW_UPDATENOW, so only the
      // window named by the caller is painted at once.
      if (Snapshot(window, &copy))
        for (HWND child : copy.children) RedrawWindow(child, nullptr, nullptr, flags & ~RDW_UPDATENOW);
    }
  }
  if (flags & RDW_UPDATENOW) UpdateWindow(window);
  return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  Window copy;
  if (!paint || !Snapshot(window, &copy)) return nullptr;
  *paint = PAINTSTRUCT{};
  const SIZE size = ClientSize(copy);
  paint->rcPaint = copy.invalid ? copy.update : RECT{0, 0, size.cx, size.cy};
  // Validated after the snapshot but before any drawing, so an area invalidated while painting
  // stays pending for the next WM_PAINT.
  ValidateRect(window, nullptr);
  HDC dc = GetDC(window);
  paint->hdc = dc;
  paint->fErase = TRUE;
  if (copy.erase) paint->fErase = SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  ReleaseDC(window, paint->hdc);
  return TRUE;
}

HDC GetDC(HWND window) {
  Window copy;
  if (!Snapshot(window, &copy)) return nullptr;
  return ks::gdi::CreateSurfaceDC(copy.surface);
}

int ReleaseDC(HWND window, HDC dc) {
  if (!DeleteDC(dc)) return 0;
  // The backend hears of the new pixels only after the DC is gone. The window may have been
  // destroyed during the painting, hence the check.
  if (DisplayBackend* backend = CurrentDisplayBackend(); backend && IsWindow(window)) backend->WindowPainted(window);
  return 1;
}
