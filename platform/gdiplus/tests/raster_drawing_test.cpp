// Drawing on a memory DC through Graphics: what lands in the pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image_attributes.h"
#include "platform/gdiplus/metafile.h"
#include "testing/metafile_fixtures.h"

namespace {

class GdiplusRaster : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, 40, 30);
    old_ = SelectObject(dc_, bitmap_);
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(GdiplusRaster, ClearFillAndLineLandWhereTheTransformPutsThem) {
  Gdiplus::Graphics g(dc_);
  ASSERT_EQ(g.Clear(Gdiplus::Color(0xFF708090u)), Gdiplus::Ok);
  EXPECT_EQ(GetPixel(dc_, 39, 29), RGB(0x70, 0x80, 0x90));
  // Translated by (10, 5): the rectangle covers x 10..19, y 5..14.
  g.TranslateTransform(10, 5);
  Gdiplus::SolidBrush red(Gdiplus::Color(0xFFFF0000u));
  ASSERT_EQ(g.FillRectangle(&red, 0, 0, 10, 10), Gdiplus::Ok);
  EXPECT_EQ(GetPixel(dc_, 10, 5), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 19, 14), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 20, 14), RGB(0x70, 0x80, 0x90));
  EXPECT_EQ(GetPixel(dc_, 9, 5), RGB(0x70, 0x80, 0x90));
  g.ResetTransform();
  Gdiplus::Pen blue(Gdiplus::Color(0xFF0000FFu), 1);
  ASSERT_EQ(g.DrawLine(&blue, 0, 25, 39, 25), Gdiplus::Ok);
  EXPECT_EQ(GetPixel(dc_, 30, 25), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc_, 30, 24), RGB(0x70, 0x80, 0x90));
  EXPECT_EQ(g.FillRectangle(&red, 0, 0, NAN, 1), Gdiplus::InvalidParameter);
  EXPECT_EQ(g.FillRectangle(nullptr, 0, 0, 1, 1), Gdiplus::InvalidParameter);
}

TEST_F(GdiplusRaster, TranslucentBrushBlendsOverThePixels) {
  Gdiplus::Graphics g(dc_);
  g.Clear(Gdiplus::Color(0xFF000000u));
  Gdiplus::SolidBrush half(Gdiplus::Color(0x80FFFFFFu));
  ASSERT_EQ(g.FillRectangle(&half, 0, 0, 40, 30), Gdiplus::Ok);
  const COLORREF p = GetPixel(dc_, 5, 5);
  EXPECT_NEAR(GetRValue(p), 128, 2);
  EXPECT_NEAR(GetBValue(p), 128, 2);
}

TEST_F(GdiplusRaster, StringInkLiesBelowAndRightOfItsOrigin) {
  Gdiplus::Graphics g(dc_);
  g.Clear(Gdiplus::Color(0xFF000000u));
  Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), 12, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  Gdiplus::SolidBrush yellow(Gdiplus::Color(0xFFFFFF20u));
  ASSERT_EQ(g.DrawString(u"HH", -1, &font, Gdiplus::RectF{10, 10, 0, 0}, nullptr, &yellow), Gdiplus::Ok);
  int inside = 0, outside = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool ink = GetRValue(GetPixel(dc_, x, y)) > 128;
      const bool box = x >= 10 && y >= 10 && y < 26;
      (box ? inside : outside) += ink ? 1 : 0;
    }
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
}

}  // namespace

