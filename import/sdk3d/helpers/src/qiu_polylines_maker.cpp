#include "import/sdk3d/helpers/qiu_polylines_maker.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kBuckets = 99;
// The float nearest to 1e-16, the point tolerance every entity gets.
constexpr float kPointTolerance = 1e-16f;
constexpr int kMoveStipple = 2;
constexpr int kStyleStippleBase = 10;

using Span = Qiu_PolyLineSorter::Span;

int Hash(const Qiu_SortPoint& p) { return Qiu_PointHash(Qiu_Point(p.x, p.y, p.z)); }

// The index of the pieces by (bucket, cell). The stitching looks in the
// bucket of the chain's end for the first unvisited piece whose start (or
// end) is the same point. Here each bucket is split further into cells of
// 2^-14 on every axis, so a query looks at the one to eight cells a point
// within the tolerance can lie in. Every cell keeps its entries (a start
// or an end of a piece) in the order the pieces were added, so the first
// match over those cells is the first match of the bucket. Cells are found
// by a 64-bit hash of (bucket, cell); should two cells share a hash their
// lists merge, still in the order added, and each candidate's kind, bucket
// and point are checked, so the answer stays the same. Visited entries are
// unlinked when a scan meets them, so no entry is passed twice. An entry
// carries its point, so a step touches the cell's slot and the entries it
// passes, and a piece's two entries share one cache line.
class PieceIndex {
 public:
  enum Kind { kStart = 0, kEnd = 1 };

  explicit PieceIndex(const std::vector<Span>& pieces) : pairs_(pieces.size()) {
    const size_t entries = pieces.size() * 2;
    size_t capacity = 16;
    while (capacity < entries - entries / 4) capacity *= 2;
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const Qiu_SortPoint& s = pieces[i].points[0];
      const Qiu_SortPoint& e = pieces[i].points[pieces[i].count - 1];
      pairs_[i].at[kStart] = {s.x, s.y, s.z, -1, static_cast<uint8_t>(Hash(s)), 0};
      pairs_[i].at[kEnd] = {e.x, e.y, e.z, -1, static_cast<uint8_t>(Hash(e)), 0};
      Insert(static_cast<int>(2 * i));
      Insert(static_cast<int>(2 * i + 1));
    }
  }

  bool Visited(int piece) const { return pairs_[piece].at[0].visited != 0; }
  void Visit(int piece) { pairs_[piece].at[0].visited = 1; }
  // The other end of a piece, as the index keeps it.
  Qiu_SortPoint PointOf(int piece, Kind kind) const {
    const Entry& e = pairs_[piece].at[kind];
    return {e.x, e.y, e.z};
  }

  // The first unvisited piece whose `kind` point is the same as `p` and lies
  // in the bucket of `p`; -1 when there is none.
  int Find(Kind kind, const Qiu_SortPoint& p) {
    const int bucket = Hash(p);
    double cells[3][2];
    int counts[3];
    Range(p.x, cells[0], &counts[0]);
    Range(p.y, cells[1], &counts[1]);
    Range(p.z, cells[2], &counts[2]);
    int best = std::numeric_limits<int>::max();
    for (int i = 0; i < counts[0]; ++i)
      for (int j = 0; j < counts[1]; ++j)
        for (int k = 0; k < counts[2]; ++k)
          if (Slot* slot = Lookup(KeyOf(bucket, cells[0][i], cells[1][j], cells[2][k]))) {
            const int found = FirstIn(*slot, kind, p, bucket, best);
            if (found >= 0) best = found;
          }
    return best == std::numeric_limits<int>::max() ? -1 : best;
  }

 private:
  struct Entry {
    double x, y, z;
    int next;
    uint8_t bucket;
    uint8_t visited;  // kept in the start entry
  };
  struct alignas(64) Pair {
    Entry at[2];
  };
  struct Slot {
    uint64_t key = 0;  // 0: free
    int head = -1;
    int tail = -1;
  };

  static constexpr double kCellsPerUnit = 16384.0;
  // Wider than the tolerance, so rounding never hides a neighbour cell.
  static constexpr double kReach = 1.5e-6;

  // The cell of a coordinate; + 0.0 makes -0 and 0 one cell.
  static double Cell(double v) { return std::floor(v * kCellsPerUnit) + 0.0; }
  // The one or two cells a coordinate within the tolerance of v lies in.
  static void Range(double v, double cells[2], int* count) {
    cells[0] = Cell(v - kReach);
    cells[1] = Cell(v + kReach);
    // A NaN or infinite coordinate matches nothing: one lookup is enough.
    *count = std::isfinite(v) && cells[0] != cells[1] ? 2 : 1;
  }
  static uint64_t Mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
  }
  static uint64_t KeyOf(int bucket, double cx, double cy, double cz) {
    uint64_t h = Mix(static_cast<uint64_t>(bucket) + 0x9E3779B97F4A7C15ull);
    h = Mix(h ^ std::bit_cast<uint64_t>(cx));
    h = Mix(h ^ std::bit_cast<uint64_t>(cy));
    h = Mix(h ^ std::bit_cast<uint64_t>(cz));
    return h ? h : 1;
  }
  Entry& EntryOf(int e) { return pairs_[e / 2].at[e % 2]; }
  Slot* Lookup(uint64_t key) {
    for (size_t i = key & mask_;; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.key == key) return &s;
      if (s.key == 0) return nullptr;
    }
  }
  Slot& SlotFor(uint64_t key) {
    size_t i = key & mask_;
    while (slots_[i].key != 0 && slots_[i].key != key) i = (i + 1) & mask_;
    return slots_[i];
  }
  // Doubles the table (the lists move with their slots).
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot& s : old)
      if (s.key != 0) SlotFor(s.key) = s;
  }
  void Insert(int entry) {
    const Entry& p = EntryOf(entry);
    const uint64_t key = KeyOf(p.bucket, Cell(p.x), Cell(p.y), Cell(p.z));
    Slot& s = SlotFor(key);
    if (s.key == 0) {
      s.key = key;
      s.head = s.tail = entry;
      if (++used_ * 10 > slots_.size() * 7) Grow();  // `s` moves: touched no more
      return;
    }
    EntryOf(s.tail).next = entry;
    s.tail = entry;
  }
  // The first unvisited matching piece of the cell below `limit`, or -1.
  int FirstIn(Slot& slot, Kind kind, const Qiu_SortPoint& p, int bucket, int limit) {
    constexpr double t = Qiu_Point::kTolerance;
    int prev = -1;
    for (int e = slot.head; e != -1;) {
      const int piece = e / 2;
      const Entry& entry = EntryOf(e);
      const int following = entry.next;
      if (Visited(piece)) {
        if (prev == -1) slot.head = following;
        else EntryOf(prev).next = following;
        if (slot.tail == e) slot.tail = prev;
        e = following;
        continue;
      }
      if (piece >= limit) return -1;
      if (e % 2 == kind && entry.bucket == bucket && entry.x - p.x < t && p.x - entry.x < t && entry.y - p.y < t &&
          p.y - entry.y < t && entry.z - p.z < t && p.z - entry.z < t)
        return piece;
      prev = e;
      e = following;
    }
    return -1;
  }

  std::vector<Pair> pairs_;
  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t used_ = 0;
};

}  // namespace

