/*
 * Computes the angle, segment and box tests the picks build on, mostly in float and without any
 * state. SegmentPickTest projects both ends to the screen and measures there, while LineHitsBox
 * works in the coordinates it is given, so line and box must share one space.
 */
#include "kernel/src/picking/vantre_pick_geometry.h"

#include <cmath>
#include <initializer_list>

namespace vantre {

namespace {

float PickDot(const VantreVector& u, const VantreVector& v) { return u.x * v.x + u.y * v.y + u.z * v.z; }

struct ScreenPoint {
  float x, y;
};

ScreenPoint Project(const VantreVector& p, const double* m) {
  const float w = static_cast<float>(m[15] + p.x * m[3] + p.y * m[7] + p.z * m[11]);
  return {static_cast<float>(m[12] + p.x * m[0] + p.y * m[4] + p.z * m[8]) / w,
          static_cast<float>(m[13] + p.x * m[1] + p.y * m[5] + p.z * m[9]) / w};
}

// Absorbs rounding where a line meets a face right at its border: 1.00005 passes for an upper
// bound of 1, 1.0002 does not.
constexpr float kBoxMargin = 0.0001f;

bool Within(float v, float lo, float hi) { return lo - kBoxMargin <= v && v <= hi + kBoxMargin; }

}  // namespace

float AngleBetween(const VantreVector& u, const VantreVector& v) {
  const float x = PickDot(u, v);
  // The largest float below 1 is about 0.99999994, so in effect this catches 1 and any overshoot
  // from rounding, for which acos would give NaN.
  if (x > 0.999999999999) return 0.0f;
  if (x < -0.999999999999) return 180.0f;
  return static_cast<float>(std::acos(x) * 57.29577951308232);
}

float TurnAngle(const VantreVector& u, const VantreVector& v) {
  const float x = PickDot(u, v);
  if (x >= 1.0f) return 0.0f;
  if (x <= -1.0f) return 179.0f;
  return AngleBetween(u, v);
}

bool SegmentPickTest(const VantreVector& p0, const VantreVector& p1, const double* screen, float px, float py,
                     float scale, VantreVector& hit) {
  const ScreenPoint s0 = Project(p0, screen), s1 = Project(p1, screen);
  const float sdx = s1.x - s0.x, sdy = s1.y - s0.y;
  float distance, t;
  if (std::fabs(sdx) < 1e-6f && std::fabs(sdy) > 1e-6f) {
    distance = std::fabs(px - s0.x);
    t = (py - s0.y) / sdy;
  } else if (std::fabs(sdy) < 1e-6f && std::fabs(sdx) > 1e-6f) {
    distance = std::fabs(py - s0.y);
    t = (px - s0.x) / sdx;
  } else if (std::fabs(sdx) > 1e-6f && std::fabs(sdy) > 1e-6f) {
    // The foot of the perpendicular on y = k x + e. For s0 (0, 0), s1 (2, 2) and the pick (2, 0),
    // k = 1 and e = 0 give the foot (1, 1), distance 1.414 and t = 0.5.
    const float k = sdy / sdx, e = s0.y - k * s0.x;
    const float xf = k * (px / k + py - e) / (k * k + 1);
    const float yf = (e + k * k * (px / k + py)) / (k * k + 1);
    distance = std::sqrt((px - xf) * (px - xf) + (py - yf) * (py - yf));
    t = (xf - s0.x) / sdx;
  } else {
    return false;
  }
  // Written as negations so a NaN (w = 0 in the projection) never hits.
  if (!(distance < 9.0f / scale) || !(t >= -1e-6f && t <= 1.000001f)) return false;
  hit = VantreVector::Point(p0.x + t * (p1.x - p0.x), p0.y + t * (p1.y - p0.y), p0.z + t * (p1.z - p0.z));
  return true;
}

bool LineHitsBox(const VantreVector& o, const VantreVector& r, const VantreBBox& box) {
  if (box.IsEmpty()) return false;
  // A line nearly parallel to these two planes is left to the other face pairs, as dividing by a
  // tiny r.z would throw the crossing far off.
  if (std::fabs(r.z) > 1e-6f) {
    for (float plane : {box.minZ, box.maxZ}) {
      const float t = (plane - o.z) / r.z;
      if (Within(o.x + t * r.x, box.minX, box.maxX) && Within(o.y + t * r.y, box.minY, box.maxY)) return true;
    }
  }
  if (std::fabs(r.x) > 1e-6f) {
    for (float plane : {box.minX, box.maxX}) {
      const float t = (plane - o.x) / r.x;
      if (Within(o.y + t * r.y, box.minY, box.maxY) && Within(o.z + t * r.z, box.minZ, box.maxZ)) return true;
    }
  }
  if (std::fabs(r.y) > 1e-6f) {
    for (float plane : {box.maxY, box.minY}) {
      const float t = (plane - o.y) / r.y;
      if (Within(o.z + t * r.z, box.minZ, box.maxZ) && Within(o.x + t * r.x, box.minX, box.maxX)) return true;
    }
  }
  return false;
}

}  // namespace vantre
