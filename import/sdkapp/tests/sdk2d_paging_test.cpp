// The polyline maker (buckets, pen groups, joins, the cap), the cache
// records of makers and polygons, and the page's memory watch under fake
// memory figures and a test clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "import/sdkapp/src/model/model_server.h"
#include "import/sdkapp/src/model/recording_generator.h"
#include "platform/base/clock.h"
#include "platform/base/file.h"
#include "platform/base/memstatus.h"
#include "platform/base/wstr.h"
#include "platform/com/apartment.h"
#include "testing/scratch_folder.h"

namespace {

using namespace sdkapp;

// Wraps a dispatch pointer for the collections' Add calls. The pointer is borrowed: no AddRef is
// made here, so the result must not go to VariantClear, and the caller's own reference has to
// outlive the call.
VARIANT PagingDispatch(IDispatch* d) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = d;
  return v;
}

// Draws d into a fresh recorder and hands the recorder back, so a test can read the calls in
// order. For the makers drawn here a point (x, y) comes out as (x - ox, h - y): with ox 1 and h
// 10, (1, 2) is recorded as (0, 8). With the defaults only the sign of y changes.
ks::ComPtr<RecordingGenerator> PagingDraw(IKS_PrivateDrawable* d, double ox = 0, double oy = 0, double h = 0) {
  ks::ComPtr<RecordingGenerator> g = ks::MakeComObject<RecordingGenerator>();
  d->SaveOnEmf(static_cast<IKS_EmfGenerator*>(g.Get()), ox, oy, h);
  return g;
}

// Keeps the drawing order, which the comparison with the plain walk relies on.
std::vector<std::vector<GenPoint>> Polylines(const RecordingGenerator& g) {
  std::vector<std::vector<GenPoint>> out;
  for (const GenOp& op : g.Named("DrawPolyline")) out.push_back(op.points);
  return out;
}

// The point tolerance and the fake memory texts are process-wide, so the fixture puts both back
// after each test. A value left behind would change how later tests join lines or see memory
// pressure.
class Sdk2dPagingTest : public ::testing::Test {
 protected:
  void SetUp() override { SetPointTolerance(kDefaultPointTolerance); }
  void TearDown() override {
    SetPointTolerance(kDefaultPointTolerance);
    ks::SetProcTextsForTesting(std::nullopt, std::nullopt);
  }
  // An empty file in the scratch folder.
  std::u16string CacheFile(const char* name = "cache.bin", size_t size = 0) {
    const std::string path = scratch_.File(name);
    std::ofstream f(path, std::ios::binary);
    // Seeking to size - 1 and writing one byte gives the file its exact length without writing the
    // bytes before it. That keeps the 100 MiB cases cheap.
    if (size) {
      f.seekp(static_cast<std::streamoff>(size - 1));
      f.put('x');
    }
    return ks::ToUtf16(path);
  }
  static uint64_t SizeOf(const std::u16string& f) { return std::filesystem::file_size(ks::ToUtf8(f)); }

  // Members are built in this order and destroyed in reverse, so COM is up before the scratch
  // folder exists and stays up until the folder is gone. Objects local to a test body are released
  // before either.
  ks::ComInit com_;
  ks::testing::ScratchFolder scratch_;
};

// ---- buckets -----------------------------------------------------------------

TEST_F(Sdk2dPagingTest, Sdk2dBucketsAreTheLeadingDigitsRoundedUp) {
  // The value is scaled to two digits before the point, rounded towards plus infinity, and the
  // sign dropped: 123.4 gives 12.34 and so 13, while -123.4 gives -12.34 and so 12. 98765 would
  // give 99, which wraps to bucket 0.
  struct Case {
    float v;
    int bucket;
  } cases[] = {{123.4f, 13}, {-123.4f, 12}, {0.05678f, 57}, {0.0f, 0},      {99.9996f, 10},
               {119.999f, 12}, {120.0001f, 13}, {1.0f, 10},   {-0.0f, 0},    {98765.0f, 99 % 99},
               {0.5f, 50}, {3.4e38f, 34}};
  for (const Case& c : cases) EXPECT_EQ(SegmentBucketIndex(c.v), c.bucket) << c.v;
  // The exponent counts digits before the point after rounding to five significant digits. 99.9996
  // rounds to 100.00 and so has three, which is why its bucket above is 10 and not 100.
  EXPECT_EQ(DecimalExponent5(99.9996), 3);
  EXPECT_EQ(DecimalExponent5(123.4), 3);
  EXPECT_EQ(DecimalExponent5(0.05678), -1);
  // NaN has no leading digits, yet it must still give a valid list index.
  EXPECT_EQ(SegmentBucketIndex(std::nanf("")), 0);
  // The fast exponent agrees with the printed rounding everywhere.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> mantissa(1.0f, 10.0f);
  std::uniform_int_distribution<int> exponent(-12, 12);
  for (int i = 0; i < 20000; ++i) {
    // Odd rounds are positive and even ones negative, so both signs are covered over 25 powers of
    // ten.
    const float v = mantissa(rng) * std::pow(10.0f, static_cast<float>(exponent(rng))) * (i % 2 ? 1 : -1);
    char text[64];
    std::snprintf(text, sizeof text, "%.4e", static_cast<double>(v));
    // The printed form has one digit before the point, hence the + 1: 123.4 prints as 1.2340e+02,
    // and 2 + 1 is 3.
    ASSERT_EQ(DecimalExponent5(v), std::atoi(std::strchr(text, 'e') + 1) + 1) << text;
  }
  // These values lie where rounding to five digits carries into the next power of ten. The exact
  // binary value of the float decides which side it falls on, so the expected result comes from
  // snprintf and not from a constant.
  for (float v : {99999.5f, 9.99995f, 0.999995f, 999.995f})
    EXPECT_EQ(DecimalExponent5(v), [&] {
      char text[64];
      std::snprintf(text, sizeof text, "%.4e", static_cast<double>(v));
      return std::atoi(std::strchr(text, 'e') + 1) + 1;
    }()) << v;
}

