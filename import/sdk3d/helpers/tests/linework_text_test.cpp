#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "import/sdk3d/helpers/qiu_3dtext.h"
#include "import/sdk3d/helpers/qiu_polylines_maker.h"
#include "import/sdk3d/helpers/tests/linework_recording_sink.h"

namespace {

// Arial at the em a 10-unit 3D text asks for on a 96 dpi screen.
LOGFONTW Arial(LONG height = -76) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = 100;
  font.lfCharSet = 1;
  const std::u16string_view face = u"Arial";
  std::copy(face.begin(), face.end(), font.lfFaceName);
  return font;
}

struct Extent {
  double low[3] = {1e30, 1e30, 1e30};
  double high[3] = {-1e30, -1e30, -1e30};
};

// The extent of the glyph contours (the two-point piece at the cell's
// corner, which the maker drops, left out).
Extent GlyphExtent(const Qiu_Text& text) {
  Extent e;
  for (const Qiu_PolyLine* c = text.First(); c; c = text.Next()) {
    if (c->Count() < 3) continue;
    for (const auto& p : c->Points()) {
      const double v[3] = {p.x, p.y, p.z};
      for (int k = 0; k < 3; ++k) e.low[k] = std::min(e.low[k], v[k]), e.high[k] = std::max(e.high[k], v[k]);
    }
  }
  return e;
}

TEST(LineWorkText, AnHOfHeightTenIsCapHeightTall) {
  Qiu_3DText text;
  ASSERT_TRUE(text.Set(u"H", 1, Qiu_Point(0, 0, 0), {1, 0, 0}, {0, 0, 1}, 10.0, 1, Arial()));
  const Extent e = GlyphExtent(text);
  // Liberation Sans: cap height 1409 units over a winAscent of 1854.
  EXPECT_NEAR(e.high[1] - e.low[1], 7.6, 0.1);
  EXPECT_EQ(e.low[2], 0.0);
  EXPECT_EQ(e.high[2], 0.0);
  // Placement 1: the cell's bottom-left corner at the origin, the baseline
  // one descent above it.
  EXPECT_NEAR(text.CellExtents().bottom, 0.0, 1e-12);
  EXPECT_NEAR(e.low[1], 10.0 * 434 / 1854, 0.15);
  // Every glyph contour is closed.
  for (const Qiu_PolyLine* c = text.First(); c; c = text.Next())
    EXPECT_TRUE(c->Points().front() == c->Points().back());
}

TEST(LineWorkText, OutlinesLieInThePlaneOfTheFrame) {
  Qiu_3DText text;
  // Along y, normal x: the glyphs stand in the plane x = 5, up along z.
  ASSERT_TRUE(text.Set(u"Text", 4, Qiu_Point(5, 1, 2), {0, 3, 0}, {2, 0, 0}, 4.0, 1, Arial(-60)));
  ASSERT_GT(text.Count(), 4u);
  for (const Qiu_PolyLine* c = text.First(); c; c = text.Next())
    for (const auto& p : c->Points()) EXPECT_NEAR(p.x, 5.0, 1e-9);
  const Extent e = GlyphExtent(text);
  EXPECT_GE(e.low[1], 1.0 - 1e-9);
  EXPECT_GT(e.high[1], 1.0 + 4.0);
  EXPECT_GE(e.low[2], 2.0 - 1e-9);
  EXPECT_LT(e.high[2], 2.0 + 4.0 * 2288 / 1854 + 1e-6);
  EXPECT_NEAR(text.Up().z, 1.0, 1e-12);
}

TEST(LineWorkText, LinesShareTheOriginAndBadFramesGiveNothing) {
  Qiu_3DText one, two;
  ASSERT_TRUE(one.Set(u"AB", -1, Qiu_Point(0, 0, 0), {1, 0, 0}, {0, 0, 1}, 5, 1, Arial()));
  ASSERT_TRUE(two.Set(u"AB\r\nAB\n", -1, Qiu_Point(0, 0, 0), {1, 0, 0}, {0, 0, 1}, 5, 1, Arial()));
  EXPECT_EQ(two.Count(), 2 * one.Count()) << "every line outlined at the same place, CR LF left out";
  const Extent a = GlyphExtent(one), b = GlyphExtent(two);
  EXPECT_NEAR(a.high[1], b.high[1], 1e-9);

  const double nan = std::nan("");
  Qiu_3DText bad;
  for (const auto& [direction, normal] :
       {std::pair{GP_Vector<double>(0, 0, 0), GP_Vector<double>(0, 0, 1)},
        std::pair{GP_Vector<double>(1, 0, 0), GP_Vector<double>(0, 0, 0)},
        std::pair{GP_Vector<double>(nan, 0, 0), GP_Vector<double>(0, 0, 1)}}) {
    EXPECT_FALSE(bad.Set(u"AB", 2, Qiu_Point(0, 0, 0), direction, normal, 5, 1, Arial()));
    EXPECT_EQ(bad.Count(), 0u);
  }
  EXPECT_FALSE(bad.Set(u"AB", 2, Qiu_Point(0, 0, 0), {1, 0, 0}, {0, 0, 1}, nan, 1, Arial()));
  EXPECT_TRUE(bad.Set(nullptr, 3, Qiu_Point(0, 0, 0), {1, 0, 0}, {0, 0, 1}, 5, 1, Arial()));
  EXPECT_EQ(bad.Count(), 0u) << "no text, no contours";
}

TEST(LineWorkText, PlacementMovesTheCellOnTheOrigin) {
  Qiu_3DText left, right;
  ASSERT_TRUE(left.Set(u"Wide", 4, Qiu_Point(0, 0, 0), {1, 0, 0}, {0, 0, 1}, 5, 1, Arial()));
  ASSERT_TRUE(right.Set(u"Wide", 4, Qiu_Point(0, 0, 0), {1, 0, 0}, {0, 0, 1}, 5, 3, Arial()));
  // Code 3 shifts by the cell's width and puts the cell's top on the origin.
  const double width = left.CellExtents().right - left.CellExtents().left;
  EXPECT_NEAR(right.CellExtents().left, width, 1e-9);
  EXPECT_NEAR(right.CellExtents().top, 0.0, 1e-9);
}

TEST(LineWorkText, MakerWritesTheOutlineAsOneEntity) {
  Qiu_3DText text;
  ASSERT_TRUE(text.Set(u"o", 1, Qiu_Point(0, 0, 0), {1, 0, 0}, {0, 0, 1}, 10, 1, Arial()));
  RecordingSink sink;
  Qiu_PolyLinesMaker maker(&sink);
  ASSERT_TRUE(maker.SetPart(3));
  maker.AddText({0, 0, 0, 0}, text);
  maker.Flush();
  ASSERT_EQ(sink.entities.size(), 1u);
  // "o": two closed contours, the second a new run.
  const std::string& e = sink.entities[0];
  EXPECT_EQ(e.substr(0, 22), "B3 T1e-16 C0,0,0 S10 P");
  size_t moves = 0;
  for (size_t at = e.find(" S2 "); at != std::string::npos; at = e.find(" S2 ", at + 1)) ++moves;
  EXPECT_EQ(moves, 1u);
}

}  // namespace
