// Native records of the geometry elements: the common payload of every
// element record and the tagged records of meshes (3), polylines (7) and
// point sets (8), current layout written, older layouts read.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "kernel/mesh/vantre_record_versions.h"
#include "kernel/src/meshes/vantre_lod_step.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/scoped_element_lock.h"
#include "kernel/src/parts/vantre_point_set.h"
#include "kernel/src/parts/vantre_polyline.h"
#include "platform/com/guid.h"

using vantre::ScopedElementLock;

namespace {

// Written first in each record, yet the ReadRecord methods here do not read it: the part reader
// has already consumed the tag to choose the element type.
constexpr uint8_t kMeshTag = 3;
constexpr uint8_t kPolyLineTag = 7;
constexpr uint8_t kPointSetTag = 8;
// Three f32 coordinates and one code byte, 12 + 1, with no padding between points.
constexpr size_t kPolyPointBytes = 13;
constexpr uint32_t kAppearanceShortBytes = 30;

// An old colour channel in 0..1 as a byte: ceil(c x 255), low 8 bits kept
// (values far outside the range or not numbers give 0 rather than
// undefined conversions).
uint32_t ChannelByte(float c) {
  // 0.5 gives 127.5 and so 128. Values above 1 wrap instead of clamping: 1.1 gives 280.5, rounded
  // up to 281, whose low byte is 25.
  const double v = std::ceil(static_cast<double>(c) * 255.0);
  if (!std::isfinite(v) || std::fabs(v) > 1e9) return 0;
  return static_cast<uint32_t>(static_cast<int64_t>(v) & 0xFF);
}

bool ReadColourTriple(VantreRecordReader& in, uint32_t& packed) {
  float rgb[3] = {};
  if (!in.F32(rgb[0]) || !in.F32(rgb[1]) || !in.F32(rgb[2])) return false;
  // The first channel lands in the low byte: (1, 0.5, 0) gives 255, 128 and 0, packed as
  // 0x000080FF.
  packed = ChannelByte(rgb[0]) | ChannelByte(rgb[1]) << 8 | ChannelByte(rgb[2]) << 16;
  return true;
}

// One full appearance record: the 30-byte short form and two names, each a
// u32 byte count and that many bytes.
bool ReadAppearance(VantreRecordReader& in, VantreAppearance& look) {
  // Rebuilds the record in one block, because the appearance parses from memory and not from the
  // reader. The counts go back in front of their names, and the loop relies on Array appending:
  // names of 5 and 0 bytes give 30 + 9 + 4 = 43 bytes.
  std::vector<uint8_t> bytes;
  if (!in.Array(bytes, kAppearanceShortBytes)) return false;
  for (int name = 0; name < 2; ++name) {
    uint32_t count = 0;
    if (!in.U32(count)) return false;
    const size_t at = bytes.size();
    bytes.resize(at + 4);
    std::memcpy(bytes.data() + at, &count, 4);
    if (!in.Array(bytes, count)) return false;
  }
  const uint8_t* cursor = bytes.data();
  if (!look.ReadRecord(cursor, bytes.data() + bytes.size())) return in.Fail("unreadable appearance record");
  return true;
}

void WriteBytes(VantreRecordWriter& out, const std::vector<uint8_t>& bytes) { out.Bytes(bytes.data(), bytes.size()); }

}  // namespace

// --- common payload ------------------------------------------------------------------

void VantreBasicElement::WriteRecord(VantreRecordWriter& out) {
  // The kernel makes keys only from GUIDs; a key that is not one has no
  // stored form and is left out rather than written as a made-up GUID.
  // In ascending key order, whatever order the looks are kept in.
  std::vector<std::pair<const ks::wstring*, const VantreAppearance*>> sorted;
  // Pointers are sorted instead of copies; they stay valid because appearances_ is not changed
  // here. Just the top of a key's stack is stored, so no stack may be empty.
  sorted.reserve(appearances_.size());
  for (const auto& [key, stack] : appearances_) sorted.emplace_back(&key, &stack.back());
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
  std::vector<std::pair<GUID, const VantreAppearance*>> entries;
  for (const auto& [key, look] : sorted)
    if (const auto guid = ks::ParseGuid(*key)) entries.emplace_back(*guid, look);
  // Counted after the keys that are not GUIDs are dropped; the size of appearances_ could promise
  // a reader entries that do not follow.
  out.U32(static_cast<uint32_t>(entries.size()));
  std::vector<uint8_t> record;
  for (const auto& [guid, look] : entries) {
    out.Guid(guid);
    record.clear();
    look->WriteRecord(record);
    WriteBytes(out, record);
  }
}

bool VantreBasicElement::ReadRecord(VantreRecordReader& in, const ks::wstring& key, VantreRecordContext& context) {
  return ReadPayload(in, key, context, kMaskExternal | kMaskInternal, false);
}

