// VantreVolumeSampler: the enclosed volume and centre of mass of a triangle
// soup, sampled along z. Rays parallel to z stand on a regular XY grid over
// the box; each ray's crossings with the triangles, sorted, pair up into
// inside runs whose lengths times the ray's cell area add to the volume.
//
//   VantreVolumeSample s = SampleVolume(corners, box, resolution);
//   // s.volume; s.centre when s.volume > 0.0001
//
// The step is ex / (resolution * 100) clamped to at most 1 (likewise in y),
// so a model of 10,000 units takes 1e8 rays. Instead of testing every ray
// against the triangles of its cell, each triangle visits the rays under
// its XY rectangle in a sweep over the grid rows (only the triangles whose
// rows span the current one are active): the cost is O(rays + hits), not
// O(rays x triangles per cell). Every crossing of a ray is kept, however
// many. A box flat in x or y encloses nothing: volume 0.
#pragma once

#include <span>

#include "kernel/mesh/mesh_vector.h"
#include "kernel/src/math/vantre_bbox.h"
#include "kernel/src/math/vantre_vector.h"

struct VantreVolumeSample {
  double volume = 0.0;
  // Moments divided by the volume; meaningful when volume > 0.0001.
  VantreVector centre;
  bool hasCentre = false;
};

// corners: three per triangle. The box covers them (the meshes' union box).
VantreVolumeSample SampleVolume(std::span<const VantreMeshVector> corners, const VantreBBox& box, float resolution);

// Rays per axis at most: a larger extent takes a proportionally larger
// step, so an enormous model cannot ask for more rays than fit in memory
// or time.
inline constexpr long kMaxVolumeRaysPerAxis = 10000;
