// The metafile snap walk: point mapping, the records that add points, the
// grid and the nine-cell query, and a metafile drawable offering its
// vertices after its first draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <span>

#include "platform/gdi/device_context.h"
#include "platform/gdiplus/graphics.h"
#include "testing/file_bytes.h"
#include "testing/metafile_fixtures.h"
#include "viewer2d/src/drawables/plv_metafile.h"
#include "viewer2d/src/drawables/plv_snap_points.h"
#include "viewer2d/src/drawables/plv_snap_walk.h"
#include "viewer2d/tests/drawable_fixture.h"

namespace {

using plover::PlvPoint;
using plover::PlvSnapGrid;
using plover_test::EmfBytes;

constexpr uint32_t kRectangleRecord = 43;
constexpr uint32_t kEllipseRecord = 42;
constexpr uint32_t kModifyWorldTransformRecord = 36;
constexpr uint32_t kPolyline16Record = 87;

// Image 200 x 100 pixels: bounds (0, 0)-(199, 99), viewport extent 200 x 100.
EmfBytes Canvas() { return EmfBytes({0, 0, 199, 99}, {0, 0, 5292, 2646}); }

std::vector<PlvPoint> Walked(const std::vector<uint8_t>& bytes, float w, float h) {
  plover::PlvMetafileState state;
  state.viewportExt = {w, h};
  EXPECT_TRUE(plover::PlvWalkMetafile(bytes, state));
  return state.points;
}

// n points spread over the image, as one 16-bit polyline.
std::vector<uint8_t> ManyPoints(size_t n) {
  std::vector<uint32_t> words = {0, 0, 199, 99, static_cast<uint32_t>(n)};
  for (size_t i = 0; i < n; ++i) {
    const uint32_t x = static_cast<uint32_t>(i % 199), y = static_cast<uint32_t>((i / 199) % 99);
    words.push_back(x | (y << 16));
  }
  return Canvas().Words(kPolyline16Record, words).Finish();
}

TEST(PlvSnap, OneRectangleGivesItsCornersThroughBoundsAndViewport) {
  const std::vector<PlvPoint> points = Walked(Canvas().Record(kRectangleRecord, {10, 10, 110, 60}).Finish(), 200, 100);
  ASSERT_EQ(points.size(), 4u);
  // MM_TEXT without a window extent: scale = viewport / bounds width (199).
  const float s = 200.0f / 199.0f, t = 100.0f / 99.0f;
  const PlvPoint want[4] = {{10 * s, 10 * t}, {110 * s, 10 * t}, {110 * s, 60 * t}, {10 * s, 60 * t}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(points[i].x, want[i].x, 1e-3);
    EXPECT_NEAR(points[i].y, want[i].y, 1e-3);
  }
}

TEST(PlvSnap, TheGridGrowsWithThePointsUpToFiftyCells) {
  struct Case {
    size_t points;
    int cells;
  } cases[] = {{999, 1}, {2500, 2}, {70000, 50}};
  for (const Case& c : cases) {
    PlvSnapGrid grid = plover::PlvBuildSnapGrid(ManyPoints(c.points), 200, 100);
    EXPECT_EQ(grid.Cells(), c.cells) << c.points;
    EXPECT_EQ(grid.PointCount(), c.points);
  }
  EXPECT_TRUE(plover::PlvBuildSnapGrid(Canvas().Finish(), 200, 100).Empty());
}

TEST(PlvSnap, TheWalkedCellsAnswerAsTheGridBuiltFromThePoints) {
  // The build works out the cells during the walk for the side its bytes
  // suggest: 32-bit points (the guess holds) and 16-bit ones (it does not,
  // the cells are worked out again) answer every query alike. Points on
  // cell edges (multiples of 4 and 2) and outside the image are included.
  for (uint32_t type : {4u, kPolyline16Record}) {
    const size_t n = 60000;
    std::vector<uint32_t> words = {0, 0, 199, 99, static_cast<uint32_t>(n)};
    for (size_t i = 0; i < n; ++i) {
      const uint32_t x = static_cast<uint32_t>((i * 7) % 203), y = static_cast<uint32_t>((i * 13 / 5) % 101);
      if (type == 4)
        words.insert(words.end(), {x, y});
      else
        words.push_back(x | (y << 16));
    }
    const std::vector<uint8_t> bytes = Canvas().Words(type, words).Finish();
    const PlvSnapGrid walked = plover::PlvBuildSnapGrid(bytes, 200, 100);
    PlvSnapGrid built;
    built.Build(Walked(bytes, 200, 100), 200, 100);
    ASSERT_EQ(walked.Cells(), 50);
    ASSERT_EQ(walked.PointCount(), built.PointCount()) << type;
    const plover::PlvSnapPlacement at{200, 100, 0, 0, 200, 100};
    for (float x = -1; x < 202; x += 3.7f) {
      for (float y = -1; y < 102; y += 2.9f) {
        PlvPoint a, b;
        ASSERT_EQ(walked.Nearest(x, y, at, &a), built.Nearest(x, y, at, &b)) << x << ", " << y;
        ASSERT_EQ(a.x, b.x) << x << ", " << y;
        ASSERT_EQ(a.y, b.y) << x << ", " << y;
      }
    }
  }
}

// Records of every point layout the wide loops read, in lengths that
// leave a partial last group, under a plain mapping, a window origin with
// y flipped, a world matrix, a selected clip and a scale that sends some
// points to infinity.
std::vector<uint8_t> EveryPointLayout() {
  using ks::testing::Bytes;
  ks::testing::EmfBuilder b(200, 150);
  uint32_t seed = 99;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 8) % uint32_t(range)) - 20;
  };
  auto polyline = [&](uint32_t type, uint32_t count) {
    Bytes body;
    body.I32({0, 0, 199, 149}).Put(count);
    for (uint32_t i = 0; i < count; ++i) {
      // Inside the image and around it; every seventh on one of four columns.
      const int x = i % 7 == 0 ? int(i / 7 % 4) * 200 / 3 : next(240), y = i % 7 == 0 ? 50 : next(190);
      if (type == kPolyline16Record)
        body.I16({int16_t(x), int16_t(y)});
      else
        body.I32({x, y});
    }
    b.Record(type, body);
  };
  auto drawLines = [&](bool compressed, uint32_t count) {
    Bytes data;
    data.Put(count);
    for (uint32_t i = 0; i < count; ++i) {
      if (compressed)
        data.I16({int16_t(next(240)), int16_t(next(190))});
      else
        data.F({next(240) + 0.25f, next(190) - 0.5f});
    }
    b.Plus(ks::emfplus::kDrawLines, compressed ? 0x4000 : 0, data);
  };
  polyline(4, 1117);
  polyline(kPolyline16Record, 523);
  drawLines(false, 419);
  drawLines(true, 421);
  // A mapping mode that flips y, then a window origin: each step of the
  // mapping acts on its own.
  b.Record(17, Bytes().Put(uint32_t{2}));  // SetMapMode: y up
  polyline(4, 203);
  b.Record(17, Bytes().Put(uint32_t{1}));
  b.Record(10, Bytes().I32({7, -3}));  // SetWindowOrgEx
  polyline(kPolyline16Record, 37);
  b.Record(10, Bytes().I32({0, 0}));
  b.Record(35, Bytes().F({0.8f, 0.6f, -0.6f, 0.8f, 13.5f, -7.25f}));  // SetWorldTransform
  polyline(4, 301);
  polyline(kPolyline16Record, 7);
  b.Record(75, Bytes().Put(uint32_t{0}).Put(uint32_t{5}));  // ExtSelectClipRgn
  polyline(4, 250);
  b.Record(28, Bytes());  // SetMetaRgn
  b.Record(35, Bytes().F({3e38f, 0, 0, 1, 0, 0}));
  polyline(4, 333);
  return b.Finish();
}