namespace {

TEST_F(GdiplusRaster, ABitmapsSourceRectangleGoesOntoItsDestinationThroughTheAttributes) {
  Gdiplus::Bitmap picture(2, 1);
  picture.SetPixel(0, 0, Gdiplus::Color(255, 255, 0, 0));
  picture.SetPixel(1, 0, Gdiplus::Color(255, 0, 0, 255));
  Gdiplus::Graphics g(dc_);
  g.Clear(Gdiplus::Color(0xFFFFFFFFu));
  g.SetPageUnit(Gdiplus::UnitPixel);
  // Nearest neighbour keeps the hard edge of a 2 x 1 picture over 20 pixels.
  ASSERT_EQ(g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor), Gdiplus::Ok);
  ASSERT_EQ(g.DrawImage(&picture, Gdiplus::RectF{0, 0, 20, 10}, 0, 0, 2, 1, Gdiplus::UnitPixel), Gdiplus::Ok);
  EXPECT_EQ(GetPixel(dc_, 9, 5), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 10, 5), RGB(0, 0, 255));
  // Only the right pixel, and all of it in the replacement colour.
  Gdiplus::ImageAttributes green;
  const Gdiplus::ColorMatrix m = Gdiplus::ReplacementColorMatrix(0xFF00FF00);
  green.SetColorMatrix(&m);
  ASSERT_EQ(g.DrawImage(&picture, Gdiplus::RectF{20, 0, 10, 10}, 1, 0, 1, 1, Gdiplus::UnitPixel), Gdiplus::Ok);
  EXPECT_EQ(GetPixel(dc_, 21, 5), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc_, 28, 5), RGB(0, 0, 255));
  ASSERT_EQ(g.DrawImage(&picture, Gdiplus::RectF{30, 0, 10, 10}, 0, 0, 2, 1, Gdiplus::UnitPixel, &green), Gdiplus::Ok);
  EXPECT_EQ(GetPixel(dc_, 31, 5), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc_, 38, 5), RGB(0, 255, 0));
  EXPECT_EQ(g.DrawImage(&picture, Gdiplus::RectF{0, 0, 1, 1}, 0, 0, 1, 1, Gdiplus::UnitInch), Gdiplus::NotImplemented);
  EXPECT_EQ(g.SetInterpolationMode(Gdiplus::InterpolationMode(9)), Gdiplus::InvalidParameter);
}

// A colour key leaves the key's range out and draws the rest as it is.
TEST_F(GdiplusRaster, AColourKeyLeavesItsColoursOut) {
  Gdiplus::Bitmap picture(2, 1);
  picture.SetPixel(0, 0, Gdiplus::Color(255, 255, 0, 255));
  picture.SetPixel(1, 0, Gdiplus::Color(255, 0, 0, 0));
  Gdiplus::Graphics g(dc_);
  g.Clear(Gdiplus::Color(0xFFFFFFFFu));
  Gdiplus::ImageAttributes key;
  ASSERT_EQ(key.SetColorKey(Gdiplus::Color(255, 0, 255), Gdiplus::Color(255, 0, 255)), Gdiplus::Ok);
  ASSERT_EQ(g.DrawImage(&picture, Gdiplus::RectF{0, 0, 2, 1}, 0, 0, 2, 1, Gdiplus::UnitPixel, &key), Gdiplus::Ok);
  EXPECT_EQ(GetPixel(dc_, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc_, 1, 0), RGB(0, 0, 0));
  ASSERT_EQ(key.ClearColorKey(), Gdiplus::Ok);
  ASSERT_EQ(g.DrawImage(&picture, Gdiplus::RectF{0, 0, 2, 1}, 0, 0, 2, 1, Gdiplus::UnitPixel, &key), Gdiplus::Ok);
  EXPECT_EQ(GetPixel(dc_, 0, 0), RGB(255, 0, 255));
}

