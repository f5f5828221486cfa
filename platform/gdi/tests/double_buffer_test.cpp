// Drawing into memory DCs and copying them, as double-buffered painting does.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pattern_brush.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"

namespace {

// Draws into off-screen bitmaps and reads pixels back to pin down where fills, copies, edges,
// shapes, text and pattern brushes begin and end. MemoryDc keeps a DC with a bitmap selected for
// the length of a test, while PatternDc wraps a cairo image surface so that the bytes left by
// BitBlt can be compared with cairo's own. Several checks expect RGB(0, 0, 0) where nothing was
// drawn, which rests on a new bitmap starting out black. Pens and brushes that were selected leave
// the DC before they are deleted, since a selected one is refused.
struct MemoryDc {
  MemoryDc(int width, int height) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, width, height);
    old = SelectObject(dc, bitmap);
  }
  ~MemoryDc() {
    // The order matters: the bitmap leaves the DC before it is deleted, and the DC goes last
    // because SelectObject still needs it.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bitmap;
  // What the DC held before the bitmap. The pattern brush test puts it back early to free the
  // bitmap, then stores it again for the destructor.
  HGDIOBJ old;
};

TEST(DoubleBuffer, FillAndCopyKeepPixelsAndOffsets) {
  MemoryDc back(40, 30), screen(40, 30);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // Right and bottom are exclusive: this covers x 5 to 14 and y 5 to 9, 50 pixels.
  RECT area{5, 5, 15, 10};
  ASSERT_EQ(FillRect(back.dc, &area, red), 1);
  EXPECT_EQ(GetPixel(back.dc, 5, 5), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(back.dc, 15, 10), RGB(0, 0, 0)) << "right and bottom edges stay out";

  // Source pixel (x, y) lands at (x + 20, y + 10), so the red corner at (5, 5) turns up at (25,
  // 15).
  ASSERT_TRUE(BitBlt(screen.dc, 20, 10, 20, 20, back.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(screen.dc, 25, 15), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(screen.dc, 5, 5), RGB(0, 0, 0)) << "outside the copied block";
  // Column 40 is one past the last of a 40-wide bitmap, and such a read gives CLR_INVALID instead
  // of a colour.
  EXPECT_EQ(GetPixel(screen.dc, 40, 0), CLR_INVALID);
  DeleteObject(red);
}

// An image of the format with every pixel told apart by `seed`, and a DC
// on it.
struct PatternDc {
  PatternDc(cairo_format_t format, int width, int height, uint32_t seed) {
    surface = cairo_image_surface_create(format, width, height);
    // cairo wants a flush before its pixels are touched directly and mark_dirty afterwards;
    // without them it may go on working from stale state.
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Opaque, so that both formats hold the same bytes as they are.
        const uint32_t v = 0xFF000000u | ((uint32_t(x) * 2654435761u + uint32_t(y) * 40503u + seed) & 0xFFFFFF);
        // Both formats take four bytes a pixel, but rows are stepped by the stride cairo reports,
        // which need not be width * 4.
        std::memcpy(data + y * stride + x * 4, &v, 4);
      }
    cairo_surface_mark_dirty(surface);
    dc = ks::gdi::CreateSurfaceDC(surface);
  }
  ~PatternDc() {
    // The DC goes while this struct's reference still keeps the surface alive.
    DeleteDC(dc);
    cairo_surface_destroy(surface);
  }
  // Flushes pending drawing, then copies the whole buffer, stride times height. Equality therefore
  // covers the top byte of each pixel as well as its colour.
  std::vector<uint8_t> Bytes() const {
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    return {data, data + size_t(cairo_image_surface_get_stride(surface)) * cairo_image_surface_get_height(surface)};
  }
  cairo_surface_t* surface;
  HDC dc;
};

