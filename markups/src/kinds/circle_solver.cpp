/*
 * Finds the circle's centre as the common point of three planes, then derives the radius and the
 * swept length from it. CircleThrough3Points fills a 3x4 matrix, reduces it to upper triangular
 * form and substitutes back. It writes to out only after every check has passed, so a false result
 * leaves out untouched.
 */
#include "markups/src/kinds/circle_solver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "utility/gp_vector.h"

namespace ombra {
namespace {

constexpr double kCirclePivotBound = 1e-8;
constexpr double kCirclePi = 3.14159265358979323846;

double CircleAcos(double d) { return std::acos(std::clamp(d, -1.0, 1.0)); }

}  // namespace

bool CircleThrough3Points(const GP_Point<double>& p1, const GP_Point<double>& p2, const GP_Point<double>& p3,
                          CircleThroughPoints& out) {
  const GP_Vector<double> u = p2 - p1, w = p2 - p3, n = u.Cross(w);
  const GP_Vector<double> mid12 = (p1.AsVector() + p2.AsVector()) * 0.5, mid23 = (p2.AsVector() + p3.AsVector()) * 0.5;
  double m[3][4] = {{n.x, n.y, n.z, n.Dot(p2.AsVector())},
                    {u.x, u.y, u.z, u.Dot(mid12)},
                    {w.x, w.y, w.z, w.Dot(mid23)}};
  for (auto& row : m) {
    const double length = std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
    // A zero length comes from coincident or collinear points; the negated test also rejects NaN.
    if (!(length > 0) || !std::isfinite(length)) return false;
    for (double& v : row) v /= length;
  }
  for (int col = 0; col < 3; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 3; ++r)
      if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) pivot = r;
    if (!(std::fabs(m[pivot][col]) >= kCirclePivotBound)) return false;
    if (pivot != col) std::swap(m[pivot], m[col]);
    for (int r = col + 1; r < 3; ++r) {
      const double f = m[r][col] / m[col][col];
      for (int c = col; c < 4; ++c) m[r][c] -= f * m[col][c];
    }
  }
  double x[3];
  for (int r = 2; r >= 0; --r) {
    double s = m[r][3];
    for (int c = r + 1; c < 3; ++c) s -= m[r][c] * x[c];
    x[r] = s / m[r][r];
  }
  out.centre = GP_Point<double>(x[0], x[1], x[2]);
  const GP_Point<double>& c = out.centre;
  out.radius = (c - p1).Length();
  const GP_Vector<double> e1 = (p1 - c).Normalized(), e2 = (p2 - c).Normalized(), e3 = (p3 - c).Normalized();
  const double d = e1.Dot(e3);
  // Near 0 or 180 degrees e1 x e3 has almost no length and gives no usable normal, so both cases
  // are settled before the side test below.
  if (d > 0.999999999) {
    out.arcLength = 2 * kCirclePi * out.radius;
  } else if (d < -0.999999999) {
    out.arcLength = kCirclePi * out.radius;
  } else {
    out.arcLength = CircleAcos(d) * out.radius;
    const GP_Vector<double> q1 = e1.Cross(e2).Normalized(), q2 = e1.Cross(e3).Normalized();
    // beta is 0 when P2 and P3 lie on the same side of the line through P1 and the centre, else
    // 180. For (1,0,0), (0,1,0), (0,-1,0), d is 0 and beta 180, so the quarter arc 1.571 becomes
    // 4.712.
    const double beta = CircleAcos(q1.Dot(q2)) * 57.29577951308232;
    if (std::fabs(beta) > 10) out.arcLength = 2 * kCirclePi * out.radius - out.arcLength;
  }
  return true;
}

}  // namespace ombra