// Outlines on a device context: a rectangle's edge and not its inside, a
// dashed line with gaps, a filled ellipse and the ring of a whole arc.
TEST_F(GdiplusRaster, OutlinesEllipsesAndDashesLandOnTheirPixels) {
  const COLORREF back = RGB(255, 255, 255);
  Gdiplus::Graphics g(dc_);
  ASSERT_EQ(g.Clear(Gdiplus::Color(0xFFFFFFFFu)), Gdiplus::Ok);
  Gdiplus::Pen black(Gdiplus::Color(0xFF000000u), 1);
  ASSERT_EQ(g.DrawRectangle(&black, 2, 2, 10, 8), Gdiplus::Ok);
  EXPECT_EQ(GetPixel(dc_, 2, 5), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 12, 5), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 7, 5), back);
  Gdiplus::Pen dashed(Gdiplus::Color(0xFF000000u), 2);
  dashed.SetDashStyle(Gdiplus::DashStyleDash);  // 6 on, 2 off at width 2
  ASSERT_EQ(g.DrawLine(&dashed, 0, 20, 40, 20), Gdiplus::Ok);
  EXPECT_EQ(GetPixel(dc_, 2, 20), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 7, 20), back);
  EXPECT_EQ(GetPixel(dc_, 10, 20), RGB(0, 0, 0));
  Gdiplus::SolidBrush red(Gdiplus::Color(0xFFFF0000u));
  ASSERT_EQ(g.FillEllipse(&red, 20, 0, 12, 12), Gdiplus::Ok);
  EXPECT_EQ(GetPixel(dc_, 26, 6), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 20, 0), back);  // the box's corner is outside the ellipse
  ASSERT_EQ(g.DrawArc(&black, 20, 0, 12, 12, 0, 360), Gdiplus::Ok);
  EXPECT_EQ(GetPixel(dc_, 20, 6), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 26, 6), RGB(255, 0, 0));
  EXPECT_EQ(g.DrawArc(&black, 0, 0, 0, 5, 0, 90), Gdiplus::InvalidParameter);
  EXPECT_EQ(g.DrawRectangle(nullptr, 0, 0, 1, 1), Gdiplus::InvalidParameter);
  EXPECT_EQ(g.SetCompositingQuality(Gdiplus::CompositingQuality(7)), Gdiplus::InvalidParameter);
  EXPECT_EQ(g.SetCompositingQuality(Gdiplus::CompositingQualityHighSpeed), Gdiplus::Ok);
  EXPECT_EQ(g.GetCompositingQuality(), Gdiplus::CompositingQualityHighSpeed);
}

// Shapes tens of millions of pixels across, as a deep zoom makes a
// drawing's, lie past what cairo's paths hold and past the span within
// which it draws a slanted edge right: they are drawn where they cross the
// surface, as on an unbounded one.
TEST_F(GdiplusRaster, ShapesBeyondTheDevicesReachAreDrawnWhereTheyCrossIt) {
  Gdiplus::Graphics g(dc_);
  Gdiplus::Pen black(Gdiplus::Color(0xFF000000u), 1);
  Gdiplus::SolidBrush red(Gdiplus::Color(0xFFFF0000u));
  const COLORREF white = RGB(255, 255, 255);
  // An ellipse whose top runs along row 15.
  ASSERT_EQ(g.Clear(Gdiplus::Color(0xFFFFFFFFu)), Gdiplus::Ok);
  EXPECT_EQ(g.DrawEllipse(&black, -2e7f, 15, 4e7f, 4e7f), Gdiplus::Ok);
  EXPECT_NE(GetPixel(dc_, 5, 15), white);
  EXPECT_NE(GetPixel(dc_, 35, 15), white);
  EXPECT_EQ(GetPixel(dc_, 20, 5), white);
  EXPECT_EQ(GetPixel(dc_, 20, 25), white);
  // Filled, it covers what lies below that row.
  ASSERT_EQ(g.Clear(Gdiplus::Color(0xFFFFFFFFu)), Gdiplus::Ok);
  EXPECT_EQ(g.FillEllipse(&red, -2e7f, 15, 4e7f, 4e7f), Gdiplus::Ok);
  EXPECT_EQ(GetPixel(dc_, 20, 25), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 20, 5), white);
  // A diagonal from a billion pixels away on both sides, then a row
  // through the world transform (drawn with the one-pixel pen).
  ASSERT_EQ(g.Clear(Gdiplus::Color(0xFFFFFFFFu)), Gdiplus::Ok);
  EXPECT_EQ(g.DrawLine(&black, -1e9f, -1e9f, 1e9f, 1e9f), Gdiplus::Ok);
  EXPECT_NE(GetPixel(dc_, 10, 10), white);
  EXPECT_NE(GetPixel(dc_, 25, 25), white);
  EXPECT_EQ(GetPixel(dc_, 10, 25), white);
  ASSERT_EQ(g.Clear(Gdiplus::Color(0xFFFFFFFFu)), Gdiplus::Ok);
  ASSERT_EQ(g.ScaleTransform(1e9f, 1e9f), Gdiplus::Ok);
  Gdiplus::Pen hairline(Gdiplus::Color(0xFF000000u), 0);
  EXPECT_EQ(g.DrawLine(&hairline, -1, 15e-9f, 1, 15e-9f), Gdiplus::Ok);
  ASSERT_EQ(g.ResetTransform(), Gdiplus::Ok);
  EXPECT_NE(GetPixel(dc_, 5, 15), white);
  EXPECT_NE(GetPixel(dc_, 35, 15), white);
  EXPECT_EQ(GetPixel(dc_, 20, 25), white);
}

