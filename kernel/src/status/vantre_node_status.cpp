// Status entries of nodes and part instances.
#include "kernel/src/status/vantre_node_status.h"

#include <algorithm>
#include <cstring>

#include "kernel/src/nodes/vantre_part_instance.h"
#include "platform/com/guid.h"

namespace {

// The fields a short appearance record carries; the names stay where they are.
bool SameShortRecord(const VantreAppearance& a, const VantreAppearance& b) {
  return a.External == b.External && a.Internal == b.Internal && a.Background == b.Background &&
         a.Border == b.Border && a.Edges == b.Edges && a.Transparency == b.Transparency &&
         a.RenderMode == b.RenderMode && a.ViewingType == b.ViewingType;
}

void CopyShortRecord(const VantreAppearance& from, VantreAppearance& to) {
  to.External = from.External;
  to.Internal = from.Internal;
  to.Background = from.Background;
  to.Border = from.Border;
  to.Edges = from.Edges;
  to.Transparency = from.Transparency;
  to.RenderMode = from.RenderMode;
  to.ViewingType = from.ViewingType;
}

// True when every element of the subtree shows (vacuously for none).
bool SubtreeShown(VantreNode& node) {
  int state = -1;
  return node.CheckRenderModeFlag(VantreAppearance::kShown, state) && state != 0;
}

// The transform between two; equal ones are kept exactly, without the
// rounding of the rotation interpolation.
VantreMatrix Between(const VantreMatrix& a, const VantreMatrix& b, float t) {
  return a.IsEqual(b) ? a : VantreMatrix::Interpolate(a, b, t);
}

}  // namespace

// --- node entry ---------------------------------------------------------------

VantreNodeStatus::VantreNodeStatus(std::shared_ptr<VantreStatusRoot> root) : root_(std::move(root)) {}

VantreNodeStatus::VantreNodeStatus(std::shared_ptr<VantreStatusRoot> root, const GUID& guid, VantreNode* node)
    : node_(node), guid_(guid), root_(std::move(root)) {}

VantreNode* VantreNodeStatus::ResolveNode() {
  if (!node_ && root_) node_ = root_->Find(guid_);
  return node_;
}

void VantreNodeStatus::WriteRecord(std::vector<uint8_t>& out) const {
  out.push_back(tag());
  const auto* g = reinterpret_cast<const uint8_t*>(&guid_);
  out.insert(out.end(), g, g + sizeof guid_);
  out.push_back(visible_);
  transform_.WriteRecord(out);
  explodeTransform_.WriteRecord(out);
}

bool VantreNodeStatus::ReadRecord(const uint8_t*& cursor, const uint8_t* end) {
  if (static_cast<size_t>(end - cursor) < sizeof guid_ + 1) return false;
  std::memcpy(&guid_, cursor, sizeof guid_);
  visible_ = cursor[sizeof guid_];
  cursor += sizeof guid_ + 1;
  node_ = nullptr;
  return transform_.ReadRecord(cursor, end) && explodeTransform_.ReadRecord(cursor, end);
}

void VantreNodeStatus::Capture() {
  VantreNode* node = ResolveNode();
  if (!node) return;
  transform_ = node->MatrixOrIdentity(VantreNode::Slot::kTransform);
  explodeTransform_ = node->MatrixOrIdentity(VantreNode::Slot::kExplode);
  visible_ = SubtreeShown(*node) ? 1 : 0;
}

void VantreNodeStatus::Apply() {
  VantreNode* node = ResolveNode();
  if (!node) return;
  node->ReplaceMatrix(VantreNode::Slot::kTransform, transform_);
  node->ReplaceMatrix(VantreNode::Slot::kExplode, explodeTransform_);
  if (visible_ && !SubtreeShown(*node)) node->ApplyRenderMode(VantreAppearance::kShown);
}

void VantreNodeStatus::RemapGuid(const std::map<ks::wstring, ks::wstring>& map) {
  auto it = map.find(ks::FormatGuid(guid_));
  if (it == map.end()) return;
  if (const std::optional<GUID> mapped = ks::ParseGuid(it->second)) {
    guid_ = *mapped;
    node_ = nullptr;
  }
}

std::unique_ptr<VantreNodeStatus> VantreNodeStatus::Clone() const {
  return std::make_unique<VantreNodeStatus>(*this);
}

