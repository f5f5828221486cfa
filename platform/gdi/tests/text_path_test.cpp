/*
 * Checks the outlines a font face makes of text: a list of points with a parallel list of GDI path
 * types. The first four points are the text's cell rectangle and the glyph contours follow, so the
 * tests skip four points to reach the letters. Expected positions come from the same face's
 * Measure, Height and Ascent, which ties the outline to the measured layout. The last tests cover
 * device capabilities and MulDiv, which need no font.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font_face.h"

namespace {

using ks::gdi::FontFace;
using ks::gdi::TextPath;

// The struct starts zeroed and just the five letters are copied, so the face name stays
// terminated.
LOGFONTW ArialPathFont(LONG height) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = FW_NORMAL;
  const std::u16string_view face = u"Arial";
  std::copy(face.begin(), face.end(), font.lfFaceName);
  return font;
}

// A failure is recorded here but null is still returned, so each caller has to assert the face
// before using it.
std::shared_ptr<const FontFace> Face(LONG height) {
  std::string error;
  auto face = FontFace::Shared(ArialPathFont(height), &error);
  EXPECT_TRUE(face) << error;
  return face;
}

// The limits start inside out, so the first point sets all four. A path without glyph points
// leaves them that way.
struct Box {
  float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
};

// The bounds of the glyph points (everything after the cell rectangle).
Box GlyphBounds(const TextPath& path) {
  Box box;
  for (size_t i = 4; i < path.points.size(); ++i) {
    box.left = std::min(box.left, path.points[i].x);
    box.right = std::max(box.right, path.points[i].x);
    box.top = std::min(box.top, path.points[i].y);
    box.bottom = std::max(box.bottom, path.points[i].y);
  }
  return box;
}

TEST(TextPath, MetricsComeFromTheWindowsAscentAndDescent) {
  // At an em of 2048 pixels Liberation Sans's design units are pixels:
  // winAscent 1854, winDescent 434.
  auto face = Face(-2048);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->Ascent(), 1854);
  EXPECT_EQ(face->Descent(), 434);
}

TEST(TextPath, StartsWithTheClosedCellRectangle) {
  auto face = Face(-60);
  ASSERT_TRUE(face);
  // The empty text is the edge case: it measures no height, yet its cell must still be one line
  // high, hence the std::max with Height() below.
  for (std::u16string_view text : {u"Hi", u"Two\nlines", u""}) {
    TextPath path;
    ASSERT_TRUE(face->OutlineText(text, &path));
    ASSERT_GE(path.points.size(), 4u);
    ASSERT_EQ(path.points.size(), path.types.size());
    const auto extent = face->Measure(text);
    const float width = static_cast<float>(extent.width);
    const float height = static_cast<float>(std::max(extent.height, face->Height()));
    // The corners run from the top left to the top right, then down and back, with y growing
    // downward.
    const std::vector<TextPath::Point> cell{{0, 0}, {width, 0}, {width, height}, {0, height}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(path.points[i].x, cell[i].x) << i;
      EXPECT_EQ(path.points[i].y, cell[i].y) << i;
    }
    EXPECT_EQ(path.types[0], PT_MOVETO);
    EXPECT_EQ(path.types[1], PT_LINETO);
    EXPECT_EQ(path.types[2], PT_LINETO);
    EXPECT_EQ(path.types[3], PT_LINETO | PT_CLOSEFIGURE);
    // Points 1 and 2 span the cell's height: the callers' scale rests on it.
    EXPECT_EQ(std::fabs(path.points[1].y - path.points[2].y), height);
  }
}

TEST(TextPath, EveryContourIsOneClosedFigure) {
  auto face = Face(-60);
  ASSERT_TRUE(face);
  TextPath path;
  ASSERT_TRUE(face->OutlineText(u"B8o", &path));
  // "B" has three contours, "8" three, "o" two.
  int figures = 0;
  size_t begin = 0;
  for (size_t i = 0; i < path.types.size(); ++i) {
    if (path.types[i] == PT_MOVETO) {
      ++figures;
      begin = i;
      continue;
    }
    // Curves must arrive already flattened: apart from the moves, a point may be nothing but a
    // line, with or without the closing flag.
    ASSERT_EQ(path.types[i] & ~PT_CLOSEFIGURE, PT_LINETO) << i;
    if (path.types[i] & PT_CLOSEFIGURE) {
      EXPECT_GE(i - begin + 1, 3u) << "a figure encloses something";
      EXPECT_TRUE(i + 1 == path.types.size() || path.types[i + 1] == PT_MOVETO) << i;
    } else {
      // A point that does not close its figure needs another line point after it; a move or the
      // end of the list here would leave the contour open.
      EXPECT_TRUE(i + 1 < path.types.size() && path.types[i + 1] != PT_MOVETO) << "figure left open at " << i;
    }
  }
  // The leading 1 is the cell rectangle, which is a closed figure too, so nine figures are
  // expected.
  EXPECT_EQ(figures, 1 + 3 + 3 + 2);
}

TEST(TextPath, GlyphsSitOnTheBaselineAndAdvanceAsMeasured) {
  auto face = Face(-60);
  ASSERT_TRUE(face);
  TextPath one, two;
  ASSERT_TRUE(face->OutlineText(u"H", &one));
  ASSERT_TRUE(face->OutlineText(u"HH", &two));
  const Box h = GlyphBounds(one);
  // y grows downward: the bar's foot is on the baseline at the ascent, its
  // top one cap height (1409 of 2048 units) above.
  EXPECT_NEAR(h.bottom, face->Ascent(), 1e-3);
  // At an em of 60 pixels the cap height is 60 * 1409 / 2048, about 41.28. The narrow tolerance
  // also rules out points rounded to whole pixels.
  EXPECT_NEAR(h.bottom - h.top, 60.0 * 1409 / 2048, 1e-3);
  const size_t glyphPoints = one.points.size() - 4;
  // Both letters give the same number of points, so point i of the second "H" must be point i of
  // the first, moved right by one measured advance and at the same height.
  ASSERT_EQ(two.points.size(), 4 + 2 * glyphPoints);
  const float advance = static_cast<float>(face->Measure(u"H").width);
  for (size_t i = 0; i < glyphPoints; ++i) {
    EXPECT_FLOAT_EQ(two.points[4 + glyphPoints + i].x, one.points[4 + i].x + advance);
    EXPECT_FLOAT_EQ(two.points[4 + glyphPoints + i].y, one.points[4 + i].y);
  }
}

TEST(TextPath, SmallTextKeepsFractionalPointsAndSmoothCurves) {
  auto face = Face(-13);
  ASSERT_TRUE(face);
  TextPath path;
  ASSERT_TRUE(face->OutlineText(u"O", &path));
  // The search starts after the cell rectangle, whose corners say nothing about how the glyph's
  // points are rounded.
  const bool fractional = std::any_of(path.points.begin() + 4, path.points.end(),
                                      [](TextPath::Point p) { return p.x != std::round(p.x) || p.y != std::round(p.y); });
  EXPECT_TRUE(fractional);
  // The round letter is a curve flattened into many points, not a box.
  EXPECT_GT(path.points.size(), 4u + 16u);
}

TEST(TextPath, LinesStackOneCellApart) {
  auto face = Face(-40);
  ASSERT_TRUE(face);
  TextPath path;
  ASSERT_TRUE(face->OutlineText(u"H\nH", &path));
  TextPath single;
  ASSERT_TRUE(face->OutlineText(u"H", &single));
  const size_t glyphPoints = single.points.size() - 4;
  ASSERT_EQ(path.points.size(), 4 + 2 * glyphPoints);
  // Point 2 is the cell's bottom right corner, so two lines put it at twice the face's height.
  EXPECT_EQ(path.points[2].y, 2.0f * face->Height());
  EXPECT_FLOAT_EQ(path.points[4 + glyphPoints].y, single.points[4].y + face->Height());
}

TEST(TextPath, FacesAreSharedPerLogicalFont) {
  auto a = Face(-25);
  auto b = Face(-25);
  auto c = Face(-26);
  ASSERT_TRUE(a && b && c);
  // The pointers are compared while a, b and c still hold their faces, so a freed face's address
  // cannot be reused and upset the result.
  EXPECT_EQ(a.get(), b.get());
  EXPECT_NE(a.get(), c.get());
  LOGFONTW bold = ArialPathFont(-25);
  bold.lfWeight = FW_BOLD;
  EXPECT_NE(FontFace::Shared(bold, nullptr).get(), a.get());
}

TEST(TextPath, OneFaceOutlinesFromSeveralThreads) {
  auto face = Face(-30);
  ASSERT_TRUE(face);
  TextPath expected;
  ASSERT_TRUE(face->OutlineText(u"Reentrant 123", &expected));
  // All four results exist before the first thread starts. Each thread keeps a reference to its
  // own element, so the vector must not grow while they run.
  std::vector<TextPath> results(4);
  std::vector<std::thread> threads;
  for (auto& result : results)
    threads.emplace_back([&] {
      for (int i = 0; i < 20; ++i) face->OutlineText(u"Reentrant 123", &result);
    });
  for (auto& t : threads) t.join();
  // Each result was written 20 times over, so equal sizes also show that OutlineText replaces what
  // the path held instead of adding to it.
  for (const auto& result : results) {
    ASSERT_EQ(result.points.size(), expected.points.size());
    EXPECT_TRUE(std::equal(result.types.begin(), result.types.end(), expected.types.begin()));
  }
}

TEST(DeviceCaps, ScreenCompatibleDcsHave96DotsPerInch) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_TRUE(dc);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  // A new memory DC holds a bitmap of one pixel until another is selected, and its resolution is
  // that bitmap's width.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
  DeleteDC(dc);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 0) << "a deleted DC has no capabilities";
}

TEST(DeviceCaps, MulDivRoundsHalfAwayFromZero) {
  struct Case {
    int number, numerator, denominator, expected;
  };
  // For instance 40 * 96 / 25 = 153.6 gives 154, and 3 * 1 / -2 = -1.5 gives -2. INT_MAX * 2 / 2
  // must survive a product wider than 32 bits, while a result that does not fit, or a zero
  // denominator, gives -1.
  const Case cases[] = {
      {5, 96, 25, 19},     {40, 96, 25, 154},   {1, 1, 2, 1},        {-1, 1, 2, -1},
      {3, 1, -2, -2},      {-3, -1, 2, 2},      {7, 0, 3, 0},        {1, 1, 0, -1},
      {INT_MAX, 2, 2, INT_MAX}, {INT_MAX, 2, 1, -1}, {INT_MIN, 1, 1, INT_MIN},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
        << c.number << " * " << c.numerator << " / " << c.denominator;
}

}  // namespace
