// The disabled and transparent pictures made from a bitmap: the key colour
// from the top-left pixel, transparency only for it, grey levels otherwise.
#include "utility/ui/vel_gray_bitmap.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(GrayBitmap, KeysOnTheTopLeftColour) {
  Gdiplus::Bitmap picture(3, 1, PixelFormat24bppRGB);
  picture.SetPixel(0, 0, Gdiplus::Color(255, 0, 255));
  picture.SetPixel(1, 0, Gdiplus::Color(30, 60, 90));
  picture.SetPixel(2, 0, Gdiplus::Color(255, 0, 255));
  const struct {
    bool keyOnly;
    Gdiplus::ARGB pixels[3];
  } kCases[] = {
      {true, {0x00FF00FF, 0xFF1E3C5A, 0x00FF00FF}},
      {false, {0x00AAAAAA, 0x643C3C3C, 0x00AAAAAA}},
  };
  for (const auto& c : kCases) {
    std::unique_ptr<Gdiplus::Bitmap> made(MakeGrayBitmap(&picture, c.keyOnly));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetPixelFormat(), PixelFormat32bppARGB);
    for (int x = 0; x < 3; ++x) {
      Gdiplus::Color pixel;
      made->GetPixel(x, 0, &pixel);
      EXPECT_EQ(pixel.GetValue(), c.pixels[x]) << c.keyOnly << " x " << x;
    }
  }
  EXPECT_EQ(MakeGrayBitmap(nullptr, true), nullptr);
}

}  // namespace