// A pen wider on the device than cairo's reach (a world-unit pen under a
// deep zoom) covers what it covers near its line; cairo's stroker, handed
// the full width, drew nothing at some widths.
TEST_F(GdiplusRaster, PensWiderThanTheDevicesReachCoverTheSurface) {
  struct Case {
    float scale, width;  // the pen's width on the device: scale * width
    bool outlinedArrow;
  };
  const Case cases[] = {{1e9f, 1e-4f, false}, {1e9f, 1, false}, {1e9f, 1, true}, {1e9f, 100, false},
                        {1, 1e9f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", width " << c.width);
    Gdiplus::Graphics g(dc_);
    ASSERT_EQ(g.Clear(Gdiplus::Color(0xFFFFFFFFu)), Gdiplus::Ok);
    ASSERT_EQ(g.ScaleTransform(c.scale, c.scale), Gdiplus::Ok);
    Gdiplus::Pen wide(Gdiplus::Color(0xFF000000u), c.width);
    const Gdiplus::AdjustableArrowCap arrow(2, 2, FALSE);
    if (c.outlinedArrow) {
      ASSERT_EQ(wide.SetCustomEndCap(&arrow), Gdiplus::Ok);
    }
    // Along row 15, from far left to far right.
    EXPECT_EQ(g.DrawLine(&wide, -1e9f / c.scale, 15 / c.scale, 1e9f / c.scale, 15 / c.scale), Gdiplus::Ok);
    ASSERT_EQ(g.ResetTransform(), Gdiplus::Ok);
    int drawn = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) drawn += GetPixel(dc_, x, y) == RGB(0, 0, 0);
    EXPECT_EQ(drawn, 40 * 30);
  }
}

// A dashed line from far off the surface keeps the dashes the whole line
// puts there: they stay in place on the drawing as the view pans.
TEST_F(GdiplusRaster, AFarDashedLineKeepsItsPhase) {
  constexpr float kOut = 1e6f;
  Gdiplus::Graphics g(dc_);
  ASSERT_EQ(g.Clear(Gdiplus::Color(0xFFFFFFFFu)), Gdiplus::Ok);
  Gdiplus::Pen dashed(Gdiplus::Color(0xFF000000u), 3);  // dashes of 9, gaps of 3
  ASSERT_EQ(dashed.SetDashStyle(Gdiplus::DashStyleDash), Gdiplus::Ok);
  EXPECT_EQ(g.DrawLine(&dashed, -kOut - 5, 15, kOut, 15), Gdiplus::Ok);
  for (int x = 0; x < 40; ++x) {
    const double phase = std::fmod(x + double(kOut) + 5, 12);
    if (phase > 1 && phase < 8) {
      EXPECT_EQ(GetPixel(dc_, x, 15), RGB(0, 0, 0)) << "a dash at column " << x;
    }
    if (phase > 9.5 && phase < 11.5) {
      EXPECT_EQ(GetPixel(dc_, x, 15), RGB(255, 255, 255)) << "a gap at column " << x;
    }
  }
}

