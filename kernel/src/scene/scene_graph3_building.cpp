// ISceneGraph3 members that create and attach parts and build polylines and
// point sets in them (one open element per part: begin, add, end).
#include "kernel/src/nodes/node_ids.h"
#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/scene_graph3.h"

using vantre::Guarded;

// Parts are found by id through a chain of lookups, cheapest first: the current part, the loose
// part, then an index built from the tree on first need. Creating or assigning a part changes the
// tree, so those methods also keep the index and the current part in step with it. Polylines and
// point sets then follow begin, add, end on one part. Beginning a polyline makes its part current
// and ending it clears that; beginning a point set leaves the current part alone.
VantrePart* CSceneGraph3::FindPart(int partID) {
  if (IsCurrentPart(partID)) return currentPart_;
  // The part of the id-based CreatePart, until an instance takes it.
  if (loosePart_ && loosePart_->id() == static_cast<uint32_t>(partID)) return loosePart_;
  if (!partIndexBuilt_) IndexParts();
  auto it = partIndex_.find(static_cast<uint32_t>(partID));
  return it == partIndex_.end() ? nullptr : it->second;
}

void CSceneGraph3::IndexParts() {
  partIndex_.clear();
  root_->ForEachNode([this](VantreNode& n) {
    // A part shared by several instances is met once for each; try_emplace keeps the first entry
    // and ignores the repeats.
    if (VantrePart* part = PartOf(&n)) partIndex_.try_emplace(part->id(), part);
  });
  partIndexBuilt_ = true;
}

void CSceneGraph3::DropPartIndex() {
  partIndex_.clear();
  partIndexBuilt_ = false;
}

// The id is copied so that later checks can compare it without reading through a pointer whose
// part may be gone.
void CSceneGraph3::SetCurrentPart(VantrePart* part) {
  currentPart_ = part;
  currentPartId_ = part ? part->id() : 0;
}

bool CSceneGraph3::IsCurrentPart(int partID) const {
  // The pointer is tested first because a cleared current part leaves id 0 behind. Ids travel as
  // int but compare unsigned: 4294967295 is handed out as -1 and converts back to the same id.
  return currentPart_ && currentPartId_ == static_cast<uint32_t>(partID);
}

// Call this after the tree has changed, since it asks the tree whether the current part is still
// there. The loose part is exempt: it belongs to no instance, so that search would wrongly clear
// it.
void CSceneGraph3::DropStaleCurrentPart() {
  DropPartIndex();
  // The part may be gone already: look it up by the id kept aside, never
  // through the pointer.
  if (currentPart_ && currentPart_ != loosePart_ && root_->FindPartById(currentPartId_) != currentPart_)
    SetCurrentPart(nullptr);
}

HRESULT CSceneGraph3::CreatePart(BSTR PartInstaceGuid, int* newID, int* errCode) {
  if (!newID || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    auto part = std::make_unique<VantrePart>(NextVantreInternalId());
    *newID = static_cast<int>(part->id());
    VantreNode* node = FindNode(ks::BstrView(PartInstaceGuid));
    // On this path newID already holds an id, but the part is destroyed on return, so callers must
    // check errCode first.
    if (!node || node->GetNodeType() != VantreNode::kPartInstanceNode) {
      *errCode = -1;
      return S_OK;
    }
    part->SetNormalTable(&normalTable_);
    auto* instance = static_cast<VantrePartInstance*>(node);
    // The instance's previous part may go with the change.
    if (instance->part()) DropPartIndex();
    VantrePart* created = part.release();
    instance->SetPart(created);
    // After a drop the flag is false and the next search rebuilds the index. An instance that was
    // empty keeps a built index, which just gains the new part.
    if (partIndexBuilt_) partIndex_.emplace(created->id(), created);
    // The instance's previous part may have gone with the change; the new
    // part replaces it as the current part either way.
    SetCurrentPart(created);
    SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetPart(BSTR PartInstaceGuid, int partID, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(PartInstaceGuid));
    if (!node || node->GetNodeType() != VantreNode::kPartInstanceNode) {
      *errCode = -1;
      return S_OK;
    }
    VantrePart* part = FindPart(partID);
    if (!part) {
      *errCode = -2;
      return S_OK;
    }
    auto* instance = static_cast<VantrePartInstance*>(node);
    // Only a part the instance gives up may leave the tree.
    const VantrePart* previous = instance->part();
    instance->SetPart(part);
    // Only the addresses are compared here, as the previous part may no longer exist.
    if (previous && previous != part) DropStaleCurrentPart();
    SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::BeginPolyLine(int partID, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantrePart* part = FindPart(partID);
    if (!part) {
      *errCode = 0;
    } else if (!part->BeginPolyLine()) {
      *errCode = -1;
    } else {
      SetCurrentPart(part);
      // The id is discarded, but CreatePart draws from the same source, so removing the call would
      // change the ids later parts get.
      NextVantreInternalId();
      *errCode = 1;
    }
    return S_OK;
  });
}

