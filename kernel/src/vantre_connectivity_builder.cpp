#include "kernel/src/vantre_connectivity_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "kernel/src/point_tolerance.h"

namespace {

// While the scene is busy the build looks again this often.
constexpr uint32_t kBusyStepMs = 200;
constexpr int kKeys = 99;

// p within tolerance t of q on every axis, bounds included
// (VantreVector::IsEqual with a fixed tolerance).
bool Same(const VantreVector& p, const VantreVector& q, float t) {
  return q.x - t <= p.x && p.x <= q.x + t && q.y - t <= p.y && p.y <= q.y + t && q.z - t <= p.z && p.z <= q.z + t;
}

bool SameEdge(const VantreEdgeRecord& a, const VantreEdgeRecord& b, float t) {
  return (Same(b.first, a.first, t) && Same(b.second, a.second, t)) ||
         (Same(b.first, a.second, t) && Same(b.second, a.first, t));
}

}  // namespace

// One of the two edge maps: per point key the edges in the order indexed,
// and a grid of their points for the exact look-ups.
class VantreConnectivityBuilder::PointIndex {
 public:
  PointIndex(const std::vector<VantreEdgeRecord>& edges, bool second, float tolerance, bool literal)
      : edges_(edges), second_(second), tolerance_(tolerance), literal_(literal) {
    cell_ = std::max(2.0 * tolerance, 1e-30);
  }

  const VantreVector& PointOf(uint32_t edge) const { return second_ ? edges_[edge].second : edges_[edge].first; }
  const std::vector<uint32_t>& Key(int key) const { return keys_[key]; }

  void Insert(uint32_t edge) {
    const VantreVector& p = PointOf(edge);
    const int key = p.Hash();
    std::vector<uint32_t>& list = keys_[key];
    if (!literal_) cells_[CellKey{key, CellOf(p.x), CellOf(p.y), CellOf(p.z)}].push_back(uint32_t(list.size()));
    list.push_back(edge);
  }

  // Calls found(edge) for every edge of key k(q) whose point equals q, in
  // the key's order, until found answers false.
  template <class Found>
  void ForEachAt(const VantreVector& q, Found&& found) const {
    const int key = q.Hash();
    const std::vector<uint32_t>& list = keys_[key];
    if (list.empty()) return;
    const int64_t lo[3] = {CellOf(q.x - tolerance_), CellOf(q.y - tolerance_), CellOf(q.z - tolerance_)};
    const int64_t hi[3] = {CellOf(q.x + tolerance_), CellOf(q.y + tolerance_), CellOf(q.z + tolerance_)};
    const bool narrow = hi[0] - lo[0] < 3 && hi[1] - lo[1] < 3 && hi[2] - lo[2] < 3;
    if (literal_ || !narrow) {
      for (uint32_t edge : list) {
        if (Same(PointOf(edge), q, tolerance_) && !found(edge)) return;
      }
      return;
    }
    positions_.clear();
    for (int64_t x = lo[0]; x <= hi[0]; ++x) {
      for (int64_t y = lo[1]; y <= hi[1]; ++y) {
        for (int64_t z = lo[2]; z <= hi[2]; ++z) {
          auto it = cells_.find(CellKey{key, x, y, z});
          if (it == cells_.end()) continue;
          for (uint32_t at : it->second) {
            if (Same(PointOf(list[at]), q, tolerance_)) positions_.push_back(at);
          }
        }
      }
    }
    if (lo[0] != hi[0] || lo[1] != hi[1] || lo[2] != hi[2]) std::sort(positions_.begin(), positions_.end());
    for (uint32_t at : positions_) {
      if (!found(list[at])) return;
    }
  }

 private:
  struct CellKey {
    int key;
    int64_t x, y, z;
    bool operator==(const CellKey&) const = default;
  };
  struct CellHash {
    size_t operator()(const CellKey& c) const {
      uint64_t h = uint64_t(c.key) * 0x9E3779B97F4A7C15ull;
      h ^= uint64_t(c.x) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
      h ^= uint64_t(c.y) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
      h ^= uint64_t(c.z) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
      return size_t(h ^ (h >> 29));
    }
  };
  int64_t CellOf(float v) const {
    const double c = std::clamp(double(v) / cell_, -4e18, 4e18);
    return int64_t(std::floor(c));
  }

