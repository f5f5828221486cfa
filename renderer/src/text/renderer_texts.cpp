// Texts in the 3D view: raster texts (bitmap glyph lists, optionally on a
// bevelled box) and stroke texts (outline glyph lists, scaled, rotated,
// outlined and shadowed), both anchored at a projected point and drawn
// flat in window pixels between StartMarkupTextRendering and
// EndMarkupTextRendering.
#include <cmath>

#include "platform/base/codepage.h"
#include "platform/com/com_guard.h"
#include "renderer/src/decorations/overlay_geometry.h"
#include "renderer/src/renderer.h"
#include "renderer/src/text/gl_stroke_text.h"
#include "renderer/src/text/glyph_text.h"
#include "renderer/src/text/text_lists.h"
#include "viewer3d/gl/gl_raster_fonts.h"
#include "viewer3d/gl/gl_raster_text.h"

// OpenGL comes last: it keeps the calling-convention markers the platform
// headers define.
#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// Module-wide, as the texts of one batch and of later batches share them:
// whether texts take the depth of their anchor, and the box size last
// computed (an underline without a box takes its width).
bool g_textDepth = false;
ksg::TextBoxSize g_lastBox{60, 16};

// Offsets from the text position to the box origin.
constexpr double kBoxOffsetX = -6;
constexpr double kBoxOffsetY = -4;
// Lines and quads sit on pixel centres.
constexpr double kTextPixelBias = 0.001;

void TextColour(const GL_Color& c, float alpha) { glColor4f(c.Red(), c.Green(), c.Blue(), alpha); }

void TextVertex(double x, double y, double z) { glVertex3d(x + kTextPixelBias, y + kTextPixelBias, z); }

void DrawTextBox(const GL_RasterText& text, double bx, double by, double z, float alpha) {
  const ksg::TextBoxSize box = ksg::RasterTextBox(text.GetWidth(), text.GetHeight());
  g_lastBox = box;
  const double w = box.width, h = box.height;
  TextColour(text.GetBoxColor(), alpha);
  glBegin(GL_QUADS);
  TextVertex(bx, by, z);
  TextVertex(bx, by + h, z);
  TextVertex(bx + w, by + h, z);
  TextVertex(bx + w, by, z);
  glEnd();
  glLineWidth(1);
  const bool sunken = text.IsSunken();
  TextColour(sunken ? text.GetDarkColor() : text.GetLightColor(), alpha);
  glBegin(GL_LINE_STRIP);
  TextVertex(bx - 1, by, z);
  TextVertex(bx - 1, by + h, z);
  TextVertex(bx + w, by + h, z);
  glEnd();
  TextColour(sunken ? text.GetLightColor() : text.GetDarkColor(), alpha);
  glBegin(GL_LINE_STRIP);
  TextVertex(bx + w, by + h, z);
  TextVertex(bx + w, by - 1, z);
  TextVertex(bx - 1, by - 1, z);
  glEnd();
  if (sunken) return;
  TextColour(text.GetTextColor(), alpha);
  glBegin(GL_LINE_STRIP);
  TextVertex(bx - 2, by - 2, z);
  TextVertex(bx - 2, by + h + 1, z);
  TextVertex(bx + w + 1, by + h + 1, z);
  TextVertex(bx + w + 1, by - 2, z);
  TextVertex(bx - 2, by - 2, z);
  glEnd();
}

// The glyphs, shadow first, at whole pixels from (x, y, z).
void DrawGlyphs(const GL_RasterText& text, const char* bytes, int count, int x, int y, int z, float alpha) {
  if (text.HasShadow()) {
    TextColour(text.GetShadowColor(), alpha);
    glRasterPos3i(x + 1, y - 1, z);
    glCallLists(count, GL_UNSIGNED_BYTE, bytes);
  }
  TextColour(text.GetTextColor(), alpha);
  glRasterPos3i(x, y, z);
  glCallLists(count, GL_UNSIGNED_BYTE, bytes);
}

// The pixel width of the first `n` bytes in the font the text measures with.
int PrefixWidth(const GL_RasterText& text, const ksg::GlyphText& glyphs, int n) {
  const ks::gdi::FontFace* font =
      text.UsesUserFont() ? GL_RasterFonts::GetUserFont(text.GetUserFontIndex(), reinterpret_cast<HDC>(text.GetTag()))
                          : GL_RasterFonts::GetFixedFont(text.GetFontIndex());
  return font ? font->Measure(ks::Cp1252ToWide(glyphs.View().substr(0, n))).width : 0;
}

}  // namespace

HRESULT Renderer::StartMarkupTextRendering(VARIANT_BOOL enableZ) {
  g_textDepth = IsTrue(enableZ);
  matrices.Capture();
  glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
  if (!g_textDepth) glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  return S_OK;
}

HRESULT Renderer::EndMarkupTextRendering() {
  const GL_MatrixChange change(matrices);
  glListBase(0);
  glPopAttrib();
  return S_OK;
}

