// VantreTriMesh: the triangle-mesh element of a part. It owns the mesh
// geometry (VantreTriMeshData: raw input, welded vertices, strips, corner
// colours) and adds what every element has: the per-instance looks, the
// element lock, the virtual operations the part fans out.
//
//   VantreTriMesh mesh(&sceneNormalTable);
//   mesh.SetPointTolerance(part.pointTolerance());
//   mesh.Begin();                 // holds the element lock while building
//   mesh.data().AddTriangle3P(p);
//   mesh.Finish(VantrePointTolerance());   // weld, strips; lock released
//
// The normal table is the scene's and outlives the mesh; it is not owned.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "kernel/mesh/vantre_tri_mesh_data.h"
#include "kernel/src/exports/vantre_u3d_mesh_data.h"
#include "kernel/src/parts/scoped_element_lock.h"
#include "kernel/src/parts/vantre_basic_element.h"

class VantreCacheFile;
class VantreMeshPickIndex;
class VelXmlSerializer;
namespace Gdiplus {
class Graphics;
}

class VantreTriMesh : public VantreBasicElement {
 public:
  explicit VantreTriMesh(VantreNormalTable* table);
  ~VantreTriMesh() override;

  void WriteXml(const ks::wstring& key, int elementId, ks::wstring& out) override;
  int GetElementType() const override { return kTriMesh; }
  // Geometry is read and changed under the element lock; memory relief
  // (ReleaseConnectivity) only tries it once and gives up when it is held.
  void ReleaseConnectivity() override;
  void Transform(const VantreMatrix& m) override;
  // Stores the scene-wide tolerance as every element does, then the mesh's
  // own setting (which re-welds a finished mesh).
  void SetPointTolerance(float tolerance) override;
  void ReleaseData() override;
  double GetArea(const VantreMatrix& m) override;
  // Section measures (src/sections/vantre_tri_mesh_section.cpp), for instances whose
  // section is on: the world length of the cut profile, and the profile end
  // point under the pick nearest to the eye (shown, opacity at least 0.01).
  double GetCrossSectionLength(const ks::wstring& key, const VantreMatrix& m) override;
  bool PickCrossSectionPoint(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                             VantrePickHit& hit) override;
  // The saved outlines (src/sections/vantre_tri_mesh_section_out.cpp) of a shown
  // instance under its drawing matrix, in the section's plane frame: one
  // "ks:segment" element ("u1 v1 u2 v2") per cut triangle under the
  // serializer's current element, or one line per cut triangle on the
  // metafile graphics in a pen of width 0, the Border colour under render
  // bit 0x10000, else External. A corner counts as above the plane beyond
  // 1e-6. Failures of the writer are thrown (XML) or left in the graphics'
  // last status (EMF).
  void WriteSectionXml(const ks::wstring& key, const VantreMatrix& m, VelXmlSerializer& out);
  void DrawSectionEmf(const ks::wstring& key, const VantreMatrix& m, Gdiplus::Graphics& g);
  // Exports (src/exports/vantre_tri_mesh_export.cpp). An instance is drawn when its
  // look is shown (0x1000) with an opacity of at least 0.01.
  int CountStlTriangles(const ks::wstring& key) override;
  uint64_t WriteStl(VantreRecordWriter& out, const ks::wstring& key, const VantreMatrix& m, bool mirrors) override;
  bool ExportToInterface(IVantreExportSink* sink, const ks::wstring& key, const VantreMatrix& m) override;
  // U3D export (src/exports/vantre_tri_mesh_u3d.cpp): adds this mesh's faces,
  // positions and normals (three per face) to the record's counts; then
  // writes them at the record's running bases, in part coordinates, every
  // face naming the record's current diffuse colour, and moves the bases on.
  void CountForExport(VantreU3DMeshData& record);
  void FillExportMesh(VantreU3DMeshData& record);

  // Appends the corners of every triangle mapped by m, three per triangle
  // (the mesh is paged in first).
  void CollectCorners(const VantreMatrix& m, std::vector<VantreMeshVector>& out);
  // Rebuilds the strips from the triangles.
  void Stripify();
  // The box of the vertices mapped by m1 then m2. A non-empty key asks that
  // instance's look to show the mesh (shown and faces displayed); an empty
  // key skips that test. Empty while the mesh is being built.
  VantreBBox GetBoundBox(const ks::wstring& key, const VantreMatrix& m1, int flag,
                         const VantreMatrix& m2) override;
  // Tag 3, payload, body (VantreTriMeshData::WriteBody), under the element lock.
  void WriteRecord(VantreRecordWriter& out) override;
  // Reads into a new mesh: the strip body of current files, or the triangle
  // body of older ones (legacy level steps skipped, connectivity and strips
  // built). Normal indices are mapped through the context and checked
  // against the table; the mesh needs its table.
  bool ReadRecord(VantreRecordReader& in, const ks::wstring& key, VantreRecordContext& context) override;

