/*
 * Builds a polyline run by run and hands its points out as boxes, point lists or styled vector
 * runs. Points gather in pending_ between Begin and Finish, and Finish moves them behind those
 * already in points_, which the output methods read. pointCount_ counts stored and pending points
 * together, while storedCount_ tells whether the line had points before the open run.
 */
#include "kernel/src/parts/vantre_polyline.h"

#include <algorithm>

#include "kernel/src/math/point_tolerance.h"
#include "kernel/src/parts/element_points.h"
#include "kernel/src/parts/scene_point_tolerance.h"
#include "viewer3d/ivel_vector_callback.h"

namespace {
constexpr uint32_t kLinesDisplayed = 0x200000;
}

VantrePolyLine::~VantrePolyLine() {
  // Readers on other threads finish first; the object is going away, so the
  // lock is kept.
  lock().LockForTeardown();
  VantrePolyLine::ReleaseData();
}

void VantrePolyLine::WriteXml(const ks::wstring& key, int elementId, ks::wstring& out) {
  VantreBasicElement::WriteXml(key, elementId, out);
  out += u" type=\"POLYLINE\"></VantreBasicElement>";
}

void VantrePolyLine::Transform(const VantreMatrix& m) {
  for (VantrePolyPoint& p : points_) p.point.TransformPoint(m);
}

VantreBBox VantrePolyLine::GetBoundBox(const ks::wstring& key, const VantreMatrix& m1, int,
                                       const VantreMatrix& m2) {
  VantreBBox box;
  // An instance that does not show lines gets the box as constructed, with no point added.
  if (!vantre::ShowsKind(GetAppearance(key).RenderMode, kLinesDisplayed)) return box;
  for (const VantrePolyPoint& p : points_) {
    const VantreVector q = vantre::MapPoint(p.point, m1, m2);
    box.AddPoint(q.x, q.y, q.z);
  }
  return box;
}

void VantrePolyLine::ReleaseData() {
  ReleaseCacheFile();
  points_.clear();
  storedCount_ = 0;
  pointCount_ = 0;
}

void VantrePolyLine::Begin() {
  building_ = 1;
  currentCode_ = 0;
  // Append drops repeats only when this is not zero. In a first run two equal points are both
  // kept; in a later run a first point equal to the previous run's last is dropped, as
  // lastAppended_ outlives the run.
  storedCount_ = pointCount_;
}

void VantrePolyLine::AddPoint(float x, float y, float z) {
  if (!building_ || !vantre::IsUsableCoordinate(x, y, z)) return;
  Append(VantreVector::Point(x, y, z), VantreScenePointTolerance());
}

void VantrePolyLine::AddPointFront(const VantreVector& p) {
  if (!building_) return;
  Prepend(p, VantreScenePointTolerance());
}

void VantrePolyLine::Append(const VantreVector& p) { Append(p, VantrePointTolerance()); }

void VantrePolyLine::Append(const VantreVector& p, float tolerance) {
  if (!building_) return;
  if (storedCount_ != 0 && p.IsEqual(lastAppended_.point, tolerance)) return;
  pending_.push_back({p, currentCode_});
  lastAppended_ = pending_.back();
  ++pointCount_;
}

void VantrePolyLine::Prepend(const VantreVector& p) { Prepend(p, VantrePointTolerance()); }

void VantrePolyLine::Prepend(const VantreVector& p, float tolerance) {
  if (!building_) return;
  // Prepend leaves lastAppended_ alone, so a later Append still compares with the last point added
  // at the end.
  if (!pending_.empty() && p.IsEqual(pending_.front().point, tolerance)) return;
  pending_.push_front({p, currentCode_});
  ++pointCount_;
}

void VantrePolyLine::Finish() {
  // The test takes the whole line: one new point on a line of two stored ones gives 3 and is kept.
  if (pointCount_ < 2) {
    pending_.clear();
    pointCount_ = 0;
    return;
  }
  points_.reserve(pointCount_ + 3);
  for (const VantrePolyPoint& p : pending_) {
    // Prepended points lead only their own run; points of earlier runs stay in front of them.
    points_.push_back(p);
    ++storedCount_;
  }
  pending_.clear();
  building_ = 0;
}

void VantrePolyLine::CollectPoints(const VantreMatrix& m, std::vector<VantreVector>& out) const {
  if (building_) return;
  for (const VantrePolyPoint& p : points_) {
    VantreVector q = p.point;
    out.push_back(q.TransformPoint(m));
  }
}

void VantrePolyLine::ExportGraphicData(const VantreMatrix& m, int, IVel_VectorCallback& sink) {
  // While a run is open pointCount_ also counts pending points, so the smaller number keeps the
  // index inside points_.
  const size_t n = std::min<size_t>(pointCount_, points_.size());
  if (n < 2 || !exportEnabled_) return;
  std::vector<double> run(3 * n);
  size_t k = 0;
  const auto put = [&](size_t i) {
    VantreVector q = points_[i].point;
    q.TransformPoint(m);
    run[3 * k] = q.x;
    run[3 * k + 1] = q.y;
    run[3 * k + 2] = q.z;
    ++k;
  };
  const double black[3] = {0.0, 0.0, 0.0};
  const auto flush = [&](uint8_t code) {
    sink.AddPolyline(static_cast<int>(k), run.data(), black, static_cast<int>(code), 1);
  };
  const auto hidden = [](uint8_t code) { return code == 2 || code == 15; };
  // The first segment ends at point 1, so that point's code styles it.
  uint8_t code = points_[1].code;
  size_t i = 0;
  while (i < n - 1) {
    put(i);
    // Codes 5, 5, 7 send points 0 and 1 with style 5, then points 1 and 2 with style 7; the joint
    // is sent twice so the runs meet.
    if (points_[i].code != points_[i + 1].code) {
      flush(code);
      // Codes 5, 5, 2, 5 send points 0 and 1, then 2 and 3, leaving the gap from 1 to 2.
      if (hidden(points_[i + 1].code)) ++i;
      // A hidden last segment leaves no point to start another run with.
      if (i + 1 >= n) return;
      code = points_[i + 1].code;
      k = 0;
      put(i);
    }
    ++i;
  }
  put(n - 1);
  flush(code);
}
