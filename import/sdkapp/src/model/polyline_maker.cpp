#include "import/sdkapp/src/model/polyline_maker.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>

#include "import/sdkapp/src/model/cache_file.h"
#include "platform/com/com_guard.h"

namespace sdkapp {

namespace {
std::atomic<float> g_tolerance{kDefaultPointTolerance};

#pragma pack(push, 1)
struct PenRecord {
  uint8_t red, green, blue;
  float width;
  int32_t lineStyle;
};
struct SegmentRecord {
  float x1, y1, x2, y2;
};
#pragma pack(pop)
static_assert(sizeof(PenRecord) == 11);
static_assert(sizeof(SegmentRecord) == 16);
}  // namespace

float PointTolerance() { return g_tolerance.load(std::memory_order_relaxed); }
void SetPointTolerance(float tolerance) { g_tolerance.store(tolerance, std::memory_order_relaxed); }

uint8_t ColorByte(float c) {
  const double v = std::trunc(static_cast<double>(c) * 255.0);
  if (!std::isfinite(v) || std::fabs(v) > 9.0e18) return 0;
  return static_cast<uint8_t>(static_cast<int64_t>(v) & 0xFF);
}

// ---- segment store ------------------------------------------------------

namespace {

// Where the ends of a store's segments lie, to find the newest unvisited
// segment whose start (start table) or end (end table) meets a point within
// the tolerance, among the entries of one bucket. Ends fall in square cells
// four tolerances wide, keyed by table, bucket and cell. A point's matches
// lie in its own cell or in the neighbour on the side its place within the
// cell is nearer to: they are less than a quarter of a cell away, and the
// scaled coordinates carry an error of at most 1/16 of a cell (they are
// clamped to +-2^47, where a double still holds them to 2^-5). Each cell's
// members are compacted as visited ones are met, so a search costs about
// the live entries of at most four cells.
class EndIndex {
 public:
  using Cell = PolyDrawBuffers::Cell;

  EndIndex(const std::vector<StoredSegment>& segs, const int32_t* startHead, const std::vector<int32_t>& startNext,
           const int32_t* endHead, const std::vector<int32_t>& endNext, float tolerance, PolyDrawBuffers& buffers)
      : segs_(segs), tol_(tolerance), slots_(buffers.slots), cells_(buffers.cells), members_(buffers.members) {
    // A tolerance that is not a positive number meets nothing.
    if (!(tolerance > 0)) return;
    enabled_ = true;
    scale_ = 1.0 / (4.0 * static_cast<double>(tolerance));
    const size_t entries = 2 * segs.size();
    size_t slots = 16;
    while (slots < 2 * entries) slots *= 2;
    slots_.assign(slots, -1);
    mask_ = slots - 1;
    cells_.clear();
    cells_.reserve(entries);
    std::vector<int32_t>& cellOf = buffers.cellOf;
    std::vector<int32_t>& segOf = buffers.segOf;
    cellOf.clear();
    segOf.clear();
    cellOf.reserve(entries);
    segOf.reserve(entries);
    for (int table = 0; table < 2; ++table) {
      const int32_t* head = table == 0 ? startHead : endHead;
      const std::vector<int32_t>& next = table == 0 ? startNext : endNext;
      for (int b = 0; b < kSegmentBuckets; ++b)
        for (int32_t i = head[b]; i >= 0; i = next[size_t(i)]) {
          const StoredSegment& seg = segs[size_t(i)];
          const float x = table == 0 ? seg.x1 : seg.x2, y = table == 0 ? seg.y1 : seg.y2;
          cellOf.push_back(FindOrAdd(CellOf(Scaled(x)), CellOf(Scaled(y)), table, b));
          segOf.push_back(i);
        }
    }
    // The members of each cell side by side.
    for (int32_t c : cellOf) ++cells_[size_t(c)].end;
    int32_t at = 0;
    for (Cell& cell : cells_) {
      cell.begin = at;
      at += cell.end;
      cell.end = cell.begin;
    }
    members_.resize(entries);
    for (size_t e = 0; e < entries; ++e) members_[size_t(cells_[size_t(cellOf[e])].end++)] = segOf[e];
  }

