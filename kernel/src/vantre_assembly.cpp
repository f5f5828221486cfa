/*
 * Carries scene-tree operations from an inner node down to the leaves through virtual calls on its
 * direct children. Searches by id, GUID or node name go depth-first, test the node itself before
 * its children and stop at the first hit, while the setters go through ForChildren and reach every
 * child. Matrix operations combine the node's own matrices with those handed in before passing
 * them on. A child's list entry, parent pointer and stored list position must change together,
 * which AddChild and Unlink see to.
 */
#include "kernel/src/vantre_assembly.h"

#include "kernel/src/assembly_xml.h"

#include <string>
#include <vector>

namespace {

constexpr ks::wstring_view kCdataOpen = u"<![CDATA[";
constexpr ks::wstring_view kCdataClose = u"]]>";

// Decimal digits are ASCII, so widening them one by one gives valid text.
ks::wstring Decimal(uint32_t n) {
  const std::string digits = std::to_string(n);
  return ks::wstring(digits.begin(), digits.end());
}

}  // namespace

VantreAssembly::~VantreAssembly() { DeleteChildren(); }

void VantreAssembly::DeleteChildren() {
  // With a work list instead of recursion, so that a very deep tree cannot
  // exhaust the stack while it is destroyed.
  std::vector<VantreNode*> pending(children_.begin(), children_.end());
  // List and cursor are reset before the first delete, so neither refers to a destroyed node.
  children_.clear();
  childCursor_ = children_.end();
  while (!pending.empty()) {
    VantreNode* node = pending.back();
    pending.pop_back();
    if (auto* assembly = dynamic_cast<VantreAssembly*>(node)) {
      pending.insert(pending.end(), assembly->children_.begin(), assembly->children_.end());
      // These children now sit in the work list. With the list emptied, the assembly's own
      // destructor finds nothing to delete a second time.
      assembly->children_.clear();
    }
    delete node;
  }
}

// Adding assemblies A and B and then a part instance P gives the order B, A, P. List iterators
// survive other insertions and erasures, so the stored position lets Unlink erase without a
// search. The node must not be in another parent's list, as its old link is simply overwritten.
void VantreAssembly::AddChild(VantreNode* node) {
  std::lock_guard lock(childLock_);
  node->parent_ = this;
  node->positionInParent_ = node->GetNodeType() == kAssemblyNode ? children_.insert(children_.begin(), node)
                                                                 : children_.insert(children_.end(), node);
}

void VantreAssembly::Clear() {
  std::lock_guard lock(childLock_);
  DeleteChildren();
  DropMatrix(Slot::kTransform);
  DropMatrix(Slot::kExplode);
  parent_ = nullptr;
  UpdateBoundingBox();
}

int VantreAssembly::GetChildrenCount() const {
  std::lock_guard lock(childLock_);
  return static_cast<int>(children_.size());
}

// The index counts from 1: 1 takes no step, 2 takes one. Zero and negative values also give the
// first child. Past the end, or without children, the text is "0" and the result false.
bool VantreAssembly::GetChildItem(int index, ks::wstring& guidText, int& element) const {
  std::lock_guard lock(childLock_);
  element = 0;
  auto it = children_.begin();
  for (int step = 1; step < index && it != children_.end(); ++step) ++it;
  if (it == children_.end()) {
    guidText = u"0";
    return false;
  }
  guidText = (*it)->guidText();
  return true;
}

// The cursor belongs to the assembly, so a second walk started over the same children restarts the
// first.
int VantreAssembly::FirstChild() {
  childCursor_ = children_.begin();
  return childCursor_ != children_.end() ? 1 : 0;
}

// The cursor moves on before the child is returned, so the caller may detach that child and
// continue the walk.
VantreNode* VantreAssembly::NextChild() {
  if (childCursor_ == children_.end()) return nullptr;
  return *childCursor_++;
}

int VantreAssembly::GetNumberOfPartInstances() const {
  int count = 0;
  for (const VantreNode* child : children_) count += child->GetNumberOfPartInstances();
  return count;
}

void VantreAssembly::SetDateAsNow() {
  VantreNode::SetDateAsNow();
  for (VantreNode* child : children_) child->SetDateAsNow();
}

