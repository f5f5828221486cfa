#include "markups/src/kinds/free_edge_geometry.h"

#include <cmath>

#include "utility/gp_vector.h"

namespace ombra {
namespace {

bool AboutOne(double v) { return std::fabs(v) > 0.999 && std::fabs(v) < 1.0001; }
bool AboutZero(double v) { return std::fabs(v) < 0.0001; }

// Parallel or opposite within 1e-8 radians (a zero vector counts as
// collinear with anything). Both senses count, so a chain that runs on
// along its first edge is straight as much as one that turns back.
bool Collinear(const GP_Vector<double>& e1, const GP_Vector<double>& e2) {
  const double l1 = e1.Length(), l2 = e2.Length();
  if (l1 == 0 || l2 == 0) return true;
  const GP_Vector<double> u1 = e1 * (1 / l1), u2 = e2 * (1 / l2);
  return u1.Cross(u2).Length() <= 1e-8;
}

struct Centroid {
  double u = 0, v = 0;
};

// The centroid of the polygon the (u, v) pairs form; (0, 0) without area.
Centroid PolygonCentroid(const std::vector<GP_Point<double>>& points, int uAxis, int vAxis) {
  auto coord = [](const GP_Point<double>& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; };
  double area = 0, cu = 0, cv = 0;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const GP_Point<double>& p = points[i];
    const GP_Point<double>& q = points[(i + 1) % n];
    const double ui = coord(p, uAxis), vi = coord(p, vAxis), uj = coord(q, uAxis), vj = coord(q, vAxis);
    const double cross = ui * vj - uj * vi;
    area += cross;
    cu += (ui + uj) * cross;
    cv += (vi + vj) * cross;
  }
  area /= 2;
  if (area == 0) return {};
  return {cu / (6 * area), cv / (6 * area)};
}

// Where the line through p along dir meets the plane: the origin when it
// runs parallel to it, p when p lies on it.
GP_Point<double> OnPlane(const EdgePlane& plane, const GP_Point<double>& p, const GP_Vector<double>& dir) {
  const double nd = plane.a * dir.x + plane.b * dir.y + plane.c * dir.z;
  if (nd == 0) return GP_Point<double>();
  const double np = plane.a * p.x + plane.b * p.y + plane.c * p.z + plane.d;
  if (np == 0) return p;
  const double t = np / nd;
  return GP_Point<double>(p.x - t * dir.x, p.y - t * dir.y, p.z - t * dir.z);
}

}  // namespace

double ChainLength(const std::vector<GP_Point<double>>& points) {
  double length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += points[i].Distance(points[i - 1]);
  return length;
}

EdgePlane FitEdgePlane(const std::vector<GP_Point<double>>& points) {
  const EdgePlane straight{0, 0, 1, 0};
  if (points.size() < 3) return straight;
  const GP_Point<double>& p0 = points[0];
  const GP_Vector<double> e1 = points[1] - p0;
  for (size_t k = 2; k < points.size(); ++k) {
    const GP_Vector<double> e2 = points[k] - p0;
    if (Collinear(e1, e2)) continue;
    const GP_Vector<double> n = e1.Cross(e2);
    return {n.x, n.y, n.z, -(n.x * p0.x + n.y * p0.y + n.z * p0.z)};
  }
  return straight;
}

GP_Point<double> SlotCentre(const std::vector<GP_Point<double>>& points, const EdgePlane& p) {
  constexpr int kX = 0, kY = 1, kZ = 2;
  if (AboutOne(p.b) && AboutZero(p.a) && AboutZero(p.c)) {
    const Centroid c = PolygonCentroid(points, kX, kZ);
    return GP_Point<double>(c.u, p.b > 0 ? -p.d : p.d, c.v);
  }
  if (AboutOne(p.a) && AboutZero(p.b) && AboutZero(p.c)) {
    const Centroid c = PolygonCentroid(points, kY, kZ);
    return GP_Point<double>(p.a > 0 ? -p.d : p.d, c.u, c.v);
  }
  if (AboutZero(p.c) && (!AboutZero(p.a) || !AboutZero(p.b))) {
    const Centroid c = PolygonCentroid(points, kX, kZ);
    return OnPlane(p, GP_Point<double>(c.u, p.d, c.v), GP_Vector<double>(0, 1, 0));
  }
  const Centroid c = PolygonCentroid(points, kX, kY);
  if (AboutZero(p.a) && AboutZero(p.b) && AboutOne(p.c)) return GP_Point<double>(c.u, c.v, p.c > 0 ? -p.d : p.d);
  return OnPlane(p, GP_Point<double>(c.u, c.v, p.d), GP_Vector<double>(0, 0, 1));
}

}  // namespace ombra
