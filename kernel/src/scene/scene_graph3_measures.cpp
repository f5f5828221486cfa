// ISceneGraph3 measures of a node's subtree: volume and centre of mass of
// the triangle meshes, surface and element areas, section length and the
// volume precision. Each part instance measures its part under its path
// transform (its own transform, then its ancestors'); explode transforms
// do not move what is measured.
#include <cmath>

#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/draw_word.h"
#include "kernel/src/scene/scene_graph3.h"

using vantre::Guarded;

namespace {

template <class Visit>
void ForEachPlacement(VantreNode& node, Visit&& visit) {
  node.ForEachNode([&](VantreNode& n) {
    if (VantrePartInstance* instance = AsPartInstance(&n))
      if (VantrePart* part = instance->part())
        visit(*part, *instance, instance->AccumulatedMatrix(VantreNode::Slot::kTransform));
  });
}

// The length a unit along x takes under the matrix: the volume scales by its cube.
double LinearScale(const VantreMatrix& m) {
  VantreVector o = VantreVector::Point(0, 0, 0), x = VantreVector::Point(1, 0, 0);
  o.TransformPoint(m);
  x.TransformPoint(m);
  return o.Distance(x);
}

}  // namespace

HRESULT CSceneGraph3::GetVolume(BSTR nodeID, double* volume, int* errCode) {
  if (!volume || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) {
      *errCode = -1;
      return S_OK;
    }
    vantre::BusyScope busy(scan_);
    double sum = 0.0;
    ForEachPlacement(*node, [&](VantrePart& part, VantrePartInstance&, const VantreMatrix& m) {
      sum += part.ComputeVolume() * std::pow(LinearScale(m), 3);
    });
    *volume = sum;
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetCenterOfMass(BSTR nodeID, float* centerX, float* centerY, float* centerZ, int* errCode) {
  if (!centerX || !centerY || !centerZ || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) {
      *errCode = -1;
      return S_OK;
    }
    vantre::BusyScope busy(scan_);
    // Centres weighted by the parts' own volumes; below 0.0001 in all the
    // weighted sum stands undivided (the zero vector for empty parts).
    double weight = 0, x = 0, y = 0, z = 0;
    ForEachPlacement(*node, [&](VantrePart& part, VantrePartInstance&, const VantreMatrix& m) {
      const double w = part.ComputeVolume();
      const VantreVector c = part.CenterOfMass(m);
      weight += w;
      x += w * c.x;
      y += w * c.y;
      z += w * c.z;
    });
    if (weight > 0.0001) {
      x /= weight;
      y /= weight;
      z /= weight;
    }
    *centerX = float(x);
    *centerY = float(y);
    *centerZ = float(z);
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetFaceArea(BSTR nodeID, int basicElement, double* area, int* errCode) {
  if (!area || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) {
      *errCode = -1;
      return E_FAIL;
    }
    const int element = node == root_.get() ? 0 : basicElement;
    double sum = 0.0;
    ForEachPlacement(*node, [&](VantrePart& part, VantrePartInstance&, const VantreMatrix& m) {
      sum += part.GetArea(m, element);
    });
    *area = sum;
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetSurfaceArea(BSTR nodeID, double* area, int* errCode) {
  return GetFaceArea(nodeID, 0, area, errCode);
}

HRESULT CSceneGraph3::GetCrossSectionLength(BSTR nodeID, float* len, int* errCode) {
  if (!len || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) {
      *errCode = -1;
      return S_OK;
    }
    float sum = 0.0f;
    ForEachPlacement(*node, [&](VantrePart& part, VantrePartInstance& instance, const VantreMatrix& m) {
      sum += float(part.GetCrossSectionLength(instance.guidText(), m));
    });
    *len = sum;
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetVolumePrecision(BSTR nodeID, float precision, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) {
      *errCode = -1;
      return S_OK;
    }
    ForEachPlacement(*node, [&](VantrePart& part, VantrePartInstance&, const VantreMatrix&) {
      part.SetVolumePrecision(precision);
    });
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetVolumePrecision(BSTR nodeID, float* precision, int* errCode) {
  if (!precision || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node || node->GetNodeType() != VantreNode::kPartInstanceNode) {
      *errCode = -1;
      return S_OK;
    }
    const VantrePart* part = PartOf(node);
    *precision = part ? part->volumeResolution() : 0.0f;
    *errCode = 1;
    return S_OK;
  });
}
