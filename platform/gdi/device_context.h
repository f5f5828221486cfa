// GDI device contexts: memory DCs over bitmaps, the selection of drawing
// objects, block transfers and pixels. Window DCs come from the window layer
// (GetDC, BeginPaint) and behave the same.
//
// Double-buffered painting:
//   HDC memory = CreateCompatibleDC(windowDc);
//   HBITMAP bitmap = CreateCompatibleBitmap(windowDc, width, height);
//   HGDIOBJ old = SelectObject(memory, bitmap);
//   ... draw into memory ...
//   BitBlt(windowDc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
//   SelectObject(memory, old); DeleteObject(bitmap); DeleteDC(memory);
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/handles.h"

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Raster operations of BitBlt and PatBlt.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// A memory DC holding a 1 x 1 bitmap until another bitmap is selected.
// `reference` may be null.
KS_PLATFORM_API HDC CreateCompatibleDC(HDC reference);
KS_PLATFORM_API BOOL DeleteDC(HDC dc);
// Returns the object of the same kind that was selected, null on failure.
KS_PLATFORM_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
KS_PLATFORM_API HGDIOBJ GetCurrentObject(HDC dc, UINT kind);

KS_PLATFORM_API int SetBkMode(HDC dc, int mode);
KS_PLATFORM_API int GetBkMode(HDC dc);
KS_PLATFORM_API COLORREF SetBkColor(HDC dc, COLORREF color);
KS_PLATFORM_API COLORREF GetBkColor(HDC dc);
KS_PLATFORM_API COLORREF SetTextColor(HDC dc, COLORREF color);
KS_PLATFORM_API COLORREF GetTextColor(HDC dc);

// Copies with the raster operations above; other operations fail with
// ERROR_INVALID_PARAMETER. A null source is allowed only for operations
// that do not read one.
KS_PLATFORM_API BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                            int sourceY, DWORD rop);
// The source rectangle scaled onto the target rectangle (SRCCOPY only;
// other operations fail with ERROR_INVALID_PARAMETER), nearest pixel as
// GDI's default stretch mode. Negative sizes mirror. The picture is taken
// opaque, so a virtual printer's page embeds it as one RGB image of the
// source rectangle's pixels.
KS_PLATFORM_API BOOL StretchBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                                int sourceY, int sourceWidth, int sourceHeight, DWORD rop);
KS_PLATFORM_API BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);

// CLR_INVALID outside the surface.
KS_PLATFORM_API COLORREF GetPixel(HDC dc, int x, int y);
KS_PLATFORM_API COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