// An image turned by the world transform, its far corners past cairo's
// fixed point, covers what it covers near its corner on the surface.
TEST_F(GdiplusRaster, ATurnedImageBeyondTheDevicesReachIsDrawnWhereItIs) {
  Gdiplus::Bitmap red(1, 1);
  ASSERT_EQ(red.SetPixel(0, 0, Gdiplus::Color(0xFFFF0000u)), Gdiplus::Ok);
  const auto redPixels = [&](float side) {
    Gdiplus::Graphics g(dc_);
    g.Clear(Gdiplus::Color(0xFFFFFFFFu));
    g.TranslateTransform(20, 15);
    g.RotateTransform(36.87f);
    EXPECT_EQ(g.DrawImage(&red, 0.0f, 0.0f, side, side), Gdiplus::Ok);
    int n = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) n += GetPixel(dc_, x, y) == RGB(255, 0, 0);
    return n;
  };
  const int near = redPixels(2000);
  EXPECT_GT(near, 100);
  EXPECT_EQ(redPixels(8e6f), near);
}

// A path's figures are one stroke: where two figures of a translucent pen
// cross, the pen blends once; a curve is stroked as its flattened line.
TEST_F(GdiplusRaster, APathsFiguresAreStrokedOnce) {
  Gdiplus::Graphics g(dc_);
  ASSERT_EQ(g.Clear(Gdiplus::Color(0xFFFFFFFFu)), Gdiplus::Ok);
  Gdiplus::Pen half(Gdiplus::Color(0x80000000u), 1);
  Gdiplus::GraphicsPath cross;
  cross.AddLine(2, 5, 20, 5);
  cross.StartFigure();
  cross.AddLine(10, 1, 10, 12);
  const Gdiplus::PointF bow[3] = {{22, 20}, {30, 14}, {38, 20}};
  cross.AddCurve(bow, 3);
  ASSERT_EQ(g.DrawPath(&half, &cross), Gdiplus::Ok);
  EXPECT_EQ(GetPixel(dc_, 10, 5), GetPixel(dc_, 4, 5)) << "the crossing blends once";
  EXPECT_EQ(GetPixel(dc_, 10, 8), GetPixel(dc_, 4, 5));
  EXPECT_NE(GetPixel(dc_, 4, 5), RGB(255, 255, 255));
  EXPECT_NE(GetPixel(dc_, 30, 14), RGB(255, 255, 255)) << "the curve's top";
  EXPECT_EQ(GetPixel(dc_, 30, 18), RGB(255, 255, 255));
  EXPECT_EQ(g.DrawPath(nullptr, &cross), Gdiplus::InvalidParameter);
}

// A pen a hundredth of a world unit wide under a scale of 10 is still one
// device pixel wide, as GDI+ draws it; a wide pen keeps its world width.
TEST_F(GdiplusRaster, AThinWorldPenIsAtLeastOneDevicePixel) {
  Gdiplus::Graphics g(dc_);
  ASSERT_EQ(g.Clear(Gdiplus::Color(0xFFFFFFFFu)), Gdiplus::Ok);
  g.ScaleTransform(10, 10);
  Gdiplus::Pen hair(Gdiplus::Color(0xFF000000u), 0.01f);
  ASSERT_EQ(g.DrawLine(&hair, 0, 1, 4, 1), Gdiplus::Ok);
  EXPECT_EQ(GetPixel(dc_, 20, 10), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 20, 12), RGB(255, 255, 255));
  Gdiplus::Pen wide(Gdiplus::Color(0xFF000000u), 0.6f);  // 6 pixels
  ASSERT_EQ(g.DrawLine(&wide, 0, 2, 4, 2), Gdiplus::Ok);
  EXPECT_EQ(GetPixel(dc_, 20, 22), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 20, 18), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc_, 20, 25), RGB(255, 255, 255));
}

