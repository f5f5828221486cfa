// The snap points of a metafile drawable: a walk over the metafile's
// records that keeps a small model of the GDI coordinate state (mapping
// mode, window and viewport, world transform, header, clip flag), turns the
// characteristic points of lines, rectangles and ellipses into image
// coordinates, follows metafiles embedded as EMF+ images, and sorts the
// points into a square grid so a query looks at nine cells only.
//
//   PlvSnapGrid grid = PlvBuildSnapGrid(emfBytes, imageWidth, imageHeight);
//   PlvPoint hit;
//   if (grid.Nearest(x, y, PlvSnapPlacement{...}, &hit)) ...   // page millimetres
//
// The walk keeps its state in the call (two drawables may build at once).
// A dual file's EMF fallback is passed over (so points are not doubled),
// except the records after an EMF+ GetDC. A zero bounds, frame or extent
// gives the scale 1; non-finite points are dropped; at most 2^24 points are
// kept; embedded metafiles nest at most 8 levels deep. A record too short
// for what it claims is skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gdi/emf_records.h"
#include "viewer2d/src/drawables/plv_point.h"
#include "viewer2d/src/drawables/plv_snap_buckets.h"

namespace plover {

// How a state maps record points, fixed while the state does not change:
// (x - shift) then window, scale and viewport, then the world matrix
// unless a clip is selected.
struct PlvPointMapping {
  float flipY = 1;
  float shiftX = 0, shiftY = 0, sx = 1, sy = 1;
  float windowX = 0, windowY = 0, viewportX = 0, viewportY = 0;
  bool world = true;
  float m[6] = {1, 0, 0, 1, 0, 0};

  // The world matrix's part: none (a clip is selected), the identity, or
  // another matrix.
  enum class World { kNone, kIdentity, kOther };
  World Kind() const;

  PlvPoint Apply(float x, float y) const { return world ? ApplyWith<World::kOther>(x, y) : ApplyWith<World::kNone>(x, y); }
  // Apply with the world matrix's part fixed, for loops over many points.
  // The identity's product (q * 1 + r * 0 + 0) is q + 0 for every point
  // that stays finite (a -0 turns +0), without the multiplications.
  template <World kWorld>
  PlvPoint ApplyWith(float x, float y) const {
    y *= flipY;
    const float qx = (x - shiftX - windowX) * sx + viewportX, qy = (y - shiftY - windowY) * sy + viewportY;
    if (kWorld == World::kNone) return {qx, qy};
    if (kWorld == World::kIdentity) return {qx + 0.0f, qy + 0.0f};
    return {qx * m[0] + qy * m[2] + m[4], qx * m[1] + qy * m[3] + m[5]};
  }
};

// The coordinate state of one walk, and what it collected.
struct PlvMetafileState {
  // (x', y') = (x m11 + y m21 + dx, x m12 + y m22 + dy).
  float world[6] = {1, 0, 0, 1, 0, 0};
  PlvPoint windowOrg{}, windowExt{}, viewportOrg{}, viewportExt{}, current{};
  ks::emf::Header header{};
  bool headerSeen = false;
  bool plusHeaderSeen = false;
  bool clip = false;
  int mapMode = 0;
  float src[4] = {0, 0, 0, 0};   // x, y, width, height (embedded images)
  float dest[4] = {0, 0, 0, 0};
  std::vector<uint8_t> embedded;  // the embedded metafile's bytes
  std::vector<PlvPoint> points;
  std::vector<PlvMetafileState> images;

  // A record point in image coordinates under this state.
  PlvPoint MapPoint(float x, float y) const { return Mapping().Apply(x, y); }
  PlvPointMapping Mapping() const;
};

// What the walk counts (for the record printer and tests).
struct PlvSnapWalkCounts {
  size_t records = 0;   // handed to the walk
  size_t fallback = 0;  // a dual file's EMF records passed over
  size_t damaged = 0;   // too short for their claim
};

// Walks an enhanced metafile into `state` (its initial values set by the
// caller); false when the bytes are no metafile.
bool PlvWalkMetafile(std::span<const uint8_t> bytes, PlvMetafileState& state, PlvSnapWalkCounts* counts = nullptr);

// The drawable's placement: image coordinates to page millimetres.
struct PlvSnapPlacement {
  float imageWidth = 0, imageHeight = 0;  // the metafile's size
  float x = 0, y = 0, width = 0, height = 0;  // the drawable's rectangle
};

namespace snapwalk_detail {
class SnapPoints;
}

class PlvSnapGrid;
// The whole build: the walk with the drawable's initial state (viewport
// extent = the image size), the embedded images, and the grid.
PlvSnapGrid PlvBuildSnapGrid(std::span<const uint8_t> bytes, float imageWidth, float imageHeight,
                             PlvSnapWalkCounts* counts = nullptr);

class PlvSnapGrid {
 public:
  static constexpr size_t kMaxPoints = size_t{1} << 24;
  static constexpr size_t kMaxCells = 50;  // a side's
  // n = points / 1000, from 1 to 50; points outside the image are dropped.
  void Build(const std::vector<PlvPoint>& points, float imageWidth, float imageHeight);
  bool Empty() const { return n_ == 0; }
  int Cells() const { return n_; }
  size_t PointCount() const;
  // The nearest point of the nine cells around (x, y) (page millimetres),
  // in page millimetres; false with nothing within 2 mm of the drawable's
  // rectangle or no point in those cells. Ties keep the first met (lower
  // column, then lower row, then insertion order).
  bool Nearest(float x, float y, const PlvSnapPlacement& at, PlvPoint* out) const;
  void Clear() {
    n_ = 0;
    count_ = 0;
    buckets_.Clear();
  }

 private:
  friend PlvSnapGrid PlvBuildSnapGrid(std::span<const uint8_t>, float, float, PlvSnapWalkCounts*);
  // Takes the points' buckets, as they are when the walk filled them for
  // the side the points' count gives.
  void Build(snapwalk_detail::SnapPoints&& points, float imageWidth, float imageHeight);

  int n_ = 0;
  float cellWidth_ = 1, cellHeight_ = 1;
  size_t count_ = 0;  // the points inside
  // The points bucket by bucket (snapwalk_detail::CellRule), each bucket's
  // in walk order, the outside's last (never read).
  snapwalk_detail::SnapBuckets buckets_;
};

}  // namespace plover
