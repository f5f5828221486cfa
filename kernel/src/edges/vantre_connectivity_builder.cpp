#include "kernel/src/edges/vantre_connectivity_builder.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <new>

#include "kernel/src/math/point_tolerance.h"
#include "platform/base/large_pages.h"

namespace {

// While the scene is busy the build looks again this often.
constexpr uint32_t kBusyStepMs = 200;
constexpr int kKeys = 99;
constexpr uint32_t kNoClass = UINT32_MAX;

// The index's arrays (tens of megabytes for a large part, made and dropped
// within one build) take huge pages where the kernel offers them.
template <class T>
using Big = std::vector<T, ks::LargePageAllocator<T>>;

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

// The literal look-up: one of the two edge maps, per point key the edges
// in the order indexed (ascending edge number), compared one by one.
class VantreConnectivityBuilder::KeyIndex {
 public:
  KeyIndex(const std::vector<VantreEdgeRecord>& edges, bool second, float tolerance)
      : edges_(edges), second_(second), tolerance_(tolerance) {}

  const std::vector<uint32_t>& Key(int key) const { return keys_[key]; }
  void Insert(uint32_t edge, int key) { keys_[key].push_back(edge); }

  // Calls found(edge) for every edge of the key whose point equals q, in
  // the key's order, until found answers false.
  template <class Found>
  void ForEachAt(const VantreVector& q, int key, Found&& found) const {
    for (uint32_t edge : keys_[key]) {
      const VantreVector& p = second_ ? edges_[edge].second : edges_[edge].first;
      if (Same(p, q, tolerance_) && !found(edge)) return;
    }
  }

 private:
  const std::vector<VantreEdgeRecord>& edges_;
  bool second_;
  float tolerance_;
  std::array<std::vector<uint32_t>, kKeys> keys_;
};

// The indexed look-up. An end is one point of one edge: end j < n is the
// first point of edge j, end n + j its second point (n edges), so ends in
// ascending order are the first map's edges in order, then the second
// map's. Ends with the same bits form a class, whose look-up answer is
// fixed once the duplicates are known: the ends of its key equal to its
// point, in ascending order. Every class gets that list at the start, and
// a look-up at a chain end (always the copy of an edge's point, whose
// class the growth follows) is a run of its class's list.
//
// The lists are found through a hashed grid of cells four point tolerances
// wide, centred on 0, so an equal point is in the cell of the point or in
// one next to it: for most classes the list is just the class's own ends.
// The grid and the table of point bits go once the lists are made, before
// the chains take memory.
class VantreConnectivityBuilder::PointIndex {
 public:
  static constexpr uint32_t kNone = kNoClass;

  PointIndex(const std::vector<VantreEdgeRecord>& edges, float tolerance)
      : edges_(edges), n_(uint32_t(edges.size())), tolerance_(tolerance) {
    perCell_ = 1.0 / std::max(4.0 * double(tolerance), 1e-30);
  }

  // Whether the ends of these many edges can be numbered.
  static bool Fits(size_t edges) { return edges <= (size_t(UINT32_MAX) - 1) / 2; }

  uint32_t edges() const { return n_; }
  uint32_t ClassOfEnd(size_t end) const { return classOf_[end]; }
  int KeyOfClass(uint32_t c) const { return classKey_[c]; }

