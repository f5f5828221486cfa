// The layer's headers come first: they define the Windows calling-convention
// markers that the OpenGL header only fills in when missing.
#include "platform/gdi/font_face.h"
#include "platform/gl/device_context.h"
#include "platform/gl/wgl.h"
#include "platform/gl/wgl_font.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kGlyphWidth = 96;
constexpr int kGlyphHeight = 48;

std::unique_ptr<ks::gdi::FontFace> Arial(LONG height) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = 300;
  const std::u16string_view face = u"Arial";
  std::copy(face.begin(), face.end(), font.lfFaceName);
  return ks::gdi::FontFace::Open(font, nullptr);
}

// A bitmap device context with a current context, white on black pixels
// drawn in window coordinates.
struct GlyphTarget : ::testing::Test {
  GlyphTarget() {
    PIXELFORMATDESCRIPTOR wanted{};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL;
    wanted.cColorBits = 24;
    wanted.cDepthBits = 24;
    const int format = ChoosePixelFormat(dc, &wanted);
    SetPixelFormat(dc, format, &wanted);
    rc = wglCreateContext(dc);
    wglMakeCurrent(dc, rc);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, kGlyphWidth, 0, kGlyphHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glColor3f(1, 1, 1);
  }
  ~GlyphTarget() override {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
    ks::gl::DeleteDC(dc);
  }
  bool Ink(int x, int y) {
    ks::gl::FlushDC(dc);
    return bits[(static_cast<size_t>(y) * kGlyphWidth + x) * 4 + 1] > 128;
  }
  // The columns [first, last] that hold ink in rows [y0, y1); -1 when none.
  std::pair<int, int> InkColumns(int y0, int y1) {
    int first = -1, last = -1;
    for (int x = 0; x < kGlyphWidth; ++x)
      for (int y = y0; y < y1; ++y)
        if (Ink(x, y)) {
          if (first < 0) first = x;
          last = x;
        }
    return {first, last};
  }

  std::vector<uint8_t> bits = std::vector<uint8_t>(kGlyphWidth * kGlyphHeight * 4);
  HDC dc = ks::gl::CreateBitmapDC(bits.data(), kGlyphWidth, kGlyphHeight);
  HGLRC rc = nullptr;
};

TEST_F(GlyphTarget, BitmapListsDrawTheTextAndAdvanceByItsMeasuredWidth) {
  auto font = Arial(15);
  ASSERT_TRUE(font);
  EXPECT_EQ(ks::gl::SelectFont(dc, font.get()), nullptr);
  ASSERT_TRUE(wglUseFontBitmapsA(dc, 0, 256, 1000)) << ks::gl::LastFailure();
  const std::string text = "Wide \xE9t\xE9";  // "Wide été" in the Western code page
  glRasterPos2i(10, 20);
  glListBase(1000);
  glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
  GLfloat raster[4] = {};
  glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
  const int measured = font->Measure(u"Wide \u00E9t\u00E9").width;
  EXPECT_FLOAT_EQ(raster[0], 10.0f + measured);
  const auto [first, last] = InkColumns(0, kGlyphHeight);
  EXPECT_GE(first, 10);
  EXPECT_LE(first, 12);
  EXPECT_LE(last, 10 + measured);
  EXPECT_GT(last, 10 + measured - 6);
  // Ink lies between the descent below the baseline and the ascent above it.
  EXPECT_TRUE(Ink(first + 1, 20 + 5) || Ink(first + 2, 20 + 5));
  EXPECT_FALSE(InkColumns(20 + font->Ascent() + 1, kGlyphHeight).first >= 0);
}

