// VantreTriMeshData: the geometry of one triangle-mesh element, from the
// triangles an importer adds to the finished form the kernel draws, writes
// and pages: welded vertices, triangle records with edge adjacency, corner
// normals in the scene's VantreNormalTable, triangle strips of (vertex,
// normal) pairs, corner colours and the render arrays. The element class
// owns one of these and adds locking, appearances, paging and records.
//
//   VantreNormalTable table;
//   VantreTriMeshData mesh(&table);
//   mesh.BeginMesh();
//   mesh.AddTriangle3P(points);                     // nine floats
//   mesh.AddTrianglesFloat(input);                  // bulk, checked
//   mesh.Finish(1e-13f);                            // weld, orient, strip
//   for (auto s = 0u; s < mesh.StripCount(); ++s) mesh.Strip(s) ...
//
// The triangle list is a cache: Finish and Stripify release it, and
// EnsureConnectivity rebuilds it from the strips in strip order. Corner
// colours are kept in that order, three per triangle.
//
// Not thread-safe and not re-entrant: the owner serialises calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "kernel/mesh/mesh_vector.h"
#include "kernel/mesh/vantre_normal_table.h"
#include "kernel/mesh/vantre_record_context.h"
#include "kernel/mesh/vantre_record_reader.h"
#include "kernel/mesh/vantre_triangle.h"

struct VantreStripPair {
  uint32_t vertex;
  uint32_t normal;
  bool operator==(const VantreStripPair&) const = default;
};

// Arrays of one bulk call. Vertex and normal indices name whole triples
// (double form) or the position of the first value (float form); colours
// are nine values per triangle, red, green, blue for each corner, and
// colourCount counts colour triples (at least three per triangle).
template <typename Real>
struct VantreMeshBulkInput {
  const Real* vertices = nullptr;
  uint32_t vertexCount = 0;
  const uint32_t* vertexIndices = nullptr;
  const Real* normals = nullptr;
  uint32_t normalCount = 0;
  const uint32_t* normalIndices = nullptr;
  const Real* colours = nullptr;
  uint32_t colourCount = 0;
  uint32_t triangleCount = 0;
  bool hasNormals = false;
};

// Outcome of a bulk call: on failure nothing was added and message says why.
struct VantreMeshInputResult {
  bool ok = true;
  std::string message;
};

class VantreRecordWriter;

class VantreTriMeshData {
 public:
  static constexpr uint32_t kMaxStripPairs = 65535;  // u16 count of the native record

  explicit VantreTriMeshData(VantreNormalTable* table);

  // --- building ------------------------------------------------------------
  // Opens an empty mesh for building; false when it already holds geometry.
  bool BeginMesh();
  bool IsBuilding() const { return building_; }
  void AddTriangle3P(const float p[9]);
  void AddTriangle3P4N(const float p[9], const float n[9], const float face[3]);
  void AddTriangleWithNormals(const float p[9], const float n[9]);
  // 0 unusable, 1 usable with its normals, 2 usable without them.
  int CheckTriangle(const float p[9], const float n[9]) const;
  VantreMeshInputResult AddTrianglesDouble(const VantreMeshBulkInput<double>& in);
  VantreMeshInputResult AddTrianglesFloat(const VantreMeshBulkInput<float>& in);
  // Welds within weldTolerance, removes degenerate triangles, links and
  // orients, smooths normals, classifies smooth edges, builds the strips.
  void Finish(float weldTolerance);

  // --- settings ------------------------------------------------------------
  // The point-tolerance setting used by the degenerate test of new
  // triangles; re-welds a finished mesh when it grows (see SetPointTolerance).
  float PointToleranceSetting() const { return pointTolerance_; }
  void SetPointTolerance(float tolerance);
  float ThresholdAngle() const { return thresholdAngle_; }
  // Recomputes normals, smooth edges and strips; false when unchanged.
  bool SetThresholdAngle(float angle);