  // Sorts the ends into classes and gives each class its list; false when
  // the build stopped meanwhile.
  bool Build(VantreConnectivityBuilder& builder) {
    const size_t ends = size_t(n_) * 2;
    size_t capacity = 64;
    while (capacity < size_t(n_)) capacity *= 2;
    bits_.assign(capacity, BitsSlot{});
    classOf_.resize(ends);
    // Room for a class per edge, taken from the memory as it is used.
    classPoint_.reserve(n_);
    classKey_.reserve(n_);
    for (size_t j = 0; j < ends; ++j) {
      if ((j & kStepMask) == 0 && !builder.Wait()) return false;
      classOf_[j] = ClassInsert(EndPoint(j));
    }
    const uint32_t classes = uint32_t(classPoint_.size());
    // The ends of each class, ascending: a counting sort.
    ownBegin_.assign(size_t(classes) + 1, 0);
    for (size_t j = 0; j < ends; ++j) ++ownBegin_[classOf_[j] + 1];
    for (uint32_t c = 0; c < classes; ++c) ownBegin_[c + 1] += ownBegin_[c];
    lists_.resize(ends);
    {
      Big<uint32_t> at(ownBegin_.begin(), ownBegin_.end() - 1);
      for (size_t j = 0; j < ends; ++j) lists_[at[classOf_[j]]++] = uint32_t(j);
    }
    // The grid of classes.
    capacity = 64;
    while (capacity * 7 < size_t(classes) * 10) capacity *= 2;
    cells_.assign(capacity, CellSlot{});
    nextInCell_.assign(classes, kNone);
    for (uint32_t c = 0; c < classes; ++c) CellInsert(c);
    // Each class's list: its own ends when it alone holds points equal to
    // its point, else the merged ends of all the classes that do.
    list_.resize(classes);
    std::vector<uint32_t> same;
    for (uint32_t c = 0; c < classes; ++c) {
      if ((c & kStepMask) == 0 && !builder.Wait()) return false;
      MatchingClasses(classPoint_[c], classKey_[c], same);
      if (same.size() == 1 && same[0] == c) {
        list_[c] = {ownBegin_[c], ownBegin_[c + 1]};
        continue;
      }
      const size_t begin = lists_.size();
      for (uint32_t d : same) lists_.insert(lists_.end(), lists_.begin() + ownBegin_[d], lists_.begin() + ownBegin_[d + 1]);
      std::sort(lists_.begin() + begin, lists_.end());
      if (lists_.size() > UINT32_MAX) throw std::bad_alloc();
      list_[c] = {uint32_t(begin), uint32_t(lists_.size())};
    }
    // The grid and the table of bits are done with: the chains take the
    // room (a chain end carries its class).
    bits_ = {};
    cells_ = {};
    nextInCell_ = {};
    ownBegin_ = {};
    return true;
  }

  // The list of class c: pointers to its first and past its last end.
  const uint32_t* Begin(uint32_t c) const { return lists_.data() + list_[c].begin; }
  const uint32_t* End(uint32_t c) const { return lists_.data() + list_[c].end; }

  // Whether q has exactly the bits of class c's point.
  bool IsPointOf(uint32_t c, const VantreVector& q) const {
    const Bits a = BitsOf(classPoint_[c]), b = BitsOf(q);
    return a.x == b.x && a.y == b.y && a.z == b.z;
  }

  // Takes the ends of the dropped edges (flag per edge) out of every list.
  void Drop(Big<uint8_t> dropped) {
    dropped_ = std::move(dropped);
    const auto gone = [&](uint32_t j) { return dropped_[j < n_ ? j : j - n_] != 0; };
    for (Range& range : list_) {
      uint32_t* begin = lists_.data() + range.begin;
      range.end = uint32_t(std::remove_if(begin, lists_.data() + range.end, gone) - lists_.data());
    }
  }

 private:
  static constexpr size_t kStepMask = 4095;  // stop checks every 4096 items
  struct Bits {
    uint32_t x, y, z;
  };
  struct BitsSlot {
    uint32_t x = 0, y = 0, z = 0;
    uint32_t cls = kNone;
  };
  struct Range {
    uint32_t begin = 0, end = 0;
  };
  struct Cell {
    int key;
    int64_t x, y, z;
  };
  // An empty slot has no head (the newest class of the cell, its list
  // running through nextInCell_). The tag holds the point key (low 7 bits)
  // and hash bits; a slot whose tag matches is checked against the cell of
  // its head's point, so the table is exact whatever the hash.
  struct CellSlot {
    uint32_t head = kNone;
    uint32_t tag = 0;
  };

  const VantreVector& EndPoint(size_t j) const { return j < n_ ? edges_[j].first : edges_[j - n_].second; }

