// Text of the framed GD&T family (gdt_frames.h) at one face's size: its
// lines laid out and drawn into a coverage mask or on a vector surface, so
// DrawString's raster and vector targets draw the same frames.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gdi/font_face.h"
#include "platform/gdiplus/gdt_frames.h"

namespace Gdiplus {

struct FramedText {
  std::vector<FramedLine> lines;  // one per line of the text, a cell height apart
  int lineHeight = 0;
  // The layout box (as MeasureString gives it) and the pixels drawing needs.
  ks::gdi::TextExtent Extent() const;
  int InkHeight() const;
};

// The text's lines (split at CR, LF or CR LF) at the face's `em` pixels.
FramedText LayOutFramedText(std::u16string_view text, const ks::gdi::FontFace& face, double em);
// Adds the frames and signs with their top-left corner at (x, y) to a mask
// of width x height bytes, rows top-down, clipped to it.
void DrawFramedText(const FramedText& text, const ks::gdi::FontFace& face, uint8_t* mask, int width, int height,
                    int x, int y);
// The same in cairo's current source, for vector surfaces.
void DrawFramedVector(cairo_t* cr, const FramedText& text, const ks::gdi::FontFace& face, double x, double y);

}  // namespace Gdiplus
