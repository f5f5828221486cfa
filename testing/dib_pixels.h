// Reading the pixels of a bottom-up 32-bit DIB (row 0 is the lowest row), as
// the off-screen frames of the renderer leave them, and comparing colours
// with a tolerance for the rasteriser's rounding.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

struct Bgr {
  int b, g, r;
};

inline Bgr PixelOf(const std::vector<uint32_t>& bits, int width, int x, int row) {
  const uint32_t p = bits[static_cast<size_t>(row) * width + x];
  return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>((p >> 16) & 0xFF)};
}

inline ::testing::AssertionResult Near(const Bgr& got, const Bgr& want, int tolerance = 3) {
  if (std::abs(got.b - want.b) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.r - want.r) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got BGR (" << got.b << ", " << got.g << ", " << got.r << "), want ("
                                       << want.b << ", " << want.g << ", " << want.r << ")";
}
