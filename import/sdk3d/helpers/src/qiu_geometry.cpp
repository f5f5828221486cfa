/*
 * Orders colours and builds or reverses polyline pieces. The colour order ranks NaN above numbers
 * instead of leaving it unordered, so it stays usable as the key order of a map. Start and end are
 * copies of the outer points, so Reverse swaps them along with the list.
 */
#include "import/sdk3d/helpers/qiu_geometry.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// -1, 0 or 1 with every NaN above every number and equal to the others.
int Compare(float a, float b) {
  const bool nanA = std::isnan(a), nanB = std::isnan(b);
  // With plain < a NaN would seem equal to every number, though 1 and 2 still differ, and the
  // order would break.
  if (nanA || nanB) return nanA == nanB ? 0 : nanA ? 1 : -1;
  return a < b ? -1 : b < a ? 1 : 0;
}

}  // namespace

bool Qiu_ColorLess::operator()(const Qiu_Color& a, const Qiu_Color& b) const {
  if (int c = Compare(a.r, b.r)) return c < 0;
  if (int c = Compare(a.g, b.g)) return c < 0;
  if (int c = Compare(a.b, b.b)) return c < 0;
  return a.style < b.style;
}

Qiu_PolyElement::Qiu_PolyElement(const Qiu_PolyLine& line) : Qiu_PolyElement(line.Points()) {}

Qiu_PolyElement::Qiu_PolyElement(std::vector<Qiu_Point> pts) : points(std::move(pts)) {
  if (points.empty()) return;
  start = points.front();
  end = points.back();
}

void Qiu_PolyElement::Reverse() {
  std::swap(start, end);
  std::reverse(points.begin(), points.end());
}
