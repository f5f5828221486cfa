// Drawing into memory DCs and copying them, as double-buffered painting does.
#include <gtest/gtest.h>

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"

namespace {

struct MemoryDc {
  MemoryDc(int width, int height) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, width, height);
    old = SelectObject(dc, bitmap);
  }
  ~MemoryDc() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

TEST(DoubleBuffer, FillAndCopyKeepPixelsAndOffsets) {
  MemoryDc back(40, 30), screen(40, 30);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT area{5, 5, 15, 10};
  ASSERT_EQ(FillRect(back.dc, &area, red), 1);
  EXPECT_EQ(GetPixel(back.dc, 5, 5), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(back.dc, 15, 10), RGB(0, 0, 0)) << "right and bottom edges stay out";

  ASSERT_TRUE(BitBlt(screen.dc, 20, 10, 20, 20, back.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(screen.dc, 25, 15), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(screen.dc, 5, 5), RGB(0, 0, 0)) << "outside the copied block";
  EXPECT_EQ(GetPixel(screen.dc, 40, 0), CLR_INVALID);
  DeleteObject(red);
}

TEST(DoubleBuffer, SystemColourIndexWorksAsBrush) {
  MemoryDc back(4, 4);
  RECT all{0, 0, 4, 4};
  ASSERT_EQ(FillRect(back.dc, &all, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), 1);
  EXPECT_EQ(GetPixel(back.dc, 3, 3), GetSysColor(COLOR_WINDOW));
}

TEST(DoubleBuffer, PenAndBrushDrawRectangleOutlineAndInside) {
  MemoryDc back(20, 20);
  HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  HGDIOBJ oldPen = SelectObject(back.dc, blue);
  HGDIOBJ oldBrush = SelectObject(back.dc, green);
  ASSERT_TRUE(Rectangle(back.dc, 2, 2, 10, 10));
  EXPECT_EQ(GetPixel(back.dc, 2, 2), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(back.dc, 9, 9), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(back.dc, 5, 5), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(back.dc, 10, 10), RGB(0, 0, 0));

  MoveToEx(back.dc, 0, 15, nullptr);
  LineTo(back.dc, 10, 15);
  EXPECT_EQ(GetPixel(back.dc, 0, 15), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(back.dc, 9, 15), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(back.dc, 10, 15), RGB(0, 0, 0)) << "the end point is left out";

  EXPECT_FALSE(DeleteObject(blue)) << "still selected";
  SelectObject(back.dc, oldPen);
  SelectObject(back.dc, oldBrush);
  EXPECT_TRUE(DeleteObject(blue));
  EXPECT_TRUE(DeleteObject(green));
  EXPECT_FALSE(DeleteObject(green)) << "a deleted handle is refused";
}

TEST(DoubleBuffer, TextIsDrawnInTextColourWithinItsMeasuredBox) {
  MemoryDc back(200, 40);
  RECT white{0, 0, 200, 40};
  FillRect(back.dc, &white, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(back.dc, TRANSPARENT);
  SetTextColor(back.dc, RGB(255, 0, 0));
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32W(back.dc, u"Details", -1, &size));
  EXPECT_GT(size.cx, 10);
  EXPECT_GT(size.cy, 5);
  RECT calc{0, 0, 0, 0};
  EXPECT_EQ(DrawTextW(back.dc, u"&Details", -1, &calc, DT_CALCRECT | DT_SINGLELINE), size.cy);
  EXPECT_EQ(calc.right, size.cx) << "the mnemonic ampersand is not measured";

  ASSERT_TRUE(TextOutW(back.dc, 10, 10, u"Details", -1));
  int inked = 0, outside = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) {
      const COLORREF c = GetPixel(back.dc, x, y);
      if (c == RGB(255, 255, 255)) continue;
      const bool inBox = x >= 10 && x < 10 + size.cx && y >= 10 && y < 10 + size.cy;
      (inBox ? inked : outside) += 1;
      EXPECT_EQ(GetGValue(c), GetBValue(c)) << "ink is a shade of the text colour";
    }
  EXPECT_GT(inked, 20);
  EXPECT_EQ(outside, 0);
}

TEST(DoubleBuffer, BadHandlesAndSizesFailCleanly) {
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 10), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 10, -1), nullptr);
  HDC fake = reinterpret_cast<HDC>(0x1234);
  EXPECT_FALSE(BitBlt(fake, 0, 0, 1, 1, fake, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(fake, 0, 0), CLR_INVALID);
  EXPECT_EQ(SelectObject(fake, GetStockObject(BLACK_PEN)), nullptr);
  MemoryDc a(4, 4), b(4, 4);
  EXPECT_EQ(SelectObject(b.dc, a.bitmap), nullptr) << "a bitmap lives in one DC at a time";
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))) << "stock objects are kept";
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
}

}  // namespace
