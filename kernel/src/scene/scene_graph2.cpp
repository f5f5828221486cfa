// ISceneGraph2 members that name nodes and parts by internal id: two-step
// building with pending nodes, the id index, the cursors, and the members
// that find the node by id and then run the ISceneGraph3 operation on it.
#include <cmath>
#include <cstring>

#include "kernel/src/nodes/node_ids.h"
#include "kernel/src/nodes/vantre_part_instance.h"
#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/scene_graph3.h"

using vantre::Guarded;
using vantre::NewBstr;

namespace {

// Paths longer than this are refused, never cut: a cut path could name
// another node.
constexpr size_t kMaxPathLength = 4095;
// Render bits switched on the whole tree by the section members.
constexpr ULONG kSectionBit = 0x800;
constexpr ULONG kSectionPlaneBit = 0x40;

ks::wstring Text(BSTR b) { return ks::wstring(ks::BstrView(b)); }

}  // namespace

// --- ids, pending nodes and the current part --------------------------------------

VantreNode* CSceneGraph3::FindNodeById(int id) {
  // Negative ids are refused before the cast: -1, which the cursors hand out for no child, would
  // otherwise be looked up as 4294967295. Pending nodes are in no index, so their ids give null
  // here, and the members that accept them look in the pending slots first.
  if (id < 0) return nullptr;
  if (static_cast<uint32_t>(id) == root_->internalId()) return root_.get();
  auto it = idIndex_.find(static_cast<uint32_t>(id));
  return it == idIndex_.end() ? nullptr : it->second;
}

// The key the ISceneGraph3 members take for a node: its GUID text, or "0" for the root. It is a
// copy, so it stays good after the node is gone.
ks::wstring CSceneGraph3::KeyOf(const VantreNode& node) const {
  return &node == root_.get() ? ks::wstring(u"0") : node.guidText();
}

// Climbs the parent links to the topmost node. A node below the pending assembly ends at that
// assembly and not at the root, so it counts as outside the tree although it has a parent.
bool CSceneGraph3::InTree(const VantreNode& node) const {
  const VantreNode* top = &node;
  while (top->parent()) top = top->parent();
  return top == root_.get();
}

// Runs an ISceneGraph3 member on the node with this id. An unknown id gives errCode 0 and E_FAIL
// without a call. A failing HRESULT goes back with errCode as the member left it; success with a
// code other than 1 is turned into 0 and E_FAIL, so a member that answers S_OK with -2 reaches the
// caller as E_FAIL with 0. Members that need their own codes kept do not come through here.
HRESULT CSceneGraph3::ByKey(int id, int* errCode, const std::function<HRESULT(BSTR)>& call) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNodeById(id);
    if (!node) {
      *errCode = 0;
      return E_FAIL;
    }
    // Must be declared before keyed: the slot holds a view of this text, and locals are destroyed
    // in reverse order, so the slot is restored while the text still exists.
    const ks::Bstr key(KeyOf(*node));
    // The member finds the node from the key without parsing it back, for
    // as long as it runs; a nested ByKey puts its own key, then this one back.
    struct Keyed {
      KeyedNode& slot;
      const KeyedNode outer;
      ~Keyed() { slot = outer; }
    } keyed{keyed_, keyed_};
    // The index change count is stored with the node pointer, so an entry made before the index
    // changed can be told from a fresh one. With guidKeyTaken_ set the slot keeps its earlier
    // content and the call gets only the key text.
    if (!guidKeyTaken_) keyed_ = {ks::BstrView(key.Get()), node, indexChanges_};
    const HRESULT hr = call(key.Get());
    if (FAILED(hr)) return hr;
    if (*errCode != 1) {
      *errCode = 0;
      return E_FAIL;
    }
    return S_OK;
  });
}

// Has to run while the subtree still exists, since it searches it for the current part: callers
// destroy the nodes only afterwards. The loose part is left current, as the scene holds its own
// unit of it.
void CSceneGraph3::ForgetPartsOf(VantreNode& subtree) {
  // The current part may go with the subtree: look it up by the id kept
  // aside, never through the pointer.
  if (currentPart_ && currentPart_ != loosePart_ && subtree.FindPartById(currentPartId_) == currentPart_)
    SetCurrentPart(nullptr);
  // The index holds plain pointers to parts that may die with the subtree. It is dropped whole,
  // and FindTreePart builds it again on the next lookup.
  DropPartIndex();
}

void CSceneGraph3::DestroyPendingNodes() {
  if (pendingAssembly_) ForgetPartsOf(*pendingAssembly_);
  if (pendingInstance_) ForgetPartsOf(*pendingInstance_);
  pendingAssembly_.reset();
  pendingInstance_.reset();
}

// Gives up the part made by CreatePart that no SetPart has taken yet. A count of 1 means that only
// the scene's unit is left, so the release destroys the part and it must stop being the current
// one first; with a higher count the part lives on and stays current.
void CSceneGraph3::ReleaseLoosePart() {
  if (!loosePart_) return;
  VantrePart* part = loosePart_;
  loosePart_ = nullptr;
  // The part dies with the scene's unit when no instance holds it.
  if (part->instanceCount() == 1 && currentPart_ == part) SetCurrentPart(nullptr);
  VantrePart::ReleaseInstance(part);
}

// Fills one of the two pending slots. There is one per node type, so creating a second assembly
// before the first is linked by SetParent destroys the first and what lies below it. The new node
// has an id but no parent and no index entry; SetParent moves it out of the slot.
template <class Node>
HRESULT CSceneGraph3::CreatePending(std::unique_ptr<Node>& slot, int* newID) {
  if (!newID) return E_INVALIDARG;
  return Guarded([&] {
    if (slot) ForgetPartsOf(*slot);
    slot.reset();
    auto node = std::make_unique<Node>();
    node->SetInternalId(NextVantreInternalId());
    *newID = static_cast<int>(node->internalId());
    slot = std::move(node);
    return S_OK;
  });
}