  static Bits BitsOf(const VantreVector& p) {
    Bits b;
    std::memcpy(&b.x, &p.x, 4);
    std::memcpy(&b.y, &p.y, 4);
    std::memcpy(&b.z, &p.z, 4);
    return b;
  }
  static uint64_t HashBits(const Bits& b) {
    uint64_t h = (uint64_t(b.x) << 32 | b.y) * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 29) ^ b.z) * 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
  }

  uint32_t ClassInsert(const VantreVector& p) {
    const Bits b = BitsOf(p);
    size_t mask = bits_.size() - 1;
    size_t at = size_t(HashBits(b)) & mask;
    for (;; at = (at + 1) & mask) {
      const BitsSlot& slot = bits_[at];
      if (slot.cls == kNone) break;
      if (slot.x == b.x && slot.y == b.y && slot.z == b.z) return slot.cls;
    }
    const uint32_t cls = uint32_t(classPoint_.size());
    classPoint_.push_back(p);
    classKey_.push_back(uint8_t(KeyOf(p)));
    if ((size_t(cls) + 1) * 2 > bits_.size()) {
      GrowBits();
      mask = bits_.size() - 1;
      at = size_t(HashBits(b)) & mask;
      while (bits_[at].cls != kNone) at = (at + 1) & mask;
    }
    bits_[at] = {b.x, b.y, b.z, cls};
    return cls;
  }

  void GrowBits() {
    Big<BitsSlot> old(bits_.size() * 2);
    old.swap(bits_);
    const size_t mask = bits_.size() - 1;
    for (const BitsSlot& slot : old) {
      if (slot.cls == kNone) continue;
      size_t at = size_t(HashBits({slot.x, slot.y, slot.z})) & mask;
      while (bits_[at].cls != kNone) at = (at + 1) & mask;
      bits_[at] = slot;
    }
  }

  static uint64_t HashOf(const Cell& c) {
    uint64_t h = (uint64_t(c.key) + 1) * 0x9E3779B97F4A7C15ull;
    h = (h ^ uint64_t(c.x)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 31) ^ uint64_t(c.y)) * 0x94D049BB133111EBull;
    h = (h ^ (h >> 29) ^ uint64_t(c.z)) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 32);
  }
  static uint32_t TagOf(uint64_t hash, int key) { return (uint32_t(hash >> 32) & ~0x7Fu) | uint32_t(key); }

  Cell CellAt(const VantreVector& p, int key) const { return {key, CellOf(p.x), CellOf(p.y), CellOf(p.z)}; }

  // The slot of the cell: its own, or the empty one where it would go.
  size_t FindCell(const Cell& c) const {
    const uint64_t h = HashOf(c);
    const uint32_t tag = TagOf(h, c.key);
    const size_t mask = cells_.size() - 1;
    for (size_t at = size_t(h) & mask;; at = (at + 1) & mask) {
      const CellSlot& slot = cells_[at];
      if (slot.head == kNone) return at;
      if (slot.tag != tag) continue;
      const VantreVector& p = classPoint_[slot.head];
      if (CellOf(p.x) == c.x && CellOf(p.y) == c.y && CellOf(p.z) == c.z) return at;
    }
  }

  // The table holds every class from the start, so it never grows.
  void CellInsert(uint32_t c) {
    const Cell cell = CellAt(classPoint_[c], classKey_[c]);
    CellSlot& slot = cells_[FindCell(cell)];
    if (slot.head == kNone) slot.tag = TagOf(HashOf(cell), cell.key);
    nextInCell_[c] = slot.head;
    slot.head = c;
  }

  // The classes of the key whose point equals q, in any order.
  void MatchingClasses(const VantreVector& q, int key, std::vector<uint32_t>& out) const {
    out.clear();
    const int64_t lo[3] = {CellOf(q.x - tolerance_), CellOf(q.y - tolerance_), CellOf(q.z - tolerance_)};
    const int64_t hi[3] = {CellOf(q.x + tolerance_), CellOf(q.y + tolerance_), CellOf(q.z + tolerance_)};
    if (hi[0] - lo[0] >= 3 || hi[1] - lo[1] >= 3 || hi[2] - lo[2] >= 3) {
      // Too many cells (a tolerance near the float step): every class of the key.
      for (uint32_t d = 0; d < classPoint_.size(); ++d)
        if (classKey_[d] == key && Same(classPoint_[d], q, tolerance_)) out.push_back(d);
      return;
    }
    for (int64_t x = lo[0]; x <= hi[0]; ++x) {
      for (int64_t y = lo[1]; y <= hi[1]; ++y) {
        for (int64_t z = lo[2]; z <= hi[2]; ++z) {
          for (uint32_t d = cells_[FindCell(Cell{key, x, y, z})].head; d != kNone; d = nextInCell_[d]) {
            if (Same(classPoint_[d], q, tolerance_)) out.push_back(d);
          }
        }
      }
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
  uint32_t n_;
  float tolerance_;
  double perCell_;
  Big<BitsSlot> bits_;
  Big<VantreVector> classPoint_;
  Big<uint8_t> classKey_;
  Big<uint32_t> classOf_;   // per end
  Big<uint32_t> ownBegin_;  // per class, into lists_: its own ends
  Big<uint32_t> lists_;     // every class's own ends, then merged lists
  Big<Range> list_;         // per class, into lists_: its list
  Big<CellSlot> cells_;
  Big<uint32_t> nextInCell_;
  Big<uint8_t> dropped_;    // per edge, once the duplicates are known
};

// One chain growing: the side it works on, where its loop stands, and the
// edges found at its current end. The indexed build also keeps the point
// classes of the chain's two ends, and grows the head side into `ahead`
// (the nearest point last), joined to the chain at once when the side is
// done or the chain's first point is read: a long chain growing at its
// head would otherwise shift all its points at every step.
struct VantreConnectivityBuilder::Frame {
  VantreEdgeNode* chain;
  bool head = false;       // false: the tail side (last point)
  bool resume = false;     // back from growing a branch: look again
  bool done = true;
  uint32_t frontClass = kNoClass;
  uint32_t backClass = kNoClass;
  std::vector<VantreVector> ahead;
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
  // Ends past the index's numbering are compared one by one.
  if (!PointIndex::Fits(edges.size())) literal_ = true;
  graph_ = std::make_shared<VantreEdgeGraph>();
  if (literal_) {
    byFirst_ = std::make_unique<KeyIndex>(edges, false, tolerance_);
    bySecond_ = std::make_unique<KeyIndex>(edges, true, tolerance_);
  } else {
    points_ = std::make_unique<PointIndex>(edges, tolerance_);
  }
  Index();
  Seed();
  Wait();
  byFirst_.reset();
  bySecond_.reset();
  points_.reset();
  seedOrder_ = {};
  edges_ = nullptr;
  return std::move(graph_);
}

void VantreConnectivityBuilder::Index() {
  const std::vector<VantreEdgeRecord>& edges = *edges_;
  if (literal_) {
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
      const int firstKey = KeyOf(edge.first, true), secondKey = KeyOf(edge.second, true);
      for (const KeyIndex* map : {byFirst_.get(), bySecond_.get()}) {
        if (!seen) map->ForEachAt(edge.first, firstKey, equal);
        if (!seen) map->ForEachAt(edge.second, secondKey, equal);
      }
      if (seen) continue;
      byFirst_->Insert(e, firstKey);
      bySecond_->Insert(e, secondKey);
    }
    return;
  }
  PointIndex& index = *points_;
  if (Stopped() || !index.Build(*this)) return;
  // The same test as the literal build's: an edge is dropped when it equals
  // an earlier edge that was kept and has a point equal to one of its
  // points under that point's key, which is what the lists of its two
  // points hold.
  const uint32_t n = index.edges();
  Big<uint8_t> dropped(n, 0);
  bool any = false;
  for (uint32_t e = 0; e < n; ++e) {
    if (Stopped() || !Wait()) return;
    const VantreEdgeRecord& edge = edges[e];
    bool seen = false;
    for (uint32_t c : {index.ClassOfEnd(e), index.ClassOfEnd(size_t(n) + e)}) {
      for (const uint32_t* j = index.Begin(c); j != index.End(c) && !seen; ++j) {
        const uint32_t other = *j < n ? *j : *j - n;
        seen = other < e && dropped[other] == 0 && SameEdge(edge, edges[other], tolerance_);
      }
    }
    if (seen) dropped[e] = 1;
    any = any || seen;
  }
  // The seeds' order: the kept edges by the key of their first point, each
  // key's in ascending order.
  std::array<uint32_t, kKeys + 1> at{};
  for (uint32_t e = 0; e < n; ++e)
    if (dropped[e] == 0) ++at[size_t(index.KeyOfClass(index.ClassOfEnd(e))) + 1];
  for (int k = 0; k < kKeys; ++k) at[k + 1] += at[k];
  seedOrder_.resize(at[kKeys]);
  for (uint32_t e = 0; e < n; ++e)
    if (dropped[e] == 0) seedOrder_[at[index.KeyOfClass(index.ClassOfEnd(e))]++] = e;
  if (any) index.Drop(std::move(dropped));
}

