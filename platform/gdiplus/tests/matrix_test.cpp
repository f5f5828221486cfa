// GDI+ matrices: composition order, inversion, points; the counted starts;
// the transform and page state of a raster Graphics.
#include <gtest/gtest.h>

#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/matrix.h"
#include "platform/gdiplus/startup.h"

namespace {

// Maps one point in place and returns it. A failed status is reported without stopping the test,
// so the caller's coordinate checks still run.
Gdiplus::PointF MatrixTestMap(const Gdiplus::Matrix& m, float x, float y) {
  Gdiplus::PointF p{x, y};
  EXPECT_EQ(m.TransformPoints(&p, 1), Gdiplus::Ok);
  return p;
}

}  // namespace

TEST(GdiplusMatrix, PrependedStepsActFirstAppendedLast) {
  Gdiplus::Matrix view;  // window = (50, 40) + 2 * R(90) * (p - (10, 0))
  view.Translate(50, 40);
  view.Scale(2, 2);
  view.Rotate(90);
  view.Translate(-10, 0);
  // The last prepended step acts first: (11, 0) moves to (1, 0), turns to (0, 1), doubles to (0,
  // 2) and lands at (50, 42).
  const Gdiplus::PointF p = MatrixTestMap(view, 11, 0);  // (1, 0) turned clockwise is (0, 1)
  EXPECT_NEAR(p.X, 50, 1e-5);
  EXPECT_NEAR(p.Y, 42, 1e-5);

  Gdiplus::Matrix appended;
  appended.Translate(5, 0, Gdiplus::MatrixOrderAppend);
  appended.Scale(3, 3, Gdiplus::MatrixOrderAppend);  // acts after the translation
  // (1, 1) moves to (6, 1), then scales to (18, 3); scaling first would give x = 8.
  const Gdiplus::PointF q = MatrixTestMap(appended, 1, 1);
  EXPECT_NEAR(q.X, 18, 1e-5);
  EXPECT_NEAR(q.Y, 3, 1e-5);

  Gdiplus::Matrix product;
  product.Translate(5, 0);
  // Appending makes the other matrix act last: x goes from 0 to 5, then to 10 and 30. Prepending
  // it would give 20.
  product.Multiply(&appended, Gdiplus::MatrixOrderAppend);
  const Gdiplus::PointF r = MatrixTestMap(product, 0, 0);
  EXPECT_NEAR(r.X, 30, 1e-5);
}

TEST(GdiplusMatrix, InvertUndoesAndASingularMatrixStays) {
  Gdiplus::Matrix m(2, 1, -1, 3, 7, -4);
  // Invert works in place, so a second matrix with the same elements keeps the forward mapping
  // available. (3, 5) maps to (8, 14), and the inverse must bring it back.
  Gdiplus::Matrix inverse(2, 1, -1, 3, 7, -4);
  ASSERT_EQ(inverse.Invert(), Gdiplus::Ok);
  const Gdiplus::PointF there = MatrixTestMap(m, 3, 5);
  const Gdiplus::PointF back = MatrixTestMap(inverse, there.X, there.Y);
  EXPECT_NEAR(back.X, 3, 1e-4);
  EXPECT_NEAR(back.Y, 5, 1e-4);

  // The determinant is 1 * 4 - 2 * 2 = 0, so no inverse exists; the elements must survive the
  // refused call.
  Gdiplus::Matrix singular(1, 2, 2, 4, 1, 1);
  EXPECT_EQ(singular.Invert(), Gdiplus::InvalidParameter);
  EXPECT_EQ(singular.GetLastStatus(), Gdiplus::InvalidParameter);
  Gdiplus::REAL e[6];
  singular.GetElements(e);
  EXPECT_EQ(e[0], 1);
  EXPECT_EQ(e[3], 4);
  EXPECT_EQ(e[4], 1);
}

