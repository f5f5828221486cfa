/*
 * Wraps one kernel edge chain as a COM object and forwards most calls to it. Two flags live beside
 * the chain: completeness, read back from the kernel whenever the chain is set or grown, and
 * coplanarity, which is kept here and passed on. To compare or join two objects, the other one's
 * chain is fetched through the private interface. Kernel failures mostly show as default answers
 * with S_OK; the plane and closed queries return the kernel's own result.
 */
#include "viewer3d/src/objects/ks_free_edge.h"

#include <algorithm>

#include "platform/com/safearray.h"
#include "platform/com/taskmem.h"

// Detach() gives the object's one reference to the caller, who has to release it. Null means that
// the object could not be made.
IKS_FreeEdgeMaker* OrbisFreeEdgeFactory::NewFreeEdge() {
  ks::ComPtr<KS_FreeEdge> edge = ks::MakeComObject<KS_FreeEdge>();
  return edge ? static_cast<IKS_FreeEdgeMaker*>(edge.Detach()) : nullptr;
}

// Goes through QueryInterface, so another implementation of IKS_FreeEdge without the private
// interface yields null instead of a wrong cast.
ks::ComPtr<IVantreEdge> KS_FreeEdge::KernelEdgeOf(IKS_FreeEdge* other) {
  if (!other) return nullptr;
  ks::ComPtr<IKS_FreeEdgePrivate> face;
  ks::ComPtr<IUnknown> chain;
  if (FAILED(other->QueryInterface(ks::IidOf<IKS_FreeEdgePrivate>(), face.PutVoid())) || !face ||
      FAILED(face->GetInternalEdge(chain.Put())) || !chain)
    return nullptr;
  return chain.As<IVantreEdge>();
}

// Overwrites the flag with the kernel's answer, so a mark made by SetComplete() lasts only until
// the next set(), Attach() or BuildCoplanarEdge() on a chain.
void KS_FreeEdge::ReadCompleted() {
  VARIANT_BOOL completed = VARIANT_FALSE;
  if (kernel_) kernel_->get_Completed(&completed);
  complete_ = completed == VARIANT_TRUE;
}

// Drops the old chain first, so an object that is no IVantreEdge leaves this one empty. The
// coplanarity flag stays as it was.
HRESULT KS_FreeEdge::set(IUnknown* kernelEdge) {
  kernel_.Reset();
  if (kernelEdge) kernel_ = ks::ComPtr<IUnknown>(kernelEdge).As<IVantreEdge>();
  ReadCompleted();
  return S_OK;
}

// Returns x, y, z in sequence, so 4 points give 12 doubles. A kernel failure sets count to 0 and
// yields an empty array with S_OK.
HRESULT KS_FreeEdge::GetPoints(SAFEARRAY** vertexCoordinates) {
  if (!vertexCoordinates) return E_POINTER;
  float* points = nullptr;
  LONG count = 0;
  if (!kernel_ || FAILED(kernel_->GetEdgePoints(&points, &count)) || !points || count < 0) count = 0;
  *vertexCoordinates = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(3 * count));
  void* data = nullptr;
  if (*vertexCoordinates && count > 0 && SUCCEEDED(SafeArrayAccessData(*vertexCoordinates, &data))) {
    // The kernel gives floats and the array holds doubles, so the values are widened one by one
    // and the block cannot be taken over.
    std::copy(points, points + 3 * count, static_cast<double*>(data));
    SafeArrayUnaccessData(*vertexCoordinates);
  }
  // Reached on each path once the kernel was asked, as the block is ours to free; a null is
  // allowed.
  CoTaskMemFree(points);
  return S_OK;
}

HRESULT KS_FreeEdge::IsEqual(IKS_FreeEdge* otherEdge, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  ks::ComPtr<IVantreEdge> other = KernelEdgeOf(otherEdge);
  if (kernel_ && other) kernel_->IsEqual(other.Get(), res);
  return S_OK;
}

HRESULT KS_FreeEdge::Attach(IKS_FreeEdge* otherEdge, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  ks::ComPtr<IVantreEdge> other = KernelEdgeOf(otherEdge);
  if (!kernel_ || !other) return S_OK;
  kernel_->AddEdge(other.Get(), res);
  // Joining an edge may have completed the chain, so the cached flag is read again.
  ReadCompleted();
  return S_OK;
}

HRESULT KS_FreeEdge::IsComplete(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = complete_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Marks this object alone; the kernel chain is not told.
HRESULT KS_FreeEdge::SetComplete() {
  complete_ = true;
  return S_OK;
}

HRESULT KS_FreeEdge::get_Coplanarity(VARIANT_BOOL* coplanar) {
  if (!coplanar) return E_POINTER;
  *coplanar = coplanar_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT KS_FreeEdge::put_Coplanarity(VARIANT_BOOL coplanar) {
  // Only VARIANT_TRUE (-1) sets the flag, while the kernel receives the value as given.
  coplanar_ = coplanar == VARIANT_TRUE;
  if (kernel_) kernel_->put_Coplanarity(coplanar);
  return S_OK;
}

HRESULT KS_FreeEdge::BuildCoplanarEdge() {
  if (!kernel_) return S_OK;
  kernel_->BuildCoplanarEdge();
  ReadCompleted();
  return S_OK;
}

HRESULT KS_FreeEdge::GetEdgePlane(double* a, double* b, double* c, double* d) {
  if (!a || !b || !c || !d) return E_POINTER;
  *a = *b = *c = *d = 0;
  return kernel_ ? kernel_->GetEdgePlane(a, b, c, d) : S_OK;
}

HRESULT KS_FreeEdge::IsClosed(VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = VARIANT_FALSE;
  return kernel_ ? kernel_->IsClosed(result) : S_OK;
}

// Detaches a copy of the pointer, so the caller gets a reference of its own and this object keeps
// the chain.
HRESULT KS_FreeEdge::GetInternalEdge(IUnknown** edge) {
  if (!edge) return E_POINTER;
  *edge = kernel_ ? static_cast<IUnknown*>(ks::ComPtr<IVantreEdge>(kernel_).Detach()) : nullptr;
  return S_OK;
}

HRESULT KS_FreeEdge::PickAttachedEdge(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                      float yScreen, float diagonal, VARIANT_BOOL* picked, IUnknown** edge) {
  if (!picked || !edge) return E_POINTER;
  *picked = VARIANT_FALSE;
  *edge = nullptr;
  if (!kernel_) return S_OK;
  ks::ComPtr<IVantreEdge> found;
  kernel_->PickNearEdges(pOfView, vectView, trans2Screen, xScreen, yScreen, diagonal, picked, found.Put());
  // The found edge is handed over with its reference, and only along with a positive pick.
  if (*picked == VARIANT_TRUE && found) *edge = static_cast<IUnknown*>(found.Detach());
  return S_OK;
}
