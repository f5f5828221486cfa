// Text drawn as text on a vector surface (a virtual printer's PDF page),
// so that the page keeps its words and readers can search and copy them;
// pixel surfaces keep the coverage masks of FontFace.
#pragma once

#include <string_view>

#include "platform/base/export.h"
#include "platform/gdi/font_face.h"

typedef struct _cairo cairo_t;

namespace ks::gdi {

// The text's lines (split as FontFace::Measure splits them) with the first
// line's cell top-left at (x, y) in the context's units, in the current
// source, with the face's font file at its cell height.
KS_PLATFORM_API void DrawVectorText(cairo_t* cr, const FontFace& face, std::u16string_view text, double x,
                                    double y);

}  // namespace ks::gdi
