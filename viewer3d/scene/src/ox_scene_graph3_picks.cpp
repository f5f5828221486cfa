// OX_SceneGraph3: picks by node GUID and the free-edge picks.
#include "platform/com/taskmem.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/scene/src/pick_frame.h"
#include "viewer3d/scene/src/pick_points.h"
#include "viewer3d/scene/src/renderer_link.h"
#include "viewer3d/scene/src/scene_values.h"

namespace {

const WCHAR kPickRoot[] = u"0";

// Every pick by window position starts here. The renderer is read from the control on each call,
// so the one in use is whatever the control gives at that moment. On false, frame is left
// untouched.
bool Sg3Frame(ISceneGraph3* kernel, IUnknown* control, const GL_Viewport& viewport, int x, int y,
              orbis3d::PickFrame& frame) {
  if (!kernel) return false;
  const ks::ComPtr<IKSGraphics> renderer = orbis3d::ReadControlGraphics(control);
  return renderer && orbis3d::BuildPickFrame(*renderer, viewport, x, y, frame);
}

// The kernel chain a free edge keeps, or null.
ks::ComPtr<IVantreEdge> KernelEdgeOf(IKS_FreeEdge* edge) {
  if (!edge) return nullptr;
  ks::ComPtr<IKS_FreeEdgePrivate> inner;
  if (FAILED(edge->QueryInterface(ks::IidOf<IKS_FreeEdgePrivate>(), inner.PutVoid())) || !inner) return nullptr;
  ks::ComPtr<IUnknown> chain;
  if (FAILED(inner->GetInternalEdge(chain.Put())) || !chain) return nullptr;
  return chain.As<IVantreEdge>();
}

// Ownership moves here: with an out pointer the caller must free the string, without one value
// keeps it. What *out held before is overwritten, not freed.
void HandOut(ks::Bstr& value, BSTR* out) {
  if (out) *out = value.Detach();
}

}  // namespace

// Wraps a kernel chain in a new free edge. The caller gets one reference and must release it,
// while the maker's own goes when this returns. Null means no factory, no chain, or no
// IKS_FreeEdge on the made object.
IKS_FreeEdge* OX_SceneGraph3::NewFreeEdge(IUnknown* kernelEdge) {
  if (!m_freeEdges || !kernelEdge) return nullptr;
  ks::ComPtr<IKS_FreeEdgeMaker> maker;
  maker.Attach(m_freeEdges->NewFreeEdge());
  if (!maker) return nullptr;
  maker->set(kernelEdge);
  IKS_FreeEdge* edge = nullptr;
  maker->QueryInterface(ks::IidOf<IKS_FreeEdge>(), reinterpret_cast<void**>(&edge));
  return edge;
}