TEST(GdiplusMatrix, StartsAreCountedPerToken) {
  // Counts are compared with this baseline, so starts already active in the process don't matter.
  const int before = Gdiplus::GdiplusActiveStarts();
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR a = 0, b = 0;
  ASSERT_EQ(Gdiplus::GdiplusStartup(&a, &input, nullptr), Gdiplus::Ok);
  ASSERT_EQ(Gdiplus::GdiplusStartup(&b, &input, nullptr), Gdiplus::Ok);
  EXPECT_NE(a, b);
  EXPECT_EQ(Gdiplus::GdiplusActiveStarts(), before + 2);
  Gdiplus::GdiplusShutdown(a);
  Gdiplus::GdiplusShutdown(a);  // once only
  EXPECT_EQ(Gdiplus::GdiplusActiveStarts(), before + 1);
  Gdiplus::GdiplusShutdown(b);
  // Both tokens are released by now, so a refused start that still counted would show as before +
  // 1.
  input.GdiplusVersion = 2;
  EXPECT_EQ(Gdiplus::GdiplusStartup(&a, &input, nullptr), Gdiplus::UnsupportedGdiplusVersion);
  EXPECT_EQ(Gdiplus::GdiplusActiveStarts(), before);
}

TEST(GdiplusMatrix, RasterGraphicsKeepsItsTransformPageAndSavedStates) {
  Gdiplus::Bitmap bitmap(8, 8, PixelFormat32bppARGB);
  Gdiplus::Graphics g(&bitmap);
  EXPECT_EQ(g.GetLastStatus(), Gdiplus::Ok);
  g.TranslateTransform(10, 0);
  Gdiplus::Matrix scale(2, 0, 0, 2, 0, 0);
  ASSERT_EQ(g.MultiplyTransform(&scale), Gdiplus::Ok);  // prepended: scales before the translation
  Gdiplus::Matrix world;
  ASSERT_EQ(g.GetTransform(&world), Gdiplus::Ok);
  // (1, 1) doubles to (2, 2), then shifts to (12, 2); the opposite order would give x = 22.
  Gdiplus::PointF p{1, 1};
  world.TransformPoints(&p);
  EXPECT_FLOAT_EQ(p.X, 12);
  EXPECT_FLOAT_EQ(p.Y, 2);

  EXPECT_EQ(g.SetPageUnit(Gdiplus::UnitWorld), Gdiplus::InvalidParameter);
  ASSERT_EQ(g.SetPageUnit(Gdiplus::UnitPixel), Gdiplus::Ok);
  EXPECT_EQ(g.SetPageScale(0), Gdiplus::InvalidParameter);
  // Holds page scale 1, pixel units and the combined transform, all checked after the restore
  // below.
  const Gdiplus::GraphicsState first = g.Save();
  g.SetPageScale(3);
  g.ResetTransform();
  const Gdiplus::GraphicsState second = g.Save();
  Gdiplus::Matrix singular(0, 0, 0, 0, 1, 1);
  EXPECT_EQ(g.SetTransform(&singular), Gdiplus::InvalidParameter);
  // Restoring the outer state also discards the later one saved on top of it.
  ASSERT_EQ(g.Restore(first), Gdiplus::Ok);
  EXPECT_FLOAT_EQ(g.GetPageScale(), 1);
  EXPECT_EQ(g.GetPageUnit(), Gdiplus::UnitPixel);
  Gdiplus::REAL e[6];
  g.GetTransform(e);
  EXPECT_FLOAT_EQ(e[0], 2);
  EXPECT_FLOAT_EQ(e[4], 10);
  EXPECT_EQ(g.Restore(second), Gdiplus::Ok);  // dropped with the first: nothing changes
  EXPECT_FLOAT_EQ(e[0], 2);
  Gdiplus::Pen pen(Gdiplus::Color(0, 0, 0), 1);
  EXPECT_EQ(g.DrawLine(&pen, 0, 0, 1, 1), Gdiplus::Ok);

  // The cast selects the device context constructor, since a bare nullptr would also fit the
  // bitmap pointer one.
  Gdiplus::Graphics none(static_cast<HDC>(nullptr));
  EXPECT_EQ(none.GetLastStatus(), Gdiplus::InvalidParameter);
}
