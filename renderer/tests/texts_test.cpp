/*
 * Checks raster and stroke texts by the pixels they leave, after testing the box and clipping
 * arithmetic on its own. The drawing tests share one sequence: Begin, StartMarkupTextRendering,
 * the draw call, EndMarkupTextRendering, End, and only then a look at the pixels. Expected
 * positions come from the font's own measurements or from the arithmetic helpers, so layout and
 * drawing are held to each other. Channels run blue, green, red, so LitBox(2) finds red ink and
 * LitBox(1) green.
 */
#include <functional>
#include <string>

#include "platform/com/bstr.h"
#include "renderer/src/decorations/overlay_geometry.h"
#include "renderer/src/text/gl_stroke_text.h"
#include "renderer/tests/overlay_fixture.h"
#include "viewer3d/gl/gl_raster_fonts.h"
#include "viewer3d/gl/gl_raster_text.h"

namespace {

const GL_Color kGreen(0, 1, 0), kRed(1, 0, 0), kBlue(0, 0, 1);

// A green raster text without shadow at window pixel (x, y).
void Place(GL_RasterText& text, const char16_t* content, double x, double y, uint16_t size = 0) {
  text.SetFont(size);
  text.SetShadow(false);
  text.SetColors(kGreen, kRed);
  text.SetWindowPosition(x, y);
  text.SetText(ks::Bstr(content));
}

int Width(const char16_t* content, int size = 0) { return GL_RasterFonts::GetFixedFont(size)->Measure(content).width; }

// The expected sizes follow max(width + 10, 30) by max(height, 8): content 20 wide just reaches
// the minimum of 30, and 21 gives 31.
TEST(OverlayGeometry, TextBoxesKeepTheirMinimumSize) {
  struct Case {
    int contentWidth, contentHeight, width, height;
  };
  for (const Case& c : {Case{10, 5, 30, 8}, Case{25, 5, 35, 8}, Case{20, 7, 30, 8}, Case{21, 8, 31, 8},
                        Case{0, 16, 30, 16}}) {
    const ksg::TextBoxSize box = ksg::RasterTextBox(c.contentWidth, c.contentHeight);
    EXPECT_EQ(box.width, c.width) << c.contentWidth;
    EXPECT_EQ(box.height, c.height) << c.contentHeight;
  }
}

TEST(OverlayGeometry, LeftEdgeClippingResumesAtTheFirstWholeCharacter) {
  // Characters 12 pixels wide anchored at -50: the fifth spans -2..10 and
  // is dropped with the four before it; the sixth starts at 10.
  const auto twelve = [](int n) { return 12 * n; };
  const ksg::ClippedStart start = ksg::ClipAtLeftEdge(-50, 8, twelve);
  EXPECT_EQ(start.first, 5);
  EXPECT_EQ(start.x, 10);
  EXPECT_EQ(ksg::ClipAtLeftEdge(-500, 8, twelve).first, 8) << "wholly outside: nothing left";
  // The anchor is truncated before the width is added: -5.5 becomes -5, and -5 + 12 = 7.
  // Truncating the sum 6.5 would give 6.
  EXPECT_EQ(ksg::ClipAtLeftEdge(-5.5, 3, twelve).x, 7) << "x is truncated toward zero";
}

using Texts = OverlayFixture;

TEST_F(Texts, RasterTextInkLiesInTheBoxItsExtentPredicts) {
  ASSERT_TRUE(initialized);
  GL_RasterText text;
  Place(text, u"Hello", 20, 30);
  Begin();
  renderer->StartMarkupTextRendering(VARIANT_FALSE);
  renderer->DrawRasterText(Of(&text), 1.0f);
  renderer->EndMarkupTextRendering();
  End();
  const ks::gdi::FontFace& font = *GL_RasterFonts::GetFixedFont(0);
  const Box ink = LitBox();
  ASSERT_FALSE(ink.Empty());
  // The anchor is the left end of the baseline, so ink may reach down by the descent and up by the
  // ascent. The few pixels of play in x leave room for the blank margins of the first and last
  // glyph.
  EXPECT_GE(ink.x0, 20);
  EXPECT_LE(ink.x0, 22);
  EXPECT_LE(ink.x1, 20 + Width(u"Hello"));
  EXPECT_GE(ink.x1, 20 + Width(u"Hello") - 3);
  EXPECT_GE(ink.y0, 30 - font.Descent());
  EXPECT_LE(ink.y1, 30 + font.Ascent());
}

TEST_F(Texts, EverySizeIsDrawnWithItsOwnBitmapGlyphs) {
  ASSERT_TRUE(initialized);
  for (uint16_t size = 0; size < GL_RasterFonts::kCount; ++size) {
    GL_RasterText text;
    Place(text, u"Mm", 10, 20, size);
    Begin();
    renderer->StartMarkupTextRendering(VARIANT_FALSE);
    renderer->DrawRasterText(Of(&text), 1.0f);
    renderer->EndMarkupTextRendering();
    End();
    const Box ink = LitBox();
    ASSERT_FALSE(ink.Empty()) << "size " << size;
    // Width and height together tie the glyphs to the requested size. Neither letter goes below
    // the baseline at 20, and a capital is taken as about 0.7 of the ascent.
    EXPECT_NEAR(ink.x1 - 10, Width(u"Mm", size), 3) << "size " << size;
    EXPECT_NEAR(ink.y1 - 20, 0.7 * GL_RasterFonts::GetFixedFont(size)->Ascent(), 3) << "size " << size;
  }
}

TEST_F(Texts, TextStartingLeftOfTheWindowKeepsItsVisibleCharacters) {
  ASSERT_TRUE(initialized);
  const char16_t* content = u"ABCDEFGHIJKL";
  const ks::gdi::FontFace& font = *GL_RasterFonts::GetFixedFont(0);
  // Measures with the font the text is drawn in, so the cut is computed from real glyph widths.
  const auto prefix = [&](int n) { return font.Measure(std::u16string_view(content, n)).width; };
  const ksg::ClippedStart start = ksg::ClipAtLeftEdge(-50, 12, prefix);
  // Without a remaining character there would be nothing to compare.
  ASSERT_LT(start.first, 12);
  GL_RasterText clipped, rest;
  Place(clipped, content, -50, 30);
  Place(rest, content + start.first, start.x, 30);
  std::vector<uint8_t> expected;
  // The order matters: the shortened text is drawn first and its pixels become the reference, then
  // the full text anchored at -50 must reproduce them exactly.
  for (GL_RasterText* text : {&rest, &clipped}) {
    Begin();
    renderer->StartMarkupTextRendering(VARIANT_FALSE);
    renderer->DrawRasterText(Of(text), 1.0f);
    renderer->EndMarkupTextRendering();
    End();
    if (expected.empty()) expected = pixels;
  }
  // Two blank pictures would also be equal, so some ink is required.
  EXPECT_FALSE(LitBox().Empty());
  EXPECT_TRUE(pixels == expected) << "the clipped text resumes with character " << start.first << " at " << start.x;
}

TEST_F(Texts, BoxedTextsGetTheirBoxAndFrame) {
  ASSERT_TRUE(initialized);
  GL_RasterText text;
  Place(text, u" ", 40, 30);  // a blank: only the box shows
  text.SetBox(true);
  text.SetBoxColor(0, 0, 0.5f);  // fill blue 0.5, light edge blue 0.7, dark blue 0.35
  // The fill has no red, so a red frame can be found by channel 2 alone.
  text.SetColors(kRed, kRed);
  // Width 10 is raised to the minimum box of 30, while 25 gives 35.
  const int contentWidths[] = {10, 25};
  for (int content : contentWidths) {
    text.SetContentSize(content, 5);
    Begin();
    renderer->StartMarkupTextRendering(VARIANT_FALSE);
    renderer->DrawRasterText(Of(&text), 1.0f);
    renderer->EndMarkupTextRendering();
    End();
    const ksg::TextBoxSize box = ksg::RasterTextBox(content, 5);
    // The red outer frame runs from (bx - 2, by - 2) to (bx + w + 1, by + h + 1)
    // with (bx, by) = (34, 26); the fill lies inside it.
    const Box frame = LitBox(2);
    // Box corners are inclusive, so from bx - 2 to bx + w + 1 the difference is w + 3: 33 for the
    // first width, 38 for the second.
    EXPECT_EQ(frame.x1 - frame.x0, box.width + 3) << content;
    EXPECT_EQ(frame.y1 - frame.y0, box.height + 3) << content;
    EXPECT_NEAR(frame.x0, 32, 1);
    EXPECT_NEAR(frame.y0, 24, 1);
    // Blue 0.5 is about 128 of 255. The edge shades, near 178 and 89, lie well outside the
    // tolerance, so the probe must have hit the fill.
    EXPECT_NEAR(Channel(frame.x0 + 5, frame.y0 + 4, 0), 128, 3) << "box fill";
  }
}

TEST_F(Texts, StrokeTextShadowLiesTwiceItsOffsetRightAndDown) {
  ASSERT_TRUE(initialized);
  GL_StrokeText text;
  text.SetPositionAndText(GP_Point<double>(-5, -1, 0), ks::Bstr(u"TE"));
  text.SetColors(kRed, kGreen);
  text.SetShadowOffset(3);
  text.SetSize(20);
  Box plain, shadowed;
  // The pass without shadow comes first because the shadowed pass is compared with its box.
  for (bool shadow : {false, true}) {
    text.SetShadow(shadow);
    Begin();
    renderer->StartMarkupTextRendering(VARIANT_FALSE);
    renderer->DrawStrokeText(Of(&text));
    renderer->EndMarkupTextRendering();
    End();
    (shadow ? shadowed : plain) = LitBox(2);
    if (shadow) {
      // The green shadow (and the green outline) reach 6 pixels further right and down.
      const Box green = LitBox(1);
      EXPECT_NEAR(green.x1, plain.x1 + 6, 1);
      EXPECT_NEAR(green.y0, plain.y0 - 6, 1);
      EXPECT_NEAR(green.x0, plain.x0, 1) << "the outline lies on the glyph";
    }
  }
  ASSERT_FALSE(plain.Empty());
  EXPECT_EQ(text.GetLength(), 2);
  // The glyphs are size + 1.5 = 21.5 pixels to the em from the anchor (40, 32).
  EXPECT_NEAR(plain.x0, 40, 2);
  // Capitals are taken as 0.72 em high, here about 15.5 pixels.
  EXPECT_NEAR(plain.y1 - plain.y0, 0.72 * 21.5, 2);
}

TEST_F(Texts, LongAndForeignTextsDrawAndEveryMemberRestoresTheState) {
  ASSERT_TRUE(initialized);
  GL_RasterText longText, foreign, boxed;
  // 300 characters exceed the 255 bytes a converted text can hold, and the negative x brings in
  // clipping at the left edge as well.
  Place(longText, std::u16string(300, u'w').c_str(), -20, 10);
  // Mixes characters outside the code page, one of them a surrogate pair, with two that can be
  // converted.
  Place(foreign, u"\u4E2D\U0001F600\u00E9\u20AC", 5, 40);
  Place(boxed, u"box", 60, 50);
  boxed.SetBox(true);
  boxed.SetUnderline(true);
  GL_StrokeText stroke;
  stroke.SetPositionAndText(GP_Point<double>(0, 0, 0), ks::Bstr(std::u16string(300, u'\u4E2D').c_str()));
  const std::function<void()> members[] = {
      [&] { renderer->DrawRasterText(Of(&longText), 1.0f); },
      [&] { renderer->DrawRasterText(Of(&foreign), 0.5f); },
      [&] { renderer->DrawRasterText(Of(&boxed), 1.0f); },
      [&] { renderer->DrawStrokeText(Of(&stroke)); },
  };
  Begin();
  // Taken before StartMarkupTextRendering, because the state inside the bracket may differ: the
  // start and end calls must cancel out as a pair, whereas each draw call is compared with the
  // state just before it.
  const GlState outside = Capture();
  renderer->StartMarkupTextRendering(VARIANT_TRUE);
  for (const auto& member : members) {
    const GlState before = Capture();
    member();
    EXPECT_TRUE(Capture() == before);
  }
  renderer->EndMarkupTextRendering();
  EXPECT_TRUE(Capture() == outside);
  // Read while still between Begin and End, after the last text call, so an error raised by any of
  // the draws would show here.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  End();
  EXPECT_FALSE(LitBox().Empty());
}

}  // namespace
