// VantreEdge: the edge object of the kernel (IVantreEdge), a copy of one
// chain of a part's edge graph with the placement of the part instance
// that carries it. The object shares the graph (VantreEdgeGraph), so the
// links it copied stay readable; once the part dropped its chains (the
// graph is retired) walks to neighbours answer null edges.
//
//   ks::ComPtr<VantreEdge> edge = VantreEdge::Create();
//   edge->Init(chain, graph, u"{...}", placement);
//
// Another edge's chain is reached through the private IVantreEdgeChain,
// which only edges of this kernel answer.
#pragma once

#include <memory>
#include <vector>

#include "kernel/ivantre_edge.h"
#include "kernel/src/edges/vantre_edge_node.h"
#include "kernel/src/math/vantre_matrix.h"
#include "platform/base/wstr.h"
#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"

class VantreEdge;

// Private: the edge object behind an IVantreEdge of this kernel.
struct IVantreEdgeChain : IUnknown {
  virtual VantreEdge* Edge() = 0;

 protected:
  ~IVantreEdgeChain() = default;
};
KS_DECLARE_IID(IVantreEdgeChain, "{A7C31E09-5B64-4D2A-8F10-6E92B4D3C517}");

class VantreEdge : public ks::ComObject<VantreEdge, ks::Dual<IVantreEdge, VantreEdge>, IVantreEdgeChain> {
 public:
  VantreEdge() = default;
  ~VantreEdge() override;
  static ks::ComPtr<VantreEdge> Create() { return ks::MakeComObject<VantreEdge>(); }

  // Copies the chain (points and links); graph keeps the linked chains.
  void Init(const VantreEdgeNode& chain, std::vector<std::shared_ptr<VantreEdgeGraph>> graphs,
            const ks::wstring& nodeGuid, const VantreMatrix& placement);
  const VantreEdgeNode& chain() const { return chain_; }
  bool IsComplete();
  bool ContainsPoint(const VantreVector& p) const { return chain_.points.Contains(p); }
  void ExtendAtStart(const VantreEdgeNode& n);
  void ExtendAtEnd(const VantreEdgeNode& n);

  // IVantreEdgeChain
  VantreEdge* Edge() override { return this; }

  // IVantreEdge
  HRESULT STDMETHODCALLTYPE GetEdgePoints(float** edgePoints, LONG* NumberOfPoints) override;
  HRESULT STDMETHODCALLTYPE GetFollowingEdge(LONG Index, IVantreEdge** edge) override;
  HRESULT STDMETHODCALLTYPE GetPreceedingEdge(LONG Index, IVantreEdge** edge) override;
  HRESULT STDMETHODCALLTYPE GetNumFollowingEdges(LONG* count) override;
  HRESULT STDMETHODCALLTYPE GetNumPreceedingEdges(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_Completed(VARIANT_BOOL* completed) override;
  HRESULT STDMETHODCALLTYPE put_Completed(VARIANT_BOOL completed) override;
  HRESULT STDMETHODCALLTYPE AddEdge(IVantreEdge* edge, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetInternalEdge(IUnknown** chain) override;
  HRESULT STDMETHODCALLTYPE PickNearEdges(float* EyePoint, float* rayDirection, double* trans2Screen, float xScreen,
                                          float yScreen, float diagonal, VARIANT_BOOL* pbPicked,
                                          IVantreEdge** foundEdge) override;
  HRESULT STDMETHODCALLTYPE IsEqual(IVantreEdge* otherEdge, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE get_Coplanarity(VARIANT_BOOL* coplanar) override;
  HRESULT STDMETHODCALLTYPE put_Coplanarity(VARIANT_BOOL coplanar) override;
  HRESULT STDMETHODCALLTYPE BuildCoplanarEdge() override;
  HRESULT STDMETHODCALLTYPE GetEdgePlane(double* a, double* b, double* c, double* d) override;
  HRESULT STDMETHODCALLTYPE PickEdge(float* EyePoint, float* rayDirection, double* trans2Screen, float xScreen,
                                     float yScreen, float diagonal, VARIANT_BOOL* pbPicked) override;
  HRESULT STDMETHODCALLTYPE IsClosed(VARIANT_BOOL* closed) override;

 private:
  // The edge object of another IVantreEdge of this kernel, or null.
  static VantreEdge* EdgeOf(IVantreEdge* edge);
  // Whether every graph the links point into still belongs to its part.
  bool GraphsLive() const;
  // A new edge for a neighbour chain, with this edge's GUID and placement.
  HRESULT Neighbour(VantreEdgeNode* node, IVantreEdge** edge);
  // The coplanarity rule for a candidate chain.
  bool AcceptsPlane(const VantrePointList& points) const;

  VantreEdgeNode chain_;
  std::vector<std::shared_ptr<VantreEdgeGraph>> graphs_;
  bool completed_ = false;
  bool coplanar_ = false;
  ks::wstring nodeGuid_;
  VantreMatrix transform_;
  VantrePlane plane_;
};

const ks::DispatchTable& KsDispatchTableOf(VantreEdge*);