HRESULT CSceneGraph3::CreateAssembly(int* newID) { return CreatePending(pendingAssembly_, newID); }

HRESULT CSceneGraph3::CreatePartInstance(int* newID) { return CreatePending(pendingInstance_, newID); }

// Makes a part that no instance holds yet and makes it the current part. One such loose part
// exists at a time: a previous one that SetPart has not placed is released first.
HRESULT CSceneGraph3::CreatePart(int* newID) {
  if (!newID) return E_INVALIDARG;
  return Guarded([&] {
    ReleaseLoosePart();
    auto part = std::make_unique<VantrePart>(NextVantreInternalId());
    part->SetNormalTable(&normalTable_);
    part->SetEnvTexture(u"0", u"KSDefault");
    // The scene holds one unit of the part's count until an instance takes it.
    part->AddInstance();
    // Ownership passes from the unique_ptr to the part's count here; from now on the part is given
    // up through ReleaseInstance, not by delete.
    loosePart_ = part.release();
    SetCurrentPart(loosePart_);
    *newID = static_cast<int>(loosePart_->id());
    return S_OK;
  });
}

// Puts a part on an instance, which may be the pending one or one in the tree. The part is either
// the loose part or one the tree already uses, so one part can serve several instances. The code
// is -1 when the first id is no part instance and 0 when the part is not found, both with E_FAIL,
// and 1 when done.
HRESULT CSceneGraph3::SetPart(int partInstanceID, int partID, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = pendingInstance_ && pendingInstance_->internalId() == static_cast<uint32_t>(partInstanceID)
                           ? pendingInstance_.get()
                           : FindNodeById(partInstanceID);
    if (!node || node->GetNodeType() != VantreNode::kPartInstanceNode) {
      *errCode = -1;
      return E_FAIL;
    }
    const bool loose = loosePart_ && loosePart_->id() == static_cast<uint32_t>(partID);
    VantrePart* part = loose ? loosePart_ : FindTreePart(partID);
    if (!part) {
      *errCode = 0;
      return E_FAIL;
    }
    auto* instance = static_cast<VantrePartInstance*>(node);
    const VantrePart* previous = instance->part();
    instance->SetPart(part);
    if (loose) {
      // The instance holds the part now: the scene gives its unit back.
      loosePart_ = nullptr;
      // Has to come after instance->SetPart: the count goes from 1 to 2 and back to 1. Releasing
      // first would take it to 0 and destroy the part before the instance has it.
      VantrePart::ReleaseInstance(part);
      if (currentPart_ == part) SetCurrentPart(nullptr);
    }
    if (previous && previous != part) {
      DropStaleCurrentPart();
    } else if (partIndexBuilt_ && InTree(*instance)) {
      // No part was replaced by another, so a built index stays right with one entry added;
      // try_emplace keeps the entry if the part is already listed. An instance outside the tree is
      // left out here, and SetParent adds its part when it is linked.
      partIndex_.try_emplace(part->id(), part);
    }
    SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}

VantrePart* CSceneGraph3::FindTreePart(int partID) {
  if (partID < 0) return nullptr;
  if (!partIndexBuilt_) IndexParts();
  auto it = partIndex_.find(static_cast<uint32_t>(partID));
  return it == partIndex_.end() ? nullptr : it->second;
}

// Links a node under an assembly, either a pending node for the first time or a tree node that
// moves. Refusals return S_OK and speak through errCode: 0 for an unknown parent, -2 for a parent
// that is no assembly, -1 for an unknown son or the root, -3 for a link to itself or below itself.
// These tests all come before the first change to the tree.
HRESULT CSceneGraph3::SetParent(int sonID, int parentID, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    *errCode = 1;
    if (sonID == parentID) {
      *errCode = -3;
      return S_OK;
    }
    const auto id = [](int v) { return static_cast<uint32_t>(v); };
    VantreAssembly* parent = nullptr;
    if (pendingAssembly_ && pendingAssembly_->internalId() == id(parentID)) {
      parent = pendingAssembly_.get();
    } else {
      VantreNode* found = FindNodeById(parentID);
      if (!found) {
        *errCode = 0;
        return S_OK;
      }
      if (found->GetNodeType() != VantreNode::kAssemblyNode) {
        *errCode = -2;
        return S_OK;
      }
      parent = static_cast<VantreAssembly*>(found);
    }
    VantreNode* son = nullptr;
    std::unique_ptr<VantreNode> pending;
    if (pendingInstance_ && pendingInstance_->internalId() == id(sonID)) {
      // Taken out of the slot into a local owner: the slot is free for the next
      // CreatePartInstance, and the node is freed if something throws before the link.
      pending = std::move(pendingInstance_);
    } else if (pendingAssembly_ && pendingAssembly_->internalId() == id(sonID)) {
      pending = std::move(pendingAssembly_);
    }
    // A pending son needs no cycle test. Equal ids were refused above, and nodes below a pending
    // assembly are in no index, so none of them can have been found as the parent.
    if (pending) {
      son = pending.get();
    } else {
      son = FindNodeById(sonID);
      if (!son || son == root_.get()) {
        *errCode = -1;
        return S_OK;
      }
      // Linking a node under itself or under one of its descendants would
      // cut that subtree off the tree into a cycle.
      if (son->IsAncestorOrSelfOf(parent)) {
        *errCode = -3;
        return S_OK;
      }
    }
    const bool wasInTree = !pending;
    if (VantreNode* old = son->parent()) old->DetachChild(son);
    // From here the link to the parent carries the node; an owner left in place would destroy the
    // linked node at the end of the call.
    pending.release();
    // Asked before AddChild, so that the answer is about the other children and not the son
    // itself. A taken name is changed to a unique one, a free one is registered as it is.
    const bool taken = parent->HasChildNamed(son->name());
    parent->AddChild(son);
    if (taken) {
      son->SetNameNoCheck(parent->MakeChildNameUnique(son->name()));
    } else {
      parent->RegisterChildName(son->name());
    }
    // Four cases come out of the two flags. Pending to tree adds index entries, tree to pending
    // removes them, tree to tree needs neither since ids and parts stay the same, and pending to
    // pending leaves the tree as it was, so no change is reported.
    const bool nowInTree = InTree(*parent);
    if (nowInTree && !wasInTree) {
      IndexSubtree(*son);
      if (partIndexBuilt_)
        son->ForEachNode([this](VantreNode& n) {
          if (VantrePart* part = PartOf(&n)) partIndex_.try_emplace(part->id(), part);
        });
    } else if (!nowInTree && wasInTree) {
      // Moved under a pending assembly: out of the tree until it is linked.
      UnindexSubtree(*son);
      // Dropped, not trimmed: a part that moves out with this subtree may still be placed by
      // another instance in the tree.
      DropPartIndex();
      statuses_.ForgetNodes();
    }
    if (nowInTree || wasInTree) {
      MarkTreeChanged();
      SceneChanged();
    }
    son->UpdateBoundingBox();
    root_->UpdateBoundingBox();
    return S_OK;
  });
}