  // --- drawing (src/drawing/vantre_tri_mesh_draw.cpp) -------------------------
  // Hidden instances (0x1000 or 0x100000 clear, opacity at most 0.005) draw
  // nothing. With lists: bit 0x40 also records into redraw; opacity below
  // 0.96 goes to translucent, bit 0x80 to onTop, both not drawn now;
  // anything else to opaque and is drawn now. Drawing sets winding,
  // material, clip plane and blending, then one shading style, the line
  // styles and one point style chosen by the render-mode bits.
  void Draw(IKSGraphics& r, const ks::wstring& key, uint32_t winding, const VantreMatrix& m,
            VantreDrawLists* lists, const VantreAppearance* look) override;
  void DrawSectionProfile(IKSGraphics& r, const ks::wstring& key, const VantreMatrix& m) override;
  // These read the geometry under the lock (unless this thread holds it).
  int GetRenderVertexCount() override {
    return WithGeometry([&] { return data_.GetRenderVertexCount(); });
  }
  size_t GetRenderIndexCount() override {
    return WithGeometry([&] { return data_.GetRenderIndexCount(); });
  }
  void FillRenderArrays(std::span<float> positions, std::span<float> normals, size_t& running,
                        std::span<int32_t> indices, size_t& indexRunning) override {
    WithGeometry([&] { data_.FillRenderArrays(positions, normals, running, indices, indexRunning); });
  }
  void BuildConnectivity(std::vector<VantreEdgeRecord>& edges) override;
  // Set by the part for its capped section pass only.
  void SetSectionPass(bool on) { sectionPass_ = on; }
  bool sectionPass() const { return sectionPass_; }

  // --- picking ------------------------------------------------------------------
  // Hidden instances (0x1000 clear) and, except for IntersectRay, those of
  // opacity below 0.01 are never hit. Vertex picks (src/picking/vantre_tri_mesh_pick_point.cpp):
  // every vertex under 0x2021B, the ends of shown edges under 0x4014, none
  // else; with the section on, vertices on or behind the plane are out.
  bool PickPoint(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                 VantrePickHit& hit) override;
  // Ray picks (src/picking/vantre_tri_mesh_pick_ray.cpp): the nearest strip triangle
  // the ray from the eye crosses ahead of it, on the kept side of the
  // section; PickSurface tests inside in screen coordinates (0xA021B; other
  // modes answer the edge pick), IntersectRay in the triangle's plane
  // (0x2021B). The normal comes from the corner normals.
  bool PickSurface(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                   VantrePickHit& hit) override;
  bool IntersectRay(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                    VantrePickHit& hit) override;
  // Edge picks (src/picking/vantre_tri_mesh_pick_edge.cpp): candidates are every
  // edge under 0x8, else the shown edges (border, sharp, smooth on the
  // silhouette); with the section on only their kept-side parts count.
  bool PickEdge(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                VantrePickHit& hit) override;
  bool PickCrossSectionEdge(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                            VantrePickHit& hit) override;
  bool PickSegment(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                   VantrePickHit& hit) override;
  // Circular runs of feature edges (src/picking/vantre_tri_mesh_pick_arc.cpp).
  bool PickArc(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
               VantrePickHit& hit) override;
  // Meshes of at least this many triangles (default 256) pick through their
  // VantreMeshPickIndex, built on the first such pick; smaller ones walk
  // every vertex and triangle. Both give the same answers.
  void SetPickIndexMinimum(size_t triangles) { pickIndexMinimum_ = triangles; }
  // Marks the index stale (any thread, no lock): the next pick drops it.
  // The mesh's own geometry changes drop it at once.
  void DropPickIndex() { pickIndexStale_ = true; }
  // Heap bytes of the index (0 without one); the caller holds the lock.
  size_t PickIndexBytes() const;

  // --- building ------------------------------------------------------------
  // Opens the mesh for input and takes the element lock until Finish, so
  // the background threads leave a mesh alone while it fills.
  // The mesh takes the kernel-wide threshold angle for its normals.
  bool Begin();
  // Welds within weldTolerance and builds the strips; releases the lock.
  void Finish(float weldTolerance);
  bool building() const { return data_.IsBuilding(); }

  // Moves the mesh onto another scene's table into which its old table was
  // merged at offset: finished corner normals shift by offset. A mesh still
  // being built holds no table indices yet and only changes table.
  void AdoptNormalTable(VantreNormalTable* table, uint32_t offset);
  // Renumbers the corner normals (the native writer's table compaction).
  void RemapNormalIndices(const std::map<uint32_t, uint32_t>& map);

