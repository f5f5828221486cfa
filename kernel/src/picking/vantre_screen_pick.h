// The screen-tolerance rule of the point picks, and the nearest-to-eye
// rule every pick keeps its candidates by.
//
// A world point lies under the pick when its projection (the screen matrix
// rounded to float, row-vector convention, divided by w) is strictly closer
// than 9 / diagonal to the pick point on both axes. Of the points under the
// pick the one nearest to the eye wins; the first one offered is always
// taken and a later one only when strictly nearer, so of equally near points
// the first in walk order stays.
//
//   VantreScreenPick pick(screen, xScreen, yScreen, diagonal, eye);
//   for (const VantreVector& w : candidates) pick.Offer(w);
//   if (pick.picked()) out = pick.best();
//
//   VantreNearest<int> nearest(eye);        // any kind of hit
//   if (nearest.Offer(hitPoint)) keepEdge = i;
#pragma once

#include "kernel/src/math/vantre_vector.h"

// Keeps the hit nearest to the eye (first of equals stays).
class VantreNearestHit {
 public:
  explicit VantreNearestHit(const VantreVector& eye) : eye_(eye) {}
  // True when the point replaced the best (the caller then keeps what goes
  // with it).
  bool Offer(const VantreVector& point) {
    const float d = static_cast<float>(eye_.Distance(point));
    if (picked_ && !(d < best_)) return false;
    picked_ = true;
    best_ = d;
    point_ = point;
    return true;
  }
  // Whether a hit at `point` would win against the kept one.
  bool WouldWin(const VantreVector& point) const {
    return !picked_ || static_cast<float>(eye_.Distance(point)) < best_;
  }
  bool picked() const { return picked_; }
  const VantreVector& best() const { return point_; }
  float bestDistance() const { return best_; }
  const VantreVector& eye() const { return eye_; }

 private:
  VantreVector eye_;
  VantreVector point_;
  float best_ = -10.0f;
  bool picked_ = false;
};

class VantreScreenPick : public VantreNearestHit {
 public:
  VantreScreenPick(const double* screen, float xScreen, float yScreen, float diagonal, const VantreVector& eye);
  // The tolerance test alone.
  bool UnderPick(const VantreVector& world) const;
  // True when the point is under the pick and became the best.
  bool Offer(const VantreVector& world) { return UnderPick(world) && VantreNearestHit::Offer(world); }
  float tolerance() const { return tolerance_; }

 private:
  float m_[16];
  double x_, y_;
  float tolerance_;
};
