/*
 * Implements the branching node of the scene tree: it owns and edits the child list, finds nodes,
 * passes settings down and combines the children's boxes. Id, GUID and name searches, counts and
 * the box computation run on WalkTree's work stack, while setters, path lookup and removal go down
 * by virtual calls from parent to child. Matrix and geometry changes tick a clock shared by the
 * tree, which makes cached boxes stale. A child must be unlinked before it is deleted, because the
 * list and the cursor may point at it.
 */
#include "kernel/src/nodes/vantre_assembly.h"

#include "kernel/src/nodes/assembly_xml.h"
#include "kernel/src/nodes/vantre_part_instance.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr ks::wstring_view kCdataOpen = u"<![CDATA[";
constexpr ks::wstring_view kCdataClose = u"]]>";

using Walk = VantreAssembly::Walk;

void Pass(VantreAssembly&) {}

// own x outer; an absent own matrix is the identity.
VantreMatrix Accumulate(const VantreMatrix* own, const VantreMatrix& outer) {
  if (!own) return outer;
  VantreMatrix m = *own;
  m.Multiply(outer);
  return m;
}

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
  children_.clear();
  childCursor_ = children_.end();
  while (!pending.empty()) {
    VantreNode* node = pending.back();
    pending.pop_back();
    if (auto* assembly = dynamic_cast<VantreAssembly*>(node)) {
      pending.insert(pending.end(), assembly->children_.begin(), assembly->children_.end());
      // The nested assembly gives up its children before it is deleted; otherwise its own
      // destructor would delete them a second time.
      assembly->children_.clear();
    }
    delete node;
  }
}

