// Device contexts that OpenGL can draw into without a display.
//
// Two kinds of target exist: a bitmap (memory device context) whose pixels
// live in a caller-owned buffer in the Windows DIB layout (32 bits per pixel,
// bytes B, G, R, A, rows bottom-up for a positive height, top-down for a
// negative one, no row padding), and a window of the window layer
// (platform/ui): any such window, or one made here by CreateHeadlessWindow.
// A window's target has the window's client size and follows it: a resize
// takes effect at the next wglMakeCurrent or right after SwapBuffers (the
// frame then presented still has the old size). On a display (the X11 presenter of
// platform/ui/x11 installed before the first context) a window draws into
// an EGL surface on its own X window, and SwapBuffers also shows the frame
// there.
//
// When drawing reaches the pixels: a bitmap receives the rendered image when
// its context stops being current on it (wglMakeCurrent to another device
// context or to none) and on ks::gl::FlushDC; a window on SwapBuffers, which
// copies the frame (opaque) into the window's own surface, where the window
// layer's GetDC and BeginPaint read it, and into WindowPixels. The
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

// A hidden pop-up window of the window layer with the given client size,
// owned by the calling thread; its device context comes from GetDC. Null
// for a size outside 1..16384.
KS_PLATFORM_API HWND CreateHeadlessWindow(int width, int height);
// Destroys a window of the window layer (on its own thread) with its target.
KS_PLATFORM_API BOOL DestroyHeadlessWindow(HWND window);
// The OpenGL device context of a window of the window layer (one per
// window, counted); null for a handle that is no window. ReleaseDC gives it
// back. The target of a destroyed window goes once its DC is released.
KS_PLATFORM_API HDC GetDC(HWND window);
KS_PLATFORM_API int ReleaseDC(HWND window, HDC dc);
// The last presented pixels of a window (DIB layout, bottom-up) and their
// size; null for a window without a target. Valid until the window is
// destroyed or its target resized.
KS_PLATFORM_API const uint8_t* WindowPixels(HWND window, int* width, int* height);

// Copies what the current context drew into the bitmap of `dc` now (for a
// caller that reads the bitmap while the context is still current).
KS_PLATFORM_API BOOL FlushDC(HDC dc);

// Draws the bitmap of `dc` a band at a time, for a picture whose whole
// frame would need more memory than its pixels: the surface OpenGL draws
// into holds `rows` rows, and a frame lands in the bitmap's rows from
// `firstRow` on (counted from the bottom, as OpenGL counts them). The one
// drawing must then move every viewport, scissor box and pixel read down
// by firstRow (BitmapBandOf). Set before the context is made on the DC;
// a context still current on it is made not current first (its frame
// received). rows 0 takes the whole bitmap again. FALSE for a DC that is
// no bitmap of this layer or a band outside its rows.
//
//   for (int first = 0; first < height; first += 2048) {
//     ks::gl::SetBitmapBand(dc, first, std::min(2048, height - first));
//     ... a context on dc draws the whole picture, viewports less first ...
//   }
//   ks::gl::SetBitmapBand(dc, 0, 0);
KS_PLATFORM_API BOOL SetBitmapBand(HDC dc, int firstRow, int rows);
// The first row of the bitmap's band: 0 for a whole bitmap, a window or an
// unknown DC.
KS_PLATFORM_API int BitmapBandOf(HDC dc);

}  // namespace ks::gl