  // --- connectivity --------------------------------------------------------
  // Rebuilds triangles, per-vertex lists and links from the strips when the
  // lists are empty; returns the number of per-vertex lists.
  size_t EnsureConnectivity();
  void ReleaseConnectivity();
  void ComputeSmoothNormals();
  void RecomputeSmoothEdges();

  // --- strips and render arrays --------------------------------------------
  void Stripify();
  bool StripsBuilt() const { return stripsBuilt_; }
  size_t StripCount() const { return stripStart_.size() - 1; }
  std::span<const VantreStripPair> Strip(size_t s) const;
  int GetRenderVertexCount();
  // Three indices per strip triangle.
  size_t GetRenderIndexCount();
  // Writes 3 floats per strip pair at running (a count of floats) and the
  // strips' triangles as indices into those vertices at indexRunning, in
  // the caller's arrays (the mesh keeps no copy); throws std::out_of_range
  // when an array is too small or a normal index lies outside the table.
  void FillRenderArrays(std::span<float> positions, std::span<float> normals, size_t& running,
                        std::span<int32_t> indices, size_t& indexRunning);
  const std::vector<int32_t>& VertexToBuffer() const { return vertexToBuffer_; }

  // The body of the native mesh record after the element payload: u32 V,
  // V x 3 f32, u32 S, per strip u16 P and P pairs (u16 vertex index when
  // V <= 65534, else u32; u32 normal index); then 1, u32 C and C x 12 bytes
  // of corner colours (C: the colour triples stored, whether or not the
  // triangle list is present), or 0 without colours.
  void WriteBody(VantreRecordWriter& out);
  // Readers of the stored bodies, into a mesh that holds nothing yet
  // (src/tri_mesh_record_read.cpp). Each is false, with the reader's error
  // set, when the data end early or name a vertex past the vertex array or
  // a normal past the table (after mapping through the context); the mesh
  // is then incomplete and the caller discards it.
  // The whole body WriteBody writes; strips and colours kept as stored.
  bool ReadBody(VantreRecordReader& in, const VantreRecordContext& context);
  // u32 V and the V vertices: the start of every stored body.
  bool ReadVertices(VantreRecordReader& in);
  // The rest of an older body after the vertices (and any legacy level
  // blocks, which the caller skips): u32 T triangle entries (normal indices
  // from indexed versions on, three f32 normals entered into the table
  // before), then from instance-appearance versions on a colour flag byte
  // and T x 3 corner colours. Builds connectivity and strips as Finish does.
  bool ReadTriangleBody(VantreRecordReader& in, const VantreRecordContext& context);

  // --- edits and measures --------------------------------------------------
  void RebaseNormals(VantreNormalTable* table, uint32_t offset);
  void RemapNormalIndices(const std::map<uint32_t, uint32_t>& map);
  // m is the 16-double matrix half (row-vector convention).
  void Transform(const double* m);
  double GetArea(const double* m);
  size_t GetTriangleCount() const;
  void CollectTriangles(const double* m, std::vector<VantreMeshVector>& out);

  // --- paging (src/tri_mesh_paging.cpp) -----------------------------------
  // Frees the vertices, strips, triangles and per-vertex lists; the corner
  // colours, the render arrays and the settings stay. Nothing happens while
  // building.
  void ReleaseGeometry();
  // Puts back what ReleaseGeometry freed: strip s is pairs[starts[s] ..
  // starts[s + 1]), starts beginning with 0. The caller has checked that
  // every vertex index names one of the vertices.
  void RestoreGeometry(std::vector<VantreMeshVector> vertices, std::vector<VantreStripPair> pairs,
                       std::vector<uint32_t> starts);
  // The same for the vertices alone: the strips stay.
  void ReleaseVertices();
  void RestoreVertices(std::vector<VantreMeshVector> vertices);
  // The pairs of all strips in order (see Strip for one).
  std::span<const VantreStripPair> StripPairs() const { return stripPairs_; }