// Older files hold bare colours, which are set under key; newer ones list looks under their own
// GUIDs and leave key unused. Looks are applied as they are read, so after a failure the element
// may be partly changed; the part reader then discards it.
bool VantreBasicElement::ReadPayload(VantreRecordReader& in, const ks::wstring& key,
                                     const VantreRecordContext& context, uint32_t oldColourMask,
                                     bool secondTriple) {
  if (context.version < vantre::kInstanceAppearanceVersion) {
    uint32_t colour = 0;
    if (!ReadColourTriple(in, colour)) return false;
    SetColors(key, colour, colour, colour, colour, colour, 0.0f, oldColourMask);
    // Where a second triple is stored, it overrides the internal colour set just above. Leaving it
    // unread would shift all later fields by 12 bytes.
    if (!secondTriple || context.version < vantre::kSecondColourVersion) return true;
    if (!ReadColourTriple(in, colour)) return false;
    SetColors(key, colour, colour, colour, colour, colour, 0.0f, kMaskInternal);
    return true;
  }
  uint32_t count = 0;
  if (!in.U32(count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    GUID guid{};
    VantreAppearance look;
    if (!in.Guid(guid) || !ReadAppearance(in, look)) return false;
    GetAppearance(ks::FormatGuid(guid)) = look;
  }
  return true;
}

// --- triangle mesh ---------------------------------------------------------------------

void VantreTriMesh::WriteRecord(VantreRecordWriter& out) {
  ScopedElementLock hold(lock());
  // Geometry that could not be read back is not saved as an empty mesh.
  if (geometryLost()) out.Fail();
  out.U8(kMeshTag);
  VantreBasicElement::WriteRecord(out);
  data_.WriteBody(out);
}

bool VantreTriMesh::ReadRecord(VantreRecordReader& in, const ks::wstring& key, VantreRecordContext& context) {
  if (!table_) return in.Fail("a mesh record is read without a normal table");
  ScopedElementLock hold(lock());
  ResetPickIndex();
  if (!ReadPayload(in, key, context, kMaskExternal | kMaskInternal, true)) return false;
  // From kStripVersion on there is one body. Before it come vertices and then triangles, with
  // level steps between them from kIndexedTriangleVersion on; those are not kept, but must be read
  // past for the triangles to start at the right byte.
  if (context.version >= vantre::kStripVersion) return data_.ReadBody(in, context);
  if (!data_.ReadVertices(in)) return false;
  if (context.version >= vantre::kIndexedTriangleVersion && !VantreLodStep::SkipSteps(in, context)) return false;
  return data_.ReadTriangleBody(in, context);
}

bool VantreTriMesh::SetTriangleColours(const uint32_t* colours, size_t count) {
  if (count != 0 && !colours) return false;
  ScopedElementLock hold(lock());
  return data_.SetCornerColours({colours, count});
}

// --- polyline --------------------------------------------------------------------------

void VantrePolyLine::WriteRecord(VantreRecordWriter& out) {
  out.U8(kPolyLineTag);
  VantreBasicElement::WriteRecord(out);
  out.U32(static_cast<uint32_t>(points_.size()));
  for (const VantrePolyPoint& p : points_) {
    out.F32(p.point.x);
    out.F32(p.point.y);
    out.F32(p.point.z);
    out.U8(p.code);
  }
}

bool VantrePolyLine::ReadRecord(VantreRecordReader& in, const ks::wstring& key, VantreRecordContext& context) {
  constexpr uint32_t kAllButBackground = kMaskExternal | kMaskInternal | kMaskEdges | kMaskBorder;
  uint32_t count = 0;
  std::vector<uint8_t> bytes;
  // The whole block is read before points_ is touched, so a cut-off record leaves the old points.
  // Two points take 26 bytes: the second starts at byte 13 and has its code at byte 25.
  if (!ReadPayload(in, key, context, kAllButBackground, false) || !in.U32(count) ||
      !in.Array(bytes, kPolyPointBytes * count))
    return false;
  points_.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* b = bytes.data() + kPolyPointBytes * i;
    float xyz[3];
    // Copied because a float at a multiple of 13 bytes is generally unaligned.
    std::memcpy(xyz, b, sizeof xyz);
    points_[i] = {VantreVector::Point(xyz[0], xyz[1], xyz[2]), b[12]};
  }
  pointCount_ = storedCount_ = count;
  pending_.clear();
  building_ = 0;
  return true;
}

// --- point set -------------------------------------------------------------------------

void VantrePointSet::WriteRecord(VantreRecordWriter& out) {
  out.U8(kPointSetTag);
  VantreBasicElement::WriteRecord(out);
  out.U32(static_cast<uint32_t>(points_.size()));
  for (const VantreVector& p : points_) {
    out.F32(p.x);
    out.F32(p.y);
    out.F32(p.z);
  }
}

bool VantrePointSet::ReadRecord(VantreRecordReader& in, const ks::wstring& key, VantreRecordContext& context) {
  constexpr uint32_t kAllButBackground = kMaskExternal | kMaskInternal | kMaskEdges | kMaskBorder;
  uint32_t count = 0;
  std::vector<float> xyz;
  // Count is widened before the multiplication: in 32 bits, 1431655766 points times 3 would wrap
  // to 2, and the loop below would run past the array.
  if (!ReadPayload(in, key, context, kAllButBackground, false) || !in.U32(count) || !in.Array(xyz, 3 * size_t{count}))
    return false;
  points_.resize(count);
  for (uint32_t i = 0; i < count; ++i) points_[i] = VantreVector::Point(xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]);
  pointCount_ = storedCount_ = count;
  pending_.clear();
  building_ = 0;
  return true;
}