// ---- the maker -----------------------------------------------------------------

struct Seg {
  float x1, y1, x2, y2, width = 1;
};

// Feeds the segments in order to one new maker, all black and solid, so only the width can split
// them into pen groups. The result is what one drawing of that maker emits.
std::vector<std::vector<GenPoint>> Join(const std::vector<Seg>& segs) {
  ks::ComPtr<KS_PolyLineMaker> m = ks::MakeComObject<KS_PolyLineMaker>();
  for (const Seg& s : segs) m->AddElement(0, 0, 0, s.width, Solid, s.x1, s.y1, s.x2, s.y2);
  return Polylines(*PagingDraw(m.Get()));
}

// Sizes are points per line: n joined segments give n + 1 points, and the closed square gives 5
// because its first corner is repeated at the end. Widths 1 and 1.00005 share a pen, while 1 and
// 1.0001 do not, even though the ends meet.
TEST_F(Sdk2dPagingTest, Sdk2dMakerJoinsMeetingEndsWithinOnePen) {
  struct Case {
    const char* what;
    std::vector<Seg> segs;
    std::vector<size_t> sizes;
  } cases[] = {
      {"chain", {{0, 0, 10, 0}, {10, 0, 10, 10}}, {3}},
      {"other widths", {{0, 0, 10, 0}, {10, 0, 10, 10, 1.0001f}}, {2, 2}},
      {"near widths", {{0, 0, 10, 0}, {10, 0, 10, 10, 1.00005f}}, {3}},
      {"reversed", {{0, 0, 10, 0}, {10, 10, 10, 0}}, {3}},
      {"apart", {{0, 0, 1, 0}, {5, 5, 6, 5}}, {2, 2}},
      {"square", {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}}, {5}},
  };
  for (const Case& c : cases) {
    const auto lines = Join(c.segs);
    std::vector<size_t> sizes;
    for (const auto& l : lines) sizes.push_back(l.size());
    // Sorted because this table checks only how the segments are grouped, not the order in which
    // lines are drawn.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, c.sizes) << c.what;
  }
  // The reversed second segment is walked backwards: the line ends at (10, 10)
  // (flipped within height 0: y reads -10).
  const auto reversed = Join({{0, 0, 10, 0}, {10, 10, 10, 0}});
  ASSERT_EQ(reversed.size(), 1u);
  const GenPoint first = reversed[0].front(), last = reversed[0].back();
  // Either end may carry the point, since the line may have been started from either segment.
  EXPECT_TRUE((first.x == 10 && first.y == -10) || (last.x == 10 && last.y == -10));
}

TEST_F(Sdk2dPagingTest, Sdk2dMakerToleranceIsProcessWideAndBucketsKeepNearEndsApart) {
  SetPointTolerance(0.01f);
  // The ends are only about 0.001 apart, well inside the tolerance of 0.01, but a search looks
  // only in the bucket of the current x. In the next case 120.002 falls in bucket 13 as well, and
  // the two join.
  EXPECT_EQ(Join({{0, 0, 119.999f, 0}, {120.0001f, 0, 130, 0}}).size(), 2u);  // buckets 12 and 13
  EXPECT_EQ(Join({{0, 0, 120.002f, 0}, {120.0001f, 0, 130, 0}}).size(), 1u);
  ks::ComPtr<KS_PolyLineMaker> other = ks::MakeComObject<KS_PolyLineMaker>();
  // Set through one maker, the tolerance governs the makers that Join creates afterwards. 10.6 and
  // 10.9 are both in bucket 11, and the gaps of 0.3 and 0.2 are below 0.5.
  other->put_PointTolerance(0.5f);
  EXPECT_EQ(Join({{0, 0, 10.6f, 0}, {10.9f, 0.2f, 20, 0}}).size(), 1u);
  SetPointTolerance(kDefaultPointTolerance);
  EXPECT_EQ(Join({{0, 0, 10.6f, 0}, {10.9f, 0.2f, 20, 0}}).size(), 2u);
}

