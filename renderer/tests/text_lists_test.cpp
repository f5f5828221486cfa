#include "platform/com/bstr.h"
#include "renderer/src/text/gl_stroke_text.h"
#include "renderer/src/text/glyph_text.h"
#include "renderer/src/text/text_lists.h"
#include "renderer/tests/renderer_fixture.h"
#include "viewer3d/gl/gl_raster_fonts.h"
#include "viewer3d/gl/gl_raster_text.h"

#include <GL/gl.h>

#include <string>

namespace {

TEST(GlyphText, CountsConvertedBytesNeverTheWideLength) {
  struct Case {
    ks::wstring text;
    std::string bytes;
  };
  const Case cases[] = {
      {u"", ""},
      {u"Wert 12,5 \u20AC", "Wert 12,5 \x80"},
      {u"\u4E2D\u6587", "??"},                      // outside the code page
      {u"a\U0001F600b", "a?b"},                     // a pair is one character
      {ks::wstring(300, u'x'), std::string(255, 'x')},  // at most 255 bytes
  };
  for (const Case& c : cases) {
    const ksg::GlyphText glyphs = ksg::ToGlyphText(c.text);
    EXPECT_EQ(glyphs.View(), c.bytes);
    EXPECT_EQ(glyphs.count, static_cast<int>(c.bytes.size()));
  }
}

using TextLists = RendererFixture;

// A raster size builds the glyphs its first texts draw and no others; every
// size keeps bitmap glyphs of its own (they move the raster position by the
// measured width) and the outline glyphs come after them (they move the
// model-view matrix instead).
TEST_F(TextLists, RasterGlyphsComeWithTheirTextsInListsOfTheirSizeAndTheOutlineFontFollows) {
  ASSERT_TRUE(Initialize());
  VARIANT_BOOL ok = VARIANT_FALSE;
  renderer->BeginScene(VARIANT_FALSE, &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  EXPECT_FALSE(glIsList(ksg::RasterFontListBase(0) + 'A')) << "no text drawn yet";
  const std::string text = "Az\xE9\xFF";
  for (int size = 0; size < ksg::kRasterFontCount; ++size) {
    GL_RasterText first;
    first.SetFont(static_cast<uint16_t>(size));
    first.SetWindowPosition(0, 0);
    first.SetText(ks::Bstr(u"Az\u00E9\u00FF"));
    renderer->StartMarkupTextRendering(VARIANT_FALSE);
    renderer->DrawRasterText(reinterpret_cast<LONG*>(&first), 1.0f);
    renderer->EndMarkupTextRendering();
    EXPECT_TRUE(glIsList(ksg::RasterFontListBase(size) + 0xE9)) << "size " << size;
    EXPECT_FALSE(glIsList(ksg::RasterFontListBase(size) + 'B')) << "size " << size;
    glRasterPos2i(0, 0);
    glListBase(ksg::RasterFontListBase(size));
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    GLfloat raster[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    const int measured = GL_RasterFonts::GetFixedFont(size)->Measure(u"Az\u00E9\u00FF").width;
    EXPECT_GT(measured, 0);
    // Raster positions are in window coordinates of the viewport's centre.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_FLOAT_EQ(raster[0] - viewport[2] / 2.0f, static_cast<float>(measured)) << "size " << size;
  }
  EXPECT_FALSE(glIsList(ksg::kOutlineFontListBase + 'A')) << "the first stroke text builds the outline lists";
  GL_StrokeText stroke;
  stroke.SetPositionAndText(GP_Point<double>(0, 0, 0), ks::Bstr(u"A"));
  renderer->DrawStrokeText(reinterpret_cast<LONG*>(&stroke));
  EXPECT_TRUE(glIsList(ksg::kOutlineFontListBase + 'A'));
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glListBase(ksg::kOutlineFontListBase);
  glCallLists(1, GL_UNSIGNED_BYTE, "A");
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  glPopMatrix();
  EXPECT_GT(m[12], 0.5f) << "an outline glyph advances by its width in em";
  EXPECT_LT(m[12], 1.0f);
  glListBase(0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  renderer->EndScene(VARIANT_FALSE);
}

}  // namespace
