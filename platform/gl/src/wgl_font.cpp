// The layer's headers come first: they define the calling-convention
// markers that the OpenGL header only fills in when missing.
#include "platform/gl/wgl_font.h"

#include "platform/gl/src/glyph_cache.h"
#include "platform/gl/src/layer_state.h"

#include <GL/gl.h>

#include <string>

namespace ks::gl {
namespace {

// The font selected into `dc`, after the checks both calls share; null
// (with the failure recorded) when the call cannot build.
const ks::gdi::FontFace* FontForLists(const char* call, HDC dc, DWORD first, DWORD count) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  Target* target = state.Find(dc);
  if (!target) return FailNull(std::string(call) + ": unknown device context");
  if (!target->font) return FailNull(std::string(call) + ": no font is selected into the device context");
  if (Current().context == nullptr) return FailNull(std::string(call) + ": no rendering context is current");
  // Testing first on its own keeps the unsigned 256 - first from wrapping. First 200 with count 57
  // is refused, since 256 - 200 = 56, while first 0 with count 256 just fits.
  if (first > 255 || count > 256 - first)
    return FailNull(std::string(call) + ": character codes beyond 255 (first " + std::to_string(first) +
                    ", count " + std::to_string(count) + ")");
  return target->font;
}

// A glyph that is not loaded still gets its list, an empty one, so calling it draws nothing and
// does not move the raster position. A loaded glyph without bits passes null but still advances.
void CompileBitmap(GLuint list, const BitmapGlyph& glyph) {
  glNewList(list, GL_COMPILE);
  if (glyph.loaded)
    glBitmap(glyph.width, glyph.rows, glyph.originX, glyph.originY, glyph.advance, 0,
             glyph.bits.empty() ? nullptr : glyph.bits.data());
  glEndList();
}

// An edge flag applies to the edge that starts at the next vertex. With glPolygonMode set to
// GL_LINE, just the flagged edges show, which hides the seams between the triangles inside the
// glyph.
void FrontFace(const PolygonGlyph& glyph) {
  glNormal3f(0, 0, 1);
  glBegin(GL_TRIANGLES);
  for (const PolygonGlyph::Vertex& v : glyph.triangles) {
    glEdgeFlag(v.boundary ? GL_TRUE : GL_FALSE);
    glVertex3f(v.x, v.y, 0);
  }
  glEnd();
}

// The back face at depth -e, wound the other way, and one wall quad per
// contour edge facing outwards.
void Extrusion(const PolygonGlyph& glyph, float e) {
  glNormal3f(0, 0, -1);
  glBegin(GL_TRIANGLES);
  for (size_t i = 0; i + 2 < glyph.triangles.size(); i += 3) {
    const PolygonGlyph::Vertex& a = glyph.triangles[i];
    const PolygonGlyph::Vertex& b = glyph.triangles[i + 1];
    const PolygonGlyph::Vertex& c = glyph.triangles[i + 2];
    glEdgeFlag(c.boundary ? GL_TRUE : GL_FALSE);  // a->c was c->a
    glVertex3f(a.x, a.y, -e);
    glEdgeFlag(b.boundary ? GL_TRUE : GL_FALSE);  // c->b was b->c
    glVertex3f(c.x, c.y, -e);
    glEdgeFlag(a.boundary ? GL_TRUE : GL_FALSE);  // b->a was a->b
    glVertex3f(b.x, b.y, -e);
  }
  glEnd();
  // The last back-face vertex may have left the flag off, which would hide wall edges in line
  // mode.
  glEdgeFlag(GL_TRUE);
  glBegin(GL_QUADS);
  for (const auto& contour : glyph.contours) {
    for (size_t i = 0; i < contour.size(); ++i) {
      const auto& p = contour[i];
      // The modulo joins the last point to the first and so closes the contour.
      const auto& q = contour[(i + 1) % contour.size()];
      // The edge direction turned a quarter to the right: an edge from (0,0) to (1,0) gives
      // (0,-1). That points outwards when the filled side lies to the left of the contour's
      // direction, and the vertex order below winds the quad to face the same way.
      glNormal3f(q[1] - p[1], p[0] - q[0], 0);
      glVertex3f(p[0], p[1], 0);
      glVertex3f(p[0], p[1], -e);
      glVertex3f(q[0], q[1], -e);
      glVertex3f(q[0], q[1], 0);
    }
  }
  glEnd();
}

// Draws each contour as a closed loop at the front and again at depth -e, then joins the two with
// one line per contour point. With e of 0 both depths coincide, so the second loop and the joining
// lines are left out.
void Lines(const PolygonGlyph& glyph, float e) {
  for (float z : {0.0f, -e}) {
    for (const auto& contour : glyph.contours) {
      glBegin(GL_LINE_LOOP);
      for (const auto& p : contour) glVertex3f(p[0], p[1], z);
      glEnd();
    }
    if (e == 0) break;
  }
  if (e == 0) return;
  glBegin(GL_LINES);
  for (const auto& contour : glyph.contours)
    for (const auto& p : contour) glVertex3f(p[0], p[1], 0), glVertex3f(p[0], p[1], -e);
  glEnd();
}

void CompileOutline(GLuint list, const PolygonGlyph& glyph, float extrusion, int format) {
  glNewList(list, GL_COMPILE);
  if (glyph.loaded) {
    if (format == WGL_FONT_LINES) {
      Lines(glyph, extrusion);
    } else {
      FrontFace(glyph);
      if (extrusion > 0) Extrusion(glyph, extrusion);
      // Calling the list changes the caller's GL state, so the flag is put back to GL's default
      // instead of staying at that of the last vertex.
      glEdgeFlag(GL_TRUE);
    }
    // Moves the pen for the next glyph, so a string drawn with glCallLists lines up. The move
    // stays in the current matrix, and callers that need the old position must save it.
    glTranslatef(glyph.advance, 0, 0);
  }
  glEndList();
}

GLYPHMETRICSFLOAT MetricsOf(const PolygonGlyph& glyph) {
  GLYPHMETRICSFLOAT m{};
  m.gmfBlackBoxX = glyph.maxX - glyph.minX;
  m.gmfBlackBoxY = glyph.maxY - glyph.minY;
  // The origin is the upper left corner of the black box, hence minX paired with maxY.
  m.gmfptGlyphOrigin = {glyph.minX, glyph.maxY};
  m.gmfCellIncX = glyph.advance;
  m.gmfCellIncY = 0;
  return m;
}

}  // namespace

