/*
 * Answers COM calls on one edge from a private copy of a chain, so extending the edge changes this
 * copy and leaves the graph's nodes as they were. Init fills the copy and works out its plane;
 * AddEdge and BuildCoplanarEdge then lengthen it through ExtendAtStart and ExtendAtEnd, which
 * replace the links at the grown end with those at the far end of the added chain. Points and
 * plane are kept untransformed, and the placement is applied only as results leave or a pick is
 * made. The links are raw pointers into the graphs in graphs_, so that list has to cover every
 * node the links can name.
 */
#include "kernel/src/edges/vantre_edge.h"

#include <algorithm>

#include "kernel/src/scene/com_guard.h"
#include "platform/com/taskmem.h"

namespace {

// Measured between the stored points, before placement. Only IsClosed uses it; IsComplete goes by
// point equality instead.
constexpr double kClosedDistance = 0.01;

// VARIANT_TRUE is -1, so a plain cast of true (1) would not compare equal to it, as put_Completed
// and put_Coplanarity require.
VARIANT_BOOL EdgeBool(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

// The pick keeps a pointer to screen, so the matrix must outlive it; callers hold it in a named
// local rather than pass a temporary.
VantreEdgePick PickOf(const float* eye, const float* ray, const VantreMatrix& screen, float x, float y,
                      float diagonal) {
  VantreEdgePick pick;
  pick.eye = VantreVector::Point(eye[0], eye[1], eye[2]);
  pick.direction = VantreVector(ray[0], ray[1], ray[2]);
  pick.direction.Normalize();
  pick.screenX = x;
  pick.screenY = y;
  pick.diagonal = diagonal;
  pick.toScreen = &screen;
  return pick;
}

VantreMatrix ScreenMatrix(const double* m) {
  VantreMatrix screen;
  screen.SetFromArray(m, false);
  return screen;
}

}  // namespace

VantreEdge::~VantreEdge() = default;

// The plane is taken from the chain as it is now. It stays empty for a straight or non-planar
// chain, and BuildCoplanarEdge then does nothing.
void VantreEdge::Init(const VantreEdgeNode& chain, std::vector<std::shared_ptr<VantreEdgeGraph>> graphs,
                      const ks::wstring& nodeGuid, const VantreMatrix& placement) {
  chain_ = chain;
  graphs_ = std::move(graphs);
  nodeGuid_ = nodeGuid;
  double m[16];
  placement.GetArray(m, VantreMatrix::kMatrix);
  transform_.SetFromArray(m, false);
  plane_ = chain_.GetPlane();
}

// One retired or null graph is enough to fail the test, because a link does not tell which graph
// its node belongs to. An edge without graphs counts as live.
bool VantreEdge::GraphsLive() const {
  return std::all_of(graphs_.begin(), graphs_.end(), [](const auto& g) { return g && g->live(); });
}

// The result carries no reference of its own: the one taken here is released on return, so it is
// valid only while the caller keeps edge alive.
VantreEdge* VantreEdge::EdgeOf(IVantreEdge* edge) {
  if (edge == nullptr) return nullptr;
  ks::ComPtr<IVantreEdgeChain> chain;
  if (FAILED(edge->QueryInterface(ks::IidOf<IVantreEdgeChain>(), chain.PutVoid())) || !chain) return nullptr;
  return chain->Edge();
}

// A true answer is remembered until put_Completed clears it. The chain is complete when its ends
// meet, or when neither end has a link left to follow.
bool VantreEdge::IsComplete() {
  if (completed_) return true;
  const VantrePointList& points = chain_.points;
  const bool closed = !points.empty() && points.front().IsEqual(points.back());
  if (closed || (chain_.endLinks.empty() && chain_.startLinks.empty())) completed_ = true;
  return completed_;
}

// The new start links are those at n's far end. With this chain A-B and n A-D, both start at A, so
// the far end is D and n's end links are taken; with n D-A, its start links are.
void VantreEdge::ExtendAtStart(const VantreEdgeNode& n) {
  // Compared before the points are joined, since afterwards the first point is no longer the
  // shared one.
  const bool sameStart = !n.points.empty() && !chain_.points.empty() && n.points.front().IsEqual(chain_.points.front());
  chain_.startLinks = sameStart ? n.endLinks : n.startLinks;
  chain_.points.PrependChain(n.points);
}

// As at the start, but the shared point is this chain's last: for A-B and n B-C the end links
// become those at C.
void VantreEdge::ExtendAtEnd(const VantreEdgeNode& n) {
  const bool sameStart = !n.points.empty() && !chain_.points.empty() && n.points.front().IsEqual(chain_.points.back());
  chain_.endLinks = sameStart ? n.endLinks : n.startLinks;
  chain_.points.AppendChain(n.points);
}

// With the coplanarity flag off every chain passes. With it on, a chain must lie in this edge's
// plane, or merely be planar itself while this edge has no plane yet.
bool VantreEdge::AcceptsPlane(const VantrePointList& points) const {
  if (!coplanar_) return true;
  return plane_.valid ? points.LiesOnPlane(plane_) : points.IsPlanar();
}

// A missing node and a retired graph both give S_OK with a null edge, so callers must test the
// pointer and not just the result.
HRESULT VantreEdge::Neighbour(VantreEdgeNode* node, IVantreEdge** edge) {
  *edge = nullptr;
  if (node == nullptr || !GraphsLive()) return S_OK;
  ks::ComPtr<VantreEdge> next = Create();
  if (!next) return S_OK;  // out of memory: a null edge
  // The whole graph list is handed on: after AddEdge the node may belong to any of them.
  next->Init(*node, graphs_, nodeGuid_, transform_);
  *edge = next.Detach();
  return S_OK;
}

// The caller owns the array and frees it with CoTaskMemFree. It holds x, y, z per point, so 4
// points take 12 floats; the count is in points, not floats.
HRESULT VantreEdge::GetEdgePoints(float** edgePoints, LONG* NumberOfPoints) {
  if (!edgePoints || !NumberOfPoints) return E_INVALIDARG;
  return vantre::Guarded([&] {
    const auto& points = chain_.points.points();
    // At least one point's room is asked for, so an empty chain still yields a buffer, with a
    // count of 0.
    auto* out = static_cast<float*>(CoTaskMemAlloc(std::max<size_t>(1, points.size()) * 3 * sizeof(float)));
    if (!out) return E_OUTOFMEMORY;
    for (size_t i = 0; i < points.size(); ++i) {
      // Transforms a copy; changing the stored point would apply the placement again on the next
      // call.
      VantreVector p = points[i];
      p.TransformPoint(transform_);
      out[3 * i] = p.x;
      out[3 * i + 1] = p.y;
      out[3 * i + 2] = p.z;
    }
    *edgePoints = out;
    *NumberOfPoints = static_cast<LONG>(points.size());
    return S_OK;
  });
}

// A negative index or one past the last link is no error: it gives S_OK and a null edge.
HRESULT VantreEdge::GetFollowingEdge(LONG Index, IVantreEdge** edge) {
  if (!edge) return E_INVALIDARG;
  return vantre::Guarded([&] { return Neighbour(Index < 0 ? nullptr : chain_.EndLink(size_t(Index)), edge); });
}

HRESULT VantreEdge::GetPreceedingEdge(LONG Index, IVantreEdge** edge) {
  if (!edge) return E_INVALIDARG;
  return vantre::Guarded([&] { return Neighbour(Index < 0 ? nullptr : chain_.StartLink(size_t(Index)), edge); });
}

// Counts the links held in the copy, so it can be above 0 while GetFollowingEdge answers null
// because a graph was retired.
HRESULT VantreEdge::GetNumFollowingEdges(LONG* count) {
  if (!count) return E_INVALIDARG;
  *count = static_cast<LONG>(chain_.endLinks.size());
  return S_OK;
}

HRESULT VantreEdge::GetNumPreceedingEdges(LONG* count) {
  if (!count) return E_INVALIDARG;
  *count = static_cast<LONG>(chain_.startLinks.size());
  return S_OK;
}

HRESULT VantreEdge::get_Completed(VARIANT_BOOL* completed) {
  if (!completed) return E_INVALIDARG;
  *completed = EdgeBool(IsComplete());
  return S_OK;
}

// Clearing the flag only makes IsComplete test again, so it may read true at once. Setting it
// keeps BuildCoplanarEdge from joining anything.
HRESULT VantreEdge::put_Completed(VARIANT_BOOL completed) {
  completed_ = completed == VARIANT_TRUE;
  return S_OK;
}

// Refusals (a foreign or null edge, an empty chain, a wrong plane, a chain folding back) return
// S_OK with res false.
HRESULT VantreEdge::AddEdge(IVantreEdge* edge, VARIANT_BOOL* res) {
  if (!res) return E_INVALIDARG;
  return vantre::Guarded([&] {
    *res = VARIANT_FALSE;
    VantreEdge* other = EdgeOf(edge);
    if (other == nullptr || other->chain_.points.empty() || chain_.points.empty()) return S_OK;
    const VantreEdgeNode e = other->chain_;  // a copy: other may be this edge
    if (!AcceptsPlane(e.points)) return S_OK;
    // The links about to be copied point into the other edge's graphs, which must be held here or
    // the nodes could be freed. If other is this edge, each graph is found, so nothing is pushed
    // into the vector being walked.
    for (const auto& g : other->graphs_) {
      if (std::find(graphs_.begin(), graphs_.end(), g) == graphs_.end()) graphs_.push_back(g);
    }
    const VantreVector first = chain_.points.front(), last = chain_.points.back();
    const VantreVector f = e.points.front(), l = e.points.back();
    // Both ends meet, as with A-B-C and C-D-A: the chain closes into a ring. This has to come
    // before the fold-back test, which would refuse it because both its ends are points of this
    // chain.
    if ((first.IsEqual(f) && last.IsEqual(l)) || (first.IsEqual(l) && last.IsEqual(f))) {
      ExtendAtStart(e);
      *res = VARIANT_TRUE;
      return S_OK;
    }
    // Refuses a chain that leaves from one end and lands on this chain again: for A-B-C-D, the
    // candidate D-B.
    const bool foldsBack = ((f.IsEqual(first) || f.IsEqual(last)) && ContainsPoint(l)) ||
                           ((l.IsEqual(first) || l.IsEqual(last)) && ContainsPoint(f));
    if (foldsBack) return S_OK;
    if (first.IsEqual(f) || first.IsEqual(l)) {
      ExtendAtStart(e);
    } else if (last.IsEqual(f) || last.IsEqual(l)) {
      ExtendAtEnd(e);
    }
    // A straight edge gains its plane once an added chain bends it; a plane already found is kept.
    if (!plane_.valid) plane_ = chain_.GetPlane();
    *res = VARIANT_TRUE;
    return S_OK;
  });
}

// The object has IUnknown through both of its interfaces, so the cast names the one to hand out.
// The reference added belongs to the caller.
HRESULT VantreEdge::GetInternalEdge(IUnknown** chain) {
  if (!chain) return E_INVALIDARG;
  *chain = static_cast<IVantreEdgeChain*>(this);
  AddRef();
  return S_OK;
}

// Tests only the chains linked directly to the two ends, not this edge's own points, and returns
// the one hit nearest the eye as a new edge.
HRESULT VantreEdge::PickNearEdges(float* EyePoint, float* rayDirection, double* trans2Screen, float xScreen,
                                  float yScreen, float diagonal, VARIANT_BOOL* pbPicked, IVantreEdge** foundEdge) {
  if (!EyePoint || !rayDirection || !trans2Screen || !pbPicked || !foundEdge) return E_INVALIDARG;
  return vantre::Guarded([&] {
    *pbPicked = VARIANT_FALSE;
    *foundEdge = nullptr;
    if (!GraphsLive()) return S_OK;
    const VantreMatrix screen = ScreenMatrix(trans2Screen);
    const VantreEdgePick pick = PickOf(EyePoint, rayDirection, screen, xScreen, yScreen, diagonal);
    // Negative means no hit yet, since a distance cannot be. On a tie the earlier chain stays,
    // start links going first.
    double best = -1.0;
    VantreEdgeNode* bestNode = nullptr;
    const auto test = [&](VantreEdgeNode* n) {
      if (n == nullptr || !AcceptsPlane(n->points)) return;
      VantreVector hit;
      if (!n->PickOnEdge(pick, transform_, hit)) return;
      const double d = pick.eye.Distance(hit);
      if (best < 0.0 || d < best) {
        best = d;
        bestNode = n;
      }
    };
    for (VantreEdgeNode* n : chain_.startLinks) test(n);
    for (VantreEdgeNode* n : chain_.endLinks) test(n);
    if (bestNode == nullptr) return S_OK;
    HRESULT hr = Neighbour(bestNode, foundEdge);
    // Picked is set only when an edge object was really made; Neighbour can succeed with a null
    // one.
    if (*foundEdge) *pbPicked = VARIANT_TRUE;
    return hr;
  });
}

// Compares the points alone: placement, node GUID and links play no part.
HRESULT VantreEdge::IsEqual(IVantreEdge* otherEdge, VARIANT_BOOL* res) {
  if (!res) return E_INVALIDARG;
  return vantre::Guarded([&] {
    VantreEdge* other = EdgeOf(otherEdge);
    *res = EdgeBool(other != nullptr && chain_.points.IsEqual(other->chain_.points));
    return S_OK;
  });
}

HRESULT VantreEdge::get_Coplanarity(VARIANT_BOOL* coplanar) {
  if (!coplanar) return E_INVALIDARG;
  *coplanar = EdgeBool(coplanar_);
  return S_OK;
}

// Governs AddEdge and PickNearEdges; BuildCoplanarEdge keeps to the plane whatever this flag says.
HRESULT VantreEdge::put_Coplanarity(VARIANT_BOOL coplanar) {
  coplanar_ = coplanar == VARIANT_TRUE;
  return S_OK;
}

// Grows the copy from both ends, one chain per end and pass, as long as exactly one linked chain
// there lies in the plane. None or several end that side, and the edge then stays as far as it
// got.
HRESULT VantreEdge::BuildCoplanarEdge() {
  return vantre::Guarded([&] {
    if (!plane_.valid || !GraphsLive()) return S_OK;
    // Each join consumes a neighbour of the graph; the bound stops a ring
    // that never closes within the point tolerance from looping forever.
    size_t joins = 0;
    // Graphs of 5 and 3 chains give a limit of 9.
    size_t limit = 1;
    for (const auto& g : graphs_) limit += g->size();
    while (!IsComplete() && joins < limit) {
      bool joined = false;
      if (VantreEdgeNode* n = chain_.FindEndNeighbour(plane_)) {
        ExtendAtEnd(*n);
        joined = true;
        ++joins;
      }
      // Asked again because the join at the end may just have closed the ring; a further chain at
      // the start would run past it.
      if (!IsComplete()) {
        if (VantreEdgeNode* n = chain_.FindStartNeighbour(plane_)) {
          ExtendAtStart(*n);
          joined = true;
          ++joins;
        }
      }
      if (!joined) break;
    }
    return S_OK;
  });
}

// Without a valid plane the call still returns S_OK and leaves the four outputs untouched.
HRESULT VantreEdge::GetEdgePlane(double* a, double* b, double* c, double* d) {
  if (!a || !b || !c || !d) return E_INVALIDARG;
  return vantre::Guarded([&] {
    if (!plane_.valid) return S_OK;
    const VantrePlane p = plane_.Transformed(transform_);
    if (!p.valid) return S_OK;
    *a = p.a;
    *b = p.b;
    *c = p.c;
    *d = p.d;
    return S_OK;
  });
}

// Needs no live graph, as it reads only the copied points. The hit point itself is dropped.
HRESULT VantreEdge::PickEdge(float* EyePoint, float* rayDirection, double* trans2Screen, float xScreen,
                             float yScreen, float diagonal, VARIANT_BOOL* pbPicked) {
  if (!EyePoint || !rayDirection || !trans2Screen || !pbPicked) return E_INVALIDARG;
  return vantre::Guarded([&] {
    const VantreMatrix screen = ScreenMatrix(trans2Screen);
    VantreVector hit;
    *pbPicked = EdgeBool(chain_.PickOnEdge(PickOf(EyePoint, rayDirection, screen, xScreen, yScreen, diagonal),
                                       transform_, hit));
    return S_OK;
  });
}

// Computed afresh each time and independent of the Completed flag. A gap of 0.005 counts as
// closed, one of 0.02 does not.
HRESULT VantreEdge::IsClosed(VARIANT_BOOL* closed) {
  if (!closed) return E_INVALIDARG;
  const VantrePointList& points = chain_.points;
  *closed = EdgeBool(!points.empty() && points.front().Distance(points.back()) < kClosedDistance);
  return S_OK;
}

// The numbers are the dispatch ids late-bound callers may have stored, so they must not be
// renumbered. Get and put of one property share an id. GetEdgePoints and the two pick methods have
// no entry here.
const ks::DispatchTable& KsDispatchTableOf(VantreEdge*) {
  using E = VantreEdge;
  static const ks::DispEntry entries[] = {
      ks::DispMethod<&E::GetFollowingEdge>(u"GetFollowingEdge", 2),
      ks::DispMethod<&E::GetPreceedingEdge>(u"GetPreceedingEdge", 3),
      ks::DispMethod<&E::GetNumFollowingEdges>(u"GetNumFollowingEdges", 4),
      ks::DispMethod<&E::GetNumPreceedingEdges>(u"GetNumPreceedingEdges", 5),
      ks::DispPropGet<&E::get_Completed>(u"Completed", 6),
      ks::DispPropPut<&E::put_Completed>(u"Completed", 6),
      ks::DispMethod<&E::AddEdge>(u"AddEdge", 7),
      ks::DispMethod<&E::GetInternalEdge>(u"GetInternalEdge", 8),
      ks::DispMethod<&E::IsEqual>(u"IsEqual", 10),
      ks::DispPropGet<&E::get_Coplanarity>(u"Coplanarity", 11),
      ks::DispPropPut<&E::put_Coplanarity>(u"Coplanarity", 11),
      ks::DispMethod<&E::BuildCoplanarEdge>(u"BuildCoplanarEdge", 12),
      ks::DispMethod<&E::GetEdgePlane>(u"GetEdgePlane", 13),
      ks::DispMethod<&E::IsClosed>(u"IsClosed", 15),
  };
  static const ks::DispatchTable table(entries, u"IVantreEdge");
  return table;
}