HRESULT Renderer::DrawRasterText(LONG* rt, float alpha) {
  const GL_MatrixChange change(matrices);
  return ks::Guarded([&]() -> HRESULT {
    const auto* text = reinterpret_cast<const GL_RasterText*>(rt);
    if (!text) return S_OK;
    if (!ReadyWorld()) return S_OK;
    const ksg::GlyphText glyphs = ksg::ToGlyphText(text->GetTextView());
    if (glyphs.count == 0) return S_OK;

    glPushAttrib(GL_LINE_BIT | GL_POLYGON_STIPPLE_BIT | GL_LIGHTING_BIT | GL_DEPTH_BUFFER_BIT | GL_ACCUM_BUFFER_BIT |
                 GL_VIEWPORT_BIT);
    glShadeModel(GL_FLAT);
    const GP_Point<double>& anchor = text->GetPosition();
    double px = anchor.x, py = anchor.y, pz = 0;
    if (!text->InWindowCoordinates())
      gluProject(anchor.x, anchor.y, anchor.z, matrices.modelView, matrices.projection, matrices.viewport, &px, &py, &pz);
    world->EnterScreenSpace(g_textDepth);
    px += text->GetOffsetX();
    py += text->GetOffsetY();
    if (g_textDepth) {
      pz = -(world->nearClip + (world->farClip - world->nearClip) * pz);
      glEnable(GL_DEPTH_TEST);
      glDepthMask(GL_TRUE);
    } else {
      pz = 1;
      glDisable(GL_DEPTH_TEST);
      glDepthMask(GL_FALSE);
    }
    const double bx = px + kBoxOffsetX, by = py + kBoxOffsetY;
    if (text->HasBox()) DrawTextBox(*text, bx, by, pz, alpha);
    glLineWidth(1);
    glDisable(GL_LINE_SMOOTH);
    if (text->IsUnderlined()) {
      TextColour(text->GetTextColor(), alpha);
      glBegin(GL_LINES);
      TextVertex(bx + 2, by + 2, pz);
      TextVertex(bx + g_lastBox.width - 2, by + 2, pz);
      glEnd();
    }
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_ALWAYS);
    // A size without glyph lists of its own draws no glyphs (its numbers
    // would reach into another font's lists).
    const int size = text->GetFontIndex();
    if (size < ksg::kRasterFontCount) {
      world->rasterLists.Ensure(world->context.getDeviceContext(), size, glyphs.bytes, glyphs.count);
      glListBase(ksg::RasterFontListBase(size));
      const int x = static_cast<int>(std::trunc(px)), y = static_cast<int>(std::trunc(py));
      const int z = static_cast<int>(std::trunc(pz));
      if (px + 1 >= 0) {
        DrawGlyphs(*text, glyphs.bytes, glyphs.count, x, y, z, alpha);
      } else {
        // OpenGL drops a whole text whose raster position lies left of the
        // window: start at the first glyph wholly inside instead.
        const ksg::ClippedStart start =
            ksg::ClipAtLeftEdge(px, glyphs.count, [&](int n) { return PrefixWidth(*text, glyphs, n); });
        if (start.first < glyphs.count)
          DrawGlyphs(*text, glyphs.bytes + start.first, glyphs.count - start.first, start.x, y, z, alpha);
      }
    }
    glDepthFunc(GL_LEQUAL);
    world->LeaveScreenSpace();
    glPopAttrib();
    return S_OK;
  });
}

HRESULT Renderer::DrawStrokeText(LONG* st) {
  const GL_MatrixChange change(matrices);
  return ks::Guarded([&]() -> HRESULT {
    auto* text = reinterpret_cast<GL_StrokeText*>(st);
    if (!text) return S_OK;
    if (!ReadyWorld()) return S_OK;
    text->UpdateLength();
    const ksg::GlyphText glyphs = ksg::ToGlyphText(text->GetTextView());
    if (glyphs.count == 0) return S_OK;

    if (!world->outlineListsBuilt) {
      world->outlineListsBuilt = true;
      ksg::BuildOutlineFontList(world->context.getDeviceContext());
    }
    glListBase(ksg::kOutlineFontListBase);
    world->EnterScreenSpace(false);
    const GP_Point<double>& anchor = text->GetPosition();
    double wx = 0, wy = 0, wz = 0;
    gluProject(anchor.x, anchor.y, anchor.z, matrices.modelView, matrices.projection, matrices.viewport, &wx, &wy, &wz);
    glLineWidth(0.1f);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glPushMatrix();
    glLoadIdentity();
    const float k = text->GetSize() + 1.5f;
    const float rotation = text->GetRotation();
    const float d = text->GetShadowOffset();
    const GL_Color& second = text->GetShadowColor();
    if (text->HasShadow()) {
      TextColour(second, 1.0f);
      glTranslatef(static_cast<float>(wx) + 2 * d, static_cast<float>(wy) - 2 * d, 0);
      glRotatef(rotation, 0, 0, 1);
      glScalef(k, k, 1);
      glCallLists(glyphs.count, GL_UNSIGNED_BYTE, glyphs.bytes);
    }
    auto place = [&] {
      glLoadIdentity();
      glTranslatef(static_cast<float>(wx), static_cast<float>(wy), 0);
      glScalef(k, k, k);
      glRotatef(rotation, 0, 0, 1);
    };
    glEnable(GL_BLEND);
    glEnable(GL_LINE_SMOOTH);
    TextColour(second, 1.0f);
    glCullFace(GL_FRONT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    place();
    glCallLists(glyphs.count, GL_UNSIGNED_BYTE, glyphs.bytes);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glCullFace(GL_BACK);
    TextColour(text->GetTextColor(), 1.0f);
    place();
    glCallLists(glyphs.count, GL_UNSIGNED_BYTE, glyphs.bytes);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_BLEND);
    glDisable(GL_LINE_SMOOTH);
    world->LeaveScreenSpace();
    return S_OK;
  });
}
