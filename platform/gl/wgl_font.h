// Glyph display lists of a font, shaped as the wgl font calls: select a
// font into a device context of this layer, make a context current on it,
// then build one list per character code.
//
//   ks::gl::SelectFont(dc, GL_RasterFonts::GetFixedFont(0));
//   wglUseFontBitmapsA(dc, 0, 256, 1000);           // glBitmap glyphs
//   wglUseFontOutlinesA(dc, 0, 256, 3000, 0.01f, 0.0f, WGL_FONT_POLYGONS, nullptr);
//   glListBase(1000); glCallLists(n, GL_UNSIGNED_BYTE, bytes);
//
// Character codes are bytes of the Western code page (platform/base/codepage.h).
// A bitmap list draws the 1-bit glyph at the raster position and moves the
// raster position by the glyph's advance, the same whole-pixel advance the
// font's Measure adds. An outline list draws the glyph in em units (the em
// square is 1.0) on the z = 0 plane, its front faces counter-clockwise with
// normal +z (and, with an extrusion, a back face at z = -extrusion and the
// side walls), then translates by the advance. Polygon lists carry edge
// flags, so line polygon mode draws the outline only.
//
// Glyph images and tessellations are made once per process for each font
// and code and replayed into every context that asks for them. Failing
// calls return FALSE and ks::gl::LastFailure() says why.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gl/handles.h"

namespace ks::gdi {
class FontFace;
}

struct POINTFLOAT {
  FLOAT x;
  FLOAT y;
};

// The placement of one outline glyph, in em units.
struct GLYPHMETRICSFLOAT {
  FLOAT gmfBlackBoxX;
  FLOAT gmfBlackBoxY;
  POINTFLOAT gmfptGlyphOrigin;  // upper-left corner of the black box
  FLOAT gmfCellIncX;
  FLOAT gmfCellIncY;
};

#define WGL_FONT_LINES 0
#define WGL_FONT_POLYGONS 1

// Codes first .. first + count - 1 (all below 256) into lists listBase + 0 ..
KS_PLATFORM_API BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase);
// `deviation`: the largest distance, in em, of a chord from the curve it
// replaces (0: one design unit of the font); `extrusion` >= 0 in em;
// `metrics`: null or `count` records to fill.
KS_PLATFORM_API BOOL wglUseFontOutlinesA(HDC dc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation,
                                         FLOAT extrusion, int format, GLYPHMETRICSFLOAT* metrics);

namespace ks::gl {

// Selects the font the two calls read into a device context of this
// layer (the font stays the caller's and must outlive the selection);
// answers the font selected before, null at first or for an unknown
// device context.
KS_PLATFORM_API const ks::gdi::FontFace* SelectFont(HDC dc, const ks::gdi::FontFace* font);

}  // namespace ks::gl