TEST(PlvSnap, EveryLoopWidthGivesTheSamePointsAndCells) {
  using plover::snapwalk_detail::SimdWidth;
  const std::vector<uint8_t> bytes = EveryPointLayout();
  plover::snapwalk_detail::LimitWidth(SimdWidth::kOne);
  const std::vector<PlvPoint> one = Walked(bytes, 200, 150);
  const PlvSnapGrid oneGrid = plover::PlvBuildSnapGrid(bytes, 199.7f, 150.3f);
  ASSERT_EQ(oneGrid.Cells(), 3);
  const plover::PlvSnapPlacement at{199.7f, 150.3f, 0, 0, 199.7f, 150.3f};
  for (SimdWidth width : {SimdWidth::kAvx2, SimdWidth::kAvx512}) {
    plover::snapwalk_detail::LimitWidth(width);
    const std::vector<PlvPoint> wide = Walked(bytes, 200, 150);
    ASSERT_EQ(wide.size(), one.size()) << int(width);
    EXPECT_EQ(std::memcmp(wide.data(), one.data(), one.size() * sizeof(PlvPoint)), 0) << int(width);
    const PlvSnapGrid grid = plover::PlvBuildSnapGrid(bytes, 199.7f, 150.3f);
    ASSERT_EQ(grid.PointCount(), oneGrid.PointCount()) << int(width);
    for (float x = -2; x < 202; x += 1.3f) {
      for (float y = -2; y < 152; y += 1.7f) {
        PlvPoint a, b;
        ASSERT_EQ(grid.Nearest(x, y, at, &a), oneGrid.Nearest(x, y, at, &b)) << x << ", " << y;
        ASSERT_EQ(a.x, b.x) << x << ", " << y;
        ASSERT_EQ(a.y, b.y) << x << ", " << y;
      }
    }
  }
  plover::snapwalk_detail::LimitWidth(SimdWidth::kAvx512);
  EXPECT_LT(one.size(), 1117u + 523 + 419 + 421 + 203 + 37 + 301 + 7 + 250 + 333) << "some points overflowed";
}

