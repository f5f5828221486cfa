// Invalidation and painting. Each window keeps an off-screen surface of its
// client size; GetDC and BeginPaint give DCs on it (platform/gdi), so what a
// window painted can be read back (GetPixel) without a display. The DC of a
// window with visible children shows them where they lie, clipped to their
// parents, earlier siblings above later ones, as the screen would (GetPixel,
// BitBlt from it); what is drawn through it stays outside the children.
//
//   case WM_PAINT: {
//     PAINTSTRUCT ps;
//     HDC dc = BeginPaint(window, &ps);   // WM_ERASEBKGND first when asked
//     ...
//     EndPaint(window, &ps);              // the window is valid again
//   }
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"

// A null rectangle means the whole client area.
KS_PLATFORM_API BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
KS_PLATFORM_API BOOL ValidateRect(HWND window, const RECT* rect);
KS_PLATFORM_API BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
// Sends WM_PAINT at once when the window has an invalid area.
KS_PLATFORM_API BOOL UpdateWindow(HWND window);
KS_PLATFORM_API BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
KS_PLATFORM_API HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
KS_PLATFORM_API BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// A DC on the window's client surface; give it back with ReleaseDC.
KS_PLATFORM_API HDC GetDC(HWND window);
KS_PLATFORM_API int ReleaseDC(HWND window, HDC dc);

constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
