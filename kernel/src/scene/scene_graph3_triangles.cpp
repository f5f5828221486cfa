// ISceneGraph3::GetElementTriangles: the triangles of one mesh (or of all
// meshes) of a part instance as indexed arrays under the instance's drawing
// matrix, for outside consumers. Vertices follow mesh by mesh; normals are
// the corners' scene normals turned by the matrix, normalised and merged
// in a table of their own; colours are the meshes' corner colours.
#include <cstring>
#include <vector>

#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/scoped_element_lock.h"
#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/scene_graph3.h"
#include "kernel/src/sections/vantre_section_walk.h"
#include "platform/com/taskmem.h"

using vantre::Guarded;

namespace {

struct IndexedTriangles {
  std::vector<double> vertices;
  std::vector<ULONG> vertexIndices;
  VantreNormalTable normals;
  std::vector<ULONG> normalIndices;
  std::vector<ULONG> colours;
  bool hasColours = false;
};

// The merged normal of each of a mesh's normal-table indices, once turned
// and entered: corners share few normals, and an index always gives the same
// merged one under one matrix. A small direct-mapped cache, so that a large
// scene-wide table costs no memory of its size.
class MergedNormals {
 public:
  template <class Merge>
  ULONG Of(uint32_t index, Merge&& merge) {
    Slot& slot = slots_[index & (kSlots - 1)];
    if (!slot.filled || slot.index != index) slot = {index, merge(), true};
    return slot.merged;
  }

 private:
  static constexpr size_t kSlots = 4096;
  struct Slot {
    uint32_t index = 0;
    ULONG merged = 0;
    bool filled = false;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(kSlots);
};

// Appends the mesh's triangles (strip order) under m.
void AddMesh(VantreTriMesh& mesh, const VantreMatrix& m, IndexedTriangles& out) {
  vantre::ScopedElementLock hold(mesh.lock());
  mesh.EnsureLoaded();
  const VantreTriMeshData& data = mesh.data();
  const auto base = static_cast<ULONG>(out.vertices.size() / 3);
  for (const VantreMeshVector& v : data.Vertices()) {
    VantreVector p = VantreVector::Point(v.x, v.y, v.z);
    p.TransformPoint(m);
    out.vertices.insert(out.vertices.end(), {double(p.x), double(p.y), double(p.z)});
  }
  const VantreNormalTable* table = data.NormalTable();
  const auto& colours = data.CornerColours();
  size_t corner = 0;
  const size_t tableCount = table ? table->Count() : 0;
  MergedNormals merged;
  vantre::ForEachStripTriangle(data, [&](const VantreStripPair* c) {
    for (int k = 0; k < 3; ++k) {
      out.vertexIndices.push_back(base + c[k].vertex);
      // Past the table's end At gives its first normal; without a table every corner faces +z.
      const uint32_t index = tableCount == 0 || c[k].normal >= tableCount ? 0 : c[k].normal;
      out.normalIndices.push_back(merged.Of(index, [&] {
        VantreVector n = VantreVector::Point(0, 0, 1);
        if (tableCount) {
          const VantreMeshVector& t = table->At(index);
          n = VantreVector::Point(t.x, t.y, t.z);
        }
        n.TransformDirection(m);
        n.Normalize();
        return out.normals.Insert(VantreMeshVector(n.x, n.y, n.z));
      }));
      out.colours.push_back(corner < colours.size() ? colours[corner] : 0);
      ++corner;
    }
  });
  if (!colours.empty()) out.hasColours = true;
}

// A task-allocated copy; null for an empty array.
template <class T>
T* TaskCopy(const std::vector<T>& values) {
  if (values.empty()) return nullptr;
  auto* block = static_cast<T*>(CoTaskMemAlloc(values.size() * sizeof(T)));
  if (block) std::memcpy(block, values.data(), values.size() * sizeof(T));
  return block;
}

}  // namespace

HRESULT CSceneGraph3::GetElementTriangles(BSTR nodeID, int basicElementId, double** verterCoordiantes,
                                          ULONG** TriangleVetexIndexes, double** NormalsCoordinates,
                                          ULONG** TriangleNormalsIndexes, ULONG** ColorsValues, ULONG* NumTriangles,
                                          int* errorCode) {
  if (!verterCoordiantes || !TriangleVetexIndexes || !NormalsCoordinates || !TriangleNormalsIndexes ||
      !ColorsValues || !NumTriangles || !errorCode)
    return E_INVALIDARG;
  *NumTriangles = 0;
  *errorCode = -1;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    VantrePartInstance* instance = node ? AsPartInstance(node) : nullptr;
    if (!instance || !instance->part()) return S_OK;
    VantreMatrix m = instance->AccumulatedMatrix(VantreNode::Slot::kTransform);
    m.Multiply(instance->AccumulatedMatrix(VantreNode::Slot::kExplode));
    IndexedTriangles out;
    out.normals.BuildGrid();
    // The table is this call's own: one hold for all its entries.
    VantreNormalTable::WriteScope batch(out.normals);
    int position = 0;
    instance->part()->ForEachElement([&](VantreBasicElement& e) {
      ++position;
      if (basicElementId != 0 && position != basicElementId) return;
      if (auto* mesh = dynamic_cast<VantreTriMesh*>(&e)) AddMesh(*mesh, m, out);
    });
    std::vector<double> normals;
    normals.reserve(3 * out.normals.Count());
    for (const VantreMeshVector& n : out.normals.Normals()) normals.insert(normals.end(), {n.x, n.y, n.z});
    *verterCoordiantes = TaskCopy(out.vertices);
    *TriangleVetexIndexes = TaskCopy(out.vertexIndices);
    *NormalsCoordinates = TaskCopy(normals);
    *TriangleNormalsIndexes = TaskCopy(out.normalIndices);
    *ColorsValues = out.hasColours ? TaskCopy(out.colours) : nullptr;
    *NumTriangles = static_cast<ULONG>(out.vertexIndices.size() / 3);
    *errorCode = 1;
    return S_OK;
  });
}
