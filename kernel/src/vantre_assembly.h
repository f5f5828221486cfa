// VantreAssembly: the inner node of the scene tree. It owns an ordered list
// of children (assemblies first, newest first; then the other kinds in the
// order they were added), keeps the registry of child names it has handed
// out, and runs every recursive node operation by multiplying its own
// matrices on the left of the accumulated ones before passing them down.
//
//   VantreAssembly root;                      // the scene names it "/"
//   auto* a = new VantreAssembly;  root.AddChild(a);    // root owns a
//   a->SetName(u"Frame");                     // unique among root's children
//   root.FindNodeByPath(u"/Frame");           // a
//
// The child list is guarded by a recursive lock so the scene's background
// threads can walk it while the interface thread edits the tree.
#pragma once

#include <list>
#include <map>
#include <mutex>

#include "kernel/src/vantre_node.h"

class VantreAssembly : public VantreNode {
 public:
  VantreAssembly() = default;
  ~VantreAssembly() override;

  // Takes ownership; assemblies go to the front, other kinds to the back.
  void AddChild(VantreNode* node);
  // Deletes every child and the own matrices, and detaches from the parent
  // pointer. The name registry and the cached box stay.
  void Clear();

  int GetNodeType() const override { return kAssemblyNode; }
  int GetChildrenCount() const override;
  bool GetChildItem(int index, ks::wstring& guidText, int& element) const override;
  int FirstChild() override;
  VantreNode* NextChild() override;
  int GetNumberOfPartInstances() const override;
  void SetDateAsNow() override;

  VantreNode* FindById(uint32_t id) override;
  VantreNode* FindByGuid(const GUID& guid) override;
  int FindIdByName(const ks::wstring& name) override;
  VantreNode* FindNodeByPath(ks::wstring_view path) override;
  int GetInternalIdFromPath(ks::wstring_view path) override;
  int RemoveById(uint32_t id) override;
  VantreNode* DetachChild(VantreNode* node) override;
  VantreNode* DetachChildById(uint32_t id) override;
  void ForEachNode(const std::function<void(VantreNode&)>& visit) override;

  // Whether a direct child bears the name now.
  bool HasChildNamed(const ks::wstring& name) const;
  ks::wstring NextChildNameVariant(const ks::wstring& name) override;
  void RegisterChildName(const ks::wstring& name) override;
  ks::wstring MakeChildNameUnique(const ks::wstring& name) override;

  void ApplyExplodeToTransform() override;
  void PushExplodeDown(uint32_t origin, const VantreMatrix& x, const VantreMatrix& m,
                       const VantreMatrix& parentWorld) override;
  void ScaleGeometry(float sx, float sy, float sz) override;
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
  VantrePart* FindPartById(uint32_t id) override;

  size_t XmlLength() const override;
  size_t StructureXmlLength() const override;
  void WriteXml(ks::wstring& out) override;
  void WriteStructureXml(ks::wstring& out) override;

  VantreBBox ComputeBoundingBox(const VantreMatrix& t, const VantreMatrix& e, int flag,
                                const VantreMatrix& reference) override;

  // --- native records (src/vantre_node_records.cpp) -----------------------------
  // 9, payload, the children's records, 10.
  void WriteRecord(VantreRecordWriter& out) override;
  // The children's records in order (the root writes only these).
  void WriteChildRecords(VantreRecordWriter& out);
  void WritePartRecord(VantreRecordWriter& out) override;
  void RemapNormalIndices(const std::map<uint32_t, uint32_t>& map) override;
  void ClearPartWrittenFlags() override;
  void RegisterGuids(VantreGuidSet& set) override;
  void RenewMarkedGuids(GuidTextMap& replaced) override;

 private:
  // Finds the direct child a path names; `rest` receives the path after it
  // (beginning with '/') or stays empty when the path ends there.
  VantreNode* ChildForPath(ks::wstring_view path, ks::wstring_view& rest) const;
  void DeleteChildren();
  // Runs op on every child in order, under the child-list lock.
  template <class Op>
  void ForChildren(Op&& op) {
    std::lock_guard lock(childLock_);
    for (VantreNode* child : children_) op(*child);
  }
  void WriteXmlForm(ks::wstring& out, bool full);
  // Unlinks a direct child (lock held), keeping the child cursor valid.
  void Unlink(VantreNode* child);

  mutable std::recursive_mutex childLock_;
  std::list<VantreNode*> children_;
  std::list<VantreNode*>::iterator childCursor_ = children_.end();
  std::map<ks::wstring, uint32_t> childNameCounts_;
};
