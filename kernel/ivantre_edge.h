// IVantreEdge: an edge chain picked in a scene (ISceneGraph3::PickVantreEdge),
// as a dual automation interface. Points and planes come out in scene
// coordinates (the chain's part instance placement applied); the chain can
// be walked to the chains joined at its ends, grown by joining them, and
// tested against further picks. Every member returns S_OK (E_INVALIDARG for
// a null out pointer); misses are null edges or VARIANT_FALSE.
//
//   ks::ComPtr<IVantreEdge> next;
//   edge->GetFollowingEdge(0, next.Put());   // null past the last
//   VARIANT_BOOL joined;  edge->AddEdge(next.Get(), &joined);
//
// Pick arguments: EyePoint and rayDirection three floats each, trans2Screen
// the 16-double world-to-screen matrix, the cursor in screen units and the
// pick diagonal. Late binding reaches every member whose arguments are
// plain values or edges (not GetEdgePoints, PickNearEdges, PickEdge).
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"

struct IVantreEdge : IDispatch {
  // 3 x N floats allocated with CoTaskMemAlloc (the caller frees), and N.
  virtual HRESULT STDMETHODCALLTYPE GetEdgePoints(float** edgePoints, LONG* NumberOfPoints) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFollowingEdge(LONG Index, IVantreEdge** edge) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPreceedingEdge(LONG Index, IVantreEdge** edge) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNumFollowingEdges(LONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNumPreceedingEdges(LONG* count) = 0;
  // Set when put, or when the chain is closed or has no neighbours.
  virtual HRESULT STDMETHODCALLTYPE get_Completed(VARIANT_BOOL* completed) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Completed(VARIANT_BOOL completed) = 0;
  // Joins edge at a shared end point; false when the coplanarity flag
  // refuses it or it folds back onto this edge.
  virtual HRESULT STDMETHODCALLTYPE AddEdge(IVantreEdge* edge, VARIANT_BOOL* res) = 0;
  // A counted object that stands for this edge's chain (the edge itself).
  virtual HRESULT STDMETHODCALLTYPE GetInternalEdge(IUnknown** chain) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickNearEdges(float* EyePoint, float* rayDirection, double* trans2Screen,
                                                  float xScreen, float yScreen, float diagonal,
                                                  VARIANT_BOOL* pbPicked, IVantreEdge** foundEdge) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsEqual(IVantreEdge* otherEdge, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Coplanarity(VARIANT_BOOL* coplanar) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Coplanarity(VARIANT_BOOL coplanar) = 0;
  // Joins the single in-plane neighbour at either end until none is left.
  virtual HRESULT STDMETHODCALLTYPE BuildCoplanarEdge() = 0;
  // Untouched when the edge has no plane.
  virtual HRESULT STDMETHODCALLTYPE GetEdgePlane(double* a, double* b, double* c, double* d) = 0;
  virtual HRESULT STDMETHODCALLTYPE PickEdge(float* EyePoint, float* rayDirection, double* trans2Screen,
                                             float xScreen, float yScreen, float diagonal,
                                             VARIANT_BOOL* pbPicked) = 0;
  // First and last points closer than 0.01.
  virtual HRESULT STDMETHODCALLTYPE IsClosed(VARIANT_BOOL* closed) = 0;

 protected:
  ~IVantreEdge() = default;
};
KS_DECLARE_IID(IVantreEdge, "{4B0E3A52-8C1D-4E7F-9A26-3D5F71C8E940}");
inline constexpr IID IID_IVantreEdge = ks::IidOf<IVantreEdge>();
