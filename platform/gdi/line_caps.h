// Where the line caps of its own shape that a pen carries (GDI+'s custom
// caps: adjustable arrows and caps drawn by paths) lie at a line's end,
// shared by everything that draws or records them, so that each draws the
// same head.
//
//   const auto corners = ks::gdi::ArrowHeadCorners(from, tip, 4 * w, 4 * w, 0);
//   // fill the polygon of the corners in the pen's colour
//   const ks::gdi::CapPoint p = ks::gdi::PlaceCapPoint(from, tip, w * widthScale, x, y);
//
// A cap's own frame has the line's end at its origin and its y axis along
// the line, pointing on past the end; x runs across it.
#pragma once

#include <cmath>
#include <optional>
#include <vector>

namespace ks::gdi {

struct CapPoint {
  double x = 0, y = 0;
};

// The cap's frame at `tip` of a line coming from `from`: the unit vector
// along the line past its end; none when the two points coincide.
inline std::optional<CapPoint> CapDirection(CapPoint from, CapPoint tip) {
  const double dx = tip.x - from.x, dy = tip.y - from.y, length = std::hypot(dx, dy);
  if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
  return CapPoint{dx / length, dy / length};
}

// A point (x, y) of the cap's frame, in units of `scale` (the pen's width
// times the cap's width scale), placed at `tip`.
inline CapPoint PlaceCapPoint(CapPoint tip, CapPoint direction, double scale, double x, double y) {
  return {tip.x + (direction.x * y + direction.y * x) * scale, tip.y + (direction.y * y - direction.x * x) * scale};
}

// The outline of an adjustable arrow head with its point at `tip`: `height`
// long along the line and `width` across its base, the middle of its base
// moved `inset` towards the point (a swallow-tail; none at 0). Empty when
// the line has no direction there.
inline std::vector<CapPoint> ArrowHeadCorners(CapPoint from, CapPoint tip, double width, double height,
                                              double inset) {
  const std::optional<CapPoint> d = CapDirection(from, tip);
  if (!d || !std::isfinite(width + height + inset)) return {};
  std::vector<CapPoint> corners = {tip, PlaceCapPoint(tip, *d, 1, width / 2, -height)};
  if (inset != 0) corners.push_back(PlaceCapPoint(tip, *d, 1, 0, inset - height));
  corners.push_back(PlaceCapPoint(tip, *d, 1, -width / 2, -height));
  return corners;
}

}  // namespace ks::gdi
