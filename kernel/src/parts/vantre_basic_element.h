// VantreBasicElement: the common base of a part's geometry elements
// (triangle mesh, polyline, point set). A part is shared by its part
// instances, so each element keeps, per instance key (the instance's braced
// GUID text), a stack of VantreAppearance records whose top is the
// instance's current look; the entries below it are states put aside by
// PushAppearance.
//
//   element.SetRenderFlags(key, VantreAppearance::kShown);
//   element.GetAppearance(key).External;      // creates a default entry
//
// The virtual operations keep a fixed order and answer neutrally in the
// base (nothing drawn, empty box, length 0, type 0), so every kind takes
// part in scene-wide queries without code of its own. Geometry is guarded
// by the element's lock word; the per-instance operations touch only the
// appearance map and take no lock (they run on the scene's thread).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "kernel/mesh/vantre_record_context.h"
#include "kernel/mesh/vantre_record_reader.h"
#include "kernel/mesh/vantre_record_writer.h"
#include "kernel/src/edges/vantre_edge_record.h"
#include "kernel/src/math/vantre_bbox.h"
#include "kernel/src/math/vantre_matrix.h"
#include "kernel/src/math/vantre_vector.h"
#include "kernel/src/nodes/vantre_object.h"
#include "kernel/src/parts/vantre_appearance.h"
#include "kernel/src/parts/vantre_element_lock.h"
#include "kernel/src/picking/vantre_pick_request.h"
#include "platform/base/wstr.h"

// A stack of appearance records; the back is the top. A new stack holds one
// record with the fixed defaults, and pops never remove the last one.
using VantreAppearanceStack = std::deque<VantreAppearance>;

struct IKSGraphics;
struct IVantreExportSink;
struct IVel_VectorCallback;
struct VantreCameraParams;
class VantreDrawLists;

class VantreBasicElement : public VantreObject {
 public:
  // Element type codes of GetElementType.
  static constexpr int kTriMesh = 0;
  static constexpr int kPolyLine = 1;
  static constexpr int kPointSet = 2;

  // Property-mask bits of SetColors.
  static constexpr uint32_t kMaskExternal = 0x01;
  static constexpr uint32_t kMaskInternal = 0x02;
  static constexpr uint32_t kMaskEdges = 0x04;
  static constexpr uint32_t kMaskBorder = 0x08;
  static constexpr uint32_t kMaskBackground = 0x10;
  static constexpr uint32_t kMaskTransparency = 0x20;

  ~VantreBasicElement() override;

  // --- virtual operations, in their fixed order ------------------------------
  // Appends the element's assembly-XML record for the instance; element id
  // is its 1-based position. The base writes the opening of the record.
  virtual void WriteXml(const ks::wstring& key, int elementId, ks::wstring& out);
  virtual int NoOpQuery() { return 0; }
  // Memory relief: frees rebuildable connectivity data.
  virtual void ReleaseConnectivity() {}
  // Brings paged-out geometry back.
  virtual void EnsureLoaded() {}
  virtual int GetElementType() const { return kTriMesh; }
  virtual int CountStlTriangles(const ks::wstring&) { return 0; }
  // Appends one 50-byte STL facet per triangle the instance draws, in the
  // coordinates of m; reversed corners for a mirroring m (negative
  // determinant) keep the facets facing out. Returns the facets written.
  virtual uint64_t WriteStl(VantreRecordWriter&, const ks::wstring&, const VantreMatrix&, bool) { return 0; }
  // Hands the element to an outside exporter for the instance under m
  // (see kernel/ivantre_export_sink.h); true in every case.
  virtual bool ExportToInterface(IVantreExportSink*, const ks::wstring&, const VantreMatrix&) { return true; }
  // Hands the element's lines, mapped by m, to a vector printing sink
  // (polylines); the mode is passed through. The base hands nothing.
  virtual void ExportGraphicData(const VantreMatrix&, int, IVel_VectorCallback&) {}
  // Maps every coordinate through the matrix (row-vector convention).
  virtual void Transform(const VantreMatrix&) {}
  // Stores the process-wide scene point tolerance.
  virtual void SetPointTolerance(float tolerance);
  // The box of what the instance shows, each point mapped by m1 then m2.
  virtual VantreBBox GetBoundBox(const ks::wstring& key, const VantreMatrix& m1, int flag,
                                 const VantreMatrix& m2);
  // Frees the geometry (subclasses) and the cache file of paged-out data.
  virtual void ReleaseData();
  virtual double GetArea(const VantreMatrix&) { return 0.0; }
  virtual double GetCrossSectionLength(const ks::wstring&, const VantreMatrix&) { return 0.0; }
  // Bytes of the element's native record.
  virtual int GetRecordSize() const { return 170; }
  // Native records (src/records/vantre_element_records.cpp). The base writes the
  // common payload that opens every element record: u32 count, then per
  // instance with a look, in ascending key order, its 16-byte GUID and the
  // full appearance record of its current look. Elements write their tag,
  // this payload and their body.
  virtual void WriteRecord(VantreRecordWriter& out);
  // Reads the element's record after its tag, in the layout of
  // context.version; older files carry colours for the importing instance
  // (key) instead of the per-instance looks. False, with the reader's
  // error set, when the data are damaged; the element is then incomplete
  // and is to be discarded.
  virtual bool ReadRecord(VantreRecordReader& in, const ks::wstring& key, VantreRecordContext& context);

