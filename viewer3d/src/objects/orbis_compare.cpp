// Model compare: the numbered compare sets of node objects, the added and
// removed material of two sets or two nodes coloured by the kernel, and
// the closest points between two sets.
#include <cwctype>

#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/objects/ks_point.h"

namespace {

// Keeps numbered groups of nodes and turns them into kernel calls that colour differences or
// measure distances. CompareSetAdd fills compareSets_, and the set comparisons look both numbers
// up there; the Scene calls take two nodes directly and leave the sets alone. Nodes reach the
// kernel by GUID, which CompareIdentity reads afresh at each use, so an object that is not a node
// is passed over at that point.
constexpr double kCompareFar = 1e20;
// Compared with a squared distance, so it stands for points closer than 0.0001.
constexpr double kCompareTouching = 1e-8;
constexpr INT kCompareTouchCode = 2;

// The node's GUID and element id; false for anything that is not a node.
bool CompareIdentity(IDispatch* object, ks::Bstr& guid, LONG& element) {
  ks::ComPtr<IKS_Node> node;
  element = 0;
  return object && SUCCEEDED(object->QueryInterface(ks::IidOf<IKS_Node>(), node.PutVoid())) && node &&
         SUCCEEDED(node->GetPermanentID(guid.Out(), &element)) && !guid.IsNull();
}

bool CompareSameGuid(ks::wstring_view a, ks::wstring_view b) {
  // Equal lengths are required first, which also keeps the loop inside b. Case is ignored, so the
  // same GUID written with "AB" or "ab" matches.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(wint_t(a[i])) != std::towlower(wint_t(b[i]))) return false;
  return true;
}

}  // namespace

ULONG Orbis::CompareColour(INT r, INT g, INT b) {
  // Red takes the lowest byte: (255, 128, 0) gives 0x0080FF. The masks keep a component out of its
  // neighbours' bytes, so 256 becomes 0 and -1 becomes 255.
  return (ULONG(r) & 0xFF) | (ULONG(g) & 0xFF) << 8 | (ULONG(b) & 0xFF) << 16;
}

// A null node is ignored instead of kept.
HRESULT Orbis::CompareSetAdd(INT setId, IDispatch* node) {
  // The first node added under a number creates its set. Duplicates are kept, and the object's
  // type is not checked here.
  if (node) compareSets_[setId].emplace_back(node);
  return S_OK;
}

HRESULT Orbis::CompareSetRemove(INT setId, IDispatch* node) {
  // Uses find rather than the index operator, which would create an empty set for an unknown
  // number.
  const auto set = compareSets_.find(setId);
  ks::Bstr guid;
  LONG element = 0;
  if (set == compareSets_.end() || !CompareIdentity(node, guid, element)) return S_OK;
  auto& nodes = set->second;
  for (auto it = nodes.begin(); it != nodes.end(); ++it) {
    ks::Bstr other;
    LONG otherElement = 0;
    // Nodes match by GUID alone, so a different object for the same node is found too. The first
    // match is removed; a duplicate stays.
    if (CompareIdentity(it->Get(), other, otherElement) && CompareSameGuid(other.View(), guid.View())) {
      // Erasing invalidates the iterator, so the loop must end here.
      nodes.erase(it);
      break;
    }
  }
  // An emptied set is dropped, so later comparisons treat its number as unknown.
  if (nodes.empty()) compareSets_.erase(set);
  return S_OK;
}

HRESULT Orbis::CompareSetClear() {
  compareSets_.clear();
  return S_OK;
}

// The answer becomes true once both sets exist and there is a scene, even if some entries were
// skipped as not being nodes.
HRESULT Orbis::ShowSetMaterial(INT set1, INT set2, ULONG colour, ULONG unchanged, bool added, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  const auto first = compareSets_.find(set1), second = compareSets_.find(set2);
  if (first == compareSets_.end() || second == compareSets_.end() || !scene_) return S_OK;
  for (const auto& node : first->second) {
    ks::Bstr guid;
    LONG element = 0;
    if (!CompareIdentity(node.Get(), guid, element)) continue;
    if (added) {
      scene_->SetCompareAddedMaterialAdd(guid.Get(), colour, unchanged);
    } else {
      scene_->SetCompareRemovedMaterialAdd(guid.Get(), colour, unchanged);
    }
  }
  // The second set goes through the Unchange calls, the first through the Add calls, so swapping
  // the set numbers changes the result.
  for (const auto& node : second->second) {
    ks::Bstr guid;
    LONG element = 0;
    if (!CompareIdentity(node.Get(), guid, element)) continue;
    if (added) {
      scene_->SetCompareAddedMaterialUnchange(guid.Get(), colour, unchanged);
    } else {
      scene_->SetCompareRemovedMaterialUnchange(guid.Get(), colour, unchanged);
    }
  }
  *res = VARIANT_TRUE;
  return S_OK;
}

