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

bool BuildRasterFontLists(HDC dc) {
  for (int i = 0; i < kRasterFontCount; ++i) {
    const ks::gdi::FontFace* font = GetRasterFont(i);
    if (!font) return false;
    FontSelection selected(dc, font);
    if (!wglUseFontBitmapsA(dc, 0, kGlyphListCount, RasterFontListBase(i))) return false;
  }
  return true;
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
