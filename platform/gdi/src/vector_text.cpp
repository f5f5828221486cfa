/*
 * Draws text through cairo with the face's own font file, scaled to the face's cell height and
 * split into lines here because cairo_show_text does not break lines. The context's font settings
 * are saved and put back.
 */
#include "platform/gdi/vector_text.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "platform/base/wstr.h"

namespace ks::gdi {
namespace {

cairo_font_face_t* FaceFromFile(const std::string& path) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(path.c_str()));
  FcPatternAddInteger(pattern, FC_INDEX, 0);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
  FcPatternDestroy(pattern);
  return face;
}

}  // namespace

void DrawVectorText(cairo_t* cr, const FontFace& face, std::u16string_view text, double x, double y) {
  if (text.empty() || face.Height() <= 0) return;
  cairo_font_face_t* font = FaceFromFile(face.FilePath());
  cairo_save(cr);
  cairo_set_font_face(cr, font);
  // Sized so that a line takes the face's cell height, as the masks do.
  cairo_set_font_size(cr, face.Height());
  cairo_font_extents_t extents;
  cairo_font_extents(cr, &extents);
  const double cell = extents.ascent + extents.descent;
  // A font of size 20 whose cell measures 25 is set to 20 * 20 / 25 = 16, which brings the cell to
  // 20.
  if (cell > 0) cairo_set_font_size(cr, face.Height() * face.Height() / cell);
  size_t start = 0;
  // The test includes start == size, so text ending in a break gets a last empty line and the loop
  // still ends.
  for (int line = 0; start <= text.size(); ++line) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    const std::string utf8 = ToUtf8(text.substr(start, end - start));
    // Cairo places text by its baseline, so the ascent is added to the top of the line.
    cairo_move_to(cr, x, y + face.Ascent() + static_cast<double>(line) * face.Height());
    cairo_show_text(cr, utf8.c_str());
    // A CR LF pair counts as one break.
    if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ++end;
    start = end + 1;
  }
  cairo_restore(cr);
  cairo_font_face_destroy(font);
}

}  // namespace ks::gdi
