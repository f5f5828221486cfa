// CSceneGraph3: edge-chain picking and the closest points between nodes
// and between elements.
#include <cmath>

#include "kernel/src/edges/vantre_edge.h"
#include "kernel/src/measures/vantre_closest_pair.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/scoped_element_lock.h"
#include "kernel/src/parts/vantre_point_set.h"
#include "kernel/src/parts/vantre_polyline.h"
#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/scene_graph3.h"

using vantre::Guarded;
using Slot = VantreNode::Slot;

namespace {

// The node's placement in the scene: its transforms up to the root, then
// its explode transforms up to the root (as it is drawn).
VantreMatrix DrawingMatrix(const VantreNode& node) {
  VantreMatrix m = node.AccumulatedMatrix(Slot::kTransform);
  m.Multiply(node.AccumulatedMatrix(Slot::kExplode));
  return m;
}

// The element's geometry points mapped by m (element id 0: every element).
void CollectElementPoints(VantreBasicElement& element, const VantreMatrix& m, std::vector<VantreVector>& out) {
  const auto add = [&](VantreVector p) { out.push_back(p.TransformPoint(m)); };
  vantre::ScopedElementLock hold(element.lock());
  if (auto* mesh = dynamic_cast<VantreTriMesh*>(&element)) {
    if (mesh->building()) return;
    for (const VantreMeshVector& v : mesh->data().Vertices()) add(VantreVector::Point(v.x, v.y, v.z));
  } else if (auto* line = dynamic_cast<VantrePolyLine*>(&element)) {
    for (const VantrePolyPoint& p : line->points()) add(p.point);
  } else if (auto* set = dynamic_cast<VantrePointSet*>(&element)) {
    for (const VantreVector& p : set->points()) add(p);
  }
}

// Every part instance at or below node, with its elements (or only the
// element with that 1-based id), into scene coordinates.
void CollectScenePoints(VantreNode& node, int elementId, std::vector<VantreVector>& out) {
  node.ForEachNode([&](VantreNode& n) {
    VantrePart* part = PartOf(&n);
    if (part == nullptr) return;
    const VantreMatrix m = DrawingMatrix(n);
    if (elementId > 0) {
      if (VantreBasicElement* e = part->GetElement(elementId)) CollectElementPoints(*e, m, out);
      return;
    }
    part->ForEachElement([&](VantreBasicElement& e) { CollectElementPoints(e, m, out); });
  });
}

void Write(const VantreVector& p, float* out) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

void Answer(const std::vector<VantreVector>& a, const std::vector<VantreVector>& b, vantre::PairMeasure measure,
            VantreVector& pa, VantreVector& pb) {
  const vantre::PairPick pick = vantre::ClosestPair(a, b, measure);
  pa = pick.found() ? a[pick.a] : VantreVector::Point(0, 0, 0);
  pb = pick.found() ? b[pick.b] : VantreVector::Point(0, 0, 0);
}

}  // namespace

void CSceneGraph3::FindClosestPair(const std::vector<VantreVector>& a, const std::vector<VantreVector>& b,
                                   VantreVector& pa, VantreVector& pb) {
  Answer(a, b, vantre::PairMeasure::kDistance, pa, pb);
}

void CSceneGraph3::FindClosestPairSquared(const std::vector<VantreVector>& a, const std::vector<VantreVector>& b,
                                          VantreVector& pa, VantreVector& pb) {
  Answer(a, b, vantre::PairMeasure::kSquared, pa, pb);
}

