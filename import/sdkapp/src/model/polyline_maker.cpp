#include "import/sdkapp/src/model/polyline_maker.h"

#include <algorithm>
#include <atomic>
#include <cmath>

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

PolySegmentStore::PolySegmentStore() {
  std::fill(std::begin(start_), std::end(start_), nullptr);
  std::fill(std::begin(end_), std::end(end_), nullptr);
  std::fill(std::begin(startSizes_), std::end(startSizes_), size_t{0});
}

void PolySegmentStore::Add(float x1, float y1, float x2, float y2) {
  SegmentEntry& s = pool_.emplace_back(SegmentEntry{x1, y1, x2, y2, nullptr, nullptr, nullptr, 0, true, false});
  SegmentEntry& e = pool_.emplace_back(SegmentEntry{x1, y1, x2, y2, nullptr, nullptr, nullptr, 0, false, false});
  s.partner = &e;
  e.partner = &s;
  const int bs = SegmentBucketIndex(x1), be = SegmentBucketIndex(x2);
  s.bucket = static_cast<uint8_t>(bs);
  e.bucket = static_cast<uint8_t>(be);
  s.next = start_[bs];
  if (s.next) s.next->prev = &s;
  start_[bs] = &s;
  ++startSizes_[bs];
  e.next = end_[be];
  if (e.next) e.next->prev = &e;
  end_[be] = &e;
  if (!current_) current_ = &s;
  maxX_ = std::max({maxX_, x1, x2});
  minX_ = std::min({minX_, x1, x2});
  maxY_ = std::max({maxY_, y1, y2});
  minY_ = std::min({minY_, y1, y2});
  ++count_;
}

void PolySegmentStore::Unlink(SegmentEntry* e) {
  SegmentEntry*& head = e->inStart ? start_[e->bucket] : end_[e->bucket];
  if (e->prev)
    e->prev->next = e->next;
  else
    head = e->next;
  if (e->next) e->next->prev = e->prev;
  e->prev = e->next = nullptr;
  if (e->inStart) --startSizes_[e->bucket];
}

void PolySegmentStore::Visit(SegmentEntry* e) {
  e->visited = e->partner->visited = true;
  Unlink(e);
  Unlink(e->partner);
}

void PolySegmentStore::Clear() {
  std::fill(std::begin(start_), std::end(start_), nullptr);
  std::fill(std::begin(end_), std::end(end_), nullptr);
  std::fill(std::begin(startSizes_), std::end(startSizes_), size_t{0});
  std::deque<SegmentEntry>().swap(pool_);
  current_ = nullptr;
}

void PolySegmentStore::Draw(IKS_EmfGenerator* g, double ox, double oy, double h) {
  if (!current_) return;
  const float tol = PointTolerance();
  const auto map = [&](float x, float y) {
    return GenPoint{static_cast<float>(x - ox), static_cast<float>(h - (y - oy))};
  };
  // The sequence grows at both ends: `front` holds the points put before
  // the start, nearest first; `back` the start and what follows.
  std::vector<GenPoint> front, back, line;
  int cursor = 0;  // start buckets before it are empty
  SegmentEntry* s = current_;
  while (s) {
    front.clear();
    back.clear();
    back.push_back(map(s->x1, s->y1));
    back.push_back(map(s->x2, s->y2));
    Visit(s);
    SegmentEntry* candidate = nullptr;
    // One walk of a bucket for the point (cx, cy): the first entry whose
    // start (start table) or end (end table) meets it.
    const auto walk = [&](SegmentEntry* head, bool matchStart, float cx, float cy) -> SegmentEntry* {
      for (SegmentEntry* e = head; e; e = e->next) {
        const float ex = matchStart ? e->x1 : e->x2, ey = matchStart ? e->y1 : e->y2;
        if (std::fabs(ex - cx) < tol && std::fabs(ey - cy) < tol) return e;
        if (!candidate) candidate = e;
      }
      return nullptr;
    };
    // Forward from the end of s.
    float cx = s->x2, cy = s->y2;
    for (;;) {
      const int k = SegmentBucketIndex(cx);
      if (SegmentEntry* e = walk(start_[k], true, cx, cy)) {
        Visit(e);
        back.push_back(map(e->x2, e->y2));
        cx = e->x2, cy = e->y2;
      } else if (SegmentEntry* e2 = walk(end_[k], false, cx, cy)) {
        Visit(e2);
        back.push_back(map(e2->x1, e2->y1));
        cx = e2->x1, cy = e2->y1;
      } else {
        break;
      }
    }
    if (candidate && candidate->visited) candidate = nullptr;
    // Backward from the start of s.
    cx = s->x1, cy = s->y1;
    for (;;) {
      const int k = SegmentBucketIndex(cx);
      if (SegmentEntry* e = walk(start_[k], true, cx, cy)) {
        Visit(e);
        front.push_back(map(e->x2, e->y2));
        cx = e->x2, cy = e->y2;
      } else if (SegmentEntry* e2 = walk(end_[k], false, cx, cy)) {
        Visit(e2);
        front.push_back(map(e2->x1, e2->y1));
        cx = e2->x1, cy = e2->y1;
      } else {
        break;
      }
    }
    line.clear();
    line.reserve(front.size() + back.size());
    line.insert(line.end(), front.rbegin(), front.rend());
    line.insert(line.end(), back.begin(), back.end());
    g->DrawPolyline(line.data(), static_cast<int>(line.size()));
    // The next start.
    if (candidate && !candidate->visited) {
      s = candidate;
    } else {
      s = nullptr;
      for (; cursor < kSegmentBuckets; ++cursor) {
        if (start_[cursor]) {
          s = start_[cursor];
          break;
        }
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

bool KS_PolyLineMaker::ReadBack() {
  CacheReader r;
  if (!r.Open(cacheFile_, offset_)) return false;
  uint32_t groups = 0;
  if (!r.Get(&groups)) return false;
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
    groups_.push_back(std::move(group));  // groups read whole stay on failure later
  }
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
    for (const std::unique_ptr<PolyPenGroup>& group : groups_) {
      g->SetColor(group->red, group->green, group->blue);
      g->SetPen(group->lineStyle, group->width, 0, 0, nullptr);
      group->store.Draw(g.Get(), ox, oy, h);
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
        group->store.ForEachInStartBucket(b, [&](const SegmentEntry& e) {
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
