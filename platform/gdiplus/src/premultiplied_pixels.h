// Moving a bitmap's straight-alpha pixels into a cairo image surface, which
// keeps them premultiplied, and back: what every cairo pass over a Bitmap
// (drawing on it, scaling it) starts and ends with.
//
//   WritePremultiplied(surface, bitmap.Pixels(), w, h, /*clear=*/true);
//   ... draw or scale with cairo ...
//   ReadStraight(surface, bitmap, /*keepAlpha=*/true);
//
// or, drawing on the bitmap's own rows, PremultiplyInPlace before and
// StraightenInPlace after.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdiplus/bitmap.h"

namespace Gdiplus {

// Copies a row of pixels whose alpha is 0 or 0xFF, which need no arithmetic
// either way: opaque ones as they are, clear ones as 0, each ORed with
// `mask`. Answers whether any pixel has partial alpha (1 to 254); those are
// left for the caller. Free of branches, so the compiler vectorises it:
// most rows of a picture are made of such pixels only.
inline bool CopyWholeAlphaRow(const uint32_t* in, uint32_t* out, int n, uint32_t mask) {
  uint32_t partial = 0;
  for (int i = 0; i < n; ++i) {
    const uint32_t p = in[i], a = p >> 24;
    out[i] = (p & (0u - uint32_t(a != 0))) | mask;
    partial |= uint32_t(a - 1u < 254u);
  }
  return partial != 0;
}

// CopyWholeAlphaRow over a row a short span at a time, calling
// fix(from, to) for each span that holds partial alpha: a thin stroke
// crosses most rows of a drawing, and only its spans need the arithmetic.
template <class Fix>
inline void CopyRowBySpans(const uint32_t* in, uint32_t* out, int n, uint32_t mask, Fix fix) {
  constexpr int kSpan = 32;
  for (int from = 0; from < n; from += kSpan) {
    const int count = std::min(kSpan, n - from);
    if (CopyWholeAlphaRow(in + from, out + from, count, mask)) fix(from, from + count);
  }
}

// Writes w x h straight-alpha pixels (row after row) into the ARGB32 surface
// of that size. A `clear` surface (a new one: cairo clears them) keeps its
// spans of clear pixels as they are, so a new bitmap's memory is only read.
inline void WritePremultiplied(cairo_surface_t* surface, const std::vector<ARGB>& pixels, int w, int h, bool clear) {
  constexpr int kSpan = 32;
  cairo_surface_flush(surface);
  uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int row = 0; row < h; ++row) {
    auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(row) * stride);
    const ARGB* in = pixels.data() + static_cast<size_t>(row) * w;
    for (int from = 0; from < w; from += kSpan) {
      const int count = std::min(kSpan, w - from);
      if (clear) {
        uint32_t any = 0;
        for (int i = from; i < from + count; ++i) any |= in[i];
        if (any == 0) continue;
      }
      if (!CopyWholeAlphaRow(in + from, out + from, count, 0)) continue;
      for (int column = from; column < from + count; ++column) {
        const ARGB p = in[column];
        const uint32_t a = p >> 24;
        if (a == 0xFF || a == 0) continue;
        auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
        out[column] = (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
      }
    }
  }
  cairo_surface_mark_dirty(surface);
}

// The straight value of premultiplied channel c under alpha a, as
// min(255, round(c * 255 / a)), 0 where a is 0. The float quotient is exact
// to the integer one for every pair (checked for all of them), and it lets a
// span of pixels go through vector division without a branch.
inline uint32_t StraightChannel(uint32_t c, uint32_t a) {
  const float q = float(c * 255 + a / 2) / float(a | uint32_t(a == 0));
  return std::min<uint32_t>(255, uint32_t(q)) & (0u - uint32_t(a != 0));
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
  const uint32_t mask = keepAlpha ? 0 : 0xFF000000u;
  for (int row = 0; row < h; ++row) {
    const auto* in = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(row) * stride);
    auto* out = reinterpret_cast<ARGB*>(static_cast<uint8_t*>(rows.Scan0) + static_cast<size_t>(row) * rows.Stride);
    // Opaque pixels are the same premultiplied or not, clear ones have no
    // colour.
    CopyRowBySpans(in, out, w, mask, [in, out, keepAlpha](int from, int to) {
      for (int column = from; column < to; ++column) {
        const uint32_t p = in[column], a = p >> 24;
        out[column] = ((keepAlpha ? a : 0xFFu) << 24) | (StraightChannel((p >> 16) & 0xFF, a) << 16) |
                      (StraightChannel((p >> 8) & 0xFF, a) << 8) | StraightChannel(p & 0xFF, a);
      }
    });
  }
  target.UnlockBits(&rows);
}

// Visits w x h pixels (rows `stride` pixels apart), calling
// fix(line, from, to) for each span of 32 pixels of a row that holds a
// pixel below `low` or above `high` (unsigned, after subtracting `bias`);
// answers whether any span was fixed. The test is one compare a pixel and
// free of branches, so the compiler vectorises it: a pass over a picture
// whose pixels are all opaque or clear only reads it.
template <class Fix>
inline bool FixSpans(uint32_t* pixels, int w, int h, size_t stride, uint32_t bias, uint32_t limit, Fix fix) {
  constexpr int kSpan = 32;
  bool fixed = false;
  for (int row = 0; row < h; ++row) {
    uint32_t* line = pixels + static_cast<size_t>(row) * stride;
    uint32_t any = 0;
    for (int i = 0; i < w; ++i) any |= uint32_t(line[i] - bias < limit);
    if (!any) continue;
    for (int from = 0; from < w; from += kSpan) {
      const int to = std::min(w, from + kSpan);
      uint32_t odd = 0;
      for (int i = from; i < to; ++i) odd |= uint32_t(line[i] - bias < limit);
      if (odd) fix(line, from, to), fixed = true;
    }
  }
  return fixed;
}

// Pixels that are neither opaque nor all zero: p - 1 below 0xFEFFFFFF.
inline constexpr uint32_t kPartialBias = 1, kPartialLimit = 0xFEFFFFFFu;

// Straight-alpha pixels made premultiplied in place, as WritePremultiplied
// writes them: a clear pixel keeps no colour.
inline void PremultiplyInPlace(uint32_t* pixels, int w, int h, size_t stride) {
  FixSpans(pixels, w, h, stride, kPartialBias, kPartialLimit, [](uint32_t* line, int from, int to) {
    for (int i = from; i < to; ++i) {
      const uint32_t p = line[i], a = p >> 24;
      auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
      line[i] = (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
    }
  });
}

// Premultiplied pixels made straight in place, as ReadStraight reads them;
// without keepAlpha every pixel comes out opaque. Answers whether any
// pixel was other than opaque or all zero.
inline bool StraightenInPlace(uint32_t* pixels, int w, int h, size_t stride, bool keepAlpha) {
  // Without alpha every pixel below 0xFF000000 is made opaque.
  const uint32_t bias = keepAlpha ? kPartialBias : 0, limit = keepAlpha ? kPartialLimit : 0xFF000000u;
  return FixSpans(pixels, w, h, stride, bias, limit, [keepAlpha](uint32_t* line, int from, int to) {
    for (int i = from; i < to; ++i) {
      const uint32_t p = line[i], a = p >> 24;
      line[i] = ((keepAlpha ? a : 0xFFu) << 24) | (StraightChannel((p >> 16) & 0xFF, a) << 16) |
                (StraightChannel((p >> 8) & 0xFF, a) << 8) | StraightChannel(p & 0xFF, a);
    }
  });
}

}  // namespace Gdiplus
