// VantrePointSet: a point-set element: a cloud of single points. Built in
// runs like the polyline (Begin, AddPoint, Finish) without stipple codes; a
// set of one point is complete, one of none is discarded by the part.
//
//   VantrePointSet cloud;
//   cloud.Begin();  cloud.AddPoint(1, 2, 3);  cloud.Finish();
#pragma once

#include <deque>
#include <vector>

#include "kernel/src/parts/vantre_basic_element.h"

class VantrePointSet : public VantreBasicElement {
 public:
  VantrePointSet() = default;
  ~VantrePointSet() override;

  void WriteXml(const ks::wstring& key, int elementId, ks::wstring& out) override;
  int GetElementType() const override { return kPointSet; }
  void Transform(const VantreMatrix& m) override;
  // Shown instances with points displayed (0x1000 and 0x400000) while drawing
  // is enabled; a single point gets a box of +-1e-5 around it.
  VantreBBox GetBoundBox(const ks::wstring& key, const VantreMatrix& m1, int flag,
                         const VantreMatrix& m2) override;
  void ReleaseData() override;
  int GetRecordSize() const override { return 174 + 12 * static_cast<int>(pointCount_); }
  // Tag 8, payload, u32 N and N 12-byte points.
  void WriteRecord(VantreRecordWriter& out) override;
  // Replaces the points by the stored ones (the element is not building).
  bool ReadRecord(VantreRecordReader& in, const ks::wstring& key, VantreRecordContext& context) override;
  // Shown instances with points displayed (0x1000, 0x400000) while drawing
  // is enabled: recorded like polylines, or drawn as 1-pixel points.
  void Draw(IKSGraphics& r, const ks::wstring& key, uint32_t winding, const VantreMatrix& m,
            VantreDrawLists* lists, const VantreAppearance* look) override;

  // Picks (src/picking/vantre_point_set_pick.cpp): the nearest stored point under
  // the pick (strictly above the section plane when it is on); hidden
  // instances are never hit. PickSurface answers the point pick, no normal.
  // IntersectRay stays the base's on purpose: the ray finds surfaces, and
  // points have none, so a ray never hits a point set.
  bool PickPoint(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                 VantrePickHit& hit) override;
  bool PickSurface(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                   VantrePickHit& hit) override;

  void Begin();
  // Ignored when a coordinate is not finite or its magnitude exceeds 1e25;
  // a point equal to the last one added is dropped only when points were
  // stored before this run (compared with the scene point tolerance).
  void AddPoint(float x, float y, float z);
  void Finish();
  void SetDrawEnabled(int enabled) { drawEnabled_ = enabled; }

  const std::vector<VantreVector>& points() const { return points_; }
  uint32_t pointCount() const { return pointCount_; }
  bool building() const { return building_ != 0; }

 private:
  std::vector<VantreVector> points_;
  uint32_t storedCount_ = 0;
  uint32_t pointCount_ = 0;
  int building_ = 0;
  int drawEnabled_ = 1;
  std::deque<VantreVector> pending_;
  VantreVector lastAdded_;
};
