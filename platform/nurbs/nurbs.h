#pragma once
// Trimmed NURBS surfaces to triangles.
//
// A `Surface` is a rational tensor-product B-spline stored in homogeneous
// form (w·x, w·y, w·z, w); a `Curve2` is a rational B-spline in the
// surface's (u, v) domain stored as (w·u, w·v, w). A face is a surface and
// a list of trim loops, each a chain of curves; the trimmed region is every
// point of the domain that lies inside an odd number of loops (loop
// directions are not trusted), so outer boundaries and holes, several outer
// regions included, all go in one list. No loops means the whole domain.
//
//   ks::nurbs::Mesh mesh;
//   if (ks::nurbs::Tessellate(surface, loops, mesh)) { ... mesh.positions ... }
//
// The mesh is independent triangles, wound so that their normal agrees with
// Su × Sv. Trim curves are sampled with 2^k uniform steps per knot span, k
// chosen from the chord of their image on the surface, and the boundary
// keeps only those samples (not the points where it crosses this surface's
// grid), so two faces sharing an edge with one parametrisation get the same
// boundary points either way round, whatever their surfaces, and a weld
// closes the seam. (Where a trim is sampled much coarser than the grid, a
// straight edge on a twisted surface, grid points stay so that the chord
// holds.) Tessellate fails (returns false, adds
// nothing) on invalid data; the error text says why.
#include <string>
#include <vector>

namespace ks::nurbs {

// Knot vector checks: a degree from 1 to 64, non-decreasing, no
// multiplicity above degree + 1, degree + count + 1 values, all finite, a
// domain of positive length.
// Returns an empty string when the vector is sound, else what is wrong.
std::string CheckKnots(int degree, int count, const std::vector<double>& knots);

// Distinct knot values with their multiplicities.
struct KnotValue {
  double value;
  int multiplicity;
};
std::vector<KnotValue> DistinctKnots(const std::vector<double>& knots);

// True when the first and last values repeat degree + 1 times.
bool IsClamped(int degree, const std::vector<double>& knots);

struct Surface {
  int degreeU = 0, degreeV = 0;
  int countU = 0, countV = 0;  // control points: countU × countV
  std::vector<double> knotsU, knotsV;
  // Homogeneous control points, 4 values each, point (i, j) at (i * countV + j) * 4.
  std::vector<double> points;

  // From Euclidean points (3 values each, same order) and weights (empty: all 1).
  static Surface FromEuclidean(int degreeU, int degreeV, int countU, int countV,
                               std::vector<double> knotsU, std::vector<double> knotsV,
                               const std::vector<double>& xyz, const std::vector<double>& weights);
  double uMin() const { return knotsU[degreeU]; }
  double uMax() const { return knotsU[countU]; }
  double vMin() const { return knotsV[degreeV]; }
  double vMax() const { return knotsV[countV]; }
};

struct Curve2 {
  int degree = 0;
  int count = 0;
  std::vector<double> knots;
  std::vector<double> points;  // homogeneous (w·u, w·v, w), 3 values each

  static Curve2 FromEuclidean(int degree, std::vector<double> knots, const std::vector<double>& uv,
                              const std::vector<double>& weights);
  // A degree-1 segment from (u0, v0) to (u1, v1) on [0, 1].
  static Curve2 Segment(double u0, double v0, double u1, double v1);
  double tMin() const { return knots[degree]; }
  double tMax() const { return knots[count]; }
};

using Loop = std::vector<Curve2>;

// Empty when the data is sound (knots, counts, finite points, weights > 0).
std::string CheckSurface(const Surface& s);
std::string CheckCurve(const Curve2& c);

struct SurfacePoint {
  double p[3];
  double su[3], sv[3];  // first partials
};
// Point and first partials at (u, v), clamped to the domain.
SurfacePoint Evaluate(const Surface& s, double u, double v);
// Unit normal along Su × Sv; where the partials are degenerate (a collapsed
// row, a pole) it is taken from a nearby parameter towards the domain centre.
void Normal(const Surface& s, double u, double v, double n[3]);
// Curve point (u, v) and its first derivative at t.
void Evaluate(const Curve2& c, double t, double uv[2], double duv[2] = nullptr);

// How fine the mesh is. The chord is the largest distance between the mesh
// and the surface; `chord` > 0 sets it, else it is `chordRelative` times the
// diagonal of the control points' box. `angleDegrees` bounds the angle
// between the normals at the corners of one domain cell (180 or more: no
// limit). These are one setting of the module, read by each Tessellate call:
// tests and benchmarks change them with SetTolerance.
struct Tolerance {
  double chord = 0;
  double chordRelative = 5e-4;
  double angleDegrees = 20;
};
Tolerance GetTolerance();
void SetTolerance(const Tolerance& t);

struct Mesh {
  // Three values per vertex, three vertices per triangle.
  std::vector<double> positions, normals, uvs;  // uvs: (u, v, 0)
  size_t triangleCount() const { return positions.size() / 9; }
};

// Appends the trimmed surface's triangles to `out`. On failure, `out` is
// unchanged and `error` (if given) says why.
bool Tessellate(const Surface& s, const std::vector<Loop>& loops, Mesh& out,
                std::string* error = nullptr);

}  // namespace ks::nurbs
