/*
 * Feeds model points to two drawing targets: the renderer receives one vertex per point, narrowed
 * from double to float, while the vector sink receives the whole run in one call as packed x, y, z
 * doubles.
 */
#include "markups/src/markup_draw_points.h"

#include <vector>

namespace ombra {

void AddModelVertex(IKSGraphics* renderer, const GP_Point<double>& p) {
  renderer->AddVertex(float(p.x), float(p.y), float(p.z));
}

void AddModelVertices(IKSGraphics* renderer, std::span<const GP_Point<double>> points) {
  for (const GP_Point<double>& p : points) AddModelVertex(renderer, p);
}

void AddBlackPolyline(IVel_VectorCallback* sink, std::span<const GP_Point<double>> points) {
  std::vector<double> flat;
  flat.reserve(points.size() * 3);
  for (const GP_Point<double>& p : points) flat.insert(flat.end(), {p.x, p.y, p.z});
  const double black[3] = {0, 0, 0};
  sink->AddPolyline(static_cast<int>(points.size()), flat.data(), black, 0, 1);
}

}  // namespace ombra
