#include "kernel/src/vantre_connectivity_builder.h"

#include <algorithm>
#include <array>
#include <cmath>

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

// The point key of VantreVector::Hash, |(ceil x + ceil y + ceil z) rem 99|
// with a component out of the int32 range (or NaN) counting as INT32_MIN,
// worked out here without library calls: the builder takes it for every
// look-up.
int32_t CeilOf(float v) {
  const double d = v;
  if (!(d > -2147483649.0 && d <= 2147483647.0)) return INT32_MIN;
  int64_t i = int64_t(d);
  if (double(i) < d) ++i;
  return int32_t(i);
}

int KeyOf(const VantreVector& p) {
  const uint32_t h = uint32_t(CeilOf(p.x)) + uint32_t(CeilOf(p.y)) + uint32_t(CeilOf(p.z));
  return std::abs(int32_t(h) % 99);
}

// The literal build keeps VantreVector::Hash, so comparing the two builds
// checks KeyOf too.
int KeyOf(const VantreVector& p, bool literal) { return literal ? p.Hash() : KeyOf(p); }

}  // namespace

// Where the points equal to q are looked for: q's key, and the grid cells
// its tolerance box touches on each axis.
struct VantreConnectivityBuilder::Probe {
  int key;
  int64_t lo[3];
  int64_t hi[3];
  bool narrow;  // few enough cells to visit
  bool single;  // one cell
};

// One of the two edge maps: per point key the edges in the order indexed
// (which is ascending edge number), and an exact index of their points: an
// open-addressed table of grid cells, each the newest edge of a list (the
// edges whose point lies in the cell, newest first). A slot is 8 bytes and
// the table grows with the cells in use: the build's memory is mostly the
// chains it makes, and fresh memory is what a large build pays for most.
//
// Cells are four tolerances wide and centred on 0, so the tolerance box of
// an ordinary point, or of a coordinate that is exactly 0, lies in one.
class VantreConnectivityBuilder::PointIndex {
 public:
  PointIndex(const std::vector<VantreEdgeRecord>& edges, bool second, float tolerance, bool literal)
      : edges_(edges), second_(second), tolerance_(tolerance), literal_(literal) {
    perCell_ = 1.0 / CellWidth(tolerance);
    if (literal_) return;
    // Edges meeting at shared points: about one cell for two edges.
    size_t capacity = 64;
    while (capacity * 7 < edges.size() * 5) capacity *= 2;
    slots_.assign(capacity, Slot{});
    next_.assign(edges.size(), kNone);
  }

  static double CellWidth(float tolerance) { return std::max(4.0 * double(tolerance), 1e-30); }

  const VantreVector& PointOf(uint32_t edge) const { return second_ ? edges_[edge].second : edges_[edge].first; }
  const std::vector<uint32_t>& Key(int key) const { return keys_[key]; }

  void Insert(uint32_t edge, int key) {
    keys_[key].push_back(edge);
    if (literal_) return;
    const VantreVector& p = PointOf(edge);
    const Cell cell{key, CellOf(p.x), CellOf(p.y), CellOf(p.z)};
    Slot* slot = &slots_[Find(cell)];
    if (slot->head == kNone) {
      if ((used_ + 1) * 10 > slots_.size() * 7) {
        Grow();
        slot = &slots_[Find(cell)];
      }
      ++used_;
      slot->tag = Tag(cell);
    }
    next_[edge] = slot->head;
    slot->head = edge;
  }

  Probe ProbeAt(const VantreVector& q, int key) const {
    Probe probe{key,
                {CellOf(q.x - tolerance_), CellOf(q.y - tolerance_), CellOf(q.z - tolerance_)},
                {CellOf(q.x + tolerance_), CellOf(q.y + tolerance_), CellOf(q.z + tolerance_)},
                false,
                false};
    probe.narrow = probe.hi[0] - probe.lo[0] < 3 && probe.hi[1] - probe.lo[1] < 3 && probe.hi[2] - probe.lo[2] < 3;
    probe.single = probe.lo[0] == probe.hi[0] && probe.lo[1] == probe.hi[1] && probe.lo[2] == probe.hi[2];
    return probe;
  }