// The nine-cell query written plainly over the points in walk order: the
// cells column by column, each cell's points in walk order, the first of
// the nearest kept.
class PlainNineCells {
 public:
  PlainNineCells(const std::vector<PlvPoint>& points, float w, float h)
      : points_(points), n_(static_cast<int>(std::clamp<size_t>(points.size() / 1000, 1, 50))), cw_(w / n_), ch_(h / n_) {
    for (const PlvPoint& p : points) {
      const float cx = p.x / cw_, cy = p.y / ch_;
      const bool inside = cx > -1 && cx < n_ && cy > -1 && cy < n_;
      cells_.push_back(inside ? std::pair{int(cx), int(cy)} : std::pair{-9, -9});
    }
  }

  bool Nearest(float x, float y, const plover::PlvSnapPlacement& at, PlvPoint* out) const {
    *out = {};
    if (points_.empty() || !(cw_ > 0) || !(ch_ > 0)) return false;
    const float x0 = std::min(at.x, at.x + at.width), x1 = std::max(at.x, at.x + at.width);
    const float y0 = std::min(at.y, at.y + at.height), y1 = std::max(at.y, at.y + at.height);
    if (x < x0 - 2 || x > x1 + 2 || y < y0 - 2 || y > y1 + 2) return false;
    auto ratio = [](float a, float b) { return b != 0 && std::isfinite(a / b) ? a / b : 1.0f; };
    const float kx = ratio(at.width, at.imageWidth), ky = ratio(at.height, at.imageHeight);
    const float fc = std::trunc((x - at.x) / kx / cw_), fr = std::trunc((y - at.y) / ky / ch_);
    if (!std::isfinite(fc) || !std::isfinite(fr) || std::fabs(fc) > 1e6f || std::fabs(fr) > 1e6f) return false;
    const int c = static_cast<int>(fc), r = static_cast<int>(fr);
    std::vector<size_t> cell[9];
    for (size_t i = 0; i < points_.size(); ++i) {
      const auto [column, row] = cells_[i];
      if (column >= c - 1 && column <= c + 1 && row >= r - 1 && row <= r + 1)
        cell[(column - c + 1) * 3 + (row - r + 1)].push_back(i);
    }
    float best = 1.0e9f;
    bool found = false;
    for (const std::vector<size_t>& members : cell) {
      for (size_t i : members) {
        const PlvPoint& p = points_[i];
        const PlvPoint page{p.x * kx + at.x, p.y * ky + at.y};
        const float d = (page.x - x) * (page.x - x) + (page.y - y) * (page.y - y);
        if (d < best) best = d, *out = page, found = true;
      }
    }
    if (!found) *out = {};
    return found;
  }

