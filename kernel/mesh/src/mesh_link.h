// Neighbour linking of a triangle list over its per-vertex lists.
//
// The defined order: each triangle T in list order takes its turn (and the
// linked flag), then tries LinkNeighbour with every later triangle that
// shares a vertex, those of corner 0's list first, then corner 1's, then
// corner 2's, each in list order. Only triangles sharing an edge can link,
// so this visits just those, found through the shorter of the two vertex
// lists of each edge: the same links in time linear for ordinary meshes,
// also around vertices of very high valence.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/mesh/vantre_triangle.h"

// The lists hold ascending triangle positions: vertex v's triangles are
// entries[start[v] .. start[v + 1]).
void VantreLinkNeighbours(std::vector<VantreTriangle>& tris, const std::vector<uint32_t>& start,
                          const std::vector<uint32_t>& entries);
