// VantrePolyLine: a polyline element: ordered points joined by straight
// segments, the code of point i (i >= 1) giving the stipple style of the
// segment from point i-1 to it (codes 2 and 15 hide the segment).
//
// Built in runs: Begin, AddPoint/AddPointFront (pending points), Finish
// (moves them in). A run that leaves fewer than two points ends with none,
// and the part then discards the element.
//
//   VantrePolyLine line;
//   line.Begin();
//   line.AddPoint(0, 0, 0);  line.SetStipple(11);  line.AddPoint(1, 0, 0);
//   line.Finish();           // pointCount() == 2, point 1 has code 11
#pragma once

#include <deque>
#include <vector>

#include "kernel/src/parts/vantre_basic_element.h"

struct VantrePolyPoint {
  VantreVector point;
  uint8_t code = 0;
};

class VantrePolyLine : public VantreBasicElement {
 public:
  VantrePolyLine() = default;
  ~VantrePolyLine() override;

  void WriteXml(const ks::wstring& key, int elementId, ks::wstring& out) override;
  int GetElementType() const override { return kPolyLine; }
  void Transform(const VantreMatrix& m) override;
  // Shown instances with lines displayed (0x1000 and 0x200000) only.
  VantreBBox GetBoundBox(const ks::wstring& key, const VantreMatrix& m1, int flag,
                         const VantreMatrix& m2) override;
  void ReleaseData() override;
  int GetRecordSize() const override { return 170 + 13 * static_cast<int>(pointCount_); }
  // Tag 7, payload, u32 N and N 13-byte points (3 f32 and the stipple code).
  void WriteRecord(VantreRecordWriter& out) override;
  // Replaces the points by the stored ones (the element is not building).
  bool ReadRecord(VantreRecordReader& in, const ks::wstring& key, VantreRecordContext& context) override;
  // Runs of points sharing a code, mapped by m, one sink polyline each in
  // black with the code as style and width 1 (a hidden segment after a
  // change of code is skipped). Nothing below two points or with the
  // export disabled; the mode is not used.
  void ExportGraphicData(const VantreMatrix& m, int mode, IVel_VectorCallback& sink) override;
  // Every segment between consecutive points.
  void BuildConnectivity(std::vector<VantreEdgeRecord>& edges) override;
  // Shown instances with lines displayed (0x1000, 0x200000) and two points
  // or more: with lists recorded (bit 0x80 onTop, else opaque, and drawn
  // now); otherwise line strips with the stipple of each segment's code.
  void Draw(IKSGraphics& r, const ks::wstring& key, uint32_t winding, const VantreMatrix& m,
            VantreDrawLists* lists, const VantreAppearance* look) override;
  // The stipple of a point code: false after setting it, true for the
  // hidden codes 2 and 15 (nothing set).
  static bool ApplyStipple(IKSGraphics& r, uint8_t code);

  // --- picking (src/picking/vantre_polyline_pick.cpp) ---------------------------
  // Hidden instances (0x1000 clear) are never hit; polylines have no
  // opacity limit. With the section on (0x40800) only the part above the
  // plane counts and the crossing points of the plane compete too.
  bool PickPoint(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                 VantrePickHit& hit) override;
  // The nearest segment hit, refined to the point of its line nearest the
  // view ray.
  bool PickEdge(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                VantrePickHit& hit) override;
  // PickEdge; no normal.
  bool PickSurface(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                   VantrePickHit& hit) override;
  // The points where segments cross the section plane.
  bool PickCrossSectionPoint(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                             VantrePickHit& hit) override;
  // The straight run around the hit segment (a segment alone is no run).
  bool PickSegment(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                   VantrePickHit& hit) override;
  // The circular arc around the hit segment.
  bool PickArc(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
               VantrePickHit& hit) override;

  // --- building -------------------------------------------------------------
  void Begin();
  // An importer's point: ignored when a coordinate is not finite or its
  // magnitude exceeds 1e25; appended with the scene point tolerance.
  void AddPoint(float x, float y, float z);
  // The kernel's own front entry (no coordinate check).
  void AddPointFront(const VantreVector& p);
  // Adds at the end; a point equal to the last one appended is dropped only
  // when points were stored before this run. Equal means within tolerance
  // (the global point tolerance without one): the tolerance is an argument,
  // so building never changes a setting another thread reads.
  void Append(const VantreVector& p);
  void Append(const VantreVector& p, float tolerance);
  // Adds in front; a point equal to the current front of the run is dropped.
  void Prepend(const VantreVector& p);
  void Prepend(const VantreVector& p, float tolerance);
  void Finish();
  void SetStipple(int code) { currentCode_ = static_cast<uint8_t>(code & 0xFF); }
  void SetExportEnabled(int enabled) { exportEnabled_ = enabled; }

  // Appends every point mapped by m (nothing while a run is open).
  void CollectPoints(const VantreMatrix& m, std::vector<VantreVector>& out) const;

  const std::vector<VantrePolyPoint>& points() const { return points_; }
  uint32_t pointCount() const { return pointCount_; }
  bool building() const { return building_ != 0; }

 private:
  // The nearest segment hit (index, hit point, clipped start and end).
  bool NearestSegment(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m, size_t& segment,
                      VantreVector& point, VantreVector& start, VantreVector& end);
  std::vector<VantreVector> Points() const;

  std::vector<VantrePolyPoint> points_;
  int exportEnabled_ = 1;
  uint8_t currentCode_ = 0;
  uint32_t storedCount_ = 0;
  uint32_t pointCount_ = 0;
  int building_ = 0;
  std::deque<VantrePolyPoint> pending_;
  VantrePolyPoint lastAppended_;
};