TEST_F(Sdk2dPagingTest, Sdk2dMakerDrawingConsumesTheStore) {
  ks::ComPtr<KS_PolyLineMaker> m = ks::MakeComObject<KS_PolyLineMaker>();
  ks::ComPtr<IKS_BoundingBox2D> box;
  m->get_BoundingBox(box.Put());
  double v[4];
  box->get_MinX(&v[0]), box->get_MinY(&v[1]), box->get_MaxX(&v[2]), box->get_MaxY(&v[3]);
  // An empty maker reports inverted extents, with minimum above maximum, so the first point added
  // replaces all four.
  EXPECT_EQ(std::vector<double>(v, v + 4), (std::vector<double>{1e10, 1e10, -1e10, -1e10}));
  m->AddElement(1.0f, 0.5f, 2.0f, 0.7f, Dashed, 1, 2, 3, -4);
  const auto g = PagingDraw(m.Get(), 1, 0, 10);
  const std::vector<std::string> want = {"SetColor", "SetPen", "DrawPolyline"};
  EXPECT_EQ(g->Names(), want);
  // Colour bytes trunc(c x 255), wrapping: 2.0 gives 510 mod 256.
  EXPECT_EQ(g->ops[0].values, (std::vector<double>{255, 127, 254}));
  EXPECT_EQ(g->ops[1].values, (std::vector<double>{Dashed, 0.7f, 0, 0}));
  EXPECT_FALSE(g->ops[1].hasText);
  // The offset 1 and height 10 turn the first end (1, 2) into (0, 8).
  EXPECT_EQ(g->ops[2].points[0].x, 0);
  EXPECT_EQ(g->ops[2].points[0].y, 8);
  const auto again = PagingDraw(m.Get());
  // Drawing uses up the stored segments, so a second drawing without new elements emits no
  // polyline.
  EXPECT_TRUE(again->Named("DrawPolyline").empty());
  m->get_BoundingBox(box.Put());  // the extents stay
  box->get_MinY(&v[1]);
  // The extents are in the coordinates given to AddElement, without the flip or offset of the
  // drawing.
  EXPECT_EQ(v[1], -4);
  // Truncation is towards zero before the wrap: -0.5 gives -127.5, then -127, which is 129 modulo
  // 256.
  for (auto [c, byte] : std::vector<std::pair<float, int>>{{1.0f, 255}, {0.5f, 127}, {-0.5f, 129}, {0.0f, 0}})
    EXPECT_EQ(ColorByte(c), byte) << c;
}

TEST_F(Sdk2dPagingTest, Sdk2dMakerCapsGroupsAndPlacesNewOnes) {
  ks::ComPtr<KS_PolyLineMaker> m = ks::MakeComObject<KS_PolyLineMaker>();
  // A group still accepts a segment while it holds 7000, so it fills to 7001. The segments are
  // separate verticals of one pen, which leaves the count as the only reason to open another
  // group.
  for (int i = 0; i < 7001; ++i) m->AddElement(0, 0, 0, 1, Solid, float(i), 0, float(i), 1);
  EXPECT_EQ(m->GroupCount(), 1u);
  m->AddElement(0, 0, 0, 1, Solid, 0, 5, 1, 5);  // past the cap: a new group in front
  ASSERT_EQ(m->GroupCount(), 2u);
  EXPECT_EQ(m->GroupsForTesting().front()->store.Count(), 1);
  m->AddElement(0, 0, 0, 1, Solid, 0, 6, 1, 6);  // the newest group keeps filling
  EXPECT_EQ(m->GroupCount(), 2u);
  // AddPoints finds the full group first and opens one of its own at the end,
  // also for a single point (which adds no segment).
  _KS_PointStruct one[] = {{0, 0, 0}};
  ks::ComPtr<KS_PolyLineMaker> n = ks::MakeComObject<KS_PolyLineMaker>();
  n->AddPoints(0, 0, 0, 1, Solid, one, 1);
  ASSERT_EQ(n->GroupCount(), 1u);
  EXPECT_EQ(n->GroupsForTesting().front()->store.Count(), 0);
  std::vector<_KS_PointStruct> many(7003);
  for (size_t i = 0; i < many.size(); ++i) many[i] = {double(i), 0, 0};
  // One AddPoints call is never split: 7003 points make 7002 segments, and all of them land in the
  // group that was chosen at the start of the call.
  n->AddPoints(0, 0, 0, 1, Solid, many.data(), int(many.size()));  // carries the group past the cap
  n->AddPoints(0, 0, 0, 1, Solid, many.data(), 3);
  // The search stops at the full first group again and does not reach the one opened by the call
  // before, so this call opens a third group.
  n->AddPoints(0, 0, 0, 1, Solid, many.data(), 3);
  ASSERT_EQ(n->GroupCount(), 3u);
  EXPECT_EQ(n->GroupsForTesting()[0]->store.Count(), 7002);
  EXPECT_EQ(n->GroupsForTesting()[2]->store.Count(), 2);
}