// Records the list position that Unlink later erases by. Adding assemblies A and B, then part
// instances p and q, gives the order B, A, p, q.
void VantreAssembly::AddChild(VantreNode* node) {
  std::lock_guard lock(childLock_);
  // The clock starts at 1 because 0 marks a box without a valid stamp. An assembly makes a clock
  // with its first child and swaps it for the parent's when it is attached itself.
  if (!boxClock_) boxClock_ = std::make_shared<std::atomic<uint64_t>>(1);
  if (node->boxClock_ != boxClock_) ShareBoxClock(*node);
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

void VantreAssembly::ShareBoxClock(VantreNode& node) {
  // Stamps of another clock mean nothing on this one: every box is stale.
  WalkTree(
      node,
      [this](VantreNode& n) {
        n.boxClock_ = boxClock_;
        n.boxStamp_ = 0;
        return Walk::kInto;
      },
      Pass);
}

int VantreAssembly::GetChildrenCount() const {
  std::lock_guard lock(childLock_);
  return static_cast<int>(children_.size());
}

// Counts from 1: index 3 takes two steps from the front, and an index below 2 gives the first
// child. Past the end, or with no children, the text is "0" and the result false.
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

// Each assembly has a single cursor, so two loops over the same assembly must not be interleaved.
int VantreAssembly::FirstChild() {
  childCursor_ = children_.begin();
  return childCursor_ != children_.end() ? 1 : 0;
}

VantreNode* VantreAssembly::NextChild() {
  if (childCursor_ == children_.end()) return nullptr;
  // The cursor moves on before the child is returned, so the caller may remove that child and
  // still continue with the next.
  VantreNode* child = *childCursor_++;
  // A cursor is mostly walked to the end, one call per child, and each
  // child's list cell and node lie apart in memory: the next cell and the
  // node after it are fetched while the caller works on this child, so a
  // large assembly is not walked at the pace of memory.
  if (childCursor_ != children_.end()) {
    VantreNode* next = *childCursor_;
    __builtin_prefetch(next);
    __builtin_prefetch(reinterpret_cast<const char*>(next) + 64);
    if (auto after = std::next(childCursor_); after != children_.end()) __builtin_prefetch(&*after);
  }
  return child;
}

int VantreAssembly::GetNumberOfPartInstances() const {
  int count = 0;
  WalkTree(
      const_cast<VantreAssembly&>(*this),
      [&count](VantreNode& n) {
        // Assemblies are entered but not asked: their answer comes from this same walk and would
        // count the instances below them twice.
        if (n.GetNodeType() != kAssemblyNode) count += n.GetNumberOfPartInstances();
        return Walk::kInto;
      },
      Pass);
  return count;
}

void VantreAssembly::SetDateAsNow() {
  VantreNode::SetDateAsNow();
  for (VantreNode* child : children_) child->SetDateAsNow();
}

namespace {

// The first node of the subtree, in depth-first order, that matches.
template <class Match>
VantreNode* FindFirst(VantreAssembly& top, Match&& match) {
  VantreNode* found = nullptr;
  VantreAssembly::WalkTree(
      top,
      [&](VantreNode& n) {
        if (!match(n)) return Walk::kInto;
        found = &n;
        return Walk::kStop;
      },
      Pass);
  return found;
}

}  // namespace

VantreNode* VantreAssembly::FindById(uint32_t id) {
  return FindFirst(*this, [id](const VantreNode& n) { return n.internalId() == id; });
}

VantreNode* VantreAssembly::FindByGuid(const GUID& g) {
  return FindFirst(*this, [&g](const VantreNode& n) { return n.guid() == g; });
}

int VantreAssembly::FindIdByName(const ks::wstring& n) {
  const VantreNode* found = FindFirst(*this, [&n](const VantreNode& node) { return node.name() == n; });
  return found ? static_cast<int>(found->internalId()) : -1;
}

// Resolves one step of a path. "/Frame/Bolt" stops at index 6, so the name is "Frame" and rest is
// "/Bolt"; for "/Frame" rest stays empty. A path without the leading slash gives null.
VantreNode* VantreAssembly::ChildForPath(ks::wstring_view path, ks::wstring_view& rest) const {
  rest = {};
  if (path.empty() || path[0] != u'/') return nullptr;
  size_t stop;
  ks::wstring_view childName;
  if (path.substr(1, kCdataOpen.size()) == kCdataOpen) {
    // Inside CDATA a '/' belongs to the name; the name ends after "]]>".
    const size_t close = path.find(kCdataClose, 1 + kCdataOpen.size());
    if (close == ks::wstring_view::npos) return nullptr;
    stop = close + kCdataClose.size();
    // In "/<![CDATA[a/b]]>/c" the opening marker is 9 long, so the name starts at 10. close is 13,
    // the length is 13 - 1 - 9 = 3, giving "a/b", and rest begins at stop, 16.
    childName = path.substr(1 + kCdataOpen.size(), close - 1 - kCdataOpen.size());
  } else {
    stop = path.find(u'/', 1);
    if (stop == ks::wstring_view::npos) stop = path.size();
    childName = path.substr(1, stop - 1);
  }
  std::lock_guard lock(childLock_);
  for (VantreNode* child : children_) {
    // Among equal names the first in list order is taken; the callers never come back to try a
    // later one.
    if (child->name() != childName) continue;
    if (stop < path.size() && path[stop] == u'/') rest = path.substr(stop);
    return child;
  }
  return nullptr;
}

VantreNode* VantreAssembly::FindNodeByPath(ks::wstring_view path) {
  ks::wstring_view rest;
  VantreNode* child = ChildForPath(path, rest);
  if (!child) return nullptr;
  // A node kind that keeps the base method ends the search here with null when the path leads on
  // below it.
  return rest.empty() ? child : child->FindNodeByPath(rest);
}

int VantreAssembly::GetInternalIdFromPath(ks::wstring_view path) {
  ks::wstring_view rest;
  VantreNode* child = ChildForPath(path, rest);
  if (!child) return -1;
  return rest.empty() ? static_cast<int>(child->internalId()) : child->GetInternalIdFromPath(rest);
}

void VantreAssembly::Unlink(VantreNode* child) {
  // A cursor resting on this child is moved first, because erasing the cell invalidates it. The
  // node itself is not deleted; that is left to the caller.
  if (childCursor_ == child->positionInParent_) ++childCursor_;
  children_.erase(child->positionInParent_);
  child->parent_ = nullptr;
  child->positionInParent_ = {};
}

// Answers 0 when the id was not found, 1 when this node itself is meant and 2 when a node below
// was deleted. The 1 travels up one level, where the parent unlinks and deletes the child; when
// the outermost call returns 1, the node is still in place.
int VantreAssembly::RemoveById(uint32_t id) {
  std::lock_guard lock(childLock_);
  if (internalId() == id) {
    // The clock is shared, so this tick also makes the ancestors' boxes stale before the parent
    // deletes the node.
    UpdateBoundingBox();
    return 1;
  }
  for (VantreNode* child : children_) {
    const int result = child->RemoveById(id);
    if (result == 0) continue;
    if (result == 1) {
      Unlink(child);
      delete child;
      // The loop must end here, since its iterator went with the erased cell.
      return 2;
    }
    return result;
  }
  return 0;
}

// Accepts direct children only, because positionInParent_ is an iterator into the list of the
// node's own parent. Ownership passes to the caller.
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

void VantreAssembly::ForEachNode(const std::function<void(VantreNode&)>& visit) {
  WalkTree(
      *this,
      [&visit](VantreNode& n) {
        visit(n);
        return Walk::kInto;
      },
      Pass);
}

bool VantreAssembly::HasChildNamed(const ks::wstring& n) const {
  std::lock_guard lock(childLock_);
  for (const VantreNode* child : children_)
    if (child->name() == n) return true;
  return false;
}

// Counts up but registers nothing new: an unknown "Bolt" comes back as it is, a registered one as
// "Bolt-1", then "Bolt-2".
ks::wstring VantreAssembly::NextChildNameVariant(const ks::wstring& n) {
  auto it = childNameCounts_.find(n);
  if (it == childNameCounts_.end()) return n;
  return n + u"-" + Decimal(++it->second);
}

// An existing entry keeps its count, so registering a name again does not restart its numbers.
void VantreAssembly::RegisterChildName(const ks::wstring& n) { childNameCounts_.try_emplace(n, 0); }

// The first "Bolt" is returned unchanged, the next as "Bolt (1)". The count is shared with
// NextChildNameVariant, so "Bolt-1" is followed by "Bolt (2)".
ks::wstring VantreAssembly::MakeChildNameUnique(const ks::wstring& n) {
  auto [it, inserted] = childNameCounts_.try_emplace(n, 0);
  if (inserted) return n;
  return n + u" (" + Decimal(++it->second) + u")";
}

// Hands this assembly's explode matrix X down with an identity M and the world transform, then
// drops it. Explode matrices of nested assemblies stay and are only worked into the products on
// the way.
void VantreAssembly::ApplyExplodeToTransform() {
  const VantreMatrix x = MatrixOrIdentity(Slot::kExplode);
  const VantreMatrix world = AccumulatedMatrix(Slot::kTransform);
  for (VantreNode* child : children_) child->PushExplodeDown(internalId(), x, VantreMatrix(), world);
  DropMatrix(Slot::kExplode);
  UpdateBoundingBox();
}

// With explode E here and M still identity, the children get P = E x X and Q = inverse(E). Below a
// further assembly with explode F they get P = F x E x X and Q = inverse(E) x inverse(F), the
// inverse of F x E.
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
  // The assembly's own matrices are not scaled; the tick makes boxes taken from the old geometry
  // stale.
  UpdateBoundingBox();
}

