// KS_PolyLineMaker: very many short segments without an object each. The
// segments are grouped by pen (colour bytes, width, line style); each group
// keeps a segment store hashed by the leading digits of x. Drawing joins
// the segments whose ends meet (within the process-wide point tolerance)
// into polylines and consumes the store. The groups can be paged out to the
// page's cache file and are read back at their next use.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "import/sdkapp/src/model/drawable_base.h"
#include "import/sdkapp/src/model/segment_bucket.h"

namespace sdkapp {

// The tolerance of every maker in the process.
float PointTolerance();
void SetPointTolerance(float tolerance);
inline constexpr float kDefaultPointTolerance = 0.001f;

// A colour channel as the maker keeps it: trunc(c x 255) in a byte, values
// outside 0 to 1 wrapping modulo 256.
uint8_t ColorByte(float c);

// A segment as the store keeps it.
struct StoredSegment {
  float x1, y1, x2, y2;
};

// Working memory of drawing, kept across the stores of one drawing so that
// each store reuses what the previous one made room for.
struct PolyDrawBuffers {
  struct Cell {
    int64_t x, y;
    uint8_t table, bucket;
    int32_t begin, end;
  };
  std::vector<int32_t> slots, members, cellOf, segOf;
  std::vector<Cell> cells;
  std::vector<uint8_t> visited;
  std::vector<GenPoint> front, back, line;
};

// Segments in two tables of 99 bucket lists: the start table by the bucket
// of x1, the end table by the bucket of x2. Segments are numbered in the
// order they came; each bucket list holds its segments newest first (new
// entries go to the front), linked through the segment numbers, so a list's
// order is always descending numbers.
class PolySegmentStore {
 public:
  PolySegmentStore();
  PolySegmentStore(const PolySegmentStore&) = delete;
  PolySegmentStore& operator=(const PolySegmentStore&) = delete;

  // Both entries go to the front of their bucket lists (start table by x1,
  // end table by x2); the first segment ever added is where drawing starts.
  void Add(float x1, float y1, float x2, float y2);
  // Joins and draws every segment as polylines, then empties the tables;
  // the extents and the count stay.
  void Draw(IKS_EmfGenerator* g, double ox, double oy, double h, PolyDrawBuffers& buffers);

  int Count() const { return count_; }
  bool Empty() const { return segs_.empty(); }
  float MinX() const { return minX_; }
  float MinY() const { return minY_; }
  float MaxX() const { return maxX_; }
  float MaxY() const { return maxY_; }
  // The start bucket's segments from the front of its list.
  template <class F>
  void ForEachInStartBucket(int bucket, F&& f) const {
    for (int32_t i = startHead_[bucket]; i >= 0; i = startNext_[size_t(i)]) f(segs_[size_t(i)]);
  }
  size_t StartBucketSize(int bucket) const { return startSizes_[bucket]; }

 private:
  void Clear();

  std::vector<StoredSegment> segs_;
  // The next (older) segment in the same start or end bucket, -1 at the end.
  std::vector<int32_t> startNext_, endNext_;
  int32_t startHead_[kSegmentBuckets];
  int32_t endHead_[kSegmentBuckets];
  uint32_t startSizes_[kSegmentBuckets];
  float maxX_ = -1e10f, maxY_ = -1e10f, minX_ = 1e10f, minY_ = 1e10f;
  int count_ = 0;
};

struct PolyPenGroup {
  uint8_t red = 0, green = 0, blue = 0;
  float width = 0;
  int32_t lineStyle = 0;
  PolySegmentStore store;
};

class KS_PolyLineMaker : public DrawableBase<KS_PolyLineMaker, IKS_PolyLineMaker> {
 public:
  // A group past this many segments takes no more (a new group opens).
  static constexpr int kGroupCap = 7000;
  static constexpr float kWidthTolerance = 0.0001f;
  // A cache file already longer than this takes no more maker blocks.
  static constexpr uint64_t kCacheLimit = 104857600;

  KS_PolyLineMaker();
  ~KS_PolyLineMaker() override;

  // (1e10, 1e10, -1e10, -1e10) without segments; S_OK without a box when
  // the paged-out groups cannot be read back.
  HRESULT STDMETHODCALLTYPE get_BoundingBox(IKS_BoundingBox2D** out) override;
  // A maker has no appearance: S_OK and null.
  HRESULT STDMETHODCALLTYPE get_Appearance(IKS_Appearance** out) override;
  // Accepted and ignored: every group carries its own pen.
  HRESULT STDMETHODCALLTYPE put_Appearance(IKS_Appearance* appearance) override;
  HRESULT STDMETHODCALLTYPE get_Type(int* out) override;
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) override;
  HRESULT STDMETHODCALLTYPE SaveOnEmf(IUnknown* g, double ox, double oy, double h) override;

  HRESULT STDMETHODCALLTYPE AddElement(float r, float g, float b, float Width, LineStyle ls, float p1x, float p1y,
                                       float p2x, float p2y) override;
  HRESULT STDMETHODCALLTYPE AddPoints(float r, float g, float b, float Width, LineStyle ls,
                                      _KS_PointStruct* points, int Count) override;
  HRESULT STDMETHODCALLTYPE put_PointTolerance(float tolerance) override;

  // For tests: the groups in list order (read back first when paged out).
  size_t GroupCount();
  bool PagedOut();
  const std::deque<std::unique_ptr<PolyPenGroup>>& GroupsForTesting() const { return groups_; }

 private:
  // With the lock held.
  bool EnsureInMemory();
  bool ReadBack();
  PolyPenGroup& GroupFor(float r, float g, float b, float width, LineStyle ls, bool atFront);

  CRITICAL_SECTION lock_;
  std::deque<std::unique_ptr<PolyPenGroup>> groups_;
  bool pagedOut_ = false;
  std::u16string cacheFile_;
  uint32_t offset_ = 0;
};

}  // namespace sdkapp
