/*
 * Gathers loose points and reports their box and XML. Points accepted between Begin and Finish
 * wait in pending_; points_, which Transform and GetBoundBox read, gains them only in Finish.
 * pointCount_ rises with each accepted point, storedCount_ when Finish moves it over.
 */
#include "kernel/src/parts/vantre_point_set.h"

#include "kernel/src/parts/element_points.h"
#include "kernel/src/parts/scene_point_tolerance.h"

namespace {
constexpr uint32_t kPointsDisplayed = 0x400000;
constexpr float kSinglePointMargin = 0.00001f;
}  // namespace

VantrePointSet::~VantrePointSet() {
  // Readers on other threads finish first; the lock is kept.
  lock().LockForTeardown();
  VantrePointSet::ReleaseData();
}

void VantrePointSet::WriteXml(const ks::wstring& key, int elementId, ks::wstring& out) {
  // Must come first: the text appended below continues the tag this call leaves open, then closes
  // it.
  VantreBasicElement::WriteXml(key, elementId, out);
  out += u" type=\"POINTSET\"></VantreBasicElement>";
}

void VantrePointSet::Transform(const VantreMatrix& m) {
  for (VantreVector& p : points_) p.TransformPoint(m);
}

VantreBBox VantrePointSet::GetBoundBox(const ks::wstring& key, const VantreMatrix& m1, int,
                                       const VantreMatrix& m2) {
  VantreBBox box;
  // Points still pending do not count here, so a first build in progress yields the box as
  // constructed.
  if (!drawEnabled_ || points_.empty() || !vantre::ShowsKind(GetAppearance(key).RenderMode, kPointsDisplayed))
    return box;
  for (const VantreVector& p : points_) {
    const VantreVector q = vantre::MapPoint(p, m1, m2);
    box.AddPoint(q.x, q.y, q.z);
  }
  // A lone point spans no extent, so each side moves out: x = 0 gives -0.00001 to 0.00001.
  if (points_.size() == 1) {
    box.minX -= kSinglePointMargin;
    box.maxX += kSinglePointMargin;
    box.minY -= kSinglePointMargin;
    box.maxY += kSinglePointMargin;
    box.minZ -= kSinglePointMargin;
    box.maxZ += kSinglePointMargin;
  }
  return box;
}

void VantrePointSet::ReleaseData() {
  ReleaseCacheFile();
  points_.clear();
  storedCount_ = 0;
  pointCount_ = 0;
}

void VantrePointSet::Begin() {
  building_ = 1;
  storedCount_ = pointCount_;
}

void VantrePointSet::AddPoint(float x, float y, float z) {
  if (!building_ || !vantre::IsUsableCoordinate(x, y, z)) return;
  const VantreVector p = VantreVector::Point(x, y, z);
  if (storedCount_ != 0 && p.IsEqual(lastAdded_, VantreScenePointTolerance())) return;
  pending_.push_back(p);
  lastAdded_ = p;
  ++pointCount_;
}

void VantrePointSet::Finish() {
  // pointCount_ already includes pending points: after 3 accepted into an empty set, this reserves
  // 6.
  points_.reserve(pointCount_ + 3);
  for (const VantreVector& p : pending_) {
    points_.push_back(p);
    ++storedCount_;
  }
  pending_.clear();
  building_ = 0;
}
