// VantrePartInstance: the leaf node of the scene tree. It places one shared
// VantrePart and gives that placement its own identity: the part's elements
// keep this instance's looks under its GUID text, so one part drawn by
// several instances keeps separate colours, render modes and visibility.
//
//   instance->SetPart(part);      // holds one unit of the part's count
//   other->SetPart(part);         // shared: two units
//   delete instance;              // the part stays for `other`
//
// An instance may hold no part: it then has no geometry, no box and no
// hits, agrees with any render-mode check and counts as one part instance.
#pragma once

#include "kernel/src/nodes/vantre_node.h"
#include "kernel/src/parts/vantre_part.h"

class VantrePartInstance : public VantreNode {
 public:
  VantrePartInstance() = default;
  ~VantrePartInstance() override;

  // Takes a unit of the new part's count, releases the old part's (deleting
  // it when none is left) and marks the boxes stale. The same part again
  // changes nothing.
  void SetPart(VantrePart* part);
  VantrePart* part() const { return part_; }
  // The part with one more unit of its count (null without a part), for a
  // background thread that uses it after leaving the tree's locks: it hands
  // the unit back with VantrePart::ReleaseInstance, which may delete the
  // part when the tree let go of it meanwhile.
  VantrePart* PinPart() const;

  int GetNodeType() const override { return kPartInstanceNode; }
  int GetNumberOfPartInstances() const override { return 1; }
  // The elements of the part count as children (none without a part).
  int GetChildrenCount() const override;
  // Writes the own GUID text; true with element = index while the index
  // does not exceed the element count.
  bool GetChildItem(int index, ks::wstring& guidText, int& element) const override;

  VantreNode* FindById(uint32_t id) override { return internalId() == id ? this : nullptr; }
  VantreNode* FindByGuid(const GUID& g) override { return guid() == g ? this : nullptr; }
  VantrePart* FindPartById(uint32_t id) override;
  void Draw(IKSGraphics& r, const VantreMatrix& t, const VantreMatrix& e, uint32_t mirrored, VantreDrawLists* lists,
            bool dynamic) override;
  int RemoveById(uint32_t id) override;

  void ApplyExplodeToTransform() override;
  void PushExplodeDown(uint32_t origin, const VantreMatrix& x, const VantreMatrix& m,
                       const VantreMatrix& parentWorld) override;
  void ScaleGeometry(float sx, float sy, float sz) override;

  // The pick of that kind with the accumulated matrices t and e of the
  // parent: false without a part; all but kPoint first test the pick line
  // (eye and direction, both ways) against the cached box; then the part's
  // pick under S = (own transform x t) x (own explode x e).
  bool Pick(VantrePickKind kind, const VantrePickRequest& q, const VantreMatrix& t, const VantreMatrix& e,
            VantrePickHit& hit, int* element);

  // The part's edge-chain pick under the same S as Pick, after the same
  // box pre-test (which keeps hidden instances, whose box is empty, out).
  bool PickEdgeChain(const VantreEdgePick& pick, const VantreMatrix& t, const VantreMatrix& e,
                     VantrePart::ChainHit& hit);

  void SetRenderMode(uint32_t flags) override;
  void ApplyRenderMode(uint32_t bits) override;
  void RemoveRenderMode(uint32_t bits) override;
  bool CheckRenderModeFlag(uint32_t bits, int& state) override;
  void ShowEntities(int entityType, bool visible) override;
  bool GetEntityTypeRenderMode(int entityType, uint32_t& flags) override;
  void SetEntityColors(uint32_t external, uint32_t internal, uint32_t edges, uint32_t border,
                       uint32_t background, float transparency, uint32_t mask) override;
  void PushVisualProperties() override;
  void PopVisualProperties() override;
  void SetViewingType(uint16_t code) override;
  void SetPointTolerance(float tolerance) override;
  void SetThresholdAngle(float degrees) override;
  // Copies the source instance's external and internal colours and opacity
  // into this instance's looks, element by element of this instance's part.
  void DuplicateMaterial(const ks::wstring& sourceGuidText);

  VantreBBox ComputeBoundingBox(const VantreMatrix& t, const VantreMatrix& e, int flag,
                                const VantreMatrix& reference) override;

  size_t XmlLength() const override;
  size_t StructureXmlLength() const override;
  void WriteXml(ks::wstring& out) override;
  void WriteStructureXml(ks::wstring& out) override;

  // --- native records (src/records/vantre_node_records.cpp) ---------------------
  // 11, payload, u32 part id, 12; nothing without a part.
  void WriteRecord(VantreRecordWriter& out) override;
  void WritePartRecord(VantreRecordWriter& out) override;
  void RemapNormalIndices(const std::map<uint32_t, uint32_t>& map) override;
  void ClearPartWrittenFlags() override;
  // Also moves the part's looks for this instance to the new GUID text.
  void RenewMarkedGuids(GuidTextMap& replaced) override;

 private:
  VantrePart* part_ = nullptr;
};

// The node as a part instance; null for another kind of node or for null.
inline VantrePartInstance* AsPartInstance(VantreNode* node) {
  return node && node->GetNodeType() == VantreNode::kPartInstanceNode ? static_cast<VantrePartInstance*>(node)
                                                                       : nullptr;
}
inline const VantrePartInstance* AsPartInstance(const VantreNode* node) {
  return AsPartInstance(const_cast<VantreNode*>(node));
}

// The part a node places; null for an assembly, an instance without a part or null.
inline VantrePart* PartOf(const VantreNode* node) {
  const VantrePartInstance* instance = AsPartInstance(node);
  return instance ? instance->part() : nullptr;
}
