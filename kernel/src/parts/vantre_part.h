// VantrePart: the geometry container of the scene, shared by any number of
// part instances. It owns an ordered list of geometry elements (an
// element's 1-based position is its element id everywhere in the kernel)
// and holds no placement and no per-instance look of its own: requests that
// concern one instance carry its key (the braced GUID text) and the part
// hands them to its elements, which keep the looks (VantreBasicElement).
//
//   auto* part = new VantrePart(id);       // counted by its instances
//   part->BeginPolyLine();
//   part->AddPolyLinePoint(p0);  part->AddPolyLinePoint(p1);
//   int element = 0;  part->EndPolyLine(element);    // element == 1
//
// Lifetime: each part instance that places the part holds one unit of its
// instance count (AddInstance / ReleaseInstance); the last release deletes
// the part. Appends to the element list happen under the element-list lock
// because the background threads walk the list.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "kernel/mesh/vantre_record_context.h"
#include "kernel/mesh/vantre_record_reader.h"
#include "kernel/mesh/vantre_record_writer.h"
#include "kernel/mesh/vantre_tri_mesh_data.h"
#include "kernel/src/edges/vantre_edge_node.h"
#include "kernel/src/meshes/vantre_lod_level.h"
#include "kernel/src/nodes/vantre_object.h"
#include "kernel/src/parts/vantre_basic_element.h"

class VantreCacheFile;
class VantreScanControl;
class VantreTriMesh;
class VantreDrawLists;
struct IKSDecimator;
struct IKSGraphics;
struct VantreCameraParams;

class VantrePart : public VantreObject {
 public:
  explicit VantrePart(uint32_t id);
  ~VantrePart() override;

  uint32_t id() const { return id_; }
  void SetId(uint32_t id) { id_ = id; }

  // --- instance count ---------------------------------------------------------
  void AddInstance() { ++instances_; }
  // Drops one unit; deletes the part when none is left.
  static void ReleaseInstance(VantrePart* part);
  uint32_t instanceCount() const { return instances_; }

  // --- elements -----------------------------------------------------------------
  size_t ElementCount() const;
  // Null for 0 or beyond the last element.
  VantreBasicElement* GetElement(int elementId) const;
  template <class Visit>
  void ForEachElement(Visit&& visit) const {
    for (const auto& element : elements_) visit(*element);
  }

  // --- building (one element open at a time) ----------------------------------------
  bool IsBuilding() const;
  bool polyLineOpen() const { return polyLineOpen_ != 0; }
  bool pointSetOpen() const { return pointSetOpen_ != 0; }
  bool meshOpen() const { return meshOpen_ != 0; }
  // The scene's normal table, handed to every mesh of the part (not owned).
  void SetNormalTable(VantreNormalTable* table) { normalTable_ = table; }
  VantreNormalTable* normalTable() const { return normalTable_; }
  // Links the part and each of its meshes (the open one too) to table, into
  // which their old table was merged at offset (see VantreTriMesh).
  void AdoptNormalTable(VantreNormalTable* table, uint32_t offset);
  // Opens a mesh with the part's point tolerance; refused (false) while
  // any element is open or no normal table is linked.
  bool BeginTriMesh();
  // Each refuses (false) while any element is open.
  bool BeginPolyLine();
  bool BeginPointSet();
  // Ignored unless the matching element is open.
  void AddPolyLinePoint(const float* xyz);
  void SetPolyLineStipple(int code);
  // The open polyline's own colour (VantreBasicElement::SetOwnColour).
  void SetPolyLineColour(uint32_t colour);
  void AddPointSetPoint(const float* xyz);
  // Triangle input, ignored unless a mesh is open (arrays as the mesh takes them).
  void AddTriangle3P(const float p[9]);
  void AddTriangle3P3N(const float p[9], const float n[9]);
  void AddTriangle3P4N(const float p[9], const float n[9], const float face[3]);
  // A refused call adds nothing and says why; with no mesh open it is
  // ignored and reported as done.
  VantreMeshInputResult AddTrianglesDouble(const VantreMeshBulkInput<double>& in);
  VantreMeshInputResult AddTrianglesFloat(const VantreMeshBulkInput<float>& in);
  // Hand the open element over to the list: elementId receives its position,
  // or stays untouched when the element was empty and is destroyed. Nothing
  // happens (not even the flag) when no element is open.
  void EndPolyLine(int& elementId);
  void EndPointSet(int& elementId);
  // Finishes the open mesh within the kernel point tolerance and appends
  // it: elementId receives its position, or -1 when it holds no triangle
  // (it is then destroyed). Only elementId changes when no mesh is open.
  void EndTriMesh(int& elementId);

