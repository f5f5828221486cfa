// VantreNode: the common base of the scene tree's nodes (VantreAssembly
// holds children, VantrePartInstance places a shared part).
//
// A node has two identities: `internalId`, a small integer from the
// kernel-wide counter (the root keeps 0), and a GUID whose braced upper-case
// text is the node's name on ISceneGraph3. It carries an optional local
// transform and an optional explode transform (absent = identity), both in
// the row-vector convention of VantreMatrix: a node's own matrix is
// multiplied on the LEFT of its ancestors' accumulated matrices.
//
// The virtual operations below have the neutral defaults of a plain node;
// the two node kinds override what applies to them. Lookups report "not
// found" as null, -1 or false, never as errors.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>

#include "kernel/mesh/vantre_record_reader.h"
#include "kernel/mesh/vantre_record_writer.h"
#include "kernel/src/math/vantre_bbox.h"
#include "kernel/src/math/vantre_matrix.h"
#include "kernel/src/nodes/vantre_object.h"
#include "kernel/src/records/vantre_guid_set.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"

class VantrePart;
class VantreDrawLists;
struct IKSGraphics;

class VantreNode : public VantreObject {
 public:
  // Node kinds as GetNodeType reports them.
  static constexpr int kPlainNode = -1;
  static constexpr int kAssemblyNode = 0;
  static constexpr int kPartInstanceNode = 1;

  // Which optional matrix an operation works on.
  enum class Slot { kTransform, kExplode };

  ~VantreNode() override = default;

  // --- identity and naming ---------------------------------------------
  uint32_t internalId() const { return internalId_; }
  void SetInternalId(uint32_t id) { internalId_ = id; }
  const GUID& guid() const { return guid_; }
  const ks::wstring& guidText() const { return guidText_; }
  // Replaces the GUID and refreshes its text.
  void SetGuid(const GUID& guid);

  const ks::wstring& name() const { return name_; }
  // Unchanged name: nothing happens. Under a parent, the name the parent
  // makes unique among its children is stored; without one, the name as is.
  void SetName(const ks::wstring& name);
  void SetNameNoCheck(const ks::wstring& name) { name_ = name; }
  // The path from the root: ancestor names joined by "/", the root's "/"
  // first; a name holding '/' (other than the root's) is wrapped in CDATA.
  ks::wstring GetFullPath() const;

  const ks::wstring& userName() const { return userName_; }
  virtual void SetUserName(const ks::wstring& name) { userName_ = name; }
  const ks::wstring& propertyString() const { return propertyString_; }
  void SetPropertyString(const ks::wstring& text) { propertyString_ = text; }
  int32_t modifiedTime() const { return modifiedTime_; }
  void SetModifiedTime(int32_t time) { modifiedTime_ = time; }
  virtual void SetDateAsNow();

  // --- tree ---------------------------------------------------------------
  VantreNode* parent() const { return parent_; }
  virtual int GetNodeType() const { return kPlainNode; }
  // True when this node is `node` or one of its ancestors.
  bool IsAncestorOrSelfOf(const VantreNode* node) const;

  virtual int GetChildrenCount() const { return 0; }
  // 1-based; false when there is no such child or element.
  virtual bool GetChildItem(int index, ks::wstring& guidText, int& element) const;
  virtual int FirstChild() { return -1; }
  virtual VantreNode* NextChild() { return nullptr; }
  virtual int GetNumberOfPartInstances() const { return 0; }

  virtual VantreNode* FindById(uint32_t id);
  virtual VantreNode* FindByGuid(const GUID& guid);
  virtual int FindIdByName(const ks::wstring& name);
  // `path` begins with '/' followed by a child name (see VantreAssembly).
  virtual VantreNode* FindNodeByPath(ks::wstring_view path);
  virtual int GetInternalIdFromPath(ks::wstring_view path);
  // 0: not in this subtree; 1: this node has the id (the caller unlinks and
  // deletes it); 2: a descendant was removed and deleted.
  virtual int RemoveById(uint32_t id);
  virtual VantreNode* DetachChild(VantreNode*) { return nullptr; }
  virtual VantreNode* DetachChildById(uint32_t) { return nullptr; }
  // Calls `visit` on this node and every node below it, parents first.
  virtual void ForEachNode(const std::function<void(VantreNode&)>& visit);

