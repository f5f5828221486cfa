/*
 * Turns font glyphs into what OpenGL can draw, 1-bit images or triangles, and keeps them in one
 * process-wide store. A lookup locks the store, finds the slot and builds the glyph there if it is
 * empty, so other threads wait while a glyph is built. Images come from Rasterise; polygons come
 * from Outline, which gathers contours and bounds and has Tessellate fill in the triangles through
 * GLU callbacks.
 */
#include "platform/gl/src/glyph_cache.h"

// The layer's headers come first: they define the calling-convention
// markers that the OpenGL headers only fill in when missing.
#include "platform/base/codepage.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace ks::gl {
namespace {

struct FontGlyphs {
  // An empty slot was never asked for. A glyph that failed fills its slot with `loaded` false, so
  // it is not tried again.
  std::array<std::unique_ptr<BitmapGlyph>, 256> bitmaps;
  // Deviations are compared exactly, so two nearly equal values each get their own table.
  std::map<float, std::array<std::unique_ptr<PolygonGlyph>, 256>> polygons;  // by deviation
};

struct Store {
  std::mutex lock;
  std::map<std::string, FontGlyphs> fonts;  // by FontFace::Key
  static Store& Get() {
    static Store store;
    return store;
  }
};

BitmapGlyph Rasterise(const ks::gdi::FontFace& font, unsigned char code) {
  BitmapGlyph glyph;
  ks::gdi::MonoGlyph image;
  if (!font.RenderMonoGlyph(ks::Cp1252ToWide(code), &image)) return glyph;
  glyph.loaded = true;
  glyph.width = image.width;
  glyph.rows = image.rows;
  // glBitmap measures the origin from the image's lower left corner, hence the change of sign:
  // with left 2 the origin is -2 and the image starts two pixels right of the raster position.
  // With 10 rows and top 8, originY is 2, so two rows lie below the baseline.
  glyph.originX = static_cast<float>(-image.left);
  glyph.originY = static_cast<float>(image.rows - image.top);
  glyph.advance = static_cast<float>(image.advance);
  // Rounded up to whole bytes: a glyph 9 pixels wide takes 2 bytes a row.
  const size_t rowBytes = (image.width + 7) / 8;
  glyph.bits.resize(image.bits.size());
  // The rows are reversed for glBitmap: of 10 rows, row 0 is copied to row 9.
  for (int row = 0; row < image.rows; ++row)
    std::copy_n(image.bits.begin() + row * rowBytes, rowBytes, glyph.bits.begin() + (image.rows - 1 - row) * rowBytes);
  return glyph;
}

// What the GLU tessellator hands back while it triangulates one glyph:
// with an edge-flag callback it emits separate triangles only.
struct Tessellation {
  std::deque<std::array<GLdouble, 3>> points;  // stable addresses for GLU
  std::vector<PolygonGlyph::Vertex> triangles;
  bool boundary = true;
  bool failed = false;
};

// GLU reports the flag only when it changes, so the value is kept and OnVertex stamps it on each
// vertex that follows.
void GLAPIENTRY OnEdgeFlag(GLboolean flag, void* data) { static_cast<Tessellation*>(data)->boundary = flag != GL_FALSE; }

void GLAPIENTRY OnVertex(void* vertex, void* data) {
  auto* t = static_cast<Tessellation*>(data);
  const auto* p = static_cast<const GLdouble*>(vertex);
  t->triangles.push_back({static_cast<float>(p[0]), static_cast<float>(p[1]), t->boundary});
}

// GLU asks for a new vertex where edges cross or points merge. It joins the same deque as the
// outline's points, so its address holds until the tessellation ends.
void GLAPIENTRY OnCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data) {
  auto* t = static_cast<Tessellation*>(data);
  t->points.push_back({coords[0], coords[1], 0.0});
  *out = t->points.back().data();
}

void GLAPIENTRY OnError(GLenum, void* data) { static_cast<Tessellation*>(data)->failed = true; }

void GLAPIENTRY OnBegin(GLenum, void*) {}
void GLAPIENTRY OnEnd(void*) {}