// The joining rule written the plain way: bucket lists with the newest
// entry in front, visited entries left in place and every walk from the
// front. The maker must draw exactly what this draws.
struct PlainStore {
  std::vector<Seg> segs;
  std::vector<std::vector<int>> start = std::vector<std::vector<int>>(kSegmentBuckets),
                                end = std::vector<std::vector<int>>(kSegmentBuckets);
  void Add(const Seg& s) {
    const int i = int(segs.size());
    segs.push_back(s);
    // Each segment is listed twice, by the x of its start and by the x of its end, so that it can
    // be joined in either direction. Inserting at the front makes the newest segment win when
    // several would fit.
    start[SegmentBucketIndex(s.x1)].insert(start[SegmentBucketIndex(s.x1)].begin(), i);
    end[SegmentBucketIndex(s.x2)].insert(end[SegmentBucketIndex(s.x2)].begin(), i);
  }
  // Grows one line at a time: first forward from the seed's second end, then backward from its
  // first end. Each round visits at least its seed, so the loop ends after at most one round per
  // segment.
  std::vector<std::vector<GenPoint>> Draw(float tol) const {
    std::vector<std::vector<GenPoint>> out;
    if (segs.empty()) return out;
    std::vector<bool> visited(segs.size());
    const auto at = [](float x, float y) { return GenPoint{x, -y}; };
    int s = 0;
    while (s >= 0) {
      std::deque<GenPoint> line{at(segs[s].x1, segs[s].y1), at(segs[s].x2, segs[s].y2)};
      visited[s] = true;
      // Remembers the first unvisited segment that a walk met but found too far away. It shares a
      // bucket with the line just drawn and is preferred as the next seed, so it affects the
      // drawing order.
      int candidate = -1;
      const auto walk = [&](const std::vector<int>& list, bool byStart, float cx, float cy) {
        for (int e : list) {
          if (visited[e]) continue;
          const float ex = byStart ? segs[e].x1 : segs[e].x2, ey = byStart ? segs[e].y1 : segs[e].y2;
          // The comparison is strict, so a tolerance of 0 joins nothing, not even equal points. A
          // NaN tolerance joins nothing either, because every comparison with it is false.
          if (std::fabs(ex - cx) < tol && std::fabs(ey - cy) < tol) return e;
          if (candidate < 0) candidate = e;
        }
        return -1;
      };
      for (bool forward : {true, false}) {
        float cx = forward ? segs[s].x2 : segs[s].x1, cy = forward ? segs[s].y2 : segs[s].y1;
        for (;;) {
          const int k = SegmentBucketIndex(cx);
          int e = walk(start[k], true, cx, cy);
          bool byStart = e >= 0;
          // Starts are tried before ends, so a segment that continues in its own direction wins
          // over one that must be walked backwards, whatever their ages.
          if (!byStart) e = walk(end[k], false, cx, cy);
          if (e < 0) break;
          visited[e] = true;
          // Moves on to the far end of the joined segment: its second end if it was met by its
          // start, otherwise its first.
          cx = byStart ? segs[e].x2 : segs[e].x1;
          cy = byStart ? segs[e].y2 : segs[e].y1;
          if (forward)
            line.push_back(at(cx, cy));
          else
            line.push_front(at(cx, cy));
        }
        // The candidate may have been joined later in the forward half. Dropping it here lets the
        // backward half choose a new one; within a half, a visited candidate keeps its place.
        if (forward && candidate >= 0 && visited[candidate]) candidate = -1;
      }
      out.emplace_back(line.begin(), line.end());
      s = -1;
      if (candidate >= 0 && !visited[candidate]) s = candidate;
      // Without a usable candidate, the next seed is the newest unvisited segment in the lowest
      // start bucket. If none is left, s stays -1 and the drawing ends.
      for (int b = 0; b < kSegmentBuckets && s < 0; ++b)
        for (int e : start[b])
          if (!visited[e]) {
            s = e;
            break;
          }
    }
    return out;
  }
};

