// OmbraHost's free-edge picks over the kernel's edge chains.
#include <thread>

#include "markups/host/ombra_host.h"
#include "markups/host/src/host_control.h"
#include "markups/host/src/host_free_edge.h"

namespace ombra {
namespace {

// Turns a screen point into a free-edge pick and reports it to the control's event sink. The point
// becomes an EdgePick, which is tested against the scene's kernel chains or against the edge
// already picked. The result is stored on control_ before OnPick fires, so the handler, which is
// passed the control, runs with the new edge in place. The last entry of pickingTypes selects the
// kind of pick. KernelChainOf goes the other way, from an edge object back to its kernel chain,
// and yields null when a step fails.
ks::ComPtr<IVantreEdge> KernelChainOf(IKS_FreeEdge* edge) {
  ks::ComPtr<IKS_FreeEdgePrivate> inner;
  if (!edge || FAILED(edge->QueryInterface(ks::IidOf<IKS_FreeEdgePrivate>(), inner.PutVoid())) || !inner)
    return nullptr;
  ks::ComPtr<IUnknown> chain;
  inner->GetInternalEdge(chain.Put());
  ks::ComPtr<IVantreEdge> kernel;
  if (chain) chain->QueryInterface(ks::IidOf<IVantreEdge>(), kernel.PutVoid());
  return kernel;
}

}  // namespace

bool OmbraHost::EdgePickAt(int x, int y, EdgePick& pick) const {
  GP_Point<double> start;
  GP_UnitVector<double> direction;
  if (!PickFrame(x, y, pick.eye, pick.screen, pick.xs, pick.ys, pick.diagonal) || !Ray(x, y, start, direction))
    return false;
  pick.toward[0] = float(direction.x), pick.toward[1] = float(direction.y), pick.toward[2] = float(direction.z);
  return true;
}

ks::ComPtr<IKS_FreeEdge> OmbraHost::PickKernelEdge(const EdgePick& pick) const {
  EdgePick p = pick;
  LONG picked = 0;
  ks::ComPtr<IVantreEdge> chain;
  ks::Bstr node;
  int err = 0;
  // Success alone is not enough: the call must also report exactly one pick and hand back a chain.
  if (FAILED(scene_->PickVantreEdge(p.eye, p.toward, p.screen, p.xs, p.ys, p.diagonal, &picked, chain.Put(),
                                    node.Out(), &err)) ||
      picked != 1 || !chain)
    return nullptr;
  return HostFreeEdge::Make(chain.Get());
}

// The caller must have checked control_. The local reference keeps the sink alive if its handler
// replaces ksSink, and a sink that leaves res untouched counts as a refusal.
bool OmbraHost::FireEdgePick(LONG id) {
  if (!control_->ksSink) return false;
  ks::ComPtr<IOX_KSEventSink> sink = control_->ksSink;
  VARIANT_BOOL res = VARIANT_FALSE;
  sink->OnPick(id, static_cast<IOrbis*>(control_.Get()), &res);
  return res == VARIANT_TRUE;
}

bool OmbraHost::PickEdgeAt(int x, int y) {
  EdgePick pick;
  if (!control_ || !control_->ksSink || control_->pickingTypes.empty() || !EdgePickAt(x, y, pick)) return false;
  // A reference into pickingTypes, so it must not be read after FireEdgePick, whose handler may
  // change the list.
  const std::u16string& type = control_->pickingTypes.back();
  if (type == u"freeformedge" || type == u"coplanarfreeformedge") {
    ks::ComPtr<IKS_FreeEdge> edge = PickKernelEdge(pick);
    if (!edge) return false;
    edge->put_Coplanarity(type == u"coplanarfreeformedge" ? VARIANT_TRUE : VARIANT_FALSE);
    control_->currentEdge = edge;
    return FireEdgePick(1);
  }
  if (type != u"lastfreeformedge" || !control_->currentEdge) return false;
  ks::ComPtr<IKS_FreeEdgePrivate> inner;
  control_->currentEdge->QueryInterface(ks::IidOf<IKS_FreeEdgePrivate>(), inner.PutVoid());
  VARIANT_BOOL picked = VARIANT_FALSE;
  ks::ComPtr<IUnknown> chain;
  if (inner)
    inner->PickAttachedEdge(pick.eye, pick.toward, pick.screen, pick.xs, pick.ys, pick.diagonal, &picked, chain.Put());
  // The hit goes to attachedEdge and currentEdge stays, so the handler can see both. Id 0 marks
  // this continuation, id 1 a new edge.
  if (picked == VARIANT_TRUE && chain) {
    control_->attachedEdge = HostFreeEdge::Make(chain.Get());
    return FireEdgePick(0);
  }
  // A click on the current edge itself ends the chain where it is.
  const ks::ComPtr<IVantreEdge> current = KernelChainOf(control_->currentEdge.Get());
  VARIANT_BOOL onEdge = VARIANT_FALSE;
  if (current) current->PickEdge(pick.eye, pick.toward, pick.screen, pick.xs, pick.ys, pick.diagonal, &onEdge);
  if (onEdge != VARIANT_TRUE) return false;
  // Completed before the event, so the handler meets a finished edge. The sink's answer is dropped
  // and the result is false.
  control_->currentEdge->SetComplete();
  FireEdgePick(0);
  return false;
}

bool OmbraHost::PickEdge(IKS_FreeEdge* edge) {
  if (!control_ || !control_->ksSink || !edge || control_->pickingTypes.empty()) return false;
  const bool attached = control_->pickingTypes.back() == u"lastfreeformedge";
  (attached ? control_->attachedEdge : control_->currentEdge) = edge;
  return FireEdgePick(attached ? 0 : 1);
}

// Tries at least once, even with a zero bound. It neither stores the edge nor fires an event.
bool OmbraHost::WaitForEdgeAt(int x, int y, std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  EdgePick pick;
  do {
    // The pick is rebuilt after each render, so it matches the frame just drawn; a failed render
    // ends the wait early.
    if (!Render(false) || !EdgePickAt(x, y, pick)) return false;
    if (PickKernelEdge(pick)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

}  // namespace ombra
