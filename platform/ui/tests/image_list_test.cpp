// Image lists: icons copied in at the list's size and depth, replaced,
// drawn into a DC, and refusals of what cannot be kept.
#include "platform/ui/image_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/resources.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/cursor_icon.h"

namespace {

// 16 x 16: red, green / blue at alpha 100, transparent, in 8-pixel quadrants.
HICON Quadrants() { return LoadCursorW(ks::ModuleHandleOf(reinterpret_cast<const void*>(&Quadrants)), MAKEINTRESOURCEW(9)); }

// Reads a picture stored row by row from the top: x 8, y 24 at width 32 is element 776. There is
// no bounds check, so tests confirm the size first.
uint32_t At(const std::vector<uint32_t>& pixels, int width, int x, int y) { return pixels[y * width + x]; }

// Puts one 16 x 16 icon into two 32 x 32 lists. Scaling doubles the 8-pixel quadrants to 16, so
// the probes at 8 and 24 sit in their middles, away from the edges where scaling might blend
// colours.
TEST(ImageList, IconsComeInScaledWithTheirAlphaOrAMask) {
  HICON icon = Quadrants();
  ASSERT_NE(icon, nullptr);
  HIMAGELIST full = ImageList_Create(32, 32, ILC_COLOR32, 10, 10);
  HIMAGELIST masked = ImageList_Create(32, 32, ILC_COLOR24 | ILC_MASK, 10, 10);
  ASSERT_EQ(ImageList_AddIcon(full, icon), 0);
  ASSERT_EQ(ImageList_AddIcon(masked, icon), 0);
  DestroyCursor(icon);  // the lists keep their own copies
  int width = 0, height = 0;
  ASSERT_TRUE(ImageList_GetIconSize(full, &width, &height));
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 32);
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(ks::ui::ImageListPixels(full, 0, pixels));
  ASSERT_EQ(pixels.size(), 32u * 32u);
  // Pixels read as alpha, red, green, blue from the high byte down, so this is opaque red. A
  // COLORREF keeps red in its low byte instead.
  EXPECT_EQ(At(pixels, 32, 8, 8), 0xFFFF0000u);
  EXPECT_EQ(At(pixels, 32, 24, 8), 0xFF00FF00u);
  // The shift keeps the alpha byte alone; the colour bytes of the half-transparent quadrant are
  // not compared.
  EXPECT_EQ(At(pixels, 32, 8, 24) >> 24, 100u);
  EXPECT_EQ(At(pixels, 32, 24, 24), 0u);
  ASSERT_TRUE(ks::ui::ImageListPixels(masked, 0, pixels));
  EXPECT_EQ(At(pixels, 32, 8, 8), 0xFFFF0000u);
  // A mask holds one bit per pixel, so alpha 100 of 255 has to become either opaque or nothing.
  EXPECT_EQ(At(pixels, 32, 8, 24), 0u);  // under half opaque: left out
  ImageList_Destroy(masked);
  ImageList_Destroy(full);
}

TEST(ImageList, ImagesAreReplacedAndDrawnWhereAsked) {
  HICON icon = Quadrants();
  // Room for one image, growing by one, so the second icon already needs the list to grow.
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  ASSERT_EQ(ImageList_AddIcon(list, icon), 0);
  ASSERT_EQ(ImageList_AddIcon(list, icon), 1);
  EXPECT_EQ(ImageList_ReplaceIcon(list, 1, icon), 1);
  // Index 2 equals the count. Replacing does not append there, and the count of 2 below confirms
  // it.
  EXPECT_EQ(ImageList_ReplaceIcon(list, 2, icon), -1);
  EXPECT_EQ(ImageList_GetImageCount(list), 2);

  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 40, 40);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 40, 40};
  // A white ground lets the later probes tell pixels the image left alone from those it painted
  // red or green.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The image covers x 10 to 25 and y 20 to 35. The probe at 20, 30 is therefore image pixel 10,
  // 10, in the transparent quadrant, and 9, 22 lies one column to its left.
  ASSERT_TRUE(ImageList_Draw(list, 1, dc, 10, 20, ILD_TRANSPARENT));
  EXPECT_EQ(GetPixel(dc, 12, 22), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 20, 22), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 20, 30), RGB(255, 255, 255));  // the transparent quadrant
  EXPECT_EQ(GetPixel(dc, 9, 22), RGB(255, 255, 255));
  EXPECT_FALSE(ImageList_Draw(list, 2, dc, 0, 0, ILD_NORMAL));
  // The bitmap leaves the DC before it is deleted, since GDI does not delete a bitmap that is
  // still selected.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  DestroyCursor(icon);
  ImageList_Destroy(list);
}

TEST(ImageList, WhatCannotBeKeptIsRefused) {
  EXPECT_EQ(ImageList_Create(0, 32, ILC_COLOR32, 1, 1), nullptr);
  EXPECT_EQ(ImageList_Create(32, 1000, ILC_COLOR32, 1, 1), nullptr);
  HIMAGELIST list = ImageList_Create(32, 32, ILC_COLOR32, 1, 1);
  EXPECT_EQ(ImageList_AddIcon(list, LoadIconW(nullptr, IDI_APPLICATION)), -1);  // no picture of its own
  EXPECT_EQ(ImageList_AddIcon(list, nullptr), -1);
  EXPECT_TRUE(ImageList_Destroy(list));
  // The stale handle is used on purpose from here on: a destroyed list has to answer with FALSE, 0
  // or -1.
  EXPECT_FALSE(ImageList_Destroy(list));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  // A real icon is loaded so that the refusal below can come from the dead list alone; a null icon
  // would be refused anyway.
  HICON icon = Quadrants();
  EXPECT_EQ(ImageList_AddIcon(list, icon), -1);
  DestroyCursor(icon);
}

}  // namespace

