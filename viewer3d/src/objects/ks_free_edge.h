// KS_FreeEdge: one kernel edge chain (IVantreEdge) for scripts and the
// markup graph's free-edge markup, which grow it edge by edge, test it and
// read its points and plane. The scene link's free-edge picks make these
// objects through the control's factory (OrbisFreeEdgeFactory).
//
//   ks::ComPtr<KS_FreeEdge> edge = ks::MakeComObject<KS_FreeEdge>();
//   edge->set(kernelEdge);          // keeps its IVantreEdge
//   edge->IsClosed(&closed);
//
// Without a kernel chain every member answers its default (empty points,
// FALSE, zeros). Window thread only.
#pragma once

#include "kernel/ivantre_edge.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "viewer3d/iks_free_edge.h"
#include "viewer3d/scene/ox_scene_graph3.h"

class KS_FreeEdge final
    : public ks::ComObject<KS_FreeEdge, ks::Dual<IKS_FreeEdge>, IKS_FreeEdgeMaker, IKS_FreeEdgePrivate> {
 public:
  // --- IKS_FreeEdge ---------------------------------------------------------------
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

  // --- IKS_FreeEdgeMaker, IKS_FreeEdgePrivate -----------------------------------------
  HRESULT STDMETHODCALLTYPE set(IUnknown* kernelEdge) override;
  HRESULT STDMETHODCALLTYPE GetInternalEdge(IUnknown** edge) override;
  HRESULT STDMETHODCALLTYPE PickAttachedEdge(float* pOfView, float* vectView, double* trans2Screen, float xScreen,
                                             float yScreen, float diagonal, VARIANT_BOOL* picked,
                                             IUnknown** edge) override;

 private:
  // The other object's kernel chain, null when it has none or is not ours.
  static ks::ComPtr<IVantreEdge> KernelEdgeOf(IKS_FreeEdge* other);
  void ReadCompleted();

  ks::ComPtr<IVantreEdge> kernel_;
  bool complete_ = false;
  bool coplanar_ = false;
};

// The control's maker of free edges for its scene link's picks.
class OrbisFreeEdgeFactory final : public OX_FreeEdgeFactory {
 public:
  IKS_FreeEdgeMaker* NewFreeEdge() override;
};