  // --- per-instance appearance, fanned out to the elements ----------------------
  void SetViewingType(const ks::wstring& key, uint16_t code);
  void SetRenderMode(const ks::wstring& key, uint32_t flags);
  void ApplyRenderMode(const ks::wstring& key, uint32_t bits);
  void RemoveRenderMode(const ks::wstring& key, uint32_t bits);
  // Shows or hides the elements whose type code + 3 equals entityType.
  void ShowEntities(const ks::wstring& key, int entityType, bool visible);
  // The flags of the first element of that entity type; false when none.
  bool GetEntityTypeRenderMode(const ks::wstring& key, int entityType, uint32_t& flags);
  bool CheckRenderModeFlag(const ks::wstring& key, uint32_t bits, int& state);
  // A copy of the element's top record; defaults for an id out of range.
  VantreAppearance GetAppearance(const ks::wstring& key, int elementId);
  void SetElementAppearance(const ks::wstring& key, int elementId, const VantreAppearance& record);
  void PushAppearance(const ks::wstring& key);
  void PopAppearance(const ks::wstring& key);
  void SetColors(const ks::wstring& key, uint32_t external, uint32_t internal, uint32_t edges, uint32_t border,
                 uint32_t background, float transparency, uint32_t mask);
  void CopyColors(const ks::wstring& source, const ks::wstring& destination);
  void MoveAppearance(const ks::wstring& oldKey, const ks::wstring& newKey);
  // Stores the name as the part's texture and sets it for the instance.
  void SetEnvTexture(const ks::wstring& key, const ks::wstring& name);
  const ks::wstring& envTexture() const { return envTexture_; }

  // --- geometry and settings -------------------------------------------------------
  void SetPointTolerance(float tolerance);
  float pointTolerance() const { return pointTolerance_; }
  void SetCrossSectionPlane(const VantreVector& point, const VantreVector& normal);
  void ScaleGeometry(float sx, float sy, float sz);
  void SetUseVertexArray(uint8_t flag);
  void SetPrintingStatus(uint32_t status);
  // Union of the elements' non-empty boxes.
  VantreBBox GetBoundBox(const ks::wstring& key, const VantreMatrix& m1, int flag, const VantreMatrix& m2);
  VantreBBox GetElementBoundBox(const ks::wstring& key, int flag, int elementId);
  // Element id 0: the sum over all elements.
  double GetArea(const VantreMatrix& m, int elementId);
  double GetCrossSectionLength(const ks::wstring& key, const VantreMatrix& m);
  int CountStlTriangles(const ks::wstring& key);
  double cachedVolume() const { return cachedVolume_; }
  // Memory relief, under the element-list lock.
  void ReleaseConnectivity();
  // Pages every finished mesh out into the open cache file (see
  // VantreTriMesh::PageOutToFile). The memory watcher never waits: a part
  // whose element list is in use is passed by.
  void PageOutToFile(VantreCacheFile& file);
  // The same with the stream record form (VantreTriMesh::PageOutToStream).
  void PageOutToStream(std::FILE* stream, const ks::wstring& name);

