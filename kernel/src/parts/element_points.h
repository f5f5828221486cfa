// Helpers shared by the point-based elements (polylines, point sets) and
// the meshes' boxes.
#pragma once

#include <vector>

#include "kernel/mesh/mesh_vector.h"
#include "kernel/src/math/vantre_bbox.h"
#include "kernel/src/math/vantre_matrix.h"
#include "kernel/src/math/vantre_vector.h"

namespace vantre {

// An importer's coordinate is usable when finite and at most 1e25 in
// magnitude (taken in single precision, compared in double).
bool IsUsableCoordinate(float x, float y, float z);

// p mapped by m1, then by m2.
VantreVector MapPoint(const VantreVector& p, const VantreMatrix& m1, const VantreMatrix& m2);

// The box of MapPoint(p, m1, m2) over the points when both matrices are
// exactly the identity, without the arithmetic: each coordinate as it is,
// flushed to 0 at FLT_MIN and below; a point with a coordinate that is not
// finite is the NaN point the two maps make of it, which marks the box
// valid and moves no bound.
VantreBBox IdentityMappedBox(const std::vector<VantreMeshVector>& points);

// Whether an instance's render mode shows the element kind: the shown bit
// and the kind's display bit.
bool ShowsKind(uint32_t renderMode, uint32_t kindBit);

}  // namespace vantre