namespace {

// A bitmap of the layer filled with one colour per 4-pixel slot.
HBITMAP Strip(std::initializer_list<COLORREF> colours) {
  HDC screen = GetDC(nullptr);
  // Three colours make a bitmap 12 wide and 4 high. The caller owns the result and deletes it.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 4 * static_cast<int>(colours.size()), 4);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  int x = 0;
  for (COLORREF colour : colours) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT slot{x, 0, x + 4, 4};
    FillRect(memory, &slot, brush);
    DeleteObject(brush);
    x += 4;
  }
  // Taking the bitmap out of the DC before returning it lets the caller select it elsewhere or
  // delete it.
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

// Copies the whole image out to read one pixel. On failure it returns 0xDEAD, which equals none of
// the colours expected here, so a failed read fails the comparison instead of passing as
// transparent 0.
uint32_t Pixel(HIMAGELIST list, int index, int x, int y) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (!ks::ui::ImageListPixels(list, index, pixels) || !ImageList_GetIconSize(list, &width, &height)) return 0xDEAD;
  return pixels[y * width + x];
}

TEST(ImageList, BitmapStripsAreCutIntoImagesWithTheirMasks) {
  HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 4, 4);
  HBITMAP strip = Strip({RGB(255, 0, 0), RGB(255, 0, 255), RGB(0, 0, 255)});
  HBITMAP mask = Strip({RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0)});
  // The 12-pixel strip is cut into three 4-pixel images, and the result is the index of the first.
  // The next strip therefore starts at 3 and fills 3 to 5.
  EXPECT_EQ(ImageList_Add(list, strip, mask), 0);
  EXPECT_EQ(ImageList_GetImageCount(list), 3);
  EXPECT_EQ(Pixel(list, 0, 1, 1), 0xFFFF0000u);
  EXPECT_EQ(Pixel(list, 1, 1, 1), 0u);  // white in the mask: left out
  EXPECT_EQ(ImageList_AddMasked(list, strip, RGB(255, 0, 255)), 3);
  EXPECT_EQ(Pixel(list, 4, 1, 1), 0u);  // the mask colour
  EXPECT_EQ(Pixel(list, 5, 1, 1), 0xFF0000FFu);
  // Green 160 is 0xA0, hence 0xFF00A000 below; with no mask given the image comes out opaque.
  HBITMAP green = Strip({RGB(0, 160, 0)});
  EXPECT_TRUE(ImageList_Replace(list, 0, green, nullptr));
  EXPECT_EQ(Pixel(list, 0, 2, 2), 0xFF00A000u);
  EXPECT_FALSE(ImageList_Replace(list, 6, green, nullptr));
  // Growing from six images to eight adds 6 and 7 without pictures, and they read as transparent.
  EXPECT_TRUE(ImageList_SetImageCount(list, 8));
  EXPECT_EQ(Pixel(list, 7, 0, 0), 0u);
  EXPECT_TRUE(ImageList_RemoveAll(list));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  HIMAGELIST wide = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  EXPECT_EQ(ImageList_Add(wide, strip, nullptr), -1);  // narrower than one image
  // The list is empty but still alive here, so it is the null bitmap that is refused.
  EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
  // The lists copied the pixels, so the bitmaps still belong to the test and can go before the
  // lists do.
  for (HBITMAP bitmap : {strip, mask, green}) DeleteObject(bitmap);
  ImageList_Destroy(wide);
  ImageList_Destroy(list);
}

TEST(ImageList, ABitmapResourceLoadsAsAStripWithItsMaskColour) {
  // A function's address finds the module this test was linked into, which is where its bitmap
  // resources are.
  HINSTANCE self = ks::ModuleHandleOf(reinterpret_cast<const void*>(&Pixel));
  // The call gives the width of one image, 4, and no count; the three images follow from the width
  // of the bitmap.
  HIMAGELIST list = ImageList_LoadImageW(self, MAKEINTRESOURCEW(201), 4, 10, RGB(255, 0, 255), IMAGE_BITMAP, 0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(list), 3);
  EXPECT_EQ(Pixel(list, 0, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(Pixel(list, 1, 0, 0), 0u);           // magenta: transparent
  EXPECT_EQ(Pixel(list, 1, 1, 1), 0xFF0000FFu);  // the blue centre stays
  EXPECT_EQ(Pixel(list, 2, 3, 3), 0xFF00A000u);
  ImageList_Destroy(list);
  EXPECT_EQ(ImageList_LoadImageW(self, MAKEINTRESOURCEW(202), 4, 10, CLR_NONE, IMAGE_BITMAP, 0), nullptr);
  // The same resource loaded above as a bitmap; asking for it as an icon gives no list.
  EXPECT_EQ(ImageList_LoadImageW(self, MAKEINTRESOURCEW(201), 4, 10, CLR_NONE, IMAGE_ICON, 0), nullptr);
}

}  // namespace
