// Shortening a line of text with "..." so that it fits a width, as GDI+'s
// path-ellipsis trimming does: the ellipsis goes in the middle, and a
// path keeps as much of its last "\"- or "/"-separated part as fits.
//
//   std::u16string shown = Gdiplus::PathEllipsis(u"C:\\work\\parts\\bracket.3D", 80,
//                                               [&](std::u16string_view s) { return face.Measure(s).width; });
//
// `width` measures a candidate; every line of a text (split at LF) is
// shortened on its own. A line that fits is kept whole; when not even
// "..." fits the line becomes empty. Surrogate pairs are never split.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Gdiplus {

using TextWidth = std::function<double(std::u16string_view)>;

std::u16string PathEllipsis(std::u16string_view text, double room, const TextWidth& width);

}  // namespace Gdiplus
