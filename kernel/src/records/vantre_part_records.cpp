// Native records of a part's body: its elements and levels of detail.
//
// A part record holds its element records (tags 3, 7, 8), then its levels
// (each after the tag 16), then the tag 17; any other tag among the
// elements is passed over. Files older than the levels end the elements at
// the first tag that is not an element tag; files older still store each
// tag as a u32. A damaged record is never appended: the elements and levels
// read whole before it stay.
#include <string>

#include "kernel/mesh/vantre_record_versions.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/vantre_part.h"
#include "kernel/src/parts/vantre_point_set.h"
#include "kernel/src/parts/vantre_polyline.h"

namespace {

constexpr uint8_t kPartMeshTag = 3;
constexpr uint8_t kPartPolyLineTag = 7;
constexpr uint8_t kPartPointSetTag = 8;
constexpr uint8_t kEndOfPart = 17;

bool IsElementTag(uint32_t tag) { return tag == kPartMeshTag || tag == kPartPolyLineTag || tag == kPartPointSetTag; }

// A tag inside a part: a byte, or in the oldest files the low byte of a u32.
bool ReadTag(VantreRecordReader& in, const VantreRecordContext& context, uint32_t& tag) {
  if (context.version >= vantre::kByteTagVersion) {
    uint8_t byte = 0;
    if (!in.U8(byte)) return false;
    tag = byte;
    return true;
  }
  if (!in.U32(tag)) return false;
  tag &= 0xFF;
  return true;
}

bool UnknownTag(VantreRecordReader& in, uint32_t tag, uint64_t at, const char* where) {
  return in.Fail("unknown record tag " + std::to_string(tag) + " " + where + " at byte " + std::to_string(at));
}

}  // namespace

void VantrePart::WriteRecord(VantreRecordWriter& out) {
  std::lock_guard lock(elementListLock_);
  for (auto& element : elements_) element->WriteRecord(out);
  for (const VantreLodLevel& level : levels_) {
    out.U8(VantreLodLevel::kBeginLevel);
    level.WriteRecord(out);
  }
  out.U8(kEndOfPart);
}

bool VantrePart::ImportElements(VantreRecordReader& in, const ks::wstring& key, VantreRecordContext& context) {
  if (IsBuilding()) return in.Fail("the part is being built; its record cannot be read into it now");
  // The background threads walk the list: the whole read holds its lock.
  std::lock_guard lock(elementListLock_);
  const bool read = ReadElementRecords(in, key, context);
  cachedVolume_ = -1.0;
  DropRenderData();
  return read;
}

bool VantrePart::ReadElementRecords(VantreRecordReader& in, const ks::wstring& key, VantreRecordContext& context) {
  const bool hasLevels = context.version >= vantre::kLevelsVersion;
  for (;;) {
    uint32_t tag = 0;
    if (!ReadTag(in, context, tag)) return false;
    if (IsElementTag(tag)) {
      if (!ReadElement(tag, in, key, context)) return false;
      continue;
    }
    // Before levels existed the elements simply end at the next record.
    if (!hasLevels) return true;
    if (tag == kEndOfPart) return true;
    if (tag == VantreLodLevel::kBeginLevel) return ReadLevels(in, context);
    // A tag of no element (a newer writer's) adds nothing; the loop reads
    // the next tag, one byte further on, until the part ends with 17.
  }
}

bool VantrePart::ReadElement(uint32_t tag, VantreRecordReader& in, const ks::wstring& key,
                             VantreRecordContext& context) {
  std::unique_ptr<VantreBasicElement> element;
  if (tag == kPartMeshTag) {
    if (!normalTable_) return in.Fail("a mesh record is read into a part without a normal table");
    auto mesh = std::make_unique<VantreTriMesh>(normalTable_);
    mesh->SetPointTolerance(pointTolerance_);
    element = std::move(mesh);
  } else if (tag == kPartPolyLineTag) {
    element = std::make_unique<VantrePolyLine>();
  } else {
    element = std::make_unique<VantrePointSet>();
  }
  if (!element->ReadRecord(in, key, context)) return false;
  int elementId = 0;
  Append(std::move(element), elementId);
  return true;
}

bool VantrePart::ReadLevels(VantreRecordReader& in, VantreRecordContext& context) {
  if (!normalTable_) return in.Fail("a level of detail is read into a part without a normal table");
  for (;;) {
    VantreLodLevel level(normalTable_);
    if (!level.ReadRecord(in, context)) return false;
    levels_.push_back(std::move(level));
    const uint64_t at = in.offset();
    uint8_t tag = 0;
    if (!in.U8(tag)) return false;
    if (tag == kEndOfPart) return true;
    if (tag != VantreLodLevel::kBeginLevel) return UnknownTag(in, tag, at, "after a level of detail");
  }
}
