/*
 * Splits text into lines, has LayOutFramedLine place the signs and frames of each, and paints them
 * into a byte mask or through cairo. LayOutFramedText builds the FramedText that measuring and
 * drawing then read; drawing needs the same face, since the sign positions come from its widths.
 * Frames pass through ForEachBar for measuring and for both kinds of drawing, so all three share
 * one rounding to whole pixels.
 */
#include "platform/gdiplus/src/framed_text.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/vector_text.h"

namespace Gdiplus {
namespace {

// A wall or rule as whole pixels: at least one wide.
struct Bar {
  // Relative to the text's top-left corner; the drawing functions add their own x and y.
  int left, top, width, height;
};

template <class Use>
void ForEachBar(const FramedText& text, Use use) {
  for (size_t i = 0; i < text.lines.size(); ++i) {
    const FramedLine& line = text.lines[i];
    const double lineTop = static_cast<double>(i) * text.lineHeight;
    // A stroke of 0.3 rounds to 0 and is raised to 1, so thin frames don't vanish.
    const int stroke = std::max(1, static_cast<int>(std::lround(line.stroke)));
    const int top = static_cast<int>(std::lround(lineTop + line.boxTop));
    const int height = std::max(stroke, static_cast<int>(std::lround(line.boxHeight)));
    for (double wall : line.walls) use(Bar{static_cast<int>(std::lround(wall)), top, stroke, height});
    for (const FramedLine::Rule& rule : line.rules) {
      const int left = static_cast<int>(std::lround(rule.left));
      // Both edges are rounded before subtracting, so a rule ends on the pixel where a wall at the
      // same position starts: 10.4 to 20.6 gives left 10, width 11.
      const int width = std::max(stroke, static_cast<int>(std::lround(rule.right)) - left);
      use(Bar{left, top, width, stroke});
      // The lower rule lies inside the box: top 2, height 20 and stroke 1 put it on row 21, the
      // walls' last.
      use(Bar{left, top + height - stroke, width, stroke});
    }
  }
}

}  // namespace

ks::gdi::TextExtent FramedText::Extent() const {
  double width = 0;
  for (const FramedLine& line : lines) width = std::max(width, line.width);
  return {static_cast<int>(std::ceil(width)), static_cast<int>(lines.size()) * lineHeight};
}

// Starts from the layout height and grows where a frame reaches below it.
int FramedText::InkHeight() const {
  int bottom = Extent().height;
  ForEachBar(*this, [&](const auto& bar) { bottom = std::max(bottom, bar.top + bar.height); });
  return bottom;
}

FramedText LayOutFramedText(std::u16string_view text, const ks::gdi::FontFace& face, double em) {
  FramedText framed;
  framed.lineHeight = face.Height();
  const SignAdvance advance = [&](std::u16string_view signs) { return double(face.Measure(signs).width); };
  // The <= gives text that ends in a break a last empty line: "A\n" makes two.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    framed.lines.push_back(LayOutFramedLine(text.substr(start, end - start), em, face.Ascent(), advance));
    if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ++end;
    start = end + 1;
  }
  // The loop has made one empty line even for empty text; dropping it makes the extent 0 by 0.
  if (text.empty()) framed.lines.clear();
  return framed;
}

void DrawFramedText(const FramedText& text, const ks::gdi::FontFace& face, uint8_t* mask, int width, int height,
                    int x, int y) {
  for (size_t i = 0; i < text.lines.size(); ++i) {
    const FramedLine& line = text.lines[i];
    const int top = y + static_cast<int>(i) * text.lineHeight + static_cast<int>(std::lround(line.signTop));
    for (const FramedLine::Sign& sign : line.signs)
      face.Draw(sign.text, mask, width, height, x + static_cast<int>(std::lround(sign.x)), top);
  }
  ForEachBar(text, [&](const Bar& bar) {
    // Clipping can leave x1 below x0 for a bar outside the mask, hence the test before the fill.
    const int x0 = std::max(0, x + bar.left), x1 = std::min(width, x + bar.left + bar.width);
    const int y0 = std::max(0, y + bar.top), y1 = std::min(height, y + bar.top + bar.height);
    for (int r = y0; r < y1; ++r)
      if (x1 > x0) std::fill(mask + static_cast<size_t>(r) * width + x0, mask + static_cast<size_t>(r) * width + x1, 255);
  });
}

void DrawFramedVector(cairo_t* cr, const FramedText& text, const ks::gdi::FontFace& face, double x, double y) {
  for (size_t i = 0; i < text.lines.size(); ++i) {
    const FramedLine& line = text.lines[i];
    for (const FramedLine::Sign& sign : line.signs)
      ks::gdi::DrawVectorText(cr, face, sign.text, x + sign.x, y + static_cast<double>(i) * text.lineHeight + line.signTop);
  }
  ForEachBar(text, [&](const Bar& bar) { cairo_rectangle(cr, x + bar.left, y + bar.top, bar.width, bar.height); });
  // One fill paints all the bars, along with any path already open on cr.
  cairo_fill(cr);
}

}  // namespace Gdiplus