HRESULT CSceneGraph3::Remove(int nodeID, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    refine_ = true;
    const auto id = static_cast<uint32_t>(nodeID);
    // A pending node is in no index: it goes at once with its subtree.
    if (pendingAssembly_ && pendingAssembly_->internalId() == id && nodeID >= 0) {
      ForgetPartsOf(*pendingAssembly_);
      pendingAssembly_.reset();
      *errCode = 1;
      return S_OK;
    }
    if (pendingInstance_ && pendingInstance_->internalId() == id && nodeID >= 0) {
      ForgetPartsOf(*pendingInstance_);
      pendingInstance_.reset();
      *errCode = 1;
      return S_OK;
    }
    VantreNode* node = FindNodeById(nodeID);
    if (!node) {
      *errCode = 0;
      return E_FAIL;
    }
    // The key is a copy of its own, since the keyed Remove may destroy the node whose GUID it was
    // made from. Unlike in ByKey, the member's result and code go back unchanged.
    const ks::Bstr key(KeyOf(*node));
    return Remove(key.Get(), errCode);
  });
}

HRESULT CSceneGraph3::GetIdRoot(int* idroot) {
  if (!idroot) return E_INVALIDARG;
  *idroot = static_cast<int>(root_->internalId());
  return S_OK;
}

// There is no errCode: parentID carries the reason along with E_FAIL, -2 for an unknown id and -1
// for a node without a parent, which is the root or a pending node not linked yet.
HRESULT CSceneGraph3::GetParent(int idNode, int* parentID) {
  if (!parentID) return E_INVALIDARG;
  return Guarded([&] {
    const auto id = static_cast<uint32_t>(idNode);
    VantreNode* node = nullptr;
    if (idNode >= 0 && id == root_->internalId()) {
      *parentID = -1;
      return E_FAIL;
    }
    if (pendingAssembly_ && pendingAssembly_->internalId() == id) {
      node = pendingAssembly_.get();
    } else if (pendingInstance_ && pendingInstance_->internalId() == id) {
      node = pendingInstance_.get();
    } else {
      node = FindNodeById(idNode);
      if (!node) {
        *parentID = -2;
        return E_FAIL;
      }
    }
    if (!node->parent()) {
      *parentID = -1;
      return E_FAIL;
    }
    *parentID = static_cast<int>(node->parent()->internalId());
    return S_OK;
  });
}

// Starts a walk over an assembly's children. The cursor is kept in the node itself, so walks over
// different nodes can be nested, while a second walk over the same node moves the first one's
// cursor too. An empty assembly gives childID -1 and errCode -1 with S_OK; codes 0 and -2 leave
// childID as it was.
HRESULT CSceneGraph3::GetFirstChild(int nodeID, int* childID, int* errCode) {
  if (!childID || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNodeById(nodeID);
    if (!node) {
      *errCode = 0;
      return S_OK;
    }
    if (node->GetNodeType() != VantreNode::kAssemblyNode) {
      *errCode = -2;
      return S_OK;
    }
    node->FirstChild();
    VantreNode* child = node->NextChild();
    *childID = child ? static_cast<int>(child->internalId()) : -1;
    *errCode = child ? 1 : -1;
    return S_OK;
  });
}

// Goes on where GetFirstChild or the last call left the node's cursor. For children 7 and 9,
// GetFirstChild gives 7, the first call here 9 and the next -1 with errCode -1, still S_OK. A node
// that is no assembly gives E_FAIL here, where GetFirstChild returns S_OK with the same code.
HRESULT CSceneGraph3::GetNextChild(int nodeID, int* childID, int* errCode) {
  if (!childID || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNodeById(nodeID);
    if (!node) {
      *errCode = 0;
      return S_OK;
    }
    if (node->GetNodeType() != VantreNode::kAssemblyNode) {
      *errCode = -2;
      return E_FAIL;
    }
    VantreNode* child = node->NextChild();
    *childID = child ? static_cast<int>(child->internalId()) : -1;
    *errCode = child ? 1 : -1;
    return S_OK;
  });
}

// --- building: the end of an element -------------------------------------------

