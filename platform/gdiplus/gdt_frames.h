// The framed GD&T family ("P22 GDT Frames") laid out: a run of its codes
// becomes boxed compartments. Each character is drawn boxed, its sign (the
// GD&T letters' map, as "P22 GDT No Frames" shows them) between a top and a
// bottom rule over its advance:
//
//   start of a run, "["   opens the frame (its left wall)
//   "|", "\"              divides compartments (a full-height wall)
//   "]"                   closes the frame (its right wall); so does the run's end
//   "`"                   an empty compartment padding
//
// so "n\w0.05m``|`A]" is one frame of three compartments (the position
// sign; ⌀ 0.05 Ⓜ; A) and "|`A`|" a boxed letter. MeasureString and
// DrawString both lay runs out here, so what is measured is what is drawn.
//
//   FramedLine line = LayOutFramedLine(u"n\\w0.05m]", em, [&](auto signs) { return Width(signs); });
//   for (const FramedLine::Sign& s : line.signs) Draw(s.text, s.x, line.signTop);
//   for (double x : line.walls) FillRect(x, line.boxTop, line.stroke, line.boxHeight);
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/export.h"

namespace Gdiplus {

// One line of a framed run, in pixels from the line's top-left corner.
struct FramedLine {
  struct Sign {
    double x = 0;
    std::u16string text;  // signs as the glyph face shows them
  };
  struct Rule {
    double left = 0, right = 0;  // a top and a bottom rule between these
  };
  std::vector<Sign> signs;
  std::vector<double> walls;  // left edges of the full-height lines
  std::vector<Rule> rules;
  double width = 0;
  double boxTop = 0;     // the frame's top below the line's top
  double boxHeight = 0;  // the frame's height, walls included
  double stroke = 0;     // the width of walls and rules
  double signTop = 0;    // where the glyph face's cell starts, given its ascent
};

// Width of signs in pixels at the em the line is laid out for.
using SignAdvance = std::function<double(std::u16string_view signs)>;

// One line (no CR or LF) of the framed family's codes at `em` pixels;
// `ascent` is the glyph face's ascent in pixels, which places the signs.
KS_PLATFORM_API FramedLine LayOutFramedLine(std::u16string_view codes, double em, double ascent,
                                            const SignAdvance& advance);

}  // namespace Gdiplus