// Writes into an ISceneGraph2 (qiu_scene_sink.cpp).
Qiu_LineSink* NewSceneGraphSink(ISceneGraph2* sceneGraph);

int Qiu_PointHash(const Qiu_Point& p) {
  const double sum = std::ceil(p.y) + std::ceil(p.x);
  // 2^63 is exactly representable; anything at or above it (or NaN) does
  // not convert.
  constexpr double kLimit = 9223372036854775808.0;
  const int64_t whole = (sum > -kLimit && sum < kLimit) ? static_cast<int64_t>(sum)
                                                          : std::numeric_limits<int64_t>::min();
  const int remainder = static_cast<int>(whole % kBuckets);
  return remainder < 0 ? -remainder : remainder;
}

void Qiu_ElementList::BeginChain(bool newChain) {
  front_.clear();
  chainBegin_ = entries_.size();
  newChain_ = newChain;
}

void Qiu_ElementList::EndChain() {
  entries_.insert(entries_.begin() + static_cast<ptrdiff_t>(chainBegin_), front_.rbegin(), front_.rend());
  if (entries_.size() > chainBegin_) entries_[chainBegin_].chainStart = newChain_;
  front_.clear();
  chainBegin_ = entries_.size();
}

void Qiu_PolyLineSorter::Add(const Qiu_Point* points, size_t count) {
  if (count == 0) return;
  constexpr size_t kBlock = size_t{1} << 15;
  if (added_.blocks.empty() || added_.size - added_.used < count) {
    const size_t size = std::max(kBlock, count);
    added_.blocks.emplace_back(new Qiu_SortPoint[size]);
    added_.used = 0;
    added_.size = size;
  }
  Qiu_SortPoint* at = added_.blocks.back().get() + added_.used;
  for (size_t i = 0; i < count; ++i) at[i] = {points[i].x, points[i].y, points[i].z};
  added_.used += count;
  added_.pieces.push_back({at, static_cast<uint32_t>(count)});
}

