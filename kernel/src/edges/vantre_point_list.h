// VantrePointList: an edge chain's polyline, points in the part's own
// coordinates. Chains join end to end (AppendChain / PrependChain orient
// the other chain and drop the shared point), compare point by point, and
// answer whether they are straight or planar and which plane they lie in.
// Pick tests the chain in screen space as the kernel's edge picks do; Draw
// draws it as a line strip.
//
//   VantrePointList chain;
//   chain.AppendPoint(a);  chain.AppendPoint(b);
//   chain.AppendChain(other);          // other starts or ends at b
//   VantrePlane plane = chain.ComputePlane();
//
// Points are equal within the kernel's global point tolerance
// (VantreVector::IsEqual).
#pragma once

#include <cstddef>
#include <vector>

#include "kernel/src/edges/vantre_plane.h"
#include "kernel/src/math/vantre_vector.h"

class VantreMatrix;
struct IKSGraphics;

// The pick arguments every edge pick of the kernel takes: the eye point and
// the normalised view direction, the cursor in screen units, the pick
// diagonal and the world-to-screen matrix (matrix half only).
struct VantreEdgePick {
  VantreVector eye;
  VantreVector direction;
  float screenX = 0.0f;
  float screenY = 0.0f;
  float diagonal = 1.0f;
  const VantreMatrix* toScreen = nullptr;
};

class VantrePointList {
 public:
  const std::vector<VantreVector>& points() const { return points_; }
  size_t size() const { return points_.size(); }
  bool empty() const { return points_.empty(); }
  const VantreVector& front() const { return points_.front(); }
  const VantreVector& back() const { return points_.back(); }

  // Each adds the point unless it equals the neighbour it would join (an
  // empty chain takes any point).
  void AppendPoint(const VantreVector& p);
  void PrependPoint(const VantreVector& p);
  void Reserve(size_t points) { points_.reserve(points); }
  // Puts the points before the first one, the last of them first (no
  // test against the neighbours: the caller made them a chain).
  void PrependReversed(const std::vector<VantreVector>& points) {
    points_.insert(points_.begin(), points.rbegin(), points.rend());
  }
  bool Contains(const VantreVector& p) const;
  // Same count and equal points in the same order.
  bool IsEqual(const VantrePointList& other) const;
  // Joins other at the end: other either starts where this chain ends, or
  // (assumed, not checked) ends there and is joined reversed.
  void AppendChain(const VantrePointList& other);
  // Joins other at the front: other either starts where this chain starts
  // (its points then come first in reverse), or ends there.
  void PrependChain(const VantrePointList& other);

  // Every segment runs the way of the first one (unit directions within
  // 1e-6 per coordinate); a chain of fewer than three points is straight.
  bool IsStraight() const;
  // The plane of the first segment and the first one that turns away from
  // it; the empty plane for a straight chain.
  VantrePlane ComputePlane() const;
  // Straight, or every point within 0.01 of its plane.
  bool IsPlanar() const;
  // Every point within 0.01 of plane (the empty plane holds every point).
  bool LiesOnPlane(const VantrePlane& plane) const;

  // Whether the cursor lies within 9 / diagonal of the screen image of the
  // segment p-q (screen matrix m); hit is the segment point under it.
  static bool HitSegment(const VantreVector& p, const VantreVector& q, float sx, float sy, float diagonal,
                         const VantreMatrix& m, VantreVector& hit);
  // Picks the chain placed by the drawing matrix `placement`: the segment
  // hit nearest the eye, and on it the point nearest the eye ray.
  bool Pick(const VantreEdgePick& pick, const VantreMatrix& placement, VantreVector& hit) const;

  // Draws the chain as one line strip under the renderer's current matrix;
  // a failing renderer call raises VelComError. Fewer than two points draw
  // nothing.
  void Draw(IKSGraphics& r) const;

 private:
  std::vector<VantreVector> points_;
};
