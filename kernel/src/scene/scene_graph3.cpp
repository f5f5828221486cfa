// Construction, node lookup and reset of the scene object.
#include "kernel/src/scene/scene_graph3.h"

#include <cstring>

CSceneGraph3::CSceneGraph3() {
  StartEmptyTree();
  StartMemoryWatcher();
}

void CSceneGraph3::StartEmptyTree() {
  root_ = std::make_unique<VantreAssembly>();
  root_->SetInternalId(0);
  root_->SetNameNoCheck(u"/");
  ClearIndexes();
  IndexSubtree(*root_);
}

CSceneGraph3::~CSceneGraph3() {
  StopMemoryWatcher();
  // A build under way sees the stop flag at its next step.
  scan_.Stop();
  if (scanThread_.joinable()) scanThread_.join();
  Reset();
  // Then pending nodes and the loose part go before the tables they refer to.
  DestroyPendingNodes();
  ReleaseLoosePart();
}

size_t CSceneGraph3::GuidHash::operator()(const GUID& g) const {
  // GUIDs are random: their first eight bytes already spread well.
  uint64_t head;
  std::memcpy(&head, &g, sizeof head);
  return std::hash<uint64_t>()(head);
}

VantreNode* CSceneGraph3::FindNode(ks::wstring_view text) {
  if (text.empty()) return nullptr;
  if (text == u"0") return root_.get();
  if (keyed_.node && keyed_.indexChanges == indexChanges_ && text.data() == keyed_.key.data() &&
      text.size() == keyed_.key.size())
    return keyed_.node;
  const std::optional<GUID> guid = ks::ParseGuid(text);
  if (!guid) return nullptr;
  auto it = index_.find(*guid);
  return it == index_.end() ? nullptr : it->second;
}

VantreAssembly* CSceneGraph3::FindAssembly(ks::wstring_view text) {
  if (text == u"0") return root_.get();
  VantreNode* node = FindNode(text);
  if (!node || node->GetNodeType() != VantreNode::kAssemblyNode) return nullptr;
  return static_cast<VantreAssembly*>(node);
}

void CSceneGraph3::IndexSubtree(VantreNode& node) {
  node.ForEachNode([this](VantreNode& n) {
    IndexGuid(n);
    idIndex_[n.internalId()] = &n;
  });
}

void CSceneGraph3::IndexGuid(VantreNode& node) {
  ++indexChanges_;
  auto [it, added] = index_.try_emplace(node.guid(), &node);
  if (added || it->second == &node) return;
  it->second = &node;
  guidKeyTaken_ = true;
}

void CSceneGraph3::ClearIndexes() {
  ++indexChanges_;
  index_.clear();
  idIndex_.clear();
  guidKeyTaken_ = false;
}

void CSceneGraph3::UnindexSubtree(VantreNode& node) {
  ++indexChanges_;
  node.ForEachNode([this](VantreNode& n) {
    index_.erase(n.guid());
    idIndex_.erase(n.internalId());
  });
}

void CSceneGraph3::Reset() {
  // The scan thread's builds read the parts and the normal table that go
  // here: the pass under way ends first, and none starts until the reset is done.
  VantreScanPause hold(scan_);
  root_->Clear();
  MarkTreeChanged();
  cacheFiles_.DeleteAll();
  // No mesh is left to index the normals.
  normalTable_.Clear();
  SetCurrentPart(nullptr);
  DropPartIndex();
  root_->SetInternalId(0);
  ClearIndexes();
  IndexSubtree(*root_);
  statuses_.Clear();
  SceneChanged();
}
