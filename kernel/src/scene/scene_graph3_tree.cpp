// ISceneGraph3 members that create, link, remove, name and describe nodes.
#include <ctime>
#include <string>

#include "kernel/src/nodes/node_ids.h"
#include "kernel/src/nodes/vantre_part_instance.h"
#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/scene_graph3.h"

using vantre::Guarded;
using vantre::NewBstr;

namespace {

// Paths longer than this are refused rather than cut.
constexpr size_t kMaxTreePathLength = 4095;
// Render-mode bit of a shown element.
constexpr uint32_t kTreeShownBit = 0x1000;

// Makes an owned copy of the text. CreateNode may pass a null BSTR, so BstrView has to accept one.
ks::wstring TreeText(BSTR b) { return ks::wstring(ks::BstrView(b)); }

// The interface names element kinds by type code + 3.
constexpr int kEntityTypeOffset = 3;

// Element positions count from 1; the callers keep 0 for the node itself. An assembly, or an
// instance without a part, has no elements and gives nullptr. The pointer is borrowed from the
// part.
const VantreBasicElement* ElementOf(const VantreNode& node, int position) {
  const VantrePart* part = PartOf(&node);
  return part ? part->GetElement(position) : nullptr;
}

// "Surface-2", "Polyline-2", "PointSet-2"; another kind: the node's name
// followed by the position.
ks::wstring ElementDisplayName(const VantreNode& node, const VantreBasicElement& element, int position) {
  ks::wstring prefix;
  switch (element.GetElementType()) {
    case VantreBasicElement::kTriMesh: prefix = u"Surface-"; break;
    case VantreBasicElement::kPolyLine: prefix = u"Polyline-"; break;
    case VantreBasicElement::kPointSet: prefix = u"PointSet-"; break;
    // No dash is added here: position 3 of a node named "Bolt" becomes "Bolt3".
    default: prefix = node.name();
  }
  const std::string digits = std::to_string(position);
  // Copying char by char into the wide string is enough because to_string yields only ASCII
  // characters.
  return prefix + ks::wstring(digits.begin(), digits.end());
}

}  // namespace

// Common body of the four creating members, which wrap it in Guarded because it does not do so
// itself. With withProperties false the name, property string and matrix are not looked at.
HRESULT CSceneGraph3::CreateNode(std::unique_ptr<VantreNode> node, BSTR parent, BSTR* newGuid, BSTR nodeName,
                                 BSTR propString, const double* transf, bool withProperties, bool keepNullUnset,
                                 int* errCode) {
  if (!newGuid || !errCode) return E_INVALIDARG;
  *newGuid = nullptr;
  node->SetInternalId(NextVantreInternalId());
  // The text is made while the unique_ptr still owns the node, so an exception here frees the node
  // and leaves the tree as it was.
  BSTR guidText = NewBstr(node->guidText());
  VantreAssembly* assembly = FindAssembly(ks::BstrView(parent));
  // An unknown parent does not stop the creation: the node goes under the root, newGuid is filled
  // in, and errCode -1 tells the caller that it landed elsewhere.
  const int result = assembly ? 1 : -1;
  if (!assembly) assembly = root_.get();
  // Ownership passes to the tree here; from now on the node is freed through its parent, and
  // `added` is only borrowed.
  VantreNode* added = node.release();
  assembly->AddChild(added);
  IndexGuid(*added);
  // The internal id must have been set before this point, as it is the key. Both indexes hold bare
  // pointers, so a node has to leave them before it is deleted.
  idIndex_[added->internalId()] = added;
  *newGuid = guidText;
  if (withProperties) {
    // With keepNullUnset a null argument leaves the node's default in place; without it the setter
    // runs with the text of a null BSTR. Instances are created the first way, assemblies the
    // second. The setters run after linking, when the node already has its parent and siblings.
    if (nodeName || !keepNullUnset) added->SetName(TreeText(nodeName));
    if (propString || !keepNullUnset) added->SetPropertyString(TreeText(propString));
    if (transf) {
      VantreMatrix m;
      m.SetFromArray(transf, true);
      added->ApplyMatrix(VantreNode::Slot::kTransform, m);
    }
  }
  MarkTreeChanged();
  SceneChanged();
  *errCode = result;
  return S_OK;
}

HRESULT CSceneGraph3::CreateAssembly(BSTR assemblyGuid, BSTR* newGuid, int* errCode) {
  return Guarded([&] {
    return CreateNode(std::make_unique<VantreAssembly>(), assemblyGuid, newGuid, nullptr, nullptr, nullptr, false,
                      false, errCode);
  });
}

