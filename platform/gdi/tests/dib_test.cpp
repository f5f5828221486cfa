#include "platform/gdi/dib.h"

#include <gtest/gtest.h>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"

namespace {

BITMAPINFO DibTestInfo(LONG width, LONG height, WORD bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bits;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

TEST(Dib, BottomUpRowsOf24BitsLandUpsideDownWithTheirPadding) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 2);
  // Rows of 9 bytes padded to 12; the first row is the bottom one.
  const BYTE bits[24] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0,        // bottom: blue, green, red
                         10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0};
  const BITMAPINFO info = DibTestInfo(3, 2, 24);
  EXPECT_EQ(SetDIBits(dc, bitmap, 0, 2, bits, &info, DIB_RGB_COLORS), 2);
  HGDIOBJ old = SelectObject(dc, bitmap);
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(60, 50, 40));
  SelectObject(dc, old);

  BITMAPINFO compressed = info;
  compressed.bmiHeader.biCompression = 1;
  EXPECT_EQ(SetDIBits(dc, bitmap, 0, 2, bits, &compressed, DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBits(dc, nullptr, 0, 2, bits, &info, DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBits(dc, bitmap, 1, 5, bits, &info, DIB_RGB_COLORS), 1) << "only the rows the DIB has";
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
