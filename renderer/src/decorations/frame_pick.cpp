/*
 * Tests the origin first so that it wins over the axes, then projects the pointer onto each axis,
 * sorts the feet that land on their segments and matches the first near one back to its axis by
 * coordinates.
 */
#include "renderer/src/decorations/frame_pick.h"

#include <cmath>

#include "renderer/src/decorations/gl_pick_point_set.h"

namespace ksg {
namespace {

constexpr double kPickPixels = 4.0;
constexpr double kShortestAxis = 0.00001;
constexpr double kSamePoint = 1e-8;

bool Same(const GP_Point<double>& a, const GP_Point<double>& b) {
  return std::abs(a.x - b.x) <= kSamePoint && std::abs(a.y - b.y) <= kSamePoint && std::abs(a.z - b.z) <= kSamePoint;
}

}  // namespace

ReferenceFrame_Picking PickFramePart(WindowPoint pointer, WindowPoint origin, const WindowPoint axisEnds[3]) {
  if (origin.x - kPickPixels < pointer.x && pointer.x < origin.x + kPickPixels && origin.y - kPickPixels < pointer.y &&
      pointer.y < origin.y + kPickPixels)
    return KSG_RF_PICKORG;
  GL_PickPointSet candidates;
  GP_Point<double> feet[3];
  bool onSegment[3] = {false, false, false};
  for (int a = 0; a < 3; ++a) {
    const double dx = axisEnds[a].x - origin.x, dy = axisEnds[a].y - origin.y;
    const double length = std::hypot(dx, dy);
    // Also keeps the divisions by length below away from zero.
    if (length <= kShortestAxis) continue;
    // Signed pixels along the axis: origin (100, 100), end (200, 100) and pointer (150, 103) give
    // t = 50 and foot (150, 100), 3 pixels off, near enough.
    const double t = ((pointer.x - origin.x) * dx + (pointer.y - origin.y) * dy) / length;
    feet[a] = GP_Point<double>(origin.x + t * dx / length, origin.y + t * dy / length, 0.0);
    if (t < 0 || t >= length) continue;
    onSegment[a] = true;
    candidates.insert(feet[a]);
  }
  for (const GP_Point<double>& foot : candidates) {
    if (std::hypot(foot.x - pointer.x, foot.y - pointer.y) >= kPickPixels) continue;
    // Coinciding feet go to the lowest axis index; the cast needs consecutive X, Y, Z enumerators.
    for (int a = 0; a < 3; ++a)
      if (onSegment[a] && Same(foot, feet[a])) return static_cast<ReferenceFrame_Picking>(KSG_RF_PICKX + a);
  }
  return KSG_RF_PICKNONE;
}

}  // namespace ksg