// A bitmap target keeps its pixels and alpha and receives the drawing when
// its Graphics ends; a metafile drawn on it lands there too.
TEST(GdiplusBitmapTarget, DrawingReachesTheBitmapWithItsAlpha) {
  Gdiplus::Bitmap bitmap(20, 10, PixelFormat32bppARGB);
  bitmap.SetPixel(19, 9, Gdiplus::Color(0x80FF0000u));
  {
    Gdiplus::Graphics g(&bitmap);
    ASSERT_EQ(g.GetLastStatus(), Gdiplus::Ok);
    Gdiplus::SolidBrush green(Gdiplus::Color(0xFF00FF00u));
    ASSERT_EQ(g.FillRectangle(&green, 0, 0, 5, 5), Gdiplus::Ok);
    Gdiplus::Pen blue(Gdiplus::Color(0xFF0000FFu), 1);
    ASSERT_EQ(g.DrawLine(&blue, 10, 2, 15, 2), Gdiplus::Ok);
  }
  Gdiplus::Color c;
  bitmap.GetPixel(2, 2, &c);
  EXPECT_EQ(c.GetValue(), 0xFF00FF00u);
  bitmap.GetPixel(12, 2, &c);
  EXPECT_EQ(c.GetValue(), 0xFF0000FFu);
  bitmap.GetPixel(8, 8, &c);
  EXPECT_EQ(c.GetAlpha(), 0);  // untouched: still transparent
  bitmap.GetPixel(19, 9, &c);
  EXPECT_EQ(c.GetAlpha(), 0x80);
  EXPECT_NEAR(c.GetRed(), 255, 1);
  Gdiplus::Bitmap empty(0, 0);
  Gdiplus::Graphics none(&empty);
  EXPECT_EQ(none.GetLastStatus(), Gdiplus::InvalidParameter);
  Gdiplus::SolidBrush green(Gdiplus::Color(0xFF00FF00u));
  EXPECT_NE(none.FillRectangle(&green, 0, 0, 1, 1), Gdiplus::Ok);
}

// What one target drew never shows on the next of the same size, which
// starts from its own pixels.
TEST(GdiplusBitmapTarget, NextTargetOfTheSameSizeStartsFromItsOwnPixels) {
  {
    Gdiplus::Bitmap first(20, 10, PixelFormat32bppARGB);
    Gdiplus::Graphics g(&first);
    Gdiplus::SolidBrush red(Gdiplus::Color(0xFFFF0000u));
    ASSERT_EQ(g.FillRectangle(&red, 0, 0, 20, 10), Gdiplus::Ok);
  }
  Gdiplus::Bitmap second(20, 10, PixelFormat32bppARGB);
  second.SetPixel(3, 3, Gdiplus::Color(0x80FF0000u));
  second.SetPixel(4, 3, Gdiplus::Color(0xFF00FF00u));
  {
    Gdiplus::Graphics g(&second);
    Gdiplus::SolidBrush half(Gdiplus::Color(0x800000FFu));
    ASSERT_EQ(g.FillRectangle(&half, 10, 0, 5, 5), Gdiplus::Ok);
  }
  Gdiplus::Color c;
  second.GetPixel(0, 0, &c);
  EXPECT_EQ(c.GetValue(), 0u);
  second.GetPixel(19, 9, &c);
  EXPECT_EQ(c.GetValue(), 0u);
  second.GetPixel(3, 3, &c);
  EXPECT_EQ(c.GetValue(), 0x80FF0000u);
  second.GetPixel(4, 3, &c);
  EXPECT_EQ(c.GetValue(), 0xFF00FF00u);
  second.GetPixel(12, 2, &c);
  EXPECT_EQ(c.GetValue(), 0x800000FFu);
}

