// The metafile snap walk: the records that change the coordinate state,
// the records that add points, embedded images and the grid.
#include "viewer2d/src/drawables/plv_snap_walk.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/gdi/emf_reader.h"
#include "platform/gdi/emfplus_records.h"
#include "viewer2d/src/drawables/plv_snap_nearest.h"
#include "viewer2d/src/drawables/plv_snap_points.h"

namespace plover {

namespace snapwalk_detail {

// EMF record types the walk reads beyond those the platform names.
constexpr uint32_t kEmrPolyPolyline = 7;
constexpr uint32_t kEmrSetWindowExtEx = 9, kEmrSetWindowOrgEx = 10;
constexpr uint32_t kEmrSetViewportExtEx = 11, kEmrSetViewportOrgEx = 12;
constexpr uint32_t kEmrSetMetaRgn = 28, kEmrIntersectClipRect = 30;
constexpr uint32_t kEmrRectangle = 43;
constexpr uint32_t kEmrExtSelectClipRgn = 75;
constexpr uint32_t kEmrPolyline16 = 87, kEmrPolyPolyline16 = 90;
// EMF+ records the walk reads beyond those the platform names.
constexpr uint16_t kPlusGetDc = 0x4004;
constexpr uint16_t kPlusDrawRects = 0x400B;
constexpr uint16_t kPlusCompressed = 0x4000;
// The outer file's images are walked at depth 0, so eight levels are followed, 0 to 7. Without the
// limit, images nested deep enough would exhaust the stack through WalkImages().
constexpr int kMaxNesting = 8;

// Bounded reads of little-endian values inside a record.
struct Reader {
  std::span<const uint8_t> bytes;
  // The offset is compared first so that the subtraction cannot wrap, and offset + size is not
  // formed, since it could. With 40 bytes, Fits(24, 8) holds because 8 <= 16, while Fits(44, 0)
  // fails on the offset alone.
  bool Fits(size_t offset, size_t size) const { return offset <= bytes.size() && size <= bytes.size() - offset; }
  // The reads do not check their range: the caller must have asked Fits() for it. They copy
  // through memcpy because a field may sit at any alignment.
  int32_t I32(size_t at) const {
    int32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  }
  int16_t I16(size_t at) const {
    int16_t v;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
  }
  uint32_t U32(size_t at) const { return static_cast<uint32_t>(I32(at)); }
  float F32(size_t at) const {
    float v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  }
};

// r := a then b (a applied first).
void Multiply(const float a[6], const float b[6], float r[6]) {
  // Points are row vectors: x' = x * m[0] + y * m[2] + m[4], and y' likewise from m[1], m[3] and
  // m[5]. All six results are worked out before r is written, so r may be the same array as a or
  // b.
  const float m11 = a[0] * b[0] + a[1] * b[2], m12 = a[0] * b[1] + a[1] * b[3];
  const float m21 = a[2] * b[0] + a[3] * b[2], m22 = a[2] * b[1] + a[3] * b[3];
  const float dx = a[4] * b[0] + a[5] * b[2] + b[4], dy = a[4] * b[1] + a[5] * b[3] + b[5];
  r[0] = m11, r[1] = m12, r[2] = m21, r[3] = m22, r[4] = dx, r[5] = dy;
}

// The new transform acts on a point before the world does. With a world that scales by 2,
// prepending a move by 10 gives dx = 10 * 2 = 20.
void Prepend(float world[6], const float t[6]) {
  float r[6];
  Multiply(t, world, r);
  std::memcpy(world, r, sizeof r);
}

// Here the world acts first and the new transform on its result: the same move by 10 after a scale
// of 2 leaves dx = 10.
void Append(float world[6], const float t[6]) {
  float r[6];
  Multiply(world, t, r);
  std::memcpy(world, r, sizeof r);
}

// The comparison is exact: a matrix off by one rounding step counts as a real transform, and so
// does one holding a NaN.
bool IsIdentity(const float m[6]) {
  return m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1 && m[4] == 0 && m[5] == 0;
}

void SetIdentity(float m[6]) {
  static constexpr float kIdentity[6] = {1, 0, 0, 1, 0, 0};
  std::memcpy(m, kIdentity, sizeof kIdentity);
}

// A header extent, without overflow for any corners.
float Span(int32_t low, int32_t high) { return static_cast<float>(int64_t{high} - int64_t{low}); }

// A zero divisor or a quotient that is not finite gives the neutral scale 1, so missing extents
// leave points unscaled. A zero numerator still gives 0, which a caller that divides by the result
// must expect.
float Ratio(float a, float b) { return b != 0 && std::isfinite(a / b) ? a / b : 1.0f; }

bool Finite(const PlvPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The records that add points and leave the coordinate state as it is.
bool EmfAddsPoints(uint32_t type) {
  // This list and the switch in Walk::Emf() must agree. A type listed here that changed the state
  // would leave the mapping out of date for the points after it, and a type that adds points but
  // is not listed would be mapped with the mapping of an earlier record.
  switch (type) {
    case ks::emf::kPolyline:
    case kEmrPolyline16:
    case kEmrPolyPolyline:
    case kEmrPolyPolyline16:
    case ks::emf::kLineTo:
    case kEmrRectangle:
    case ks::emf::kEllipse: return true;
    default: return false;
  }
}

// The same agreement is needed with Walk::Plus(). An image draw is not listed: it stores an image
// and adds no points here, so it merely causes the mapping to be worked out once more.
bool PlusAddsPoints(uint16_t type) {
  return type == ks::emfplus::kDrawLines || type == kPlusDrawRects || type == ks::emfplus::kDrawEllipse;
}

// Plays records in file order into one state. EMF and EMF+ records share that state, so a world
// set by one kind also moves the points of the other. The state and the points are borrowed and
// must outlive the walk; counts may be null.
class Walk {
 public:
  Walk(PlvMetafileState& filling, SnapPoints& points, PlvSnapWalkCounts* counts)
      : filling_(filling), points_(points), counts_(counts) {}

  // For single points, after Begin() has run for the same record, since mapping_ is current from
  // then on. Points that overflow or become NaN are dropped here because SnapPoints::Append()
  // expects finite ones.
  void Add(float x, float y) {
    const PlvPoint p = mapping_.Apply(x, y);
    if (Finite(p)) points_.Append(p);
  }
  // Before a record: one that adds points takes the state's mapping, worked
  // out again only when a record since the last may have changed the
  // state; any other record may change it.
  void Begin(bool addsPoints) {
    if (!addsPoints) {
      // Set before the record is looked at, so unknown and damaged records count as changes too.
      // That costs at most one needless Mapping().
      stale_ = true;
    } else if (stale_) {
      mapping_ = filling_.Mapping();
      // Both copies change together: Add() maps with mapping_, AppendRecord() with the one handed
      // over here. If they differed, a rectangle and a polyline under the same state would land
      // apart.
      points_.SetMapping(mapping_);
      stale_ = false;
    }
  }

  // Counts and nothing else: the caller's return is what drops the record, and the walk goes on
  // with the next one.
  void Damaged() {
    if (counts_) ++counts_->damaged;
  }

  void Emf(const ks::EmfRecord& record);
  void Plus(const ks::EmfPlusRecord& record);

 private:
  void PolyPoints16(const Reader& r, size_t at, size_t count);
  void PolyPoints32(const Reader& r, size_t at, size_t count);
  void PolyPoly(const Reader& r, bool sixteen);

  PlvMetafileState& filling_;
  SnapPoints& points_;
  PlvSnapWalkCounts* counts_;
  std::vector<uint8_t> object_;  // the most recent EMF+ object's bytes from 16 on
  PlvPointMapping mapping_;
  // True at the start, so that the first record with points sets a mapping even if no state record
  // came before it.
  bool stale_ = true;
};

void Walk::PolyPoints32(const Reader& r, size_t at, size_t count) {
  // The whole array is checked up front, so a record whose count exceeds its bytes adds no points
  // at all. In a 60-byte record with points from 28, 32 bytes remain: 4 points fit, and a count of
  // 5 is damage.
  if (!r.Fits(at, count * 8)) return Damaged();
  points_.AppendRecord<int32_t>(r.bytes.data() + at, count);
}

void Walk::PolyPoints16(const Reader& r, size_t at, size_t count) {
  if (!r.Fits(at, count * 4)) return Damaged();
  points_.AppendRecord<int16_t>(r.bytes.data() + at, count);
}

void Walk::PolyPoly(const Reader& r, bool sixteen) {
  // head 8, bounds 16, polyline count, total count, per-polyline counts, points.
  if (!r.Fits(24, 8)) return Damaged();
  // For two polylines of 3 and 4 points the counts lie at 32 and 36, the total must be 7 and the
  // points begin at 40. They are then added as one run, since snapping needs no polyline ends.
  const size_t lines = r.U32(24), total = r.U32(28);
  // The count is bounded by the record's size before it is multiplied, and the table is checked
  // before the loop below reads it.
  if (lines > r.bytes.size() / 4 || !r.Fits(32, lines * 4)) return Damaged();
  size_t sum = 0;
  for (size_t i = 0; i < lines; ++i) sum += r.U32(32 + 4 * i);
  if (sum != total) return Damaged();
  const size_t at = 32 + lines * 4;
  if (total > r.bytes.size()) return Damaged();
  sixteen ? PolyPoints16(r, at, total) : PolyPoints32(r, at, total);
}

void Walk::Emf(const ks::EmfRecord& record) {
  namespace emf = ks::emf;
  const Reader r{record.bytes};
  PlvMetafileState& s = filling_;
  Begin(EmfAddsPoints(record.type));
  // Reads the two 32-bit integers after the 8-byte record head. A record too short leaves the old
  // value in place.
  auto pair = [&](PlvPoint& into) {
    if (!r.Fits(8, 8)) return Damaged();
    into = {float(r.I32(8)), float(r.I32(12))};
  };
  switch (record.type) {
    case emf::kHeader:
      if (!record.As(s.header)) {
        // Copies as much of a short header as there is and leaves the rest zero. Zero extents are
        // harmless to Mapping(), where Ratio() turns a division by them into a scale of 1.
        s.header = {};
        std::memcpy(&s.header, record.bytes.data(), std::min(record.bytes.size(), sizeof s.header));
      }
      s.headerSeen = true;
      break;
    case emf::kSetMapMode:
      if (!r.Fits(8, 4)) return Damaged();
      s.mapMode = r.I32(8);
      // The extent outlives the mode: after a change to mode 8 it still sets the scale until a
      // window extent record replaces it.
      if (s.mapMode == 3) s.windowExt = {269500.0f, 208250.0f};
      break;
    case kEmrSetWindowExtEx: pair(s.windowExt); break;
    case kEmrSetWindowOrgEx: pair(s.windowOrg); break;
    case kEmrSetViewportExtEx: pair(s.viewportExt); break;
    case kEmrSetViewportOrgEx: pair(s.viewportOrg); break;
    // Kept in the record's own units and mapped when a line uses it, so a transform set between
    // the move and the line applies to both ends.
    case emf::kMoveToEx: pair(s.current); break;
    case emf::kSetWorldTransform:
      if (!r.Fits(8, 24)) return Damaged();
      for (int i = 0; i < 6; ++i) s.world[i] = r.F32(8 + 4 * i);
      break;
    case emf::kModifyWorldTransform: {
      if (!r.Fits(8, 28)) return Damaged();
      float t[6];
      for (int i = 0; i < 6; ++i) t[i] = r.F32(8 + 4 * i);
      const uint32_t mode = r.U32(32);
      // 2 applies the record's matrix before the world, 3 after it; the order matters as soon as
      // one scales or turns and the other moves.
      if (mode == 2)
        Prepend(s.world, t);
      else if (mode == 3)
        Append(s.world, t);
      else if (mode == 4) {
        if (IsIdentity(s.world)) std::memcpy(s.world, t, sizeof t);
      } else
        SetIdentity(s.world);
      break;
    }
    // No region is read. The flag affects the mapping alone: while it is set, Mapping() leaves the
    // world transform out and may scale by viewport over window.
    case kEmrExtSelectClipRgn: s.clip = true; break;
    case kEmrSetMetaRgn:
    case kEmrIntersectClipRect: s.clip = false; break;
    case emf::kPolyline: {
      if (!r.Fits(24, 4)) return Damaged();
      // The count follows the 8-byte head and 16 bytes of bounds, which puts it at 24 and the
      // points at 28.
      PolyPoints32(r, 28, r.U32(24));
      break;
    }
    case kEmrPolyline16: {
      if (!r.Fits(24, 4)) return Damaged();
      PolyPoints16(r, 28, r.U32(24));
      break;
    }
    case kEmrPolyPolyline: PolyPoly(r, false); break;
    case kEmrPolyPolyline16: PolyPoly(r, true); break;
    case emf::kLineTo: {
      if (!r.Fits(8, 8)) return Damaged();
      // The current position stays where it was.
      Add(s.current.x, s.current.y);
      // Both ends are added for each line, so a shared start comes up again: a move to (0, 0) and
      // lines to (5, 0) and (9, 0) give (0, 0), (5, 0), (0, 0), (9, 0).
      Add(float(r.I32(8)), float(r.I32(12)));
      break;
    }
    case kEmrRectangle:
    case emf::kEllipse: {
      if (!r.Fits(8, 16)) return Damaged();
      const float l = float(r.I32(8)), t = float(r.I32(12)), rt = float(r.I32(16)), b = float(r.I32(20));
      if (record.type == kEmrRectangle) {
        Add(l, t), Add(rt, t), Add(rt, b), Add(l, b);
      } else {
        // An ellipse gives its centre and the four points where it touches its box. For the box
        // (0, 0) to (10, 6) these are (5, 3), (5, 0), (5, 6), (10, 3) and (0, 3).
        const float cx = (l + rt) / 2, cy = (t + b) / 2;
        Add(cx, cy), Add(cx, t), Add(cx, b), Add(rt, cy), Add(l, cy);
      }
      break;
    }
    default: break;
  }
}

void Walk::Plus(const ks::EmfPlusRecord& record) {
  namespace plus = ks::emfplus;
  // Offsets here count from the start of the record's data, so the first field is at 0, whereas in
  // Emf() the head is included and fields start at 8.
  const Reader r{record.data};
  PlvMetafileState& s = filling_;
  Begin(PlusAddsPoints(record.type));
  const bool compressed = (record.flags & kPlusCompressed) != 0;
  // A rectangle at `at`: four 16-bit integers when compressed, else floats.
  auto rect = [&](size_t at, float out[4]) {
    if (compressed) {
      if (!r.Fits(at, 8)) return false;
      for (int i = 0; i < 4; ++i) out[i] = float(r.I16(at + 2 * i));
    } else {
      if (!r.Fits(at, 16)) return false;
      for (int i = 0; i < 4; ++i) out[i] = r.F32(at + 4 * i);
    }
    return true;
  };
  switch (record.type) {
    case plus::kHeader: s.plusHeaderSeen = true; break;
    case plus::kSetWorldTransform:
      if (!r.Fits(0, 24)) return Damaged();
      for (int i = 0; i < 6; ++i) s.world[i] = r.F32(4 * i);
      break;
    case plus::kResetWorldTransform: SetIdentity(s.world); break;
    case plus::kTranslateWorldTransform: {
      if (!r.Fits(0, 8)) return Damaged();
      const float t[6] = {1, 0, 0, 1, r.F32(0), r.F32(4)};
      Prepend(s.world, t);
      break;
    }
    case plus::kScaleWorldTransform: {
      if (!r.Fits(0, 8)) return Damaged();
      const float t[6] = {r.F32(0), 0, 0, r.F32(4), 0, 0};
      Prepend(s.world, t);
      break;
    }
    case plus::kRotateWorldTransform: {
      if (!r.Fits(0, 4)) return Damaged();
      const double a = r.F32(0) * 3.14159265358979323846 / 180.0;
      const float c = float(std::cos(a)), n = float(std::sin(a));
      // A turn of 90 degrees gives c near 0 and n = 1, which takes (1, 0) to (0, 1). The angle is
      // handled in double and narrowed at the end.
      const float t[6] = {c, n, -n, c, 0, 0};
      Prepend(s.world, t);
      break;
    }
    case plus::kObject:
      // With no bytes past the first 16 the object becomes empty, and WalkImages() passes over an
      // image without bytes.
      if (record.data.size() > 16) object_.assign(record.data.begin() + 16, record.data.end());
      else object_.clear();
      break;
    case plus::kDrawLines: {
      // The count, then 16-bit integer or float pairs.
      if (!r.Fits(0, 4)) return Damaged();
      const size_t count = r.U32(0);
      if (!r.Fits(4, count * (compressed ? 4 : 8))) return Damaged();
      if (compressed)
        points_.AppendRecord<int16_t>(record.data.data() + 4, count);
      else
        points_.AppendRecord<float>(record.data.data() + 4, count);
      break;
    }
    case kPlusDrawRects: {
      if (!r.Fits(0, 4)) return Damaged();
      const size_t count = r.U32(0), step = compressed ? 8 : 16;
      // Once this holds, rect() cannot fail in the loop, which is why its result is not looked at
      // there.
      if (count > record.data.size() / step || !r.Fits(4, count * step)) return Damaged();
      for (size_t i = 0; i < count; ++i) {
        float q[4] = {};
        rect(4 + i * step, q);
        // The third and fourth values are width and height, not a far corner as in an EMF
        // rectangle: (10, 20, 30, 5) gives (10, 20), (40, 20), (40, 25) and (10, 25).
        Add(q[0], q[1]), Add(q[0] + q[2], q[1]), Add(q[0] + q[2], q[1] + q[3]), Add(q[0], q[1] + q[3]);
      }
      break;
    }
    case plus::kDrawEllipse: {
      float q[4];
      if (!rect(0, q)) return Damaged();
      const float cx = q[0] + q[2] / 2, cy = q[1] + q[3] / 2;
      Add(cx, cy), Add(cx, q[1]), Add(cx, q[1] + q[3]), Add(q[0] + q[2], cy), Add(q[0], cy);
      break;
    }
    case plus::kDrawImage: {
      // Image attributes id, source unit, source rectangle, destination.
      PlvMetafileState image;
      // The image keeps the state as it is at the draw, because later records change s and
      // WalkImages() places the image after the whole walk. It is copied by field so that the
      // images already collected in s.images are not copied along.
      std::memcpy(image.world, s.world, sizeof s.world);
      image.plusHeaderSeen = s.plusHeaderSeen, image.headerSeen = s.headerSeen, image.header = s.header;
      image.current = s.current, image.mapMode = s.mapMode, image.clip = s.clip;
      image.viewportExt = s.viewportExt, image.viewportOrg = s.viewportOrg;
      image.windowExt = s.windowExt, image.windowOrg = s.windowOrg;
      if (!r.Fits(8, 16)) return Damaged();
      for (int i = 0; i < 4; ++i) image.src[i] = r.F32(8 + 4 * i);
      if (!rect(24, image.dest)) return Damaged();
      // Copied, not moved: a second draw with no object record in between needs the same bytes.
      image.embedded = object_;
      s.images.push_back(std::move(image));
      break;
    }
    default: break;
  }
}

// A dual file's EMF+ header says the EMF records after it are a fallback.
bool DualHeader(const ks::EmfPlusRecord& record) {
  return record.type == ks::emfplus::kHeader && (record.flags & ks::emfplus::kFlagDual) != 0;
}

// Adds to what state and points already hold. False means that not one record could be read; a
// file damaged halfway gives true and the points up to the damage.
bool WalkBytes(std::span<const uint8_t> bytes, PlvMetafileState& state, SnapPoints& points,
               PlvSnapWalkCounts* counts) {
  std::vector<ks::EmfRecord> records;
  // Room for the records the header counts, as many as the bytes can hold.
  if (bytes.size() >= sizeof(ks::emf::Header)) {
    uint32_t claimed;
    std::memcpy(&claimed, bytes.data() + offsetof(ks::emf::Header, records), sizeof claimed);
    records.reserve(std::min<size_t>(claimed, bytes.size() / sizeof(ks::emf::RecordHead)));
  }
  std::string error;
  // A damaged tail still gives the records read whole.
  if (!ks::ReadEmfRecords(bytes, records, error) && records.empty()) return false;
  std::vector<ks::EmfPlusRecord> plus;
  ks::ReadEmfPlusRecords(records, plus, error);
  Walk walk(state, points, counts);
  // Room up front for the points the bytes could hold as 32-bit pairs, so
  // a file made mostly of points is not copied over as the room grows.
  points.Reserve(bytes.size() / sizeof(ks::emf::PointL));
  size_t next = 0;
  bool fallback = false, getDc = false;
  for (size_t i = 0; i < records.size(); ++i) {
    const ks::EmfRecord& record = records[i];
    // An EMF record that carries EMF+ records is replaced by them and is not walked itself. The
    // merge moves through both lists once, so it relies on plus being in the order of emfIndex.
    if (next < plus.size() && plus[next].emfIndex == i) {
      for (; next < plus.size() && plus[next].emfIndex == i; ++next) {
        if (DualHeader(plus[next])) fallback = true;
        // Holds for the last EMF+ record seen. In a dual file, EMF records right after a GetDC are
        // walked, and the next EMF+ record of another type makes those after it fallback again.
        // The header and the end record pass in either case.
        getDc = plus[next].type == kPlusGetDc;
        if (counts) ++counts->records;
        walk.Plus(plus[next]);
      }
      continue;
    }
    if (fallback && !getDc && record.type != ks::emf::kHeader && record.type != ks::emf::kEof) {
      if (counts) ++counts->fallback;
      continue;
    }
    if (counts) ++counts->records;
    walk.Emf(record);
  }
  return true;
}

// The embedded images of `state`, each walked, placed and added to
// `points`, the points of `state`.
void WalkImages(PlvMetafileState& state, SnapPoints& points, int depth, PlvSnapWalkCounts* counts) {
  for (PlvMetafileState& image : state.images) {
    if (depth < kMaxNesting && !image.embedded.empty()) {
      PlvMetafileState inner;
      inner.viewportExt = {5, 5};
      // Made without a rule, because Data() below holds points in walk order only then.
      SnapPoints innerPoints;
      WalkBytes(image.embedded, inner, innerPoints, counts);
      // The swap releases the memory, which clear() would not, before the recursion takes more for
      // the images inside.
      std::vector<uint8_t>().swap(image.embedded);
      // Must come before Data() is read: it adds the nested images' points to innerPoints, which
      // may move the storage. Those points are then placed together with the image's own, so
      // placements combine from the inside out.
      WalkImages(inner, innerPoints, depth + 1, counts);
      const float sx = Ratio(image.dest[2], image.src[2]), sy = Ratio(image.dest[3], image.src[3]);
      const PlvPoint* p = innerPoints.Data();
      for (size_t i = 0; i < innerPoints.Size() && points.Size() < PlvSnapGrid::kMaxPoints; ++i) {
        const PlvPoint q = image.MapPoint(p[i].x, p[i].y);
        // With a source 100 wide from 0 and a destination 50 wide from 10, sx is 0.5 and a mapped
        // x of 40 lands at 10 + 40 * 0.5 = 30.
        const PlvPoint placed{image.dest[0] + (q.x - image.src[0]) * sx, image.dest[1] + (q.y - image.src[1]) * sy};
        if (Finite(placed)) points.Append(placed);
      }
    }
  }
  state.images.clear();
}

}  // namespace snapwalk_detail

PlvPointMapping PlvMetafileState::Mapping() const {
  using snapwalk_detail::Ratio;
  using snapwalk_detail::Span;
  PlvPointMapping map;
  const int m = mapMode;
  // In GDI's modes 2 to 6 the y axis points up, so it is turned over for the image.
  if (m >= 2 && m <= 6) map.flipY = -1;
  const ks::emf::RectL& b = header.bounds;
  const ks::emf::RectL& f = header.frame;
  // Mode 8 counts once a positive window width is known; until then the mode falls through to the
  // last case of its branch.
  const bool anisotropic = m == 8 && windowExt.x > 0;
  auto himetric = [&] {
    const float kx = Ratio(Span(b.left, b.right), Span(f.left, f.right));
    const float ky = Ratio(Span(b.top, b.bottom), Span(f.top, f.bottom));
    // The corner is divided by the scale, so this shift is in units before scaling, unlike the one
    // in shifted(). Bounds from 10 to 110 over a frame 2500 wide give kx = 0.04 and shiftX = 10 /
    // 0.04 = 250.
    map.shiftX = Ratio(float(b.left), kx), map.shiftY = Ratio(float(b.top), ky);
    map.sx = kx, map.sy = ky;
  };
  auto shifted = [&] { map.shiftX = float(b.left), map.shiftY = float(b.top); };
  auto viewScale = [&] { map.sx = Ratio(viewportExt.x, windowExt.x), map.sy = Ratio(viewportExt.y, windowExt.y); };
  auto boundsScale = [&] {
    map.sx = Ratio(viewportExt.x, Span(b.left, b.right)), map.sy = Ratio(viewportExt.y, Span(b.top, b.bottom));
  };
  // Tested before headerSeen, so a file with both headers takes this branch, where the bounds give
  // a shift but, outside mode 3, no scale.
  if (plusHeaderSeen) {
    if (anisotropic) {
      shifted(), viewScale();
    } else if (m == 1 && windowExt.x > 0) {
      shifted();
    } else if (m == 3) {
      himetric();
    } else {
      shifted();
      if (clip) viewScale();
    }
  } else if (headerSeen) {
    if (anisotropic || (clip && windowExt.x > 0 && m != 3)) {
      shifted(), viewScale();
    } else if (m == 1 && windowExt.x > 0) {
      shifted(), boundsScale();
    } else if (m == 3) {
      himetric();
    } else {
      shifted(), boundsScale();
    }
  } else if ((m == 8 || clip) && windowExt.x > 0) {
    viewScale();
  }
  map.windowX = windowOrg.x, map.windowY = windowOrg.y;
  map.viewportX = viewportOrg.x, map.viewportY = viewportOrg.y;
  map.world = !clip;
  std::memcpy(map.m, world, sizeof map.m);
  return map;
}

PlvPointMapping::World PlvPointMapping::Kind() const {
  // Asked before the matrix, which Mapping() copies even when the world is switched off.
  if (!world) return World::kNone;
  return snapwalk_detail::IsIdentity(m) ? World::kIdentity : World::kOther;
}

bool PlvWalkMetafile(std::span<const uint8_t> bytes, PlvMetafileState& state, PlvSnapWalkCounts* counts) {
  snapwalk_detail::SnapPoints points;
  const bool read = snapwalk_detail::WalkBytes(bytes, state, points, counts);
  // Data() has the points because no rule was given. Embedded images are not walked here; they
  // stay in state.images.
  state.points.insert(state.points.end(), points.Data(), points.Data() + points.Size());
  return read;
}

void PlvSnapGrid::Build(const std::vector<PlvPoint>& points, float imageWidth, float imageHeight) {
  snapwalk_detail::SnapPoints copy;
  copy.Reserve(points.size());
  for (const PlvPoint& p : points) copy.Append(p);
  Build(std::move(copy), imageWidth, imageHeight);
}

void PlvSnapGrid::Build(snapwalk_detail::SnapPoints&& points, float imageWidth, float imageHeight) {
  Clear();
  if (points.Size() == 0) return;
  // This is the side, not the number of cells: 25,000 points give 25 x 25 cells, about 40 points
  // in each if spread evenly. Fewer than 2,000 points give a single cell.
  n_ = static_cast<int>(std::min<size_t>(kMaxCells, std::max<size_t>(1, points.Size() / 1000)));
  cellWidth_ = imageWidth / n_, cellHeight_ = imageHeight / n_;
  // Written as a negation so that a NaN size is refused as well. With n_ at 0, Nearest() finds
  // nothing.
  if (!(cellWidth_ > 0) || !(cellHeight_ > 0)) {
    n_ = 0;
    return;
  }
  // The walk filled the buckets for the side it guessed; another side
  // fills them again from the points in walk order.
  const snapwalk_detail::CellRule rule{n_, cellWidth_, cellHeight_};
  if (!(points.Rule() == rule)) points.Number(rule);
  buckets_ = points.TakeBuckets();
  // The last bucket holds the points outside the image, which are not counted. Size() is still
  // right here, as taking the buckets does not change it.
  count_ = points.Size() - buckets_.Length(rule.Buckets());
}

size_t PlvSnapGrid::PointCount() const { return count_; }

bool PlvSnapGrid::Nearest(float x, float y, const PlvSnapPlacement& at, PlvPoint* out) const {
  *out = {};
  if (n_ == 0) return false;
  // The width or height may be negative for a mirrored image, so the edges are sorted first.
  const float x0 = std::min(at.x, at.x + at.width), x1 = std::max(at.x, at.x + at.width);
  const float y0 = std::min(at.y, at.y + at.height), y1 = std::max(at.y, at.y + at.height);
  if (x < x0 - 2 || x > x1 + 2 || y < y0 - 2 || y > y1 + 2) return false;
  const float kx = snapwalk_detail::Ratio(at.width, at.imageWidth);
  const float ky = snapwalk_detail::Ratio(at.height, at.imageHeight);
  // Takes the page position back to image units: an image 400 wide drawn 200 wide from 100 has kx
  // = 0.5, so x = 150 becomes 100. A drawn width of 0 makes the quotient infinite or NaN, which
  // the check below turns away.
  const float qx = (x - at.x) / kx, qy = (y - at.y) / ky;
  const float fc = std::trunc(qx / cellWidth_), fr = std::trunc(qy / cellHeight_);
  // Must precede the casts to int, which are undefined for values that do not fit. Cells outside
  // the grid may pass, since a position just off the image can still have neighbours inside.
  if (!std::isfinite(fc) || !std::isfinite(fr) || std::fabs(fc) > 1e6f || std::fabs(fr) > 1e6f) return false;
  const snapwalk_detail::NineCells nine{static_cast<int>(fc), static_cast<int>(fr), kx, ky, at.x, at.y, x, y};
  const snapwalk_detail::NearestSoFar best =
      snapwalk_detail::NearestOfNine(nine, buckets_, snapwalk_detail::CellRule{n_, cellWidth_, cellHeight_});
  if (best.rank == 0) return false;
  *out = best.page;
  return true;
}

PlvSnapGrid PlvBuildSnapGrid(std::span<const uint8_t> bytes, float imageWidth, float imageHeight,
                             PlvSnapWalkCounts* counts) {
  PlvMetafileState state;
  state.viewportExt = {imageWidth, imageHeight};
  PlvSnapGrid grid;
  // The side the bytes suggest if they were all 32-bit points; the walk
  // numbers the cells for it, the grid again if the points give another.
  const size_t guess = std::clamp<size_t>(bytes.size() / sizeof(ks::emf::PointL) / 1000, 1, PlvSnapGrid::kMaxCells);
  const float cellWidth = imageWidth / float(guess), cellHeight = imageHeight / float(guess);
  snapwalk_detail::SnapPoints points;
  // An image without a size gets no rule; the file is still walked and counted, and Build() leaves
  // the grid empty.
  if (cellWidth > 0 && cellHeight > 0)
    points = snapwalk_detail::SnapPoints(snapwalk_detail::CellRule{static_cast<int>(guess), cellWidth, cellHeight});
  if (!snapwalk_detail::WalkBytes(bytes, state, points, counts)) return grid;
  // Has to run before Build(), which takes the points over and sizes the grid by their number.
  snapwalk_detail::WalkImages(state, points, 0, counts);
  grid.Build(std::move(points), imageWidth, imageHeight);
  return grid;
}

}  // namespace plover