  virtual ks::wstring NextChildNameVariant(const ks::wstring& name) { return name; }
  virtual void RegisterChildName(const ks::wstring&) {}
  virtual ks::wstring MakeChildNameUnique(const ks::wstring& name) { return name; }

  // --- matrices ------------------------------------------------------------
  const VantreMatrix* transform() const { return transform_.get(); }
  const VantreMatrix* explodeTransform() const { return explodeTransform_.get(); }
  const VantreMatrix* Matrix(Slot slot) const;
  // The slot's matrix, or the identity.
  VantreMatrix MatrixOrIdentity(Slot slot) const;
  // Product of the slot's matrices from this node up to the root (own
  // first, each ancestor's on the right).
  VantreMatrix AccumulatedMatrix(Slot slot) const;
  // Local coordinates from scene coordinates.
  void GetInverseWorldTransform(VantreMatrix& out) const;

  // Replace: an identity argument drops the matrix; an equal one changes
  // nothing. Returns true when the node changed.
  bool ReplaceMatrix(Slot slot, const VantreMatrix& value);
  // Combine: matrix := matrix x value; an identity value changes nothing.
  void ApplyMatrix(Slot slot, const VantreMatrix& value);
  // Combine with an elementary step (the slot's matrix is created on demand).
  void ApplyStep(Slot slot, const std::function<void(VantreMatrix&)>& step);
  void DropMatrix(Slot slot);

  uint32_t mirrored() const { return mirrored_; }
  void SetMirrored(uint32_t flag) { mirrored_ = flag; }
  void ToggleMirrored() { mirrored_ = mirrored_ ? 0 : 1; }

  // Folds this node's explode transform into the transforms below it so that
  // everything keeps its drawn place.
  virtual void ApplyExplodeToTransform() {}
  // Called by an assembly `origin` that folds its explode transform: X is the
  // explode accumulated from that assembly down to the parent, M the inverse
  // explodes accumulated the other way, parentWorld the parent's world
  // transform (with its inverse), handed down so the pass stays linear.
  virtual void PushExplodeDown(uint32_t origin, const VantreMatrix& x, const VantreMatrix& m,
                               const VantreMatrix& parentWorld);

  // Multiplies the coordinates of every element at and below the node.
  virtual void ScaleGeometry(float, float, float) {}
  // --- per-instance looks of the subtree's elements ------------------------------
  // Each part instance at and below the node hands the request to its part
  // with its own GUID text as the key (render-mode bit 0x1000: shown).
  virtual void SetRenderMode(uint32_t) {}
  virtual void ApplyRenderMode(uint32_t) {}
  virtual void RemoveRenderMode(uint32_t) {}
  // Whether all elements of the subtree agree on `bits`; `state` starts at
  // -1 and is set by the first element asked (1 any bit set, 0 none).
  virtual bool CheckRenderModeFlag(uint32_t, int&) { return true; }
  // entityType: 3 meshes, 4 polylines, 5 point sets.
  virtual void ShowEntities(int, bool) {}
  virtual bool GetEntityTypeRenderMode(int, uint32_t&) { return false; }
  virtual void SetEntityColors(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, float, uint32_t) {}
  virtual void PushVisualProperties() {}
  virtual void PopVisualProperties() {}
  virtual void SetViewingType(uint16_t) {}
  virtual void SetPointTolerance(float) {}
  virtual void SetThresholdAngle(float) {}

  // --- drawing (src/drawing/vantre_node_draw.cpp) -----------------------------------
  // Draws the subtree with accumulated matrices T and E through the
  // renderer, filling lists when given. mirrored: the winding handed down;
  // dynamic: leave out instances smaller on screen than the culling
  // threshold. A plain node draws nothing.
  virtual void Draw(IKSGraphics&, const VantreMatrix&, const VantreMatrix&, uint32_t, VantreDrawLists*, bool) {}

  // --- parts -----------------------------------------------------------------------
  // The part with that id placed at or below the node.
  virtual VantrePart* FindPartById(uint32_t) { return nullptr; }

