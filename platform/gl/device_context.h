// Device contexts that OpenGL can draw into without a display.
//
// Two kinds of target exist: a bitmap (memory device context) whose pixels
// live in a caller-owned buffer in the Windows DIB layout (32 bits per pixel,
// bytes B, G, R, A, rows bottom-up for a positive height, top-down for a
// negative one, no row padding), and a headless window with pixels of its
// own that SwapBuffers presents. Room is left for an on-screen window target
// (GLX) behind the same calls.
//
// When drawing reaches the pixels: a bitmap receives the rendered image when
// its context stops being current on it (wglMakeCurrent to another device
// context or to none) and on ks::gl::FlushDC; a window on SwapBuffers. The
// bitmap's earlier contents are not read into OpenGL: a frame drawn into it
// replaces every pixel.
#pragma once

#include <cstdint>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gl/handles.h"

namespace ks::gl {

// A memory device context over `bits` (at least width x |height| x 4 bytes,
// kept by the caller and alive until DeleteDC). Null for a null buffer or a
// size outside 1..16384.
KS_PLATFORM_API HDC CreateBitmapDC(void* bits, int width, int height);
KS_PLATFORM_API BOOL DeleteDC(HDC dc);

// A headless window of the given client size; its device context comes from
// GetDC. Null for a size outside 1..16384.
KS_PLATFORM_API HWND CreateHeadlessWindow(int width, int height);
KS_PLATFORM_API BOOL DestroyHeadlessWindow(HWND window);
// The window's device context (one per window, counted); null for an
// unknown window. ReleaseDC gives it back.
KS_PLATFORM_API HDC GetDC(HWND window);
KS_PLATFORM_API int ReleaseDC(HWND window, HDC dc);
// The presented pixels of a headless window (DIB layout, bottom-up) and its
// size; null for an unknown window. Valid until the window is destroyed.
KS_PLATFORM_API const uint8_t* WindowPixels(HWND window, int* width, int* height);

// Copies what the current context drew into the bitmap of `dc` now (for a
// caller that reads the bitmap while the context is still current).
KS_PLATFORM_API BOOL FlushDC(HDC dc);

}  // namespace ks::gl
