/*
 * Joins chains into a graph, walks it, and gives its nodes their memory. Links are raw pointers,
 * which works because a node never moves: NewNode fills fixed blocks and adds another when the
 * last is full, and the nodes go only with the graph. The join functions start a new chain at an
 * end of an existing one, while the link functions connect two existing chains by comparing end
 * points. PickNearestInChain and SetVisited share the visited mark, so a pick must be followed by
 * a clearing walk before the next one.
 */
#include "kernel/src/edges/vantre_edge_node.h"

#include <algorithm>
#include <new>

namespace {

// Bounds the recursion of PickNearestInChain: depths 0 to 1000 test their node, a call at 1001
// returns without a hit.
constexpr int kMaxPickDepth = 1001;

bool Holds(const VantreNodeLinks& list, const VantreEdgeNode* node) {
  return std::find(list.begin(), list.end(), node) != list.end();
}

// A second match gives null at once, since a junction with two ways on in the plane offers no
// single continuation. A node listed twice also counts as two.
VantreEdgeNode* SingleInPlane(const VantreNodeLinks& list, const VantrePlane& plane) {
  VantreEdgeNode* found = nullptr;
  for (VantreEdgeNode* node : list) {
    if (!node->points.LiesOnPlane(plane)) continue;
    if (found != nullptr) return nullptr;
    found = node;
  }
  return found;
}

}  // namespace

void VantreEdgeNode::JoinAtEnd(VantreEdgeNode& node) {
  // Room for the point the node's first edge adds.
  node.points.Reserve(2);
  if (!points.empty()) node.points.AppendPoint(points.back());
  // Put in front, so the newest branch is EndLink(0) and the older links move up by one.
  endLinks.insert(endLinks.begin(), &node);
  node.startLinks.push_back(this);
}

// Both chains begin at the shared point, so each holds the other in its start links.
void VantreEdgeNode::JoinAtStart(VantreEdgeNode& node) {
  node.points.Reserve(2);
  if (!points.empty()) node.points.AppendPoint(points.front());
  startLinks.insert(startLinks.begin(), &node);
  node.startLinks.push_back(this);
}

// This node already links to the new one, so the result must be adopted by a graph; letting the
// pointer expire would leave that link dangling.
std::unique_ptr<VantreEdgeNode> VantreEdgeNode::CreateAtEnd() {
  auto node = std::make_unique<VantreEdgeNode>();
  JoinAtEnd(*node);
  return node;
}

std::unique_ptr<VantreEdgeNode> VantreEdgeNode::CreateAtStart() {
  auto node = std::make_unique<VantreEdgeNode>();
  JoinAtStart(*node);
  return node;
}

VantreEdgeNode* VantreEdgeNode::CreateAtEnd(VantreEdgeGraph& graph) {
  VantreEdgeNode* node = graph.NewNode();
  JoinAtEnd(*node);
  return node;
}

VantreEdgeNode* VantreEdgeNode::CreateAtStart(VantreEdgeGraph& graph) {
  VantreEdgeNode* node = graph.NewNode();
  JoinAtStart(*node);
  return node;
}

VantreEdgeNode* VantreEdgeGraph::NewNode() {
  if (blocks_.empty() || blockUsed_ == blocks_.back().size) {
    // Blocks double from 8 nodes up to one huge page: a small part's
    // graph stays small.
    constexpr size_t kLargest = ks::large_pages::kHugePage / sizeof(VantreEdgeNode);
    // Sizes run 8, 16, 32 and so on, capped at the number of nodes that fit in one huge page.
    const size_t size = blocks_.empty() ? 8 : std::min(blocks_.back().size * 2, kLargest);
    // The largest blocks are a whole huge page.
    const size_t bytes = size == kLargest ? ks::large_pages::kHugePage : size * sizeof(VantreEdgeNode);
    // Room for the block's entry first, so the entry cannot fail to go in.
    if (blocks_.size() == blocks_.capacity()) blocks_.reserve(2 * blocks_.size() + 1);
    void* room = ks::large_pages::Allocate(bytes, alignof(VantreEdgeNode));
    blocks_.push_back({static_cast<VantreEdgeNode*>(room), size, bytes});
    // Counts the nodes in the last block only; the earlier ones are full.
    blockUsed_ = 0;
  }
  VantreEdgeNode* node = new (blocks_.back().nodes + blockUsed_) VantreEdgeNode();
  // Counted as soon as it is constructed, so the destructor still destroys the node if adding it
  // to all_ throws.
  ++blockUsed_;
  all_.push_back(node);
  return node;
}