// Returns null both for an unknown device context and when no font was selected before. The target
// stores the bare pointer without owning the font, so the font must outlive its selection.
const ks::gdi::FontFace* SelectFont(HDC dc, const ks::gdi::FontFace* font) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  Target* target = state.Find(dc);
  if (!target) return nullptr;
  const ks::gdi::FontFace* previous = target->font;
  target->font = font;
  return previous;
}

}  // namespace ks::gl

using namespace ks::gl;

// Lists are numbered from listBase by position, not by character code: first 65, count 3 and
// listBase 1000 put code 65 in list 1000 and code 67 in list 1002. A count of 0 succeeds and
// builds nothing.
BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase) {
  const ks::gdi::FontFace* font = FontForLists("wglUseFontBitmapsA", dc, first, count);
  if (!font) return FALSE;
  // The bitmaps are unpacked when the lists are compiled: tightly packed rows.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  // The unpack settings belong to the caller, so they are pushed before and popped after the loop.
  // An alignment of 1 drops padding between rows, and a row length of 0 takes the glyph's own
  // width.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  for (DWORD i = 0; i < count; ++i)
    CompileBitmap(listBase + i, CachedBitmapGlyph(*font, static_cast<unsigned char>(first + i)));
  glPopClientAttrib();
  return TRUE;
}

BOOL wglUseFontOutlinesA(HDC dc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation, FLOAT extrusion,
                         int format, GLYPHMETRICSFLOAT* metrics) {
  const ks::gdi::FontFace* font = FontForLists("wglUseFontOutlinesA", dc, first, count);
  if (!font) return FALSE;
  // Written as negated comparisons so that a NaN is refused too.
  if (!(deviation >= 0) || !(extrusion >= 0) || (format != WGL_FONT_LINES && format != WGL_FONT_POLYGONS))
    return Fail("wglUseFontOutlinesA: negative deviation or extrusion, or an unknown format");
  for (DWORD i = 0; i < count; ++i) {
    const PolygonGlyph& glyph = CachedPolygonGlyph(*font, static_cast<unsigned char>(first + i), deviation);
    CompileOutline(listBase + i, glyph, extrusion, format);
    // Indexed from 0 like the lists, so metrics needs room for count entries and metrics[0]
    // describes the character first.
    if (metrics) metrics[i] = MetricsOf(glyph);
  }
  return TRUE;
}