TEST_F(Sdk2dPagingTest, Sdk2dMakerDrawsWhatThePlainWalkDraws) {
  // Ends crowd a few points next to bucket borders and powers of ten, with
  // jitter around the tolerance, so lines branch, meet several candidates
  // and sometimes stay apart.
  const float xs[] = {0, 1, 9.9995f, 10, 10.0004f, 55, 99.9996f, 100, 119.999f, 120.0001f, -3, -10, 1e6f};
  // The table includes tolerances of 0 and NaN, where every segment stays alone and only the seed
  // order is tested, and 7500 segments, which overflow one pen group.
  struct Case {
    unsigned seed;
    int segments;
    float tolerance;
    float jitter;
  } cases[] = {{1, 2000, 0.001f, 0.0006f}, {2, 2000, 0.001f, 0},         {3, 2000, 0.5f, 0.3f},
               {4, 1000, 0.0f, 0},        {5, 7500, 0.001f, 0.0004f}, {6, 2000, 0.01f, 0.004f},
               {7, 1000, std::nanf(""), 0}};
  for (const Case& c : cases) {
    SetPointTolerance(c.tolerance);
    std::mt19937 rng(c.seed);
    std::uniform_int_distribution<int> pickX(0, int(std::size(xs)) - 1), pickY(0, 3);
    std::uniform_real_distribution<float> jitter(-c.jitter, c.jitter);
    // Braced initialisers are evaluated left to right, so the order of the random draws is fixed
    // and a seed gives the same points on each run.
    const auto point = [&] { return std::pair<float, float>{xs[pickX(rng)] + jitter(rng), float(pickY(rng)) + jitter(rng)}; };
    std::vector<Seg> segs;
    for (int i = 0; i < c.segments; ++i) {
      const auto [x1, y1] = point();
      const auto [x2, y2] = point();
      segs.push_back({x1, y1, x2, y2});
    }
    // One pen: groups of 7001 segments, the newest drawn first.
    std::vector<std::vector<GenPoint>> want;
    for (size_t end = segs.size(); end > 0;) {
      // Finds the start of the last group: for 7500 segments, 7499 / 7001 * 7001 is 7001, so
      // segments 7001 to 7499 come first and 0 to 7000 follow.
      const size_t begin = (end - 1) / 7001 * 7001;
      PlainStore plain;
      for (size_t i = begin; i < end; ++i) plain.Add(segs[i]);
      for (auto& line : plain.Draw(c.tolerance)) want.push_back(std::move(line));
      end = begin;
    }
    const auto got = Join(segs);
    ASSERT_EQ(got.size(), want.size()) << c.seed;
    for (size_t i = 0; i < got.size(); ++i) {
      ASSERT_EQ(got[i].size(), want[i].size()) << c.seed << " line " << i;
      for (size_t k = 0; k < got[i].size(); ++k) {
        // Coordinates are compared exactly, since joining picks existing end points and does not
        // average them.
        ASSERT_EQ(got[i][k].x, want[i][k].x) << c.seed << " line " << i;
        ASSERT_EQ(got[i][k].y, want[i][k].y) << c.seed << " line " << i;
      }
    }
  }
}

// ---- cache records ---------------------------------------------------------------

TEST_F(Sdk2dPagingTest, Sdk2dCacheMakerBlockRoundTrip) {
  const std::u16string file = CacheFile();
  ks::ComPtr<KS_PolyLineMaker> m = ks::MakeComObject<KS_PolyLineMaker>();
  m->AddElement(1, 0, 0, 2, Dotted, 1, 1, 2, 2);
  m->AddElement(0, 1, 0, 3, Solid, 5, 5, 6, 6);
  EXPECT_EQ(m->SaveDataOnCache(ks::Bstr(file.c_str())), S_OK);
  EXPECT_TRUE(m->PagedOut());
  // One block has 4 bytes in front, then 11 + 396 bytes per group and 16 per segment. Two groups
  // of one segment give 4 + 2 * 423 = 850.
  EXPECT_EQ(SizeOf(file), 4u + 2 * (11 + 99 * 4 + 16));
  // Read back at the next use: the same pens in the same order.
  const auto g = PagingDraw(m.Get());
  const auto colours = g->Named("SetColor");
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours[0].values, (std::vector<double>{0, 255, 0}));  // AddElement put the second group in front
  EXPECT_EQ(colours[1].values, (std::vector<double>{255, 0, 0}));
  EXPECT_EQ(g->Named("SetPen")[1].values, (std::vector<double>{Dotted, 2, 0, 0}));
  EXPECT_EQ(Polylines(*g).size(), 2u);
  EXPECT_FALSE(m->PagedOut());

  // A file past 100 MiB takes no more blocks; a file that cannot be opened
  // leaves the data in memory.
  ks::ComPtr<KS_PolyLineMaker> big = ks::MakeComObject<KS_PolyLineMaker>();
  big->AddElement(0, 0, 0, 1, Solid, 0, 0, 1, 1);
  // One byte over the limit of 104857600. The file must keep its length, and the maker must keep
  // its data.
  const std::u16string full = CacheFile("full.bin", 104857601);
  big->SaveDataOnCache(ks::Bstr(full.c_str()));
  EXPECT_FALSE(big->PagedOut());
  EXPECT_EQ(SizeOf(full), 104857601u);
  big->SaveDataOnCache(ks::Bstr(u"/nonexistent/folder/cache"));
  EXPECT_FALSE(big->PagedOut());
  const std::u16string limit = CacheFile("limit.bin", 104857600);
  // Exactly at the limit a block is still accepted: the size is tested before writing, so a file
  // may end up longer than 100 MiB.
  big->SaveDataOnCache(ks::Bstr(limit.c_str()));
  EXPECT_TRUE(big->PagedOut());
}

