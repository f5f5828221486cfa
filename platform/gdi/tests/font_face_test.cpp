#include "platform/gdi/font_face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <thread>
#include <vector>

namespace {

LOGFONTW Arial(LONG height, LONG weight = FW_NORMAL) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  const std::u16string_view face = u"Arial";
  std::copy(face.begin(), face.end(), font.lfFaceName);
  return font;
}

std::unique_ptr<ks::gdi::FontFace> OpenOrFail(const LOGFONTW& font) {
  std::string error;
  auto face = ks::gdi::FontFace::Open(font, &error);
  EXPECT_TRUE(face) << error;
  return face;
}

TEST(FontFace, HeightsFollowTheLogicalFontConvention) {
  auto em = OpenOrFail(Arial(-14));
  auto cell = OpenOrFail(Arial(16));
  ASSERT_TRUE(em && cell);
  // A 14-pixel em of Arial's metrics has a cell of about 16 pixels.
  EXPECT_NEAR(em->Height(), 16, 1);
  EXPECT_NEAR(cell->Height(), 16, 1);
  EXPECT_GT(em->Ascent(), em->Descent());
}

TEST(FontFace, MeasuresLinesAsCalculatedRectangles) {
  auto font = OpenOrFail(Arial(14));
  ASSERT_TRUE(font);
  const auto one = font->Measure(u"Hello");
  EXPECT_GT(one.width, 20);
  EXPECT_EQ(one.height, font->Height());
  for (std::u16string_view breakText : {u"Hello\r\nHi", u"Hello\nHi", u"Hello\rHi"}) {
    const auto two = font->Measure(breakText);
    EXPECT_EQ(two.width, one.width) << "the widest line gives the width";
    EXPECT_EQ(two.height, 2 * font->Height());
  }
  EXPECT_EQ(font->Measure(u"").width, 0);
  EXPECT_EQ(font->Measure(u"").height, 0);
}

TEST(FontFace, BoldIsWiderThanRegular) {
  auto regular = OpenOrFail(Arial(14));
  auto bold = OpenOrFail(Arial(14, FW_BOLD));
  ASSERT_TRUE(regular && bold);
  EXPECT_GT(bold->Measure(u"Wide words").width, regular->Measure(u"Wide words").width);
}

TEST(FontFace, DrawsInkInsideTheMaskAndClipsTheRest) {
  auto font = OpenOrFail(Arial(14));
  ASSERT_TRUE(font);
  const auto extent = font->Measure(u"Ink");
  std::vector<uint8_t> mask(extent.width * extent.height, 0);
  font->Draw(u"Ink", mask.data(), extent.width, extent.height, 0, 0);
  EXPECT_GT(std::accumulate(mask.begin(), mask.end(), 0), 0);

  // Far outside, partly outside and a lone surrogate: clipped, no stray writes.
  std::vector<uint8_t> small(8 * 8, 0);
  font->Draw(u"Ink", small.data(), 8, 8, -1000, -1000);
  EXPECT_TRUE(std::all_of(small.begin(), small.end(), [](uint8_t v) { return v == 0; }));
  font->Draw(u"W\xD800W", small.data(), 8, 8, -3, -5);
}

// A character Liberation Sans lacks (the straightness sign) comes from the
// face fontconfig finds with it: the same advance and ink as that face
// drawing it itself, where the missing-glyph box would differ.
TEST(FontFace, ACharacterTheFaceLacksComesFromAFaceThatHasIt) {
  LOGFONTW symbola = Arial(-24);
  std::fill(std::begin(symbola.lfFaceName), std::end(symbola.lfFaceName), u'\0');
  std::copy_n(u"Symbola", 7, symbola.lfFaceName);
  auto arial = OpenOrFail(Arial(-24));
  auto own = OpenOrFail(symbola);
  ASSERT_TRUE(arial && own);
  if (own->FilePath().find("Symbola") == std::string::npos) GTEST_SKIP() << "fonts-symbola is not installed";
  const std::u16string sign = u"\u23E4";
  EXPECT_EQ(arial->Measure(sign).width, own->Measure(sign).width);
  std::vector<uint8_t> borrowed(64 * 48, 0), drawn(64 * 48, 0), missing(64 * 48, 0);
  arial->Draw(sign, borrowed.data(), 64, 48, 4, 4);
  own->Draw(sign, drawn.data(), 64, 48, 4, 4 + arial->Ascent() - own->Ascent());
  EXPECT_EQ(borrowed, drawn);
  EXPECT_GT(std::accumulate(borrowed.begin(), borrowed.end(), 0), 0);
  // A private-use code no face has keeps the face's own box.
  arial->Draw(u"\uE0FF", missing.data(), 64, 48, 4, 4);
  EXPECT_NE(missing, borrowed);
}

TEST(FontFace, UnderlineAddsALineBelowTheBaseline) {
  LOGFONTW plain = Arial(14);
  LOGFONTW underlined = plain;
  underlined.lfUnderline = 1;
  auto a = OpenOrFail(plain);
  auto b = OpenOrFail(underlined);
  ASSERT_TRUE(a && b);
  const auto extent = a->Measure(u"ace");
  std::vector<uint8_t> maskA(extent.width * extent.height, 0), maskB = maskA;
  a->Draw(u"ace", maskA.data(), extent.width, extent.height, 0, 0);
  b->Draw(u"ace", maskB.data(), extent.width, extent.height, 0, 0);
  // "ace" has no descenders: ink below the baseline is the underline.
  auto inkBelowBaseline = [&](const std::vector<uint8_t>& m) {
    return std::accumulate(m.begin() + (a->Ascent() + 1) * extent.width, m.end(), 0);
  };
  EXPECT_GT(inkBelowBaseline(maskB), inkBelowBaseline(maskA) + 255 * extent.width / 2);
}

}  // namespace

namespace {

// A face from the shared cache is used by a load thread and the window
// thread at once: each drawing must come out as it does alone.
TEST(FontFaceThreads, TwoThreadsDrawAndMeasureOneSharedFaceAsEachWouldAlone) {
  std::string error;
  const auto face = ks::gdi::FontFace::Shared(Arial(-24), &error);
  ASSERT_TRUE(face) << error;
  constexpr int kWidth = 400, kHeight = 40;
  const std::u16string_view text = u"Loading the model ... WMgjq 0123456789";
  std::vector<uint8_t> alone(kWidth * kHeight, 0);
  face->Draw(text, alone.data(), kWidth, kHeight, 2, 4);
  const int width = face->Measure(text).width;
  auto work = [&](int* mismatches) {
    std::vector<uint8_t> mask(kWidth * kHeight);
    for (int i = 0; i < 150; ++i) {
      std::fill(mask.begin(), mask.end(), 0);
      face->Draw(text, mask.data(), kWidth, kHeight, 2, 4);
      if (mask != alone || face->Measure(text).width != width) ++*mismatches;
    }
  };
  int first = 0, second = 0;
  std::thread other(work, &second);
  work(&first);
  other.join();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
}

}  // namespace
