// The process-wide store of glyph images and tessellated glyph outlines
// from which the wgl font calls build their display lists: each glyph is
// rasterised or tessellated once per font, code and deviation, and kept
// for the life of the process (entries are never removed, so the answers
// stay valid).
#pragma once

#include <array>
#include <vector>

#include "platform/gdi/font_face.h"

namespace ks::gl {

// A 1-bit glyph laid out for glBitmap: rows bottom-up, (width + 7) / 8
// bytes a row, and the bitmap origin relative to the glyph's lower left.
struct BitmapGlyph {
  bool loaded = false;
  int width = 0;
  int rows = 0;
  float originX = 0;
  float originY = 0;
  float advance = 0;
  std::vector<uint8_t> bits;
};

// A glyph outline as front-face triangles (counter-clockwise seen from +z,
// each vertex with the edge flag of the edge it starts) and its contours.
struct PolygonGlyph {
  struct Vertex {
    float x;
    float y;
    bool boundary;
  };
  bool loaded = false;
  std::vector<Vertex> triangles;
  std::vector<std::vector<std::array<float, 2>>> contours;
  float advance = 0;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// The glyph of a Western code-page byte in `font`.
const BitmapGlyph& CachedBitmapGlyph(const ks::gdi::FontFace& font, unsigned char code);
const PolygonGlyph& CachedPolygonGlyph(const ks::gdi::FontFace& font, unsigned char code, float deviation);

}  // namespace ks::gl