// Reverses the triangles the tessellator wound clockwise, keeping each
// edge's flag with its edge.
void MakeCounterClockwise(std::vector<PolygonGlyph::Vertex>& triangles) {
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    PolygonGlyph::Vertex& a = triangles[i];
    PolygonGlyph::Vertex& b = triangles[i + 1];
    PolygonGlyph::Vertex& c = triangles[i + 2];
    // Twice the signed area, negative when clockwise: (0,0), (0,1), (1,0) gives 0 - 1 = -1 and is
    // reversed. Triangles of zero area are left as they are.
    const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area >= 0) continue;
    // a->b, b->c, c->a become a->c, c->b, b->a.
    const bool ab = a.boundary, bc = b.boundary, ca = c.boundary;
    std::swap(b, c);
    a.boundary = ca;
    b.boundary = bc;  // now c: edge c->b was b->c
    c.boundary = ab;  // now b: edge b->a was a->b
  }
}

bool Tessellate(const ks::gdi::GlyphOutline& outline, PolygonGlyph& glyph) {
  GLUtesselator* tess = gluNewTess();
  if (!tess) return false;
  Tessellation t;
  using Callback = void(GLAPIENTRY*)();
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(OnBegin));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<Callback>(OnEnd));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(OnEdgeFlag));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(OnVertex));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(OnCombine));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(OnError));
  // Overlapping contours that run the same way merge into one filled shape, while a contour
  // running the opposite way inside another cuts a hole.
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
  gluTessNormal(tess, 0, 0, 1);
  gluTessBeginPolygon(tess, &t);
  for (const auto& contour : outline.contours) {
    gluTessBeginContour(tess);
    for (const auto& p : contour) {
      t.points.push_back({p.x, p.y, 0.0});
      // The pointer is passed twice, as the coordinates and as the data OnVertex gets back. GLU
      // may hold it until gluTessEndPolygon, so the points must not move before then.
      gluTessVertex(tess, t.points.back().data(), t.points.back().data());
    }
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
  // Checked only after the tessellator is deleted, so a failure leaks nothing, and the glyph gets
  // no partial triangles.
  if (t.failed) return false;
  MakeCounterClockwise(t.triangles);
  glyph.triangles = std::move(t.triangles);
  return true;
}

PolygonGlyph Outline(const ks::gdi::FontFace& font, unsigned char code, float deviation) {
  PolygonGlyph glyph;
  ks::gdi::GlyphOutline outline;
  if (!font.OutlineGlyph(ks::Cp1252ToWide(code), deviation, &outline)) return glyph;
  glyph.advance = static_cast<float>(outline.advance);
  // The bounds start from the first point and not from 0: a glyph spanning x 2 to 5 gets minX 2. A
  // glyph without points, such as a space, keeps zero bounds.
  bool first = true;
  for (const auto& contour : outline.contours) {
    auto& out = glyph.contours.emplace_back();
    for (const auto& p : contour) {
      const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
      out.push_back({x, y});
      glyph.minX = first ? x : std::min(glyph.minX, x);
      glyph.maxX = first ? x : std::max(glyph.maxX, x);
      glyph.minY = first ? y : std::min(glyph.minY, y);
      glyph.maxY = first ? y : std::max(glyph.maxY, y);
      first = false;
    }
  }
  glyph.loaded = Tessellate(outline, glyph);
  return glyph;
}

}  // namespace

const BitmapGlyph& CachedBitmapGlyph(const ks::gdi::FontFace& font, unsigned char code) {
  Store& store = Store::Get();
  std::lock_guard guard(store.lock);
  auto& slot = store.fonts[font.Key()].bitmaps[code];
  if (!slot) slot = std::make_unique<BitmapGlyph>(Rasterise(font, code));
  return *slot;
}

const PolygonGlyph& CachedPolygonGlyph(const ks::gdi::FontFace& font, unsigned char code, float deviation) {
  Store& store = Store::Get();
  std::lock_guard guard(store.lock);
  auto& slot = store.fonts[font.Key()].polygons[deviation][code];
  if (!slot) slot = std::make_unique<PolygonGlyph>(Outline(font, code, deviation));
  return *slot;
}

}  // namespace ks::gl