void VantreConnectivityBuilder::Seed() {
  std::vector<VantreEdgeRecord>& edges = *edges_;
  const auto seed = [&](uint32_t e) {
    if (Stopped() || !Wait()) return false;
    VantreEdgeRecord& edge = edges[e];
    if (edge.chain != nullptr) return true;
    VantreEdgeNode* chain = graph_->NewNode();
    chain->points.Reserve(2);
    chain->points.AppendPoint(edge.first);
    chain->points.AppendPoint(edge.second);
    graph_->AddSeed(chain);
    edge.chain = chain;
    const uint32_t front = EndClass(e, false);
    Grow(chain, front, chain->points.size() == 2 ? EndClass(e, true) : front);
    return true;
  };
  if (!literal_) {
    for (uint32_t e : seedOrder_)
      if (!seed(e)) return;
    return;
  }
  for (int key = 0; key < kKeys; ++key) {
    for (uint32_t e : byFirst_->Key(key))
      if (!seed(e)) return;
  }
}

uint32_t VantreConnectivityBuilder::EndClass(uint32_t edge, bool second) const {
  return points_ ? points_->ClassOfEnd(second ? size_t(points_->edges()) + edge : edge) : kNoClass;
}

void VantreConnectivityBuilder::FindAt(const VantreVector& q, uint32_t cls, std::vector<uint32_t>& freeEdges,
                                       std::vector<uint32_t>& chained) {
  freeEdges.clear();
  chained.clear();
  const auto sort = [&](uint32_t e) {
    if (!Wait()) return false;
    ((*edges_)[e].chain == nullptr ? freeEdges : chained).push_back(e);
    return true;
  };
  if (!Wait()) return;
  if (literal_) {
    const int key = KeyOf(q, true);
    byFirst_->ForEachAt(q, key, sort);
    if (!Wait()) return;
    bySecond_->ForEachAt(q, key, sort);
    return;
  }
  // A chain end is a copy of an edge's point, so it has a class, which the
  // growth follows (and without one there is no list to read).
  const PointIndex& index = *points_;
  assert(cls != kNoClass && index.IsPointOf(cls, q));
  if (cls == kNoClass) return;
  const uint32_t* j = index.Begin(cls);
  const uint32_t* end = index.End(cls);
  // The first points' edges, then the second points'.
  const uint32_t n = index.edges();
  for (; j != end && *j < n; ++j)
    if (!sort(*j)) return;
  if (!Wait()) return;
  for (; j != end; ++j)
    if (!sort(*j - n)) return;
}

