// VantreEdgeNode: one chain of a part's edge graph: a polyline of connected
// feature edges, the chains joined at its last point (end links, its
// following chains) and at its first point (start links, its preceding
// chains), and a visit mark for walks. Links do not own: the part's
// VantreEdgeGraph owns every node. A link is normally held on both sides.
//
//   VantreEdgeNode* branch = graph.Adopt(chain->CreateAtEnd());
//   branch->LinkAtStart(other);      // other joins branch's first point
//
// VantreEdgeGraph is shared: the part holds it, and so does every edge
// object made from one of its chains, so a chain handed out stays readable
// after the part dropped its connectivity; Retire marks the graph as no
// longer the part's, and walks from a retired graph answer nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "kernel/src/edges/vantre_node_links.h"
#include "kernel/src/edges/vantre_point_list.h"
#include "platform/base/large_pages.h"

class VantreEdgeGraph;

class VantreEdgeNode {
 public:
  VantreEdgeNode() = default;

  VantrePointList points;
  VantreNodeLinks endLinks;
  VantreNodeLinks startLinks;
  uint8_t visited = 0;

  // A new node holding this node's last (first) point, linked both ways:
  // it goes to the front of this node's end (start) links and this node
  // into the new node's start links. The caller adopts it into a graph.
  std::unique_ptr<VantreEdgeNode> CreateAtEnd();
  std::unique_ptr<VantreEdgeNode> CreateAtStart();
  // The same, the new node made by (and owned by) graph.
  VantreEdgeNode* CreateAtEnd(VantreEdgeGraph& graph);
  VantreEdgeNode* CreateAtStart(VantreEdgeGraph& graph);
  void AddStartLink(VantreEdgeNode* node) { startLinks.push_back(node); }
  void AddEndLink(VantreEdgeNode* node) { endLinks.push_back(node); }
  // Link other at this node's first (last) point, and this node back into
  // the list of other that matches the shared point; nothing when other is
  // already linked there or is this node.
  void LinkAtStart(VantreEdgeNode* other);
  void LinkAtEnd(VantreEdgeNode* other);
  bool IsLinked(const VantreEdgeNode* other) const;
  // The n-th link (from 0), null past the end.
  VantreEdgeNode* EndLink(size_t n) const { return n < endLinks.size() ? endLinks[n] : nullptr; }
  VantreEdgeNode* StartLink(size_t n) const { return n < startLinks.size() ? startLinks[n] : nullptr; }
  // The one linked node whose points all lie in plane; null when none or
  // several do.
  VantreEdgeNode* FindEndNeighbour(const VantrePlane& plane) const;
  VantreEdgeNode* FindStartNeighbour(const VantrePlane& plane) const;
  // Marks this node and every node it reaches (iteratively, so a long
  // chain graph needs no deep stack); stops at nodes already so marked.
  void SetVisited(uint8_t mark);
  // The plane of the points when they lie in one, else the empty plane.
  VantrePlane GetPlane() const;
  bool PickOnEdge(const VantreEdgePick& pick, const VantreMatrix& placement, VantreVector& hit) const {
    return points.Pick(pick, placement, hit);
  }
  // Depth-first over the unvisited nodes reachable from here, at most 1001
  // calls deep: the hit nearest the reference point (the walk marks what
  // it visits; the caller clears the marks with SetVisited(0)).
  bool PickNearestInChain(const VantreEdgePick& pick, const VantreMatrix& placement, const VantreVector& reference,
                          VantreEdgeNode*& node, VantreVector& point, int depth = 0);
 private:
  void JoinAtEnd(VantreEdgeNode& node);
  void JoinAtStart(VantreEdgeNode& node);
};

// The chains of one part: the seed chains (one per chain started from an
// edge without a chain) and every chain, owned, in the order they were
// added. NewNode makes nodes in blocks (growing with the graph up to 2 MB,
// on huge pages where the kernel offers them), so a large graph costs few
// allocations and page faults.
class VantreEdgeGraph {
 public:
  VantreEdgeGraph() = default;
  ~VantreEdgeGraph();
  VantreEdgeGraph(const VantreEdgeGraph&) = delete;
  VantreEdgeGraph& operator=(const VantreEdgeGraph&) = delete;

  VantreEdgeNode* NewNode();
  VantreEdgeNode* Adopt(std::unique_ptr<VantreEdgeNode> node) {
    all_.push_back(node.get());
    adopted_.push_back(std::move(node));
    return all_.back();
  }
  void AddSeed(VantreEdgeNode* node) { seeds_.push_back(node); }
  const std::vector<VantreEdgeNode*>& seeds() const { return seeds_; }
  size_t size() const { return all_.size(); }
  VantreEdgeNode& node(size_t i) const { return *all_[i]; }
  // The part dropped this graph (cleared or destroyed).
  void Retire() { live_ = false; }
  bool live() const { return live_.load(); }

 private:
  // Blocks of raw room, their nodes made as needed; the largest are whole
  // huge pages.
  struct Block {
    VantreEdgeNode* nodes;
    size_t size;   // nodes it has room for
    size_t bytes;  // as allocated
  };
  std::vector<VantreEdgeNode*, ks::LargePageAllocator<VantreEdgeNode*>> all_;
  std::vector<Block> blocks_;
  size_t blockUsed_ = 0;
  std::vector<std::unique_ptr<VantreEdgeNode>> adopted_;
  std::vector<VantreEdgeNode*> seeds_;
  std::atomic<bool> live_{true};
};
