// Cardinal splines, flattening and the outline hit test of GraphicsPath,
// and DrawCurve on a bitmap.
#include <gtest/gtest.h>

#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/path.h"
#include "platform/gdiplus/pen.h"

namespace {

using Gdiplus::PointF;

TEST(GdiplusPathCurve, TheSplinePassesThroughItsPointsAndBendsBetweenThem) {
  const PointF points[] = {{0, 0}, {10, 10}, {20, 0}};
  Gdiplus::GraphicsPath path;
  ASSERT_EQ(path.AddCurve(points, 3), Gdiplus::Ok);
  ASSERT_EQ(path.GetPointCount(), 7);  // start + two Bezier segments
  EXPECT_FLOAT_EQ(path.Points()[3].X, 10);
  EXPECT_FLOAT_EQ(path.Points()[3].Y, 10);
  // Tension 0.5: the middle point's tangent runs along the chord (20, 0) / 6.
  EXPECT_FLOAT_EQ(path.Points()[2].X, 10 - 20.0f / 6);
  EXPECT_FLOAT_EQ(path.Points()[2].Y, 10);
  EXPECT_TRUE(path.IsOutlineVisible(10, 10.4f, 1));
  EXPECT_FALSE(path.IsOutlineVisible(10, 8, 1));
  EXPECT_FALSE(path.IsOutlineVisible(10, 0, 1));  // the chord is not the curve

  ASSERT_EQ(path.Flatten(0.25f), Gdiplus::Ok);
  EXPECT_GT(path.GetPointCount(), 3);
  for (BYTE type : path.Types()) EXPECT_NE(type & 0x07, Gdiplus::PathPointTypeBezier);
  EXPECT_EQ(path.AddCurve(points, 1), Gdiplus::InvalidParameter);
}

TEST(GdiplusPathCurve, AClosedCurveRunsBackAndItsClosingSideHits) {
  const PointF points[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  Gdiplus::GraphicsPath path;
  ASSERT_EQ(path.AddClosedCurve(points, 4), Gdiplus::Ok);
  EXPECT_EQ(path.GetPointCount(), 13);
  EXPECT_TRUE(path.Types().back() & Gdiplus::PathPointTypeCloseSubpath);
  EXPECT_TRUE(path.IsOutlineVisible(-1.0f, 5, 1));  // bulges outside between the last and the first point
  EXPECT_FALSE(path.IsOutlineVisible(5, 5, 1));
  EXPECT_EQ(path.AddClosedCurve(points, 2), Gdiplus::InvalidParameter);
}

TEST(GdiplusPathCurve, DrawCurveStrokesTheSplineOnABitmap) {
  Gdiplus::Bitmap bitmap(40, 30);
  {
    Gdiplus::Graphics g(&bitmap);
    Gdiplus::Pen pen(Gdiplus::Color(0xFFFF0000u), 2);
    const PointF points[] = {{2, 25}, {20, 5}, {38, 25}};
    ASSERT_EQ(g.DrawCurve(&pen, points, 3), Gdiplus::Ok);
  }
  Gdiplus::Color c;
  bitmap.GetPixel(20, 5, &c);
  EXPECT_GT(c.GetAlpha(), 128);
  bitmap.GetPixel(20, 25, &c);
  EXPECT_EQ(c.GetAlpha(), 0);
}

TEST(GdiplusPathCurve, AnArrowCapIsDrawnFilledAtTheLinesEnd) {
  Gdiplus::Bitmap bitmap(60, 40);
  {
    Gdiplus::Graphics g(&bitmap);
    Gdiplus::Pen pen(Gdiplus::Color(0xFF0000FFu), 2);
    const Gdiplus::AdjustableArrowCap arrow(4, 4, TRUE);
    pen.SetCustomEndCap(&arrow);
    ASSERT_EQ(g.DrawLine(&pen, 5, 20, 50, 20), Gdiplus::Ok);
  }
  Gdiplus::Color c;
  bitmap.GetPixel(44, 18, &c);  // inside the arrow (8 long, 8 across), outside the 2-wide line
  EXPECT_EQ(c.GetValue(), 0xFF0000FFu);
  bitmap.GetPixel(20, 18, &c);  // beside the line
  EXPECT_EQ(c.GetAlpha(), 0);
}

}  // namespace