HRESULT CSceneGraph3::CreateAssemblyWithProperties(BSTR assemblyGuid, BSTR* newGuid, BSTR nodeName,
                                                   BSTR PropString, double* transf, VARIANT_BOOL visibility,
                                                   int* errCode) {
  return Guarded([&] {
    auto node = std::make_unique<VantreAssembly>();
    // Taken before the move, which empties `node`.
    VantreNode* created = node.get();
    const HRESULT hr =
        CreateNode(std::move(node), assemblyGuid, newGuid, nodeName, PropString, transf, true, false, errCode);
    // SUCCEEDED must be tested first: when CreateNode refuses its arguments the node is already
    // destroyed and `created` dangles. An unknown parent still counts as success, so a node placed
    // under the root is hidden as well.
    if (SUCCEEDED(hr) && visibility == VARIANT_FALSE) created->RemoveRenderMode(kTreeShownBit);
    return hr;
  });
}

HRESULT CSceneGraph3::CreatePartInstance(BSTR assemblyGuid, BSTR* newGuid, int* errCode) {
  return Guarded([&] {
    return CreateNode(std::make_unique<VantrePartInstance>(), assemblyGuid, newGuid, nullptr, nullptr, nullptr,
                      false, false, errCode);
  });
}

HRESULT CSceneGraph3::CreatePartInstanceWithProperties(BSTR assemblyGuid, BSTR* newGuid, BSTR nodeName,
                                                       BSTR PropString, double* transf, VARIANT_BOOL visibility,
                                                       int* errCode) {
  return Guarded([&] {
    auto node = std::make_unique<VantrePartInstance>();
    VantreNode* created = node.get();
    // The second true is keepNullUnset: a null name or property string leaves the new instance's
    // own default alone.
    const HRESULT hr =
        CreateNode(std::move(node), assemblyGuid, newGuid, nodeName, PropString, transf, true, true, errCode);
    if (SUCCEEDED(hr) && visibility == VARIANT_FALSE) created->RemoveRenderMode(kTreeShownBit);
    return hr;
  });
}

HRESULT CSceneGraph3::SetParent(BSTR SonGuid, BSTR parentID, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* son = FindNode(ks::BstrView(SonGuid));
    VantreAssembly* parent = FindAssembly(ks::BstrView(parentID));
    // The root has no parent to be detached from, so moving it is answered like an unknown node.
    if (!son || !parent || son == root_.get()) {
      *errCode = -1;
      return S_OK;
    }
    // Linking a node under itself or under one of its descendants would cut
    // that subtree off the tree into a cycle.
    if (son->IsAncestorOrSelfOf(parent)) {
      *errCode = -3;
      return S_OK;
    }
    // Between here and AddChild the son belongs to no assembly. Detaching first also means that a
    // son moved under the parent it already had is not among the children when its name is
    // checked.
    son->parent()->DetachChild(son);
    // The name changes only when a new sibling holds it already.
    const bool taken = parent->HasChildNamed(son->name());
    // Linked only after the name check, or the son could be taken for the sibling that holds its
    // name.
    parent->AddChild(son);
    if (taken) {
      // The name was made unique just now, so it is stored without another check. In the other
      // branch the unchanged name is registered with the new parent, so that later checks find it
      // taken.
      son->SetNameNoCheck(parent->MakeChildNameUnique(son->name()));
    } else {
      parent->RegisterChildName(son->name());
    }
    son->UpdateBoundingBox();
    // GUID and internal id stay the same, so neither index needs an update. The son's own matrices
    // are not adjusted here; its drawing matrix now accumulates through the new parent.
    MarkTreeChanged();
    SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::Remove(BSTR nodeID, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) {
      *errCode = -1;
      return S_OK;
    }
    // The root is never deleted: removing it resets the scene, just as ResetSceneGraph does.
    if (node == root_.get()) {
      Reset();
    } else {
      MarkTreeChanged();
      // The subtree leaves the indexes while its nodes still exist; otherwise a later lookup by
      // GUID or id would return a freed node.
      UnindexSubtree(*node);
      node->UpdateBoundingBox();
      // DetachChild hands back the node the parent owned, and the delete ends it. `node` must not
      // be used after this line.
      delete node->parent()->DetachChild(node);
      if (root_->GetChildrenCount() == 0) {
        // The last node is gone: what a reset empties goes as well, once
        // the scan thread no longer reads it.
        VantreScanPause hold(scan_);
        normalTable_.Clear();
        cacheFiles_.DeleteAll();
        // The captured statuses go too, so their ids are no longer found by ApplyStatus or
        // DeleteStatus.
        statuses_.Clear();
      } else {
        // The statuses stay but drop the node pointers they remember, since some may point into
        // the deleted subtree. They find their nodes by GUID again at the next use.
        statuses_.ForgetNodes();
      }
      // Runs after the delete, because the current part may have lost its last instance with the
      // removed subtree.
      DropStaleCurrentPart();
      SceneChanged();
    }
    *errCode = 1;
    return S_OK;
  });
}

