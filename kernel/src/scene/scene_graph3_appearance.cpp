// ISceneGraph3 members that set, read, push, pop and copy the per-instance
// looks of elements, either on one element of one instance or on every
// instance at and below a node.
#include "kernel/src/parts/vantre_appearance.h"
#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/scene_graph3.h"

using vantre::Guarded;

VantreBasicElement* CSceneGraph3::FindElement(BSTR nodeID, int position, VantrePartInstance*& instance,
                                              int* errCode) {
  VantreNode* node = FindNode(ks::BstrView(nodeID));
  if (!node) {
    *errCode = -1;
    return nullptr;
  }
  instance = node->GetNodeType() == VantreNode::kPartInstanceNode ? static_cast<VantrePartInstance*>(node)
                                                                  : nullptr;
  VantreBasicElement* element = instance && instance->part() ? instance->part()->GetElement(position) : nullptr;
  if (!element) *errCode = -2;
  return element;
}

HRESULT CSceneGraph3::OnEntity(BSTR nodeID, int position, int* errCode,
                               const std::function<void(VantreNode&)>& onNode,
                               const std::function<void(VantreBasicElement&, const ks::wstring&)>& onElement) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    if (position == 0) {
      VantreNode* node = FindNode(ks::BstrView(nodeID));
      if (!node) {
        *errCode = -1;
        return S_OK;
      }
      onNode(*node);
    } else {
      VantrePartInstance* instance = nullptr;
      VantreBasicElement* element = FindElement(nodeID, position, instance, errCode);
      if (!element) return S_OK;
      onElement(*element, instance->guidText());
    }
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetEntityColors(BSTR nodeID, int basicElementId, ULONG External, ULONG Internal, ULONG Edges,
                                      ULONG Border, ULONG Background, float Transparency, ULONG PropertyMask,
                                      int* errCode) {
  if (basicElementId == -1) return S_OK;
  const HRESULT hr = OnEntity(
      nodeID, basicElementId, errCode,
      [&](VantreNode& n) { n.SetEntityColors(External, Internal, Edges, Border, Background, Transparency, PropertyMask); },
      [&](VantreBasicElement& e, const ks::wstring& key) {
        e.SetColors(key, External, Internal, Edges, Border, Background, Transparency, PropertyMask);
      });
  // Draw entries keep the look they were recorded with: any colour change
  // must make the next draw collect them again.
  if (SUCCEEDED(hr) && *errCode == 1) SceneChanged();
  return hr;
}

HRESULT CSceneGraph3::SetPartColors(BSTR nodeID, ULONG External, ULONG Internal, ULONG Edges, ULONG Border,
                                    ULONG Background, float Transparency, ULONG PropertyMask, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) {
      *errCode = -1;
    } else if (node->GetNodeType() != VantreNode::kPartInstanceNode) {
      *errCode = -2;
    } else if (!static_cast<VantrePartInstance*>(node)->part()) {
      *errCode = -3;
    } else {
      node->SetEntityColors(External, Internal, Edges, Border, Background, Transparency, PropertyMask);
      SceneChanged();
      *errCode = 1;
    }
    return S_OK;
  });
}

