/*
 * Holds the process's current display backend, supplies do-nothing defaults for its optional
 * hooks, and copies window pixels out of their cairo surfaces. The backend pointer is atomic but
 * not owned, so whoever sets one keeps it alive while it is current. It is null until one is set,
 * and callers have to check.
 */
#include "platform/ui/display_backend.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/ui/src/windows/window_table.h"

namespace ks::ui {
namespace {
std::atomic<DisplayBackend*> g_backend{nullptr};
}  // namespace

DisplayBackend::~DisplayBackend() = default;
void DisplayBackend::CaptureChanged(HWND) {}
void DisplayBackend::CursorChanged(HCURSOR) {}
void DisplayBackend::Idle() {}
bool DisplayBackend::KeyCharacter(const MSG&, WCHAR*) { return false; }
void* DisplayBackend::NativeDisplay() { return nullptr; }
uintptr_t DisplayBackend::NativeWindow(HWND) { return 0; }
void DisplayBackend::DrawnByOpenGl(HWND) {}
void DisplayBackend::OpenGlFramePresented(HWND) {}

void SetDisplayBackend(DisplayBackend* backend) { g_backend = backend; }
DisplayBackend* CurrentDisplayBackend() { return g_backend; }

bool CopyWindowPixels(HWND window, uint8_t* to, int stride, int width, int height) {
  Window copy;
  if (!to || !Snapshot(window, &copy)) return false;
  cairo_surface_t* surface = copy.surface;
  // No surface means nothing drawn: still a success, with the target left as it was.
  if (!surface) return true;
  // Cairo may hold back drawing, so the flush must come before the pixels are read directly.
  cairo_surface_flush(surface);
  const uint8_t* from = cairo_image_surface_get_data(surface);
  const int fromStride = cairo_image_surface_get_stride(surface);
  const int rows = std::min(height, cairo_image_surface_get_height(surface));
  const int columns = std::min(width, cairo_image_surface_get_width(surface));
  if (!from || rows <= 0 || columns <= 0) return true;
  // Row by row, since the two strides may differ; only the part common to both sizes is written.
  for (int y = 0; y < rows; ++y)
    std::memcpy(to + static_cast<size_t>(y) * stride, from + static_cast<size_t>(y) * fromStride,
                static_cast<size_t>(columns) * 4);
  return true;
}

}  // namespace ks::ui