  // --- paging (src/paging/vantre_tri_mesh_paging.cpp) ----------------------------
  // Appends the mesh's record (u32 V, V x 3 f32, u32 S, per strip u32 P and
  // P pairs of u32 vertex and normal index) at the end of the open cache
  // file and frees the vertices, strips, triangles and vertex lists. A mesh
  // whose record in a cache file is still current writes nothing and only
  // frees memory; any change of its geometry makes the record stale. Nothing
  // happens while building or while the lock is held (it is tried once),
  // and a failed write keeps the geometry in memory.
  void PageOutToFile(VantreCacheFile& file);
  // The other record form, appended at the stream's position: u32 V, V x 3
  // f32, u32 T and per triangle (strip order) its three normal and three
  // vertex indices as u32. Only the vertices, triangles and vertex lists are
  // freed; the strips stay, and a page-in reads the vertices alone back
  // from the file named name. The stream is flushed, so the record is in
  // the file before anyone reads it; a failed write keeps the geometry.
  void PageOutToStream(std::FILE* stream, const ks::wstring& name);
  // The geometry comes back whenever the lock is taken with Lock (and so
  // through EnsureLoaded): a mesh whose file is gone, short or not its own
  // stays empty and is marked lost, which writers refuse.
  void EnsureLoaded() override;
  bool pagedOut() const { return lock().loadPending(); }
  bool geometryLost() const { return lost_; }
  uint64_t cacheOffset() const { return cacheOffset_; }

  size_t GetTriangleCount() const { return data_.GetTriangleCount(); }
  // Three packed colours per triangle in the mesh's triangle order (one per
  // corner); false, nothing changed, unless there are exactly three per
  // triangle. The colours are stored and written with the record as given.
  bool SetTriangleColours(const uint32_t* colours, size_t count);
  VantreTriMeshData& data() { return data_; }
  const VantreTriMeshData& data() const { return data_; }

 private:
  // Shown, opaque enough (0.01) and finished; the section bits 0x40800.
  bool Pickable(const ks::wstring& key);
  bool SectionOn(const ks::wstring& key);
  // The strip-triangle walk of both ray picks; screen selects PickSurface's
  // margin and inside test.
  bool RayPick(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m, VantrePickHit& hit,
               bool screen);
  // The normal at h (mesh coordinates) of the triangle with corners c: a
  // corner's table normal within 0.0001 of it, else the corner normals
  // weighted by the reciprocal distances.
  VantreVector NormalAt(const VantreStripPair* c, const VantreMeshVector& h) const;
  // The pick index when the mesh is big enough for one, else null; the
  // caller holds the lock (src/picking/vantre_tri_mesh_pick_index.cpp).
  VantreMeshPickIndex* PickIndex();
  void ResetPickIndex();

  // Runs f with the geometry present and held still: under the lock, unless
  // this thread holds it already (building, or a caller that locked).
  template <class F>
  auto WithGeometry(F&& f) -> decltype(f()) {
    if (lock().HeldByCurrentThread()) return f();
    vantre::ScopedElementLock hold(lock());
    return f();
  }
  // Lock held: reads the record back (see EnsureLoaded).
  void PageIn();
  bool ReadVertexRecord();
  // Reads the strip record laid out as starts says into the arrays, sized
  // here; false when the file does not hold that record.
  bool ReadStripRecord(std::vector<VantreMeshVector>& vertices, std::vector<VantreStripPair>& pairs,
                       const std::vector<uint32_t>& starts);
  // Where each strip begins in StripPairs, and the pair count last.
  std::vector<uint32_t> StripStarts() const;
  static void PageInHook(void* mesh);
  // The record in the cache file no longer matches the geometry.
  void GeometryChanged() { recordCurrent_ = false; }

  VantreNormalTable* table_;
  VantreTriMeshData data_;
  uint64_t cacheOffset_ = 0;
  // Which record form cacheOffset_ names: a stream record holds no strips.
  enum class RecordForm : uint8_t { kStrips, kVertices };
  RecordForm recordForm_ = RecordForm::kStrips;
  // The cache record holds the geometry as it is, but for normal indices
  // that moved by normalShift_ since it was written (the tree changed scene).
  bool recordCurrent_ = false;
  uint32_t normalShift_ = 0;
  // The record's layout while the geometry is paged out: its vertex count
  // and (strip form) the strip starts, which page-in hands back.
  uint32_t recordVertices_ = 0;
  std::vector<uint32_t> recordStarts_;
  bool lost_ = false;
  bool holdsBuildLock_ = false;
  bool sectionPass_ = false;
  std::unique_ptr<VantreMeshPickIndex> pickIndex_;
  std::atomic<bool> pickIndexStale_{false};
  size_t pickIndexMinimum_ = 256;
};