  const std::vector<VantreEdgeRecord>& edges_;
  bool second_;
  float tolerance_;
  bool literal_;
  double cell_;
  std::array<std::vector<uint32_t>, kKeys> keys_;
  std::unordered_map<CellKey, std::vector<uint32_t>, CellHash> cells_;
  mutable std::vector<uint32_t> positions_;
};

// One chain growing: the side it works on, where its loop stands, and the
// edges found at its current end.
struct VantreConnectivityBuilder::Frame {
  VantreEdgeNode* chain;
  bool head = false;       // false: the tail side (last point)
  bool resume = false;     // back from growing a branch: look again
  bool done = true;
  std::vector<uint32_t> freeEdges;
  std::vector<uint32_t> chained;
};

VantreConnectivityBuilder::VantreConnectivityBuilder(VantreScanControl* control, const std::atomic<bool>* stop,
                                                     bool literal)
    : control_(control), stop_(stop), literal_(literal) {}

VantreConnectivityBuilder::~VantreConnectivityBuilder() = default;

bool VantreConnectivityBuilder::Stopped() const {
  if (!stopped_)
    stopped_ = (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) ||
               (control_ != nullptr && (control_->stop.load(std::memory_order_relaxed) ||
                                        control_->pause.load(std::memory_order_relaxed) > 0));
  return stopped_;
}

bool VantreConnectivityBuilder::Wait() {
  if (control_ == nullptr) return !Stopped();
  const auto free = [this] { return control_->busy.load() <= 0 || Stopped(); };
  while (!free()) control_->WaitFor(kBusyStepMs, free);
  return !Stopped();
}

std::shared_ptr<VantreEdgeGraph> VantreConnectivityBuilder::Build(std::vector<VantreEdgeRecord>& edges) {
  edges_ = &edges;
  tolerance_ = VantrePointTolerance();
  graph_ = std::make_shared<VantreEdgeGraph>();
  byFirst_ = std::make_unique<PointIndex>(edges, false, tolerance_, literal_);
  bySecond_ = std::make_unique<PointIndex>(edges, true, tolerance_, literal_);
  Index();
  Seed();
  Wait();
  byFirst_.reset();
  bySecond_.reset();
  edges_ = nullptr;
  return std::move(graph_);
}

void VantreConnectivityBuilder::Index() {
  const std::vector<VantreEdgeRecord>& edges = *edges_;
  for (uint32_t e = 0; e < edges.size(); ++e) {
    if (Stopped() || !Wait()) return;
    const VantreEdgeRecord& edge = edges[e];
    bool seen = false;
    const auto equal = [&](uint32_t other) {
      seen = SameEdge(edge, edges[other], tolerance_);
      return !seen;
    };
    // An equal edge has one of its points at either point of this edge,
    // under that point's key, in either map.
    for (const PointIndex* map : {byFirst_.get(), bySecond_.get()}) {
      for (const VantreVector* at : {&edge.first, &edge.second}) {
        if (!seen) map->ForEachAt(*at, equal);
      }
    }
    if (seen) continue;
    byFirst_->Insert(e);
    bySecond_->Insert(e);
  }
}

void VantreConnectivityBuilder::Seed() {
  std::vector<VantreEdgeRecord>& edges = *edges_;
  for (int key = 0; key < kKeys; ++key) {
    for (uint32_t e : byFirst_->Key(key)) {
      if (Stopped() || !Wait()) return;
      VantreEdgeRecord& edge = edges[e];
      if (edge.chain != nullptr) continue;
      VantreEdgeNode* chain = graph_->Adopt(std::make_unique<VantreEdgeNode>());
      chain->points.AppendPoint(edge.first);
      chain->points.AppendPoint(edge.second);
      graph_->AddSeed(chain);
      edge.chain = chain;
      Grow(chain);
    }
  }
}

void VantreConnectivityBuilder::FindAt(const VantreVector& q, std::vector<uint32_t>& freeEdges,
                                       std::vector<uint32_t>& chained) {
  freeEdges.clear();
  chained.clear();
  const auto sort = [&](uint32_t e) {
    if (!Wait()) return false;
    ((*edges_)[e].chain == nullptr ? freeEdges : chained).push_back(e);
    return true;
  };
  if (!Wait()) return;
  byFirst_->ForEachAt(q, sort);
  if (!Wait()) return;
  bySecond_->ForEachAt(q, sort);
}