// Runs up to three kernel picks: the cross-section contour when sections are on, the surface
// point, and in a perspective view a test for something in front of the point. The first two write
// the same picked array, so the contour must go first for a surface hit to win.
bool OX_SceneGraph3::PickPoint(int x, int y, const GL_Viewport& viewport, BSTR* node, int& entity,
                               GP_Point<double>& point) {
  orbis3d::PickFrame f;
  if (!Sg3Frame(m_sg3.Get(), m_control, viewport, x, y, f)) return false;
  long contourHit = 0, surfaceHit = 0;
  float picked[3] = {};
  ks::Bstr contourNode, surfaceNode;
  int contourEntity = 0, surfaceEntity = 0, err = 1;
  if (crossSectionEnabled)
    m_sg3->PickCrossSectionPoint(f.eye, f.direction, f.screen, f.xs, f.ys, f.diagonal, &contourHit, picked,
                                 contourNode.Out(), &contourEntity, &err);
  const ks::Bstr root(kPickRoot);
  const bool profileOnly = drawState == 2;
  // In draw state 2 the surface pick runs under nearly the mode sequence the draw test expects for
  // that state; only the last mask differs, 0x1040 here against 0x40 there. The 0x80 removal
  // stands outside the push and pop pair.
  if (profileOnly) {
    m_sg3->RemoveEntityRenderMode(root, 0, 0x80, &err);
    m_sg3->PushEntityVisualProperies(root, 0, &err);
    m_sg3->RemoveEntityRenderMode(root, 0, 0x2421F, &err);
    m_sg3->ApplyEntityRenderMode(root, 0, 0x1040, &err);
  }
  const HRESULT hr = m_sg3->PickPoint(f.eye, f.screen, f.xs, f.ys, f.diagonal, &surfaceHit, picked,
                                      surfaceNode.Out(), &surfaceEntity, &err);
  // The pop comes before any return, so the push is matched even when the pick fails.
  if (profileOnly) m_sg3->PopEntityVisualProperies(root, 0, &err);
  if (FAILED(hr) || (contourHit != 1 && surfaceHit != 1)) return false;
  // A surface hit replaces a contour hit.
  point = orbis3d::PointOf(picked);
  entity = surfaceHit == 1 ? surfaceEntity : contourEntity;
  // The outputs are written before the occlusion test, so node may hold a string the caller must
  // free even when the answer is false.
  HandOut(surfaceHit == 1 ? surfaceNode : contourNode, node);
  // In a parallel view the pick rays do not meet at the eye, so distance from the eye does not
  // tell which of two points lies in front.
  if (f.parallel) return true;

  long hit = 0;
  float surface[3] = {1, 0, 0};
  ks::Bstr covering;
  int coveringEntity = 0, code = 1;
  if (FAILED(m_sg3->PickPartInstance(f.eye, f.direction, f.screen, f.xs, f.ys, f.diagonal, &hit, surface,
                                     covering.Out(), &coveringEntity, &code)))
    return false;
  // Without a surface on the ray nothing can cover the point. Otherwise squared distances from the
  // eye are compared with a slack of 0.01: a point 10 away and a surface 8 away give 100 <= 64.01,
  // which is false, so the point is hidden.
  return !hit || orbis3d::NotHidden(f.eyePoint, point, orbis3d::PointOf(surface));
}

// Sends the ray's own start point where the other window picks send the eye. The kernel writes the
// hit into lastPickPoint and lastPickNormal, which IntersectRay shares; the caller's outputs
// change only on success.
bool OX_SceneGraph3::PickPartInstance(int x, int y, const GL_Viewport& viewport, BSTR* node, int& entity,
                                      GP_Point<double>& point, GP_UnitVector<double>& normal) {
  orbis3d::PickFrame f;
  if (!Sg3Frame(m_sg3.Get(), m_control, viewport, x, y, f)) return false;
  // Only the point is reset, and only once a frame exists; the normal keeps its earlier value
  // until the kernel writes it.
  lastPickPoint[0] = 1, lastPickPoint[1] = 0, lastPickPoint[2] = 0;
  long hit = 0;
  ks::Bstr found;
  int foundEntity = 0, err = 1;
  const HRESULT hr = m_sg3->PickPartInstance2(f.rayStart, f.direction, f.screen, f.xs, f.ys, f.diagonal, &hit,
                                              lastPickPoint, lastPickNormal, found.Out(), &foundEntity, &err);
  if (FAILED(hr) || hit != 1) return false;
  HandOut(found, node);
  entity = foundEntity;
  point = orbis3d::PointOf(lastPickPoint);
  normal = orbis3d::UnitOf(lastPickNormal);
  return true;
}