  // --- drawing through the renderer (kernel/src/drawing/*_draw.cpp) ------------
  // Draws the element for the instance `key` under the renderer's current
  // matrix; m is that matrix (for the section plane and silhouettes),
  // winding set for a mirrored instance (clockwise front faces). With
  // lists the element records itself there instead (VantreDrawLists); look
  // is the appearance to use, null for the instance's own. A failing
  // renderer call raises VelComError. The base draws nothing.
  virtual void Draw(IKSGraphics&, const ks::wstring&, uint32_t, const VantreMatrix&, VantreDrawLists*,
                    const VantreAppearance*) {}
  // The cut profile of the element for the instance (meshes).
  virtual void DrawSectionProfile(IKSGraphics&, const ks::wstring&, const VantreMatrix&) {}
  // The element's share of its part's vertex buffer: vertices it adds,
  // their positions and normals at `running` (a count of floats), and its
  // triangle indices into that buffer at `indexRunning`, written straight
  // into the part's arrays. Only meshes have one.
  virtual int GetRenderVertexCount() { return 0; }
  virtual size_t GetRenderIndexCount() { return 0; }
  virtual void FillRenderArrays(std::span<float>, std::span<float>, size_t&, std::span<int32_t>, size_t&) {}

  // --- picking (kernel/src/picking/*_pick*.cpp) ----------------------------------
  // Each pick of the instance `key` under its world matrix m answers true
  // when the element was hit, with its answer in hit (see
  // VantrePickRequest); the base hits nothing.
  virtual bool PickPoint(const ks::wstring&, const VantrePickRequest&, const VantreMatrix&, VantrePickHit&) {
    return false;
  }
  virtual bool PickEdge(const ks::wstring&, const VantrePickRequest&, const VantreMatrix&, VantrePickHit&) {
    return false;
  }
  virtual bool PickSurface(const ks::wstring&, const VantrePickRequest&, const VantreMatrix&, VantrePickHit&) {
    return false;
  }
  virtual bool IntersectRay(const ks::wstring&, const VantrePickRequest&, const VantreMatrix&, VantrePickHit&) {
    return false;
  }
  virtual bool PickCrossSectionPoint(const ks::wstring&, const VantrePickRequest&, const VantreMatrix&,
                                     VantrePickHit&) {
    return false;
  }
  virtual bool PickCrossSectionEdge(const ks::wstring&, const VantrePickRequest&, const VantreMatrix&,
                                    VantrePickHit&) {
    return false;
  }
  virtual bool PickSegment(const ks::wstring&, const VantrePickRequest&, const VantreMatrix&, VantrePickHit&) {
    return false;
  }
  virtual bool PickArc(const ks::wstring&, const VantrePickRequest&, const VantreMatrix&, VantrePickHit&) {
    return false;
  }
  // The pick of that kind.
  bool Pick(VantrePickKind kind, const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
            VantrePickHit& hit);

  // --- edge chains (src/edges/vantre_element_edges.cpp) ------------------------
  // Appends the element's feature edges in part coordinates, reading the
  // geometry under the element lock: a mesh its border and crease edges, a
  // polyline its segments. The base has none.
  virtual void BuildConnectivity(std::vector<VantreEdgeRecord>&) {}

