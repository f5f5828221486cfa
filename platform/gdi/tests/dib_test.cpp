#include "platform/gdi/dib.h"

#include <gtest/gtest.h>

#include <array>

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

namespace {

// A 3 x 2 DIB section of 24 bits, bottom row first: what the caller writes
// shows once the bitmap is selected, what GDI draws is in the bits after
// GdiFlush and after the bitmap leaves its DC.
TEST(DibSection, BitsAndDrawingMeetThroughSelectionAndFlush) {
  HDC dc = CreateCompatibleDC(nullptr);
  const BITMAPINFO info = DibTestInfo(3, 2, 24);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(section, nullptr);
  ASSERT_NE(bits, nullptr);
  auto* bytes = static_cast<BYTE*>(bits);
  bytes[0] = 255;                    // bottom left: blue
  bytes[12 + 2 * 3 + 2] = 200;       // top right: red, after the 12-byte bottom row
  BITMAP described{};
  ASSERT_EQ(GetObjectW(section, sizeof described, &described), int(sizeof described));
  EXPECT_EQ(described.bmBits, bits);
  EXPECT_EQ(described.bmWidthBytes, 12);
  EXPECT_EQ(described.bmBitsPixel, 24);

  HGDIOBJ old = SelectObject(dc, section);
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 2, 0), RGB(200, 0, 0));
  SetPixel(dc, 1, 0, RGB(1, 2, 3));  // top middle
  EXPECT_EQ(bytes[12 + 3], 0) << "not before the flush";
  GdiFlush();
  EXPECT_EQ((std::array{bytes[15], bytes[16], bytes[17]}), (std::array<BYTE, 3>{3, 2, 1}));
  SetPixel(dc, 0, 0, RGB(9, 9, 9));
  SelectObject(dc, old);
  EXPECT_EQ(bytes[12], 9) << "leaving the DC brings the bits up to date";
  DeleteObject(section);
  DeleteDC(dc);
}

TEST(DibSection, TopDownRowsAndRefusedFormats) {
  HDC dc = CreateCompatibleDC(nullptr);
  const BITMAPINFO topDown = DibTestInfo(2, -2, 32);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc, &topDown, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(section, nullptr);
  static_cast<BYTE*>(bits)[1] = 128;  // first row, first pixel: green
  HGDIOBJ old = SelectObject(dc, section);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 128, 0));
  SelectObject(dc, old);
  DeleteObject(section);

  BITMAPINFO compressed = DibTestInfo(2, 2, 24);
  compressed.bmiHeader.biCompression = 1;
  const BITMAPINFO cases[] = {compressed, DibTestInfo(2, 2, 8), DibTestInfo(0, 2, 24), DibTestInfo(2, 0, 24),
                              DibTestInfo(40000, 2, 24)};
  for (const BITMAPINFO& info : cases) {
    bits = &bits;
    EXPECT_EQ(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr)
        << info.bmiHeader.biWidth << " x " << info.bmiHeader.biHeight << " @" << info.bmiHeader.biBitCount;
    EXPECT_EQ(bits, nullptr);
  }
  const BITMAPINFO fine = DibTestInfo(2, 2, 24);
  int mapping = 0;
  EXPECT_EQ(CreateDIBSection(dc, &fine, DIB_RGB_COLORS, &bits, &mapping, 0), nullptr) << "no file-mapping sections";
  EXPECT_EQ(CreateDIBSection(dc, &fine, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
  DeleteDC(dc);
}

// A 1-bit section (white 0, black 1): 24-bit rows set into it become the
// nearer colour, its bits show in the DC through the palette.
TEST(DibSection, OneBitSectionsTakeTheNearerOfTheirTwoColours) {
  HDC dc = CreateCompatibleDC(nullptr);
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } mono{};
  mono.header = DibTestInfo(10, 2, 1).bmiHeader;
  mono.header.biClrUsed = mono.header.biClrImportant = 2;
  mono.colours[0] = RGBQUAD{255, 255, 255, 0};
  mono.colours[1] = RGBQUAD{0, 0, 0, 0};
  const auto* info = reinterpret_cast<const BITMAPINFO*>(&mono);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc, info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(section, nullptr);
  // Bottom row: dark grey, light grey, then white; top row: black. Rows of
  // 10 pixels at 24 bits are padded to 32 bytes.
  std::array<uint8_t, 64> rows{};
  const uint8_t greys[10] = {100, 160, 255, 255, 255, 255, 255, 255, 255, 255};
  for (int x = 0; x < 10; ++x) rows[3 * x] = rows[3 * x + 1] = rows[3 * x + 2] = greys[x];
  const BITMAPINFO source = DibTestInfo(10, 2, 24);
  ASSERT_EQ(SetDIBits(dc, section, 0, 2, rows.data(), &source, DIB_RGB_COLORS), 2);
  const auto* out = static_cast<const uint8_t*>(bits);
  EXPECT_EQ(out[0], 0x80) << "bottom row: only the dark grey is black";
  EXPECT_EQ(out[1], 0x00);
  EXPECT_EQ(out[4], 0xFF) << "top row: black throughout (rows of 4 bytes)";
  EXPECT_EQ(out[5] & 0xC0, 0xC0);
  HGDIOBJ old = SelectObject(dc, section);
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
  SelectObject(dc, old);
  DeleteObject(section);
  mono.header.biClrUsed = 3;
  EXPECT_EQ(CreateDIBSection(dc, info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << "two colours at most";
  DeleteDC(dc);
}

}  // namespace
