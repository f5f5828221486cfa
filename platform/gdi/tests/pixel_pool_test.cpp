// The pixels of window surfaces and bitmaps are taken again by the next
// surface of the same size, and every surface still starts filled: a
// window white, a bitmap opaque black, whatever the last one left.
#include <cairo.h>
#include <gtest/gtest.h>

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface_dc.h"

namespace {

constexpr int kWidth = 64, kHeight = 48;

// Paints the whole of `dc` in `colour`.
void PoolPaint(HDC dc, COLORREF colour) {
  const RECT all{0, 0, kWidth, kHeight};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
}

// A bitmap of the pool's size, painted `colour` unless none is given; its
// first pixel as it read before the paint.
COLORREF PoolBitmapFirstPixel(COLORREF colour, bool paint) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF first = GetPixel(dc, 0, 0);
  if (paint) PoolPaint(dc, colour);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return first;
}

TEST(PixelPool, GivenBackPixelsAreTakenAgainAndFilledAfresh) {
  cairo_surface_t* window = ks::gdi::CreateWindowSurface(kWidth, kHeight);
  ASSERT_NE(window, nullptr);
  const unsigned char* pixels = cairo_image_surface_get_data(window);
  HDC dc = ks::gdi::CreateSurfaceDC(window);
  PoolPaint(dc, RGB(255, 0, 0));
  DeleteDC(dc);
  ks::gdi::ReleaseSurface(window);

  cairo_surface_t* again = ks::gdi::CreateWindowSurface(kWidth, kHeight);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(cairo_image_surface_get_data(again), pixels);
  dc = ks::gdi::CreateSurfaceDC(again);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  PoolPaint(dc, RGB(0, 255, 0));
  DeleteDC(dc);
  ks::gdi::ReleaseSurface(again);

  // A bitmap on the window's old pixels, and one on a painted bitmap's.
  EXPECT_EQ(PoolBitmapFirstPixel(RGB(0, 0, 255), true), RGB(0, 0, 0));
  EXPECT_EQ(PoolBitmapFirstPixel(0, false), RGB(0, 0, 0));
}

TEST(PixelPool, SurfacesOfOtherSizesAndTooLargeOnesStandAlone) {
  cairo_surface_t* small = ks::gdi::CreateWindowSurface(kWidth, kHeight);
  const unsigned char* pixels = cairo_image_surface_get_data(small);
  ks::gdi::ReleaseSurface(small);
  cairo_surface_t* wider = ks::gdi::CreateWindowSurface(kWidth + 1, kHeight);
  ASSERT_NE(wider, nullptr);
  EXPECT_NE(cairo_image_surface_get_data(wider), pixels);
  ks::gdi::ReleaseSurface(wider);

  // Past the pool's whole size a surface's pixels are freed with it (the
  // sanitizers watch that road); it is still made whole.
  cairo_surface_t* huge = ks::gdi::CreateWindowSurface(3000, 3000);
  ASSERT_NE(huge, nullptr);
  HDC dc = ks::gdi::CreateSurfaceDC(huge);
  EXPECT_EQ(GetPixel(dc, 2999, 2999), RGB(255, 255, 255));
  DeleteDC(dc);
  ks::gdi::ReleaseSurface(huge);
}

}  // namespace