  // Calls found(edge) for every edge of key k(q) whose point equals q, in
  // the key's order, until found answers false. The probe is ProbeAt(q).
  template <class Found>
  void ForEachAt(const VantreVector& q, const Probe& probe, Found&& found) const {
    if (keys_[probe.key].empty()) return;
    if (literal_ || !probe.narrow) {
      for (uint32_t edge : keys_[probe.key]) {
        if (Same(PointOf(edge), q, tolerance_) && !found(edge)) return;
      }
      return;
    }
    positions_.clear();
    for (int64_t x = probe.lo[0]; x <= probe.hi[0]; ++x) {
      for (int64_t y = probe.lo[1]; y <= probe.hi[1]; ++y) {
        for (int64_t z = probe.lo[2]; z <= probe.hi[2]; ++z) {
          for (uint32_t e = slots_[Find(Cell{probe.key, x, y, z})].head; e != kNone; e = next_[e]) {
            if (Same(PointOf(e), q, tolerance_)) positions_.push_back(e);
          }
        }
      }
    }
    // One cell lists newest first; several are merged.
    if (probe.single) {
      std::reverse(positions_.begin(), positions_.end());
    } else {
      std::sort(positions_.begin(), positions_.end());
    }
    for (uint32_t e : positions_) {
      if (!found(e)) return;
    }
  }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Cell {
    int key;
    int64_t x, y, z;
  };
  // An empty slot has no head. The tag holds the point key (low 7 bits)
  // and hash bits; a slot whose tag matches is checked against the cell of
  // its newest edge's point, so the table is exact whatever the hash.
  struct Slot {
    uint32_t head = kNone;
    uint32_t tag = 0;
  };

  static uint64_t HashOf(const Cell& c) {
    uint64_t h = (uint64_t(c.key) + 1) * 0x9E3779B97F4A7C15ull;
    h = (h ^ uint64_t(c.x)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 31) ^ uint64_t(c.y)) * 0x94D049BB133111EBull;
    h = (h ^ (h >> 29) ^ uint64_t(c.z)) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 32);
  }
  static uint32_t TagOf(uint64_t hash, int key) { return (uint32_t(hash >> 32) & ~0x7Fu) | uint32_t(key); }
  static uint32_t Tag(const Cell& c) { return TagOf(HashOf(c), c.key); }

  // The slot of the cell: its own, or the empty one where it would go.
  size_t Find(const Cell& c) const {
    const uint64_t h = HashOf(c);
    const uint32_t tag = TagOf(h, c.key);
    const size_t mask = slots_.size() - 1;
    for (size_t at = size_t(h) & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.head == kNone) return at;
      if (slot.tag != tag) continue;
      const VantreVector& p = PointOf(slot.head);
      if (CellOf(p.x) == c.x && CellOf(p.y) == c.y && CellOf(p.z) == c.z) return at;
    }
  }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.head == kNone) continue;
      const VantreVector& p = PointOf(slot.head);
      const Cell cell{int(slot.tag & 0x7Fu), CellOf(p.x), CellOf(p.y), CellOf(p.z)};
      size_t at = size_t(HashOf(cell)) & mask;
      while (slots_[at].head != kNone) at = (at + 1) & mask;
      slots_[at] = slot;
    }
  }

  // floor(v / width + 1/2), clamped far out (monotonic in v, which is all
  // the look-ups need); a NaN point, equal to nothing, goes to cell 0.
  int64_t CellOf(float v) const {
    double c = double(v) * perCell_ + 0.5;
    if (c != c) return 0;
    c = std::clamp(c, -4e18, 4e18);
    const int64_t i = int64_t(c);
    return double(i) > c ? i - 1 : i;
  }

  const std::vector<VantreEdgeRecord>& edges_;
  bool second_;
  float tolerance_;
  bool literal_;
  double perCell_;
  std::array<std::vector<uint32_t>, kKeys> keys_;
  std::vector<Slot> slots_;
  size_t used_ = 0;
  std::vector<uint32_t> next_;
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
  // The usual answer, without building the wait's condition.
  if (!Stopped() && (control_ == nullptr || control_->busy.load() <= 0)) return true;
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
    const int firstKey = KeyOf(edge.first, literal_), secondKey = KeyOf(edge.second, literal_);
    const Probe atFirst = byFirst_->ProbeAt(edge.first, firstKey);
    const Probe atSecond = byFirst_->ProbeAt(edge.second, secondKey);
    for (const PointIndex* map : {byFirst_.get(), bySecond_.get()}) {
      if (!seen) map->ForEachAt(edge.first, atFirst, equal);
      if (!seen) map->ForEachAt(edge.second, atSecond, equal);
    }
    if (seen) continue;
    byFirst_->Insert(e, firstKey);
    bySecond_->Insert(e, secondKey);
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
  const Probe probe = byFirst_->ProbeAt(q, KeyOf(q, literal_));
  byFirst_->ForEachAt(q, probe, sort);
  if (!Wait()) return;
  bySecond_->ForEachAt(q, probe, sort);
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
  // Frames are kept from seed to seed, so their lists keep their room.
  size_t depth = 0;
  const auto start = [&](VantreEdgeNode* chain) {
    if (depth == frames_.size()) frames_.push_back(std::make_unique<Frame>());
    Frame& frame = *frames_[depth++];
    frame.chain = chain;
    frame.head = false;
    frame.resume = false;
    frame.done = true;
    frame.freeEdges.clear();
    frame.chained.clear();
    if (Wait()) FindAt(chain->points.back(), frame.freeEdges, frame.chained);
  };
  start(seed);
  while (depth > 0) {
    Frame& frame = *frames_[depth - 1];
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
    --depth;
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