  // --- data ----------------------------------------------------------------
  const std::vector<VantreMeshVector>& Vertices() const { return vertices_; }
  const std::vector<VantreTriangle>& Triangles() const { return triangles_; }
  // Three packed colours (red + 256 green + 65536 blue) per triangle of the
  // rebuilt triangle list, in its order; empty when the mesh has none.
  const std::vector<uint32_t>& CornerColours() const { return cornerColours_; }
  // The triangles that use vertex v, in list order (connectivity present).
  std::span<const uint32_t> VertexTriangles(uint32_t v) const;
  const VantreNormalTable* NormalTable() const { return table_; }
  // The per-corner colours of triangle t of the current list, or nullptr.
  const uint32_t* TriangleColours(uint32_t t) const;
  // Replaces the corner colours of a finished mesh: three packed colours per
  // triangle in the mesh's triangle order (its strip order). False, and
  // nothing changed, unless there are exactly three per triangle.
  bool SetCornerColours(std::span<const uint32_t> colours);

 private:
  void AppendTriangle(const VantreMeshVector p[3], const VantreMeshVector* normals, const uint32_t* colours);
  template <typename Real>
  VantreMeshInputResult ValidateBulk(const VantreMeshBulkInput<Real>& in, bool directIndex) const;
  void WeldRawPoints(float tolerance);
  void RemoveDegenerates();
  void BuildVertexLists();
  void LinkNeighbours();
  void ClearFlag(uint8_t flag);
  // Face normals of every triangle, faces[t] for triangles_[t].
  std::vector<VantreMeshVector> FaceNormals() const;
  // The steps of ComputeSmoothNormals and RecomputeSmoothEdges over face
  // normals already computed.
  void ComputeSmoothNormals(std::span<const VantreMeshVector> faces);
  void RecomputeSmoothEdges(std::span<const VantreMeshVector> faces);
  // Orients the triangles; faces, when given, follows the triangles flipped.
  void Orient(std::vector<VantreMeshVector>* faces = nullptr);
  void RelayColours(const std::vector<uint32_t>& stripSources);
  void RebuildFromStrips();
  bool ReadStrips(VantreRecordReader& in, const VantreRecordContext& context);
  bool ReadTriangles(VantreRecordReader& in, const VantreRecordContext& context, uint32_t count);
  // Fails the read unless index names an entry of the normal table.
  bool CheckedNormal(VantreRecordReader& in, uint32_t index, uint32_t& out) const;
  // Appends the strip front reversed, then back.
  void AppendStrip(const std::vector<VantreStripPair>& front, const std::vector<VantreStripPair>& back);
  // marked is scratch space the caller keeps from one call to the next.
  int LongestSmoothRun(uint32_t t, std::vector<uint32_t>& marked);
  VantreMeshVector FaceNormal(const VantreTriangle& t) const;

  VantreNormalTable* table_;
  std::vector<VantreMeshVector> vertices_;
  // While building, triangles that carry neither normals nor colours are
  // not stored until one that does comes (or Finish): triangles_ then holds
  // a prefix of them, the rest being default triangles.
  std::vector<VantreTriangle> triangles_;
  // Per-vertex triangle lists, packed: triangles of v are
  // listEntries_[listStart_[v] .. listStart_[v + 1]).
  std::vector<uint32_t> listStart_;
  std::vector<uint32_t> listEntries_;
  std::vector<VantreStripPair> stripPairs_;
  std::vector<uint32_t> stripStart_{0};
  bool stripsBuilt_ = false;
  bool normalsComputed_ = false;
  bool building_ = false;

  std::vector<VantreMeshVector> rawPoints_;
  std::vector<VantreMeshVector> rawNormals_;
  // Colours of the triangles being built, or of the current list once
  // finished; a triangle's colour field indexes triples of it.
  std::vector<uint32_t> cornerColours_;

  std::vector<int32_t> vertexToBuffer_;

  float pointTolerance_ = 0.0f;
  float thresholdAngle_ = 40.0f;
};
