// The framed GD&T family: runs laid out into walls, rules and signs, and
// the same frames measured by MeasureString and drawn by DrawString.
#include "platform/gdiplus/gdt_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdiplus/graphics.h"

namespace {

constexpr double kEm = 32;

// Every sign ten pixels a character: the layout's arithmetic shows.
Gdiplus::FramedLine LayOut(std::u16string_view codes) {
  return Gdiplus::LayOutFramedLine(codes, kEm, 30, [](std::u16string_view s) { return 10.0 * double(s.size()); });
}

std::vector<std::u16string> SignsOf(const Gdiplus::FramedLine& line) {
  std::vector<std::u16string> signs;
  for (const auto& sign : line.signs) signs.push_back(sign.text);
  return signs;
}

struct LayoutCase {
  const char16_t* codes;
  size_t walls;
  size_t rules;
  std::vector<std::u16string> signs;
};

TEST(GdtFramesLayout, CompartmentsByTheirCodes) {
  const LayoutCase cases[] = {
      // The Position row: one frame of three compartments.
      {u"n\\w0.05m``|`A]", 4, 1, {u"\u2316", u"\u23000.05\u24C2", u"A"}},
      // A reference datum's letter: a bar at the start is the frame's opening.
      {u"|`A`|", 2, 1, {u"A"}},
      {u"[b]", 2, 1, {u"\u23E5"}},
      // Closed, then opened again on the same wall.
      {u"a]b", 3, 2, {u"\u23E4", u"\u23E5"}},
      // Walls with nothing between them are one.
      {u"a||\\b", 3, 1, {u"\u23E4", u"\u23E5"}},
      {u"``", 2, 1, {}},
  };
  for (const LayoutCase& c : cases) {
    const Gdiplus::FramedLine line = LayOut(c.codes);
    const std::string name = ks::ToUtf8(c.codes);
    EXPECT_EQ(line.walls.size(), c.walls) << name;
    EXPECT_EQ(line.rules.size(), c.rules) << name;
    EXPECT_EQ(SignsOf(line), c.signs) << name;
    EXPECT_TRUE(std::is_sorted(line.walls.begin(), line.walls.end())) << name;
    ASSERT_FALSE(line.walls.empty()) << name;
    EXPECT_EQ(line.walls.front(), 0) << name;
    EXPECT_DOUBLE_EQ(line.width, line.walls.back() + line.stroke) << name;
    EXPECT_DOUBLE_EQ(line.rules.front().left, 0) << name;
    EXPECT_DOUBLE_EQ(line.rules.back().right, line.width) << name;
  }
  const Gdiplus::FramedLine empty = LayOut(u"");
  EXPECT_TRUE(empty.walls.empty());
  EXPECT_EQ(empty.width, 0);
}

TEST(GdtFramesLayout, SignsSitInsideTheirCompartments) {
  const Gdiplus::FramedLine line = LayOut(u"n\\w0.05m``|`A]");
  ASSERT_EQ(line.walls.size(), 4u);
  ASSERT_EQ(line.signs.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const auto& sign = line.signs[i];
    EXPECT_GE(sign.x, line.walls[i] + line.stroke) << i;
    EXPECT_LE(sign.x + 10.0 * double(sign.text.size()), line.walls[i + 1]) << i;
  }
  // The box is as high as a row step of an em less a thirty-second, and the
  // signs' cell is placed by the face's ascent.
  EXPECT_DOUBLE_EQ(line.boxHeight, kEm * 31 / 32);
  EXPECT_GT(line.signTop + 30, line.boxTop) << "the baseline inside the box";
  EXPECT_LT(line.signTop + 30, line.boxTop + line.boxHeight);
}

// Columns of a white-on-black bitmap inked over at least `rows` rows.
std::vector<int> TallColumns(const Gdiplus::Bitmap& bitmap, int rows) {
  std::vector<int> columns;
  for (UINT x = 0; x < bitmap.GetWidth(); ++x) {
    int ink = 0;
    for (UINT y = 0; y < bitmap.GetHeight(); ++y) ink += (bitmap.Pixels()[y * bitmap.GetWidth() + x] & 0xFF0000u) != 0;
    if (ink >= rows) columns.push_back(int(x));
  }
  return columns;
}

// Runs of neighbouring columns.
int Runs(const std::vector<int>& columns) {
  int runs = 0;
  for (size_t i = 0; i < columns.size(); ++i) runs += i == 0 || columns[i] != columns[i - 1] + 1;
  return runs;
}

class GdtFramesDrawing : public ::testing::Test {
 protected:
  Gdiplus::FontFamily family_{u"P22 GDT Frames"};
  Gdiplus::Font font_{&family_, float(kEm), Gdiplus::FontStyleRegular, Gdiplus::UnitPixel};

  Gdiplus::RectF Measure(const std::u16string& codes) {
    Gdiplus::RectF box{};
    EXPECT_EQ(Gdiplus::MeasureString(codes.c_str(), -1, &font_, Gdiplus::RectF{}, nullptr, &box), Gdiplus::Ok);
    return box;
  }

  void Draw(Gdiplus::Bitmap* bitmap, const std::u16string& codes, float x) {
    Gdiplus::Graphics g(bitmap);
    g.Clear(Gdiplus::Color(255, 0, 0, 0));
    Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
    EXPECT_EQ(g.DrawString(codes.c_str(), -1, &font_, Gdiplus::RectF{x, 0, 0, 0}, nullptr, &white), Gdiplus::Ok);
  }
};

TEST_F(GdtFramesDrawing, ThePositionRowDrawsFourWallsAsWideAsItMeasures) {
  ASSERT_EQ(family_.GetLastStatus(), Gdiplus::Ok);
  const std::u16string row = u"n\\w0.05m``|`A]";
  Gdiplus::Bitmap bitmap(400, 80, PixelFormat24bppRGB);
  Draw(&bitmap, row, 10);
  const std::vector<int> walls = TallColumns(bitmap, 29);
  EXPECT_EQ(Runs(walls), 4) << "open, after the sign, before the datum, close";
  ASSERT_FALSE(walls.empty());
  const Gdiplus::RectF box = Measure(row);
  EXPECT_NEAR(walls.back() + 1 - walls.front(), box.Width, 1.5) << "measured as drawn";
  EXPECT_EQ(walls.front(), 10);
  // Ink inside the compartments beyond the rules: the signs.
  int signInk = 0;
  for (UINT y = 0; y < bitmap.GetHeight(); ++y)
    for (int x = walls.front() + 4; x < walls.back() - 4; ++x)
      signInk += std::count(walls.begin(), walls.end(), x) == 0 &&
                 (bitmap.Pixels()[y * bitmap.GetWidth() + UINT(x)] & 0xFF0000u) != 0;
  EXPECT_GT(signInk, 200);
}

TEST_F(GdtFramesDrawing, ABoxedLetterAndLinesStacked) {
  Gdiplus::Bitmap letter(120, 80, PixelFormat24bppRGB);
  Draw(&letter, u"|`A`|", 0);
  EXPECT_EQ(Runs(TallColumns(letter, 29)), 2) << "the letter's box";
  const Gdiplus::RectF one = Measure(u"|`A`|"), two = Measure(u"|`A`|\r\n[b]");
  EXPECT_FLOAT_EQ(two.Height, 2 * one.Height);
  EXPECT_GE(two.Width, one.Width);
  EXPECT_EQ(Measure(u"").Width, 0);
}

}  // namespace