  // The newest unvisited segment of the table's bucket whose end meets
  // (px, py), -1 when none does.
  int32_t Find(int table, int bucket, float px, float py, const std::vector<uint8_t>& visited) {
    if (!enabled_) return -1;
    const double ax = Scaled(px), ay = Scaled(py);
    const int64_t cx = CellOf(ax), cy = CellOf(ay);
    const int64_t sideX = Side(ax, cx), sideY = Side(ay, cy);
    int32_t best = -1;
    for (int64_t dx = 0; dx <= 1; ++dx) {
      if (dx && !sideX) break;
      for (int64_t dy = 0; dy <= 1; ++dy) {
        if (dy && !sideY) break;
        const int32_t id = Lookup(cx + dx * sideX, cy + dy * sideY, table, bucket);
        if (id < 0) continue;
        Cell& cell = cells_[size_t(id)];
        for (int32_t j = cell.begin; j < cell.end;) {
          const int32_t s = members_[size_t(j)];
          if (visited[size_t(s)]) {
            members_[size_t(j)] = members_[size_t(--cell.end)];
            continue;
          }
          ++j;
          if (s <= best) continue;
          const StoredSegment& seg = segs_[size_t(s)];
          const float ex = table == 0 ? seg.x1 : seg.x2, ey = table == 0 ? seg.y1 : seg.y2;
          if (std::fabs(ex - px) < tol_ && std::fabs(ey - py) < tol_) best = s;
        }
      }
    }
    return best;
  }

 private:
  static constexpr double kLimit = 140737488355328.0;  // 2^47

  double Scaled(float v) const {
    double a = static_cast<double>(v) * scale_;
    if (!(a > -kLimit)) a = -kLimit;  // also NaN, which meets nothing
    if (a > kLimit) a = kLimit;
    return a;
  }
  static int64_t CellOf(double a) { return static_cast<int64_t>(std::floor(a)); }
  // -1 or +1: the neighbour a match may lie in; 0 in the middle of a cell.
  static int64_t Side(double a, int64_t cell) {
    const double frac = a - static_cast<double>(cell);
    return frac < 0.5 ? -1 : (frac > 0.5 ? 1 : 0);
  }
  size_t Slot(int64_t x, int64_t y, int table, int bucket) const {
    uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= (static_cast<uint64_t>(y) + (uint64_t(bucket) << 1 | uint64_t(table))) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<size_t>(h & mask_);
  }
  static bool Same(const Cell& c, int64_t x, int64_t y, int table, int bucket) {
    return c.x == x && c.y == y && c.table == table && c.bucket == bucket;
  }
  int32_t Lookup(int64_t x, int64_t y, int table, int bucket) const {
    for (size_t i = Slot(x, y, table, bucket);; i = (i + 1) & mask_) {
      const int32_t id = slots_[i];
      if (id < 0) return -1;
      if (Same(cells_[size_t(id)], x, y, table, bucket)) return id;
    }
  }
  int32_t FindOrAdd(int64_t x, int64_t y, int table, int bucket) {
    for (size_t i = Slot(x, y, table, bucket);; i = (i + 1) & mask_) {
      const int32_t id = slots_[i];
      if (id < 0) {
        slots_[i] = static_cast<int32_t>(cells_.size());
        cells_.push_back(Cell{x, y, uint8_t(table), uint8_t(bucket), 0, 0});
        return slots_[i];
      }
      if (Same(cells_[size_t(id)], x, y, table, bucket)) return id;
    }
  }