HRESULT CSceneGraph3::EndElement(int partID, int* errCode, bool (VantrePart::*open)() const,
                                 void (VantrePart::*end)(int&)) {
  // Shared by the three End members, which pass the test for an open element and the call that
  // closes it as member pointers. The part must have an element of that kind open, or the code is
  // -1; an unknown part gives 0.
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantrePart* part = FindTreePart(partID);
    if (!part) {
      *errCode = 0;
      return E_FAIL;
    }
    if (!(part->*open)()) {
      *errCode = -1;
      return E_FAIL;
    }
    int element = 0;
    (part->*end)(element);
    root_->UpdateBoundingBox();
    SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::EndTriMesh(int partID, int* errCode) {
  return EndElement(partID, errCode, &VantrePart::meshOpen, &VantrePart::EndTriMesh);
}

HRESULT CSceneGraph3::EndPolyLine(int partID, int* errCode) {
  return EndElement(partID, errCode, &VantrePart::polyLineOpen, &VantrePart::EndPolyLine);
}

HRESULT CSceneGraph3::EndPointSet(int partID, int* errCode) {
  return EndElement(partID, errCode, &VantrePart::pointSetOpen, &VantrePart::EndPointSet);
}

namespace {

// A colour channel of 0..1 as its byte (out of range clamped).
uint32_t PolyLineChannelByte(float value) {
  // Written as a negated comparison so that NaN also gives 0, since an ordered comparison with NaN
  // is false; rounding it further down would have no specified result.
  if (!(value > 0.0f)) return 0;
  if (value >= 1.0f) return 255;
  // Rounds to the nearest byte, halves away from zero: 0.5 gives 127.5 and so 128.
  return static_cast<uint32_t>(std::lround(value * 255.0f));
}

}  // namespace

// Colours the polyline being built, so the part must have one open. Refusals return S_OK too; only
// the code tells an unknown part (0) and no open polyline (-1) from success.
HRESULT CSceneGraph3::SetPolyLineColor(int partID, float red, float green, float blue, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantrePart* part = FindPart(partID);
    if (!part) {
      *errCode = 0;
    } else if (!part->polyLineOpen()) {
      *errCode = -1;
    } else {
      // Red is the low byte: red 1, green 0.5 and blue 0 become 255, 128 and 0, packed as
      // 0x0080FF.
      part->SetPolyLineColour(PolyLineChannelByte(red) | PolyLineChannelByte(green) << 8 |
                              PolyLineChannelByte(blue) << 16);
      *errCode = 1;
    }
    return S_OK;
  });
}

// --- node-addressed settings ------------------------------------------------------

HRESULT CSceneGraph3::EnableDrawing(int nodeID, LONG status, int* errCode) {
  // Hidden and shown as the shown bit of the node's elements makes them,
  // everywhere (drawing, boxes, picks); any status but 0 shows.
  constexpr ULONG kShownBit = 0x1000;
  return ByKey(nodeID, errCode, [&](BSTR key) {
    return status == 0 ? RemoveEntityRenderMode(key, 0, kShownBit, errCode)
                       : ApplyEntityRenderMode(key, 0, kShownBit, errCode);
  });
}

// The BSTR argument selects the ISceneGraph3 overload of the same name, and the members below that
// hand their own name to ByKey rely on this too. Passing nodeID instead would call this member
// again without end.
HRESULT CSceneGraph3::SetPointTolerance(int nodeID, float tolerance, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return SetPointTolerance(key, tolerance, errCode); });
}

HRESULT CSceneGraph3::SetThresholdAngle(int nodeID, float tolerance, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return SetThresholdAngle(key, tolerance, errCode); });
}

HRESULT CSceneGraph3::SetViewingType(int nodeID, short asgcode, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return SetViewingType(key, 0, asgcode, errCode); });
}

HRESULT CSceneGraph3::SetCrossSectionPlane(int nodeID, float* point, float* normal, int* errCode) {
  // ByKey tests errCode only, so array and output pointers are tested before it. On E_INVALIDARG
  // no output has been written.
  if (!point || !normal) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) { return SetCrossSectionPlane(key, point, normal, errCode); });
}

HRESULT CSceneGraph3::GetCrossSectionPlane(int nodeID, float* pt, float* normal, int* errCode) {
  if (!pt || !normal) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) { return GetCrossSectionPlane(key, pt, normal, errCode); });
}

HRESULT CSceneGraph3::EnableCrossSectionCapping(int nodeID, LONG status, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return EnableCrossSectionCapping(key, status, errCode); });
}

HRESULT CSceneGraph3::SetPrintingStatus(int nodeID, LONG printStatus, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return SetPrintingStatus(key, printStatus, errCode); });
}

// The id is looked up among the nodes, as with the other ByKey members: it has to be that of a
// node such as a part instance, whatever the parameter is called.
HRESULT CSceneGraph3::SetEnvtexture(int partID, BSTR texturefilename, int* errCode) {
  return ByKey(partID, errCode, [&](BSTR key) { return SetEnvtexture(key, 0, texturefilename, errCode); });
}

HRESULT CSceneGraph3::GetEnvtexture(int partID, BSTR* texturefilename, int* errCode) {
  if (!texturefilename) return E_INVALIDARG;
  return ByKey(partID, errCode, [&](BSTR key) { return GetEnvtexture(key, 1, texturefilename, errCode); });
}

HRESULT CSceneGraph3::SetUseDisplayAcc(int nodeID, LONG accStatus, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return SetUseDisplayAcc(key, accStatus, errCode); });
}

HRESULT CSceneGraph3::ComputeLODs(int nodeID, int numOfLods, float angle, float initAngle, float stepAngle,
                                  float minPctg, float maxPtcg, int* errCode) {
  // Tested here although ByKey does it too, because a scene without a decimator writes errCode
  // before ByKey is reached. That case looks to the caller like an unknown id: 0 with E_FAIL.
  if (!errCode) return E_INVALIDARG;
  if (!decimator_) {
    *errCode = 0;
    return E_FAIL;
  }
  return ByKey(nodeID, errCode, [&](BSTR key) {
    return ComputeLODs(key, numOfLods, angle, initAngle, stepAngle, minPctg, maxPtcg, errCode);
  });
}

// --- measures -------------------------------------------------------------------

HRESULT CSceneGraph3::GetVolume(int nodeID, double* volume, int* errCode) {
  if (!volume) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) { return GetVolume(key, volume, errCode); });
}

