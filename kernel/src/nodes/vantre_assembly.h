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
#include <vector>

#include "kernel/src/nodes/vantre_node.h"

class VantreAssembly : public VantreNode {
 public:
  VantreAssembly() = default;
  ~VantreAssembly() override;

  // What a tree walk does after entering a node.
  enum class Walk { kInto, kOver, kStop };
  // Visits `top` and the nodes below it depth-first, children in list
  // order, with a work stack instead of recursion, so a tree far deeper
  // than the thread's stack is walked as well: enter(node) comes before the
  // node's children (kInto visits them, kOver passes them by, kStop ends the
  // walk) and leave(assembly) after them, for every assembly entered with
  // kInto. Each assembly's child list stays locked while the walk is below
  // it; the callbacks must not change the tree's structure. False when the
  // walk was stopped.
  template <class Enter, class Leave>
  static bool WalkTree(VantreNode& top, Enter&& enter, Leave&& leave);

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
  void Draw(IKSGraphics& r, const VantreMatrix& t, const VantreMatrix& e, uint32_t mirrored, VantreDrawLists* lists,
            bool dynamic) override;

  size_t XmlLength() const override;
  size_t StructureXmlLength() const override;
  void WriteXml(ks::wstring& out) override;
  void WriteStructureXml(ks::wstring& out) override;

  VantreBBox ComputeBoundingBox(const VantreMatrix& t, const VantreMatrix& e, int flag,
                                const VantreMatrix& reference) override;

  // --- native records (src/records/vantre_node_records.cpp) ---------------------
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
  // Unlinks a direct child (lock held), keeping the child cursor valid.
  void Unlink(VantreNode* child);

  // Gives the node's subtree this tree's box clock (see VantreNode).
  void ShareBoxClock(VantreNode& node);

  mutable std::recursive_mutex childLock_;
  std::list<VantreNode*> children_;
  std::list<VantreNode*>::iterator childCursor_ = children_.end();
  std::map<ks::wstring, uint32_t> childNameCounts_;
};

template <class Enter, class Leave>
bool VantreAssembly::WalkTree(VantreNode& top, Enter&& enter, Leave&& leave) {
  struct Frame {
    VantreAssembly* assembly;
    std::list<VantreNode*>::iterator next;
    std::unique_lock<std::recursive_mutex> hold;
  };
  std::vector<Frame> stack;
  // False when the walk is to stop.
  const auto visit = [&](VantreNode& node) {
    const Walk step = enter(node);
    if (step == Walk::kStop) return false;
    if (step == Walk::kInto && node.GetNodeType() == kAssemblyNode) {
      auto& assembly = static_cast<VantreAssembly&>(node);
      std::unique_lock hold(assembly.childLock_);
      stack.push_back({&assembly, assembly.children_.begin(), std::move(hold)});
    }
    return true;
  };
  if (!visit(top)) return false;
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.assembly->children_.end()) {
      VantreAssembly* done = frame.assembly;
      stack.pop_back();
      leave(*done);
      continue;
    }
    VantreNode* child = *frame.next++;
    if (!visit(*child)) return false;
  }
  return true;
}
