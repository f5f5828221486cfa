// The triangle-mesh storage behind IKS_TriMesh (KS_TriMeshLOD, KS_Face):
// vertices in double or single precision, per-triangle vertex, normal and
// colour indices, float normals and COLORREF colours, kept until the mesh
// is handed over with GetTriangles (which empties it) or paged out to the
// importer's cache file.
//
// Vertices are doubles unless the process-wide single-precision switch is on
// (memory was short at construction, or a mesh was paged out) and the mesh
// holds no doubles yet. AddTriangleWithNormal waits for memory when the
// machine is short (the guard) and fails after five minutes with
// "Unable to process file" / "Not enough memory".
//
// Every operation but FreeTriangles takes the mesh's lock word (10 ms
// sleeps); paging only tries it once. The lock is not held while
// Tessellate runs, because tessellation adds through the locked adds.
#pragma once

#include <cstdint>
#include <string>

#include "import/sdk3d/src/storage/chunked_array.h"
#include "import/sdk3d/src/storage/lock_word.h"
#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"

namespace sdk3d {

// One triangle: vertex, normal and colour indices.
struct TriangleRecord {
  uint32_t v[3];
  uint32_t n[3];
  uint32_t c[3];
};

// What GetTriangles hands out; every array comes from CoTaskMemAlloc.
struct TrianglesOut {
  double* vertices = nullptr;
  ULONG numVertices = 0;
  ULONG* vertexIndexes = nullptr;
  double* normals = nullptr;
  ULONG numNormals = 0;
  ULONG* normalIndexes = nullptr;
  double* colours = nullptr;
  ULONG numColours = 0;
  ULONG* colourIndexes = nullptr;
  ULONG numTriangles = 0;
  void Free();
};

class TriMeshStorage {
 public:
  // Largest cache file a mesh is still appended to (100 MiB).
  static constexpr uint64_t kCacheLimit = 104857600;
  // Default colour of triangles given without one: red 100, green 50, blue 150.
  static constexpr uint32_t kDefaultColour = 0x963264;

  TriMeshStorage();
  virtual ~TriMeshStorage() = default;
  TriMeshStorage(const TriMeshStorage&) = delete;
  TriMeshStorage& operator=(const TriMeshStorage&) = delete;

  HRESULT StoreTrianglesNormalsColors(const double* vertices, ULONG numVertices, const ULONG* vertexIndexes,
                                      const double* normals, ULONG numNormals, const ULONG* normalIndexes,
                                      const double* colours, ULONG numColours, const ULONG* colourIndexes,
                                      ULONG numTriangles);
  HRESULT StoreTriangle(const double* v);
  // Guarded: may wait for memory, and fails with E_OUTOFMEMORY (and an error
  // object) when memory does not free up.
  HRESULT StoreTriangleWithNormal(const double* v, const double* n);
  HRESULT StoreTriangleWithNormalAndColor(const double* v, const double* n, const double* c);
  // Hands the content over and empties the storage.
  HRESULT TakeTriangles(TrianglesOut& out);
  VARIANT_BOOL HasColorsFlag() const { return lacksColours_ ? VARIANT_FALSE : VARIANT_TRUE; }
  VARIANT_BOOL HasNormalsFlag() const { return hasNormals_ ? VARIANT_TRUE : VARIANT_FALSE; }
  // Empties the lists; the flags stay.
  void FreeLists();
  HRESULT PageOut(BSTR fileName);

  size_t TriangleCount() const { return triangles_.size(); }
  bool InSinglePrecision() const { return !floats_.empty(); }
  bool PagedOut() const { return pagedOut_; }

 protected:
  // Asked by TakeTriangles when the storage holds no vertex: whether the
  // mesh can make triangles of its own, and making them (through the adds).
  virtual bool HasSurface() { return true; }
  virtual HRESULT Tessellate() { return S_OK; }

 private:
  bool UseFloats() const;
  uint32_t AppendVertex(const double* xyz);
  uint32_t AppendNormal(const double* xyz);
  void EnsureDefaultNormalAndColour(bool normal, bool colour);
  // Reads a paged-out mesh back (into single precision); false on failure.
  bool PageIn();
  void SetNormalFlags(bool withNormals);
  void SetColourFlags(bool withColours);

  ChunkedArray<double> doubles_;  // 3 per vertex
  ChunkedArray<float> floats_;    // 3 per vertex
  ChunkedArray<TriangleRecord> triangles_;
  ChunkedArray<float> normals_;   // 3 per normal
  ChunkedArray<uint32_t> colours_;
  bool hasNormals_ = false;
  bool lacksNormals_ = false;
  bool hasColours_ = false;
  bool lacksColours_ = false;
  ks::wstring cacheFile_;
  bool pagedOut_ = false;
  uint32_t cacheOffset_ = 0;
  LockWord lock_;
};

}  // namespace sdk3d