  // --- assembly XML (no declaration, no whitespace between elements) ---------------
  // Character budgets of the texts below.
  virtual size_t XmlLength() const { return 0; }
  virtual size_t StructureXmlLength() const { return 0; }
  // Appends the node's element: with parts and their elements (full form) or
  // stopping at the part instances (structure form).
  virtual void WriteXml(ks::wstring&) {}
  virtual void WriteStructureXml(ks::wstring&) {}

  // --- bounding box --------------------------------------------------------
  // The box of the subtree for accumulated matrices T and E; the node kinds
  // store it as their cached box.
  virtual VantreBBox ComputeBoundingBox(const VantreMatrix& t, const VantreMatrix& e, int flag,
                                        const VantreMatrix& reference);
  // Marks the cached boxes of the node's tree stale after a change of
  // matrices or structure; they are recomputed on the next read, once,
  // however many changes came before it. Each tree has its own clock (a
  // counter its assemblies share with every node they take in), so a change
  // in one scene leaves the boxes of every other scene current.
  void UpdateBoundingBox();
  // The cached box of the subtree in scene coordinates, recomputed when
  // stale. An assembly without children keeps the box it had.
  const VantreBBox& BoundingBox();

  // --- native records (src/records/vantre_node_records.cpp) ---------------------
  // Old GUID text to new GUID text of the nodes an import renewed.
  using GuidTextMap = std::map<ks::wstring, ks::wstring>;
  // The payload every node record carries: name, GUID, user name, property
  // text (each a u32 count of UTF-16 units and the units), u32 mirrored
  // flag, transform as a matrix record. The explode transform is not stored.
  void WriteRecordPayload(VantreRecordWriter& out) const;
  // Reads a payload of the given file version (older ones: single-byte
  // texts, optional GUID and mirrored flag, two raw matrices) and applies
  // it, the name through SetName. False with the reader's error when the
  // data end early: the node is then left exactly as it was.
  bool ReadRecord(VantreRecordReader& in, int version);
  // The node's record; a plain node writes its payload only.
  virtual void WriteRecord(VantreRecordWriter& out) { WriteRecordPayload(out); }
  // Writes each part of the subtree whose written mark is clear (byte 1,
  // part id, part body, byte 2) and sets the mark.
  virtual void WritePartRecord(VantreRecordWriter&) {}
  // Renumbers the normal indices of each part of the subtree whose written
  // mark is clear, and sets the mark, so a shared part is renumbered once.
  virtual void RemapNormalIndices(const std::map<uint32_t, uint32_t>&) {}
  virtual void ClearPartWrittenFlags() {}
  // Enters the node's GUID (an assembly: and its subtree's) into the set.
  virtual void RegisterGuids(VantreGuidSet& set) { set.Insert(guid_); }
  void MarkForGuidRenewal() { renewGuid_ = true; }
  bool markedForGuidRenewal() const { return renewGuid_; }
  // A fresh GUID; the pair (old text, new text) goes into the map.
  void RenewGuid(GuidTextMap& replaced);
  // Renews every marked node of the subtree and clears its mark.
  virtual void RenewMarkedGuids(GuidTextMap& replaced);

 protected:
  VantreNode();
  // Stores a freshly computed box and marks it current.
  void StoreBoundingBox(const VantreBBox& box);

 private:
  friend class VantreAssembly;

  std::unique_ptr<VantreMatrix>& SlotRef(Slot slot) {
    return slot == Slot::kTransform ? transform_ : explodeTransform_;
  }

  uint32_t internalId_ = 0;
  GUID guid_{};
  ks::wstring guidText_;
  ks::wstring name_;
  std::unique_ptr<VantreMatrix> transform_;
  std::unique_ptr<VantreMatrix> explodeTransform_;
  VantreNode* parent_ = nullptr;
  std::list<VantreNode*>::iterator positionInParent_{};
  uint32_t mirrored_ = 0;
  ks::wstring userName_;
  int32_t modifiedTime_ = 0;
  ks::wstring propertyString_;
  VantreBBox boundingBox_;
  // The tree's box clock (none until the node joins an assembly) and its
  // reading when boundingBox_ was computed; 0 is never current.
  std::shared_ptr<std::atomic<uint64_t>> boxClock_;
  uint64_t boxStamp_ = 0;
  bool renewGuid_ = false;
};