void VantreConnectivityBuilder::AttachAtTail(VantreEdgeNode& chain, uint32_t e, uint32_t& backClass) {
  VantreEdgeRecord& edge = (*edges_)[e];
  if (edge.chain != nullptr) {
    chain.LinkAtEnd(edge.chain);
    return;
  }
  const bool firstHere = edge.first.IsEqual(chain.points.back());
  const size_t size = chain.points.size();
  chain.points.AppendPoint(firstHere ? edge.second : edge.first);
  if (chain.points.size() != size) backClass = EndClass(e, firstHere);
  edge.chain = &chain;
}

const VantreVector& VantreConnectivityBuilder::Front(const Frame& frame) const {
  return frame.ahead.empty() ? frame.chain->points.front() : frame.ahead.back();
}

void VantreConnectivityBuilder::Flush(Frame& frame) {
  if (frame.ahead.empty()) return;
  frame.chain->points.PrependReversed(frame.ahead);
  frame.ahead.clear();
}

void VantreConnectivityBuilder::AttachAtHead(Frame& frame, uint32_t e) {
  VantreEdgeNode& chain = *frame.chain;
  VantreEdgeRecord& edge = (*edges_)[e];
  if (edge.chain != nullptr) {
    Flush(frame);
    chain.LinkAtStart(edge.chain);
    return;
  }
  const VantreVector& front = Front(frame);
  const bool firstHere = edge.first.IsEqual(front);
  const VantreVector& p = firstHere ? edge.second : edge.first;
  if (literal_) {
    chain.points.PrependPoint(p);
  } else if (!front.IsEqual(p)) {
    // PrependPoint's test, on the point the chain will start with.
    frame.ahead.push_back(p);
    frame.frontClass = EndClass(e, firstHere);
  }
  edge.chain = &chain;
}