 private:
  const std::vector<PlvPoint>& points_;
  int n_;
  float cw_, ch_;
  std::vector<std::pair<int, int>> cells_;
};

// Points from a small generator, uniform in [low, high).
struct Spread {
  uint32_t seed;
  float Next(float low, float high) {
    seed = seed * 1103515245u + 12345u;
    return low + (high - low) * float(seed >> 8) / float(1u << 24);
  }
};

TEST(PlvSnap, EveryQueryAnswersAsThePlainScanOfTheNineCells) {
  struct Drawing {
    const char* name;
    float w, h;
    std::vector<PlvPoint> points;
  };
  std::vector<Drawing> drawings;
  Spread s{7};
  {
    Drawing d{"all in one cell, many tied", 100, 100, {}};
    for (int i = 0; i < 5000; ++i) d.points.push_back(i % 3 ? PlvPoint{40.5f, 40.5f} : PlvPoint{s.Next(40, 41), s.Next(40, 41)});
    drawings.push_back(std::move(d));
  }
  {
    Drawing d{"huge spans around the image", 200, 100, {}};
    for (int i = 0; i < 9000; ++i)
      d.points.push_back(i % 4 ? PlvPoint{s.Next(-1e6f, 1e6f), s.Next(-1e6f, 1e6f)} : PlvPoint{s.Next(-5, 205), s.Next(-5, 105)});
    drawings.push_back(std::move(d));
  }
  {
    Drawing d{"extreme coordinates and cell edges", 200, 100, {}};
    const float extremes[] = {3e38f, -3e38f, 1e30f, -1e30f, 1e-38f, -1e-44f, -0.0f, 0.0f, 8388608.0f, -4.0f};
    for (int i = 0; i < 3000; ++i) {
      const float e = extremes[i % 10];
      // Every fourth on a cell edge (the grid is 3 x 3: edges at 200/3 and 100/3 steps).
      d.points.push_back(i % 4 == 0   ? PlvPoint{float(i % 4 + i / 4 % 4) * (200.0f / 3), float(i / 16 % 4) * (100.0f / 3)}
                         : i % 4 == 1 ? PlvPoint{e, s.Next(0, 100)}
                         : i % 4 == 2 ? PlvPoint{s.Next(0, 200), e}
                                      : PlvPoint{s.Next(-1, 201), s.Next(-1, 101)});
    }
    drawings.push_back(std::move(d));
  }
  for (float side : {2e-38f, 3e38f}) {
    // Cells whose side or reciprocal is not a normal number.
    Drawing d{side < 1 ? "a tiny image" : "a huge image", side, side, {}};
    for (int i = 0; i < 2000; ++i) d.points.push_back({s.Next(-0.1f, 1.1f) * side, s.Next(-0.1f, 1.1f) * side});
    drawings.push_back(std::move(d));
  }
  {
    Drawing d{"random polylines", 2000, 1000, {}};
    for (int i = 0; i < 12000; ++i) d.points.push_back({float(int(s.Next(0, 2000))), float(int(s.Next(0, 1000)))});
    drawings.push_back(std::move(d));
  }
  using plover::snapwalk_detail::SimdWidth;
  for (const Drawing& d : drawings) {
    const PlainNineCells plain(d.points, d.w, d.h);
    const plover::PlvSnapPlacement placements[] = {{d.w, d.h, 0, 0, d.w, d.h}, {d.w, d.h, 10, 20, -0.5f * d.w, 2 * d.h}};
    for (SimdWidth width : {SimdWidth::kOne, SimdWidth::kAvx2, SimdWidth::kAvx512}) {
      plover::snapwalk_detail::LimitWidth(width);
      PlvSnapGrid grid;
      grid.Build(d.points, d.w, d.h);
      for (const plover::PlvSnapPlacement& at : placements) {
        const float left = std::min(at.x, at.x + at.width), span = std::fabs(at.width);
        const float top = std::min(at.y, at.y + at.height), tall = std::fabs(at.height);
        for (float u = -0.05f; u < 1.05f; u += 0.043f) {
          for (float v = -0.05f; v < 1.05f; v += 0.047f) {
            const float x = left + u * span, y = top + v * tall;
            PlvPoint want, got;
            const bool found = plain.Nearest(x, y, at, &want);
            ASSERT_EQ(grid.Nearest(x, y, at, &got), found) << d.name << " " << int(width) << " at " << x << ", " << y;
            ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0)
                << d.name << " " << int(width) << " at " << x << ", " << y << ": " << got.x << ", " << got.y
                << " for " << want.x << ", " << want.y;
          }
        }
      }
    }
  }
  plover::snapwalk_detail::LimitWidth(SimdWidth::kAvx512);
}