// A bitmap target is drawn on in place, its rows premultiplied meanwhile.
// Partly transparent pixels come back straight when the Graphics ends,
// whether the bitmap held them (set pixel by pixel, written through locked
// rows, drawn by an earlier Graphics) or this Graphics drew them, also when
// it drew only thin lines, which need no pass over a bitmap of opaque and
// clear pixels.
TEST(GdiplusBitmapTarget, PartlyTransparentPixelsComeBackStraight) {
  ks::testing::EmfBuilder b(20, 10);
  b.Record(ks::emf::kPolyline, ks::testing::Bytes().I32({0, 0, 0, 0}).Put(2u).I32({0, 5, 20, 5}));
  const std::vector<uint8_t> line = b.Finish();
  const Gdiplus::Metafile thin(line.data(), line.size());
  auto drawLine = [&thin](Gdiplus::Bitmap& target) {
    Gdiplus::Graphics g(&target);
    ASSERT_EQ(g.DrawImage(&thin, Gdiplus::RectF{0, 0, 20, 10}), Gdiplus::Ok);
  };
  auto pixel = [](Gdiplus::Bitmap& bitmap, int x, int y) {
    Gdiplus::Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetValue();
  };
  Gdiplus::Bitmap bitmap(20, 10, PixelFormat32bppARGB);
  drawLine(bitmap);
  EXPECT_EQ(pixel(bitmap, 3, 5), 0xFF000000u);
  EXPECT_EQ(pixel(bitmap, 3, 4), 0u);
  {
    Gdiplus::Graphics g(&bitmap);
    Gdiplus::SolidBrush half(Gdiplus::Color(0x800000FFu));
    ASSERT_EQ(g.FillRectangle(&half, 10, 0, 5, 4), Gdiplus::Ok);
  }
  EXPECT_EQ(pixel(bitmap, 12, 2), 0x800000FFu);
  drawLine(bitmap);
  EXPECT_EQ(pixel(bitmap, 12, 2), 0x800000FFu);

  Gdiplus::Bitmap set(20, 10, PixelFormat32bppARGB);
  set.SetPixel(1, 1, Gdiplus::Color(0x40FF0000u));
  drawLine(set);
  EXPECT_EQ(pixel(set, 1, 1), 0x40FF0000u);

  Gdiplus::Bitmap locked(20, 10, PixelFormat32bppARGB);
  Gdiplus::BitmapData rows{};
  ASSERT_EQ(locked.LockBits(nullptr, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &rows), Gdiplus::Ok);
  static_cast<uint32_t*>(rows.Scan0)[2] = 0x4000FF00u;
  locked.UnlockBits(&rows);
  drawLine(locked);
  EXPECT_EQ(pixel(locked, 2, 0), 0x4000FF00u);
  EXPECT_EQ(pixel(locked, 2, 5), 0xFF000000u);
}

