#include <gtest/gtest.h>

#include <memory>

#include "utility/vel_bitmap.h"

namespace {

using Gdiplus::ARGB;
using Gdiplus::Bitmap;
using Gdiplus::Color;

constexpr ARGB kKey = 0xFFFF00FF;  // opaque magenta background

ARGB PixelAt(Bitmap& bitmap, INT x, INT y) {
  Color color;
  EXPECT_EQ(bitmap.GetPixel(x, y, &color), Gdiplus::Ok);
  return color.GetValue();
}

// A 3 x 1 picture: background, red-ish, and a pixel whose colour bytes equal
// the key's but which is translucent (in an alpha format): only the colour
// bytes decide what is background.
std::unique_ptr<Bitmap> Picture(PixelFormat format) {
  auto picture = std::make_unique<Bitmap>(3, 1, format);
  picture->SetPixel(0, 0, Color(kKey));
  picture->SetPixel(1, 0, Color(0xFF, 200, 30, 11));
  picture->SetPixel(2, 0, Color(0x80, 0xFF, 0x00, 0xFF));
  return picture;
}

TEST(CloneBitmapTransparent, ModesRewriteKeyAndOtherPixels) {
  struct Case {
    int mode;
    PixelFormat source;
    ARGB expected[3];
  } cases[] = {
      // Key pixels lose their alpha only; others are untouched.
      {kCloneTransparentKey, PixelFormat32bppARGB, {0x00FF00FF, 0xFFC81E0B, 0x00FF00FF}},
      // Grey = (r + g + b) / 3 truncated: (255 + 0 + 255) / 3 = 170, (200 + 30 + 11) / 3 = 80.
      {kCloneGreyed, PixelFormat32bppARGB, {0x00AAAAAA, 0x64505050, 0x00AAAAAA}},
      // A source without alpha comes back as 32-bit ARGB with the same rules.
      {kCloneTransparentKey, PixelFormat24bppRGB, {0x00FF00FF, 0xFFC81E0B, 0x00FF00FF}},
  };
  for (const Case& c : cases) {
    auto picture = Picture(c.source);
    std::unique_ptr<Bitmap> result(CloneBitmapTransparent(picture.get(), c.mode));
    ASSERT_NE(result, nullptr) << "mode " << c.mode;
    EXPECT_EQ(result->GetPixelFormat(), PixelFormat32bppARGB);
    ASSERT_EQ(result->GetWidth(), 3u);
    for (INT x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(*result, x, 0), c.expected[x]) << "mode " << c.mode << " x " << x;
    EXPECT_EQ(PixelAt(*picture, 0, 0), kKey);  // the source is left alone
  }
}

TEST(CloneBitmapTransparent, OnePixelBitmapIsAllKey) {
  Bitmap one(1, 1);
  one.SetPixel(0, 0, Color(0xFF, 10, 20, 33));
  std::unique_ptr<Bitmap> clear(CloneBitmapTransparent(&one, kCloneTransparentKey));
  std::unique_ptr<Bitmap> grey(CloneBitmapTransparent(&one, kCloneGreyed));
  ASSERT_NE(clear, nullptr);
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(PixelAt(*clear, 0, 0), 0x000A1421u);
  EXPECT_EQ(PixelAt(*grey, 0, 0), 0x00151515u);
}

TEST(CloneBitmapTransparent, RefusesWhatCannotBeCloned) {
  Bitmap empty(0, 0);  // a bitmap whose creation failed
  Bitmap fine(2, 2);
  EXPECT_EQ(CloneBitmapTransparent(nullptr, kCloneTransparentKey), nullptr);
  EXPECT_EQ(CloneBitmapTransparent(&empty, kCloneTransparentKey), nullptr);
  EXPECT_EQ(CloneBitmapTransparent(&fine, 2), nullptr);
  EXPECT_EQ(CloneBitmapTransparent(&fine, -1), nullptr);
}

}  // namespace
