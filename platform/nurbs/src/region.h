#pragma once
// The trimmed region in (u, v): loops sampled into polygons, then resolved
// by the even-odd rule into contours with outer boundaries counter-clockwise
// and holes clockwise (winding +1 inside the region, 0 outside).
#include <string>
#include <vector>

#include "platform/nurbs/nurbs.h"

namespace ks::nurbs {

struct UV {
  double u, v;
};
using Polygon = std::vector<UV>;

// Samples each loop's curves with 2^k uniform steps per knot span, the
// smallest k whose surface image is within `chord`; ends closer than `join`
// merge, wider gaps stay as straight segments.
bool SampleLoops(const Surface& s, const std::vector<Loop>& loops, double chord, double join,
                 std::vector<Polygon>& out, std::string& error);

// Even-odd resolution of the sampled loops (GLU's tessellator in boundary mode).
bool ResolveRegion(const std::vector<Polygon>& loops, std::vector<Polygon>& contours,
                   std::string& error);

// Triangulates, inside the rectangle [u0,u1]×[v0,v1], the points where
// `cellCopies` copies of `cell` (counter-clockwise) and `contours` wind to 2
// or more; appends the triangles' corners counter-clockwise to `tris`.
bool TriangulateCut(const Polygon& cell, int cellCopies, const std::vector<Polygon>& contours,
                    std::vector<UV>& tris, std::string& error);

}  // namespace ks::nurbs
