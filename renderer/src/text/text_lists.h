// The glyph display lists of a world's context: bitmap glyphs of the five
// raster font sizes for raster texts and polygon glyphs of the outline font
// for stroke texts, one list per byte of the Western code page.
//
// Each raster size has 256 lists from kRasterFontListBase + 256 x size
// index, and the outline lists begin past the last raster list, so no kind
// takes another's numbers; the builders and the text drawing read the same
// constants. Both kinds are built with the world's context current, on its
// device context, when a text first needs them: a raster glyph list when
// the world first draws that byte in that size, the outline lists when it
// draws its first stroke text. A picture that shows no text (a snapshot,
// a one-shot image) is spared opening the fonts and compiling their
// glyphs. A failed build leaves the rest of that kind unbuilt, and texts
// drawn through missing lists draw nothing.
#pragma once

#include <bitset>

#include "platform/gl/handles.h"

namespace ksg {

constexpr int kGlyphListCount = 256;
constexpr int kRasterFontCount = 5;
constexpr int kRasterFontListBase = 1000;
constexpr int kRasterFontListStride = kGlyphListCount;
constexpr int kOutlineFontListBase = kRasterFontListBase + kRasterFontCount * kRasterFontListStride;
// The outline glyphs: curves as their chords (deviation in em) and 10 em
// of extrusion behind the face.
constexpr float kOutlineDeviation = 10.0f;
constexpr float kOutlineExtrusion = 10.0f;

// The first list of the raster font of a size index (0..4).
constexpr int RasterFontListBase(int sizeIndex) { return kRasterFontListBase + kRasterFontListStride * sizeIndex; }

// The raster glyph lists one world's context holds, built a byte at a
// time as texts need them:
//
//   world->rasterLists.Ensure(dc, size, glyphs.bytes, glyphs.count);
//   glListBase(ksg::RasterFontListBase(size));  glCallLists(...);
class RasterGlyphLists {
 public:
  // Builds the lists of the bytes of the size (0..4) that this context
  // has not built or tried yet; false when the font or a list could not
  // be made (those bytes are not tried again).
  bool Ensure(HDC dc, int sizeIndex, const char* bytes, int count);

 private:
  std::bitset<kGlyphListCount> tried_[kRasterFontCount];
};

bool BuildOutlineFontList(HDC dc);

}  // namespace ksg