TEST_F(GlyphTarget, OutlineListsFillTheGlyphInEmUnitsAndKeepItsHoles) {
  auto font = Arial(13);
  ASSERT_TRUE(font);
  ks::gl::SelectFont(dc, font.get());
  std::vector<GLYPHMETRICSFLOAT> metrics(256);
  ASSERT_TRUE(wglUseFontOutlinesA(dc, 0, 256, 3000, 0.005f, 0.0f, WGL_FONT_POLYGONS, metrics.data()))
      << ks::gl::LastFailure();
  const GLYPHMETRICSFLOAT& o = metrics['O'];
  EXPECT_GT(o.gmfCellIncX, 0.5f);
  EXPECT_LT(o.gmfCellIncX, 1.0f);
  EXPECT_NEAR(o.gmfBlackBoxY, 0.72f, 0.05f);  // cap height of a sans face
  // An "O" 40 pixels to the em, front faces only: the ring is filled, the
  // hole is not, and the pen moved by the advance.
  glEnable(GL_CULL_FACE);
  glTranslatef(10, 5, 0);
  glScalef(40, 40, 1);
  glListBase(3000);
  const GLubyte code = 'O';
  glCallLists(1, GL_UNSIGNED_BYTE, &code);
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  EXPECT_NEAR(m[12], 10 + 40 * o.gmfCellIncX, 1e-3);
  const int left = 10 + static_cast<int>(40 * o.gmfptGlyphOrigin.x);
  const int middleY = 5 + static_cast<int>(20 * o.gmfBlackBoxY);
  const int middleX = left + static_cast<int>(20 * o.gmfBlackBoxX);
  EXPECT_TRUE(Ink(left + 2, middleY));
  EXPECT_FALSE(Ink(middleX, middleY));
  EXPECT_TRUE(Ink(middleX, 5 + 1));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlyphTarget, LineModeDrawsOnlyTheOutlineOfPolygonGlyphs) {
  auto font = Arial(13);
  ks::gl::SelectFont(dc, font.get());
  ASSERT_TRUE(wglUseFontOutlinesA(dc, 'I', 1, 3000, 0.0f, 0.0f, WGL_FONT_POLYGONS, nullptr));
  // An "I" 60 pixels to the em is a bar some 5 pixels wide: its outline
  // leaves the middle column dark, its fill does not.
  glTranslatef(10, 2, 0);
  glScalef(60, 60, 1);
  GLYPHMETRICSFLOAT metrics{};
  wglUseFontOutlinesA(dc, 'I', 1, 3000, 0.0f, 0.0f, WGL_FONT_POLYGONS, &metrics);
  const int middle = 10 + static_cast<int>(60 * (metrics.gmfptGlyphOrigin.x + metrics.gmfBlackBoxX / 2));
  glPushMatrix();
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glCallList(3000);
  glPopMatrix();
  EXPECT_FALSE(Ink(middle, 20));
  EXPECT_TRUE(InkColumns(15, 25).first >= 0);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glCallList(3000);
  EXPECT_TRUE(Ink(middle, 20));
}

TEST_F(GlyphTarget, CallsRefuseWhatTheyCannotBuild) {
  auto font = Arial(13);
  EXPECT_FALSE(wglUseFontBitmapsA(dc, 0, 10, 1000)) << "no font selected";
  EXPECT_NE(std::string(ks::gl::LastFailure()).find("no font"), std::string::npos);
  ks::gl::SelectFont(dc, font.get());
  EXPECT_FALSE(wglUseFontBitmapsA(dc, 200, 57, 1000)) << "codes past 255";
  EXPECT_FALSE(wglUseFontOutlinesA(dc, 0, 1, 3000, -1.0f, 0.0f, WGL_FONT_POLYGONS, nullptr));
  EXPECT_FALSE(wglUseFontOutlinesA(dc, 0, 1, 3000, 0.0f, 0.0f, 7, nullptr));
  EXPECT_FALSE(wglUseFontBitmapsA(reinterpret_cast<HDC>(this), 0, 1, 1000)) << "unknown device context";
  wglMakeCurrent(nullptr, nullptr);
  EXPECT_FALSE(wglUseFontBitmapsA(dc, 0, 1, 1000)) << "no current context";
  EXPECT_EQ(ks::gl::SelectFont(dc, nullptr), font.get());
}

}  // namespace
