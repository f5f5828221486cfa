// VantreConnectivityBuilder: links a part's feature edges into chains of
// VantreEdgeNode (a VantreEdgeGraph).
//
// Edges are indexed in two maps by the point key of their first and their
// second point (VantreVector::Hash, 0..98); an edge equal to one already
// indexed (same points in either order) is dropped. Seeds are taken key by
// key in ascending order, each key's edges in the order they were indexed;
// a seed chain grows from both its ends: one free edge continues the
// chain, a junction ends it and starts branch chains linked to it and to
// the chains already meeting there. A seed grows at most 2000 nested
// branches deep; what was built by then stays.
//
// The points equal to a chain end are found through an exact index made
// before the chains (the answer of every distinct point, found through a
// hashed grid of cells a few point tolerances wide), which gives the same
// edges in the same order as comparing with every edge of the key;
// `literal` compares with every edge instead, for tests.
//
// The build waits while the scene's busy count is raised and ends early
// when the part's stop flag or the scene's stop flag is set, or a reset
// raises the scene's pause (it is about to delete what the build reads).
// Once stopped, a build stays stopped.
//
//   VantreConnectivityBuilder build(&control, &part.stop);
//   std::shared_ptr<VantreEdgeGraph> graph = build.Build(edges);
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "kernel/src/edges/vantre_edge_node.h"
#include "kernel/src/edges/vantre_edge_record.h"
#include "kernel/src/paging/vantre_scan_control.h"

class VantreConnectivityBuilder {
 public:
  static constexpr int kGrowthLimit = 2000;
  // Both may be null (no waiting, no stop flag).
  VantreConnectivityBuilder(VantreScanControl* control, const std::atomic<bool>* stop, bool literal = false);
  ~VantreConnectivityBuilder();

  // Builds the chains of the edges (whose chain links it sets).
  std::shared_ptr<VantreEdgeGraph> Build(std::vector<VantreEdgeRecord>& edges);
  // Waits while the scene is busy; false once the build is to stop.
  bool Wait();
  bool Stopped() const;

 private:
  class KeyIndex;
  class PointIndex;
  struct Frame;
  void Index();
  void Seed();
  // The classes are those of the seed's first and last points.
  void Grow(VantreEdgeNode* seed, uint32_t frontClass, uint32_t backClass);
  // Runs one side loop of the frame until it needs a branch grown (the
  // branch is returned, with its end classes in branchFront_ and
  // branchBack_) or the side is done (null).
  VantreEdgeNode* RunSide(Frame& frame);
  // The class of an edge's first or second point (none in the literal build).
  uint32_t EndClass(uint32_t edge, bool second) const;
  // The free and the chained edges at q, whose class is cls (none in the
  // literal build).
  void FindAt(const VantreVector& q, uint32_t cls, std::vector<uint32_t>& freeEdges, std::vector<uint32_t>& chained);
  // Adds the edge at the chain's last point; backClass follows that point.
  void AttachAtTail(VantreEdgeNode& chain, uint32_t edge, uint32_t& backClass);
  // Adds the edge at the first point of the frame's chain.
  void AttachAtHead(Frame& frame, uint32_t edge);
  // The first point of the frame's chain, and joining its head part.
  const VantreVector& Front(const Frame& frame) const;
  void Flush(Frame& frame);

  VantreScanControl* control_;
  const std::atomic<bool>* stop_;
  mutable bool stopped_ = false;
  bool literal_;
  float tolerance_ = 0.0f;
  std::vector<VantreEdgeRecord>* edges_ = nullptr;
  // The literal build's maps by first and by second point.
  std::unique_ptr<KeyIndex> byFirst_;
  std::unique_ptr<KeyIndex> bySecond_;
  // The indexed build's look-ups and its seeds' order (by key, then edge).
  std::unique_ptr<PointIndex> points_;
  std::vector<uint32_t> seedOrder_;
  std::shared_ptr<VantreEdgeGraph> graph_;
  std::vector<std::unique_ptr<Frame>> frames_;
  int growths_ = 0;
  uint32_t branchFront_ = 0;
  uint32_t branchBack_ = 0;
};
