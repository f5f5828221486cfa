// Native records of the scene tree: the node payload, the assembly and
// part-instance records, the part section walk, and the GUID renewal of a
// tree read into a scene that already held some of its nodes.
#include <optional>
#include <vector>

#include "kernel/src/nodes/vantre_assembly.h"
#include "kernel/src/nodes/vantre_part_instance.h"
#include "platform/base/codepage.h"
#include "platform/com/guid.h"

namespace {

constexpr uint8_t kBeginPart = 1;
constexpr uint8_t kEndPart = 2;
constexpr uint8_t kBeginAssembly = 9;
constexpr uint8_t kEndAssembly = 10;
constexpr uint8_t kBeginPartInstance = 11;
constexpr uint8_t kEndPartInstance = 12;

// File versions at which the node payload changed.
constexpr int kMirroredVersion = 704;  // u32 mirrored flag after the texts
constexpr int kNodeGuidVersion = 930;  // GUID after the name
constexpr int kWideTextVersion = 1100;  // UTF-16 texts, one matrix record

constexpr uint16_t kIdentityRecord = 1;
constexpr uint16_t kFullMatrixRecord = 2;

// What a node record carries, read completely before it is applied.
struct NodePayload {
  ks::wstring name;
  // Empty when the file's version does not store the field; ReadRecord then leaves the node's own
  // value alone. The same goes for mirrored and explodeTransform.
  std::optional<GUID> guid;
  ks::wstring userName;
  ks::wstring propertyString;
  std::optional<uint32_t> mirrored;
  VantreMatrix transform;
  std::optional<VantreMatrix> explodeTransform;
};

void WriteText(VantreRecordWriter& out, const ks::wstring& text) {
  // The count is in UTF-16 units, not bytes, and no terminator is written: a text of 3 units is
  // stored as the number 3 and 6 bytes.
  out.U32(static_cast<uint32_t>(text.size()));
  out.Bytes(text.data(), text.size() * sizeof(char16_t));
}

bool ReadWideText(VantreRecordReader& in, ks::wstring& text) {
  uint32_t count = 0;
  std::vector<char16_t> units;
  if (!in.U32(count) || !in.Array(units, count)) return false;
  text.assign(units.begin(), units.end());
  return true;
}

bool ReadSingleByteText(VantreRecordReader& in, ks::wstring& text) {
  uint32_t count = 0;
  std::vector<uint8_t> bytes;
  if (!in.U32(count) || !in.Array(bytes, count)) return false;
  // The files' single-byte texts are Windows-1252.
  text = ks::Cp1252ToWide(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return true;
}

bool ReadRawMatrix(VantreRecordReader& in, VantreMatrix& m) {
  double values[16];
  for (double& v : values)
    if (!in.F64(v)) return false;
  // All 16 values are gathered first, so a short read leaves m as it was.
  m.SetFromArray(values, true);
  return true;
}

// u16 1: identity; any other value: 16 f64 follow.
bool ReadMatrixRecord(VantreRecordReader& in, VantreMatrix& m) {
  uint16_t kind = 0;
  if (!in.U16(kind)) return false;
  if (kind == kIdentityRecord) {
    m.Reset();
    return true;
  }
  return ReadRawMatrix(in, m);
}

bool ReadCurrentPayload(VantreRecordReader& in, NodePayload& p) {
  GUID guid{};
  uint32_t mirrored = 0;
  // The order of these reads is the file layout and must match WriteRecordPayload; the || chain
  // keeps it and stops at the first field that is cut off.
  if (!ReadWideText(in, p.name) || !in.Guid(guid) || !ReadWideText(in, p.userName) ||
      !ReadWideText(in, p.propertyString) || !in.U32(mirrored) || !ReadMatrixRecord(in, p.transform))
    return false;
  p.guid = guid;
  p.mirrored = mirrored;
  return true;
}

// Fields appear by version: 800 has the mirrored flag but no GUID, 1000 has both, and 700 has
// neither.
bool ReadOldPayload(VantreRecordReader& in, int version, NodePayload& p) {
  if (!ReadSingleByteText(in, p.name)) return false;
  if (version >= kNodeGuidVersion) {
    GUID guid{};
    if (!in.Guid(guid)) return false;
    p.guid = guid;
  }
  if (!ReadSingleByteText(in, p.userName) || !ReadSingleByteText(in, p.propertyString)) return false;
  if (version >= kMirroredVersion) {
    uint32_t mirrored = 0;
    if (!in.U32(mirrored)) return false;
    p.mirrored = mirrored;
  }
  VantreMatrix explode;
  // Old files store both matrices in full, without a leading kind: 2 x 16 x 8 = 256 bytes.
  if (!ReadRawMatrix(in, p.transform) || !ReadRawMatrix(in, explode)) return false;
  p.explodeTransform = explode;
  return true;
}

}  // namespace

// --- VantreNode ---------------------------------------------------------------

void VantreNode::WriteRecordPayload(VantreRecordWriter& out) const {
  WriteText(out, name_);
  out.Guid(guid_);
  WriteText(out, userName_);
  WriteText(out, propertyString_);
  out.U32(mirrored_);
  // A node without a matrix counts as identity, which takes 2 bytes instead of 130. The explode
  // matrix has no place in this layout, so it is not written.
  if (!transform_ || transform_->IsIdentity()) {
    out.U16(kIdentityRecord);
    return;
  }
  out.U16(kFullMatrixRecord);
  for (int i = 0; i < 16; ++i) out.F64(transform_->m()[i]);
}

bool VantreNode::ReadRecord(VantreRecordReader& in, int version) {
  NodePayload p;
  const bool complete = version >= kWideTextVersion ? ReadCurrentPayload(in, p) : ReadOldPayload(in, version, p);
  // Nothing has been applied yet, so a damaged record leaves the node unchanged.
  if (!complete) return false;
  SetName(p.name);
  if (p.guid) SetGuid(*p.guid);
  SetUserName(p.userName);
  SetPropertyString(p.propertyString);
  if (p.mirrored) SetMirrored(*p.mirrored);
  ReplaceMatrix(Slot::kTransform, p.transform);
  if (p.explodeTransform) ReplaceMatrix(Slot::kExplode, *p.explodeTransform);
  return true;
}

void VantreNode::RenewGuid(GuidTextMap& replaced) {
  // Must be a copy taken before SetGuid, since guidText_ holds the new text afterwards and the map
  // needs the old one as its key.
  const ks::wstring old = guidText_;
  GUID fresh{};
  CoCreateGuid(&fresh);
  SetGuid(fresh);
  replaced[old] = guidText_;
}

void VantreNode::RenewMarkedGuids(GuidTextMap& replaced) {
  if (!renewGuid_) return;
  // The mark is cleared so that another walk does not renew the GUID again.
  renewGuid_ = false;
  RenewGuid(replaced);
}

// --- VantreAssembly -------------------------------------------------------------

void VantreAssembly::WriteRecord(VantreRecordWriter& out) {
  out.U8(kBeginAssembly);
  WriteRecordPayload(out);
  WriteChildRecords(out);
  out.U8(kEndAssembly);
}

void VantreAssembly::WriteChildRecords(VantreRecordWriter& out) {
  // A reader creates the children in file order and every new assembly goes
  // to the front of its parent's list, so the assemblies (which lead the
  // list, newest first) are written last first: reading them back gives
  // the list as it stands. The other children keep their order.
  std::vector<VantreNode*> assemblies;
  ForChildren([&assemblies](VantreNode& child) {
    if (child.GetNodeType() == kAssemblyNode) assemblies.push_back(&child);
  });
  // With the list A3, A2, A1 the file gets A1, A2, A3; a reader that puts each one in front ends
  // with A3, A2, A1 again.
  for (auto it = assemblies.rbegin(); it != assemblies.rend(); ++it) (*it)->WriteRecord(out);
  ForChildren([&out](VantreNode& child) {
    if (child.GetNodeType() != kAssemblyNode) child.WriteRecord(out);
  });
}

void VantreAssembly::WritePartRecord(VantreRecordWriter& out) {
  // The assembly itself adds no bytes to the part section; the walk just reaches the part
  // instances below it.
  ForChildren([&out](VantreNode& child) { child.WritePartRecord(out); });
}

void VantreAssembly::RemapNormalIndices(const std::map<uint32_t, uint32_t>& map) {
  ForChildren([&map](VantreNode& child) { child.RemapNormalIndices(map); });
}

void VantreAssembly::ClearPartWrittenFlags() {
  ForChildren([](VantreNode& child) { child.ClearPartWrittenFlags(); });
}

void VantreAssembly::RegisterGuids(VantreGuidSet& set) {
  VantreNode::RegisterGuids(set);
  ForChildren([&set](VantreNode& child) { child.RegisterGuids(set); });
}

void VantreAssembly::RenewMarkedGuids(GuidTextMap& replaced) {
  // This returns early for an unmarked assembly, but the children are still visited, as they carry
  // marks of their own.
  VantreNode::RenewMarkedGuids(replaced);
  ForChildren([&replaced](VantreNode& child) { child.RenewMarkedGuids(replaced); });
}

// --- VantrePartInstance ---------------------------------------------------------

void VantrePartInstance::WriteRecord(VantreRecordWriter& out) {
  // Checked before the begin tag, so an instance without a part leaves no trace in the file.
  if (!part_) return;
  out.U8(kBeginPartInstance);
  WriteRecordPayload(out);
  // Just the id links the instance to its part; the body is stored by WritePartRecord.
  out.U32(part_->id());
  out.U8(kEndPartInstance);
}

void VantrePartInstance::WritePartRecord(VantreRecordWriter& out) {
  // Several instances may share one part, and the flag lets the first of them write it: three
  // instances give one part record and three instance records with the same id.
  // ClearPartWrittenFlags has to run before another walk, or the parts would be skipped.
  if (!part_ || part_->written()) return;
  out.U8(kBeginPart);
  out.U32(part_->id());
  part_->WriteRecord(out);
  out.U8(kEndPart);
  part_->SetWritten(true);
}

void VantrePartInstance::RemapNormalIndices(const std::map<uint32_t, uint32_t>& map) {
  // Here the same flag marks parts already remapped. Without it a shared part would be mapped
  // twice: with 5 to 9 and 9 to 12 in the map, index 5 would end as 12. The flags must be cleared
  // between this walk and one that writes parts.
  if (!part_ || part_->written()) return;
  part_->RemapNormalIndices(map);
  part_->SetWritten(true);
}

void VantrePartInstance::ClearPartWrittenFlags() {
  if (part_) part_->SetWritten(false);
}

void VantrePartInstance::RenewMarkedGuids(GuidTextMap& replaced) {
  // Tested first because the base call clears the mark, and without a renewal there is no key to
  // move.
  if (!markedForGuidRenewal()) return;
  const ks::wstring old = guidText();
  VantreNode::RenewMarkedGuids(replaced);
  // The part keeps this instance's appearance under its GUID text, so the entry has to follow the
  // new GUID or the instance would lose its look.
  if (part_) part_->MoveAppearance(old, guidText());
}
