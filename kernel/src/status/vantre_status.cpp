// The status entry list: capture, apply, records, interpolation, alignment.
#include "kernel/src/status/vantre_status.h"

#include <cstring>
#include <deque>

#include "kernel/src/nodes/vantre_part_instance.h"

namespace {

struct GuidLess {
  bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof a) < 0; }
};

// A new entry of the kind the node records: every assembly, and each part
// instance that places a part; null for the rest.
std::unique_ptr<VantreNodeStatus> EntryFor(const std::shared_ptr<VantreStatusRoot>& root, VantreNode& node) {
  switch (node.GetNodeType()) {
    case VantreNode::kAssemblyNode:
      return std::make_unique<VantreNodeStatus>(root, node.guid(), &node);
    case VantreNode::kPartInstanceNode:
      if (!static_cast<VantrePartInstance&>(node).part()) return nullptr;
      return std::make_unique<VantrePartInstanceStatus>(root, node.guid(), &node);
    default:
      return nullptr;
  }
}

}  // namespace

VantreStatus::VantreStatus(std::shared_ptr<VantreStatusRoot> root) : root_(std::move(root)) {}

void VantreStatus::Apply() {
  for (auto& entry : entries_) entry->Apply();
}

void VantreStatus::Rekey(const std::map<ks::wstring, ks::wstring>& map) {
  for (auto& entry : entries_) entry->RemapGuid(map);
}

void VantreStatus::Recapture() {
  entries_.clear();
  VantreNode* top = root_ ? root_->node() : nullptr;
  if (!top) return;
  top->ForEachNode([this](VantreNode& node) {
    std::unique_ptr<VantreNodeStatus> entry = EntryFor(root_, node);
    if (!entry) return;
    entry->Capture();
    entries_.push_back(std::move(entry));
  });
}

void VantreStatus::Write(std::vector<uint8_t>& out) const {
  out.push_back(kTag);
  const auto count = static_cast<uint32_t>(entries_.size());
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(count >> (8 * k)));
  for (const auto& entry : entries_) entry->WriteRecord(out);
}

bool VantreStatus::Read(const uint8_t*& cursor, const uint8_t* end) {
  if (end - cursor < 4) return false;
  uint32_t count = cursor[0] | cursor[1] << 8 | cursor[2] << 16 | static_cast<uint32_t>(cursor[3]) << 24;
  cursor += 4;
  for (; count > 0; --count) {
    if (cursor == end) return false;
    std::unique_ptr<VantreNodeStatus> entry;
    if (*cursor == VantreNodeStatus::kTag) {
      entry = std::make_unique<VantreNodeStatus>(root_);
    } else if (*cursor == VantrePartInstanceStatus::kTag) {
      entry = std::make_unique<VantrePartInstanceStatus>(root_);
    } else {
      return true;
    }
    ++cursor;
    if (!entry->ReadRecord(cursor, end)) return false;
    entries_.push_back(std::move(entry));
  }
  return true;
}

VantreNodeStatus* VantreStatus::Find(const GUID& guid) const {
  for (const auto& entry : entries_)
    if (entry->guid() == guid) return entry.get();
  return nullptr;
}

void VantreStatus::Remove(const GUID& guid) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if ((*it)->guid() == guid) {
      entries_.erase(it);
      return;
    }
  }
}

void VantreStatus::ForgetNodes() {
  for (auto& entry : entries_) entry->ForgetNode();
}

bool VantreStatus::Interpolate(const VantreStatus& a, const VantreStatus& b, float t) {
  VantreNode* top = a.root_ ? a.root_->node() : nullptr;
  if (!top || !b.root_ || b.root_->node() != top) return false;
  // Built aside, so that a or b may be this status itself.
  Entries result;
  auto ib = b.entries_.begin();
  for (auto ia = a.entries_.begin(); ia != a.entries_.end() && ib != b.entries_.end(); ++ia, ++ib) {
    if ((*ia)->IsEqual(**ib)) continue;
    std::unique_ptr<VantreNodeStatus> between = (*ia)->Clone();
    between->Interpolate(**ia, **ib, t);
    result.push_back(std::move(between));
  }
  root_ = a.root_;
  entries_ = std::move(result);
  return true;
}

void VantreStatus::AlignTo(const VantreStatus& reference) {
  // Where each GUID sits in this list, in list order, so that entries
  // sharing a GUID are taken one by one, first to last.
  std::map<GUID, std::deque<Entries::iterator>, GuidLess> byGuid;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) byGuid[(*it)->guid()].push_back(it);
  Entries aligned;
  for (const auto& wanted : reference.entries_) {
    auto found = byGuid.find(wanted->guid());
    if (found == byGuid.end() || found->second.empty()) continue;
    aligned.splice(aligned.end(), entries_, found->second.front());
    found->second.pop_front();
  }
  // What the reference does not name keeps its order behind the rest.
  aligned.splice(aligned.end(), entries_);
  entries_ = std::move(aligned);
}
