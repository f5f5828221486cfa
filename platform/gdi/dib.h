// Device-independent bitmap rows written into a bitmap of the layer, and
// DIB sections: bitmaps whose pixels the caller reads and writes in memory.
//
//   BITMAPINFO info{};
//   info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
//   info.bmiHeader.biWidth = w;  info.bmiHeader.biHeight = h;   // h > 0: bottom row first
//   info.bmiHeader.biPlanes = 1; info.bmiHeader.biBitCount = 24; info.bmiHeader.biCompression = BI_RGB;
//   HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
//   SetDIBits(dc, bitmap, 0, h, bytes, &info, DIB_RGB_COLORS);
//
//   void* bits = nullptr;
//   HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
//   ... write rows into bits, select the bitmap into a memory DC, draw ...
//   GdiFlush();                                // what GDI drew is in bits
//
// Rows are padded to 4 bytes; pixels are blue, green, red (and a fourth
// byte at 32 bits). SetDIBits takes uncompressed 24- and 32-bit rows. A DIB
// section may also have 1 bit a pixel (the high bit first) with a palette
// of two colours (bmiColors[0] and [1] of a BITMAPINFO followed by its
// second RGBQUAD): what is drawn or set into it becomes the nearer of the
// two colours, so SetDIBits of 24-bit rows into it reduces them to 1 bit.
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

// A bitmap of the header's size with bits of its own (zero: black), rows
// from the bottom for a positive height, from the top for a negative one;
// *bits receives them. GDI sees what the caller wrote when the bitmap is
// selected into a DC; the caller sees what GDI drew after GdiFlush or once
// the bitmap has left its DC. Null (ERROR_INVALID_PARAMETER) for a format
// not taken, a file-mapping section or null arguments.
KS_PLATFORM_API HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                         DWORD offset);
// Brings every selected DIB section's bits up to date with what was drawn.
KS_PLATFORM_API void GdiFlush();
