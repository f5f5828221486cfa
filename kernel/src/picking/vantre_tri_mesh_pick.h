// The mesh walks behind the edge picks, in mesh coordinates; the caller
// holds the element lock and the triangle list is present.
//
// - SectionCuts: the segment in which the plane cuts each triangle record
//   (corners on both sides, side = value >= 0), in list order.
// - PickSectionPolyline: the cut segment under the pick (nearest the eye)
//   grown into the outline through it by joining segments end to end
//   (VantreVector::IsEqual), forward then backward unless it closed.
// - ExtendSegment: the straight run of feature edges through edge e of
//   triangle t, as vertex indices. Per call state only, and iterative, so a
//   long straight edge of a big mesh needs no stack.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "kernel/mesh/vantre_tri_mesh_data.h"
#include "kernel/src/math/vantre_matrix.h"
#include "kernel/src/picking/vantre_pick_request.h"
#include "kernel/src/sections/vantre_section_walk.h"

struct VantreMeshCut {
  VantreVector p[2];
};

struct VantreSectionChain {
  VantreVector hit;                  // world coordinates
  std::vector<VantreVector> points;  // mesh coordinates, in outline order
  size_t prepended = 0;              // points put in front of the hit segment
};

class VantreMeshPickIndex;
class VantreTriMesh;

namespace vantre {

// The candidate edges of the edge picks (every edge under 0x8, else the
// shown ones: border, sharp, smooth on the silhouette), each tested on
// screen (its kept-side part with the section on); onHit hears every hit
// that becomes the nearest so far: hit point, (clipped) start, direction,
// triangle and edge. With an index only the triangles it finds under the
// pick are walked, with the same tests in the same order: the same answers.
// The caller holds the lock.
using EdgeHitSink = std::function<void(const VantreVector& hit, const VantreVector& start,
                                       const VantreVector& direction, uint32_t triangle, int edge)>;
void BestMeshEdge(VantreTriMesh& mesh, VantreMeshPickIndex* index, uint32_t mode, const VantrePickRequest& q,
                  const VantreMatrix& m, bool section, const EdgeHitSink& onHit);

std::vector<VantreMeshCut> SectionCuts(const VantreTriMeshData& data, const VantreMeshPlane& plane);

bool PickSectionPolyline(const VantreTriMeshData& data, const VantreMeshPlane& plane, const VantrePickRequest& q,
                         const VantreMatrix& m, VantreSectionChain& chain);

bool ExtendSegment(const VantreTriMeshData& data, uint32_t t, int e, uint32_t& start, uint32_t& end);

// The bucket of a point in the outline tables: |(X + Y + Z) rem 59| with
// each coordinate rounded to the nearest integer; coordinates beyond
// +-1e18 count as that bound, so every value has a defined bucket.
int OutlineBucket(const VantreVector& p);

}  // namespace vantre
