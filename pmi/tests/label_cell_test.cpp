// The label cell: cutting a drawing to its texture, the ink box and its
// margin, alpha from colour, multi-cell tiles, the attach points, hit tests
// at edges and on the plane, and the pure helpers.
#include "pmi/src/labels/ks_annotation_label.h"

#include <gtest/gtest.h>

#include "pmi/src/annotations/annotation_geometry.h"

namespace {

using pmi::InkBox;
using pmi::KS_AnnotationLabel;
using pmi::Point;
using pmi::Vector;

// A cell with white drawn over [left, right] × [top, bottom] (inclusive).
void DrawInk(KS_AnnotationLabel& cell, int left, int top, int right, int bottom) {
  cell.SetPlacement({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop, 1.0);
  Gdiplus::Graphics* g = cell.GetDrawingSurface();
  ASSERT_NE(g, nullptr);
  Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
  g->FillRectangle(&white, float(left), float(top), float(right - left + 1), float(bottom - top + 1));
  cell.FinishDrawing();
}

TEST(LabelCell, TheDrawingIsCutToThePowerOfTwoHoldingItsInk) {
  const struct {
    int left, top, right, bottom;
    int width, height;
  } cases[] = {
      {10, 5, 100, 30, 128, 32},  // a single line of text
      {0, 0, 256, 10, 512, 16},   // ink reaching column 256
      {0, 0, 255, 255, 256, 256},
      {3, 3, 3, 3, 4, 4},
  };
  for (const auto& c : cases) {
    KS_AnnotationLabel cell;
    DrawInk(cell, c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(cell.ImageWidth(), c.width) << c.right;
    EXPECT_EQ(cell.ImageHeight(), c.height) << c.bottom;
  }
  KS_AnnotationLabel cell;
  DrawInk(cell, 10, 5, 100, 30);
  const InkBox ink = cell.Ink();
  EXPECT_EQ(ink.left, 9);
  EXPECT_EQ(ink.top, 4);
  EXPECT_EQ(ink.width, 90 + 3);
  EXPECT_EQ(ink.height, 25 + 3);
  double usedW = 0, usedH = 0;
  cell.GetUsedSize(&usedW, &usedH);
  EXPECT_EQ(usedW, 102);
  EXPECT_EQ(usedH, 32);
  const auto uv = cell.TextureCoordinates();
  EXPECT_FLOAT_EQ(uv[0], 9.0f / 128);
  EXPECT_FLOAT_EQ(uv[1], 9.0f / 128 + 93.0f / 128);
  // The quad hangs right and down from the origin, one model unit a pixel.
  double w = 0, h = 0;
  cell.GetSize(&w, &h);
  EXPECT_DOUBLE_EQ(w, 93);
  EXPECT_DOUBLE_EQ(h, 28);
  EXPECT_DOUBLE_EQ(cell.Corners()[3].y, 0);
  EXPECT_DOUBLE_EQ(cell.Corners()[0].y, -28);
}

// A cell's surface is reused by the next cell on the thread, which clears
// only the rows the last one drew: what any earlier drawing left, ink or a
// colour without red, must not show, whether the earlier cell finished,
// measured its ink before drawing more, or was never finished.
TEST(LabelCell, AReusedSurfaceShowsNothingOfEarlierDrawings) {
  auto fill = [](Gdiplus::Graphics* g, Gdiplus::Color colour, int left, int top, int right, int bottom) {
    Gdiplus::SolidBrush brush(colour);
    g->FillRectangle(&brush, float(left), float(top), float(right - left + 1), float(bottom - top + 1));
  };
  const Gdiplus::Color green(255, 0, 255, 0), white(255, 255, 255, 255);
  // The reference, on a fresh surface: the spare one is held by `holder`.
  KS_AnnotationLabel holder, reference;
  ASSERT_NE(holder.GetDrawingSurface(), nullptr);
  DrawInk(reference, 10, 5, 100, 30);
  holder.FinishDrawing();
  const struct {
    const char* name;
    int finish;  // 0 finished, 1 box kept before more drawing, 2 never finished
  } earlier[] = {{"finished", 0}, {"measured first", 1}, {"abandoned", 2}};
  for (const auto& e : earlier) {
    {
      KS_AnnotationLabel first;
      first.SetPlacement({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop, 1.0);
      Gdiplus::Graphics* g = first.GetDrawingSurface();
      ASSERT_NE(g, nullptr);
      fill(g, white, 0, 100, 511, 200);
      if (e.finish == 1) first.FindInkBoxOfSurface(true);
      fill(g, green, 110, 8, 120, 12);  // inside the texture the next cell keeps, no red
      if (e.finish != 2) first.FinishDrawing();
    }
    KS_AnnotationLabel next;
    DrawInk(next, 10, 5, 100, 30);
    EXPECT_EQ(next.ImageWidth(), reference.ImageWidth()) << e.name;
    EXPECT_EQ(next.ImageHeight(), reference.ImageHeight()) << e.name;
    EXPECT_EQ(next.Ink().top, reference.Ink().top) << e.name;
    EXPECT_EQ(next.Ink().height, reference.Ink().height) << e.name;
    EXPECT_TRUE(next.Pixels() == reference.Pixels()) << e.name;
  }
  // A cell after one drawn on a reused surface starts clear too.
  KS_AnnotationLabel again;
  DrawInk(again, 10, 5, 100, 30);
  EXPECT_TRUE(again.Pixels() == reference.Pixels());
}

TEST(LabelCell, AMultiCellTileKeepsTheWholeTile) {
  KS_AnnotationLabel cell;
  cell.SetMultiCell(true);
  DrawInk(cell, 10, 5, 100, 30);
  EXPECT_EQ(cell.ImageWidth(), 512);
  EXPECT_EQ(cell.ImageHeight(), 256);
  EXPECT_EQ(cell.TextureCoordinates(), (std::array<float, 4>{0, 1, 0, 1}));
}

TEST(LabelCell, AlphaIsTheMeanOfTheColour) {
  Gdiplus::Bitmap bitmap(3, 1, PixelFormat32bppARGB);
  bitmap.SetPixel(0, 0, Gdiplus::Color(255, 255, 255, 255));
  bitmap.SetPixel(1, 0, Gdiplus::Color(255, 255, 0, 0));
  bitmap.SetPixel(2, 0, Gdiplus::Color(255, 0, 0, 0));
  KS_AnnotationLabel cell;
  ASSERT_TRUE(cell.LoadPixels(&bitmap));
  const auto& p = cell.Pixels();
  EXPECT_EQ(p[3], 255);
  EXPECT_EQ(p[7], 85);
  EXPECT_EQ(p[11], 0);
  EXPECT_EQ(p[4], 255);
}

TEST(LabelCell, PicturesNoCellHoldsAreRefused) {
  KS_AnnotationLabel cell;
  Gdiplus::Bitmap tooWide(513, 10), tooTall(10, 257), empty(0, 0);
  EXPECT_FALSE(cell.LoadPixels(&tooWide));
  EXPECT_FALSE(cell.LoadPixels(&tooTall));
  EXPECT_FALSE(cell.LoadPixels(&empty));
  EXPECT_FALSE(cell.LoadPixels(nullptr));
  EXPECT_FALSE(cell.HasPixels());
  EXPECT_FALSE(cell.LoadFromFile(u"/nonexistent/NOTE_1.png"));
  EXPECT_FALSE(cell.LoadFromStream(nullptr, u"x"));
}

TEST(LabelCell, AttachPointsSitOnTheEdgesMovedInwards) {
  KS_AnnotationLabel cell;
  DrawInk(cell, 1, 1, 98, 48);  // ink box 100 × 50 with the margin
  cell.SetPosition({0, 0, 0}, PMIAlignCenter, PMIAlignCenter);
  const struct {
    int side;
    double x, y;
  } cases[] = {{0, -50 + 2, 0}, {1, 50 - 2, 0}, {2, 0, 25 - 2}, {3, 0, -(25 - 2)}};
  for (const auto& c : cases) {
    const Point p = cell.GetAttachPoint(c.side, 2);
    EXPECT_DOUBLE_EQ(p.x, c.x) << c.side;
    EXPECT_DOUBLE_EQ(p.y, c.y) << c.side;
  }
}

TEST(LabelCell, HitsIncludeEdgesAndNeedACrossing) {
  KS_AnnotationLabel cell;
  DrawInk(cell, 1, 1, 98, 48);  // the quad spans x 0..100, y -50..0 at z 0
  const pmi::Transform identity;
  Point hit;
  const struct {
    Point start, end;
    bool hits;
  } cases[] = {
      {{50, -25, 10}, {50, -25, -10}, true},
      {{100, -50, 1}, {100, -50, -1}, true},  // a corner
      {{0, -25, -1}, {0, -25, 1}, true},      // an edge, from below
      {{101, -25, 1}, {101, -25, -1}, false},
      {{10, -10, 0}, {20, -10, 0}, false},  // in the plane
      {{50, -25, -5}, {50, -25, 0}, false}, // ends on it from below
      {{50, -25, 5}, {50, -25, 1}, false},  // does not reach it
  };
  for (const auto& c : cases)
    EXPECT_EQ(cell.HitTest(c.start, c.end, &hit, identity), c.hits) << c.start.x << "," << c.start.z;
  ASSERT_TRUE(cell.HitTest({50, -25, 10}, {50, -25, -10}, &hit, identity));
  EXPECT_DOUBLE_EQ(hit.z, 0);
}

TEST(LabelCell, AngleFadeHalvesAtCosineZeroPointFour) {
  KS_AnnotationLabel cell;
  DrawInk(cell, 1, 1, 98, 48);
  const pmi::Transform identity;
  const Point c = cell.Centre();
  // A camera along a direction whose cosine with the normal (0, 0, 1) is k.
  auto camera = [&](double k) { return c + Vector(std::sqrt(1 - k * k), 0, k) * 100.0; };
  EXPECT_NEAR(cell.GetAngleFade(camera(0.4), true, identity), 0.5, 1e-9);
  EXPECT_DOUBLE_EQ(cell.GetAngleFade(camera(0.8), true, identity), 1.0);
  EXPECT_DOUBLE_EQ(cell.GetAngleFade(camera(0.4), false, identity), 1.0);
}

TEST(AnnotationGeometry, PointInTriangleOnEveryProjection) {
  const struct {
    Vector normal;
    Point a, b, c, p;
    bool inside;
  } cases[] = {
      {{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.25, 0.25, 0}, true},
      {{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.5, 0.5, 0}, true},  // on the edge
      {{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.6, 0.6, 0}, false},
      {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0.2, 0.2}, true},
      {{0, -1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {-0.1, 0, 0.5}, false},
      {{0, 0, 1}, {0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {1, 1, 0}, false},  // degenerate
  };
  for (const auto& c : cases) EXPECT_EQ(pmi::PointInTriangle(c.p, c.a, c.b, c.c, c.normal), c.inside) << c.p.x;
  EXPECT_FALSE(std::isnan(pmi::AngleBetween({1, 0, 0}, {1.0000000000000002, 0, 0})));
}

}  // namespace