HRESULT Orbis::CompareShowAddedMaterial(INT set1, INT set2, INT r, INT g, INT b, INT ur, INT ug, INT ub,
                                        VARIANT_BOOL* res) {
  return ShowSetMaterial(set1, set2, CompareColour(r, g, b), CompareColour(ur, ug, ub), true, res);
}

HRESULT Orbis::CompareShowRemovedMaterial(INT set1, INT set2, INT r, INT g, INT b, INT ur, INT ug, INT ub,
                                          VARIANT_BOOL* res) {
  return ShowSetMaterial(set1, set2, CompareColour(r, g, b), CompareColour(ur, ug, ub), false, res);
}

// If either set is unknown, both points come back null with S_OK, so a caller must test them
// before use.
HRESULT Orbis::CompareFindClosestPoints(INT set1, INT set2, IKS_Point** p1, IKS_Point** p2, INT* errCode) {
  if (!p1 || !p2 || !errCode) return E_POINTER;
  *p1 = *p2 = nullptr;
  const auto first = compareSets_.find(set1), second = compareSets_.find(set2);
  if (first == compareSets_.end() || second == compareSets_.end()) return S_OK;
  // These hold the points until Detach hands them over; the caller then releases them.
  ks::ComPtr<KS_Point> a = ks::MakeComObject<KS_Point>(), b = ks::MakeComObject<KS_Point>();
  double best = kCompareFar;
  bool touching = false;
  for (const auto& nodeA : first->second) {
    ks::Bstr guidA;
    LONG elementA = 0;
    if (!CompareIdentity(nodeA.Get(), guidA, elementA)) continue;
    for (const auto& nodeB : second->second) {
      ks::Bstr guidB;
      LONG elementB = 0;
      if (!CompareIdentity(nodeB.Get(), guidB, elementB) || !scene_) continue;
      float onA[3] = {}, onB[3] = {};
      int code = 0;
      scene_->GetElementsClosestPoints(guidA.Get(), elementA, guidB.Get(), elementB, onA, onB, code);
      *errCode = code;
      double d = 0;
      // The square root is left out because only the order matters: (0, 0, 0) and (3, 4, 0) give
      // 25.
      for (int k = 0; k < 3; ++k) d += (double(onA[k]) - onB[k]) * (double(onA[k]) - onB[k]);
      // The strict comparison keeps the first of several equally close pairs.
      if (d < best) {
        a->set(onA[0], onA[1], onA[2]);
        b->set(onB[0], onB[1], onB[2]);
        best = d;
        if (d < kCompareTouching) {
          *errCode = kCompareTouchCode;
          touching = true;
          break;
        }
      }
    }
    // The inner break leaves just one loop; this flag ends the outer one, so no later pair
    // overwrites the touch code.
    if (touching) break;
  }
  *p1 = a.Detach();
  *p2 = b.Detach();
  return S_OK;
}

HRESULT Orbis::SceneShowAddedMaterial(IDispatch* firstNode, IDispatch* secondNode, INT r, INT g, INT b, INT ur,
                                      INT ug, INT ub, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  ks::Bstr first, second;
  LONG e1 = 0, e2 = 0;
  // The element ids are read only because CompareIdentity supplies them; the kernel compares by
  // GUID.
  if (!scene_ || !CompareIdentity(firstNode, first, e1) || !CompareIdentity(secondNode, second, e2)) return S_OK;
  if (scene_->ShowAddedMaterial(first.Get(), second.Get(), CompareColour(r, g, b), CompareColour(ur, ug, ub)))
    *res = VARIANT_TRUE;
  return S_OK;
}

HRESULT Orbis::SceneShowRemovedMaterial(IDispatch* firstNode, IDispatch* secondNode, INT r, INT g, INT b, INT ur,
                                        INT ug, INT ub, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  ks::Bstr first, second;
  LONG e1 = 0, e2 = 0;
  if (!scene_ || !CompareIdentity(firstNode, first, e1) || !CompareIdentity(secondNode, second, e2)) return S_OK;
  // The answer is the kernel's own, unlike the set version, which reports true once its calls are
  // made.
  if (scene_->ShowRemovedMaterial(first.Get(), second.Get(), CompareColour(r, g, b), CompareColour(ur, ug, ub)))
    *res = VARIANT_TRUE;
  return S_OK;
}

// The caller is not told whether anything was reset: a missing scene or an object that is not a
// node also gives S_OK.
HRESULT Orbis::SceneResetFromCompare(IDispatch* firstNode, IDispatch* secondNode) {
  ks::Bstr first, second;
  LONG e1 = 0, e2 = 0;
  if (scene_ && CompareIdentity(firstNode, first, e1) && CompareIdentity(secondNode, second, e2))
    scene_->ResetFromCompare(first.Get(), second.Get());
  return S_OK;
}