HRESULT CSceneGraph3::ReadElement(BSTR nodeID, int position, int* errCode,
                                  const std::function<void(VantreBasicElement&, const ks::wstring&)>& read) {
  return Guarded([&] {
    if (position == 0) {
      *errCode = -1;
      return S_OK;
    }
    VantrePartInstance* instance = nullptr;
    VantreBasicElement* element = FindElement(nodeID, position, instance, errCode);
    if (!element) return S_OK;
    read(*element, instance->guidText());
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetEntityColors(BSTR nodeID, int basicElementId, ULONG* External, ULONG* Internal,
                                      ULONG* Edges, ULONG* Border, ULONG* Background, float* Transparency,
                                      int* errCode) {
  if (!External || !Internal || !Edges || !Border || !Background || !Transparency || !errCode)
    return E_INVALIDARG;
  return ReadElement(nodeID, basicElementId, errCode, [&](VantreBasicElement& e, const ks::wstring& key) {
    e.GetAppearance(key).GetColors(*External, *Internal, *Edges, *Border, *Background, *Transparency);
  });
}

HRESULT CSceneGraph3::CopyEntityColors(int, BSTR SourcePartInstace, BSTR DestPartInstace, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(SourcePartInstace));
    if (!node || node->GetNodeType() != VantreNode::kPartInstanceNode) {
      *errCode = -1;
      return S_OK;
    }
    auto* source = static_cast<VantrePartInstance*>(node);
    if (!source->part()) {
      *errCode = -2;
      return S_OK;
    }
    source->part()->CopyColors(source->guidText(), ks::wstring(ks::BstrView(DestPartInstace)));
    SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::DuplicateMaterial(BSTR destinationPI, BSTR sourcePI, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* destination = FindNode(ks::BstrView(destinationPI));
    VantreNode* source = FindNode(ks::BstrView(sourcePI));
    if (!destination || !source) {
      *errCode = -1;
      return S_OK;
    }
    if (destination->GetNodeType() == VantreNode::kPartInstanceNode) {
      static_cast<VantrePartInstance*>(destination)->DuplicateMaterial(source->guidText());
      SceneChanged();
    }
    *errCode = 1;
    return S_OK;
  });
}

// Render modes decide visibility, so a change that took moves the boxes and
// what is drawn.
HRESULT CSceneGraph3::RenderModeChanged(HRESULT hr, const int* errCode) {
  if (SUCCEEDED(hr) && errCode && *errCode == 1) {
    root_->UpdateBoundingBox();
    SceneChanged();
  }
  return hr;
}

HRESULT CSceneGraph3::SetEntityRenderMode(BSTR nodeID, int basicElementId, ULONG RenderMode, int* errCode) {
  const HRESULT hr = OnEntity(
      nodeID, basicElementId, errCode, [&](VantreNode& n) { n.SetRenderMode(RenderMode); },
      [&](VantreBasicElement& e, const ks::wstring& key) { e.AssignRenderFlags(key, RenderMode); });
  return RenderModeChanged(hr, errCode);
}

HRESULT CSceneGraph3::ApplyEntityRenderMode(BSTR nodeID, int basicElementId, ULONG RenderMode, int* errCode) {
  const HRESULT hr = OnEntity(
      nodeID, basicElementId, errCode, [&](VantreNode& n) { n.ApplyRenderMode(RenderMode); },
      [&](VantreBasicElement& e, const ks::wstring& key) { e.SetRenderFlags(key, RenderMode); });
  return RenderModeChanged(hr, errCode);
}

HRESULT CSceneGraph3::RemoveEntityRenderMode(BSTR nodeID, int basicElementId, ULONG RenderMode, int* errCode) {
  const HRESULT hr = OnEntity(
      nodeID, basicElementId, errCode, [&](VantreNode& n) { n.RemoveRenderMode(RenderMode); },
      [&](VantreBasicElement& e, const ks::wstring& key) { e.ClearRenderFlags(key, RenderMode); });
  return RenderModeChanged(hr, errCode);
}

HRESULT CSceneGraph3::GetEntityRenderMode(BSTR nodeID, int basicElementId, ULONG* RenderMode, int* errCode) {
  if (!RenderMode || !errCode) return E_INVALIDARG;
  return ReadElement(nodeID, basicElementId, errCode,
                     [&](VantreBasicElement& e, const ks::wstring& key) { *RenderMode = e.GetRenderFlags(key); });
}

HRESULT CSceneGraph3::CheckNodeRenderModeFlag(BSTR nodeID, ULONG FlagToCheck, int* FlagValue,
                                              VARIANT_BOOL* result, int* errCode) {
  if (!FlagValue || !result || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    *FlagValue = 0;
    *result = VARIANT_FALSE;
    *errCode = -1;
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) return S_OK;
    int state = -1;
    if (node->CheckRenderModeFlag(FlagToCheck, state)) {
      *result = VARIANT_TRUE;
      *FlagValue = state;
    }
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::PushEntityVisualProperies(BSTR nodeID, int basicElementId, int* errCode) {
  const HRESULT hr = OnEntity(
      nodeID, basicElementId, errCode, [](VantreNode& n) { n.PushVisualProperties(); },
      [](VantreBasicElement& e, const ks::wstring& key) { e.PushAppearance(key); });
  // Recorded entries point at the record that is no longer the top.
  if (SUCCEEDED(hr) && *errCode == 1) SceneChanged();
  return hr;
}

HRESULT CSceneGraph3::PopEntityVisualProperies(BSTR nodeID, int basicElementId, int* errCode) {
  const HRESULT hr = OnEntity(
      nodeID, basicElementId, errCode, [](VantreNode& n) { n.PopVisualProperties(); },
      [](VantreBasicElement& e, const ks::wstring& key) { e.PopAppearance(key); });
  if (SUCCEEDED(hr) && *errCode == 1) SceneChanged();
  return hr;
}

HRESULT CSceneGraph3::ShowEntities(BSTR nodeID, int entityType, VARIANT_BOOL VisibilityFlag, int* errCode) {
  const bool visible = VisibilityFlag == VARIANT_TRUE;
  const HRESULT hr = OnEntity(
      nodeID, 0, errCode, [&](VantreNode& n) { n.ShowEntities(entityType, visible); },
      [](VantreBasicElement&, const ks::wstring&) {});
  return RenderModeChanged(hr, errCode);
}

HRESULT CSceneGraph3::GetEntityTypeRenderMode(BSTR nodeID, int entityType, ULONG* RenderMode, int* errCode) {
  if (!RenderMode || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) {
      *errCode = -1;
      return S_OK;
    }
    uint32_t flags = 0;
    const bool found = node->GetEntityTypeRenderMode(entityType, flags);
    if (found) *RenderMode = flags;
    *errCode = found ? 1 : -2;
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetViewingType(BSTR nodeID, int basicElementId, short asgcode, int* errCode) {
  const auto code = static_cast<uint16_t>(asgcode);
  const HRESULT hr = OnEntity(
      nodeID, basicElementId, errCode, [&](VantreNode& n) { n.SetViewingType(code); },
      [&](VantreBasicElement& e, const ks::wstring& key) { e.SetViewingType(key, code); });
  if (SUCCEEDED(hr) && *errCode == 1) SceneChanged();
  return hr;
}

HRESULT CSceneGraph3::SetPointTolerance(BSTR nodeID, float tolerance, int* errCode) {
  return OnEntity(
      nodeID, 0, errCode, [&](VantreNode& n) { n.SetPointTolerance(tolerance); },
      [](VantreBasicElement&, const ks::wstring&) {});
}

HRESULT CSceneGraph3::SetThresholdAngle(BSTR nodeID, float tolerance, int* errCode) {
  return OnEntity(
      nodeID, 0, errCode, [&](VantreNode& n) { n.SetThresholdAngle(tolerance); },
      [](VantreBasicElement&, const ks::wstring&) {});
}

HRESULT CSceneGraph3::ClearTextures(int* errCode) {
  if (!errCode) return E_INVALIDARG;
  *errCode = 1;
  return S_OK;
}
