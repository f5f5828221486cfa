/*
 * Compiles font glyphs into OpenGL display lists through the wgl font calls, which read whichever
 * font is selected into the device context. Raster glyphs are built one byte value at a time and
 * remembered per size, so a repeated text costs only a bitset test. Outline glyphs are built in
 * one block.
 */
#include "renderer/src/text/text_lists.h"

#include <vector>

#include "platform/gl/wgl_font.h"
#include "viewer3d/gl/gl_raster_fonts.h"

namespace ksg {
namespace {

// Selects a font into the device context for one build and restores the
// previous selection afterwards.
class FontSelection {
 public:
  FontSelection(HDC dc, const ks::gdi::FontFace* font) : dc_(dc), previous_(ks::gl::SelectFont(dc, font)) {}
  ~FontSelection() { ks::gl::SelectFont(dc_, previous_); }
  FontSelection(const FontSelection&) = delete;
  FontSelection& operator=(const FontSelection&) = delete;

 private:
  HDC dc_;
  const ks::gdi::FontFace* previous_;
};

}  // namespace

bool RasterGlyphLists::Ensure(HDC dc, int sizeIndex, const char* bytes, int count) {
  if (sizeIndex < 0 || sizeIndex >= kRasterFontCount) return false;
  std::bitset<kGlyphListCount>& tried = tried_[sizeIndex];
  std::bitset<kGlyphListCount> wanted;
  // The cast keeps bytes from 128 up from becoming negative indices where char is signed.
  for (int i = 0; i < count; ++i) wanted.set(static_cast<unsigned char>(bytes[i]));
  wanted &= ~tried;
  if (wanted.none()) return true;
  // Marked before the font is fetched, so bytes whose build fails are not attempted again on each
  // draw.
  tried |= wanted;
  const ks::gdi::FontFace* font = GetRasterFont(sizeIndex);
  if (!font) return false;
  FontSelection selected(dc, font);
  bool built = true;
  // The wgl call stands left of the &&, so one failed glyph does not stop the later ones.
  for (int code = 0; code < kGlyphListCount; ++code)
    if (wanted.test(code))
      built = wglUseFontBitmapsA(dc, code, 1, RasterFontListBase(sizeIndex) + code) && built;
  return built;
}

bool BuildOutlineFontList(HDC dc) {
  const ks::gdi::FontFace* font = GetRasterFont(0);
  if (!font) return true;
  FontSelection selected(dc, font);
  std::vector<GLYPHMETRICSFLOAT> metrics(kGlyphListCount);  // asked for, then not needed
  return wglUseFontOutlinesA(dc, 0, kGlyphListCount, kOutlineFontListBase, kOutlineDeviation, kOutlineExtrusion,
                             WGL_FONT_POLYGONS, metrics.data()) != FALSE;
}

}  // namespace ksg