HRESULT CSceneGraph3::GetSurfaceArea(int nodeID, double* area, int* errCode) {
  if (!area) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) { return GetSurfaceArea(key, area, errCode); });
}

HRESULT CSceneGraph3::GetCenterOfMass(int nodeID, float* centerX, float* centerY, float* centerZ, int* errCode) {
  if (!centerX || !centerY || !centerZ) return E_INVALIDARG;
  return ByKey(nodeID, errCode,
               [&](BSTR key) { return GetCenterOfMass(key, centerX, centerY, centerZ, errCode); });
}

// Adds up the section lengths of the parts placed under the node, each placement on its own, so a
// part used twice counts twice. An instance without a part adds nothing. The result is written
// only after the whole walk.
HRESULT CSceneGraph3::GetCrossSectionLength(int nodeID, float* len, int* errCode) {
  if (!len || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNodeById(nodeID);
    if (!node) {
      *errCode = 0;
      return E_FAIL;
    }
    // Measured in the frame of the node's parent: the transforms above the
    // node are left out, those inside its subtree count.
    VantreMatrix above;
    // The root has no parent: above then stays as constructed.
    if (node->parent()) node->parent()->GetInverseWorldTransform(above);
    float sum = 0.0f;
    node->ForEachNode([&](VantreNode& n) {
      VantrePartInstance* instance = AsPartInstance(&n);
      VantrePart* part = instance ? instance->part() : nullptr;
      if (!part) return;
      VantreMatrix m = instance->AccumulatedMatrix(VantreNode::Slot::kTransform);
      // The accumulated matrix runs from the root to the instance, and the inverse takes the upper
      // stretch off again. With the parent moved by 10 and the node by 2 along one axis, 12 less
      // 10 leaves 2.
      m.Multiply(above);
      sum += float(part->GetCrossSectionLength(instance->guidText(), m));
    });
    *len = sum;
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetBoundBox(int nodeID, float* minPoint, float* maxPoint, int* errCode) {
  if (!minPoint || !maxPoint || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNodeById(nodeID);
    if (!node) {
      *errCode = 0;
      return E_FAIL;
    }
    // Computed afresh from the geometry under the transforms and explodes
    // of the node's ancestors, whatever the cached box holds.
    VantreMatrix t, e;
    // Transforms and explodes are gathered apart, since the computation takes them as two
    // matrices. For the root both stay as constructed.
    if (node->parent()) {
      t = node->parent()->AccumulatedMatrix(VantreNode::Slot::kTransform);
      e = node->parent()->AccumulatedMatrix(VantreNode::Slot::kExplode);
    }
    const VantreBBox box = node->ComputeBoundingBox(t, e, 1, VantreMatrix());
    minPoint[0] = box.minX;
    minPoint[1] = box.minY;
    minPoint[2] = box.minZ;
    maxPoint[0] = box.maxX;
    maxPoint[1] = box.maxY;
    maxPoint[2] = box.maxZ;
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetBoundBoxRelativeFrame(int nodeID, double* refereceMatrix, float* minPoint, float* maxPoint,
                                               int* errCode) {
  if (!refereceMatrix || !minPoint || !maxPoint) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) {
    return GetBoundBoxRelativeFrame(key, refereceMatrix, minPoint, maxPoint, errCode);
  });
}

HRESULT CSceneGraph3::GetProjectedSurfaceXY(int nodeID, float* surface, int* errCode) {
  if (!surface || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNodeById(nodeID);
    if (!node) {
      *errCode = 0;
      return E_FAIL;
    }
    // Each placement counts its part's outline once, in part coordinates.
    double sum = 0.0;
    // Summed as double and narrowed once at the end, so small outlines are not rounded away one by
    // one against a large sum.
    node->ForEachNode([&](VantreNode& n) {
      if (VantrePart* part = PartOf(&n)) sum += part->ProjectedSurfaceXY();
    });
    *surface = static_cast<float>(sum);
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetVolumePrecision(int nodeID, float precision, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return SetVolumePrecision(key, precision, errCode); });
}

HRESULT CSceneGraph3::GetVolumePrecision(int nodeID, float* precision, int* errCode) {
  if (!precision) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) { return GetVolumePrecision(key, precision, errCode); });
}

HRESULT CSceneGraph3::GetPointTolerance(int nodeID, float* pt, int* errCode) {
  if (!pt) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) { return GetPointTolerance(key, pt, errCode); });
}

HRESULT CSceneGraph3::GetThresholdAngle(int nodeID, float* pt, int* errCode) {
  if (!pt) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) { return GetThresholdAngle(key, pt, errCode); });
}

// --- transforms -------------------------------------------------------------------

HRESULT CSceneGraph3::RotateX(int nodeID, float val, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return RotateX(key, val, errCode); });
}

HRESULT CSceneGraph3::RotateY(int nodeID, float val, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return RotateY(key, val, errCode); });
}

HRESULT CSceneGraph3::RotateZ(int nodeID, float val, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return RotateZ(key, val, errCode); });
}

HRESULT CSceneGraph3::Scale(int nodeID, float sx, float sy, float sz, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return Scale(key, sx, sy, sz, errCode); });
}

HRESULT CSceneGraph3::Translate(int nodeID, float tx, float ty, float tz, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return Translate(key, tx, ty, tz, errCode); });
}

HRESULT CSceneGraph3::MirrorXY(int nodeID, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return MirrorXY(key, errCode); });
}

HRESULT CSceneGraph3::MirrorXZ(int nodeID, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return MirrorXZ(key, errCode); });
}

HRESULT CSceneGraph3::MirrorYZ(int nodeID, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return MirrorYZ(key, errCode); });
}

HRESULT CSceneGraph3::TranslateExplode(int nodeID, float tx, float ty, float tz, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return TranslateExplode(key, tx, ty, tz, errCode); });
}

