#include "platform/gl/src/target.h"

#include <cstdlib>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/gdi/device_context.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gl/src/egl_display.h"
#include "platform/ui/display_backend.h"
#include "platform/ui/paint.h"

// OpenGL comes last: it keeps the calling-convention markers the platform
// headers define.
#include <GL/gl.h>

namespace ks::gl {

Target::~Target() {
  if (surface_ != EGL_NO_SURFACE) eglDestroySurface(EglDisplay::Get().display, surface_);
}

void Target::Resize(int width, int height) {
  if (surface_ != EGL_NO_SURFACE) eglDestroySurface(EglDisplay::Get().display, surface_);
  surface_ = EGL_NO_SURFACE;
  width_ = width;
  height_ = height;
}

bool Target::EnsureSurface() {
  if (surface_ != EGL_NO_SURFACE) return true;
  if (!EglDisplay::Get().ready) return false;
  surface_ = MakeSurface();
  return surface_ != EGL_NO_SURFACE;
}

EGLSurface Target::MakeSurface() {
  const EglDisplay& egl = EglDisplay::Get();
  const EGLint attributes[] = {EGL_WIDTH, width_, EGL_HEIGHT, height_, EGL_NONE};
  return eglCreatePbufferSurface(egl.display, egl.config, attributes);
}

void Target::ReadRows(uint8_t* firstRow, long rowStep) const {
  glFinish();
  // The caller's pixel-store state stays as it was.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_PACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_PACK_LSB_FIRST, GL_FALSE);
  if (rowStep == static_cast<long>(width_) * 4) {
    glReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_BYTE, firstRow);
  } else {
    for (int y = 0; y < height_; ++y)
      glReadPixels(0, y, width_, 1, GL_BGRA, GL_UNSIGNED_BYTE, firstRow + rowStep * y);
  }
  glPopClientAttrib();
}

BitmapTarget::BitmapTarget(void* bits, int width, int height)
    : Target(width, std::abs(height)),
      bits_(static_cast<uint8_t*>(bits)),
      topDown_(height < 0),
      bitmapHeight_(std::abs(height)) {}

void BitmapTarget::SetBand(int firstRow, int rows) {
  Resize(Width(), rows);
  firstRow_ = firstRow;
}

void BitmapTarget::ReceivePixels() {
  const long stride = static_cast<long>(Width()) * 4;
  // The band's lowest row is the bitmap's row firstRow_ from the bottom.
  if (topDown_)
    ReadRows(bits_ + stride * (bitmapHeight_ - 1 - firstRow_), -stride);
  else
    ReadRows(bits_ + stride * firstRow_, stride);
}

WindowTarget::WindowTarget(HWND__* window, int width, int height)
    : Target(width, height), window_(window), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

void WindowTarget::ReceivePixels() {
  ReadRows(pixels_.data(), static_cast<long>(Width()) * 4);
  PresentToWindow();
}

EGLSurface WindowTarget::MakeSurface() {
  if (ks::ui::DisplayBackend* backend = ks::ui::CurrentDisplayBackend()) backend->DrawnByOpenGl(window_);
  return Target::MakeSurface();
}

void WindowTarget::Resize(int width, int height) {
  Target::Resize(width, height);
  pixels_.assign(static_cast<size_t>(width) * height * 4, 0);
}

namespace {

// BGRA pixels copied with their alpha set to opaque (little-endian words:
// alpha is the top byte). memcpy keeps the access free of alignment and
// aliasing assumptions; the compiler turns the loop into vector moves.
void TargetOpaqueRow(const uint8_t* from, unsigned char* to, int width) {
  for (int x = 0; x < width; ++x) {
    uint32_t pixel;
    std::memcpy(&pixel, from + 4 * x, 4);
    pixel |= 0xFF000000u;
    std::memcpy(to + 4 * x, &pixel, 4);
  }
}

}  // namespace

// Copies the presented frame, opaque, into the window's surface (top-down,
// premultiplied ARGB, which opaque BGRA already is), and has the display
// show it.
void WindowTarget::PresentToWindow() const {
  HDC__* dc = ::GetDC(window_);
  cairo_surface_t* surface = dc ? ks::gdi::SurfaceOf(dc) : nullptr;
  if (surface && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = std::min(Width(), cairo_image_surface_get_width(surface));
    const int height = std::min(Height(), cairo_image_surface_get_height(surface));
    // One pass per row, whole pixels: a copy followed by a byte store per
    // alpha took most of the time a frame spends outside OpenGL.
    for (int y = 0; y < height; ++y) {
      const uint8_t* from = pixels_.data() + static_cast<size_t>(Height() - 1 - y) * Width() * 4;
      TargetOpaqueRow(from, data + static_cast<size_t>(y) * stride, width);
    }
    cairo_surface_mark_dirty(surface);
  }
  if (dc) ::ReleaseDC(window_, dc);
  if (ks::ui::DisplayBackend* backend = ks::ui::CurrentDisplayBackend()) backend->OpenGlFramePresented(window_);
}

}  // namespace ks::gl