TEST_F(Sdk2dPagingTest, Sdk2dCacheMakerBlockCutShortAddsNothingUntilItReadsWhole) {
  const std::u16string file = CacheFile();
  ks::ComPtr<KS_PolyLineMaker> m = ks::MakeComObject<KS_PolyLineMaker>();
  m->AddElement(1, 0, 0, 2, Dotted, 1, 1, 2, 2);
  m->AddElement(0, 1, 0, 3, Solid, 5, 5, 6, 6);
  m->SaveDataOnCache(ks::Bstr(file.c_str()));
  ASSERT_TRUE(m->PagedOut());
  const std::string path = ks::ToUtf8(file);
  std::ifstream in(path, std::ios::binary);
  const std::string block((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // Cut inside the second group: every use fails alike and adds no group.
  std::filesystem::resize_file(path, block.size() - 20);
  // The first group is still whole in the file, but a failed read must not keep it. Otherwise the
  // second use would find a leftover group, and a later good read would add to it.
  for (int use = 0; use < 2; ++use) {
    EXPECT_TRUE(Draw(m.Get())->ops.empty()) << use;
    EXPECT_EQ(m->GroupCount(), 0u) << use;
  }
  // Whole again, it comes back once.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << block;
  Draw(m.Get());
  EXPECT_EQ(m->GroupCount(), 2u);
  // The groups remain after drawing, without their segments. A third group here would mean that
  // the block had been read twice.
  Draw(m.Get());
  EXPECT_EQ(m->GroupCount(), 2u);
}

TEST_F(Sdk2dPagingTest, Sdk2dCachePolygonBlockRoundTrip) {
  // Starting with 5 bytes in the file shows that the block is appended and that the polygon has to
  // remember its offset to read it back.
  const std::u16string file = CacheFile("poly.bin", 5);
  ks::ComPtr<KS_Polygon2D> p = ks::MakeComObject<KS_Polygon2D>();
  _KS_PointStruct pts[] = {{1.5, 2, 3}, {-4, 5.25, 6}, {7, 8, 9.75}};
  p->SetPoints(pts, 3);
  p->SaveDataOnCache(ks::Bstr(file.c_str()));
  EXPECT_TRUE(p->PagedOut());
  // Each point takes 24 bytes, three doubles, so three points add 72.
  EXPECT_EQ(SizeOf(file), 5u + 72u);  // at the file's end
  _KS_PointStruct* back = nullptr;
  int count = 0;
  ASSERT_EQ(p->getPoints(&back, &count), S_OK);
  ASSERT_EQ(count, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(back[i].x, pts[i].x);
    EXPECT_EQ(back[i].y, pts[i].y);
    EXPECT_EQ(back[i].z, pts[i].z);
  }
  // getPoints gives the caller its own array, to be released with delete[].
  delete[] back;
  // Read back, it is not paged again until new points come.
  p->SaveDataOnCache(ks::Bstr(file.c_str()));
  EXPECT_EQ(SizeOf(file), 77u);
  p->SetPoints(pts, 2);
  p->SaveDataOnCache(ks::Bstr(file.c_str()));
  EXPECT_EQ(SizeOf(file), 77u + 48u);

  // A cache file that went: nothing drawn, no points, no fault.
  std::filesystem::remove(ks::ToUtf8(file));
  EXPECT_TRUE(PagingDraw(p.Get())->ops.empty());
  // The call still succeeds when the data cannot be read, so callers have to look at the count and
  // the null pointer, not at the result code.
  EXPECT_EQ(p->getPoints(&back, &count), S_OK);
  EXPECT_EQ(back, nullptr);
  EXPECT_EQ(count, 0);
}

TEST_F(Sdk2dPagingTest, Sdk2dCacheOneDrawableAcrossTwoPasses) {
  const std::u16string first = CacheFile("one.bin"), second = CacheFile("two.bin");
  ks::ComPtr<KS_PolyLineMaker> a = ks::MakeComObject<KS_PolyLineMaker>(), b = ks::MakeComObject<KS_PolyLineMaker>();
  a->AddElement(0, 0, 0, 1, Solid, 0, 0, 1, 0);
  b->AddElement(0, 0, 0, 1, Solid, 0, 0, 0, 1);
  a->SaveDataOnCache(ks::Bstr(first.c_str()));
  // Adding to a paged-out maker must load the old segments first, or the new one would replace
  // them.
  a->AddElement(0, 0, 0, 1, Solid, 1, 0, 2, 0);  // read back, then extended
  b->SaveDataOnCache(ks::Bstr(second.c_str()));
  a->SaveDataOnCache(ks::Bstr(second.c_str()));
  EXPECT_TRUE(a->PagedOut());
  // Both makers have one group here: b has one segment and a has two, so the file is 2 * 411 + 16
  // + 32 = 870 bytes. The block a left in the first file is not used again.
  EXPECT_EQ(SizeOf(second), 2u * (4 + 11 + 99 * 4) + 16 + 32);
  const auto lines = Polylines(*PagingDraw(a.Get()));
  ASSERT_EQ(lines.size(), 1u);
  // The segment read back from the first file and the one added later meet at (1, 0), giving three
  // points.
  EXPECT_EQ(lines[0].size(), 3u);
  EXPECT_EQ(Polylines(*PagingDraw(b.Get())).size(), 1u);
}

// ---- the page's memory watch --------------------------------------------------------

// Memory figures with `percent` of physical memory plus swap in use.
void FakeLoad(int percent) {
  // Swap is zero, so the load depends on MemAvailable alone: 71 percent leaves 29000 of 100000 kB.
  // The small VmRSS keeps the working-set rule out of these cases.
  ks::SetProcTextsForTesting("MemTotal: 100000 kB\nMemAvailable: " + std::to_string((100 - percent) * 1000) +
                                 " kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n",
                             "VmRSS: 1000 kB\nVmHWM: 1000 kB\nVmSize: 1000 kB\nVmPeak: 1000 kB\n");
}

// Moves the clock until the page has made `checks` checks.
void RunChecks(ks::TestClock& clock, KS_Page* page, uint64_t checks) {
  for (int i = 0; i < 10000 && page->Checks() < checks; ++i) {
    while (clock.Waiters() == 0) std::this_thread::yield();
    // The clock moves only once a thread waits on it; an earlier step could pass before the watch
    // had begun its wait and be lost.
    clock.Advance(1000);
    // The check runs on another thread, so it gets a limited number of yields before the clock is
    // moved again.
    for (int k = 0; k < 1000 && page->Checks() < checks; ++k) std::this_thread::yield();
  }
  ASSERT_GE(page->Checks(), checks);
}

TEST_F(Sdk2dPagingTest, Sdk2dWatchPressureFromTheMemoryFigures) {
  struct Case {
    int load;
    bool pressure;
  } cases[] = {{50, false}, {70, false}, {71, true}, {95, true}};
  // The limit is exclusive: 70 percent is not yet pressure, 71 is.
  for (const Case& c : cases) {
    FakeLoad(c.load);
    EXPECT_EQ(MemoryPressure(), c.pressure) << c.load;
  }
  // Only 10 percent of memory is in use here, so the working set alone must trigger: 1600000 kB
  // against 1572864 kB, which is 1.5 GiB. The missing swap lines must not prevent that.
  ks::SetProcTextsForTesting("MemTotal: 100000 kB\nMemAvailable: 90000 kB\n", "VmRSS: 1600000 kB\n");
  EXPECT_TRUE(MemoryPressure());  // a working set above 1.5 GiB
  ks::SetProcTextsForTesting("garbage", "garbage");
  // Figures that cannot be read count as no pressure.
  EXPECT_FALSE(MemoryPressure());
}

TEST_F(Sdk2dPagingTest, Sdk2dWatchPagesUnderPressureAndKeepsOnlyFilesThatGotData) {
  ks::TestClock clock;
  // Installed before the page is made, so that its watch waits on this clock. Locals are destroyed
  // in reverse order, so the page goes before the clock it uses.
  ks::ScopedClock use(clock);
  FakeLoad(95);
  ks::ComPtr<KS_Page> page = ks::MakeComObject<KS_Page>();
  RunChecks(clock, page.Get(), 1);  // nothing to page
  // A pass counts even if it finds nothing to page, but it leaves no file behind.
  EXPECT_GE(page->Passes(), 1u);
  EXPECT_TRUE(page->CacheFiles().empty());

  // A polygon reachable from the page is paged out by the next pass.
  ks::ComPtr<IKS_PaperSpace> sheet;
  page->CreateDrawing(sheet.Put());
  ks::ComPtr<IKS_PaperSpaces> drawings;
  page->get_Drawings(drawings.Put());
  drawings->Add(PagingDispatch(sheet.Get()));
  ks::ComPtr<IKS_Layers> layers;
  sheet->get_Layers(layers.Put());
  ks::ComPtr<KS_Layer> layer = ks::MakeComObject<KS_Layer>();
  layers->Add(PagingDispatch(static_cast<IKS_Layer*>(layer.Get())));
  ks::ComPtr<IKS_Drawables> drawables;
  layer->get_Drawables(drawables.Put());
  ks::ComPtr<KS_Polygon2D> polygon = ks::MakeComObject<KS_Polygon2D>();
  _KS_PointStruct pts[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  polygon->SetPoints(pts, 3);
  drawables->Add(PagingDispatch(static_cast<IKS_Polygon2D*>(polygon.Get())));
  // Two more checks, because one already under way may have gone through the drawables before the
  // polygon was added.
  RunChecks(clock, page.Get(), page->Checks() + 2);
  EXPECT_TRUE(polygon->PagedOut());
  const auto files = page->CacheFiles();
  ASSERT_EQ(files.size(), 1u);
  // Three points of 24 bytes, written once: a polygon that is already out is not written again by
  // the next pass.
  EXPECT_EQ(SizeOf(files.front()), 72u);
  EXPECT_NE(ks::ToUtf8(files.front()).find("pol"), std::string::npos);

  // Without pressure nothing more is paged; the page's files go with it.
  FakeLoad(10);
  // A check already under way may have read the old figures: let it end.
  RunChecks(clock, page.Get(), page->Checks() + 1);
  const uint64_t passes = page->Passes();
  RunChecks(clock, page.Get(), page->Checks() + 2);
  // Checks go on without pressure, but they start no pass.
  EXPECT_EQ(page->Passes(), passes);
  // Dropping the last reference ends the watch and removes the cache files. The list in files is a
  // copy, so the name can still be tested afterwards.
  page = nullptr;
  EXPECT_FALSE(std::filesystem::exists(ks::ToUtf8(files.front())));
}

TEST_F(Sdk2dPagingTest, Sdk2dWatchDestructionWaitsForAPassInProgress) {
  ks::TestClock clock;
  ks::ScopedClock use(clock);
  FakeLoad(95);
  ks::ComPtr<KS_Page> page = ks::MakeComObject<KS_Page>();
  ks::ComPtr<IKS_PaperSpace> sheet;
  page->CreateDrawing(sheet.Put());
  ks::ComPtr<IKS_PaperSpaces> drawings;
  page->get_Drawings(drawings.Put());
  drawings->Add(PagingDispatch(sheet.Get()));
  ks::ComPtr<IKS_Layers> layers;
  sheet->get_Layers(layers.Put());
  ks::ComPtr<KS_Layer> layer = ks::MakeComObject<KS_Layer>();
  layers->Add(PagingDispatch(static_cast<IKS_Layer*>(layer.Get())));
  ks::ComPtr<IKS_Drawables> drawables;
  layer->get_Drawables(drawables.Put());
  ks::ComPtr<KS_PolyLineMaker> maker = ks::MakeComObject<KS_PolyLineMaker>();
  // A connected chain of one pen, long enough for three groups (7001, 7001 and 5998 segments),
  // gives the pass enough work to be still running when the page is released.
  for (int i = 0; i < 20000; ++i) maker->AddElement(0, 0, 0, 1, Solid, float(i), 0, float(i + 1), 0);
  drawables->Add(PagingDispatch(static_cast<IKS_PolyLineMaker*>(maker.Get())));
  while (clock.Waiters() == 0) std::this_thread::yield();
  clock.Advance(1000);  // the first pass starts
  // The wait is bounded and may end before the check is counted, so the release below can fall
  // during the pass or after it. The test has to hold in both cases.
  for (int i = 0; i < 100000 && page->Checks() == 0; ++i) std::this_thread::yield();
  page = nullptr;  // waits for the pass to end, then deletes its files
  // Both outcomes are allowed, as timing decides whether the maker was paged. It must only be in
  // one of the two states: out in the cache, or with its groups in memory.
  EXPECT_TRUE(maker->PagedOut() || maker->GroupCount() > 0);
  // The collection is still held here and must stay usable after its page has gone.
  drawables->Clear();
}

}  // namespace
