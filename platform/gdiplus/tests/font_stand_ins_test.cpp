// The faces standing in for outside font families: each family resolves,
// and every sign a symbol family maps to is in its face and draws ink.
#include "platform/gdiplus/font_stand_ins.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/base/wstr.h"
#include "platform/gdi/font_face.h"
#include "platform/gdiplus/graphics.h"

namespace {

using Gdiplus::FontFamily;

// Whether the face file drawing `face` has a glyph of its own for `sign`.
bool FaceHasGlyph(const std::u16string& face, char16_t sign) {
  LOGFONTW lf{};
  // A negative height asks GDI for the em size rather than the cell height. The size has no
  // bearing on the result, since the glyph is looked up by its code.
  lf.lfHeight = -24;
  // Copying at most LF_FACESIZE - 1 characters leaves the last one as the zero that lf{} put
  // there, so a long face name is cut but still terminated.
  std::copy_n(face.begin(), std::min<size_t>(face.size(), LF_FACESIZE - 1), lf.lfFaceName);
  std::string error;
  auto opened = ks::gdi::FontFace::Open(lf, &error);
  if (!opened) return false;
  FT_Library library = nullptr;
  FT_Init_FreeType(&library);
  FT_Face ft = nullptr;
  bool has = false;
  if (FT_New_Face(library, opened->FilePath().c_str(), 0, &ft) == 0) {
    // FreeType answers index 0 when the face lacks the character, so a sign borrowed from some
    // other face would not pass here.
    has = FT_Get_Char_Index(ft, sign) != 0;
    FT_Done_Face(ft);
  }
  FT_Done_FreeType(library);
  return has;
}

// White pixels drawn by the text on black.
int InkOf(const std::u16string& family, const std::u16string& text) {
  Gdiplus::Bitmap bitmap(64, 64, PixelFormat24bppRGB);
  {
    Gdiplus::Graphics g(&bitmap);
    g.Clear(Gdiplus::Color(255, 0, 0, 0));
    FontFamily f(family.c_str());
    Gdiplus::Font font(&f, 24, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
    EXPECT_EQ(g.DrawString(text.c_str(), -1, &font, Gdiplus::RectF{8, 8, 0, 0}, nullptr, &white), Gdiplus::Ok);
  }
  // The bitmap starts black and the text is white, so any red above zero is ink, the grey pixels
  // of smoothed edges included.
  return int(std::count_if(bitmap.Pixels().begin(), bitmap.Pixels().end(),
                           [](Gdiplus::ARGB p) { return (p & 0xFF0000u) != 0; }));
}

TEST(GdiplusFontStandIns, EveryFamilyResolves) {
  for (size_t i = 0; i < Gdiplus::FontStandInCount(); ++i) {
    const std::u16string family(Gdiplus::FontStandInFamily(i));
    FontFamily f(family.c_str());
    EXPECT_EQ(f.GetLastStatus(), Gdiplus::Ok) << ks::ToUtf8(family);
  }
  EXPECT_EQ(Gdiplus::FindFontStandIn(u"symbol"), Gdiplus::FindFontStandIn(u"Symbol"));
  EXPECT_EQ(Gdiplus::FindFontStandIn(u"Arial"), nullptr);
  EXPECT_EQ(Gdiplus::TextForFamily(u"Arial", u"Wm"), u"Wm");
  EXPECT_EQ(Gdiplus::TextForFamily(u"Symbol", u"W\u00C6x"), u"\u03A9\u2205x");
  EXPECT_EQ(Gdiplus::TextForFamily(u"P22 GDT No Frames", u"bkw"), u"\u23E5\u2225\u2300");
}

TEST(GdiplusFontStandIns, EveryMappedSignIsInItsFaceAndDrawsInk) {
  int mapped = 0;
  for (size_t i = 0; i < Gdiplus::FontStandInCount(); ++i) {
    const std::u16string family(Gdiplus::FontStandInFamily(i));
    if (!Gdiplus::FindFontStandIn(family)->map) continue;
    const std::u16string face = Gdiplus::FaceForFamily(family);
    // Starting at 0x21 skips the control codes and the space, which would draw no ink.
    for (char16_t code = 0x21; code < 0x100; ++code) {
      const std::u16string sign = Gdiplus::TextForFamily(family, std::u16string(1, code));
      // A code that comes back unchanged counts as unmapped and is skipped.
      if (sign[0] == code && code != u'\u00B1') continue;  // ± is its own sign in Symbol
      ++mapped;
      EXPECT_TRUE(FaceHasGlyph(face, sign[0])) << ks::ToUtf8(family) << " " << int(code);
      EXPECT_GT(InkOf(family, std::u16string(1, code)), 10) << ks::ToUtf8(family) << " " << int(code);
    }
  }
  // Without this floor the test would pass with empty maps, as the loop would then check nothing.
  EXPECT_GT(mapped, 40);
}

TEST(GdiplusFontStandIns, MeasuringGoesThroughTheMap) {
  FontFamily symbol(u"Symbol");
  FontFamily dejavu(u"DejaVu Sans");
  Gdiplus::Font a(&symbol, 24, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  Gdiplus::Font b(&dejavu, 24, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  Gdiplus::RectF mappedBox, signBox;
  // The code Æ in Symbol has to measure as wide as the empty-set sign it maps to does in DejaVu
  // Sans. Measuring the letter Æ itself would give its own width instead.
  ASSERT_EQ(Gdiplus::MeasureString(u"\u00C6", -1, &a, Gdiplus::RectF{}, nullptr, &mappedBox), Gdiplus::Ok);
  ASSERT_EQ(Gdiplus::MeasureString(u"\u2205", -1, &b, Gdiplus::RectF{}, nullptr, &signBox), Gdiplus::Ok);
  EXPECT_FLOAT_EQ(mappedBox.Width, signBox.Width);
}

}  // namespace
