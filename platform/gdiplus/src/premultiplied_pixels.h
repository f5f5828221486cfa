// Moving a bitmap's straight-alpha pixels into a cairo image surface, which
// keeps them premultiplied, and back: what every cairo pass over a Bitmap
// (drawing on it, scaling it) starts and ends with.
//
//   WritePremultiplied(surface, bitmap.Pixels(), w, h);
//   ... draw or scale with cairo ...
//   ReadStraight(surface, bitmap, /*keepAlpha=*/true);
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdiplus/bitmap.h"

namespace Gdiplus {

// Writes w x h straight-alpha pixels (row after row) into the ARGB32 surface
// of that size.
inline void WritePremultiplied(cairo_surface_t* surface, const std::vector<ARGB>& pixels, int w, int h) {
  cairo_surface_flush(surface);
  uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int row = 0; row < h; ++row) {
    auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(row) * stride);
    for (int column = 0; column < w; ++column) {
      const ARGB p = pixels[static_cast<size_t>(row) * w + column];
      const uint32_t a = p >> 24;
      // Opaque and clear pixels, most of a picture, need no arithmetic.
      if (a == 0xFF || a == 0) {
        out[column] = a ? p : 0;
        continue;
      }
      auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
      out[column] = (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
    }
  }
  cairo_surface_mark_dirty(surface);
}

// Reads the surface back into the bitmap of its size as straight alpha;
// without keepAlpha every pixel comes out opaque (a bitmap with no alpha
// channel).
inline void ReadStraight(cairo_surface_t* surface, Bitmap& target, bool keepAlpha) {
  cairo_surface_flush(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int w = int(target.GetWidth()), h = int(target.GetHeight());
  BitmapData rows{};
  if (w <= 0 || h <= 0 || target.LockBits(nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &rows) != Ok) return;
  for (int row = 0; row < h; ++row) {
    const auto* in = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(row) * stride);
    auto* out = reinterpret_cast<ARGB*>(static_cast<uint8_t*>(rows.Scan0) + static_cast<size_t>(row) * rows.Stride);
    for (int column = 0; column < w; ++column) {
      const uint32_t p = in[column], a = p >> 24;
      // Opaque pixels are the same premultiplied or not, clear ones have no
      // colour: most of a picture.
      if (a == 0xFF) {
        out[column] = p;
        continue;
      }
      if (a == 0) {
        out[column] = keepAlpha ? 0 : 0xFF000000u;
        continue;
      }
      auto straight = [a](uint32_t c) { return a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
      out[column] = ((keepAlpha ? a : 0xFF) << 24) | (straight((p >> 16) & 0xFF) << 16) |
                    (straight((p >> 8) & 0xFF) << 8) | straight(p & 0xFF);
    }
  }
  target.UnlockBits(&rows);
}

}  // namespace Gdiplus