// Strings placed by their format and turned by the transform, on a DC
// large enough to see where the ink goes.
class GdiplusRasterText : public ::testing::Test {
 protected:
  static constexpr int kW = 160, kH = 120;
  void SetUp() override {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, kW, kH);
    old_ = SelectObject(dc_, bitmap_);
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // The bounds of the bright pixels: left, top, right, bottom (inclusive).
  struct Ink {
    int left = kW, top = kH, right = -1, bottom = -1;
  };
  Ink InkBounds() const {
    Ink ink;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (GetRValue(GetPixel(dc_, x, y)) > 128) {
          ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
          ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
  }
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(GdiplusRasterText, AlignmentsPlaceTheStringAndItsMeasureAlike) {
  Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), 14, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFFu));
  using A = Gdiplus::StringAlignment;
  const A all[] = {Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentFar};
  // A layout rectangle, and an empty one (its corner point).
  const Gdiplus::RectF layouts[] = {{20, 10, 120, 100}, {80, 60, 0, 0}};
  for (const Gdiplus::RectF& layout : layouts)
    for (A along : all)
      for (A across : all) {
        Gdiplus::StringFormat format;
        ASSERT_EQ(format.SetAlignment(along), Gdiplus::Ok);
        ASSERT_EQ(format.SetLineAlignment(across), Gdiplus::Ok);
        Gdiplus::RectF box;
        ASSERT_EQ(Gdiplus::MeasureString(u"HHH", -1, &font, layout, &format, &box), Gdiplus::Ok);
        const double a = static_cast<int>(along) * 0.5, b = static_cast<int>(across) * 0.5;
        EXPECT_NEAR(box.X, layout.X + (layout.Width - box.Width) * a, 0.01);
        EXPECT_NEAR(box.Y, layout.Y + (layout.Height - box.Height) * b, 0.01);
        Gdiplus::Graphics g(dc_);
        g.Clear(Gdiplus::Color(0xFF000000u));
        ASSERT_EQ(g.DrawString(u"HHH", -1, &font, layout, &format, &white), Gdiplus::Ok);
        const Ink ink = InkBounds();
        const std::string where = "alignment " + std::to_string(int(along)) + "/" + std::to_string(int(across)) +
                                  " in " + std::to_string(layout.Width);
        // The ink lies within the measured box (a pixel of rounding).
        EXPECT_GE(ink.left, box.X - 1) << where;
        EXPECT_LE(ink.right, box.X + box.Width + 1) << where;
        EXPECT_GE(ink.top, box.Y - 1) << where;
        EXPECT_LE(ink.bottom, box.Y + box.Height + 1) << where;
        EXPECT_GT(ink.right - ink.left, box.Width / 2) << where;
      }
  Gdiplus::StringFormat bad;
  EXPECT_EQ(bad.SetAlignment(static_cast<A>(3)), Gdiplus::InvalidParameter);
}

TEST_F(GdiplusRasterText, TheTransformTurnsTheGlyphs) {
  Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), 14, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFFu));
  Gdiplus::RectF box;
  ASSERT_EQ(Gdiplus::MeasureString(u"HHHHH", -1, &font, Gdiplus::RectF{}, nullptr, &box), Gdiplus::Ok);
  // Turned a quarter clockwise about (80, 20), the line runs down from it
  // and its glyphs' tops face right: the ink lies left of x = 80.
  Gdiplus::Graphics g(dc_);
  g.Clear(Gdiplus::Color(0xFF000000u));
  g.TranslateTransform(80, 20);
  g.RotateTransform(90);
  ASSERT_EQ(g.DrawString(u"HHHHH", -1, &font, Gdiplus::RectF{0, 0, 0, 0}, nullptr, &white), Gdiplus::Ok);
  Ink ink = InkBounds();
  EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left)) << "a vertical line of text";
  EXPECT_NEAR(ink.bottom - ink.top, box.Width, 4);
  EXPECT_GE(ink.top, 19);
  EXPECT_LE(ink.right, 81);
  EXPECT_GE(ink.left, 80 - box.Height - 1);
  // Turned back a quarter, centred on its point and ending at it, as the
  // left ruler labels its ticks: the ink ends left of x = 80 and is
  // centred on y = 60.
  g.ResetTransform();
  g.Clear(Gdiplus::Color(0xFF000000u));
  g.TranslateTransform(80, 60);
  g.RotateTransform(-90);
  Gdiplus::StringFormat label;
  label.SetAlignment(Gdiplus::StringAlignmentCenter);
  label.SetLineAlignment(Gdiplus::StringAlignmentFar);
  ASSERT_EQ(g.DrawString(u"HHHHH", -1, &font, Gdiplus::RectF{0, 0, 0, 0}, &label, &white), Gdiplus::Ok);
  ink = InkBounds();
  EXPECT_LE(ink.right, 81);
  EXPECT_GE(ink.left, 80 - box.Height - 1);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 60, 3);
  EXPECT_NEAR(ink.bottom - ink.top, box.Width, 4);
}

}  // namespace
