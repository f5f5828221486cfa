/*
 * Presents a kernel edge chain as a free edge object, passing most questions on to the chain it
 * holds. Where two edges are involved, the other one is first unwrapped to its kernel chain, so
 * comparing and joining happen between chains and not wrappers. Completeness is a local copy,
 * taken again from the kernel after each step here that may change it. A wrapper without a chain
 * still answers S_OK, with false, zeros, null or an empty array.
 */
#include "markups/host/src/host_free_edge.h"

#include "platform/com/safearray.h"
#include "platform/com/taskmem.h"

namespace ombra {
namespace {

// Goes through IKS_FreeEdgePrivate instead of a cast, so it works for any free edge object that
// offers that interface. A step that fails gives null, which callers treat as no edge.
ks::ComPtr<IVantreEdge> KernelEdgeOf(IKS_FreeEdge* edge) {
  ks::ComPtr<IKS_FreeEdgePrivate> inner;
  if (!edge || FAILED(edge->QueryInterface(ks::IidOf<IKS_FreeEdgePrivate>(), inner.PutVoid())) || !inner)
    return nullptr;
  ks::ComPtr<IUnknown> chain;
  if (FAILED(inner->GetInternalEdge(chain.Put())) || !chain) return nullptr;
  ks::ComPtr<IVantreEdge> kernel;
  chain->QueryInterface(ks::IidOf<IVantreEdge>(), kernel.PutVoid());
  return kernel;
}

HRESULT PutBool(VARIANT_BOOL* out, bool value) {
  if (!out) return E_POINTER;
  *out = value ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

}  // namespace

ks::ComPtr<IKS_FreeEdge> HostFreeEdge::Make(IUnknown* kernelEdge) {
  ks::ComPtr<HostFreeEdge> edge = ks::MakeComObject<HostFreeEdge>();
  edge->set(kernelEdge);
  // The set call answers S_OK even for an object that is not a kernel edge, so the stored pointer
  // is what shows whether it worked.
  if (!edge->kernelEdge_) return nullptr;
  return ks::ComPtr<IKS_FreeEdge>(static_cast<IKS_FreeEdge*>(edge.Get()));
}

// Replaces whatever SetComplete stored. Without a chain the result is false.
void HostFreeEdge::CopyCompleted() {
  VARIANT_BOOL completed = VARIANT_FALSE;
  if (kernelEdge_) kernelEdge_->get_Completed(&completed);
  complete_ = completed == VARIANT_TRUE;
}

HRESULT HostFreeEdge::set(IUnknown* kernelEdge) {
  // Cleared first so that null, or an object of another kind, leaves an empty wrapper and not the
  // earlier chain.
  kernelEdge_ = nullptr;
  if (kernelEdge) kernelEdge->QueryInterface(ks::IidOf<IVantreEdge>(), kernelEdge_.PutVoid());
  CopyCompleted();
  return S_OK;
}

HRESULT HostFreeEdge::GetPoints(SAFEARRAY** vertexCoordinates) {
  if (!vertexCoordinates) return E_POINTER;
  float* points = nullptr;
  LONG count = 0;
  // A failed call counts as no points, and the caller then gets an empty array.
  if (kernelEdge_ && FAILED(kernelEdge_->GetEdgePoints(&points, &count))) count = 0;
  // Coordinates lie flat as x, y, z for each point, so 2 points give 6 doubles.
  SAFEARRAY* out = SafeArrayCreateVector(VT_R8, 0, ULONG(3 * count));
  if (!out) {
    // The kernel's buffer belongs to this method and must be freed on this path as well as at the
    // end; CoTaskMemFree accepts null.
    CoTaskMemFree(points);
    return E_OUTOFMEMORY;
  }
  double* data = nullptr;
  SafeArrayAccessData(out, reinterpret_cast<void**>(&data));
  for (LONG i = 0; i < 3 * count; ++i) data[i] = points[i];
  SafeArrayUnaccessData(out);
  CoTaskMemFree(points);
  *vertexCoordinates = out;
  return S_OK;
}

HRESULT HostFreeEdge::IsEqual(IKS_FreeEdge* otherEdge, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  const ks::ComPtr<IVantreEdge> other = KernelEdgeOf(otherEdge);
  if (kernelEdge_ && other) kernelEdge_->IsEqual(other.Get(), res);
  return S_OK;
}

HRESULT HostFreeEdge::Attach(IKS_FreeEdge* otherEdge, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  const ks::ComPtr<IVantreEdge> other = KernelEdgeOf(otherEdge);
  if (!kernelEdge_ || !other) return S_OK;
  kernelEdge_->AddEdge(other.Get(), res);
  // Joining may close the chain or finish it, so the copy is refreshed whatever res says.
  CopyCompleted();
  return S_OK;
}

HRESULT HostFreeEdge::IsComplete(VARIANT_BOOL* res) { return PutBool(res, complete_); }

// Marks the copy only; the kernel chain is not told. A later set, successful unwrapping in Attach,
// or BuildCoplanarEdge overwrites it with the kernel's answer.
HRESULT HostFreeEdge::SetComplete() {
  complete_ = true;
  return S_OK;
}

HRESULT HostFreeEdge::get_Coplanarity(VARIANT_BOOL* coplanar) { return PutBool(coplanar, coplanar_); }

// Only VARIANT_TRUE (-1) sets the local copy that get_Coplanarity answers from, while the kernel
// receives the value as given. The chain is not rebuilt here; that takes BuildCoplanarEdge.
HRESULT HostFreeEdge::put_Coplanarity(VARIANT_BOOL coplanar) {
  coplanar_ = coplanar == VARIANT_TRUE;
  if (kernelEdge_) kernelEdge_->put_Coplanarity(coplanar);
  return S_OK;
}

HRESULT HostFreeEdge::BuildCoplanarEdge() {
  if (!kernelEdge_) return S_OK;
  kernelEdge_->BuildCoplanarEdge();
  CopyCompleted();
  return S_OK;
}

HRESULT HostFreeEdge::GetEdgePlane(double* a, double* b, double* c, double* d) {
  if (!a || !b || !c || !d) return E_POINTER;
  if (!kernelEdge_) {
    *a = *b = *c = *d = 0;
    return S_OK;
  }
  return kernelEdge_->GetEdgePlane(a, b, c, d);
}

HRESULT HostFreeEdge::IsClosed(VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = VARIANT_FALSE;
  // Passes on the kernel's own HRESULT, so unlike IsEqual this can fail.
  return kernelEdge_ ? kernelEdge_->IsClosed(result) : S_OK;
}

HRESULT HostFreeEdge::GetInternalEdge(IUnknown** edge) {
  if (!edge) return E_POINTER;
  *edge = nullptr;
  if (kernelEdge_) kernelEdge_->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(edge));
  return S_OK;
}

// Searches from the held chain for one near it. What comes back is the kernel's own object and not
// an IKS_FreeEdge, so it needs Make before it can be used as one.
HRESULT HostFreeEdge::PickAttachedEdge(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                       float yScreen, float diagonal, VARIANT_BOOL* picked, IUnknown** edge) {
  if (!picked || !edge) return E_POINTER;
  *picked = VARIANT_FALSE;
  *edge = nullptr;
  if (!kernelEdge_) return S_OK;
  ks::ComPtr<IVantreEdge> found;
  kernelEdge_->PickNearEdges(pOfView, vectView, trans2Screen, xScreen, yScreen, diagonal, picked, found.Put());
  if (*picked == VARIANT_TRUE && found) found->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(edge));
  return S_OK;
}

}  // namespace ombra
