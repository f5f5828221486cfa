// The 3D viewer control's free-edge object KS_FreeEdge: one edge chain of
// the kernel (IVantreEdge) wrapped for scripts and for the markup graph's
// free-edge markup, which grow it edge by edge, test it and read its
// points and plane. Only the interfaces live here until the control's
// scene objects are built; they implement them.
//
//   IKS_FreeEdge         the dual automation face
//   IKS_FreeEdgeMaker    binds a new object to a kernel chain (the control only)
//   IKS_FreeEdgePrivate  reaches the kept kernel chain (the control only)
//
//   ks::ComPtr<IKS_FreeEdgeMaker> maker = ...;   // a new KS_FreeEdge
//   maker->set(kernelEdge);                       // keeps it as IVantreEdge
//   VARIANT_BOOL closed;  edge->IsClosed(&closed);
//
// Every member returns S_OK, except GetEdgePlane and IsClosed, which return
// the kernel chain's result.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/guid.h"
#include "platform/com/safearray.h"
#include "platform/com/unknown.h"

inline constexpr CLSID CLSID_KS_FreeEdge = ks::GuidLiteral("{72E89918-2CD1-46D2-9267-51DCFB11632D}");

struct IKS_FreeEdge : IDispatch {
  // x, y, z of each point in chain order (doubles); the caller owns the array.
  virtual HRESULT STDMETHODCALLTYPE GetPoints(SAFEARRAY** vertexCoordinates) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsEqual(IKS_FreeEdge* otherEdge, VARIANT_BOOL* res) = 0;
  // Appends the other chain where the two connect; res true on success.
  virtual HRESULT STDMETHODCALLTYPE Attach(IKS_FreeEdge* otherEdge, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsComplete(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetComplete() = 0;
  // Keep the chain in one plane when attaching.
  virtual HRESULT STDMETHODCALLTYPE get_Coplanarity(VARIANT_BOOL* coplanar) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Coplanarity(VARIANT_BOOL coplanar) = 0;
  virtual HRESULT STDMETHODCALLTYPE BuildCoplanarEdge() = 0;
  // a x + b y + c z + d = 0; all zero when the chain has no plane.
  virtual HRESULT STDMETHODCALLTYPE GetEdgePlane(double* a, double* b, double* c, double* d) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsClosed(VARIANT_BOOL* result) = 0;

 protected:
  ~IKS_FreeEdge() = default;
};
KS_DECLARE_IID(IKS_FreeEdge, "{A7D85AE4-BEA3-4D99-B7C3-3CCE508E5DDC}");
KS_DISPATCH_TABLE(IKS_FreeEdge,
                  ks::DispMethod<&IKS_FreeEdge::GetPoints>(u"GetPoints", 1),
                  ks::DispMethod<&IKS_FreeEdge::IsEqual>(u"IsEqual", 2),
                  ks::DispMethod<&IKS_FreeEdge::Attach>(u"Attach", 3),
                  ks::DispMethod<&IKS_FreeEdge::IsComplete>(u"IsComplete", 4),
                  ks::DispMethod<&IKS_FreeEdge::SetComplete>(u"SetComplete", 5),
                  ks::DispPropGet<&IKS_FreeEdge::get_Coplanarity>(u"Coplanarity", 6),
                  ks::DispPropPut<&IKS_FreeEdge::put_Coplanarity>(u"Coplanarity", 6),
                  ks::DispMethod<&IKS_FreeEdge::BuildCoplanarEdge>(u"BuildCoplanarEdge", 7),
                  ks::DispMethod<&IKS_FreeEdge::GetEdgePlane>(u"GetEdgePlane", 8),
                  ks::DispMethod<&IKS_FreeEdge::IsClosed>(u"IsClosed", 9))

struct IKS_FreeEdgeMaker : IUnknown {
  // Drops the previous kernel chain, keeps this one (as IVantreEdge) and
  // records whether it is completed.
  virtual HRESULT STDMETHODCALLTYPE set(IUnknown* kernelEdge) = 0;

 protected:
  ~IKS_FreeEdgeMaker() = default;
};
KS_DECLARE_IID(IKS_FreeEdgeMaker, "{678CD8C7-16DD-45B1-A770-4AE7EFD4AED8}");

struct IKS_FreeEdgePrivate : IUnknown {
  // The kept kernel chain as IUnknown (null when none).
  virtual HRESULT STDMETHODCALLTYPE GetInternalEdge(IUnknown** edge) = 0;
  // Asks the kept chain for a nearby chain (IVantreEdge::PickNearEdges);
  // when picked is VARIANT_TRUE, edge receives it.
  virtual HRESULT STDMETHODCALLTYPE PickAttachedEdge(float* pOfView, float* vectView, double* trans2Screen,
                                                     float xScreen, float yScreen, float diagonal,
                                                     VARIANT_BOOL* picked, IUnknown** edge) = 0;

 protected:
  ~IKS_FreeEdgePrivate() = default;
};
KS_DECLARE_IID(IKS_FreeEdgePrivate, "{C938265E-E1DF-4B65-B593-6061CB46F0ED}");
