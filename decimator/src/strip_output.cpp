/*
 * Feeds each valid triangle of a model to a kernel mesh as nine loose floats, lets that mesh weld
 * and strip them, and copies the result out. The copies gather in a local answer and are swapped
 * into the caller's only after all four allocations have succeeded, so a failed call leaves the
 * caller's answer as it was.
 */
#include "decimator/src/strip_output.h"

#include <cstring>
#include <utility>

#include "kernel/mesh/vantre_tri_mesh_data.h"
#include "platform/com/taskmem.h"

namespace polythin {
namespace {

// Points of a mesh closer than this are one point; the model's own
// contractions already merged what belongs together.
constexpr float kOutputWeldTolerance = 1e-13f;

template <class T>
T* AllocateTaskArray(size_t count, size_t perItem) {
  // perItem is the byte size of a whole item, not of T: 6 points at 12 bytes take 72 bytes, which
  // is 18 floats.
  return static_cast<T*>(CoTaskMemAlloc(count * perItem));
}

}  // namespace

HRESULT BuildStripArrays(const MeshModel& model, KSDecimatorAnswer& out) {
  // The mesh keeps a pointer to the table, so the table is declared first and destroyed last.
  VantreNormalTable table;
  VantreTriMeshData mesh(&table);
  mesh.BeginMesh();
  for (uint32_t t = 0; t < model.TriangleSlots(); ++t) {
    if (!model.TriangleValid(t)) continue;
    float p[9];
    for (int k = 0; k < 3; ++k) {
      const uint32_t v = model.corner[3 * t + k];
      p[3 * k] = model.x[v], p[3 * k + 1] = model.y[v], p[3 * k + 2] = model.z[v];
    }
    mesh.AddTriangle3P(p);
  }
  mesh.Finish(kOutputWeldTolerance);
  const std::vector<VantreMeshVector>& vertices = mesh.Vertices();
  const std::span<const VantreStripPair> pairs = mesh.StripPairs();
  const size_t strips = mesh.StripCount();
  // Leaves before any allocation, so out keeps what it held on entry.
  if (strips == 0 || pairs.empty()) return S_OK;

  // The memcpy calls below copy whole vectors and pairs as flat floats and ULONGs; padding in
  // either type would shift every later value.
  static_assert(sizeof(VantreMeshVector) == 3 * sizeof(float) && sizeof(VantreStripPair) == 2 * sizeof(ULONG));
  const std::vector<VantreMeshVector>& normals = table.Normals();
  KSDecimatorAnswer made;
  made.points = AllocateTaskArray<float>(vertices.size(), sizeof(VantreMeshVector));
  made.normals = AllocateTaskArray<float>(normals.size(), sizeof(VantreMeshVector));
  made.stripLengths = AllocateTaskArray<ULONG>(strips, sizeof(ULONG));
  made.stripData = AllocateTaskArray<ULONG>(pairs.size(), sizeof(VantreStripPair));
  if (!made.points || !made.normals || !made.stripLengths || !made.stripData) return E_OUTOFMEMORY;
  std::memcpy(made.points, vertices.data(), vertices.size() * sizeof(VantreMeshVector));
  std::memcpy(made.normals, normals.data(), normals.size() * sizeof(VantreMeshVector));
  std::memcpy(made.stripData, pairs.data(), pairs.size() * sizeof(VantreStripPair));
  // Lengths count pairs, not ULONGs: strips of 4 and 3 pairs give lengths 4 and 3 beside 14 ULONGs
  // of stripData.
  for (size_t s = 0; s < strips; ++s) made.stripLengths[s] = static_cast<ULONG>(mesh.Strip(s).size());
  made.pointCount = static_cast<ULONG>(vertices.size());
  made.stripCount = static_cast<ULONG>(strips);
  std::swap(out.points, made.points);
  std::swap(out.pointCount, made.pointCount);
  std::swap(out.normals, made.normals);
  std::swap(out.stripCount, made.stripCount);
  std::swap(out.stripLengths, made.stripLengths);
  std::swap(out.stripData, made.stripData);
  return S_OK;
}

}  // namespace polythin
