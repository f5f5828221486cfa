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

#include "kernel/vantre_node.h"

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

  ks::wstring NextChildNameVariant(const ks::wstring& name) override;
  void RegisterChildName(const ks::wstring& name) override;
  ks::wstring MakeChildNameUnique(const ks::wstring& name) override;

  void ApplyExplodeToTransform() override;
  void PushExplodeDown(uint32_t origin, const VantreMatrix& x, const VantreMatrix& m,
                       const VantreMatrix& parentWorld) override;
  void ScaleGeometry(float sx, float sy, float sz) override;
  void RemoveRenderMode(uint32_t bits) override;

  VantreBBox ComputeBoundingBox(const VantreMatrix& t, const VantreMatrix& e, int flag,
                                const VantreMatrix& reference) override;

 private:
  // Finds the direct child a path names; `rest` receives the path after it
  // (beginning with '/') or stays empty when the path ends there.
  VantreNode* ChildForPath(ks::wstring_view path, ks::wstring_view& rest) const;
  void DeleteChildren();
  // Unlinks a direct child (lock held), keeping the child cursor valid.
  void Unlink(VantreNode* child);

  mutable std::recursive_mutex childLock_;
  std::list<VantreNode*> children_;
  std::list<VantreNode*>::iterator childCursor_ = children_.end();
  std::map<ks::wstring, uint32_t> childNameCounts_;
};