  // --- picking (src/picking/vantre_part_pick.cpp) -----------------------------------
  // Asks every element in order with the instance key and its world matrix
  // s and keeps the hit nearest the eye (the first of equals stays); on a
  // hit writes it to hit and, when not null, the element's 1-based position.
  // kSurface first tests the ray against the part's box; kSectionPoint asks
  // only while both section-point gates are open.
  bool Pick(VantrePickKind kind, const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& s,
            VantrePickHit& hit, int* element);
  // The section-point gates: the flag opens with the section plane
  // (SetCrossSectionPlane), the enable starts open.
  void SetSectionPointPick(int flag, int enable) {
    sectionPointPick_ = flag;
    sectionPointPickEnable_ = enable;
  }

  // --- drawing (src/drawing/vantre_part_draw.cpp) -----------------------------------
  // Draws the part for the instance `key` under the renderer's current
  // matrix m (the instance's drawing matrix), winding set for a mirrored
  // instance, box the instance's box in scene coordinates. In order: the
  // capped section pass when every element is cut and capping is on (not
  // under display acceleration); with lists the collection pass (a part
  // whose elements look alike records itself once, else each element
  // does); with mode 1 or 2 and levels of detail a level; else one
  // DrawTriangles for a part whose meshes share one plain opaque look, or
  // every element. The part's vertex buffer is uploaded on first use and
  // again whenever the renderer lost it or the geometry changed. A failing
  // renderer call raises VelComError.
  void Draw(IKSGraphics& r, const ks::wstring& key, const VantreMatrix& m, uint32_t winding, const VantreBBox& box,
            VantreDrawLists* lists, int mode);
  // Builds the vertex buffer of every mesh of the part in the renderer, and
  // the part's combined index array when it has none.
  void UploadRenderArrays(IKSGraphics& r);
  void DrawWithRenderHandle(IKSGraphics& r, const ks::wstring& key, uint32_t winding, const VantreMatrix& m);
  // The section plane clipped to a square around the box, in the colour.
  void DrawSectionQuad(IKSGraphics& r, const VantreMatrix& m, const VantreBBox& box, uint32_t colour);
  // The replay of a part recorded for the single-call path: Draw's calls
  // for it without re-testing the looks; look is the first mesh's.
  void DrawSingleCall(IKSGraphics& r, const ks::wstring& key, const VantreMatrix& m, uint32_t winding,
                      const VantreAppearance& look);
  const VantreAppearance* FirstMeshLook(const ks::wstring& key);
  // One level of detail (mode 2: the second when there are two).
  void DrawLod(IKSGraphics& r, int mode, const ks::wstring& key, const VantreMatrix& m);
  // Every element cut by the section plane (0x40000 and 0x800); true when empty.
  bool AllSectioned(const ks::wstring& key);
  bool UniformForRenderHandle(const ks::wstring& key);
  bool UniformForLists(const ks::wstring& key, bool& onTop, bool& translucent, bool& redraw);
  // The geometry changed: the vertex buffer is uploaded again and the
  // combined index array rebuilt on the next draw.
  void DropRenderData();
  uint32_t renderHandle() const { return renderHandle_; }
  const std::vector<int32_t>& renderIndices() const { return renderIndices_; }
  // Settings handed down the tree for drawing.
  void SetUseDisplayAcc(bool on, float accuracy, const VantreBBox& sceneBox);
  bool displayAcceleration() const { return displayAcc_; }
  float displayAccuracy() const { return accuracy_; }
  void SetZoomFactor(float factor) { zoom_ = factor; }
  float zoomFactor() const { return zoom_; }
  void SetCameraRecord(const VantreCameraParams* camera);
  const VantreVector& sectionPoint() const { return sectionPoint_; }
  const VantreVector& sectionNormal() const { return sectionNormal_; }

  // --- assembly XML ----------------------------------------------------------------
  size_t XmlLength() const { return 60 + 110 * ElementCount(); }
  // Appends "<VantrePart PartID=..>", one record per element, "</VantrePart>".
  void WriteXml(const ks::wstring& key, ks::wstring& out);