// The growth runs on an explicit stack of frames, one per chain being
// grown, in the order a recursive growth would take: a branch is grown
// whole before its parent looks at its end again.
void VantreConnectivityBuilder::Grow(VantreEdgeNode* seed, uint32_t frontClass, uint32_t backClass) {
  if (Stopped()) return;
  growths_ = 0;
  // Frames are kept from seed to seed, so their lists keep their room.
  size_t depth = 0;
  const auto start = [&](VantreEdgeNode* chain, uint32_t front, uint32_t back) {
    if (depth == frames_.size()) frames_.push_back(std::make_unique<Frame>());
    Frame& frame = *frames_[depth++];
    frame.chain = chain;
    frame.head = false;
    frame.resume = false;
    frame.done = true;
    frame.frontClass = front;
    frame.backClass = back;
    frame.ahead.clear();
    frame.freeEdges.clear();
    frame.chained.clear();
    if (Wait()) FindAt(chain->points.back(), back, frame.freeEdges, frame.chained);
  };
  start(seed, frontClass, backClass);
  while (depth > 0) {
    Frame& frame = *frames_[depth - 1];
    VantreEdgeNode* branch = RunSide(frame);
    if (branch != nullptr) {
      if (!Stopped() && ++growths_ <= kGrowthLimit) start(branch, branchFront_, branchBack_);
      continue;
    }
    if (!frame.head) {
      // The tail is done: the head side comes next.
      frame.head = true;
      frame.resume = false;
      Wait();
      FindAt(frame.chain->points.front(), frame.frontClass, frame.freeEdges, frame.chained);
      continue;
    }
    Flush(frame);
    Wait();
    --depth;
  }
}

VantreEdgeNode* VantreConnectivityBuilder::RunSide(Frame& frame) {
  VantreEdgeNode& u = *frame.chain;
  const auto lookAgain = [&] {
    if (frame.head) {
      FindAt(Front(frame), frame.frontClass, frame.freeEdges, frame.chained);
    } else {
      FindAt(u.points.back(), frame.backClass, frame.freeEdges, frame.chained);
    }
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
    {
      // Room for a link to every other edge meeting here, taken at once.
      VantreNodeLinks& links = frame.head ? u.startLinks : u.endLinks;
      const size_t others = frame.freeEdges.size() + frame.chained.size() - 1;
      if (!frame.chained.empty() && links.capacity() < others) links.reserve(others);
    }
    for (uint32_t e : frame.chained) {
      if (Stopped() || !Wait()) return nullptr;
      VantreEdgeNode* other = edges[e].chain;
      if (other == &u || u.IsLinked(other)) continue;
      frame.done = false;
      if (frame.head) {
        Flush(frame);
        u.LinkAtStart(other);
      } else {
        u.LinkAtEnd(other);
      }
    }
    const size_t free = frame.freeEdges.size();
    if (free >= 2 || (free == 1 && frame.chained.size() > 1)) {
      frame.done = false;
      if (frame.head) Flush(frame);
      VantreEdgeNode* n = frame.head ? u.CreateAtStart(*graph_) : u.CreateAtEnd(*graph_);
      branchFront_ = branchBack_ = frame.head ? frame.frontClass : frame.backClass;
      AttachAtTail(*n, frame.freeEdges.front(), branchBack_);
      n->startLinks.reserve(1 + frame.chained.size());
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
        AttachAtHead(frame, frame.freeEdges.front());
      } else {
        AttachAtTail(u, frame.freeEdges.front(), frame.backClass);
      }
    }
    lookAgain();
    if (frame.done) break;
  }
  return nullptr;
}
