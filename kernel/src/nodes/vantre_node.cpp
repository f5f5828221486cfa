/*
 * Supplies what the node kinds share: identity, name, date, two optional matrices and a cached
 * bounding box. An empty matrix slot means identity, and accumulated matrices come from climbing
 * the parent links. Matrix changes only tick the tree's clock; BoundingBox compares it with the
 * stamp and calls the virtual ComputeBoundingBox when they differ.
 */
#include "kernel/src/nodes/vantre_node.h"

#include <ctime>

#include "platform/com/guid.h"

namespace {

constexpr char16_t kNodeCdataOpen[] = u"<![CDATA[";
constexpr char16_t kNodeCdataClose[] = u"]]>";

// Wraps a name that holds a slash so that ChildForPath reads it as one step: a/b becomes
// <![CDATA[a/b]]>. The root's bare "/" is exempt.
ks::wstring PathForm(const ks::wstring& name) {
  if (name != u"/" && name.find(u'/') != ks::wstring::npos) return kNodeCdataOpen + name + kNodeCdataClose;
  return name;
}

int32_t Now() { return static_cast<int32_t>(std::time(nullptr)); }

}  // namespace

VantreNode::VantreNode() : name_(u"No Name"), userName_(u"Unset"), modifiedTime_(Now()) {
  GUID g{};
  CoCreateGuid(&g);
  SetGuid(g);
}

void VantreNode::SetGuid(const GUID& guid) {
  guid_ = guid;
  guidText_ = ks::FormatGuid(guid);
}

void VantreNode::SetName(const ks::wstring& name) {
  // Without this check, a node given its present registered name again would be renamed to
  // something like "Frame (1)".
  if (name == name_) return;
  name_ = parent_ ? parent_->MakeChildNameUnique(name) : name;
}

ks::wstring VantreNode::GetFullPath() const {
  ks::wstring path = PathForm(name_);
  // Goes from the nearest ancestor outward: Bolt in Frame under a root named "/" gives
  // "//Frame/Bolt".
  for (const VantreNode* a = parent_; a; a = a->parent_) path = PathForm(a->name_) + u"/" + path;
  return path;
}

void VantreNode::SetDateAsNow() { modifiedTime_ = Now(); }

bool VantreNode::IsAncestorOrSelfOf(const VantreNode* node) const {
  for (; node; node = node->parent_)
    if (node == this) return true;
  return false;
}

bool VantreNode::GetChildItem(int, ks::wstring&, int&) const { return false; }

VantreNode* VantreNode::FindById(uint32_t) { return nullptr; }
VantreNode* VantreNode::FindByGuid(const GUID&) { return nullptr; }

int VantreNode::FindIdByName(const ks::wstring& name) {
  return name == name_ ? static_cast<int>(internalId_) : -1;
}

VantreNode* VantreNode::FindNodeByPath(ks::wstring_view) { return nullptr; }
int VantreNode::GetInternalIdFromPath(ks::wstring_view) { return -1; }
int VantreNode::RemoveById(uint32_t) { return 0; }

void VantreNode::ForEachNode(const std::function<void(VantreNode&)>& visit) { visit(*this); }

const VantreMatrix* VantreNode::Matrix(Slot slot) const {
  return slot == Slot::kTransform ? transform_.get() : explodeTransform_.get();
}

VantreMatrix VantreNode::MatrixOrIdentity(Slot slot) const {
  const VantreMatrix* m = Matrix(slot);
  return m ? *m : VantreMatrix();
}

VantreMatrix VantreNode::AccumulatedMatrix(Slot slot) const {
  VantreMatrix result;
  // Each ancestor is multiplied on the right, giving own x parent x ... x root.
  for (const VantreNode* n = this; n; n = n->parent_)
    if (const VantreMatrix* m = n->Matrix(slot)) result.Multiply(*m);
  return result;
}

void VantreNode::GetInverseWorldTransform(VantreMatrix& out) const {
  // The world matrix keeps its inverse exactly, so the inverse half of the
  // accumulated product is the product of the inverses, nearest last.
  out = AccumulatedMatrix(Slot::kTransform).Inverted();
}

// True only when the stored value changed. Identity is kept as an empty slot, so setting it on an
// empty slot changes nothing and leaves the boxes valid.
bool VantreNode::ReplaceMatrix(Slot slot, const VantreMatrix& value) {
  std::unique_ptr<VantreMatrix>& m = SlotRef(slot);
  if (value.IsIdentity()) {
    if (!m) return false;
    m.reset();
    UpdateBoundingBox();
    return true;
  }
  if (m && m->IsEqual(value)) return false;
  if (!m) m = std::make_unique<VantreMatrix>();
  m->CopyFrom(value);
  UpdateBoundingBox();
  return true;
}

void VantreNode::ApplyMatrix(Slot slot, const VantreMatrix& value) {
  if (value.IsIdentity()) return;
  ApplyStep(slot, [&value](VantreMatrix& m) { m.Multiply(value); });
}

void VantreNode::ApplyStep(Slot slot, const std::function<void(VantreMatrix&)>& step) {
  std::unique_ptr<VantreMatrix>& m = SlotRef(slot);
  // The step always gets a matrix to work on, beginning with identity. A result that happens to be
  // identity stays stored.
  if (!m) m = std::make_unique<VantreMatrix>();
  step(*m);
  UpdateBoundingBox();
}

// Does not tick the clock; Clear and ApplyExplodeToTransform call UpdateBoundingBox afterwards.
void VantreNode::DropMatrix(Slot slot) { SlotRef(slot).reset(); }

void VantreNode::PushExplodeDown(uint32_t, const VantreMatrix&, const VantreMatrix&, const VantreMatrix&) {}

VantreBBox VantreNode::ComputeBoundingBox(const VantreMatrix&, const VantreMatrix&, int, const VantreMatrix&) {
  return VantreBBox();
}

// One tick of the tree's clock per change keeps a change O(1) whatever the
// size of the tree; a box stamped with an older reading is recomputed.
void VantreNode::UpdateBoundingBox() {
  // A node without a clock has no cache to invalidate, as BoundingBox then computes on each call.
  if (boxClock_) boxClock_->fetch_add(1, std::memory_order_relaxed);
}

const VantreBBox& VantreNode::BoundingBox() {
  const uint64_t now = boxClock_ ? boxClock_->load(std::memory_order_relaxed) : 0;
  // With clock 5 and stamp 5 the cached box is returned; one change later the clock reads 6 and
  // the box is computed anew.
  if (now == 0 || boxStamp_ != now) {
    VantreMatrix t, e;
    if (parent_) {
      t = parent_->AccumulatedMatrix(Slot::kTransform);
      e = parent_->AccumulatedMatrix(Slot::kExplode);
    }
    // The node kinds store what they compute; an assembly without children
    // computes nothing and keeps its box.
    ComputeBoundingBox(t, e, 1, VantreMatrix());
    // Uses the reading taken before the computation, so a tick in the meantime leaves this box
    // stale.
    boxStamp_ = now;
  }
  return boundingBox_;
}

void VantreNode::StoreBoundingBox(const VantreBBox& box) {
  boundingBox_ = box;
  boxStamp_ = boxClock_ ? boxClock_->load(std::memory_order_relaxed) : 0;
}
