#pragma once
// The four reference faces shared by the tests and the benchmark, with their
// exact areas and an exact distance from the true surface.
#include <functional>
#include <string>

#include "platform/nurbs/nurbs.h"

namespace ks::nurbs::testing {

struct Face {
  std::string name;
  Surface surface;
  std::vector<Loop> loops;
  double area;
  // Distance of a point near the face from the exact surface.
  std::function<double(const double p[3])> distance;
  // True when (u, v) lies in the exact trimmed region, `slack` allowed.
  std::function<bool(double u, double v, double slack)> inRegion;
};

Face Plane();
Face QuarterCylinder();
Face SphereOctant();
Face Bicubic();

// A rational quadratic circle of radius r about (cu, cv), counter-clockwise.
Curve2 Circle(double cu, double cv, double r);
// The boundary of [u0,u1]×[v0,v1] as four degree-1 curves.
Loop Rectangle(double u0, double v0, double u1, double v1);

double MeshArea(const Mesh& m);
// Largest distance of each triangle's centroid and edge midpoints from the surface.
double MaxChord(const Mesh& m, const Face& f);

}  // namespace ks::nurbs::testing
