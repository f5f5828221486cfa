// The triangle mesh's exports: binary STL facets and the hand-over to an
// outside exporter (IVantreExportSink), both in the triangle list's order.
#include <cstring>
#include <vector>

#include "kernel/ivantre_export_sink.h"
#include "kernel/mesh/vantre_normal_table.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/scoped_element_lock.h"
#include "platform/com/taskmem.h"

using vantre::ScopedElementLock;

namespace {

// Transparency works as an opacity here: values below 0.01 are as good as invisible and leave the
// element out of every export in this group, even with the shown bit set.
bool IsDrawn(const VantreAppearance& look) {
  return (look.RenderMode & VantreAppearance::kShown) != 0 && look.Transparency >= 0.01f;
}

struct Corners {
  VantreMeshVector p[3];
};

// Returns copies, so callers can transform the corners without touching the mesh. The triangle's
// indices are used as they are and must lie inside vertices.
Corners CornersOf(const VantreTriangle& t, const std::vector<VantreMeshVector>& vertices) {
  return {{vertices[t.vertex[0]], vertices[t.vertex[1]], vertices[t.vertex[2]]}};
}

// Writes 12 packed bytes and moves the caller's cursor past them, so successive calls lay vectors
// end to end.
void PutVector(uint8_t*& cursor, const VantreMeshVector& v) {
  const float xyz[3] = {v.x, v.y, v.z};
  std::memcpy(cursor, xyz, sizeof xyz);
  cursor += sizeof xyz;
}

}  // namespace

// The look is tested before the lock is taken and the geometry loaded, so a hidden element costs
// no load. The count is narrowed to int; VantreCountStlTriangles reads it back as unsigned.
int VantreTriMesh::CountStlTriangles(const ks::wstring& key) {
  if (!IsDrawn(GetAppearance(key))) return 0;
  ScopedElementLock hold(lock());
  EnsureLoaded();
  return static_cast<int>(data_.GetTriangleCount());
}

uint64_t VantreTriMesh::WriteStl(VantreRecordWriter& out, const ks::wstring& key, const VantreMatrix& m,
                                 bool mirrors) {
  if (!IsDrawn(GetAppearance(key))) return 0;
  const double* matrix = m.m();
  ScopedElementLock hold(lock());
  EnsureLoaded();
  // Geometry that could not be read back is not saved as an empty mesh.
  if (geometryLost()) {
    out.Fail();
    return 0;
  }
  data_.EnsureConnectivity();
  const auto& vertices = data_.Vertices();
  uint64_t written = 0;
  for (const VantreTriangle& t : data_.Triangles()) {
    Corners c = CornersOf(t, vertices);
    // The normal is computed from the untransformed corners and then turned as a direction, so
    // this must come before the corners are transformed in place below.
    VantreMeshVector normal = VantreMeshVector::FaceNormal(c.p[0], c.p[1], c.p[2]);
    normal.TransformDirection(matrix);
    normal.Normalize();
    for (auto& p : c.p) p.TransformPoint(matrix);
    // A mirroring matrix reverses the winding, and swapping two corners restores it. With x
    // negated, (0,0,0), (1,0,0), (0,1,0) becomes (0,0,0), (-1,0,0), (0,1,0), which runs clockwise
    // seen from +z; after the swap it runs counter-clockwise again and agrees with the normal
    // (0,0,1).
    if (mirrors) std::swap(c.p[1], c.p[2]);
    uint8_t facet[50];
    uint8_t* cursor = facet;
    PutVector(cursor, normal);
    for (const auto& p : c.p) PutVector(cursor, p);
    // A binary STL facet is 50 bytes: four vectors of 12 bytes and this two-byte attribute field,
    // left at zero.
    cursor[0] = cursor[1] = 0;
    out.Bytes(facet, sizeof facet);
    ++written;
  }
  return written;
}

namespace {

// The arrays of one array-mode call, freed with the task allocator.
struct TaskArrays {
  double* vertices = nullptr;
  ULONG* vertexIndices = nullptr;
  double* normals = nullptr;
  ULONG* normalIndices = nullptr;
  unsigned char* colours = nullptr;
  // Runs on every way out of the array branch, including a failed later allocation. Pointers not
  // yet filled are null, which CoTaskMemFree accepts.
  ~TaskArrays() {
    CoTaskMemFree(vertices);
    CoTaskMemFree(vertexIndices);
    CoTaskMemFree(normals);
    CoTaskMemFree(normalIndices);
    CoTaskMemFree(colours);
  }
};

template <class T>
T* TaskAlloc(size_t count) {
  // An empty array still asks for one byte, so a null result can only mean failure and the sink
  // gets a real pointer.
  void* p = CoTaskMemAlloc(count ? count * sizeof(T) : 1);
  if (!p) throw std::bad_alloc();
  return static_cast<T*>(p);
}

}  // namespace

