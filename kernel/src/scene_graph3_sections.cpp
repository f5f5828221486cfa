// ISceneGraph3 members of the scene cross section (switching it on for the
// whole tree, saving its outlines) and of the model-compare view, which
// shows two versions of a model with one solid and one ghosted look.
#include "kernel/src/com_guard.h"
#include "kernel/src/scene_graph3.h"

using vantre::Guarded;

namespace {

// Render bits of an element cut by its section plane.
constexpr uint32_t kSceneSectionBits = 0x40040;
// Render bits the compare looks replace.
constexpr uint32_t kCompareClearedBits = 0x8C31F;
constexpr uint32_t kSolidBits = 0xC002;
constexpr uint32_t kGhostBits = 0x2;
constexpr uint32_t kGhostEdges = 0x020202;
constexpr uint32_t kSolidMask = 0x23;  // external, internal, transparency
constexpr uint32_t kGhostMask = 0x27;  // and edges

void SetLookColours(VantreNode& node, uint32_t colour, bool solid) {
  if (solid)
    node.SetEntityColors(colour, colour, 0, 0, 0, 1.0f, kSolidMask);
  else
    node.SetEntityColors(colour, colour, kGhostEdges, 0, 0, 0.8f, kGhostMask);
}

void SetLookBits(VantreNode& node, bool solid) { node.ApplyRenderMode(solid ? kSolidBits : kGhostBits); }

}  // namespace

HRESULT CSceneGraph3::EnableSceneCrossSection(VARIANT_BOOL status) {
  return Guarded([&] {
    sceneSection_ = status == VARIANT_TRUE;
    if (sceneSection_)
      root_->ApplyRenderMode(kSceneSectionBits);
    else
      root_->RemoveRenderMode(kSceneSectionBits);
    SceneChanged();
    return S_OK;
  });
}

HRESULT CSceneGraph3::IsSceneCrossSectionEnabled(VARIANT_BOOL* status) {
  if (!status) return E_INVALIDARG;
  *status = sceneSection_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Come with the section walk of the meshes.
HRESULT CSceneGraph3::SaveCrossSection(BSTR, int*) { return E_NOTIMPL; }
HRESULT CSceneGraph3::SaveXSectionEMF(BSTR, VARIANT_BOOL*) { return E_NOTIMPL; }
HRESULT CSceneGraph3::SaveXSectionXML(BSTR, VARIANT_BOOL*) { return E_NOTIMPL; }

namespace {

// Both nodes get their colours, then both lose the replaced bits, then both
// get their own, so a node compared with itself keeps both looks' bits.
void ApplyPair(VantreNode& oldNode, VantreNode& newNode, bool oldSolid, uint32_t solidColour,
               uint32_t ghostColour) {
  SetLookColours(oldNode, oldSolid ? solidColour : ghostColour, oldSolid);
  SetLookColours(newNode, oldSolid ? ghostColour : solidColour, !oldSolid);
  oldNode.RemoveRenderMode(kCompareClearedBits);
  newNode.RemoveRenderMode(kCompareClearedBits);
  SetLookBits(oldNode, oldSolid);
  SetLookBits(newNode, !oldSolid);
}

}  // namespace

HRESULT CSceneGraph3::ShowMaterial(BSTR originalNode, BSTR newNode, uint32_t solidColour, uint32_t ghostColour,
                                   bool oldSolid, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    *errCode = 0;
    VantreNode* oldNode = FindNode(ks::BstrView(originalNode));
    VantreNode* nextNode = FindNode(ks::BstrView(newNode));
    if (!oldNode || !nextNode) return S_OK;
    if (!comparing_) {  // one saved look per node for the whole compare view
      oldNode->PushVisualProperties();
      nextNode->PushVisualProperties();
      comparing_ = true;
    }
    ApplyPair(*oldNode, *nextNode, oldSolid, solidColour, ghostColour);
    SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::ShowAddedMaterial(BSTR originalNode, BSTR newNode, ULONG colorMaterial,
                                        ULONG colorUnchMaterial, int* errCode) {
  return ShowMaterial(originalNode, newNode, colorMaterial, colorUnchMaterial, true, errCode);
}

HRESULT CSceneGraph3::ShowRemovedMaterial(BSTR originalNode, BSTR newNode, ULONG colorMaterial,
                                          ULONG colorUnchMaterial, int* errCode) {
  return ShowMaterial(originalNode, newNode, colorMaterial, colorUnchMaterial, false, errCode);
}

HRESULT CSceneGraph3::SetCompareLook(BSTR nodeID, uint32_t colour, bool solid, bool emptyLists, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    *errCode = 0;
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) return S_OK;
    SetLookColours(*node, colour, solid);
    node->RemoveRenderMode(kCompareClearedBits);
    SetLookBits(*node, solid);
    // The removed-material looks show at the next collecting draw.
    if (emptyLists) SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetCompareAddedMaterialAdd(BSTR Node, ULONG colorMaterial, ULONG, int* errCode) {
  return SetCompareLook(Node, colorMaterial, true, true, errCode);
}

HRESULT CSceneGraph3::SetCompareAddedMaterialUnchange(BSTR Node, ULONG, ULONG colorUnchMaterial, int* errCode) {
  return SetCompareLook(Node, colorUnchMaterial, false, true, errCode);
}

HRESULT CSceneGraph3::SetCompareRemovedMaterialAdd(BSTR Node, ULONG, ULONG colorUnchMaterial, int* errCode) {
  return SetCompareLook(Node, colorUnchMaterial, false, false, errCode);
}

HRESULT CSceneGraph3::SetCompareRemovedMaterialUnchange(BSTR Node, ULONG colorMaterial, ULONG, int* errCode) {
  return SetCompareLook(Node, colorMaterial, true, false, errCode);
}

HRESULT CSceneGraph3::ResetFromCompare(BSTR node1, BSTR node2, int* ec) {
  if (!ec) return E_INVALIDARG;
  return Guarded([&] {
    if (comparing_) {
      for (BSTR id : {node1, node2})
        if (VantreNode* node = FindNode(ks::BstrView(id))) node->PopVisualProperties();
      comparing_ = false;
      SceneChanged();
    }
    *ec = 1;
    return S_OK;
  });
}