// Only a null pointer can be caught here: the plain pointer says nothing of the array's length,
// which the caller has to get right.
HRESULT CSceneGraph3::ApplyTransform(int nodeID, double* trasMat, int* errCode) {
  if (!trasMat) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) { return ApplyTransform(key, trasMat, errCode); });
}

HRESULT CSceneGraph3::ApplyExplodeTransform(int nodeID, double* trasMat, int* errCode) {
  if (!trasMat) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) { return ApplyExplodeTransform(key, trasMat, errCode); });
}

HRESULT CSceneGraph3::SetExplodeTransform(int nodeID, double* trasMat, int* errCode) {
  if (!trasMat) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) { return SetExplodeTransform(key, trasMat, errCode); });
}

HRESULT CSceneGraph3::SetTransform(int nodeID, double* trasMat, int* errCode) {
  if (!trasMat) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) { return SetTransform(key, trasMat, errCode); });
}

HRESULT CSceneGraph3::GetTransform(int nodeID, double* m, int* errCode) {
  if (!m) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) { return GetTransform(key, m, errCode); });
}

HRESULT CSceneGraph3::GetExplodeTransform(int nodeID, double* m, int* errCode) {
  if (!m) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) { return GetExplodeTransform(key, m, errCode); });
}

HRESULT CSceneGraph3::ApplyExplodeToNodeMatrix(int nodeID, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return ApplyExplodeToNodeMatrix(key, errCode); });
}

// Works on the node directly, without a key. The flag is stored as unsigned, so -1 becomes
// 4294967295.
HRESULT CSceneGraph3::SetMirrorFlag(int nodeID, LONG flag, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNodeById(nodeID);
    if (!node) {
      *errCode = 0;
      return E_FAIL;
    }
    // Kept exactly as passed: older files and callers use other values than 0 and 1.
    node->SetMirrored(static_cast<uint32_t>(flag));
    if (node != root_.get()) root_->UpdateBoundingBox();
    SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::RotateExplode(int, float, float, float, float, int*) {
  return Guarded([&] {
    root_->UpdateBoundingBox();
    return S_OK;
  });
}

// --- names, texts and queries -------------------------------------------------------

HRESULT CSceneGraph3::SetNodeName(int nodeID, BSTR name, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return SetNodeName(key, name, errCode); });
}

// The name and the path come straight from the node found by id: a tree
// walk asks every node for both, and going through ByKey copied each node's
// GUID text (a block of its own, cold in a large tree) only to find the same
// node again.
HRESULT CSceneGraph3::GetNodeName(int nodeID, BSTR* name, int* errCode) {
  // On success the caller owns the new BSTR and frees it; with errCode 0 name is left as it was.
  // GetFullNodeName below keeps the same rule.
  if (!name || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNodeById(nodeID);
    if (!node) {
      *errCode = 0;
      return E_FAIL;
    }
    *name = NewBstr(node->name());
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetFullNodeName(int nodeID, BSTR* name, int* errCode) {
  if (!name || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNodeById(nodeID);
    if (!node) {
      *errCode = 0;
      return E_FAIL;
    }
    *name = NewBstr(node->GetFullPath());
    *errCode = 1;
    return S_OK;
  });
}

// A name set on the root also goes to the nodes directly below it, replacing theirs; deeper nodes
// are passed over. For another node nothing is handed on here.
HRESULT CSceneGraph3::SetUserName(int nodeID, BSTR name, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNodeById(nodeID);
    if (!node) {
      *errCode = 0;
      return E_FAIL;
    }
    node->SetUserName(Text(name));
    if (node == root_.get()) {
      // The root hands the name to its direct children only (walked
      // without the child cursor, which belongs to GetFirstChild).
      VantreNode* top = root_.get();
      top->ForEachNode([&](VantreNode& n) {
        if (n.parent() == top) n.SetUserName(Text(name));
      });
    }
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetNodeUserName(int nodeID, BSTR* name, int* errCode) {
  if (!name) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) { return GetNodeUserName(key, name, errCode); });
}

HRESULT CSceneGraph3::SetDateAsNow(int nodeID, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return SetDateAsNow(key, errCode); });
}

HRESULT CSceneGraph3::GetLastModifiedDate(int nodeID, int* sec, int* minutes, int* hour, int* day, int* month,
                                          int* year, int* errCode) {
  if (!sec || !minutes || !hour || !day || !month || !year) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) {
    return GetLastModifiedDate(key, sec, minutes, hour, day, month, year, errCode);
  });
}

HRESULT CSceneGraph3::SetPropertyString(int nodeID, BSTR text, int* errCode) {
  return ByKey(nodeID, errCode, [&](BSTR key) { return SetPropertyString(key, text, errCode); });
}

HRESULT CSceneGraph3::GetPropertyString(int nodeID, BSTR* text, int* errCode) {
  if (!text) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) { return GetPropertyString(key, text, errCode); });
}

HRESULT CSceneGraph3::GetNumberOfPartInstance(int nodeID, int* num, int* errCode) {
  if (!num) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) { return GetNumberOfPartInstance(key, num, errCode); });
}