VantreEdgeGraph::~VantreEdgeGraph() {
  for (size_t b = 0; b < blocks_.size(); ++b) {
    const Block& block = blocks_[b];
    // With blocks of 8 and 16 and 20 nodes made, the first has 8 to destroy and the last 12; the
    // rest of its room was never constructed.
    const size_t made = b + 1 == blocks_.size() ? blockUsed_ : block.size;
    // Nodes made by placement new need their destructor called by hand before the room is freed.
    // Adopted nodes are not in the blocks and go with their own pointers.
    for (size_t i = 0; i < made; ++i) block.nodes[i].~VantreEdgeNode();
    ks::large_pages::Free(block.nodes, block.bytes, alignof(VantreEdgeNode));
  }
}

// The shared point picks the list on the other side: for this B-C and other A-B, this goes into
// other's end links; for other B-D, into its start links. The points must therefore be in place
// before linking.
void VantreEdgeNode::LinkAtStart(VantreEdgeNode* other) {
  if (other == nullptr || other == this || Holds(startLinks, other)) return;
  startLinks.push_back(other);
  const bool atItsEnd = !other->points.empty() && !points.empty() && other->points.back().IsEqual(points.front());
  (atItsEnd ? other->endLinks : other->startLinks).push_back(this);
}

// The same at the last point: for this A-B, other C-B gets the link at its end and other B-C at
// its start.
void VantreEdgeNode::LinkAtEnd(VantreEdgeNode* other) {
  if (other == nullptr || other == this || Holds(endLinks, other)) return;
  endLinks.push_back(other);
  const bool atItsEnd = !other->points.empty() && !points.empty() && other->points.back().IsEqual(points.back());
  (atItsEnd ? other->endLinks : other->startLinks).push_back(this);
}

bool VantreEdgeNode::IsLinked(const VantreEdgeNode* other) const {
  return Holds(endLinks, other) || Holds(startLinks, other);
}

VantreEdgeNode* VantreEdgeNode::FindEndNeighbour(const VantrePlane& plane) const {
  return SingleInPlane(endLinks, plane);
}

VantreEdgeNode* VantreEdgeNode::FindStartNeighbour(const VantrePlane& plane) const {
  return SingleInPlane(startLinks, plane);
}

// The walk does not pass nodes that already carry the mark. To clear after a pick, start from the
// node the pick started from; starting from an unmarked node clears nothing.
void VantreEdgeNode::SetVisited(uint8_t mark) {
  std::vector<VantreEdgeNode*> pending{this};
  while (!pending.empty()) {
    VantreEdgeNode* node = pending.back();
    pending.pop_back();
    // A node can be pending several times when several chains link to it; only the first visit
    // counts.
    if (node->visited == mark) continue;
    node->visited = mark;
    // Reversed so nodes are marked in the order of the recursive form.
    for (auto it = node->startLinks.rbegin(); it != node->startLinks.rend(); ++it) pending.push_back(*it);
    // Pushed last and so popped first: end links are walked before start links, as in
    // PickNearestInChain.
    for (auto it = node->endLinks.rbegin(); it != node->endLinks.rend(); ++it) pending.push_back(*it);
  }
}

// A straight chain lies in endlessly many planes, so it gets none. Otherwise the computed plane
// counts only if all the points lie on it.
VantrePlane VantreEdgeNode::GetPlane() const {
  if (points.IsStraight()) return {};
  const VantrePlane plane = points.ComputePlane();
  return plane.valid && points.LiesOnPlane(plane) ? plane : VantrePlane{};
}

// Returns whether this node or one reached through it was hit; node and point are written only
// then.
bool VantreEdgeNode::PickNearestInChain(const VantreEdgePick& pick, const VantreMatrix& placement,
                                        const VantreVector& reference, VantreEdgeNode*& node, VantreVector& point,
                                        int depth) {
  if (visited != 0) return false;
  // Marked before going on, because links run both ways and the walk would otherwise return here
  // endlessly.
  visited = 1;
  if (depth >= kMaxPickDepth) return false;
  double best = -1.0;
  VantreVector hit;
  if (PickOnEdge(pick, placement, hit)) {
    point = hit;
    node = this;
    best = reference.Distance(hit);
  }
  // Each branch reports into its own locals, so a farther hit cannot overwrite the best one so
  // far. On equal distance the earlier hit stays.
  const auto visit = [&](VantreEdgeNode* next) {
    VantreEdgeNode* found = nullptr;
    VantreVector at;
    if (!next->PickNearestInChain(pick, placement, reference, found, at, depth + 1)) return;
    const double d = reference.Distance(at);
    if (best < 0.0 || d < best) {
      best = d;
      point = at;
      node = found;
    }
  };
  for (VantreEdgeNode* next : endLinks) visit(next);
  for (VantreEdgeNode* next : startLinks) visit(next);
  return best >= 0.0;
}
