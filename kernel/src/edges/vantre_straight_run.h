// The straight run around segment s of a point chain (segment s joins point
// s to point s + 1), shared by the polyline's segment picks and the mesh's
// section outline. Directions are compared with the picked segment's own,
// so a gently curving chain never grows into a run: 0.25 degrees when fine,
// else 0.3. A short deviating segment (under a third of the run before it)
// ends the forward walk but still marks the run as found. A closed chain
// (first point equal to the last) wraps around. False when no neighbour
// joined, except for a chain of two points (the one segment).
#pragma once

#include <cstddef>
#include <span>

#include "kernel/src/math/vantre_vector.h"

namespace vantre {

bool FindStraightRun(std::span<const VantreVector> points, size_t s, size_t& first, size_t& last, bool fine);

}  // namespace vantre