// Nothing is stored on the assembly itself. Like the other setters built on ForChildren, it holds
// the list lock until the whole subtree is done.
void VantreAssembly::SetRenderMode(uint32_t flags) {
  ForChildren([&](VantreNode& c) { c.SetRenderMode(flags); });
}

void VantreAssembly::ApplyRenderMode(uint32_t bits) {
  ForChildren([&](VantreNode& c) { c.ApplyRenderMode(bits); });
}

void VantreAssembly::RemoveRenderMode(uint32_t bits) {
  ForChildren([&](VantreNode& c) { c.RemoveRenderMode(bits); });
}

// One state is passed from instance to instance, and the first that returns false ends the walk
// with false. Without part instances the result is true and state stays as given.
bool VantreAssembly::CheckRenderModeFlag(uint32_t bits, int& state) {
  return WalkTree(
      *this,
      [&](VantreNode& n) {
        if (n.GetNodeType() == kAssemblyNode) return Walk::kInto;
        return n.CheckRenderModeFlag(bits, state) ? Walk::kOver : Walk::kStop;
      },
      Pass);
}

void VantreAssembly::ShowEntities(int entityType, bool visible) {
  ForChildren([&](VantreNode& c) { c.ShowEntities(entityType, visible); });
}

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
  const VantreNode* found = FindFirst(*this, [id](const VantreNode& n) {
    const VantrePart* part = PartOf(&n);
    return part && part->id() == id;
  });
  return PartOf(found);
}

size_t VantreAssembly::XmlLength() const { return vantre::TreeXmlLength(const_cast<VantreAssembly&>(*this), true); }

size_t VantreAssembly::StructureXmlLength() const {
  return vantre::TreeXmlLength(const_cast<VantreAssembly&>(*this), false);
}

void VantreAssembly::WriteXml(ks::wstring& out) { vantre::WriteTreeXml(*this, true, out); }

void VantreAssembly::WriteStructureXml(ks::wstring& out) { vantre::WriteTreeXml(*this, false, out); }

// t and e are accumulated from above this node and do not yet hold its own matrices. The same pass
// refreshes the cached box of each nested assembly that has children.
VantreBBox VantreAssembly::ComputeBoundingBox(const VantreMatrix& t, const VantreMatrix& e, int flag,
                                              const VantreMatrix& reference) {
  // One level per assembly being walked: its accumulated matrices (own on
  // the left) and the union of its children's boxes so far.
  struct Level {
    VantreMatrix t, e;
    VantreBBox box;
  };
  std::vector<Level> levels;
  VantreBBox result;
  WalkTree(
      *this,
      [&](VantreNode& n) {
        const VantreMatrix& outerT = levels.empty() ? t : levels.back().t;
        const VantreMatrix& outerE = levels.empty() ? e : levels.back().e;
        if (n.GetNodeType() != kAssemblyNode) {
          const VantreBBox box = n.ComputeBoundingBox(outerT, outerE, flag, reference);
          if (!levels.empty()) levels.back().box.Union(box);
          return Walk::kOver;
        }
        // Without children: an empty result, and the cached box stays.
        if (static_cast<VantreAssembly&>(n).children_.empty()) return Walk::kOver;
        // outerT and outerE may refer into levels, so the new level must be fully built before
        // push_back can move the storage.
        levels.push_back({Accumulate(n.Matrix(Slot::kTransform), outerT),
                          Accumulate(n.Matrix(Slot::kExplode), outerE), VantreBBox()});
        return Walk::kInto;
      },
      [&](VantreAssembly& a) {
        const VantreBBox box = levels.back().box;
        levels.pop_back();
        a.StoreBoundingBox(box);
        if (levels.empty()) {
          result = box;
        } else {
          levels.back().box.Union(box);
        }
      });
  return result;
}