  const std::vector<StoredSegment>& segs_;
  float tol_;
  bool enabled_ = false;
  double scale_ = 0;
  std::vector<int32_t>& slots_;
  std::vector<Cell>& cells_;
  std::vector<int32_t>& members_;
  size_t mask_ = 0;
};

}  // namespace

PolySegmentStore::PolySegmentStore() {
  std::fill(std::begin(startHead_), std::end(startHead_), -1);
  std::fill(std::begin(endHead_), std::end(endHead_), -1);
  std::fill(std::begin(startSizes_), std::end(startSizes_), 0u);
}

void PolySegmentStore::Add(float x1, float y1, float x2, float y2) {
  const size_t n = segs_.size();
  if (n >= size_t(INT32_MAX)) throw std::bad_alloc();
  if (n == segs_.capacity()) {
    // Room in all three arrays first, so a failure leaves them in step.
    const size_t room = std::max<size_t>(16, std::min<size_t>(2 * n, size_t(INT32_MAX)));
    segs_.reserve(room);
    startNext_.reserve(room);
    endNext_.reserve(room);
  }
  const int i = static_cast<int>(n);
  const int bs = SegmentBucketIndex(x1), be = SegmentBucketIndex(x2);
  segs_.push_back(StoredSegment{x1, y1, x2, y2});
  startNext_.push_back(startHead_[bs]);
  startHead_[bs] = i;
  ++startSizes_[bs];
  endNext_.push_back(endHead_[be]);
  endHead_[be] = i;
  maxX_ = std::max({maxX_, x1, x2});
  minX_ = std::min({minX_, x1, x2});
  maxY_ = std::max({maxY_, y1, y2});
  minY_ = std::min({minY_, y1, y2});
  ++count_;
}

void PolySegmentStore::Clear() {
  std::fill(std::begin(startHead_), std::end(startHead_), -1);
  std::fill(std::begin(endHead_), std::end(endHead_), -1);
  std::fill(std::begin(startSizes_), std::end(startSizes_), 0u);
  std::vector<StoredSegment>().swap(segs_);
  std::vector<int32_t>().swap(startNext_);
  std::vector<int32_t>().swap(endNext_);
}

// Each line starts at a segment and grows forward from its end, then
// backward from its start: at the current point, the first entry of the
// point's start bucket (newest first) whose start meets it, else the first
// of its end bucket whose end meets it. The first unvisited entry seen by a
// walk that it did not take is the candidate for the next line's start.
// Bucket lists are in descending segment numbers, so "first in the walk"
// is the newest, which the end index finds without walking.
void PolySegmentStore::Draw(IKS_EmfGenerator* g, double ox, double oy, double h, PolyDrawBuffers& buffers) {
  if (segs_.empty()) return;
  const float tol = PointTolerance();
  EndIndex index(segs_, startHead_, startNext_, endHead_, endNext_, tol, buffers);
  std::vector<uint8_t>& visited = buffers.visited;
  visited.assign(segs_.size(), 0);
  const auto map = [&](float x, float y) {
    return GenPoint{static_cast<float>(x - ox), static_cast<float>(h - (y - oy))};
  };
  // The first unvisited entry of a bucket list; visited entries at the
  // front are dropped for good.
  const auto head = [&](int32_t* heads, const std::vector<int32_t>& next, int bucket) {
    int32_t& i = heads[bucket];
    while (i >= 0 && visited[size_t(i)]) i = next[size_t(i)];
    return i;
  };
  // The sequence grows at both ends: `front` holds the points put before
  // the start, nearest first; `back` the start and what follows.
  std::vector<GenPoint>& front = buffers.front;
  std::vector<GenPoint>& back = buffers.back;
  std::vector<GenPoint>& line = buffers.line;
  int cursor = 0;  // start buckets before it are empty
  int32_t s = 0;   // the first segment added
  while (s >= 0) {
    const StoredSegment first = segs_[size_t(s)];
    front.clear();
    back.clear();
    back.push_back(map(first.x1, first.y1));
    back.push_back(map(first.x2, first.y2));
    visited[size_t(s)] = 1;
    int32_t candidate = -1;
    // One walk of bucket k of a table for (cx, cy): the match, and the
    // candidate from the walk's first entry when that is not the match.
    const auto walk = [&](int table, int k, float cx, float cy) -> int32_t {
      const int32_t top = table == 0 ? head(startHead_, startNext_, k) : head(endHead_, endNext_, k);
      if (top < 0) return -1;
      const int32_t match = index.Find(table, k, cx, cy, visited);
      if (candidate < 0 && match != top) candidate = top;
      return match;
    };
    // Extends from (cx, cy) while a segment meets the current point.
    const auto extend = [&](float cx, float cy, std::vector<GenPoint>& out) {
      for (;;) {
        const int k = SegmentBucketIndex(cx);
        int32_t e = walk(0, k, cx, cy);
        if (e >= 0) {
          visited[size_t(e)] = 1;
          cx = segs_[size_t(e)].x2, cy = segs_[size_t(e)].y2;
        } else if ((e = walk(1, k, cx, cy)) >= 0) {
          visited[size_t(e)] = 1;
          cx = segs_[size_t(e)].x1, cy = segs_[size_t(e)].y1;
        } else {
          break;
        }
        out.push_back(map(cx, cy));
      }
    };
    extend(first.x2, first.y2, back);
    if (candidate >= 0 && visited[size_t(candidate)]) candidate = -1;
    extend(first.x1, first.y1, front);
    line.clear();
    line.reserve(front.size() + back.size());
    line.insert(line.end(), front.rbegin(), front.rend());
    line.insert(line.end(), back.begin(), back.end());
    g->DrawPolyline(line.data(), static_cast<int>(line.size()));
    // The next start.
    if (candidate >= 0 && !visited[size_t(candidate)]) {
      s = candidate;
    } else {
      s = -1;
      for (; cursor < kSegmentBuckets; ++cursor) {
        if ((s = head(startHead_, startNext_, cursor)) >= 0) break;
      }
    }
  }
  Clear();
}

// ---- maker ----------------------------------------------------------------

KS_PolyLineMaker::KS_PolyLineMaker() { InitializeCriticalSection(&lock_); }
KS_PolyLineMaker::~KS_PolyLineMaker() {
  groups_.clear();
  DeleteCriticalSection(&lock_);
}

HRESULT KS_PolyLineMaker::get_Type(int* out) {
  if (!out) return E_POINTER;
  *out = kDrawablePolyLineMaker;
  return S_OK;
}

HRESULT KS_PolyLineMaker::get_Appearance(IKS_Appearance** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return S_OK;
}

// Every group draws with its own pen, so an appearance has nothing to say.
HRESULT KS_PolyLineMaker::put_Appearance(IKS_Appearance*) { return S_OK; }

HRESULT KS_PolyLineMaker::put_PointTolerance(float tolerance) {
  SetPointTolerance(tolerance);
  return S_OK;
}

size_t KS_PolyLineMaker::GroupCount() {
  SectionHold hold(lock_);
  return groups_.size();
}

bool KS_PolyLineMaker::PagedOut() {
  SectionHold hold(lock_);
  return pagedOut_;
}

bool KS_PolyLineMaker::EnsureInMemory() { return !pagedOut_ || ReadBack(); }

// All or nothing: a block that does not read back whole adds no group, so
// a later use reads it again from its start instead of adding the groups
// it had read a second time.
bool KS_PolyLineMaker::ReadBack() {
  CacheReader r;
  if (!r.Open(cacheFile_, offset_)) return false;
  uint32_t groups = 0;
  if (!r.Get(&groups)) return false;
  std::deque<std::unique_ptr<PolyPenGroup>> read;
  for (uint32_t i = 0; i < groups; ++i) {
    PenRecord pen{};
    if (!r.Read(&pen, sizeof pen)) return false;
    auto group = std::make_unique<PolyPenGroup>();
    group->red = pen.red, group->green = pen.green, group->blue = pen.blue;
    group->width = pen.width;
    group->lineStyle = pen.lineStyle;
    for (int b = 0; b < kSegmentBuckets; ++b) {
      uint32_t n = 0;
      if (!r.Get(&n)) return false;
      for (uint32_t k = 0; k < n; ++k) {
        SegmentRecord seg{};
        if (!r.Read(&seg, sizeof seg)) return false;
        group->store.Add(seg.x1, seg.y1, seg.x2, seg.y2);
      }
    }
    read.push_back(std::move(group));
  }
  for (auto& group : read) groups_.push_back(std::move(group));
  pagedOut_ = false;
  return true;
}

PolyPenGroup& KS_PolyLineMaker::GroupFor(float r, float g, float b, float width, LineStyle ls, bool atFront) {
  const uint8_t red = ColorByte(r), green = ColorByte(g), blue = ColorByte(b);
  PolyPenGroup* found = nullptr;
  for (const std::unique_ptr<PolyPenGroup>& group : groups_) {
    if (group->red == red && group->green == green && group->blue == blue && group->lineStyle == ls &&
        std::fabs(group->width - width) < kWidthTolerance) {
      found = group.get();
      break;
    }
  }
  if (found && found->store.Count() <= kGroupCap) return *found;
  auto group = std::make_unique<PolyPenGroup>();
  group->red = red, group->green = green, group->blue = blue;
  group->width = width;
  group->lineStyle = ls;
  PolyPenGroup& made = *group;
  if (atFront)
    groups_.push_front(std::move(group));
  else
    groups_.push_back(std::move(group));
  return made;
}

HRESULT KS_PolyLineMaker::AddElement(float r, float g, float b, float Width, LineStyle ls, float p1x, float p1y,
                                     float p2x, float p2y) {
  return ks::Guarded([&] {
    SectionHold hold(lock_);
    if (!EnsureInMemory()) return S_OK;
    GroupFor(r, g, b, Width, ls, /*atFront=*/true).store.Add(p1x, p1y, p2x, p2y);
    pagedOut_ = false;
    return S_OK;
  });
}

HRESULT KS_PolyLineMaker::AddPoints(float r, float g, float b, float Width, LineStyle ls, _KS_PointStruct* points,
                                    int Count) {
  return ks::Guarded([&] {
    SectionHold hold(lock_);
    if (!EnsureInMemory()) return S_OK;
    PolyPenGroup& group = GroupFor(r, g, b, Width, ls, /*atFront=*/false);
    if (points) {
      for (int i = 0; i + 1 < Count; ++i)
        group.store.Add(static_cast<float>(points[i].x), static_cast<float>(points[i].y),
                        static_cast<float>(points[i + 1].x), static_cast<float>(points[i + 1].y));
    }
    pagedOut_ = false;
    return S_OK;
  });
}

HRESULT KS_PolyLineMaker::get_BoundingBox(IKS_BoundingBox2D** out) {
  if (!out) return E_POINTER;
  return ks::Guarded([&] {
    SectionHold hold(lock_);
    if (!EnsureInMemory()) return S_OK;
    double minX = 1e10, minY = 1e10, maxX = -1e10, maxY = -1e10;
    for (const std::unique_ptr<PolyPenGroup>& group : groups_) {
      minX = std::min(minX, static_cast<double>(group->store.MinX()));
      minY = std::min(minY, static_cast<double>(group->store.MinY()));
      maxX = std::max(maxX, static_cast<double>(group->store.MaxX()));
      maxY = std::max(maxY, static_cast<double>(group->store.MaxY()));
    }
    return HandOutBox(minX, minY, maxX, maxY, out);
  });
}

HRESULT KS_PolyLineMaker::SaveOnEmf(IUnknown* generator, double ox, double oy, double h) {
  ks::ComPtr<IKS_EmfGenerator> g = GeneratorOf(generator);
  if (!g) return S_OK;
  return ks::Guarded([&] {
    SectionHold hold(lock_);
    if (!EnsureInMemory()) return S_OK;
    PolyDrawBuffers buffers;
    for (const std::unique_ptr<PolyPenGroup>& group : groups_) {
      g->SetColor(group->red, group->green, group->blue);
      g->SetPen(group->lineStyle, group->width, 0, 0, nullptr);
      group->store.Draw(g.Get(), ox, oy, h, buffers);
    }
    return S_OK;
  });
}

HRESULT KS_PolyLineMaker::SaveDataOnCache(BSTR fileName) {
  if (!TryEnterCriticalSection(&lock_)) return S_OK;  // in use: page nothing this time
  SectionHold hold(lock_, kAdopt);
  return ks::Guarded([&] {
    if (pagedOut_ || groups_.empty() || !fileName) return S_OK;
    cacheFile_ = std::u16string(ks::BstrView(fileName));
    CacheWriter w;
    uint32_t offset = 0;
    uint64_t size = 0;
    if (!w.Open(cacheFile_, &offset, &size)) return S_OK;
    if (size > kCacheLimit) {
      offset_ = 0;
      return S_OK;  // the writer closes the file
    }
    w.Put(static_cast<uint32_t>(groups_.size()));
    for (const std::unique_ptr<PolyPenGroup>& group : groups_) {
      const PenRecord pen{group->red, group->green, group->blue, group->width, group->lineStyle};
      w.Write(&pen, sizeof pen);
      for (int b = 0; b < kSegmentBuckets; ++b) {
        w.Put(static_cast<uint32_t>(group->store.StartBucketSize(b)));
        group->store.ForEachInStartBucket(b, [&](const StoredSegment& e) {
          const SegmentRecord seg{e.x1, e.y1, e.x2, e.y2};
          w.Write(&seg, sizeof seg);
        });
      }
    }
    if (!w.Close()) return S_OK;  // the partial block stays unused
    offset_ = offset;
    groups_.clear();
    pagedOut_ = true;
    return S_OK;
  });
}

}  // namespace sdkapp