HRESULT CSceneGraph3::GetNodeType(int nodeID, int* nodeType, int* errCode) {
  // The code given out is 1 for a part instance and 0 for the rest, the root included; the
  // enumeration value itself is not passed on.
  if (!nodeType || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNodeById(nodeID);
    if (!node) {
      *errCode = 0;
      return E_FAIL;
    }
    *nodeType = node != root_.get() && node->GetNodeType() == VantreNode::kPartInstanceNode ? 1 : 0;
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetPartOfPInstance(int piID, int* partID, int* errCode) {
  if (!partID) return E_INVALIDARG;
  return ByKey(piID, errCode, [&](BSTR key) { return GetPartOfPInstance(key, partID, errCode); });
}

HRESULT CSceneGraph3::GetPartID(int nodeID, int* ID, int* errCode) {
  if (!ID) return E_INVALIDARG;
  return ByKey(nodeID, errCode, [&](BSTR key) { return GetPartID(key, ID, errCode); });
}

// Refused paths and misses return S_OK with nodeID -1 and errCode 0, both set before the first
// test. Accepted are "/" and "//" for the root and paths that begin with two slashes for the rest:
// "//Model/Axle" is searched as "/Model/Axle", while "/Model" finds nothing.
HRESULT CSceneGraph3::GetNodeIDFromPath(BSTR nodePath, int* nodeID, int* errCode) {
  if (!nodeID || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    const ks::wstring_view path = ks::BstrView(nodePath);
    *nodeID = -1;
    *errCode = 0;
    if (path.size() > kMaxPathLength || path.empty() || path[0] != u'/') return S_OK;
    if (path == u"/" || path == u"//") {
      *nodeID = static_cast<int>(root_->internalId());
      *errCode = 1;
      return S_OK;
    }
    // path[1] exists here: the one-character path "/" has been answered above.
    if (path[1] != u'/') return S_OK;
    VantreNode* found = root_->FindNodeByPath(path.substr(1));
    if (found) {
      *nodeID = static_cast<int>(found->internalId());
      *errCode = 1;
    }
    return S_OK;
  });
}

// errCode 1 says that the starting node was found, not that the name was: nodeID is whatever
// FindIdByName returns for it.
HRESULT CSceneGraph3::GetNodeIDFromName(int nodeIDIN, BSTR nodeName, int* nodeID, int* errCode) {
  if (!nodeID || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNodeById(nodeIDIN);
    if (!node) {
      *errCode = 0;
      return E_FAIL;
    }
    *nodeID = node->FindIdByName(Text(nodeName));
    *errCode = 1;
    return S_OK;
  });
}

// Collects the user names of the part instances under the node, each once and in walk order, then
// hands out the first through GetNextUsername. The list and its position belong to the scene, so a
// second call starts over for whoever was still reading the first list.
HRESULT CSceneGraph3::GetFirstUsername(int nodeID, BSTR* username, int* errCode) {
  if (!username || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNodeById(nodeID);
    if (!node) {
      *errCode = 0;
      return E_FAIL;
    }
    userNames_.clear();
    nextUserName_ = 0;
    node->ForEachNode([this](VantreNode& n) {
      if (n.GetNodeType() != VantreNode::kPartInstanceNode) return;
      for (const ks::wstring& known : userNames_)
        if (known == n.userName()) return;
      userNames_.push_back(n.userName());
    });
    return GetNextUsername(username, errCode);
  });
}

HRESULT CSceneGraph3::GetNextUsername(BSTR* username, int* errCode) {
  if (!username || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    // The walk ends at the end of the list or at an empty name, with errCode -1, S_OK and username
    // left as it was. The position does not move, so further calls answer the same.
    if (nextUserName_ >= userNames_.size() || userNames_[nextUserName_].empty()) {
      *errCode = -1;
      return S_OK;
    }
    *username = NewBstr(userNames_[nextUserName_++]);
    *errCode = 1;
    return S_OK;
  });
}

// --- sections --------------------------------------------------------------------------

HRESULT CSceneGraph3::EnableCrossSection(int, LONG, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  const ks::Bstr whole(u"0");
  return ApplyEntityRenderMode(whole.Get(), 0, kSectionBit, errCode);
}

HRESULT CSceneGraph3::SwitchCrossSectionPlane(int, LONG status, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    const ks::Bstr whole(u"0");
    // Takes the render mode's own code, so that the caller's errCode is written only when both
    // steps have succeeded; a failing HRESULT leaves it untouched.
    int ignored = 0;
    HRESULT hr = status != 0 ? ApplyEntityRenderMode(whole.Get(), 0, kSectionPlaneBit, &ignored)
                             : RemoveEntityRenderMode(whole.Get(), 0, kSectionPlaneBit, &ignored);
    if (FAILED(hr)) return hr;
    // VARIANT_TRUE is -1, so status is translated and not cast; any status but 0 switches the
    // plane on.
    hr = EnableSceneCrossSection(status != 0 ? VARIANT_TRUE : VARIANT_FALSE);
    if (FAILED(hr)) return hr;
    *errCode = 1;
    return S_OK;
  });
}

// --- native records by id ---------------------------------------------------------------

HRESULT CSceneGraph3::ImportQVMPartElements(int partID, unsigned char** dataStream, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  const ks::Bstr instanceKey(u"0");
  const HRESULT hr = ImportQVMPartElements(instanceKey.Get(), partID, dataStream, errCode);
  // The keyed member can report 0 with a success result; callers by id get E_FAIL for it, as ByKey
  // would give. Other codes pass through with the result unchanged.
  if (SUCCEEDED(hr) && *errCode == 0) return E_FAIL;
  return hr;
}

HRESULT CSceneGraph3::ReadQWDAssyEntityInfoById(int nodeID, unsigned char** memStream, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNodeById(nodeID);
    if (!node) {
      *errCode = 0;
      return E_FAIL;
    }
    const ks::Bstr key(KeyOf(*node));
    const HRESULT hr = ReadQWDAssyEntityInfo(key.Get(), memStream, nullptr, errCode);
    // Fails on a code other than 1 like ByKey, but leaves the code as the member wrote it, so the
    // caller can still tell the cases apart.
    if (SUCCEEDED(hr) && *errCode != 1) return E_FAIL;
    return hr;
  });
}

// Kept so that the method table keeps its length; nothing to do.
HRESULT CSceneGraph3::Reserved() { return S_OK; }

// --- picks by id --------------------------------------------------------------------------

namespace {

// The hit instance's GUID text of an ISceneGraph3 pick, turned into its id.
struct PickedNode {
  ks::Bstr guid;
  // Taken from the pick but not passed on: the members by id have no parameter for it.
  int element = 0;
};

}  // namespace

