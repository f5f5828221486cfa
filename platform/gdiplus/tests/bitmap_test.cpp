/*
 * Checks bitmaps pixel by pixel: colour packing, reading and writing, cloning, and the ways to and
 * from GDI bitmaps and icons. Most cases write known colours, run one operation and compare exact
 * ARGB values, so rounding or a dropped alpha shows up. Refusals are checked by status or null
 * result, and some also by what they leave in the caller's variables. Reading a bitmap's last
 * status resets it, so the order of those checks matters.
 */
#include "platform/gdiplus/bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/cursor_icon.h"

namespace {

using Gdiplus::ARGB;
using Gdiplus::Bitmap;
using Gdiplus::Color;

// A failed read is reported with its coordinates but does not stop the test; the value returned is
// then that of a default Color.
ARGB PixelAt(Bitmap& bitmap, INT x, INT y) {
  Color color;
  EXPECT_EQ(bitmap.GetPixel(x, y, &color), Gdiplus::Ok) << x << "," << y;
  return color.GetValue();
}

// Alpha is the top byte, then red, green and blue. A default colour and one built from three parts
// are both opaque.
TEST(GdiplusColor, PacksAndSplitsArgb) {
  Color color(0x12, 0x34, 0x56, 0x78);
  EXPECT_EQ(color.GetValue(), 0x12345678u);
  EXPECT_EQ(Color::MakeARGB(0x12, 0x34, 0x56, 0x78), 0x12345678u);
  EXPECT_EQ(color.GetA(), 0x12);
  EXPECT_EQ(color.GetR(), 0x34);
  EXPECT_EQ(color.GetG(), 0x56);
  EXPECT_EQ(color.GetB(), 0x78);
  EXPECT_EQ(Color().GetValue(), 0xFF000000u);
  EXPECT_EQ(Color(1, 2, 3).GetA(), 0xFF);
}

TEST(GdiplusBitmap, PixelsReadBackAsWrittenIncludingTranslucentOnes) {
  Bitmap bitmap(3, 2, PixelFormat32bppARGB);
  ASSERT_EQ(bitmap.GetLastStatus(), Gdiplus::Ok);
  EXPECT_EQ(bitmap.GetWidth(), 3u);
  EXPECT_EQ(bitmap.GetHeight(), 2u);
  EXPECT_EQ(bitmap.GetPixelFormat(), PixelFormat32bppARGB);
  EXPECT_EQ(PixelAt(bitmap, 2, 1), 0u);  // starts transparent black
  // Premultiplied storage would round these; unpremultiplied keeps them.
  const ARGB values[] = {0x00FF00FF, 0x01808080, 0x64C81E0A, 0xFFFFFFFF};
  for (INT i = 0; i < 4; ++i) {
    // Fills row by row: the fourth value goes to x = 3 % 3 = 0, y = 3 / 3 = 1.
    INT x = i % 3, y = i / 3;
    ASSERT_EQ(bitmap.SetPixel(x, y, Color(values[i])), Gdiplus::Ok);
    EXPECT_EQ(PixelAt(bitmap, x, y), values[i]);
  }
}

// The alpha of 0x10 is replaced by 0xFF while the colour is kept as written, not blended.
TEST(GdiplusBitmap, FormatsWithoutAlphaStoreOpaquePixels) {
  Bitmap bitmap(1, 1, PixelFormat24bppRGB);
  EXPECT_EQ(PixelAt(bitmap, 0, 0), 0xFF000000u);
  bitmap.SetPixel(0, 0, Color(0x10, 1, 2, 3));
  EXPECT_EQ(PixelAt(bitmap, 0, 0), 0xFF010203u);
}

TEST(GdiplusBitmap, OutOfRangePixelsAreRefusedAndRecorded) {
  Bitmap bitmap(4, 3);
  Color color(0x11223344);
  // One step outside each edge of the 4 x 3 bitmap, then the extreme values, where index
  // arithmetic done before the range check would overflow.
  const POINT outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT_MIN, INT_MAX}};
  for (POINT p : outside) {
    EXPECT_EQ(bitmap.GetPixel(p.x, p.y, &color), Gdiplus::InvalidParameter) << p.x << "," << p.y;
    EXPECT_EQ(bitmap.SetPixel(p.x, p.y, color), Gdiplus::InvalidParameter) << p.x << "," << p.y;
  }
  EXPECT_EQ(color.GetValue(), 0x11223344u);  // untouched by failed reads
  EXPECT_EQ(bitmap.GetPixel(0, 0, nullptr), Gdiplus::InvalidParameter);
  // The two reads must stay in this order: the first returns the recorded failure and clears it,
  // the second finds Ok.
  EXPECT_EQ(bitmap.GetLastStatus(), Gdiplus::InvalidParameter);
  EXPECT_EQ(bitmap.GetLastStatus(), Gdiplus::Ok);  // reading clears it
}

