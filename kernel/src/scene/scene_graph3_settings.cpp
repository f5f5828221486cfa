// ISceneGraph3 members that hand one setting to a node (or read one back):
// section planes, tolerances, levels of detail, printing, display
// acceleration and environment textures. Each finds its node first; a
// missing node is errCode -1 and changes nothing.
#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/scene_graph3.h"

using vantre::Guarded;
#include "kernel/src/parts/scene_point_tolerance.h"
#include "viewer3d/ivel_vector_callback.h"

namespace {

// Calls visit on every part placed at or below the node, with the key of
// the instance that places it.
template <class Visit>
void ForEachPlacedPart(VantreNode& node, Visit&& visit) {
  node.ForEachNode([&](VantreNode& n) {
    if (VantrePartInstance* instance = AsPartInstance(&n))
      if (VantrePart* part = instance->part()) visit(*part, instance->guidText());
  });
}

// The part whose plane the node answers: its own for a part instance; for
// an assembly the first part placed below it, depth-first in child order
// (each child is asked in turn and the first that has a part answers).
const VantrePart* PlaneOwner(VantreNode& node) {
  const VantrePart* found = nullptr;
  VantreAssembly::WalkTree(
      node,
      [&](VantreNode& n) {
        if (n.GetNodeType() == VantreNode::kAssemblyNode) return VantreAssembly::Walk::kInto;
        found = PartOf(&n);
        return found ? VantreAssembly::Walk::kStop : VantreAssembly::Walk::kOver;
      },
      [](VantreAssembly&) {});
  return found;
}

void WriteVector(float* out, const VantreVector& v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

}  // namespace

HRESULT CSceneGraph3::SetCrossSectionPlane(BSTR nodeID, float* point, float* normal, int* errCode) {
  if (!point || !normal || !errCode) return E_INVALIDARG;
  return OnNode(nodeID, errCode, [&](VantreNode& node) {
    const VantreVector p = VantreVector::Point(point[0], point[1], point[2]);
    const VantreVector n(normal[0], normal[1], normal[2]);
    ForEachPlacedPart(node, [&](VantrePart& part, const ks::wstring&) { part.SetCrossSectionPlane(p, n); });
  });
}

HRESULT CSceneGraph3::GetCrossSectionPlane(BSTR nodeID, float* pt, float* normal, int* errCode) {
  if (!pt || !normal || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) {
      *errCode = -1;
      return S_OK;
    }
    const VantrePart* part = PlaneOwner(*node);
    WriteVector(pt, part ? part->sectionPoint() : VantreVector());
    WriteVector(normal, part ? part->sectionNormal() : VantreVector::UnitX());
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetPointTolerance(BSTR nodeID, float* pt, int* errCode) {
  if (!pt || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node || node->GetNodeType() == VantreNode::kAssemblyNode) {
      *errCode = -1;
      return S_OK;
    }
    const VantrePart* part = PartOf(node);
    *pt = part ? part->pointTolerance() : 0.0f;
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetThresholdAngle(BSTR nodeID, float* pt, int* errCode) {
  if (!pt || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node || node->GetNodeType() == VantreNode::kAssemblyNode) {
      *errCode = -1;
      return S_OK;
    }
    // The angle is kernel-wide; an instance without a part has none.
    *pt = PartOf(node) ? VantreThresholdAngle() : 0.0f;
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetDecimator(IUnknown* decimator) {
  return Guarded([&] {
    decimator_.Reset();
    if (!decimator) return S_OK;
    return decimator->QueryInterface(IID_IKSDecimator, decimator_.PutVoid());
  });
}

// The six values shape no level: a part always builds its two fixed levels.
HRESULT CSceneGraph3::ComputeLODs(BSTR nodeID, int, float, float, float, float, float, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  if (!decimator_) {
    *errCode = 0;
    return S_OK;
  }
  return OnNode(nodeID, errCode, [&](VantreNode& node) {
    bool built = false;
    ForEachPlacedPart(node, [&](VantrePart& part, const ks::wstring&) { built |= part.BuildLods(decimator_.Get()); });
    if (built) import_.NoteLevelsFound();
  });
}

HRESULT CSceneGraph3::SetPrintingStatus(BSTR nodeID, LONG printStatus, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return OnNode(nodeID, errCode, [&](VantreNode& node) {
    ForEachPlacedPart(node, [&](VantrePart& part, const ks::wstring&) {
      part.SetPrintingStatus(static_cast<uint32_t>(printStatus));
    });
  });
}

// Every element of the parts at and below the node, under its instance's
// scene matrix (explode transforms are not applied), fills the sink.
HRESULT CSceneGraph3::ScanGraphicData(BSTR nodeID, int mode, IUnknown* graphicDataPtr, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    *errCode = -1;
    ks::ComPtr<IVel_VectorCallback> sink;
    if (!graphicDataPtr ||
        FAILED(graphicDataPtr->QueryInterface(IID_IVel_VectorCallback, sink.PutVoid())) || !sink)
      return S_OK;
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) return S_OK;
    node->ForEachNode([&](VantreNode& n) {
      VantrePartInstance* instance = AsPartInstance(&n);
      if (!instance || !instance->part()) return;
      const VantreMatrix scene = instance->AccumulatedMatrix(VantreNode::Slot::kTransform);
      instance->part()->ForEachElement(
          [&](VantreBasicElement& element) { element.ExportGraphicData(scene, mode, *sink); });
    });
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetUseDisplayAcc(BSTR nodeID, LONG accStatus, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    const VantreBBox sceneBox = root_->BoundingBox();
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) {
      *errCode = -1;
      return S_OK;
    }
    ForEachPlacedPart(*node, [&](VantrePart& part, const ks::wstring&) {
      part.SetUseDisplayAcc(accStatus != 0, 1.0f, sceneBox);
    });
    SceneChanged();
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetEnvtexture(BSTR partID, int basciElemId, BSTR texturefilename, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  const ks::wstring name(ks::BstrView(texturefilename));
  return OnEntity(
      partID, basciElemId, errCode,
      [&](VantreNode& node) {
        ForEachPlacedPart(node, [&](VantrePart& part, const ks::wstring& key) { part.SetEnvTexture(key, name); });
        SceneChanged();
      },
      [&](VantreBasicElement& element, const ks::wstring& key) {
        element.SetTextureName(key, &name);
        SceneChanged();
      });
}

HRESULT CSceneGraph3::GetEnvtexture(BSTR partID, int basciElemId, BSTR* texturefilename, int* errCode) {
  if (!texturefilename || !errCode) return E_INVALIDARG;
  return ReadElement(partID, basciElemId, errCode, [&](VantreBasicElement& element, const ks::wstring& key) {
    *texturefilename = vantre::NewBstr(element.GetAppearance(key).EnvTexture);
  });
}