void VantreConnectivityBuilder::AttachAtTail(VantreEdgeNode& chain, uint32_t e) {
  VantreEdgeRecord& edge = (*edges_)[e];
  if (edge.chain != nullptr) {
    chain.LinkAtEnd(edge.chain);
    return;
  }
  const bool firstHere = edge.first.IsEqual(chain.points.back());
  chain.points.AppendPoint(firstHere ? edge.second : edge.first);
  edge.chain = &chain;
}

void VantreConnectivityBuilder::AttachAtHead(VantreEdgeNode& chain, uint32_t e) {
  VantreEdgeRecord& edge = (*edges_)[e];
  if (edge.chain != nullptr) {
    chain.LinkAtStart(edge.chain);
    return;
  }
  const bool firstHere = edge.first.IsEqual(chain.points.front());
  chain.points.PrependPoint(firstHere ? edge.second : edge.first);
  edge.chain = &chain;
}

// The growth runs on an explicit stack of frames, one per chain being
// grown, in the order a recursive growth would take: a branch is grown
// whole before its parent looks at its end again.
void VantreConnectivityBuilder::Grow(VantreEdgeNode* seed) {
  if (Stopped()) return;
  growths_ = 0;
  std::vector<std::unique_ptr<Frame>> stack;
  const auto start = [&](VantreEdgeNode* chain) {
    auto frame = std::make_unique<Frame>();
    frame->chain = chain;
    if (Wait()) FindAt(chain->points.back(), frame->freeEdges, frame->chained);
    stack.push_back(std::move(frame));
  };
  start(seed);
  while (!stack.empty()) {
    Frame& frame = *stack.back();
    VantreEdgeNode* branch = RunSide(frame);
    if (branch != nullptr) {
      if (!Stopped() && ++growths_ <= kGrowthLimit) start(branch);
      continue;
    }
    if (!frame.head) {
      // The tail is done: the head side comes next.
      frame.head = true;
      frame.resume = false;
      Wait();
      FindAt(frame.chain->points.front(), frame.freeEdges, frame.chained);
      continue;
    }
    Wait();
    stack.pop_back();
  }
}

VantreEdgeNode* VantreConnectivityBuilder::RunSide(Frame& frame) {
  VantreEdgeNode& u = *frame.chain;
  const auto lookAgain = [&] {
    FindAt(frame.head ? u.points.front() : u.points.back(), frame.freeEdges, frame.chained);
  };
  if (frame.resume) {
    frame.resume = false;
    lookAgain();
    if (frame.done) return nullptr;
  }
  std::vector<VantreEdgeRecord>& edges = *edges_;
  while (!Stopped()) {
    if (!Wait()) return nullptr;
    frame.done = true;
    for (uint32_t e : frame.chained) {
      if (Stopped() || !Wait()) return nullptr;
      VantreEdgeNode* other = edges[e].chain;
      if (other == &u || u.IsLinked(other)) continue;
      frame.done = false;
      if (frame.head) {
        u.LinkAtStart(other);
      } else {
        u.LinkAtEnd(other);
      }
    }
    const size_t free = frame.freeEdges.size();
    if (free >= 2 || (free == 1 && frame.chained.size() > 1)) {
      frame.done = false;
      VantreEdgeNode* n = graph_->Adopt(frame.head ? u.CreateAtStart() : u.CreateAtEnd());
      AttachAtTail(*n, frame.freeEdges.front());
      for (uint32_t e : frame.chained) {
        if (Stopped() || !Wait()) return nullptr;
        if (edges[e].chain != n) n->LinkAtStart(edges[e].chain);
      }
      // Grow n first; this loop resumes by looking at its end again.
      frame.resume = true;
      return n;
    }
    if (free == 1 && frame.chained.size() == 1) {
      frame.done = false;
      if (frame.head) {
        AttachAtHead(u, frame.freeEdges.front());
      } else {
        AttachAtTail(u, frame.freeEdges.front());
      }
    }
    lookAgain();
    if (frame.done) break;
  }
  return nullptr;
}
