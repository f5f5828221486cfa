// Device-independent bitmap rows written into a bitmap of the layer.
//
//   BITMAPINFO info{};
//   info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
//   info.bmiHeader.biWidth = w;  info.bmiHeader.biHeight = h;   // h > 0: bottom row first
//   info.bmiHeader.biPlanes = 1; info.bmiHeader.biBitCount = 24; info.bmiHeader.biCompression = BI_RGB;
//   HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
//   SetDIBits(dc, bitmap, 0, h, bytes, &info, DIB_RGB_COLORS);
//
// Rows are padded to 4 bytes; pixels are blue, green, red (and a fourth
// byte at 32 bits). Only uncompressed 24- and 32-bit rows are taken.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/handles.h"

constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// Writes `lines` rows from row `start` (counted from the DIB's bottom) of
// `bits` into `bitmap`; the DIB's width is cut to the bitmap's. Answers the
// rows written, 0 for a bad handle, a format not taken or null arguments.
KS_PLATFORM_API int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
                              const BITMAPINFO* info, UINT usage);