// Needs neither control nor viewport, since the caller supplies the ray, which is narrowed to
// float for the kernel.
bool OX_SceneGraph3::IntersectRay(const GP_Point<double>& origin, const GP_Vector<double>& direction, BSTR* node,
                                  int& entity, GP_Point<double>& point, GP_UnitVector<double>& normal) {
  if (!m_sg3) return false;
  float from[3] = {float(origin.x), float(origin.y), float(origin.z)};
  float along[3] = {float(direction.x), float(direction.y), float(direction.z)};
  VARIANT_BOOL hit = VARIANT_FALSE;
  ks::Bstr found;
  int foundEntity = 0, err = 1;
  const HRESULT hr =
      m_sg3->IntersectRay(from, along, &hit, lastPickPoint, lastPickNormal, found.Out(), &foundEntity, &err);
  // This hit is a VARIANT_BOOL, whose true is -1, so the comparison with 1 that PickPartInstance
  // uses would reject every hit here.
  if (FAILED(hr) || hit != VARIANT_TRUE) return false;
  HandOut(found, node);
  entity = foundEntity;
  point = orbis3d::PointOf(lastPickPoint);
  normal = orbis3d::UnitOf(lastPickNormal);
  return true;
}

bool OX_SceneGraph3::PickArc(int x, int y, const GL_Viewport& viewport, BSTR* node, int& entity,
                             GP_Point<double>& centre, OX_PointList& points) {
  orbis3d::PickFrame f;
  if (!Sg3Frame(m_sg3.Get(), m_control, viewport, x, y, f)) return false;
  long hit = 0;
  float picked[3] = {}, middle[3] = {};
  float* arc = nullptr;
  ks::Bstr found;
  int foundEntity = 0, err = 1;
  const HRESULT hr = m_sg3->PickArc(f.eye, f.direction, f.screen, f.xs, f.ys, f.diagonal, &hit, picked, middle, &arc,
                                    found.Out(), &foundEntity, &err);
  const bool ok = SUCCEEDED(hr) && hit == 1;
  if (ok) {
    centre = orbis3d::PointOf(middle);
    orbis3d::AppendArcPoints(arc, points);
    HandOut(found, node);
    entity = foundEntity;
  }
  // The array is freed on hit, miss and failure alike, and only after AppendArcPoints has copied
  // from it. CoTaskMemFree accepts the null left when no array was given.
  CoTaskMemFree(arc);
  return ok;
}

// A hit appends exactly three points in the order start, picked position, end; whatever points
// already held stays in front of them.
bool OX_SceneGraph3::PickSegment(int x, int y, const GL_Viewport& viewport, BSTR* node, int& entity,
                                 OX_PointList& points) {
  orbis3d::PickFrame f;
  if (!Sg3Frame(m_sg3.Get(), m_control, viewport, x, y, f)) return false;
  long hit = 0;
  float picked[3] = {}, start[3] = {}, end[3] = {};
  ks::Bstr found;
  int foundEntity = 0, err = 1;
  const HRESULT hr = m_sg3->PickSegment(f.eye, f.direction, f.screen, f.xs, f.ys, f.diagonal, &hit, picked, start,
                                        end, found.Out(), &foundEntity, &err);
  if (FAILED(hr) || hit != 1) return false;
  points.push_back(orbis3d::PointOf(start));
  points.push_back(orbis3d::PointOf(picked));
  points.push_back(orbis3d::PointOf(end));
  HandOut(found, node);
  entity = foundEntity;
  return true;
}

bool OX_SceneGraph3::PickKernelEdge(int x, int y, const GL_Viewport& viewport, BSTR* node, IKS_FreeEdge** edge) {
  // Cleared before any check, so a failed pick leaves no old pointer in *edge.
  if (edge) *edge = nullptr;
  orbis3d::PickFrame f;
  if (!edge || !Sg3Frame(m_sg3.Get(), m_control, viewport, x, y, f)) return false;
  LONG picked = 0;
  ks::ComPtr<IVantreEdge> chain;
  ks::Bstr found;
  int err = 1;
  const HRESULT hr = m_sg3->PickVantreEdge(f.eye, f.direction, f.screen, f.xs, f.ys, f.diagonal, &picked, chain.Put(),
                                           found.Out(), &err);
  if (FAILED(hr) || picked != 1 || !chain) return false;
  const ks::ComPtr<IUnknown> asUnknown = chain.As<IUnknown>();
  *edge = NewFreeEdge(asUnknown.Get());
  // The node is handed out only after the wrapper exists, so a false answer leaves the caller no
  // string to free.
  if (!*edge) return false;
  HandOut(found, node);
  return true;
}

