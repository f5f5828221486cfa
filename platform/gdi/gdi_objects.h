// GDI drawing objects: pens, brushes, bitmaps and fonts, drawn with cairo.
//
//   HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
//   HBITMAP bitmap = CreateCompatibleBitmap(windowDc, 200, 100);
//   ...
//   DeleteObject(red);   // FALSE while the object is selected into a DC
//
// Handles are checked: a handle that was never made here, or was deleted,
// makes the calls fail instead of touching freed memory. Stock objects
// (GetStockObject) are never deleted. Bitmaps are 32 bits per pixel.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/handles.h"

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_NULL = 5;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// Object kinds of GetObjectType and GetCurrentObject.
constexpr UINT OBJ_PEN = 1;
constexpr UINT OBJ_BRUSH = 2;
constexpr UINT OBJ_DC = 3;
constexpr UINT OBJ_FONT = 6;
constexpr UINT OBJ_BITMAP = 7;
constexpr UINT OBJ_METADC = 4;
constexpr UINT OBJ_MEMDC = 10;
constexpr UINT OBJ_ENHMETADC = 12;

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

KS_PLATFORM_API HPEN CreatePen(int style, int width, COLORREF color);
KS_PLATFORM_API HBRUSH CreateSolidBrush(COLORREF color);
// A bitmap of the given size, cleared to black. Null for sizes <= 0 or too
// large (ERROR_INVALID_PARAMETER / ERROR_NOT_ENOUGH_MEMORY).
KS_PLATFORM_API HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
KS_PLATFORM_API HFONT CreateFontIndirectW(const LOGFONTW* font);
KS_PLATFORM_API HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight,
                                  DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                                  DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                                  DWORD pitchAndFamily, LPCWSTR faceName);
KS_PLATFORM_API HGDIOBJ GetStockObject(int index);
KS_PLATFORM_API BOOL DeleteObject(HGDIOBJ object);
// BITMAP for bitmaps, LOGFONTW for fonts; returns the bytes written, 0 on
// failure.
KS_PLATFORM_API int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
KS_PLATFORM_API DWORD GetObjectType(HGDIOBJ object);