// Queries from x0, y0 up to x1, y1 in steps of dx, dy over the 200 x 100
// canvas shown at its own size.
struct QueryLattice {
  float x0, x1, dx, y0, y1, dy;
};

// Every query of the lattice finds what the plain scan of the nine cells
// of the walked points finds, to the bit.
void ExpectAnswersAsThePlainScan(const PlvSnapGrid& grid, const std::vector<PlvPoint>& points,
                                 const QueryLattice& q) {
  const PlainNineCells plain(points, 200, 100);
  const plover::PlvSnapPlacement at{200, 100, 0, 0, 200, 100};
  for (float x = q.x0; x < q.x1; x += q.dx) {
    for (float y = q.y0; y < q.y1; y += q.dy) {
      PlvPoint want, got;
      ASSERT_EQ(grid.Nearest(x, y, at, &got), plain.Nearest(x, y, at, &want)) << x << ", " << y;
      ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << x << ", " << y;
    }
  }
}

TEST(PlvSnap, EmptyRecordsAddNothingAndTheWalkedGridAnswersAsTheScan) {
  // Polylines of no points between full ones, through the walk.
  std::vector<uint32_t> full = {0, 0, 199, 99, 1500};
  for (uint32_t i = 0; i < 1500; ++i) full.push_back((i * 37 % 199) | ((i * 11 % 99) << 16));
  const std::vector<uint32_t> empty = {0, 0, 199, 99, 0};
  const std::vector<uint8_t> bytes = Canvas()
                                         .Words(kPolyline16Record, empty)
                                         .Words(kPolyline16Record, full)
                                         .Words(kPolyline16Record, empty)
                                         .Record(4, {0, 0, 199, 99, 0})
                                         .Words(kPolyline16Record, full)
                                         .Finish();
  const std::vector<PlvPoint> points = Walked(bytes, 200, 100);
  ASSERT_EQ(points.size(), 3000u);
  const PlvSnapGrid grid = plover::PlvBuildSnapGrid(bytes, 200, 100);
  ASSERT_EQ(grid.Cells(), 3);
  ExpectAnswersAsThePlainScan(grid, points, {-3, 204, 1.9f, -3, 104, 2.3f});
}

