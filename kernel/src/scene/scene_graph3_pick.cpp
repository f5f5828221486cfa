// ISceneGraph3: the pick members and the element and relative-frame boxes.
// Each pick loads its inputs into a VantrePickRequest, walks the whole tree
// keeping the hit nearest the eye (Pick below) and turns the hit into the
// interface's outputs; a miss writes only picked and errCode.
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/com/taskmem.h"

using vantre::Guarded;
using vantre::NewBstr;

namespace {

using Walk = VantreAssembly::Walk;

// The first of the nearest hits in tree order: with every assembly keeping
// its nearest child (the earlier of equals), the tree's answer is the first
// instance, in depth-first order, whose hit is strictly nearest.
using TreeHit = CSceneGraph3::PickAnswer;

// Walks depth-first with a stack of accumulated matrices and keeps the hit with the least distance
// from q.eye. It writes to out only on a hit and derives its result from out.instance, so the
// caller must pass a fresh answer whose instance is null.
bool PickTree(VantreAssembly& root, VantrePickKind kind, const VantrePickRequest& q, TreeHit& out) {
  // The matrices in force for the children of one open assembly: transforms and explodes are
  // accumulated apart because the instance's pick takes them apart.
  struct Level {
    VantreMatrix t, e;
  };
  std::vector<Level> levels;
  // Any negative value means no hit yet, as a distance is never below 0.
  double best = -10.0;
  // The node's own matrix comes first and the outer one is applied after it. A node without a
  // matrix simply passes on its parent's.
  const auto accumulate = [](const VantreMatrix* own, const VantreMatrix& outer) {
    if (!own) return outer;
    VantreMatrix m = *own;
    m.Multiply(outer);
    return m;
  };
  const VantreMatrix identity;
  VantreAssembly::WalkTree(
      root,
      [&](VantreNode& n) {
        // These refer into the stack, so they must not be used after the push below, which may
        // move its storage.
        const VantreMatrix& t = levels.empty() ? identity : levels.back().t;
        const VantreMatrix& e = levels.empty() ? identity : levels.back().e;
        if (n.GetNodeType() == VantreNode::kAssemblyNode) {
          // Pushed for every assembly entered, even one without matrices of its own, because the
          // leave callback pops one level each time.
          levels.push_back({accumulate(n.transform(), t), accumulate(n.explodeTransform(), e)});
          return Walk::kInto;
        }
        VantrePartInstance* instance = AsPartInstance(&n);
        VantrePickHit hit;
        int element = 0;
        // The instance gets the matrices of its ancestors only; its own are not yet in them.
        if (instance && instance->Pick(kind, q, t, e, hit, &element)) {
          const double d = q.eye.Distance(hit.point);
          // The strict comparison keeps the earlier of equals: with distances 5, 3 and 3 in tree
          // order, the second instance is the answer.
          if (best < 0 || d < best) {
            best = d;
            // The hit is spent by the move, which is why the distance was taken before it.
            out.hit = std::move(hit);
            out.instance = instance;
            out.element = element;
          }
        }
        return Walk::kOver;
      },
      [&](VantreAssembly&) { levels.pop_back(); });
  return out.instance != nullptr;
}

// Reads three floats, so the pointer must not be null; the callers check before they come here.
VantreVector Vec(const float* p) { return VantreVector::Point(p[0], p[1], p[2]); }

void Put(float* out, const VantreVector& v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

// A null view, as PickPoint passes it, leaves the direction as constructed. The screen matrix is
// kept as a pointer, so the caller's array must stay in place until the walk ends.
VantrePickRequest Request(const float* eye, const float* view, const double* screen, float x, float y,
                          float diagonal) {
  VantrePickRequest q;
  q.eye = Vec(eye);
  if (view) q.direction = Vec(view);
  q.screen = screen;
  q.x = x;
  q.y = y;
  q.diagonal = diagonal;
  return q;
}

// The debug text of a pick fault goes to the debugger output, which is
// standard error here.
void LogPickFault(const char* text) { std::fputs(text, stderr); }

// Floating-point state after a fault: whatever the interrupted arithmetic
// left raised is cleared.
void ResetFloatingPoint() { std::feclearexcept(FE_ALL_EXCEPT); }

}  // namespace

// The common body of the screen picks. The kind steers the search, and extra writes the outputs
// only one member has; it runs on a hit alone. The node text and the element are optional, and a
// null pointer for either just skips it.
HRESULT CSceneGraph3::ScreenPick(VantrePickKind kind, float* pOfView, float* vectView, double* trans2Screen,
                                 float xScreen, float yScreen, float diagonal, long* picked, float* pPicked,
                                 BSTR* nodePicked, int* entityPicked, int* errCode,
                                 const std::function<void(const VantrePickHit&)>& extra) {
  // Only the point pick does without a view vector.
  if (!pOfView || !trans2Screen || !picked || !pPicked || !errCode || (kind != VantrePickKind::kPoint && !vectView))
    return E_INVALIDARG;
  return Guarded([&] {
    const VantrePickRequest q = Request(pOfView, vectView, trans2Screen, xScreen, yScreen, diagonal);
    TreeHit tree;
    const bool found = PickWholeTree(kind, q, tree);
    *picked = found ? 1 : 0;
    if (found) {
      Put(pPicked, tree.hit.point);
      // Runs before the node text is made: if PickArc's callback throws for lack of memory, no
      // string has been handed out that the caller would have to free.
      if (extra) extra(tree.hit);
      if (entityPicked) *entityPicked = tree.element;
      if (nodePicked) *nodePicked = NewBstr(tree.instance->guidText());
    }
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::PickPoint(float* pOfView, double* trans2Screen, float xScreen, float yScreen, float diagonal,
                                long* picked, float* pPicked, BSTR* nodePicked, int* entityPicked, int* errCode) {
  return ScreenPick(VantrePickKind::kPoint, pOfView, nullptr, trans2Screen, xScreen, yScreen, diagonal, picked,
                    pPicked, nodePicked, entityPicked, errCode, nullptr);
}

HRESULT CSceneGraph3::PickEdge(float* pOfView, float* vectView, double* trans2Screen, float xScreen, float yScreen,
                               float diagonal, long* picked, float* pPicked, BSTR* nodePicked, int* entityPicked,
                               int* errCode) {
  return ScreenPick(VantrePickKind::kEdge, pOfView, vectView, trans2Screen, xScreen, yScreen, diagonal, picked,
                    pPicked, nodePicked, entityPicked, errCode, nullptr);
}

HRESULT CSceneGraph3::PickCrossSectionPoint(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                            float yScreen, float diagonal, long* picked, float* pPicked,
                                            BSTR* nodePicked, int* entityPicked, int* errCode) {
  return ScreenPick(VantrePickKind::kSectionPoint, pOfView, vectView, trans2Screen, xScreen, yScreen, diagonal,
                    picked, pPicked, nodePicked, entityPicked, errCode, nullptr);
}

HRESULT CSceneGraph3::PickCrossSectionEdge(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                           float yScreen, float diagonal, long* picked, float* pPicked,
                                           BSTR* nodePicked, int* entityPicked, int* errCode) {
  return ScreenPick(VantrePickKind::kSectionEdge, pOfView, vectView, trans2Screen, xScreen, yScreen, diagonal,
                    picked, pPicked, nodePicked, entityPicked, errCode, nullptr);
}

// The two end points are checked here because ScreenPick sees them only inside the callback, where
// a null would be written through.
HRESULT CSceneGraph3::PickSegment(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                  float yScreen, float diagonal, long* picked, float* pPicked, float* pStart,
                                  float* pEnd, BSTR* nodePicked, int* entityPicked, int* errCode) {
  if (!pStart || !pEnd) return E_INVALIDARG;
  return ScreenPick(VantrePickKind::kSegment, pOfView, vectView, trans2Screen, xScreen, yScreen, diagonal, picked,
                    pPicked, nodePicked, entityPicked, errCode, [&](const VantrePickHit& hit) {
                      Put(pStart, hit.start);
                      Put(pEnd, hit.end);
                    });
}

// On a hit the caller receives a block from CoTaskMemAlloc and releases it with CoTaskMemFree. On
// a miss pointsOfArc is not written, so picked must be read before the pointer is used or freed.
HRESULT CSceneGraph3::PickArc(float* pOfView, float* vectView, double* trans2Screen, float xScreen, float yScreen,
                              float diagonal, long* picked, float* pPicked, float* center, float** pointsOfArc,
                              BSTR* nodePicked, int* entityPicked, int* errCode) {
  if (!center || !pointsOfArc) return E_INVALIDARG;
  return ScreenPick(VantrePickKind::kArc, pOfView, vectView, trans2Screen, xScreen, yScreen, diagonal, picked,
                    pPicked, nodePicked, entityPicked, errCode, [&](const VantrePickHit& hit) {
                      Put(center, hit.centre);
                      // n points from the header n - 0.2; 12 + 12 n bytes, of
                      // which the two trailing floats are zero.
                      const size_t n = hit.arc.empty() ? 0 : static_cast<size_t>(std::ceil(hit.arc[0]));
                      // A header of 7.8 rounds up to n = 8, giving 27 floats or 108 bytes: the
                      // header, 24 coordinates and the two zeros. An empty arc gives n = 0 and a
                      // block of three zero floats.
                      const size_t floats = 3 * (n + 1);
                      auto* block = static_cast<float*>(CoTaskMemAlloc(floats * sizeof(float)));
                      if (!block) throw std::bad_alloc();
                      // Zeroed first because the copy may be shorter than the block; the minimum
                      // below keeps it within both the block and the arc.
                      std::memset(block, 0, floats * sizeof(float));
                      std::memcpy(block, hit.arc.data(), std::min(floats, hit.arc.size()) * sizeof(float));
                      *pointsOfArc = block;
                    });
}

// The body of both surface picks. Once the arguments pass, it returns S_OK whatever happens, and
// errCode tells the cases apart: an exception in the search gives errCode 1 with picked 0, one
// outside it gives errCode 0. The outer text is what gets logged in the second case.
HRESULT CSceneGraph3::PartInstancePick(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                       float yScreen, float diagonal, long* picked, float* pPicked,
                                       float* normPicked, BSTR* nodePicked, int* entityPicked, int* errCode,
                                       const char* outerText) {
  if (!pOfView || !vectView || !trans2Screen || !picked || !pPicked || !errCode) return E_INVALIDARG;
  try {
    VantrePickRequest q = Request(pOfView, vectView, trans2Screen, xScreen, yScreen, diagonal);
    // The normal is requested only when the caller has room for it.
    q.wantNormal = normPicked != nullptr;
    TreeHit tree;
    bool found = false;
    // A C++ exception inside the tree's search counts as no hit. Processor
    // faults are not caught: they are bugs for the crash handler, and
    // turning one into "no hit" while element locks are held would leave
    // them held.
    try {
      found = PickWholeTree(VantrePickKind::kSurface, q, tree);
    } catch (...) {
      LogPickFault("CSceneGraph3::__PickTriangle EXCEPTION_EXECUTE_HANDLER error\n");
      ResetFloatingPoint();
      // The search may have filled the answer before it threw; this keeps a partial answer from
      // being read below.
      found = false;
    }
    *picked = found ? 1 : 0;
    *errCode = 1;
    // An exception from here on, such as a failed string allocation, turns errCode back to 0 while
    // picked stays 1, so errCode decides whether the outputs count.
    if (found) {
      Put(pPicked, tree.hit.point);
      // A hit without a normal leaves the caller's array as it was.
      if (normPicked && tree.hit.hasNormal) Put(normPicked, tree.hit.normal);
      if (entityPicked) *entityPicked = tree.element;
      if (nodePicked) *nodePicked = NewBstr(tree.instance->guidText());
    }
  } catch (...) {
    LogPickFault(outerText);
    ResetFloatingPoint();
    *errCode = 0;
  }
  return S_OK;
}

// The way into the tree for every pick here. The hook, when set, runs before the search and inside
// the callers' handlers, so whatever it throws is treated like an error of the search itself.
bool CSceneGraph3::PickWholeTree(VantrePickKind kind, const VantrePickRequest& q, PickAnswer& out) {
  if (pickFault_) pickFault_();
  return PickTree(*root_, kind, q, out);
}

// Passes no place for a normal, so none is requested.
HRESULT CSceneGraph3::PickPartInstance(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                       float yScreen, float diagonal, long* picked, float* pPicked, BSTR* nodePicked,
                                       int* entityPicked, int* errCode) {
  return PartInstancePick(pOfView, vectView, trans2Screen, xScreen, yScreen, diagonal, picked, pPicked, nullptr,
                          nodePicked, entityPicked, errCode, "CSceneGraph2::PickPartInstance error\n");
}

HRESULT CSceneGraph3::PickPartInstance2(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                        float yScreen, float diagonal, long* picked, float* pPicked,
                                        float* normPicked, BSTR* nodePicked, int* entityPicked, int* errCode) {
  // The shared body takes a null normal to mean that none is wanted, so this form has to refuse it
  // itself.
  if (!normPicked) return E_INVALIDARG;
  return PartInstancePick(pOfView, vectView, trans2Screen, xScreen, yScreen, diagonal, picked, pPicked, normPicked,
                          nodePicked, entityPicked, errCode, "CSceneGraph3::PickPartInstance error\n");
}

// Picks along a ray with no screen involved. A hit is reported as VARIANT_TRUE, which is -1, not
// the 1 of the other picks. Exceptions go to Guarded, so a failed search is not turned into a miss
// as in PartInstancePick.
HRESULT CSceneGraph3::IntersectRay(float* pOfView, float* vectView, VARIANT_BOOL* picked, float* pPicked,
                                   float* normPicked, BSTR* nodePicked, int* entityPicked, int* errCode) {
  if (!pOfView || !vectView || !picked || !pPicked || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    // No screen matrix and a zero position; the eye and the view vector alone describe the ray.
    VantrePickRequest q = Request(pOfView, vectView, nullptr, 0.0f, 0.0f, 1.0f);
    q.wantNormal = normPicked != nullptr;
    TreeHit tree;
    const bool found = PickWholeTree(VantrePickKind::kRay, q, tree);
    *picked = found ? VARIANT_TRUE : VARIANT_FALSE;
    if (found) {
      Put(pPicked, tree.hit.point);
      if (normPicked && tree.hit.hasNormal) Put(normPicked, tree.hit.normal);
      if (entityPicked) *entityPicked = tree.element;
      if (nodePicked) *nodePicked = NewBstr(tree.instance->guidText());
    }
    *errCode = 1;
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetPickTolerance(float, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  // Every part instance ignores the value, so handing it down the tree
  // changes nothing: the member only reports success.
  *errCode = 1;
  return S_OK;
}

namespace {

void PutBox(const VantreBBox& box, float* minPoint, float* maxPoint) {
  minPoint[0] = box.minX;
  minPoint[1] = box.minY;
  minPoint[2] = box.minZ;
  maxPoint[0] = box.maxX;
  maxPoint[1] = box.maxY;
  maxPoint[2] = box.maxZ;
}

// The drawing matrix of a node: its transforms from itself to the root,
// then its explodes likewise.
VantreMatrix PickDrawingMatrix(const VantreNode& node) {
  VantreMatrix s = node.AccumulatedMatrix(VantreNode::Slot::kTransform);
  // The explodes are multiplied in last, so they act on points already placed by all the
  // transforms.
  s.Multiply(node.AccumulatedMatrix(VantreNode::Slot::kExplode));
  return s;
}

}  // namespace

// Element 0 stands for the whole node and goes to GetBoundBox before the root is ruled out, so the
// root is refused with -1 only for a nonzero element.
HRESULT CSceneGraph3::GetElementBoundBox(BSTR nodeID, int elementID, float* minPoint, float* maxPoint,
                                         int* errCode) {
  if (!minPoint || !maxPoint || !errCode) return E_INVALIDARG;
  if (elementID == 0) return GetBoundBox(nodeID, minPoint, maxPoint, errCode);
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node || node == root_.get()) {
      *errCode = -1;
      return S_OK;
    }
    // Stays as constructed when the node has no part or the part no such element; it is written
    // out all the same, with errCode 1.
    VantreBBox box;
    if (VantrePart* part = PartOf(node)) {
      if (VantreBasicElement* element = part->GetElement(elementID))
        box = element->GetBoundBox(node->guidText(), PickDrawingMatrix(*node), 1, VantreMatrix());
    }
    PutBox(box, minPoint, maxPoint);
    *errCode = 1;
    return S_OK;
  });
}

// Measures the subtree's box in the frame given by the reference matrix instead of the scene's.
HRESULT CSceneGraph3::GetBoundBoxRelativeFrame(BSTR nodeID, double* refereceMatrix, float* minPoint,
                                               float* maxPoint, int* errCode) {
  if (!refereceMatrix || !minPoint || !maxPoint || !errCode) return E_INVALIDARG;
  return Guarded([&] {
    VantreNode* node = FindNode(ks::BstrView(nodeID));
    if (!node) {
      *errCode = -1;
      return S_OK;
    }
    VantreMatrix reference, t, e;
    reference.SetFromArray(refereceMatrix, false);
    // The computation is given the ancestors' matrices, as an instance is in PickTree, so
    // accumulation starts at the parent. The root has none, and both matrices stay identity.
    if (node->parent()) {
      t = node->parent()->AccumulatedMatrix(VantreNode::Slot::kTransform);
      e = node->parent()->AccumulatedMatrix(VantreNode::Slot::kExplode);
    }
    // Held by value, so marking the cached boxes stale afterwards does not touch the result.
    const VantreBBox box = node->ComputeBoundingBox(t, e, 1, reference);
    // The computation stores what it measured in the subtree's cached boxes:
    // marking them stale keeps the cache in scene coordinates.
    node->UpdateBoundingBox();
    PutBox(box, minPoint, maxPoint);
    *errCode = 1;
    return S_OK;
  });
}