  // --- native records (src/records/vantre_part_records.cpp) ----------------------
  // The body of the part record after its id: every element record in
  // element order, each level of detail after the byte 16, then the byte 17.
  void WriteRecord(VantreRecordWriter& out);
  // Reads element records and levels of detail for the instance key up to
  // and including the tag that closes the part (17; before version 448 the
  // first tag that is not an element tag); other tags among the elements
  // add nothing. False with the reader's error set when the data are
  // damaged (short data, an index out of range, a tag that has no place
  // after a level); the elements and levels read completely stay.
  bool ImportElements(VantreRecordReader& in, const ks::wstring& key, VantreRecordContext& context);
  // Written mark of WriteQWDM: a part shared by several instances is
  // written once per file.
  bool written() const { return written_; }
  // Renumbers the normal indices of the meshes and levels (table compaction).
  void RemapNormalIndices(const std::map<uint32_t, uint32_t>& map);
  void SetWritten(bool written) { written_ = written; }

  // --- levels of detail (src/meshes/vantre_part_lods.cpp) --------------------------
  // Most detailed first; read with the part record or built by BuildLods.
  const std::vector<VantreLodLevel>& levels() const { return levels_; }
  bool levelsBuilt() const { return levelsBuilt_; }
  // Merges the part's meshes into one and asks the decimator for two
  // reductions of it, to 8 % and 2 % of its triangles (none for a part of
  // 10 triangles or fewer); each reduction that yields strips becomes a
  // level, replacing the levels the part had. Runs once per part: nothing
  // happens once built, nor without a decimator (a later call with one still
  // builds). Returns whether the part has levels.
  bool BuildLods(IKSDecimator* decimator);

  // --- measures (src/measures/vantre_part_measures.cpp) -----------------------------
  // Volume enclosed by the meshes in part coordinates (VantreVolumeSampler),
  // cached with the centre of mass until the geometry or the precision
  // changes; 0 for a part without meshes.
  double ComputeVolume();
  // The area of the meshes' outline projected on the XY plane, in part
  // coordinates (vantre_projected_area.h); 0 without meshes.
  double ProjectedSurfaceXY();
  // The meshes' union box (untransformed) and their corners, three per
  // triangle, under the element-list lock.
  void MeshCorners(VantreBBox& box, std::vector<VantreMeshVector>& corners);
  // The centre of mass mapped by m (the volume is computed first when needed).
  VantreVector CenterOfMass(const VantreMatrix& m);
  // Stores precision + 1 as the sampling resolution; a change below 1e-5 is ignored.
  void SetVolumePrecision(float precision);
  float volumeResolution() const { return volumeResolution_; }
  // The triangle corners of every mesh (element 0) or of the mesh at that
  // position, mapped by m: three per triangle.
  void CollectCorners(const VantreMatrix& m, int elementId, std::vector<VantreMeshVector>& out);

  // --- edge chains (src/edges/vantre_part_connectivity.cpp) -------------------------
  // Builds the part's chains on the scan thread: nothing when the part has
  // chains, a mesh is open, or another build holds the lock word (tried
  // once). A build that overlaps a change of the part (a mesh opened, an
  // element added, GeometryChanged) is thrown away and run again; one
  // stopped by the stop flag keeps nothing. Waits while control's busy
  // count is up.
  void BuildConnectivity(VantreScanControl& control);
  // Drops the chains; edge objects that still share the graph see it retired.
  void ClearConnectivity();
  // The part's geometry changed (scaled, re-welded, an element added, the
  // threshold angle): the chains go, the scan thread builds them again, and
  // a build under way when it happened is thrown away and run again.
  void GeometryChanged();
  // The chains, or null; shared so a reader keeps them while it reads.
  std::shared_ptr<VantreEdgeGraph> edgeGraph() const;
  // The chain under the pick nearest the eye among the seed chains and the
  // chains they reach, the chains placed by s: false at once while a build
  // holds the lock word (never waited for) or without chains, and false
  // when the nearest point found lies at the eye. The graph comes with the
  // chain so the caller may keep it.
  struct ChainHit {
    VantreEdgeNode* chain = nullptr;
    std::shared_ptr<VantreEdgeGraph> graph;
    VantreVector point;
  };
  bool PickEdgeChain(const VantreEdgePick& pick, const VantreMatrix& s, ChainHit& hit);
  // Held while a build runs.
  bool connectivityBusy() const { return connectivityLock_.load() != 0; }
  // Tells a running build to finish early (set for good by the destructor).
  void SetConnectivityStop(bool stop) { connectivityStop_ = stop; }