// A plain copy lands as cairo's own copy of the block would, wherever the
// block lies, in either pixel format: small blocks, the whole of a frame
// of more than 4 MB (streamed, from rows that start on any byte), blocks
// hanging off the destination and blocks reaching beyond the source.
TEST(DoubleBuffer, BlockCopiesLandAsCairosCopy) {
  struct Case {
    const char* what;
    cairo_format_t to, from;
    int x, y, width, height, sourceX, sourceY;
  };
  // The smallest of the frame cases, 1097 x 998 pixels, still takes 4,379,224 bytes and so stays
  // above 4 MB too.
  constexpr int W = 1100, H = 1000;  // 4.4 MB of pixels
  const Case cases[] = {
      {"small block inside", CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_ARGB32, 7, 9, 33, 21, 100, 200},
      {"whole frame", CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_ARGB32, 0, 0, W, H, 0, 0},
      {"whole frame less a column, off by one pixel", CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_ARGB32, 1, 0, W - 1, H, 0, 0},
      {"frame from a shifted source", CAIRO_FORMAT_RGB24, CAIRO_FORMAT_RGB24, 0, 0, W - 3, H - 2, 3, 2},
      {"hanging off the top left", CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_ARGB32, -5, -7, 50, 60, 10, 10},
      {"hanging off the bottom right", CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_ARGB32, W - 20, H - 10, 50, 60, 0, 0},
      {"reaching beyond the source", CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_ARGB32, 0, 0, 80, 80, W - 40, H - 40},
      {"two formats", CAIRO_FORMAT_RGB24, CAIRO_FORMAT_ARGB32, 3, 3, 40, 40, 0, 0},
      {"empty block", CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_ARGB32, 10, 10, 0, 40, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The two destinations share a seed and start out equal. The source's seed differs, so at the
    // same position its pixel is never the one already there.
    PatternDc from(c.from, W, H, 1), to(c.to, W, H, 2), expected(c.to, W, H, 2);
    cairo_t* cr = cairo_create(expected.surface);
    cairo_rectangle(cr, c.x, c.y, c.width, c.height);
    cairo_clip(cr);
    // cairo asks where the source's (0, 0) falls, not which source corner to read. For the small
    // block that is 7 - 100 = -93 and 9 - 200 = -191, which brings source pixel (100, 200) to (7,
    // 9).
    cairo_set_source_surface(cr, from.surface, c.x - c.sourceX, c.y - c.sourceY);
    // SOURCE replaces pixels instead of blending, and inside the clip it clears what the source
    // does not reach. In the case reaching beyond the source only 40 of the 80 columns have source
    // pixels, so the rest are expected cleared, not kept.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The empty block has to succeed as well, leaving the destination as it was.
    ASSERT_TRUE(BitBlt(to.dc, c.x, c.y, c.width, c.height, from.dc, c.sourceX, c.sourceY, SRCCOPY));
    EXPECT_TRUE(to.Bytes() == expected.Bytes());
  }
}

TEST(DoubleBuffer, SystemColourIndexWorksAsBrush) {
  MemoryDc back(4, 4);
  RECT all{0, 0, 4, 4};
  // A system colour index stands in for the handle; the + 1 keeps index 0 from being a null brush.
  ASSERT_EQ(FillRect(back.dc, &all, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), 1);
  EXPECT_EQ(GetPixel(back.dc, 3, 3), GetSysColor(COLOR_WINDOW));
}

// A raised edge: light lines above and left, shadows below and right, the
// inside untouched; BF_ADJUST hands back what is left inside. No DC has a
// palette.
TEST(DoubleBuffer, ARaisedEdgeDrawsTwoLinesOnEachSide) {
  MemoryDc back(10, 10);
  RECT r{0, 0, 10, 10};
  ASSERT_TRUE(DrawEdge(back.dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST));
  // Row 0 and column 1 are the outer and inner light lines, row 9 and column 8 the outer and inner
  // shadows. The other coordinate is 5 each time, clear of the corners where lines meet.
  EXPECT_EQ(GetPixel(back.dc, 5, 0), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(GetPixel(back.dc, 1, 5), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(GetPixel(back.dc, 5, 9), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(GetPixel(back.dc, 8, 5), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(back.dc, 5, 5), RGB(0, 0, 0));
  // Two lines come off each side: 0 + 2 = 2 and 10 - 2 = 8.
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.bottom, 8);
  EXPECT_FALSE(DrawEdge(back.dc, &r, EDGE_RAISED, BF_RECT | BF_DIAGONAL));
  EXPECT_FALSE(DrawEdge(nullptr, &r, EDGE_RAISED, BF_RECT));
  EXPECT_EQ(GetDeviceCaps(back.dc, RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_NE(GetDeviceCaps(back.dc, RASTERCAPS) & RC_STRETCHBLT, 0);
}

TEST(DoubleBuffer, PenAndBrushDrawRectangleOutlineAndInside) {
  MemoryDc back(20, 20);
  HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  HGDIOBJ oldPen = SelectObject(back.dc, blue);
  HGDIOBJ oldBrush = SelectObject(back.dc, green);
  // With right and bottom exclusive the outline runs along 2 and 9, the brush fills 3 to 8, and
  // (10, 10) stays black.
  ASSERT_TRUE(Rectangle(back.dc, 2, 2, 10, 10));
  EXPECT_EQ(GetPixel(back.dc, 2, 2), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(back.dc, 9, 9), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(back.dc, 5, 5), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(back.dc, 10, 10), RGB(0, 0, 0));

  // LineTo starts from the DC's current position, so this has to come first.
  MoveToEx(back.dc, 0, 15, nullptr);
  LineTo(back.dc, 10, 15);
  EXPECT_EQ(GetPixel(back.dc, 0, 15), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(back.dc, 9, 15), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(back.dc, 10, 15), RGB(0, 0, 0)) << "the end point is left out";

  // The refusal must leave the pen intact: once swapped out, the same handle is deleted
  // successfully.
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
  // On white paper any other colour counts as ink, which the pixel loop relies on.
  FillRect(back.dc, &white, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(back.dc, TRANSPARENT);
  SetTextColor(back.dc, RGB(255, 0, 0));
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32W(back.dc, u"Details", -1, &size));
  EXPECT_GT(size.cx, 10);
  EXPECT_GT(size.cy, 5);
  RECT calc{0, 0, 0, 0};
  // DT_CALCRECT draws nothing; it writes the measured size into calc and returns the height.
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
      // Red over white keeps red full and lowers green and blue together, so grey-smoothed edges
      // pass while coloured subpixel fringes would not.
      EXPECT_EQ(GetGValue(c), GetBValue(c)) << "ink is a shade of the text colour";
    }
  EXPECT_GT(inked, 20);
  EXPECT_EQ(outside, 0);
}

TEST(DoubleBuffer, BadHandlesAndSizesFailCleanly) {
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 10), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 10, -1), nullptr);
  // A value no create call returned; the calls have to recognise that and fail.
  HDC fake = reinterpret_cast<HDC>(0x1234);
  EXPECT_FALSE(BitBlt(fake, 0, 0, 1, 1, fake, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(fake, 0, 0), CLR_INVALID);
  EXPECT_EQ(SelectObject(fake, GetStockObject(BLACK_PEN)), nullptr);
  MemoryDc a(4, 4), b(4, 4);
  EXPECT_EQ(SelectObject(b.dc, a.bitmap), nullptr) << "a bitmap lives in one DC at a time";
  // Deleting a stock object reports success yet does nothing, as the next line shows by still
  // finding a pen.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))) << "stock objects are kept";
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
}

}  // namespace

namespace {

// An 8 x 8 checkerboard pattern brush inverts every other pixel with
// PATINVERT, and a second PATINVERT gives the pixels back; PATCOPY lays the
// pattern itself from the surface's origin.
TEST(PatternBrush, PatInvertXorsThePatternAndUndoesItself) {
  MemoryDc cells(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) SetPixel(cells.dc, x, y, (x + y) % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0));
  // The bitmap leaves its DC while the brush is made from it, then goes back in so that MemoryDc's
  // destructor finds it selected.
  SelectObject(cells.dc, cells.old);
  HBRUSH brush = CreatePatternBrush(cells.bitmap);
  cells.old = SelectObject(cells.dc, cells.bitmap);
  ASSERT_NE(brush, nullptr);

  MemoryDc target(20, 10);
  HBRUSH red = CreateSolidBrush(RGB(200, 10, 10));
  HGDIOBJ previous = SelectObject(target.dc, red);
  PatBlt(target.dc, 0, 0, 20, 10, PATCOPY);
  SelectObject(target.dc, brush);
  ASSERT_TRUE(PatBlt(target.dc, 2, 2, 6, 4, PATINVERT));
  EXPECT_EQ(GetPixel(target.dc, 2, 2), RGB(200, 10, 10)) << "a black cell leaves the pixel";
  // 3 + 2 is odd, so the cell is white, and XOR with 255 gives 255 - 200 = 55 and 255 - 10 = 245.
  EXPECT_EQ(GetPixel(target.dc, 3, 2), RGB(55, 245, 245)) << "a white cell inverts it";
  EXPECT_EQ(GetPixel(target.dc, 8, 2), RGB(200, 10, 10)) << "outside the rectangle";
  PatBlt(target.dc, 2, 2, 6, 4, PATINVERT);
  EXPECT_EQ(GetPixel(target.dc, 3, 2), RGB(200, 10, 10));
  PatBlt(target.dc, 0, 0, 20, 10, PATCOPY);
  // The pattern repeats every 8 pixels: x = 9 falls in column 1, a white cell in row 0, and x = 10
  // in column 2, a black one.
  EXPECT_EQ(GetPixel(target.dc, 9, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(target.dc, 10, 0), RGB(0, 0, 0));
  SelectObject(target.dc, previous);
  DeleteObject(brush);
  DeleteObject(red);
}

}  // namespace
