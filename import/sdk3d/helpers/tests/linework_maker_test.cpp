/*
 * Checks how the maker joins polyline pieces into entities, by comparing the text that a
 * RecordingSink makes of the sink calls. Fixed cases pin joins, reversals, moves, colour order and
 * flushing, and a random test compares the maker with the plain bucket scan of linework_reference.
 * In the text S2 stands for the move to a later chain and S10 for a piece drawn in style 0, so the
 * places of the S and P tokens show how the pieces were joined.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "import/sdk3d/helpers/qiu_polylines_maker.h"
#include "import/sdk3d/helpers/tests/linework_recording_sink.h"
#include "import/sdk3d/helpers/tests/linework_reference.h"

namespace {

Qiu_PolyLine Line(std::initializer_list<Qiu_Point> points) {
  Qiu_PolyLine line;
  for (const auto& p : points) line.AddPoint(p);
  return line;
}

const Qiu_Color kGrey{0.5f, 0.5f, 0.5f, 0};

struct StitchCase {
  const char* name;
  std::vector<Qiu_PolyLine> pieces;
  std::vector<std::string> expected;  // one line per entity, after "B1 T1e-16 C0.5,0.5,0.5"
};

// The maker holds only a pointer to the sink, so the sink is declared first and outlives it.
std::vector<std::string> Write(const std::vector<Qiu_PolyLine>& pieces, const Qiu_Color& colour = kGrey) {
  RecordingSink sink;
  Qiu_PolyLinesMaker maker(&sink);
  EXPECT_TRUE(maker.SetPart(1));
  for (const auto& p : pieces) maker.AddPolyLine(colour, p);
  maker.Flush();
  return sink.entities;
}

TEST(LineWorkStitching, JoinsPiecesAsTheBucketsFindThem) {
  // All four points hash to bucket 2, since x and y both round up to 1. Whether they join is then
  // a matter of distance alone.
  const Qiu_Point a(0.25, 0.25, 0), b(0.5, 0.5, 0), c(0.75, 0.5, 0), d(0.75, 0.75, 0);
  // Far from the others and in bucket 0, so the restart scan reaches it first.
  const Qiu_Point x(-3.5, 2.5, 1), y(-3.5, 2.5, 2);
  const std::string head = "B1 T1e-16 C0.5,0.5,0.5 ";
  // In the integer line case the two ends are only 2e-7 apart, but x rounds up to 1 for one and to
  // 2 for the other. That gives buckets 2 and 3, and a search looks only in the bucket of its own
  // point.
  const StitchCase cases[] = {
      {"A-B with B-C", {Line({a, b}), Line({b, c})}, {"S10 P0.25,0.25,0 P0.5,0.5,0 S10 P0.75,0.5,0 E1"}},
      {"A-B with C-B, the second reversed", {Line({a, b}), Line({c, b})},
       {"S10 P0.25,0.25,0 P0.5,0.5,0 S10 P0.75,0.5,0 E1"}},
      {"C-A found backward", {Line({a, b}), Line({c, a})},
       {"S10 P0.75,0.5,0 P0.25,0.25,0 S10 P0.5,0.5,0 E1"}},
      {"interior points kept in order", {Line({a, c, b}), Line({d, b})},
       {"S10 P0.25,0.25,0 P0.75,0.5,0 P0.5,0.5,0 S10 P0.75,0.75,0 E1"}},
      {"disjoint pieces: the second starts with a move", {Line({a, b}), Line({c, d})},
       {"S10 P0.25,0.25,0 P0.5,0.5,0 S2 P0.75,0.5,0 S10 P0.75,0.75,0 E1"}},
      {"5e-7 apart join", {Line({a, b}), Line({Qiu_Point(0.5 + 5e-7, 0.5, 0), c})},
       {"S10 P0.25,0.25,0 P0.5,0.5,0 S10 P0.75,0.5,0 E1"}},
      {"2e-6 apart do not", {Line({a, b}), Line({Qiu_Point(0.5 + 2e-6, 0.5, 0), c})},
       {"S10 P0.25,0.25,0 P0.5,0.5,0 S2 P0.500002,0.5,0 S10 P0.75,0.5,0 E1"}},
      {"the same point across an integer line stays apart",
       {Line({a, Qiu_Point(1 - 1e-7, 0.5, 0)}), Line({Qiu_Point(1 + 1e-7, 0.5, 0), c})},
       {"S10 P0.25,0.25,0 P1,0.5,0 S2 P1,0.5,0 S10 P0.75,0.5,0 E1"}},
      {"a closed two-point piece is dropped", {Line({a, a}), Line({b})}, {}},
      {"a closed triangle is kept", {Line({a, b, c, a})},
       {"S10 P0.25,0.25,0 P0.5,0.5,0 P0.75,0.5,0 P0.25,0.25,0 E1"}},
      {"a later chain grown backward starts with a move to its first point",
       {Line({x, y}), Line({b, c}), Line({a, b})},
       {"S10 P-3.5,2.5,1 P-3.5,2.5,2 S2 P0.25,0.25,0 S10 P0.5,0.5,0 S10 P0.75,0.5,0 E1"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> expected;
    // When nothing is expected the list stays empty, without even a head: the maker begins no
    // entity if all pieces were dropped.
    for (const auto& e : c.expected) expected.push_back(head + e);
    EXPECT_EQ(Write(c.pieces), expected) << c.name;
  }
}

// The first two pieces share the point (0.2, 0.2, 0) but not the colour, so they must not join.
// Red is compared first, which puts blue (0, 0, 1) ahead of both reds; style decides last.
TEST(LineWorkStitching, OneEntityPerColourAndStyleInColourOrder) {
  RecordingSink sink;
  Qiu_PolyLinesMaker maker(&sink);
  ASSERT_TRUE(maker.SetPart(4));
  const Qiu_PolyLine ab = Line({{0.1, 0.1, 0}, {0.2, 0.2, 0}}), bc = Line({{0.2, 0.2, 0}, {0.3, 0.2, 0}});
  maker.AddPolyLine({1, 0, 0, 0}, ab);
  maker.AddPolyLine({0, 0, 1, 0}, bc);
  maker.AddPolyLine({1, 0, 0, 6}, bc);  // the same red with another style
  maker.Flush();
  // Flush writes out the pieces but keeps the sorters, so the colours still count afterwards.
  EXPECT_EQ(maker.ColourCount(), 3u);
  ASSERT_EQ(sink.entities.size(), 3u);
  EXPECT_EQ(sink.entities[0], "B4 T1e-16 C0,0,1 S10 P0.2,0.2,0 P0.3,0.2,0 E4");
  EXPECT_EQ(sink.entities[1], "B4 T1e-16 C1,0,0 S10 P0.1,0.1,0 P0.2,0.2,0 E4");
  // Stipple 16 is style 6 plus 10.
  EXPECT_EQ(sink.entities[2], "B4 T1e-16 C1,0,0 S16 P0.2,0.2,0 P0.3,0.2,0 E4");
}

TEST(LineWorkStitching, BatchesFlushOnceAndSetPartStartsAfresh) {
  RecordingSink sink;
  Qiu_PolyLinesMaker maker(&sink);
  ASSERT_TRUE(maker.SetPart(2));
  maker.AddPolyLine(kGrey, Line({{0, 0, 0}, {0.5, 0, 0}}));
  maker.Flush();
  // The first flush took the pieces out of the sorter, so this one finds no entries and returns
  // before BeginPolyLine.
  maker.Flush();
  EXPECT_EQ(sink.entities.size(), 1u) << "a second flush writes nothing";
  maker.AddPolyLine(kGrey, Line({{0.5, 0.5, 0}, {0.7, 0.5, 0}}));
  maker.Flush();
  ASSERT_EQ(sink.entities.size(), 2u) << "pieces added after a flush are the next entity";
  // The sorter is used again, yet its first chain opens with S10 and not with a move, as in a new
  // one.
  EXPECT_EQ(sink.entities[1], "B2 T1e-16 C0.5,0.5,0.5 S10 P0.5,0.5,0 P0.7,0.5,0 E2");

  maker.AddPolyLine(kGrey, Line({{0, 0, 0}, {1, 1, 1}}));
  ASSERT_TRUE(maker.SetPart(3));
  maker.Flush();
  EXPECT_EQ(sink.entities.size(), 2u) << "SetPart drops the pieces collected so far";

  // The cast picks the sink constructor; a bare nullptr would fit the scene graph constructor
  // equally well.
  Qiu_PolyLinesMaker detached(static_cast<Qiu_LineSink*>(nullptr));
  EXPECT_FALSE(detached.SetPart(1));
  detached.AddPolyLine(kGrey, Line({{0, 0, 0}, {1, 1, 1}}));
  detached.Flush();  // nothing to write into: no effect
}

TEST(LineWorkStitching, HashesBadCoordinatesWithoutOverflow) {
  const double inf = std::numeric_limits<double>::infinity();
  // The infinite, NaN and -1e19 sums don't fit 64 bits and become the smallest integer, whose
  // remainder by 99 is -8, so bucket 8. In the third point 1e300 and -1e300 cancel to bucket 0.
  for (const Qiu_Point& p : {Qiu_Point(inf, 0, 0), Qiu_Point(std::nan(""), 1, 0), Qiu_Point(1e300, -1e300, 0),
                             Qiu_Point(-1e19, 0, 0)}) {
    const int h = Qiu_PointHash(p);
    EXPECT_TRUE(h >= 0 && h < 99) << h;
  }
  // The 7 has no effect: z is left out of the hash, and x and y give 1 + 1.
  EXPECT_EQ(Qiu_PointHash({0.5, 0.5, 7}), 2);
  EXPECT_EQ(Qiu_PointHash({-150.5, 0, 0}), 51);  // ceil = -150; -150 mod 99 = -51, made positive
  // Pieces with such points are kept apart and written as they are.
  const auto entities = Write({Line({{std::nan(""), 0, 0}, {1, 1, 0}}), Line({{1, 1, 0}, {inf, 0, 0}})});
  // Both pieces have one colour, so they share an entity whether or not they join.
  ASSERT_EQ(entities.size(), 1u);
}

// The reference writer: the stitching of linework_reference.h written with
// the maker's calls, so the comparison covers the whole entity.
std::string ReferenceEntity(const std::vector<Qiu_PolyElement>& pieces, int style) {
  // Part, tolerance and colour must equal what Write uses with kGrey, or the strings would differ
  // before the first point.
  RecordingSink sink;
  sink.BeginPolyLine(1);
  sink.SetPointTolerance(1, 1e-16f);
  sink.SetPolyLineColor(1, 0.5f, 0.5f, 0.5f);
  bool first = true;
  auto send = [&](const Qiu_Point& p) {
    const float xyz[3] = {float(p.x), float(p.y), float(p.z)};
    sink.AddPolyLinePoint(1, xyz);
  };
  for (const auto& placed : linework_reference::Stitch(pieces)) {
    // A copy, because Reverse changes the piece and the caller's list must stay as it is.
    Qiu_PolyElement piece = pieces[placed.piece];
    if (placed.reversed) piece.Reverse();
    if (placed.chainStart) {
      sink.SetPolyLineStipple(1, 2);
      send(piece.start);
      sink.SetPolyLineStipple(1, style + 10);
    } else {
      sink.SetPolyLineStipple(1, style + 10);
      // Only the very first piece sends its start here. A joined piece leaves it out, since the
      // piece before it has already written that point.
      if (first) send(piece.start);
    }
    for (size_t i = 1; i < piece.points.size(); ++i) send(piece.points[i]);
    first = false;
  }
  sink.EndPolyLine(1);
  return sink.entities.front();
}

TEST(LineWorkStitching, MatchesTheBucketScanOnRandomPieces) {
  std::mt19937 random(20261215);
  // Coordinates on a coarse grid (so pieces meet, often several at one
  // point), some nudged within or beyond the tolerance, some on either side
  // of an integer line.
  auto coordinate = [&](double scale) {
    // Gives seven values from -scale to 2 * scale in steps of half a scale, such as -40, -20, 0 up
    // to 80 for scale 40.
    double v = static_cast<int>(random() % 7) * 0.5 * scale - scale;
    switch (random() % 10) {
      case 0: v += 5e-7; break;
      case 1: v -= 2e-6; break;
      case 2: v = std::round(v) + ((random() % 2) ? 1e-7 : -1e-7); break;
      default: break;
    }
    return v;
  };
  for (int round = 0; round < 300; ++round) {
    // Scale 40 makes sums wrap round the 99 buckets, so that distant points share one: 80 + 80 =
    // 160 lands in bucket 61. Scale 0.001 crowds all points into buckets 0 to 2.
    const double scale = round % 3 == 0 ? 1.0 : round % 3 == 1 ? 40.0 : 0.001;
    const int count = 1 + static_cast<int>(random() % 60);
    std::vector<Qiu_PolyElement> pieces;
    std::vector<Qiu_PolyLine> lines;
    for (int i = 0; i < count; ++i) {
      Qiu_PolyLine line;
      const int points = 2 + static_cast<int>(random() % 3);
      for (int k = 0; k < points; ++k) line.AddPoint(Qiu_Point(coordinate(scale), coordinate(scale), (random() % 5 == 0) ? coordinate(scale) : 0.0));
      Qiu_PolyElement piece(line);
      // The reference has no such filter, so a piece left in would appear in its entity alone.
      if (piece.start == piece.end && piece.points.size() < 3) continue;  // the maker drops these
      pieces.push_back(piece);
      lines.push_back(line);
    }
    // Without pieces the maker writes no entity and the size check below would fail.
    if (pieces.empty()) continue;
    const auto written = Write(lines);
    // This must stop the test on failure, as front() needs an entity to read.
    ASSERT_EQ(written.size(), 1u);
    ASSERT_EQ(written.front(), ReferenceEntity(pieces, 0)) << "round " << round;
  }
}

}  // namespace
