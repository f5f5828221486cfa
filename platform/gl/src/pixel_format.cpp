// Pixel formats offered to device contexts. Every format is RGBA8 with 24
// depth and 8 stencil bits (what the EGL configuration provides); they
// differ in the target they draw to and in double buffering:
//   1  window, double-buffered    2  window, single-buffered    3  bitmap
#include <cstring>

#include "platform/gl/src/egl_display.h"
#include "platform/gl/src/layer_state.h"
#include "platform/gl/wgl.h"

namespace ks::gl {
namespace {

constexpr int kWindowDouble = 1;
constexpr int kWindowSingle = 2;
constexpr int kBitmap = 3;
constexpr int kFormatCount = 3;

// Numbers outside 1..3, including the 0 of a failed choice, fit no target.
bool FormatFits(int format, const Target& target) {
  if (format == kBitmap) return !target.IsWindow();
  return (format == kWindowDouble || format == kWindowSingle) && target.IsWindow();
}

PIXELFORMATDESCRIPTOR Describe(int format) {
  PIXELFORMATDESCRIPTOR d{};
  d.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  d.nVersion = 1;
  d.dwFlags = PFD_SUPPORT_OPENGL;
  if (format == kWindowDouble) d.dwFlags |= PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER;
  if (format == kWindowSingle) d.dwFlags |= PFD_DRAW_TO_WINDOW;
  if (format == kBitmap) d.dwFlags |= PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI;
  d.iPixelType = PFD_TYPE_RGBA;
  // Counts red, green and blue only; the 8 alpha bits are given separately.
  d.cColorBits = 24;
  d.cRedBits = 8;
  // Together the shifts describe a 32-bit word 0xAARRGGBB, with blue at shift 0. In little-endian
  // memory that is the BGRA byte order in which targets read their pixels back.
  d.cRedShift = 16;
  d.cGreenBits = 8;
  d.cGreenShift = 8;
  d.cBlueBits = 8;
  d.cAlphaBits = 8;
  d.cAlphaShift = 24;
  d.cDepthBits = 24;
  d.cStencilBits = 8;
  d.iLayerType = PFD_MAIN_PLANE;
  return d;
}

}  // namespace
}  // namespace ks::gl

using namespace ks::gl;

// Only the kind of target and the double-buffer flag decide, as colour, depth and stencil are the
// same in all formats; requested bit counts are not compared. A window gets 1 with
// PFD_DOUBLEBUFFER and 2 without, a bitmap gets 3 either way, and 0 means failure.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* wanted) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  Target* target = state.Find(dc);
  if (!target) return Fail("ChoosePixelFormat: unknown device context");
  if (!wanted || wanted->nSize != sizeof(PIXELFORMATDESCRIPTOR))
    return Fail("ChoosePixelFormat: missing or wrongly sized descriptor");
  if (wanted->iPixelType != PFD_TYPE_RGBA) return Fail("ChoosePixelFormat: only RGBA formats exist");
  // Only a contradicting flag is refused; a descriptor that names neither window nor bitmap is
  // accepted for both.
  if ((wanted->dwFlags & PFD_DRAW_TO_WINDOW) && !target->IsWindow())
    return Fail("ChoosePixelFormat: a bitmap cannot take a window format");
  if ((wanted->dwFlags & PFD_DRAW_TO_BITMAP) && target->IsWindow())
    return Fail("ChoosePixelFormat: a window cannot take a bitmap format");
  // If nothing has opened the display yet, this loads the driver, so a machine without a usable
  // configuration can fail here with the reason EGL setup recorded.
  const EglDisplay& egl = EglDisplay::Get();
  if (!egl.ready) return Fail("ChoosePixelFormat: " + egl.failure);
  if (!target->IsWindow()) return kBitmap;
  return (wanted->dwFlags & PFD_DOUBLEBUFFER) ? kWindowDouble : kWindowSingle;
}

int DescribePixelFormat(HDC dc, int format, UINT bytes, PIXELFORMATDESCRIPTOR* out) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  if (!state.Find(dc)) return Fail("DescribePixelFormat: unknown device context");
  // A null buffer asks only for the number of formats, so the format number and size are not
  // checked first.
  if (!out) return kFormatCount;
  if (format < 1 || format > kFormatCount) return Fail("DescribePixelFormat: no such format");
  if (bytes < sizeof(PIXELFORMATDESCRIPTOR)) return Fail("DescribePixelFormat: buffer too small");
  *out = Describe(format);
  return kFormatCount;
}

// The format number alone counts; the descriptor is ignored.
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  Target* target = state.Find(dc);
  if (!target) return Fail("SetPixelFormat: unknown device context");
  if (!FormatFits(format, *target)) return Fail("SetPixelFormat: format does not fit this device context");
  // Zero means not set yet. Once format 1 is set, setting 1 again succeeds and 2 is refused, for
  // as long as the target lives; a window's target keeps its format across ReleaseDC and GetDC.
  if (target->pixelFormat != 0 && target->pixelFormat != format)
    return Fail("SetPixelFormat: the device context already has another pixel format");
  target->pixelFormat = format;
  return TRUE;
}

// Returns 0 both for a device context without a format and for an unknown handle; only the second
// records a failure.
int GetPixelFormat(HDC dc) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  Target* target = state.Find(dc);
  if (!target) return Fail("GetPixelFormat: unknown device context");
  return target->pixelFormat;
}