  // --- corner colours and capping (src/parts/vantre_part_colours.cpp) --------------
  // Hands consecutive runs of three colours per triangle to the meshes in
  // element order; a mesh whose run would pass the end of the array is
  // skipped and the next mesh starts from the same place.
  void SetVerticesColor(const uint32_t* colours, size_t count);
  // The capping flag of the part's section drawing.
  void EnableCrossSectionCapping(uint32_t flag) { capping_ = flag; }
  uint32_t crossSectionCapping() const { return capping_; }

 private:
  void Append(std::unique_ptr<VantreBasicElement> element, int& elementId);
  // Element records until the tag that ends the part (ImportElements).
  bool ReadElementRecords(VantreRecordReader& in, const ks::wstring& key, VantreRecordContext& context);
  bool ReadElement(uint32_t tag, VantreRecordReader& in, const ks::wstring& key, VantreRecordContext& context);
  // Levels after a 16, up to and including the 17 that ends the part.
  bool ReadLevels(VantreRecordReader& in, VantreRecordContext& context);
  // The mesh under construction, or null when no mesh is open.
  VantreTriMesh* OpenMesh() const;

  std::vector<std::unique_ptr<VantreBasicElement>> elements_;
  VantreVector sectionPoint_;
  VantreVector sectionNormal_ = VantreVector::UnitX();
  float pointTolerance_;
  // Read by the scan thread, which passes by a part with a mesh open.
  std::atomic<uint32_t> meshOpen_{0};
  uint32_t polyLineOpen_ = 0;
  uint32_t pointSetOpen_ = 0;
  std::unique_ptr<VantreBasicElement> underConstruction_;
  uint32_t id_;
  std::atomic<uint32_t> instances_{0};
  double cachedVolume_ = -1.0;
  float volumeResolution_ = 1.0f;
  VantreVector centreOfMass_;
  ks::wstring envTexture_;
  VantreNormalTable* normalTable_ = nullptr;
  mutable std::recursive_mutex elementListLock_;
  bool written_ = false;
  std::vector<VantreLodLevel> levels_;
  bool levelsBuilt_ = false;
  uint32_t capping_ = 0;
  int sectionPointPick_ = 0;
  int sectionPointPickEnable_ = 1;
  uint32_t renderHandle_ = 0;
  bool renderStale_ = true;
  std::vector<int32_t> renderIndices_;
  bool displayAcc_ = false;
  float accuracy_ = 0.0f;
  VantreBBox accBox_;
  float zoom_ = 1.0f;
  const VantreCameraParams* camera_ = nullptr;
  // Edge chains: the lock word of a running build, its stop flag, the graph.
  std::atomic<uint32_t> connectivityLock_{0};
  std::atomic<bool> connectivityStop_{false};
  // Counts GeometryChanged calls, so that a build can tell it overlapped one.
  std::atomic<uint64_t> geometryChanges_{0};
  mutable std::mutex graphLock_;
  std::shared_ptr<VantreEdgeGraph> graph_;
  // Ends a running build and waits for it (destruction).
  void StopConnectivity();
};
