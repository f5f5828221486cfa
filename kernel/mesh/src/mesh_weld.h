// Welding of corner points into distinct vertices.
//
// The stored meshes were welded with a 100 x 100 grid of cells over the
// rounded x and y (modulo 100): a point takes the earliest vertex of its
// cell that equals it within the tolerance, else becomes a new vertex. This
// gives exactly that result in linear time: candidates come from a hash of
// fine buckets no smaller than the tolerance, and among the matches of the
// same grid cell the lowest vertex index (the earliest stored) wins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kernel/mesh/mesh_vector.h"

struct VantreWeldResult {
  std::vector<VantreMeshVector> vertices;  // in order of first appearance
  std::vector<uint32_t> cornerVertex;      // one per input point
};

// The grid cell (0..9999) of a point, given the minima of x and y.
uint32_t VantreWeldCell(const VantreMeshVector& p, float minX, float minY);
// Minima of x and y as the grid takes them: from 1e14, strictly smaller only.
void VantreWeldMinima(const std::vector<VantreMeshVector>& points, float& minX, float& minY);

// Hands the vertex of point c to sink(context, c, vertex) as soon as it is
// decided, so that callers store it where they want it; returns the vertices.
using VantreWeldSink = void (*)(void* context, size_t point, uint32_t vertex);
std::vector<VantreMeshVector> VantreWeldPoints(const std::vector<VantreMeshVector>& points, float tolerance,
                                               VantreWeldSink sink, void* context);
// The same, with the vertex of each point collected in cornerVertex.
VantreWeldResult VantreWeldPoints(const std::vector<VantreMeshVector>& points, float tolerance);
