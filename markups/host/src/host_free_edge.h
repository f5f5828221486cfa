// HostFreeEdge: the host's free-edge object, IKS_FreeEdge over one edge
// chain of the real kernel (IVantreEdge, from ISceneGraph3::PickVantreEdge
// or IVantreEdge::PickNearEdges), as the control's own KS_FreeEdge behaves:
// grown by Attach, completed by the kernel chain or by SetComplete, its
// points, plane and closedness read from the chain.
//
//   ks::ComPtr<IKS_FreeEdge> edge = HostFreeEdge::Make(kernelEdge);
//   SAFEARRAY* xyz = nullptr;  edge->GetPoints(&xyz);   // the caller destroys it
#pragma once

#include "kernel/ivantre_edge.h"
#include "markups/host/src/host_objects.h"
#include "platform/com/comobject.h"
#include "viewer3d/iks_free_edge.h"

namespace ombra {

class HostFreeEdge
    : public ks::ComObject<HostFreeEdge, HostEarlyBound<IKS_FreeEdge>, IKS_FreeEdgeMaker, IKS_FreeEdgePrivate> {
 public:
  // A new object bound to the kernel chain (null when kernelEdge is not one).
  static ks::ComPtr<IKS_FreeEdge> Make(IUnknown* kernelEdge);

  // IKS_FreeEdge
  HRESULT STDMETHODCALLTYPE GetPoints(SAFEARRAY** vertexCoordinates) override;
  HRESULT STDMETHODCALLTYPE IsEqual(IKS_FreeEdge* otherEdge, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE Attach(IKS_FreeEdge* otherEdge, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE IsComplete(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SetComplete() override;
  HRESULT STDMETHODCALLTYPE get_Coplanarity(VARIANT_BOOL* coplanar) override;
  HRESULT STDMETHODCALLTYPE put_Coplanarity(VARIANT_BOOL coplanar) override;
  HRESULT STDMETHODCALLTYPE BuildCoplanarEdge() override;
  HRESULT STDMETHODCALLTYPE GetEdgePlane(double* a, double* b, double* c, double* d) override;
  HRESULT STDMETHODCALLTYPE IsClosed(VARIANT_BOOL* result) override;
  // IKS_FreeEdgeMaker
  HRESULT STDMETHODCALLTYPE set(IUnknown* kernelEdge) override;
  // IKS_FreeEdgePrivate
  HRESULT STDMETHODCALLTYPE GetInternalEdge(IUnknown** edge) override;
  HRESULT STDMETHODCALLTYPE PickAttachedEdge(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                             float yScreen, float diagonal, VARIANT_BOOL* picked,
                                             IUnknown** edge) override;

 private:
  void CopyCompleted();

  ks::ComPtr<IVantreEdge> kernelEdge_;
  bool complete_ = false;
  bool coplanar_ = false;
};

}  // namespace ombra