// A constructor cannot return a status, so failure shows in the last status and in a bitmap of
// width 0 that refuses reads and clones. Sizes that are valid numbers but far too large give
// OutOfMemory instead of InvalidParameter.
TEST(GdiplusBitmap, BadSizesAndFormatsLeaveAnEmptyBitmap) {
  struct Case {
    INT width, height;
    PixelFormat format;
    Gdiplus::Status status;
  } cases[] = {
      {0, 5, PixelFormat32bppARGB, Gdiplus::InvalidParameter},
      {5, -1, PixelFormat32bppARGB, Gdiplus::InvalidParameter},
      {5, 5, 0x12345, Gdiplus::InvalidParameter},
      {INT_MAX, INT_MAX, PixelFormat32bppARGB, Gdiplus::OutOfMemory},
  };
  for (const Case& c : cases) {
    Bitmap bitmap(c.width, c.height, c.format);
    EXPECT_EQ(bitmap.GetLastStatus(), c.status) << c.width << "x" << c.height;
    EXPECT_EQ(bitmap.GetWidth(), 0u);
    Color color;
    EXPECT_EQ(bitmap.GetPixel(0, 0, &color), Gdiplus::InvalidParameter);
    EXPECT_EQ(bitmap.Clone(0, 0, 1, 1, PixelFormat32bppARGB), nullptr);
  }
}

// Every source pixel encodes its place, red as x * 10 and green as y * 10, so a wrong offset shows
// in the colour.
TEST(GdiplusBitmap, CloneCopiesTheRectangleIntoTheNewFormat) {
  Bitmap bitmap(4, 3);
  for (INT y = 0; y < 3; ++y)
    for (INT x = 0; x < 4; ++x) bitmap.SetPixel(x, y, Color(0x40, x * 10, y * 10, 7));
  std::unique_ptr<Bitmap> part(bitmap.Clone(1, 1, 3, 2, PixelFormat32bppARGB));
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetWidth(), 3u);
  EXPECT_EQ(part->GetHeight(), 2u);
  EXPECT_EQ(PixelAt(*part, 0, 0), Color(0x40, 10, 10, 7).GetValue());
  // The clone starts at (1, 1), so its (2, 1) is the source's (3, 2): red 30, green 20.
  EXPECT_EQ(PixelAt(*part, 2, 1), Color(0x40, 30, 20, 7).GetValue());
  // The clone is independent of its source.
  part->SetPixel(0, 0, Color(1, 1, 1, 1));
  EXPECT_EQ(PixelAt(bitmap, 1, 1), Color(0x40, 10, 10, 7).GetValue());

  std::unique_ptr<Bitmap> opaque(bitmap.Clone(0, 0, 4, 3, PixelFormat24bppRGB));
  ASSERT_NE(opaque, nullptr);
  EXPECT_EQ(opaque->GetPixelFormat(), PixelFormat24bppRGB);
  // The source alpha of 0x40 becomes 0xFF in a format without alpha.
  EXPECT_EQ(PixelAt(*opaque, 3, 2), Color(0xFF, 30, 20, 7).GetValue());
}