VantreNode* VantreAssembly::FindById(uint32_t id) {
  if (internalId() == id) return this;
  for (VantreNode* child : children_)
    if (VantreNode* found = child->FindById(id)) return found;
  return nullptr;
}

VantreNode* VantreAssembly::FindByGuid(const GUID& g) {
  if (guid() == g) return this;
  for (VantreNode* child : children_)
    if (VantreNode* found = child->FindByGuid(g)) return found;
  return nullptr;
}

// A child's -1 means no match below it, so the search goes on. Of several nodes with the same
// name, the first in pre-order wins.
int VantreAssembly::FindIdByName(const ks::wstring& n) {
  if (name() == n) return static_cast<int>(internalId());
  for (VantreNode* child : children_) {
    const int id = child->FindIdByName(n);
    if (id != -1) return id;
  }
  return -1;
}

// For "/Frame/Bolt", stop is 6, the name is "Frame" and rest becomes "/Bolt". Among children of
// equal name the first in list order is taken.
VantreNode* VantreAssembly::ChildForPath(ks::wstring_view path, ks::wstring_view& rest) const {
  rest = {};
  if (path.empty() || path[0] != u'/') return nullptr;
  size_t stop;
  ks::wstring_view childName;
  // For "/<![CDATA[a/b]]>/c" the closing mark is found at 13, so the name is the 3 characters from
  // 10, "a/b", and stop is 16, where "/c" begins.
  if (path.substr(1, kCdataOpen.size()) == kCdataOpen) {
    // Inside CDATA a '/' belongs to the name; the name ends after "]]>".
    const size_t close = path.find(kCdataClose, 1 + kCdataOpen.size());
    if (close == ks::wstring_view::npos) return nullptr;
    stop = close + kCdataClose.size();
    childName = path.substr(1 + kCdataOpen.size(), close - 1 - kCdataOpen.size());
  } else {
    stop = path.find(u'/', 1);
    if (stop == ks::wstring_view::npos) stop = path.size();
    childName = path.substr(1, stop - 1);
  }
  std::lock_guard lock(childLock_);
  for (VantreNode* child : children_) {
    if (child->name() != childName) continue;
    if (stop < path.size() && path[stop] == u'/') rest = path.substr(stop);
    return child;
  }
  return nullptr;
}

// Resolves one level and hands the rest to the child found. The child-list lock is already
// released by then.
VantreNode* VantreAssembly::FindNodeByPath(ks::wstring_view path) {
  ks::wstring_view rest;
  VantreNode* child = ChildForPath(path, rest);
  if (!child) return nullptr;
  return rest.empty() ? child : child->FindNodeByPath(rest);
}

int VantreAssembly::GetInternalIdFromPath(ks::wstring_view path) {
  ks::wstring_view rest;
  VantreNode* child = ChildForPath(path, rest);
  if (!child) return -1;
  return rest.empty() ? static_cast<int>(child->internalId()) : child->GetInternalIdFromPath(rest);
}

// Erasing invalidates iterators to the erased entry only, so the cursor must step off it first.
// The child is not deleted; the caller takes care of it.
void VantreAssembly::Unlink(VantreNode* child) {
  if (childCursor_ == child->positionInParent_) ++childCursor_;
  children_.erase(child->positionInParent_);
  child->parent_ = nullptr;
  child->positionInParent_ = {};
}

// Returns 0 when the id is not in this subtree, 1 when it is this node's own, and 2 when a node
// below was deleted. A node cannot delete itself here, so 1 asks the parent to do it; called
// directly on the matching node, nothing is deleted.
int VantreAssembly::RemoveById(uint32_t id) {
  std::lock_guard lock(childLock_);
  if (internalId() == id) {
    UpdateBoundingBox();
    return 1;
  }
  for (VantreNode* child : children_) {
    const int result = child->RemoveById(id);
    if (result == 0) continue;
    if (result == 1) {
      Unlink(child);
      delete child;
      // Returning at once matters, as the loop's iterator pointed at the erased entry. Ancestors
      // pass the 2 up unchanged and so delete nothing more.
      return 2;
    }
    return result;
  }
  return 0;
}

