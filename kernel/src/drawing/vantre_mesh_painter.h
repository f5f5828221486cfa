// VantreMeshPainter: the draw styles of one triangle mesh for one instance,
// each a fixed sequence of renderer calls. VantreTriMesh::Draw picks the
// styles from the render-mode bits and runs them through one painter.
//
//   VantreMeshPainter paint(mesh, renderer, look, matrix);
//   paint.Shaded();  paint.Edges(VantreMeshPainter::kFeatureEdges);
//
// Styles that walk triangles or vertices hold the element lock while they
// do; the triangle list is rebuilt from the strips when it was released.
// Drawn-edge marks are local to each pass, so a failed renderer call leaves
// no marks behind. A failing renderer call raises VelComError.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/src/math/vantre_matrix.h"
#include "kernel/src/math/vantre_vector.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/vantre_appearance.h"
#include "renderer/iks_graphics.h"

class VantreMeshPainter {
 public:
  enum EdgeKind { kAllEdges, kFeatureEdges, kEdgesWithSilhouettes };

  VantreMeshPainter(VantreTriMesh& mesh, IKSGraphics& r, const VantreAppearance& look, const VantreMatrix& m);

  // --- through the part's vertex buffer -----------------------------------------
  void RenderHandle();
  void Shaded();
  void Highlighted();
  void EnvironmentTexture();
  // --- immediate triangles, edges and points ------------------------------------
  void CornerColours();
  void FlatTriangles();
  void Edges(EdgeKind kind);
  void HiddenLines();
  void Vertices();
  void EdgeVertices();
  // The first 200 vertices as points.
  void VertexPoints();
  // Points where triangle edges cross the section plane, in the packed colour.
  void SectionPoints(uint32_t colour);
  // The outline of the cut as lines (the profile of a capped section).
  void SectionCapOutline();

  // Whether edge i of t lies on the silhouette seen from the camera
  // (viewing type 0 perspective, 1 parallel); border edges always do.
  bool IsSilhouetteEdge(const VantreTriangle& t, int i, uint16_t viewingType) const;

 private:
  struct Plane {
    VantreVector n;
    double d;
  };
  // The element's section plane in the mesh's coordinates.
  Plane SectionPlane() const;
  // Edge colour: black when printing a white part, else Edges under bit
  // 0x8000, else External.
  uint32_t EdgeColour() const;
  // Faces pushed back under lines and points (bits 0x410C).
  bool NeedsOffset() const { return (look_.RenderMode & 0x410C) != 0; }
  void OffsetOn();
  void OffsetOff();
  VantreVector FaceNormal(const VantreTriangle& t) const;
  const VantreMeshVector& Corner(const VantreTriangle& t, int i) const;
  void AddCorner(const VantreTriangle& t, int i);
  // Step 6 of the hidden-line style, shared with the edge-vertex points:
  // visits every edge once; smooth edges only on the silhouette (when
  // silhouettes are wanted).
  template <class Emit>
  void VisibleEdges(bool silhouettes, Emit&& emit);
  bool SectionActive() const { return (look_.RenderMode & 0x40800) == 0x40800; }

  VantreTriMesh& mesh_;
  VantreTriMeshData& data_;
  IKSGraphics& r_;
  const VantreAppearance& look_;
  const VantreMatrix& m_;
};