HRESULT CSceneGraph3::AddPolyLinePoint(int partID, float* point, int* errCode) {
  if (!point || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantrePart* part = FindPart(partID);
    // The current part takes the call as is; one found by search must have
    // a polyline open.
    if (!part) {
      *errCode = 0;
    } else if (part != currentPart_ && !part->polyLineOpen()) {
      *errCode = -1;
    } else {
      part->AddPolyLinePoint(point);
      *errCode = 1;
    }
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetPolyLineStipple(int partID, int stipType, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantrePart* part = FindPart(partID);
    if (!part) {
      *errCode = 0;
    } else if (part != currentPart_ && !part->polyLineOpen()) {
      *errCode = -1;
    } else {
      part->SetPolyLineStipple(stipType);
      *errCode = 1;
    }
    return S_OK;
  });
}

// Stricter than SetPolyLineStipple: even the current part needs an open polyline, and failure also
// returns E_FAIL.
HRESULT CSceneGraph3::SetLineStipple(int partID, int code, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantrePart* part = FindPart(partID);
    if (!part || !part->polyLineOpen()) {
      *errCode = part ? -1 : 0;
      return E_FAIL;
    }
    part->SetPolyLineStipple(code);
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::EndPolyLine(int partID, int* basicelemID, int* errCode) {
  if (!basicelemID || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantrePart* part = FindPart(partID);
    if (!part || !part->polyLineOpen()) {
      *errCode = part ? -1 : 0;
      return S_OK;
    }
    part->EndPolyLine(*basicelemID);
    // This clears the current part even if it is another one. With polylines open on 7 and then 9,
    // ending 7 clears 9; points for 9 still arrive, through the search and the open check.
    SetCurrentPart(nullptr);
    SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::BeginPointSet(int partID, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantrePart* part = FindPart(partID);
    if (!part || !part->BeginPointSet()) {
      *errCode = part ? -1 : 0;
      return E_FAIL;
    }
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::AddPointSetPoint(int partID, float* point, int* errCode) {
  if (!point || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantrePart* part = FindPart(partID);
    if (!part || !part->pointSetOpen()) {
      *errCode = part ? -1 : 0;
      return E_FAIL;
    }
    part->AddPointSetPoint(point);
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::EndPointSet(int partID, int* basicelemID, int* errCode) {
  if (!basicelemID || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    const bool viaCurrent = IsCurrentPart(partID);
    VantrePart* part = FindPart(partID);
    if (!part || !part->pointSetOpen()) {
      *errCode = part ? -1 : 0;
      return S_OK;
    }
    part->EndPointSet(*basicelemID);
    // Ending a set on another part keeps the current one, so a polyline being built there is
    // undisturbed.
    if (viaCurrent) SetCurrentPart(nullptr);
    SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}