// Accepts direct children only. On success the caller owns the node; null leaves the tree as it
// was.
VantreNode* VantreAssembly::DetachChild(VantreNode* node) {
  std::lock_guard lock(childLock_);
  if (!node || node->parent_ != this) return nullptr;
  Unlink(node);
  return node;
}

VantreNode* VantreAssembly::DetachChildById(uint32_t id) {
  std::lock_guard lock(childLock_);
  for (VantreNode* child : children_)
    if (child->internalId() == id) {
      Unlink(child);
      return child;
    }
  return nullptr;
}

// Parents are visited before their children, the order in which VantreStatus::Recapture lists its
// entries. The visitor must not unlink the child being visited, since the loop still stands on it.
void VantreAssembly::ForEachNode(const std::function<void(VantreNode&)>& visit) {
  visit(*this);
  for (VantreNode* child : children_) child->ForEachNode(visit);
}

bool VantreAssembly::HasChildNamed(const ks::wstring& n) const {
  std::lock_guard lock(childLock_);
  for (const VantreNode* child : children_)
    if (child->name() == n) return true;
  return false;
}

// An unregistered name comes back as it is and is not registered. The counter is shared with
// MakeChildNameUnique: after that gave "Frame (1)", this gives "Frame-2".
ks::wstring VantreAssembly::NextChildNameVariant(const ks::wstring& n) {
  auto it = childNameCounts_.find(n);
  if (it == childNameCounts_.end()) return n;
  return n + u"-" + Decimal(++it->second);
}

// A name already known keeps its count, so suffixes handed out before are not repeated.
void VantreAssembly::RegisterChildName(const ks::wstring& n) { childNameCounts_.try_emplace(n, 0); }

ks::wstring VantreAssembly::MakeChildNameUnique(const ks::wstring& n) {
  auto [it, inserted] = childNameCounts_.try_emplace(n, 0);
  if (inserted) return n;
  return n + u" (" + Decimal(++it->second) + u")";
}

// The children receive this node's explode matrix, an identity to start the inverse product, and
// the accumulated transform. The own explode matrix is dropped only after they have received it.
void VantreAssembly::ApplyExplodeToTransform() {
  const VantreMatrix x = MatrixOrIdentity(Slot::kExplode);
  const VantreMatrix world = AccumulatedMatrix(Slot::kTransform);
  for (VantreNode* child : children_) child->PushExplodeDown(internalId(), x, VantreMatrix(), world);
  DropMatrix(Slot::kExplode);
  UpdateBoundingBox();
}

// With own explodes E1 here and E2 one assembly below, the children there get P = E2 x E1 x X and
// Q = inverse(E1) x inverse(E2), which is the inverse of E2 x E1.
void VantreAssembly::PushExplodeDown(uint32_t origin, const VantreMatrix& x, const VantreMatrix& m,
                                     const VantreMatrix& parentWorld) {
  const VantreMatrix own = MatrixOrIdentity(Slot::kExplode);
  VantreMatrix p = own;  // P = own explode x X
  p.Multiply(x);
  VantreMatrix q = m;  // Q = M x inverse(own explode)
  q.Multiply(own.Inverted());
  VantreMatrix world = MatrixOrIdentity(Slot::kTransform);
  world.Multiply(parentWorld);
  for (VantreNode* child : children_) child->PushExplodeDown(origin, p, q, world);
}

void VantreAssembly::ScaleGeometry(float sx, float sy, float sz) {
  for (VantreNode* child : children_) child->ScaleGeometry(sx, sy, sz);
  UpdateBoundingBox();
}

// An assembly stores no render mode of its own; this and the similar setters below only forward to
// the children.
void VantreAssembly::SetRenderMode(uint32_t flags) {
  ForChildren([&](VantreNode& c) { c.SetRenderMode(flags); });
}

void VantreAssembly::ApplyRenderMode(uint32_t bits) {
  ForChildren([&](VantreNode& c) { c.ApplyRenderMode(bits); });
}

void VantreAssembly::RemoveRenderMode(uint32_t bits) {
  ForChildren([&](VantreNode& c) { c.RemoveRenderMode(bits); });
}