TEST(PlvSnap, RecordsAndSinglePointsInterleavedKeepTheirWalkOrder) {
  // Polylines shorter and longer than the walk's buffer of points, with
  // rectangles and ellipses (points added one at a time) between them, all
  // on a coarse lattice so that many points coincide: each tie goes to
  // the first in walk order, as in the plain scan.
  EmfBytes b = Canvas();
  uint32_t seed = 5;
  auto on = [&seed](int step, int range) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 8) % uint32_t(range / step)) * step;
  };
  for (int round = 0; round < 12; ++round) {
    const uint32_t n = round % 2 ? 700 : 90;
    std::vector<uint32_t> words = {0, 0, 199, 99, n};
    for (uint32_t i = 0; i < n; ++i) words.insert(words.end(), {uint32_t(on(4, 200)), uint32_t(on(2, 100))});
    b.Words(4, words);
    b.Record(kRectangleRecord, {on(4, 200), on(2, 100), on(4, 200), on(2, 100)});
    b.Record(kEllipseRecord, {on(8, 200), on(4, 100), on(8, 200), on(4, 100)});
  }
  const std::vector<uint8_t> bytes = b.Finish();
  const std::vector<PlvPoint> points = Walked(bytes, 200, 100);
  ASSERT_EQ(points.size(), 6u * 700 + 6 * 90 + 12 * 9);
  const PlvSnapGrid grid = plover::PlvBuildSnapGrid(bytes, 200, 100);
  ASSERT_EQ(grid.Cells(), 4);
  ExpectAnswersAsThePlainScan(grid, points, {-1, 201, 3.1f, -1, 101, 2.3f});
}

TEST(PlvSnap, AQueryLooksNearTheDrawableAndKeepsTheFirstOfTies) {
  // Two vertices 1 mm either side of the query point; the first met wins.
  std::vector<PlvPoint> points = {{50, 50}, {48, 50}, {52, 50}, {0, 0}};
  PlvSnapGrid grid;
  grid.Build(points, 100, 100);
  const plover::PlvSnapPlacement at{100, 100, 0, 0, 100, 100};
  PlvPoint hit;
  ASSERT_TRUE(grid.Nearest(50, 51, at, &hit));
  EXPECT_EQ(hit.x, 50);
  ASSERT_TRUE(grid.Nearest(50, 49.5f, at, &hit));
  EXPECT_EQ(hit.y, 50);
  points = {{48, 50}, {52, 50}};
  grid.Build(points, 100, 100);
  ASSERT_TRUE(grid.Nearest(50, 50, at, &hit));
  EXPECT_EQ(hit.x, 48) << "a tie keeps the one inserted first";
  // 3 mm left of the box: nothing, even with a vertex on its edge.
  points = {{0, 50}};
  grid.Build(points, 100, 100);
  EXPECT_FALSE(grid.Nearest(-3, 50, at, &hit));
  EXPECT_EQ(hit.x, 0);
  EXPECT_TRUE(grid.Nearest(-1.5f, 50, at, &hit));
  // A moved and scaled drawable maps its points to the page.
  const plover::PlvSnapPlacement moved{100, 100, 10, 20, 50, 50};
  ASSERT_TRUE(grid.Nearest(10, 45, moved, &hit));
  EXPECT_EQ(hit.x, 10);
  EXPECT_EQ(hit.y, 45);
}