HRESULT CSceneGraph3::GetClosestPoints(BSTR nodeID1, BSTR nodeID2, float* p1, float* p2, int* errCode) {
  if (!p1 || !p2 || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* first = FindNode(ks::BstrView(nodeID1));
    VantreNode* second = FindNode(ks::BstrView(nodeID2));
    if (first == nullptr) {
      *errCode = -1;
      return S_OK;
    }
    if (second == nullptr) {
      *errCode = -2;
      return S_OK;
    }
    std::vector<VantreVector> a, b;
    CollectScenePoints(*first, 0, a);
    CollectScenePoints(*second, 0, b);
    VantreVector pa, pb;
    FindClosestPair(a, b, pa, pb);
    Write(pa, p1);
    Write(pb, p2);
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::GetElementsClosestPoints(BSTR node1, LONG elementID1, BSTR node2, LONG elementID2, float* p1,
                                               float* p2, LONG* ec) {
  if (!p1 || !p2 || !ec) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* first = FindNode(ks::BstrView(node1));
    VantreNode* second = FindNode(ks::BstrView(node2));
    if (first == nullptr) {
      *ec = -1;
      return S_OK;
    }
    if (second == nullptr) {
      *ec = -2;
      return S_OK;
    }
    std::vector<VantreVector> a, b;
    // Element ids are 1-based; 0 or less names no element and adds nothing.
    if (elementID1 > 0) CollectScenePoints(*first, int(elementID1), a);
    if (elementID2 > 0) CollectScenePoints(*second, int(elementID2), b);
    VantreVector pa, pb;
    FindClosestPairSquared(a, b, pa, pb);
    Write(pa, p1);
    Write(pb, p2);
    *ec = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::PickVantreEdge(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                     float yScreen, float diagonal, LONG* picked, IVantreEdge** ppEdgePicked,
                                     BSTR* nodePicked, int* errCode) {
  if (!pOfView || !vectView || !trans2Screen || !picked || !ppEdgePicked || !nodePicked || !errCode)
    return E_INVALIDARG;
  return Guarded([&] {
    *ppEdgePicked = nullptr;
    *picked = 0;
    // The chains are built on the scan thread; until they stand, picks pass
    // the parts by. A scene drawn once and then picked for edges needs them
    // now; one never drawn starts the thread with its frames, as before.
    if (framesDrawn_ > 0) StartScanThread();
    VantreMatrix screen;
    screen.SetFromArray(trans2Screen, false);
    VantreEdgePick pick;
    pick.eye = VantreVector::Point(pOfView[0], pOfView[1], pOfView[2]);
    pick.direction = VantreVector(vectView[0], vectView[1], vectView[2]);
    pick.direction.Normalize();
    pick.screenX = xScreen;
    pick.screenY = yScreen;
    pick.diagonal = diagonal;
    pick.toScreen = &screen;

    // Each part instance answers its nearest chain; the tree keeps the
    // first whose point is strictly nearest the eye.
    struct Level {
      VantreMatrix t, e;
    };
    std::vector<Level> levels;
    const auto accumulate = [](const VantreMatrix* own, const VantreMatrix& outer) {
      if (!own) return outer;
      VantreMatrix m = *own;
      m.Multiply(outer);
      return m;
    };
    const VantreMatrix identity;
    double best = -1.0;
    VantrePart::ChainHit kept;
    VantrePartInstance* keptInstance = nullptr;
    VantreAssembly::WalkTree(
        *root_,
        [&](VantreNode& n) {
          const VantreMatrix& t = levels.empty() ? identity : levels.back().t;
          const VantreMatrix& e = levels.empty() ? identity : levels.back().e;
          if (n.GetNodeType() == VantreNode::kAssemblyNode) {
            levels.push_back({accumulate(n.transform(), t), accumulate(n.explodeTransform(), e)});
            return VantreAssembly::Walk::kInto;
          }
          VantrePartInstance* instance = AsPartInstance(&n);
          VantrePart::ChainHit hit;
          if (instance && instance->PickEdgeChain(pick, t, e, hit)) {
            const double d = pick.eye.Distance(hit.point);
            if (best < 0.0 || d < best) {
              best = d;
              kept = std::move(hit);
              keptInstance = instance;
            }
          }
          return VantreAssembly::Walk::kOver;
        },
        [&](VantreAssembly&) { levels.pop_back(); });
    *errCode = 1;
    if (keptInstance == nullptr) return S_OK;
    ks::ComPtr<VantreEdge> edge = VantreEdge::Create();
    if (!edge) return S_OK;
    const ks::wstring guid = keptInstance->guidText();
    edge->Init(*kept.chain, {kept.graph}, guid, DrawingMatrix(*keptInstance));
    *nodePicked = ks::NewBstr(guid);
    *ppEdgePicked = edge.Detach();
    *picked = 1;
    return S_OK;
  });
}
