#include "platform/nurbs/src/basis.h"

namespace ks::nurbs {

int FindSpan(int degree, int count, const std::vector<double>& knots, double t) {
  if (t >= knots[count]) {
    // The last non-empty span, so the domain's end evaluates from the left.
    int span = count - 1;
    while (span > degree && knots[span] == knots[count]) --span;
    return span;
  }
  if (t <= knots[degree]) {
    int span = degree;
    while (span < count - 1 && knots[span + 1] == knots[degree]) ++span;
    return span;
  }
  int lo = degree, hi = count;
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (t < knots[mid]) hi = mid; else lo = mid;
  }
  return lo;
}

void BasisWithDerivative(int p, int span, const std::vector<double>& U, double t, double* n,
                         double* dn) {
  // ndu holds the basis functions of every degree up to p (upper triangle)
  // and the knot differences (lower triangle).
  double ndu[kMaxDegree + 1][kMaxDegree + 1];
  double left[kMaxDegree + 1], right[kMaxDegree + 1];
  ndu[0][0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = t - U[span + 1 - j];
    right[j] = U[span + j] - t;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];
      double temp = ndu[j][r] == 0 ? 0 : ndu[r][j - 1] / ndu[j][r];
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  for (int j = 0; j <= p; ++j) n[j] = ndu[j][p];
  if (p == 0) {
    dn[0] = 0;
    return;
  }
  // First derivative: p * (N[r][p-1] / (U[span+r+1]-U[span+r-p+1]) - N[r-1][p-1] / ...).
  for (int r = 0; r <= p; ++r) {
    double d = 0;
    if (r >= 1) d += ndu[r - 1][p - 1] / ndu[p][r - 1];
    if (r <= p - 1) d -= ndu[r][p - 1] / ndu[p][r];
    dn[r] = p * d;
  }
}

}  // namespace ks::nurbs
