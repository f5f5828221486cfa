// The Windows-shaped calls that make OpenGL rendering contexts: pixel formats
// of a device context and the wgl* context calls, on top of EGL.
//
// Usage, as on Windows:
//   HDC dc = ks::gl::CreateBitmapDC(bits, width, height);   // or GetDC(window)
//   int format = ChoosePixelFormat(dc, &descriptor);
//   SetPixelFormat(dc, format, &descriptor);
//   HGLRC rc = wglCreateContext(dc);
//   wglMakeCurrent(dc, rc);  ... OpenGL 1.1 calls ...  wglMakeCurrent(nullptr, nullptr);
//   wglDeleteContext(rc);
// Contexts are compatibility-profile contexts (immediate mode works) with at
// least 24 depth bits and 8 stencil bits. Where the pixels of a device
// context end up is told in platform/gl/device_context.h. Failing calls
// return 0 / FALSE / null; ks::gl::LastFailure() says why.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gl/handles.h"

struct PIXELFORMATDESCRIPTOR {
  WORD nSize;
  WORD nVersion;
  DWORD dwFlags;
  BYTE iPixelType;
  BYTE cColorBits;
  BYTE cRedBits;
  BYTE cRedShift;
  BYTE cGreenBits;
  BYTE cGreenShift;
  BYTE cBlueBits;
  BYTE cBlueShift;
  BYTE cAlphaBits;
  BYTE cAlphaShift;
  BYTE cAccumBits;
  BYTE cAccumRedBits;
  BYTE cAccumGreenBits;
  BYTE cAccumBlueBits;
  BYTE cAccumAlphaBits;
  BYTE cDepthBits;
  BYTE cStencilBits;
  BYTE cAuxBuffers;
  BYTE iLayerType;
  BYTE bReserved;
  DWORD dwLayerMask;
  DWORD dwVisibleMask;
  DWORD dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "the descriptor is 40 bytes on every platform");

#define PFD_DOUBLEBUFFER 0x00000001
#define PFD_STEREO 0x00000002
#define PFD_DRAW_TO_WINDOW 0x00000004
#define PFD_DRAW_TO_BITMAP 0x00000008
#define PFD_SUPPORT_GDI 0x00000010
#define PFD_SUPPORT_OPENGL 0x00000020
#define PFD_GENERIC_FORMAT 0x00000040
#define PFD_GENERIC_ACCELERATED 0x00001000

#define PFD_TYPE_RGBA 0
#define PFD_TYPE_COLORINDEX 1
#define PFD_MAIN_PLANE 0

// Pixel formats of a device context (1-based indexes).
KS_PLATFORM_API int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* wanted);
KS_PLATFORM_API int DescribePixelFormat(HDC dc, int format, UINT bytes, PIXELFORMATDESCRIPTOR* out);
KS_PLATFORM_API BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* wanted);
KS_PLATFORM_API int GetPixelFormat(HDC dc);

// Rendering contexts. A context is current on at most one thread at a time.
KS_PLATFORM_API HGLRC wglCreateContext(HDC dc);
KS_PLATFORM_API BOOL wglDeleteContext(HGLRC context);
KS_PLATFORM_API BOOL wglMakeCurrent(HDC dc, HGLRC context);
KS_PLATFORM_API HGLRC wglGetCurrentContext();
KS_PLATFORM_API HDC wglGetCurrentDC();
// Entry points of extensions (glGenBuffersARB...), null when unknown.
KS_PLATFORM_API void* wglGetProcAddress(const char* name);

// Presents the drawing of a double-buffered device context (copies it to
// the window's pixels); the context drawing into it must be current.
KS_PLATFORM_API BOOL SwapBuffers(HDC dc);

namespace ks::gl {

// Why the last failing call of this layer on this thread failed.
KS_PLATFORM_API const char* LastFailure();

}  // namespace ks::gl