  // --- per-instance appearance -----------------------------------------------
  // The top record of the key's stack, created with the defaults first when
  // the key has none.
  VantreAppearance& GetAppearance(const ks::wstring& key);
  bool HasInstance(const ks::wstring& key) const { return appearances_.count(key) != 0; }
  size_t InstanceCount() const { return appearances_.size(); }
  size_t StackDepth(const ks::wstring& key) const;
  // The element's own line colour (a polyline given one while it is built):
  // External of every instance's current look, and of the default stack a
  // new instance key gets from then on.
  void SetOwnColour(uint32_t colour);
  // A missing key only gets its default stack; otherwise the top is copied.
  void PushAppearance(const ks::wstring& key);
  // Removes the top while more than one record is stacked.
  void PopAppearance(const ks::wstring& key);
  // Replaces the top (created when missing) by a copy of the record.
  void SetTopAppearance(const ks::wstring& key, const VantreAppearance& record);
  // Sets the masked values; a colour whose three channels are all below 40
  // is stored as 0x282828 (no entity colour is darker than that grey).
  void SetColors(const ks::wstring& key, uint32_t external, uint32_t internal, uint32_t edges, uint32_t border,
                 uint32_t background, float opacity, uint32_t mask);
  void SetViewingType(const ks::wstring& key, uint16_t code);
  void AssignRenderFlags(const ks::wstring& key, uint32_t flags);
  void SetRenderFlags(const ks::wstring& key, uint32_t bits);
  void ClearRenderFlags(const ks::wstring& key, uint32_t bits);
  uint32_t GetRenderFlags(const ks::wstring& key);
  // Agreement test across elements: `state` -1 (undecided) takes 1 or 0
  // from the first element; later elements must match it.
  bool CheckRenderFlags(const ks::wstring& key, uint32_t bits, int& state);
  // True when the section plane is active for the instance (0x40000 and 0x800).
  bool TestRenderFlagPair(const ks::wstring& key);
  void SetTextureName(const ks::wstring& key, const ks::wstring* name);
  // External, internal colour and opacity of the source's top into the
  // destination's top (dark-colour rule included).
  void CopyColorsToInstance(const ks::wstring& source, const ks::wstring& destination);
  // Moves the old key's current look to the new key; saved states are dropped.
  void RekeyInstance(const ks::wstring& oldKey, const ks::wstring& newKey);

  // --- shared state --------------------------------------------------------
  void SetSectionPlane(const VantreVector& point, const VantreVector& normal);
  const VantreVector& sectionPoint() const { return sectionPoint_; }
  const VantreVector& sectionNormal() const { return sectionNormal_; }
  void SetPrintingStatus(uint32_t status) { printing_ = status; }
  uint32_t printingStatus() const { return printing_; }
  void SetUseVertexArray(uint8_t flag) { useVertexArray_ = flag; }
  uint8_t useVertexArray() const { return useVertexArray_; }
  // The cache file holding paged-out geometry. It belongs to the scene's
  // list of cache files, which other elements share: the element only
  // forgets the name (ReleaseData).
  void SetCacheFile(const ks::wstring& path) { cacheFile_ = path; }
  const ks::wstring& cacheFile() const { return cacheFile_; }
  VantreElementLock& lock() { return lock_; }
  const VantreElementLock& lock() const { return lock_; }
  // The part's vertex buffer in the renderer (0: none yet).
  void SetRenderHandle(uint32_t handle) { renderHandle_ = handle; }
  uint32_t renderHandle() const { return renderHandle_; }
  // The element's own run of the part's index array (set and emptied by
  // the part together with the array).
  void SetRenderIndices(std::span<const int32_t> indices) { renderIndices_ = indices; }
  std::span<const int32_t> renderIndices() const { return renderIndices_; }
  // The scene's camera record (not owned; the scene outlives its elements).
  void SetCameraRecord(const VantreCameraParams* camera) { camera_ = camera; }
  const VantreCameraParams* camera() const { return camera_; }
  // Hands the section plane, brought into the element's coordinates under
  // m, to the renderer as its clip plane.
  void EnableClipPlane(IKSGraphics& r, const VantreMatrix& m) const;

 protected:
  VantreBasicElement() = default;
  // Reads the common payload. Files older than the per-instance looks hold
  // one colour triple (f32 red, green, blue in 0..1) set on the key's
  // colours in oldColourMask, and for meshes of a late enough version a
  // second one set as its internal colour (secondTriple).
  bool ReadPayload(VantreRecordReader& in, const ks::wstring& key, const VantreRecordContext& context,
                   uint32_t oldColourMask, bool secondTriple);
  // The base part of ReleaseData: forgets the cache file's name. The file
  // stays: it may hold other elements' records, and the scene deletes it.
  void ReleaseCacheFile();

 private:
  VantreAppearanceStack& Stack(const ks::wstring& key);

  VantreVector sectionPoint_;
  VantreVector sectionNormal_ = VantreVector::UnitX();
  // Hashed: a part shared by many instances is asked for one instance's
  // look at a time (the structure text asks every instance's elements).
  std::unordered_map<ks::wstring, VantreAppearanceStack> appearances_;
  bool hasOwnColour_ = false;
  uint32_t ownColour_ = 0;
  uint32_t printing_ = 0;
  uint8_t useVertexArray_ = 0;
  ks::wstring cacheFile_;
  VantreElementLock lock_;
  uint32_t renderHandle_ = 0;
  std::span<const int32_t> renderIndices_;
  const VantreCameraParams* camera_ = nullptr;
};
