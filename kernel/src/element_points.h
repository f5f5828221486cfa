// Helpers shared by the point-based elements (polylines, point sets).
#pragma once

#include "kernel/src/vantre_bbox.h"
#include "kernel/src/vantre_matrix.h"
#include "kernel/src/vantre_vector.h"

namespace vantre {

// An importer's coordinate is usable when finite and at most 1e25 in
// magnitude (taken in single precision, compared in double).
bool IsUsableCoordinate(float x, float y, float z);

// p mapped by m1, then by m2.
VantreVector MapPoint(const VantreVector& p, const VantreMatrix& m1, const VantreMatrix& m2);

// Whether an instance's render mode shows the element kind: the shown bit
// and the kind's display bit.
bool ShowsKind(uint32_t renderMode, uint32_t kindBit);

}  // namespace vantre
