// The glyph display lists of a world's context: bitmap glyphs of the five
// raster font sizes (bases 1000 + 255 x size index) and polygon glyphs of
// the outline font (base 2000). Glyph lists need the window layer's fonts,
// which are not available yet: both builders build nothing and answer
// false, and texts drawn through the lists draw nothing.
#pragma once

#include "platform/gl/handles.h"

namespace ksg {

constexpr int kRasterFontListBase = 1000;
constexpr int kRasterFontListStride = 255;
constexpr int kOutlineFontListBase = 2000;

bool BuildRasterFontLists(HDC dc);
bool BuildOutlineFontList(HDC dc);

}  // namespace ksg