// Turns the picked GUID into an id and passes the pick's HRESULT through unchanged. nodePicked is
// written only for a hit whose node is found; after a failure, a miss or a null GUID text it keeps
// its old value, so callers look at picked first. It may be null when the id is not wanted.
HRESULT CSceneGraph3::PickResult(HRESULT hr, bool hit, const ks::Bstr& guid, int* nodePicked) {
  if (FAILED(hr) || !hit || guid.IsNull() || !nodePicked) return hr;
  if (VantreNode* node = FindNode(guid.View())) *nodePicked = static_cast<int>(node->internalId());
  return hr;
}

HRESULT CSceneGraph3::PickPoint(float* pOfView, double* trans2Screen, float xScreen, float yScreen, float diagonal,
                                long* picked, float* pPicked, int* nodePicked, int* errCode) {
  PickedNode out;
  // Kept as a statement of its own: as an argument of PickResult the pick might run only after
  // *picked was read, since C++ leaves the order of arguments open. The picks below follow the
  // same pattern.
  const HRESULT hr = PickPoint(pOfView, trans2Screen, xScreen, yScreen, diagonal, picked, pPicked, out.guid.Out(),
                               &out.element, errCode);
  return PickResult(hr, picked && *picked, out.guid, nodePicked);
}

HRESULT CSceneGraph3::PickEdge(float* pOfView, float* vectView, double* trans2Screen, float xScreen, float yScreen,
                               float diagonal, long* picked, float* pPicked, int* nodePicked, int* errCode) {
  PickedNode out;
  const HRESULT hr = PickEdge(pOfView, vectView, trans2Screen, xScreen, yScreen, diagonal, picked, pPicked,
                              out.guid.Out(), &out.element, errCode);
  return PickResult(hr, picked && *picked, out.guid, nodePicked);
}

HRESULT CSceneGraph3::PickPartInstance(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                       float yScreen, float diagonal, long* picked, float* pPicked, int* nodePicked,
                                       int* errCode) {
  PickedNode out;
  // The null stands where PickPartInstance2 passes its normal; otherwise the two make the same
  // call. The text names the member in its error message.
  const HRESULT hr = PartInstancePick(pOfView, vectView, trans2Screen, xScreen, yScreen, diagonal, picked, pPicked,
                                      nullptr, out.guid.Out(), &out.element, errCode,
                                      "CSceneGraph2::PickPartInstance error\n");
  return PickResult(hr, picked && *picked, out.guid, nodePicked);
}

HRESULT CSceneGraph3::PickPartInstance2(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                        float yScreen, float diagonal, long* picked, float* pPicked,
                                        float* normPicked, int* nodePicked, int* errCode) {
  // Refused here, because a null passed on would mean that no normal is wanted, as in
  // PickPartInstance.
  if (!normPicked) return E_INVALIDARG;
  PickedNode out;
  const HRESULT hr = PartInstancePick(pOfView, vectView, trans2Screen, xScreen, yScreen, diagonal, picked, pPicked,
                                      normPicked, out.guid.Out(), &out.element, errCode,
                                      "CSceneGraph2::PickPartInstance2 error\n");
  return PickResult(hr, picked && *picked, out.guid, nodePicked);
}

HRESULT CSceneGraph3::PickCrossSectionPoint(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                            float yScreen, float diagonal, long* picked, float* pPicked,
                                            int* nodePicked, int* errCode) {
  PickedNode out;
  const HRESULT hr = PickCrossSectionPoint(pOfView, vectView, trans2Screen, xScreen, yScreen, diagonal, picked,
                                           pPicked, out.guid.Out(), &out.element, errCode);
  return PickResult(hr, picked && *picked, out.guid, nodePicked);
}

HRESULT CSceneGraph3::PickCrossSectionEdge(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                           float yScreen, float diagonal, long* picked, float* pPicked,
                                           int* nodePicked, int* errCode) {
  PickedNode out;
  const HRESULT hr = PickCrossSectionEdge(pOfView, vectView, trans2Screen, xScreen, yScreen, diagonal, picked,
                                          pPicked, out.guid.Out(), &out.element, errCode);
  return PickResult(hr, picked && *picked, out.guid, nodePicked);
}

HRESULT CSceneGraph3::PickSegment(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                  float yScreen, float diagonal, long* picked, float* pPicked, float* pStart,
                                  float* pEnd, int* nodePicked, int* errCode) {
  PickedNode out;
  const HRESULT hr = PickSegment(pOfView, vectView, trans2Screen, xScreen, yScreen, diagonal, picked, pPicked,
                                 pStart, pEnd, out.guid.Out(), &out.element, errCode);
  return PickResult(hr, picked && *picked, out.guid, nodePicked);
}

HRESULT CSceneGraph3::PickArc(float* pOfView, float* vectView, double* trans2Screen, float xScreen, float yScreen,
                              float diagonal, long* picked, float* pPicked, float* center, float** pointsOfArc,
                              int* nodePicked, int* errCode) {
  PickedNode out;
  // pointsOfArc goes straight through: nothing is allocated or freed for it at this level.
  const HRESULT hr = PickArc(pOfView, vectView, trans2Screen, xScreen, yScreen, diagonal, picked, pPicked, center,
                             pointsOfArc, out.guid.Out(), &out.element, errCode);
  return PickResult(hr, picked && *picked, out.guid, nodePicked);
}

HRESULT CSceneGraph3::IntersectRay(float* pOfView, float* vectView, VARIANT_BOOL* picked, float* pPicked,
                                   float* normPicked, int* nodePicked, int* errCode) {
  PickedNode out;
  const HRESULT hr =
      IntersectRay(pOfView, vectView, picked, pPicked, normPicked, out.guid.Out(), &out.element, errCode);
  // VARIANT_BOOL true is -1, so the hit is tested against 0, not against 1.
  return PickResult(hr, picked && *picked != 0, out.guid, nodePicked);
}
