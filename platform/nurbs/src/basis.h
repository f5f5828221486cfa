#pragma once
// B-spline basis functions and their first derivatives (Piegl & Tiller,
// The NURBS Book, A2.1 and A2.3), the kernel of every evaluation here.
#include <vector>

namespace ks::nurbs {

// The highest degree evaluated. The basis table lives on the stack (about
// 34 KB at this degree); CheckKnots refuses a higher degree by name.
constexpr int kMaxDegree = 64;

// The span i with knots[i] <= t < knots[i + 1], clamped to the domain
// [knots[degree], knots[count]].
int FindSpan(int degree, int count, const std::vector<double>& knots, double t);

// The degree + 1 non-zero basis functions at t in `span` and their first derivatives.
void BasisWithDerivative(int degree, int span, const std::vector<double>& knots, double t,
                         double* n, double* dn);

}  // namespace ks::nurbs