void Qiu_PolyLineSorter::BuildChains(Qiu_ElementList* out) {
  out->Clear();
  builtPieces_ = std::move(added_);
  added_.Clear();
  const std::vector<Span>& pieces = builtPieces_.pieces;
  if (pieces.empty()) return;
  const size_t n = pieces.size();
  out->Reserve(n);
  PieceIndex index(pieces);
  auto startOf = [&](int i) { return index.PointOf(i, PieceIndex::kStart); };
  auto endOf = [&](int i) { return index.PointOf(i, PieceIndex::kEnd); };
  auto place = [&](int i, bool front, bool reversed) {
    index.Visit(i);
    if (front) out->Prepend(pieces[i].points, pieces[i].count, reversed);
    else out->Append(pieces[i].points, pieces[i].count, reversed);
  };

  // The restart order: by the bucket of the start point, then as added.
  std::vector<int> order(n);
  {
    std::vector<int> startOfBucket(kBuckets + 1, 0);
    std::vector<uint8_t> buckets(n);
    for (size_t i = 0; i < n; ++i) {
      buckets[i] = static_cast<uint8_t>(Hash(pieces[i].points[0]));
      ++startOfBucket[buckets[i] + 1];
    }
    for (int b = 0; b < kBuckets; ++b) startOfBucket[b + 1] += startOfBucket[b];
    for (size_t i = 0; i < n; ++i) order[startOfBucket[buckets[i]]++] = static_cast<int>(i);
  }
  size_t cursor = 0;

  int current = 0;  // the first piece added begins the first chain
  bool newChain = false;
  for (;;) {
    out->BeginChain(newChain);
    place(current, false, false);
    Qiu_SortPoint end = endOf(current), start = startOf(current);
    for (;;) {  // forward from the chain's end
      int p = index.Find(PieceIndex::kStart, end);
      if (p >= 0) {
        place(p, false, false);
        end = endOf(p);
        continue;
      }
      p = index.Find(PieceIndex::kEnd, end);
      if (p < 0) break;
      place(p, false, true);
      end = startOf(p);
    }
    for (;;) {  // backward from the chain's start
      int p = index.Find(PieceIndex::kStart, start);
      if (p >= 0) {
        place(p, true, true);
        start = endOf(p);
        continue;
      }
      p = index.Find(PieceIndex::kEnd, start);
      if (p < 0) break;
      place(p, true, false);
      start = startOf(p);
    }
    out->EndChain();
    while (cursor < n && index.Visited(order[cursor])) ++cursor;
    if (cursor == n) break;
    current = order[cursor];
    newChain = true;
  }
}

void Qiu_PolyLineSorter::Write(Qiu_LineSink& sink) {
  BuildChains(&built_);
  if (built_.Entries().empty()) return;

  const int stipple = static_cast<int>(static_cast<int64_t>(colour_.style) + kStyleStippleBase);
  sink.BeginPolyLine(part_);
  sink.SetPointTolerance(part_, kPointTolerance);
  sink.SetPolyLineColor(part_, colour_.r, colour_.g, colour_.b);
  bool first = true;
  float xyz[3];
  auto send = [&](const Qiu_SortPoint& p) {
    xyz[0] = static_cast<float>(p.x);
    xyz[1] = static_cast<float>(p.y);
    xyz[2] = static_cast<float>(p.z);
    sink.AddPolyLinePoint(part_, xyz);
  };
  for (const auto& e : built_.Entries()) {
    auto at = [&](size_t i) -> const Qiu_SortPoint& { return e.points[e.reversed ? e.count - 1 - i : i]; };
    if (e.chainStart) {
      sink.SetPolyLineStipple(part_, kMoveStipple);
      send(at(0));
      sink.SetPolyLineStipple(part_, stipple);
    } else {
      sink.SetPolyLineStipple(part_, stipple);
      if (first) send(at(0));
    }
    for (size_t i = 1; i < e.count; ++i) send(at(i));
    first = false;
  }
  sink.EndPolyLine(part_);
  built_.Clear();
  builtPieces_.Clear();
}

Qiu_PolyLinesMaker::Qiu_PolyLinesMaker(ISceneGraph2* sceneGraph) : sceneGraph_(sceneGraph) {
  if (sceneGraph_) {
    ownSink_ = NewSceneGraphSink(sceneGraph_);
    sink_ = ownSink_.get();
  }
}

Qiu_PolyLinesMaker::Qiu_PolyLinesMaker(Qiu_LineSink* sink) : sink_(sink) {}

bool Qiu_PolyLinesMaker::SetPart(int part) {
  sorters_.clear();
  part_ = part;
  return sink_ != nullptr;
}

void Qiu_PolyLinesMaker::Add(const Qiu_Color& colour, const Qiu_Point* points, size_t count) {
  if (count == 0) return;
  if (points[0] == points[count - 1] && count < 3) return;
  // Piece and point positions are kept in 32 bits.
  if (count > std::numeric_limits<uint32_t>::max() / 2) return;
  auto found = sorters_.find(colour);
  if (found == sorters_.end())
    found = sorters_.emplace(colour, VelPointer<Qiu_PolyLineSorter>(new Qiu_PolyLineSorter(part_, colour))).first;
  found->second->Add(points, count);
}

void Qiu_PolyLinesMaker::AddPolyLine(const Qiu_Color& colour, const Qiu_PolyLine& line) {
  Add(colour, line.Points().data(), line.Count());
}

void Qiu_PolyLinesMaker::AddPolyElement(const Qiu_Color& colour, const Qiu_PolyElement& piece) {
  Add(colour, piece.points.data(), piece.points.size());
}

void Qiu_PolyLinesMaker::AddText(const Qiu_Color& colour, const Qiu_Text& text) {
  for (const Qiu_PolyLine* contour = text.First(); contour; contour = text.Next()) AddPolyLine(colour, *contour);
}

void Qiu_PolyLinesMaker::Flush() {
  if (!sink_) return;
  for (auto& [colour, sorter] : sorters_) sorter->Write(*sink_);
}
