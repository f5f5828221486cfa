// VantreMeshPickIndex: the per-mesh acceleration of the picks on big
// meshes. Three box trees, each built on its first use: one over the
// vertices (the point picks), one over the strip triangles (the ray picks)
// and one over the triangle list (the edge, segment and arc picks, whose
// candidate edges are the list triangles' edges). A query returns the
// candidates in ascending order (array order, strip order, list order), so
// a pick that runs its usual per-item test over them in that order takes
// the same decisions, ties included, as the plain walk over every item:
// the trees only leave out items that cannot be hit.
//
// The mesh owns one, uses it under its element lock and drops it with any
// change of its geometry; a tree whose counts no longer match the mesh is
// rebuilt, so a stale one is never read past the arrays.
//
//   VantreMeshPickIndex& index = ...;
//   for (uint32_t t : index.LineTriangles(data, eye, dir, margin)) {
//     VantreStripPair c[3];
//     index.Corners(data, t, c);   // as ForEachStripTriangle gives them
//   }
//   for (uint32_t v : index.WindowVertices(data, world, screen, x, y, tolerance)) ...
//   for (uint32_t t : index.WindowTriangles(data, world, screen, x, y, tolerance)) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kernel/mesh/vantre_tri_mesh_data.h"
#include "kernel/src/math/vantre_bbox.h"
#include "kernel/src/math/vantre_matrix.h"
#include "kernel/src/math/vantre_vector.h"
#include "kernel/src/picking/vantre_box_tree.h"

class VantreMeshPickIndex {
 public:
  // The strip triangles whose box, grown by margin (and a little more for
  // rounding), the line eye + t dir (any t) crosses; mesh coordinates.
  std::vector<uint32_t> LineTriangles(const VantreTriMeshData& data, const VantreVector& eye,
                                      const VantreVector& dir, float margin);
  // The corners of strip triangle t (its position in strip order).
  void Corners(const VantreTriMeshData& data, uint32_t t, VantreStripPair c[3]) const;
  // The vertices that may project (world matrix, then the 16 screen
  // doubles, row vectors) within tolerance of (x, y) on both axes.
  std::vector<uint32_t> WindowVertices(const VantreTriMeshData& data, const VantreMatrix& world,
                                       const double* screen, double x, double y, float tolerance);
  // The list triangles (data.Triangles(), which must be present) whose box
  // may project within tolerance of (x, y): every triangle with an edge
  // whose projection passes within tolerance of the point (the edge picks'
  // screen test, vantre::SegmentPickTest) is among them.
  std::vector<uint32_t> WindowTriangles(const VantreTriMeshData& data, const VantreMatrix& world,
                                        const double* screen, double x, double y, float tolerance);
  // The box of the vertices as they stand (the identity box the part's
  // pick pre-test asks for), worked out by compute once per geometry.
  template <class Compute>
  const VantreBBox& IdentityBox(const VantreTriMeshData& data, Compute&& compute) {
    if (!boxKnown_ || boxVertices_ != data.Vertices().size()) {
      box_ = compute();
      boxVertices_ = data.Vertices().size();
      boxKnown_ = true;
    }
    return box_;
  }
  size_t MemoryBytes() const;

 private:
  void EnsureTriangles(const VantreTriMeshData& data);
  void EnsureVertices(const VantreTriMeshData& data);
  void EnsureListTriangles(const VantreTriMeshData& data);
  // The items of tree whose box may project within tolerance of (x, y).
  std::vector<uint32_t> Window(const VantreBoxTree& tree, const VantreMatrix& world, const double* screen, double x,
                               double y, float tolerance) const;

  VantreBoxTree vertices_, triangles_, listTriangles_;
  size_t listVertices_ = 0;           // vertex count when the list tree was built
  size_t vertexCount_ = 0;            // of the vertex tree
  size_t pairCount_ = 0;              // strip entries of the triangle tree
  std::vector<uint32_t> stripFirst_;  // strip order position of each strip's first triangle
  float extent_ = 0.0f;               // largest coordinate magnitude of the vertices
  VantreBBox box_;
  size_t boxVertices_ = 0;
  bool boxKnown_ = false;
};
