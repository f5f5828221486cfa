// Pixel formats of GDI+ bitmaps. A format value packs an index (low byte),
// the bits per pixel (second byte) and flags (alpha, GDI-compatible,
// canonical), so callers may test the flags or read the depth.
//
//   Gdiplus::Bitmap bitmap(16, 16, PixelFormat32bppARGB);
//   UINT bits = Gdiplus::GetPixelFormatSize(bitmap.GetPixelFormat());  // 32
#pragma once

#include "platform/base/types.h"

namespace Gdiplus {

using PixelFormat = INT;

constexpr PixelFormat PixelFormatAlpha = 0x00040000;      // has an alpha channel
constexpr PixelFormat PixelFormatGDI = 0x00020000;        // GDI can use it
constexpr PixelFormat PixelFormatCanonical = 0x00200000;  // the native 32-bit form

constexpr PixelFormat PixelFormat24bppRGB = 8 | (24 << 8) | PixelFormatGDI;
constexpr PixelFormat PixelFormat32bppRGB = 9 | (32 << 8) | PixelFormatGDI;
constexpr PixelFormat PixelFormat32bppARGB = 10 | (32 << 8) | PixelFormatAlpha | PixelFormatGDI | PixelFormatCanonical;

constexpr UINT GetPixelFormatSize(PixelFormat format) { return (static_cast<UINT>(format) >> 8) & 0xFF; }
constexpr bool IsAlphaPixelFormat(PixelFormat format) { return (format & PixelFormatAlpha) != 0; }

}  // namespace Gdiplus

using Gdiplus::PixelFormat;
using Gdiplus::PixelFormat24bppRGB;
using Gdiplus::PixelFormat32bppARGB;
using Gdiplus::PixelFormat32bppRGB;