TEST(PlvSnap, ModifyWorldTransformSetsOnlyOverTheIdentity) {
  auto bits = [](float f) {
    int32_t v;
    std::memcpy(&v, &f, 4);
    return v;
  };
  // Mode 4 with a translation by 5, twice: the second finds no identity.
  const std::vector<uint8_t> bytes = Canvas()
                                         .Record(kModifyWorldTransformRecord,
                                                 {bits(1), 0, 0, bits(1), bits(5), bits(0), 4})
                                         .Record(kModifyWorldTransformRecord,
                                                 {bits(2), 0, 0, bits(2), bits(50), bits(0), 4})
                                         .Record(kRectangleRecord, {0, 0, 0, 0})
                                         .Finish();
  const std::vector<PlvPoint> points = Walked(bytes, 199, 99);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_NEAR(points[0].x, 5, 1e-4);
  EXPECT_NEAR(points[0].y, 0, 1e-4);
}

TEST(PlvSnap, PointsMappedToInfinityAreDroppedAndTheRestKeepTheirOrder) {
  // x scaled by 3e38: x = 2 overflows, x = 0 stays. 600 points, past the
  // walk's blocks of 512; every third (x = 0, y = 0, 1, 2 ...) is kept.
  const float huge = 3e38f;
  int32_t scale;
  std::memcpy(&scale, &huge, 4);
  const int32_t one = 0x3F800000;
  std::vector<uint32_t> words = {0, 0, 199, 99, 600};
  for (uint32_t i = 0; i < 600; ++i) words.push_back((i % 3 == 0 ? 0u : 2u) | ((i / 3) << 16));
  const std::vector<uint8_t> bytes = Canvas()
                                         .Record(kModifyWorldTransformRecord, {scale, 0, 0, one, 0, 0, 4})
                                         .Words(kPolyline16Record, words)
                                         .Finish();
  const std::vector<PlvPoint> points = Walked(bytes, 199, 99);
  ASSERT_EQ(points.size(), 200u);
  for (size_t k = 0; k < points.size(); ++k) {
    EXPECT_EQ(points[k].x, 0) << k;
    EXPECT_EQ(points[k].y, float(k)) << k;
  }
}

TEST(PlvSnap, TheGridKeepsThePointsInsideTheImageUpToItsEdges) {
  // A 100 x 100 image, one cell: a quotient in (-1, 1) lands in it.
  const float nan = std::nanf("");
  const struct {
    PlvPoint p;
    bool kept;
  } cases[] = {{{-0.5f, 10}, true},  {{99.99f, 99.99f}, true}, {{0, 0}, true},     {{-100, 10}, false},
               {{100, 10}, false},   {{10, 100}, false},       {{10, -100}, false}, {{nan, 10}, false},
               {{10, INFINITY}, false}};
  for (const auto& c : cases) {
    PlvSnapGrid grid;
    grid.Build({c.p}, 100, 100);
    EXPECT_EQ(grid.PointCount(), c.kept ? 1u : 0u) << c.p.x << ", " << c.p.y;
  }
}

TEST(PlvSnap, DamagedRecordsAreSkippedAndCounted) {
  // A polyline claiming more points than it carries, then a good rectangle.
  const std::vector<uint8_t> bytes = Canvas()
                                         .Words(kPolyline16Record, {0, 0, 10, 10, 1000000, 0x00010001})
                                         .Record(kRectangleRecord, {1, 1, 2, 2})
                                         .Finish();
  plover::PlvMetafileState state;
  state.viewportExt = {199, 99};
  plover::PlvSnapWalkCounts counts;
  ASSERT_TRUE(plover::PlvWalkMetafile(bytes, state, &counts));
  EXPECT_EQ(counts.damaged, 1u);
  EXPECT_EQ(state.points.size(), 4u);
  // Bytes that are no metafile give no points.
  const std::vector<uint8_t> junk(64, 0x41);
  plover::PlvMetafileState none;
  EXPECT_FALSE(plover::PlvWalkMetafile(junk, none));
}