void VantreNodeStatus::Interpolate(const VantreNodeStatus& first, const VantreNodeStatus& second, float t) {
  if (!(first.guid_ == second.guid_)) return;
  transform_ = Between(first.transform_, second.transform_, t);
  explodeTransform_ = Between(first.explodeTransform_, second.explodeTransform_, t);
  // The visibility switches late, once the blend of the looks has done most
  // of its fading.
  visible_ = t > 0.8f ? second.visible_ : first.visible_;
}

bool VantreNodeStatus::IsEqual(const VantreNodeStatus& other) const {
  return tag() == other.tag() && transform_.IsEqual(other.transform_) &&
         explodeTransform_.IsEqual(other.explodeTransform_) && visible_ == other.visible_;
}

// --- part-instance entry --------------------------------------------------------

void VantrePartInstanceStatus::WriteRecord(std::vector<uint8_t>& out) const {
  VantreNodeStatus::WriteRecord(out);
  const auto count = static_cast<uint32_t>(appearances_.size());
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(count >> (8 * k)));
  for (const VantreAppearance& look : appearances_) look.WriteShortRecord(out);
}

bool VantrePartInstanceStatus::ReadRecord(const uint8_t*& cursor, const uint8_t* end) {
  appearances_.clear();
  if (!VantreNodeStatus::ReadRecord(cursor, end) || end - cursor < 4) return false;
  const uint32_t count = cursor[0] | cursor[1] << 8 | cursor[2] << 16 | static_cast<uint32_t>(cursor[3]) << 24;
  cursor += 4;
  // Each record has a fixed size, so the data bound the count before anything
  // is allocated for it.
  if (count > static_cast<size_t>(end - cursor) / VantreAppearance::kShortRecordSize) return false;
  appearances_.resize(count);
  for (VantreAppearance& look : appearances_) look.ReadShortRecord(cursor, end);
  return true;
}

void VantrePartInstanceStatus::Capture() {
  VantreNodeStatus::Capture();
  VantrePartInstance* instance = AsPartInstance(ResolveNode());
  if (!instance) return;
  appearances_.clear();
  VantrePart* part = instance->part();
  if (!part) return;
  const int count = static_cast<int>(part->ElementCount());
  appearances_.reserve(count);
  for (int element = 1; element <= count; ++element)
    appearances_.push_back(part->GetAppearance(instance->guidText(), element));
}

void VantrePartInstanceStatus::Apply() {
  VantreNodeStatus::Apply();
  VantrePartInstance* instance = AsPartInstance(ResolveNode());
  VantrePart* part = instance ? instance->part() : nullptr;
  if (!part) return;
  const int count = static_cast<int>(std::min(appearances_.size(), part->ElementCount()));
  const ks::wstring& key = instance->guidText();
  for (int element = 1; element <= count; ++element) {
    VantreAppearance look = part->GetAppearance(key, element);
    CopyShortRecord(appearances_[element - 1], look);
    part->SetElementAppearance(key, element, look);
  }
}

std::unique_ptr<VantreNodeStatus> VantrePartInstanceStatus::Clone() const {
  return std::make_unique<VantrePartInstanceStatus>(*this);
}

void VantrePartInstanceStatus::Interpolate(const VantreNodeStatus& first, const VantreNodeStatus& second, float t) {
  if (!(first.guid() == second.guid())) return;
  VantreNodeStatus::Interpolate(first, second, t);
  appearances_.clear();
  const auto* a = dynamic_cast<const VantrePartInstanceStatus*>(&first);
  const auto* b = dynamic_cast<const VantrePartInstanceStatus*>(&second);
  if (!a || !b) return;
  const size_t count = std::min(a->appearances_.size(), b->appearances_.size());
  appearances_.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    VantreAppearance look = a->appearances_[i];
    look.Blend(a->appearances_[i], b->appearances_[i], t);
    appearances_.push_back(look);
  }
}

bool VantrePartInstanceStatus::IsEqual(const VantreNodeStatus& other) const {
  if (!VantreNodeStatus::IsEqual(other)) return false;
  const auto& theirs = static_cast<const VantrePartInstanceStatus&>(other).appearances_;
  return std::equal(appearances_.begin(), appearances_.end(), theirs.begin(), theirs.end(), SameShortRecord);
}