bool VantreTriMesh::ExportToInterface(IVantreExportSink* sink, const ks::wstring& key, const VantreMatrix& m) {
  const VantreAppearance look = GetAppearance(key);
  // A hidden element or a missing sink counts as success, and the sink hears nothing of the
  // element, not even BeginElement.
  if (!sink || !IsDrawn(look)) return true;
  {
    ScopedElementLock hold(lock());
    EnsureLoaded();
    data_.EnsureConnectivity();
    const auto& triangles = data_.Triangles();
    const auto& vertices = data_.Vertices();
    const auto count = static_cast<ULONG>(triangles.size());
    sink->BeginElement(count);
    short arrayFlag = 0;
    sink->GetArrayMode(&arrayFlag);
    sink->SetElementColor(static_cast<float>(look.External & 0xFF), static_cast<float>((look.External >> 8) & 0xFF),
                          static_cast<float>((look.External >> 16) & 0xFF), look.Transparency);
    short transformFlag = 0;
    sink->GetTransformMode(&transformFlag);
    // -1 is the COM value for true. Arrays go out only in untransformed coordinates, so a sink
    // that asks for both arrays and transformed points gets single facets instead.
    if (arrayFlag == -1 && transformFlag == 0) {
      TaskArrays a;
      a.vertices = TaskAlloc<double>(vertices.size() * 3);
      for (size_t i = 0; i < vertices.size(); ++i) {
        a.vertices[3 * i] = vertices[i].x;
        a.vertices[3 * i + 1] = vertices[i].y;
        a.vertices[3 * i + 2] = vertices[i].z;
      }
      a.vertexIndices = TaskAlloc<ULONG>(size_t{count} * 3);
      a.normalIndices = TaskAlloc<ULONG>(size_t{count} * 3);
      // The element's own table of the corner normals it uses.
      VantreNormalTable local;
      VantreNormalTable::WriteScope batch(local);
      local.BuildGrid();
      for (size_t k = 0; k < triangles.size(); ++k)
        for (int c = 0; c < 3; ++c) {
          a.vertexIndices[3 * k + c] = triangles[k].vertex[c];
          a.normalIndices[3 * k + c] = local.Insert(table_->Normals().at(triangles[k].normal[c]));
        }
      // Allocated only now because the number of normals is known once every corner has been
      // inserted.
      a.normals = TaskAlloc<double>(local.Count() * 3);
      for (size_t i = 0; i < local.Count(); ++i) {
        a.normals[3 * i] = local.Normals()[i].x;
        a.normals[3 * i + 1] = local.Normals()[i].y;
        a.normals[3 * i + 2] = local.Normals()[i].z;
      }
      const auto& colours = data_.CornerColours();
      // Without corner colours the pointer stays null, and the sink has to expect that.
      if (!colours.empty()) {
        a.colours = TaskAlloc<unsigned char>(colours.size() * sizeof(uint32_t));
        std::memcpy(a.colours, colours.data(), colours.size() * sizeof(uint32_t));
      }
      // The arrays remain owned here and are freed when this block ends, so a sink that needs them
      // later must copy them during the call.
      sink->ElementArrays(a.vertices, a.vertexIndices, a.normals, a.normalIndices, a.colours, count);
    } else {
      const bool transformed = transformFlag == -1;
      for (const VantreTriangle& t : triangles) {
        Corners c = CornersOf(t, vertices);
        sink->BeginFacet();
        VantreMeshVector normal = VantreMeshVector::FaceNormal(c.p[0], c.p[1], c.p[2]);
        // Untransformed facets rely on the matrix the sink received when the part instance began.
        if (transformed) {
          normal.TransformDirection(m.m());
          normal.Normalize();
        }
        sink->FacetNormal(normal.x, normal.y, normal.z);
        for (auto& p : c.p) {
          if (transformed) p.TransformPoint(m.m());
          sink->FacetVertex(p.x, p.y, p.z);
        }
        sink->EndFacet();
      }
    }
  }
  sink->EndElement();
  return true;
}