// The root is addressed by the fixed id "0" and not by its GUID, which an import may change.
HRESULT CSceneGraph3::GetIdRoot(BSTR* rootGuid) {
  if (!rootGuid) return E_INVALIDARG;
  return Guarded([&] {
    *rootGuid = NewBstr(u"0");
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetParent(BSTR idNode, BSTR* parentGUID) {
  if (!parentGUID) return E_INVALIDARG;
  return Guarded([&] {
    *parentGUID = nullptr;
    VantreNode* node = FindNode(ks::BstrView(idNode));
    // There is no errCode here: a null result stands both for an unknown node and for the root,
    // which has no parent.
    if (node && node->parent()) *parentGUID = NewBstr(node->parent()->guidText());
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetNodeName(BSTR nodeID, BSTR name, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (node) node->SetName(TreeText(name));
    *errCode = node ? 1 : -1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetNodeNameNoCheck(BSTR nodeID, BSTR name, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (node) node->SetNameNoCheck(TreeText(name));
    *errCode = node ? 1 : -1;
    return S_OK;
  });
}

// A basicelemID of 0 asks for the node's own name, another value for the element at that position.
// errCode is -1 for an unknown node and -3 for a missing element, and the name is null in both
// cases.
HRESULT CSceneGraph3::GetNodeName(BSTR nodeID, int basicelemID, BSTR* name, int* errCode) {
  if (!name || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    *name = nullptr;
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) {
      *errCode = -1;
    } else if (basicelemID != 0) {
      const VantreBasicElement* element = ElementOf(*node, basicelemID);
      if (element) *name = NewBstr(ElementDisplayName(*node, *element, basicelemID));
      *errCode = element ? 1 : -3;
    } else {
      *name = NewBstr(node->name());
      *errCode = 1;
    }
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetFullNodeName(BSTR nodeID, BSTR* name, int* errCode) {
  if (!name || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    *name = nullptr;
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (node) *name = NewBstr(node->GetFullPath());
    *errCode = node ? 1 : -1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetNodeGUIDFromPath(BSTR nodePath, BSTR* nodeID, int* errCode) {
  if (!nodeID || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    *nodeID = nullptr;
    const ks::wstring_view path = ks::BstrView(nodePath);
    // errCode 0 means a malformed path, as opposed to -1 for a well-formed one that leads nowhere.
    // A path of 4095 characters is still accepted, one of 4096 is not. The test for an empty path
    // must stand before path[0].
    if (path.size() > kMaxTreePathLength || path.empty() || path[0] != u'/') {
      *errCode = 0;
      return S_OK;
    }
    if (path == u"/" || path == u"//") {
      *nodeID = NewBstr(u"0");
      *errCode = 1;
      return S_OK;
    }
    // A lone "/" was answered above, so the path has at least two characters here and path[1]
    // exists.
    if (path[1] != u'/') {
      *errCode = 0;
      return S_OK;
    }
    // One of the two leading slashes is dropped: "//A/B" is searched for as "/A/B".
    VantreNode* found = root_->FindNodeByPath(path.substr(1));
    if (found) *nodeID = NewBstr(found->guidText());
    *errCode = found ? 1 : -1;
    return S_OK;
  });
}

// Id 0 gives the type of the node itself. For an element, errCode -2 means that the node is an
// assembly and -3 that the instance has no part or no such element. The type stays 0 whenever
// errCode is negative. An element kind with code 1 is reported as 4.
HRESULT CSceneGraph3::GetNodeType(BSTR nodeID, int basicElementId, int* nodeType, int* errCode) {
  if (!nodeType || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    *nodeType = 0;
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) {
      *errCode = -1;
    } else if (basicElementId == 0) {
      *nodeType = node->GetNodeType();
      *errCode = 1;
    } else if (node->GetNodeType() == VantreNode::kAssemblyNode) {
      *errCode = -2;
    } else if (const VantreBasicElement* element = ElementOf(*node, basicElementId)) {
      *nodeType = element->GetElementType() + kEntityTypeOffset;
      *errCode = 1;
    } else {
      *errCode = -3;
    }
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetUserName(BSTR nodeID, BSTR name, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (node) node->SetUserName(TreeText(name));
    *errCode = node ? 1 : -1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetNodeUserName(BSTR nodeID, BSTR* name, int* errCode) {
  if (!name || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    *name = nullptr;
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (node) *name = NewBstr(node->userName());
    *errCode = node ? 1 : -1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetDateAsNow(BSTR nodeID, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (node) node->SetDateAsNow();
    *errCode = node ? 1 : -1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetLastModifiedDate(BSTR nodeID, int* sec, int* minutes, int* hour, int* day, int* month,
                                          int* year, int* errCode) {
  if (!sec || !minutes || !hour || !day || !month || !year || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) {
      *errCode = -1;
      return S_OK;
    }
    // The stamp is converted to the machine's local time. Month and year go out as the C library
    // counts them, from 0 and from 1900: March 2024 gives month 2 and year 124.
    const time_t stamp = node->modifiedTime();
    tm local{};
    // localtime_r fills the caller's own buffer, so calls on different threads do not overwrite
    // each other's result. It returns null for a time it cannot represent, reported as -3.
    if (!localtime_r(&stamp, &local)) {
      *errCode = -3;
      return S_OK;
    }
    *sec = local.tm_sec;
    *minutes = local.tm_min;
    *hour = local.tm_hour;
    *day = local.tm_wday;
    *month = local.tm_mon;
    *year = local.tm_year;
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetPropertyString(BSTR nodeID, BSTR text, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (node) node->SetPropertyString(TreeText(text));
    *errCode = node ? 1 : -1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetPropertyString(BSTR nodeID, BSTR* text, int* errCode) {
  if (!text || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    *text = nullptr;
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (node) *text = NewBstr(node->propertyString());
    *errCode = node ? 1 : -1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetNumberOfPartInstance(BSTR nodeID, int* num, int* errCode) {
  if (!num || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    // An unknown node also gives the count 0, so only errCode tells it from a node without
    // instances.
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    *num = node ? node->GetNumberOfPartInstances() : 0;
    *errCode = node ? 1 : -1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetPartOfPInstance(BSTR piID, int* partID, int* errCode) {
  if (!partID || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    // FindNode may return null, so PartOf has to accept it. An unknown node, an assembly and an
    // instance without a part all end in -1.
    const VantrePart* part = PartOf(FindNode(ks::BstrView(piID)));
    *partID = part ? static_cast<int>(part->id()) : -1;
    *errCode = part ? 1 : -1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetPartID(BSTR nodeID, int* ID, int* errCode) {
  if (!ID || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    const VantrePart* part = PartOf(FindNode(ks::BstrView(nodeID)));
    // Unlike GetPartOfPInstance, this leaves the caller's ID untouched when there is no part.
    if (part) *ID = static_cast<int>(part->id());
    *errCode = part ? 1 : -1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetPartName(BSTR nodeID, BSTR* name, int* errCode) {
  if (!name || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    const bool instance = node && node->GetNodeType() == VantreNode::kPartInstanceNode;
    // Each part instance answers with the same fixed text, whether or not it has a part yet. For
    // other nodes the caller's pointer is not written.
    if (instance) *name = NewBstr(u"Part");
    *errCode = instance ? 1 : -1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetPartName(int, BSTR, int*) { return S_OK; }

HRESULT CSceneGraph3::GetInternalIdFromGuid(BSTR NodeGuid, int, LONG* entityId) {
  if (!entityId) return E_INVALIDARG;
  return Guarded([&] {
    // The id is the one CreateNode drew from NextVantreInternalId. With no errCode here, -1 is the
    // only sign of an unknown node.
    VantreNode* node = FindNode(ks::BstrView(NodeGuid));
    *entityId = node ? static_cast<LONG>(node->internalId()) : -1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetSGIdFromGUID(BSTR, ULONG*, int*, int*) { return S_OK; }

HRESULT CSceneGraph3::GetChildrenCount(BSTR nodeID, int basicelemID, LONG* numberOfChildren, int* errCode) {
  if (!numberOfChildren || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    // For an unknown node the count is not written. Elements are leaves, so a non-zero basicelemID
    // gives 0 with errCode 1, without looking the element up.
    if (!node) {
      *errCode = -1;
      return S_OK;
    }
    *numberOfChildren = basicelemID != 0 ? 0 : node->GetChildrenCount();
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetChildItem(BSTR nodeID, LONG Index, BSTR* NodeGuid, int* basicelemID, int* errCode) {
  if (!NodeGuid || !basicelemID || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) {
      *errCode = -1;
      return S_OK;
    }
    // A child may be a node or an element of a part, hence the pair of text and element number.
    // They are collected in locals, so an index the node refuses gives -2 and leaves the caller's
    // values alone.
    ks::wstring text;
    int element = 0;
    if (!node->GetChildItem(Index, text, element)) {
      *errCode = -2;
      return S_OK;
    }
    *NodeGuid = NewBstr(text);
    *basicelemID = element;
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::IsEmpty(LONG* retVal) {
  // Only the root's direct children count: a scene holding a single assembly with nothing in it is
  // not empty. The answer is a plain 1 or 0, not a VARIANT_BOOL.
  if (!retVal) return E_INVALIDARG;
  *retVal = root_->GetChildrenCount() == 0 ? 1 : 0;
  return S_OK;
}

HRESULT CSceneGraph3::ResetSceneGraph() {
  return Guarded([&] {
    Reset();
    return S_OK;
  });
}
