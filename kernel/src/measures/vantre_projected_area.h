// The area of a triangle soup's outline projected on the XY plane, counted
// in cells of an n x n grid over the box (n = ceil(resolution x 1000)).
// Each scanline Y = minY + (r + 0.5) ey / n marks, for every triangle
// facing z (|unit normal z| > tolerance) whose y range holds Y, the columns
// of its span in that row (ProjectedSpan); the area is the cell area times
// the marked cells.
//
//   double a = vantre::ProjectedAreaXY(corners, box, resolution, tolerance);
//
// The rows are swept with an active list (triangles enter at their lowest
// y and leave past their highest) and each row's spans are merged in a
// difference array, so the cost is O(n^2 + triangles x rows they cover)
// instead of every triangle on every row. A box flat in x or y has area 0.
#pragma once

#include <span>

#include "kernel/mesh/mesh_vector.h"
#include "kernel/src/math/vantre_bbox.h"

struct VantreAreaGrid {
  double minX, minY, ex, ey;
  int n;
  float tolerance;
  // ceil((v - min) n / extent - 0.9), truncated to int and kept in range.
  int Row(double y) const;
  int Column(double x) const;
};

namespace vantre {

// The columns [lo, hi) a triangle (three corners) marks in row r at
// scanline Y; false when it marks none there. Top is the corner of largest
// y, bottom of smallest (ties: the earlier corner), middle the other. In
// the row of the middle corner shared by the bottom one the span runs from
// bottom to middle (top when it shares the row and lies left of middle);
// in the row of the top corner shared by the middle one from middle to
// top; else between the scanline's crossings of the first two edges, in
// the order 0-1, 1-2, 2-0, that hold Y in [lower y, upper y): an edge within
// the tolerance in x crosses at its first end, one within it in y not at all.
bool ProjectedSpan(const VantreMeshVector* t, int r, double Y, const VantreAreaGrid& g, int& lo, int& hi);

// corners: three per triangle.
double ProjectedAreaXY(std::span<const VantreMeshVector> corners, const VantreBBox& box, float resolution,
                       float tolerance);

}  // namespace vantre
