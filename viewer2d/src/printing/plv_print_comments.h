// The font of a printed page's comment lines: the face of the default GUI
// font (the system font's when it has none), 10 points, regular. Printing
// draws the lines with it (CPlover::DrawPrintComments) and PrintFitPage
// reserves their height.
//
//   const float height = plover::PlvCommentFontHeight(600.0f);   // device pixels of one line
#pragma once

#include <memory>

#include "platform/gdiplus/text.h"

namespace plover {

std::unique_ptr<Gdiplus::Font> PlvCommentFont();
// One line of the comment font at dpi, in pixels of that resolution.
float PlvCommentFontHeight(float dpi);

}  // namespace plover