bool OX_SceneGraph3::PickFreeEdge(int x, int y, const GL_Viewport& viewport, bool coplanar, IKS_FreeEdge** edge) {
  ks::Bstr node;
  // PickKernelEdge refuses a null edge, so *edge can be used once it succeeds. The node's GUID is
  // not passed on.
  if (!PickKernelEdge(x, y, viewport, node.Out(), edge)) return false;
  (*edge)->put_Coplanarity(coplanar ? VARIANT_TRUE : VARIANT_FALSE);
  return true;
}

// Tests the chain of this one edge, not the scene; the kernel is needed only because Sg3Frame asks
// for it.
bool OX_SceneGraph3::IsFreeEdgePicked(IKS_FreeEdge* edge, int x, int y, const GL_Viewport& viewport) {
  orbis3d::PickFrame f;
  if (!Sg3Frame(m_sg3.Get(), m_control, viewport, x, y, f)) return false;
  const ks::ComPtr<IVantreEdge> chain = KernelEdgeOf(edge);
  if (!chain) return false;
  VARIANT_BOOL picked = VARIANT_FALSE;
  return SUCCEEDED(chain->PickEdge(f.eye, f.direction, f.screen, f.xs, f.ys, f.diagonal, &picked)) &&
         picked == VARIANT_TRUE;
}

// The question goes to the edge's private interface, not to its chain as in PickNearFreeEdge. The
// answered chain is wrapped as a new free edge whose reference belongs to the caller.
bool OX_SceneGraph3::PickAttachedFreeEdge(IKS_FreeEdge* edge, int x, int y, const GL_Viewport& viewport,
                                          IKS_FreeEdge** attached) {
  if (attached) *attached = nullptr;
  orbis3d::PickFrame f;
  if (!edge || !attached || !Sg3Frame(m_sg3.Get(), m_control, viewport, x, y, f)) return false;
  ks::ComPtr<IKS_FreeEdgePrivate> inner;
  if (FAILED(edge->QueryInterface(ks::IidOf<IKS_FreeEdgePrivate>(), inner.PutVoid())) || !inner) return false;
  VARIANT_BOOL picked = VARIANT_FALSE;
  ks::ComPtr<IUnknown> chain;
  if (FAILED(inner->PickAttachedEdge(f.eye, f.direction, f.screen, f.xs, f.ys, f.diagonal, &picked, chain.Put())) ||
      picked != VARIANT_TRUE || !chain)
    return false;
  *attached = NewFreeEdge(chain.Get());
  return *attached != nullptr;
}

// A null edge needs no check of its own, because KernelEdgeOf answers null for it and the pick
// then fails.
bool OX_SceneGraph3::PickNearFreeEdge(int x, int y, const GL_Viewport& viewport, IKS_FreeEdge* edge,
                                      IKS_FreeEdge** near) {
  if (near) *near = nullptr;
  orbis3d::PickFrame f;
  if (!near || !Sg3Frame(m_sg3.Get(), m_control, viewport, x, y, f)) return false;
  const ks::ComPtr<IVantreEdge> chain = KernelEdgeOf(edge);
  if (!chain) return false;
  VARIANT_BOOL picked = VARIANT_FALSE;
  ks::ComPtr<IVantreEdge> found;
  if (FAILED(chain->PickNearEdges(f.eye, f.direction, f.screen, f.xs, f.ys, f.diagonal, &picked, found.Put())) ||
      picked == 0 || !found)
    return false;
  const ks::ComPtr<IUnknown> asUnknown = found.As<IUnknown>();
  *near = NewFreeEdge(asUnknown.Get());
  return *near != nullptr;
}