// Stops at the first child that answers false. The children share one state variable, and an
// assembly without children answers true and leaves it untouched.
bool VantreAssembly::CheckRenderModeFlag(uint32_t bits, int& state) {
  std::lock_guard lock(childLock_);
  for (VantreNode* child : children_)
    if (!child->CheckRenderModeFlag(bits, state)) return false;
  return true;
}

void VantreAssembly::ShowEntities(int entityType, bool visible) {
  ForChildren([&](VantreNode& c) { c.ShowEntities(entityType, visible); });
}

// Here true means found: the first child that answers supplies the flags.
bool VantreAssembly::GetEntityTypeRenderMode(int entityType, uint32_t& flags) {
  std::lock_guard lock(childLock_);
  for (VantreNode* child : children_)
    if (child->GetEntityTypeRenderMode(entityType, flags)) return true;
  return false;
}

void VantreAssembly::SetEntityColors(uint32_t external, uint32_t internal, uint32_t edges, uint32_t border,
                                     uint32_t background, float transparency, uint32_t mask) {
  ForChildren([&](VantreNode& c) {
    c.SetEntityColors(external, internal, edges, border, background, transparency, mask);
  });
}

void VantreAssembly::PushVisualProperties() {
  ForChildren([](VantreNode& c) { c.PushVisualProperties(); });
}

void VantreAssembly::PopVisualProperties() {
  ForChildren([](VantreNode& c) { c.PopVisualProperties(); });
}

void VantreAssembly::SetViewingType(uint16_t code) {
  ForChildren([&](VantreNode& c) { c.SetViewingType(code); });
}

void VantreAssembly::SetPointTolerance(float tolerance) {
  ForChildren([&](VantreNode& c) { c.SetPointTolerance(tolerance); });
}

void VantreAssembly::SetThresholdAngle(float degrees) {
  ForChildren([&](VantreNode& c) { c.SetThresholdAngle(degrees); });
}

VantrePart* VantreAssembly::FindPartById(uint32_t id) {
  std::lock_guard lock(childLock_);
  for (VantreNode* child : children_)
    if (VantrePart* part = child->FindPartById(id)) return part;
  return nullptr;
}

size_t VantreAssembly::XmlLength() const {
  std::lock_guard lock(childLock_);
  size_t budget = vantre::NodeXmlBudget(*this);
  for (const VantreNode* child : children_) budget += child->XmlLength();
  return budget;
}

size_t VantreAssembly::StructureXmlLength() const {
  std::lock_guard lock(childLock_);
  size_t budget = vantre::NodeXmlBudget(*this);
  for (const VantreNode* child : children_) budget += child->StructureXmlLength();
  return budget;
}

// Child assemblies come back here with the same value of full, so one form holds for the whole
// subtree.
void VantreAssembly::WriteXmlForm(ks::wstring& out, bool full) {
  vantre::WriteNodeOpening(out, u"VantreAssy", *this);
  ForChildren([&](VantreNode& c) { full ? c.WriteXml(out) : c.WriteStructureXml(out); });
  out += u"</VantreAssy>";
}

void VantreAssembly::WriteXml(ks::wstring& out) { WriteXmlForm(out, true); }

void VantreAssembly::WriteStructureXml(ks::wstring& out) { WriteXmlForm(out, false); }

// Own matrices go on the left of the accumulated ones, and the children's boxes are joined into
// one. Without children the empty result is returned before StoreBoundingBox is reached.
VantreBBox VantreAssembly::ComputeBoundingBox(const VantreMatrix& t, const VantreMatrix& e, int flag,
                                              const VantreMatrix& reference) {
  VantreBBox result;
  if (children_.empty()) return result;
  VantreMatrix t1 = MatrixOrIdentity(Slot::kTransform);
  t1.Multiply(t);
  VantreMatrix e1 = MatrixOrIdentity(Slot::kExplode);
  e1.Multiply(e);
  for (VantreNode* child : children_) {
    result.Union(child->ComputeBoundingBox(t1, e1, flag, reference));
  }
  StoreBoundingBox(result);
  return result;
}