TEST(PlvSnap, AZeroBoundsOrExtentGivesScaleOne) {
  plover::PlvMetafileState state;
  state.headerSeen = true;  // bounds all zero
  const PlvPoint p = state.MapPoint(7, 9);
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(p.y, 9);
  state.mapMode = 3;  // MM_HIMETRIC with a zero frame
  const PlvPoint q = state.MapPoint(7, 9);
  EXPECT_TRUE(std::isfinite(q.x));
  EXPECT_EQ(q.y, -9);
}

TEST(PlvSnap, HeaderCornersAtTheLimitsStayFinite) {
  plover::PlvMetafileState state;
  state.headerSeen = true;
  state.header.bounds = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  state.header.frame = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  state.viewportExt = {100, 100};
  for (int mode : {0, 1, 3}) {
    state.mapMode = mode;
    const PlvPoint p = state.MapPoint(7, 9);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << mode;
  }
}

TEST(PlvSnap, ADualFilesFallbackIsPassedOver) {
  ks::testing::ScratchFolder scratch;
  const std::string path = scratch.File("dual.emf");
  HDC dc = CreateCompatibleDC(nullptr);
  {
    const Gdiplus::RectF frame{0, 0, 10000, 10000};
    const std::u16string wide = ks::ToUtf16(path);
    Gdiplus::Metafile file(wide.c_str(), dc, Gdiplus::EmfTypeEmfPlusDual, &frame, Gdiplus::MetafileFrameUnitGdi,
                           u"test");
    ASSERT_EQ(file.GetLastStatus(), Gdiplus::Ok);
    {
      Gdiplus::Graphics g(&file);
      Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), 0.5f);
      const Gdiplus::PointF points[] = {{0, 0}, {10, 5}, {20, 0}, {20, 20}};
      g.DrawLines(&pen, points, 4);
      g.DrawEllipse(&pen, 30, 30, 10, 5);
    }
    ASSERT_EQ(file.GetLastStatus(), Gdiplus::Ok);
  }
  DeleteDC(dc);
  const std::string bytes = ks::testing::FileBytes(path);
  plover::PlvMetafileState state;
  state.viewportExt = {100, 100};
  plover::PlvSnapWalkCounts counts;
  ASSERT_TRUE(plover::PlvWalkMetafile(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), state, &counts));
  EXPECT_EQ(state.points.size(), 4u + 5u) << "the polyline and the ellipse, once each";
  EXPECT_GT(counts.fallback, 0u);
  EXPECT_EQ(counts.damaged, 0u);
}

class PlvSnapDrawable : public plover_test::DrawableHost {};

TEST_F(PlvSnapDrawable, AMetafileOffersItsVerticesOnceDrawn) {
  const std::string source = scratch_.File("rect.emf");
  // 200 x 100 pixels over a frame of 200 x 100 mm.
  ASSERT_TRUE(plover_test::WriteBytes(
      source, EmfBytes({0, 0, 199, 99}, {0, 0, 19999, 9999}).Record(kRectangleRecord, {10, 10, 110, 60}).Finish()));
  ks::ComPtr<plover::PlvMetafile> metafile = Make<plover::PlvMetafile>();
  ks::Bstr name(ks::ToUtf16(source));
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(metafile->LoadImage(name.Get(), &ok), S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE);
  float sx = 0, sy = 0;
  metafile->FindSnapPoint(10, 10, &sx, &sy, &ok);
  EXPECT_EQ(ok, VARIANT_FALSE) << "no snap data before the first draw";
  ASSERT_EQ(metafile->Render(), S_OK);
  metafile->FindSnapPoint(11, 11, &sx, &sy, &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  EXPECT_NEAR(sx, 10 * 200.0f / 199.0f, 1e-3);
  EXPECT_NEAR(sy, 10 * 100.0f / 99.0f, 1e-3);
  metafile->MoveTo(100, 100);
  metafile->FindSnapPoint(111, 111, &sx, &sy, &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  EXPECT_NEAR(sx, 100 + 10 * 200.0f / 199.0f, 1e-3);
}

}  // namespace
