// Invalid areas, WM_PAINT and the DCs on each window's surface.
#include "platform/ui/paint.h"

#include <cairo.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/surface_dc.h"
#include "platform/ui/display_backend.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/src/windows/window_table.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

using namespace ks::ui;

namespace {

RECT Union(const RECT& a, const RECT& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// A DC of a window with visible children draws into a composed copy of its
// surface, the children painted over it where they lie (earlier siblings
// above later ones, as GetWindow orders them), so that reading the DC sees
// what the screen would show. When the DC is released, what was drawn goes
// back into the window's own surface outside its visible children: the
// window's drawing is clipped by its children.
struct ComposedWindowSurface {
  HWND window;
  cairo_surface_t* composed;
  cairo_surface_t* original;    // the window's pixels before the DC
  std::vector<RECT> children;   // the visible children, in client coordinates
};

std::mutex g_composedMutex;
std::map<HDC, ComposedWindowSurface> g_composed;

cairo_surface_t* CopyWindowSurface(cairo_surface_t* from) {
  cairo_surface_t* copy = ks::gdi::CreateWindowSurface(cairo_image_surface_get_width(from),
                                                       cairo_image_surface_get_height(from));
  if (!copy) return nullptr;
  cairo_t* cr = cairo_create(copy);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, from, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return copy;
}

// The visible children of a window with their window rectangles in its
// client coordinates, topmost first.
std::vector<std::pair<Window, RECT>> VisibleChildrenOf(const Window& parent) {
  std::vector<std::pair<Window, RECT>> visible;
  for (HWND child : parent.children) {
    Window copy;
    if (Snapshot(child, &copy) && (copy.style & WS_VISIBLE) && copy.surface) visible.emplace_back(copy, copy.rect);
  }
  return visible;
}

// Paints the children of `parent` (and theirs) onto cr, whose origin is the
// parent's client origin and whose clip is the parent's client area.
void PaintChildrenOnto(cairo_t* cr, const Window& parent) {
  auto children = VisibleChildrenOf(parent);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {  // bottom first
    const Window& child = it->first;
    const POINT origin = ClientOrigin(child);
    const SIZE size = ClientSize(child);
    cairo_save(cr);
    cairo_rectangle(cr, origin.x, origin.y, size.cx, size.cy);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, child.surface, origin.x, origin.y);
    cairo_paint(cr);
    cairo_translate(cr, origin.x, origin.y);
    PaintChildrenOnto(cr, child);
    cairo_restore(cr);
  }
}

HDC ComposedDC(const Window& window) {
  if (!window.surface) return nullptr;
  auto children = VisibleChildrenOf(window);
  if (children.empty()) return nullptr;
  ComposedWindowSurface record{window.handle, CopyWindowSurface(window.surface), CopyWindowSurface(window.surface), {}};
  if (!record.composed || !record.original) {
    ks::gdi::ReleaseSurface(record.composed);
    ks::gdi::ReleaseSurface(record.original);
    return nullptr;
  }
  for (auto& [child, rect] : children) record.children.push_back(rect);
  cairo_t* cr = cairo_create(record.composed);
  PaintChildrenOnto(cr, window);
  cairo_destroy(cr);
  HDC dc = ks::gdi::CreateSurfaceDC(record.composed);
  if (!dc) {
    ks::gdi::ReleaseSurface(record.composed);
    ks::gdi::ReleaseSurface(record.original);
    return nullptr;
  }
  std::lock_guard lock(g_composedMutex);
  g_composed.emplace(dc, record);
  return dc;
}

void FinishComposedDC(HDC dc) {
  ComposedWindowSurface record{};
  {
    std::lock_guard lock(g_composedMutex);
    auto found = g_composed.find(dc);
    if (found == g_composed.end()) return;
    record = found->second;
    g_composed.erase(found);
  }
  Window copy;
  if (Snapshot(record.window, &copy) && copy.surface) {
    cairo_t* cr = cairo_create(copy.surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, record.composed, 0, 0);
    cairo_paint(cr);
    for (const RECT& child : record.children) {
      cairo_save(cr);
      cairo_rectangle(cr, child.left, child.top, child.right - child.left, child.bottom - child.top);
      cairo_clip(cr);
      cairo_set_source_surface(cr, record.original, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(copy.surface);
  }
  ks::gdi::ReleaseSurface(record.composed);
  ks::gdi::ReleaseSurface(record.original);
}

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
    area = {std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min(area.right, size.cx),
            std::min(area.bottom, size.cy)};
    if (area.right <= area.left || area.bottom <= area.top) return;
    w.update = w.invalid ? Union(w.update, area) : area;
    w.invalid = true;
    w.erase = w.erase || erase;
  });
  if (!found) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  WakeOwner(window);
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT*) {
  return Modify(window, [](Window& w) {
           w.invalid = false;
           w.erase = false;
         })
             ? TRUE
             : FALSE;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL) {
  Window copy;
  if (!Snapshot(window, &copy)) return FALSE;
  if (rect) *rect = copy.invalid ? copy.update : RECT{0, 0, 0, 0};
  return copy.invalid ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
  Window copy;
  if (!Snapshot(window, &copy)) return FALSE;
  if (copy.invalid && IsWindowVisible(window)) SendMessageW(window, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN, UINT flags) {
  if (flags & RDW_INVALIDATE) {
    if (!InvalidateRect(window, rect, (flags & RDW_ERASE) ? TRUE : FALSE)) return FALSE;
    if (flags & RDW_ALLCHILDREN) {
      Window copy;
      if (Snapshot(window, &copy))
        for (HWND child : copy.children) RedrawWindow(child, nullptr, nullptr, flags & ~RDW_UPDATENOW);
    }
  }
  // With RDW_ALLCHILDREN the children are painted too before the call
  // returns, each after its parent, as on Windows.
  if (flags & RDW_UPDATENOW) {
    UpdateWindow(window);
    if (flags & RDW_ALLCHILDREN) {
      Window copy;
      if (Snapshot(window, &copy))
        for (HWND child : copy.children) RedrawWindow(child, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
  }
  return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  Window copy;
  if (!paint || !Snapshot(window, &copy)) return nullptr;
  *paint = PAINTSTRUCT{};
  const SIZE size = ClientSize(copy);
  paint->rcPaint = copy.invalid ? copy.update : RECT{0, 0, size.cx, size.cy};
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
  if (HDC composed = ComposedDC(copy)) return composed;
  return ks::gdi::CreateSurfaceDC(copy.surface);
}

int ReleaseDC(HWND window, HDC dc) {
  FinishComposedDC(dc);
  if (!DeleteDC(dc)) return 0;
  if (DisplayBackend* backend = CurrentDisplayBackend(); backend && IsWindow(window)) backend->WindowPainted(window);
  return 1;
}