TEST(GdiplusBitmap, CloneRefusesRectanglesOutsideTheBitmap) {
  Bitmap bitmap(4, 3);
  // Includes rectangles that start inside but end outside (3 + 2 = 5 > 4), and ones with INT_MAX,
  // where adding position and size as int would overflow.
  const RECT bad[] = {{0, 0, 0, 3},  {0, 0, 4, -1}, {-1, 0, 4, 3},      {1, 0, 4, 3},
                      {0, 1, 4, 3},  {3, 2, 2, 1},  {INT_MAX, 0, 4, 3}, {1, 1, INT_MAX, 1}};
  for (const RECT& r : bad) {  // left, top = x, y; right, bottom = width, height
    EXPECT_EQ(bitmap.Clone(r.left, r.top, r.right, r.bottom, PixelFormat32bppARGB), nullptr)
        << r.left << "," << r.top << " " << r.right << "x" << r.bottom;
  }
  EXPECT_EQ(bitmap.GetLastStatus(), Gdiplus::InvalidParameter);
  EXPECT_EQ(bitmap.Clone(0, 0, 4, 3, 0x12345), nullptr);
}

// An icon keeps the pixels with their alpha, rows from the top; a size no
// icon holds and a null out are refused.
TEST(GdiplusBitmap, IconsKeepThePixelsAndTheirAlpha) {
  Bitmap picture(3, 2, PixelFormat32bppARGB);
  // Fully transparent but coloured: the comparison of whole pixels fails if the icon drops colour
  // under zero alpha.
  picture.SetPixel(0, 0, Color(0, 255, 0, 255));
  picture.SetPixel(2, 1, Color(128, 10, 20, 30));
  HICON icon = nullptr;
  ASSERT_EQ(picture.GetHICON(&icon), Gdiplus::Ok);
  const ks::ui::CursorPicture* shown = ks::ui::CursorPictureOf(icon);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->width, 3);
  EXPECT_EQ(shown->height, 2);
  EXPECT_EQ(shown->pixels, picture.Pixels());
  EXPECT_TRUE(DestroyIcon(icon));

  Bitmap wide(257, 1, PixelFormat32bppARGB);
  // Starts as a non-null dummy, so the null found afterwards must have been set by the refused
  // call.
  icon = reinterpret_cast<HICON>(1);
  EXPECT_EQ(wide.GetHICON(&icon), Gdiplus::InvalidParameter);
  EXPECT_EQ(icon, nullptr);
  EXPECT_EQ(picture.GetHICON(nullptr), Gdiplus::InvalidParameter);
}

// The GDI bitmap has to be out of the DC before it can be copied; the copy then has every pixel
// opaque, including those never drawn.
TEST(GdiplusBitmap, FromHbitmapCopiesGdiPixelsOpaque) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP gdiBitmap = CreateCompatibleBitmap(dc, 3, 2);
  HGDIOBJ old = SelectObject(dc, gdiBitmap);
  SetPixel(dc, 2, 1, RGB(10, 20, 30));
  // A bitmap still selected into a DC cannot be read.
  EXPECT_EQ(Bitmap::FromHBITMAP(gdiBitmap), nullptr);
  // Putting the old bitmap back releases this one, for the copy below and for DeleteObject at the
  // end.
  SelectObject(dc, old);

  std::unique_ptr<Bitmap> bitmap(Bitmap::FromHBITMAP(gdiBitmap, nullptr));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->GetWidth(), 3u);
  EXPECT_EQ(bitmap->GetHeight(), 2u);
  EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat32bppRGB);
  // 10, 20, 30 are 0x0A, 0x14, 0x1E in red, green, blue order; a COLORREF holds red in its lowest
  // byte, so an unconverted copy would read 0xFF1E140A.
  EXPECT_EQ(PixelAt(*bitmap, 2, 1), 0xFF0A141Eu);
  EXPECT_EQ(PixelAt(*bitmap, 0, 0), 0xFF000000u);

  DeleteObject(gdiBitmap);
  DeleteDC(dc);
  EXPECT_EQ(Bitmap::FromHBITMAP(gdiBitmap), nullptr);  // deleted handle
  EXPECT_EQ(Bitmap::FromHBITMAP(nullptr), nullptr);
}

}  // namespace
