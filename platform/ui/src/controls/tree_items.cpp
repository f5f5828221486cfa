// The items of the tree control: handles, the item tree, cells, the
// selection in selection order, paths and the removal protocol.
#include <algorithm>

#include "platform/ui/tree_control.h"

namespace ks::ui {

// Stores the tree's nodes and answers the calls that read or change them by handle. A handle minus
// base_ is an index into nodes_, while parent pointers and child lists form the tree itself.
// order_ and shown_ are derived lists, rebuilt on demand once their stale flags are set. Changes
// that affect the display go through Changed, and the control's events are raised from here. While
// control_ is null, Find returns null, so calls that take an item do nothing or return a default.
TreeItems::TreeItems(Passkey, TreeControl* control) : control_(control) {}
TreeItems::~TreeItems() = default;

// With base_ 101 and five slots, handles 101 to 105 are in range and 103 is slot 2. A removed
// item's slot holds null, so old and invalid handles look alike to callers.
TreeItems::Node* TreeItems::Find(TreeItem item) const {
  if (!control_ || item < base_ || item - base_ >= static_cast<TreeItem>(nodes_.size())) return nullptr;
  return nodes_[item - base_];
}

// The item, or null for 0 (the top level) and for a bad handle alike.
TreeItems::Node* TreeItems::FindOrTop(TreeItem item) const { return item ? Find(item) : nullptr; }

const TreeItems::Cell* TreeItems::CellOf(TreeItem item, int column) const {
  const Node* node = Find(item);
  if (!node || column < 0) return nullptr;
  return column < node->CellCount() ? &node->At(column) : nullptr;
}

// With grow set, a missing cell is created, up to column 255. Without it, a missing cell gives
// null, as in the const overload.
TreeItems::Cell* TreeItems::CellOf(TreeItem item, int column, bool grow) {
  Node* node = Find(item);
  if (!node || column < 0 || column > 255) return nullptr;
  if (column >= node->CellCount()) {
    if (!grow) return nullptr;
    // Column 0 lives in first, outside this list, so reaching column 3 takes three entries.
    node->more.resize(column);
  }
  return &node->At(column);
}

// Pass true when the list of visible rows may differ, since that marks shown_ for rebuilding;
// false is enough when just the look of existing rows changes.
void TreeItems::Changed(bool layout) {
  if (!control_) return;
  if (layout) {
    shownStale_ = true;
    control_->Invalidate();
  } else {
    control_->Repaint();
  }
}

TreeItem TreeItems::Add(Node* parent, intptr_t data, ks::wstring_view caption) {
  // The other tables hold plain pointers to nodes, so store_ must never move a node as it grows.
  Node* made = &store_.emplace_back();
  made->handle = next_++;
  made->parent = parent;
  made->data = data;
  made->first.caption.assign(caption);
  (parent ? parent->children : top_).push_back(made);
  // A stale order_ will be rebuilt from nodes_, which gets the new node below.
  if (!orderStale_) order_.push_back(made->handle);
  // Must stay in step with next_: one slot per handle given out, or Find would return the wrong
  // node.
  nodes_.push_back(made);
  ++live_;
  // A child added under a closed parent adds no visible row, but the parent may now need an
  // expander, so a repaint still follows.
  Changed(!parent || parent->expanded);
  return made->handle;
}

TreeItem TreeItems::AddItem(ks::wstring_view caption) { return control_ ? Add(nullptr, 0, caption) : 0; }

TreeItem TreeItems::InsertItem(TreeItem parent, intptr_t data, ks::wstring_view caption) {
  if (!control_) return 0;
  Node* up = FindOrTop(parent);
  // FindOrTop returns null for a bad handle too; without this test the item would land at the top
  // level.
  if (parent && !up) return 0;
  return Add(up, data, caption);
}

// Raises ItemRemoved for the subtree, children first, and takes its nodes
// out of the tables; they are emptied only once every event ran, so a
// handler reading the tree meets no emptied node.
void TreeItems::RemoveSubtree(Node* node) {
  for (Node* child : node->children) RemoveSubtree(child);
  // Raised while the node is still in nodes_, so a handler can read the item by its handle. Its
  // descendants are already out by then.
  if (control_ && control_->events_) control_->events_->ItemRemoved(node->handle);
  if (node->selected) std::erase(selection_, node->handle);
  if (focus_ == node->handle) focus_ = 0;
  if (anchor_ == node->handle) anchor_ = 0;
  if (control_ && control_->editItem_ == node->handle) control_->EndEdit(false);
  graveyard_.push_back(node);
  // The slot is set to null and not erased, because erasing would shift the index of all later
  // handles.
  nodes_[node->handle - base_] = nullptr;
  --live_;
  orderStale_ = true;
}

// The node must still be in its parent's list, as the result of find is erased without a check.
// Child order is kept.
void TreeItems::Unlink(Node* node) {
  auto& siblings = node->parent ? node->parent->children : top_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), node));
}

bool TreeItems::RemoveItem(TreeItem item) {
  Node* node = Find(item);
  if (!node) return false;
  // Comparing sizes shows whether the subtree held selected items, so removing several of them
  // still raises one SelectionChanged.
  const size_t selectedBefore = selection_.size();
  RemoveSubtree(node);
  Unlink(node);
  // Emptying a node frees its captions and child list. Its place in store_ remains until
  // RemoveAllItems.
  for (Node* removed : graveyard_) *removed = Node{};
  graveyard_.clear();
  Changed(true);
  // Raised last, when the lists no longer mention the removed nodes.
  if (selection_.size() != selectedBefore && control_ && control_->events_) control_->events_->SelectionChanged();
  return true;
}

void TreeItems::RemoveAllItems() {
  if (!control_) return;
  const bool hadSelection = !selection_.empty();
  // The loop walks a copy, so a handler that adds a top-level item does not disturb it.
  const std::vector<Node*> top = top_;
  for (Node* node : top) RemoveSubtree(node);
  top_.clear();
  order_.clear();
  orderStale_ = false;
  nodes_.clear();
  store_.clear();
  // Retires the old handles: if next_ is 41, handle 40 now lies below base_ and is not found, and
  // the next item gets handle 41 in slot 0.
  base_ = next_;
  selection_.clear();
  graveyard_.clear();
  // This is the control's scroll position, the first row in view, and not the list of top-level
  // nodes.
  if (control_) control_->top_ = 0;
  Changed(true);
  if (hadSelection && control_ && control_->events_) control_->events_->SelectionChanged();
}

// Opens the closed ancestors from the nearest upwards, since the item has no row until all of them
// are open.
void TreeItems::EnsureVisible(TreeItem item) {
  Node* node = Find(item);
  if (!node) return;
  for (Node* up = node->parent; up; up = up->parent)
    if (!up->expanded) control_->Expand(up, true);
  // Looked up again because Expand has run in between.
  if (Find(item)) control_->EnsureRowShown(control_->RowOf(item));
}

bool TreeItems::SetParent(TreeItem item, TreeItem parent) {
  Node* node = Find(item);
  Node* up = FindOrTop(parent);
  if (!node || (parent && !up)) return false;
  // Climbs from the new parent to the top. Meeting the node on the way means that it would become
  // its own ancestor, and walks over parents would then never end.
  for (Node* walk = up; walk; walk = walk->parent)
    if (walk == node) return false;
  // Has to come before parent changes, since Unlink uses it to find the old list. The node then
  // goes to the end of the new one, even if the parent is the same.
  Unlink(node);
  node->parent = up;
  (up ? up->children : top_).push_back(node);
  Changed(true);
  return true;
}

// A node found by Find implies that control_ is set, so it is used without a test here and in
// other methods that have already found their item.
bool TreeItems::Edit(TreeItem item, int column) { return Find(item) && control_->OpenEditor(item, column); }

bool TreeItems::IsItem(TreeItem item) const { return Find(item) != nullptr; }
int TreeItems::ItemCount() const { return control_ ? static_cast<int>(live_) : 0; }

// Rebuilds order_ in order of creation, which is the order of nodes_ and need not match the order
// on screen.
void TreeItems::Compact() {
  if (!orderStale_) return;
  order_.clear();
  order_.reserve(live_);
  for (const auto& node : nodes_)
    if (node) order_.push_back(node->handle);
  orderStale_ = false;
}

// Indexes close up after a removal: with handles 5, 6 and 7, index 1 gives 6, and 7 once 6 is
// removed.
TreeItem TreeItems::ItemByIndex(int index) {
  if (!control_) return 0;
  Compact();
  return index >= 0 && index < static_cast<int>(order_.size()) ? order_[index] : 0;
}

intptr_t TreeItems::ItemData(TreeItem item) const {
  const Node* node = Find(item);
  return node ? node->data : 0;
}

void TreeItems::SetItemData(TreeItem item, intptr_t data) {
  if (Node* node = Find(item)) node->data = data;
}

bool TreeItems::IsExpanded(TreeItem item) const {
  const Node* node = Find(item);
  return node && node->expanded;
}

void TreeItems::ExpandItem(TreeItem item, bool expand) {
  if (Node* node = Find(item)) control_->Expand(node, expand);
}

bool TreeItems::ItemEnabled(TreeItem item) const {
  const Node* node = Find(item);
  return node && node->enabled;
}

void TreeItems::SetItemEnabled(TreeItem item, bool enabled) {
  if (Node* node = Find(item)) {
    node->enabled = enabled;
    Changed(false);
  }
}

void TreeItems::SetItemHasChildren(TreeItem item, bool hasChildren) {
  if (Node* node = Find(item)) {
    // Lets a node show an expander before it has children. Clearing the flag does not hide the
    // expander of a node that has real ones.
    node->notLoaded = hasChildren;
    Changed(false);
  }
}

bool TreeItems::ItemHasChildren(TreeItem item) const {
  const Node* node = Find(item);
  return node && (node->notLoaded || !node->children.empty());
}

TreeItem TreeItems::ItemChild(TreeItem item) const {
  if (!control_) return 0;
  // Handle 0 stands for the top level, so a walk over the tree can start from it.
  if (!item) return top_.empty() ? 0 : top_.front()->handle;
  const Node* node = Find(item);
  return node && !node->children.empty() ? node->children.front()->handle : 0;
}

TreeItem TreeItems::ItemParent(TreeItem item) const {
  const Node* node = Find(item);
  return node && node->parent ? node->parent->handle : 0;
}

// Searches the sibling list from its start, so stepping through a long level this way takes
// quadratic time.
TreeItem TreeItems::NextSiblingItem(TreeItem item) const {
  const Node* node = Find(item);
  if (!node) return 0;
  const auto& siblings = node->parent ? node->parent->children : top_;
  auto it = std::find(siblings.begin(), siblings.end(), node);
  return it + 1 < siblings.end() ? (*(it + 1))->handle : 0;
}

int TreeItems::ChildCount(TreeItem item) const {
  if (!control_) return 0;
  if (!item) return static_cast<int>(top_.size());
  const Node* node = Find(item);
  return node ? static_cast<int>(node->children.size()) : 0;
}

// A top-level item gives 0, and so does a bad handle.
int TreeItems::Depth(TreeItem item) const {
  const Node* node = Find(item);
  int depth = 0;
  for (const Node* up = node ? node->parent : nullptr; up; up = up->parent) ++depth;
  return depth;
}

ks::wstring TreeItems::CellCaption(TreeItem item, int column) const {
  const Cell* cell = CellOf(item, column);
  return cell ? cell->caption : ks::wstring();
}

void TreeItems::SetCellCaption(TreeItem item, int column, ks::wstring_view caption) {
  if (Cell* cell = CellOf(item, column, true)) {
    cell->caption.assign(caption);
    Changed(false);
  }
}

ks::wstring TreeItems::CellToolTip(TreeItem item, int column) const {
  const Cell* cell = CellOf(item, column);
  return cell ? cell->tooltip : ks::wstring();
}

void TreeItems::SetCellToolTip(TreeItem item, int column, ks::wstring_view text) {
  // No repaint, as the tooltip text is not part of the painted row.
  if (Cell* cell = CellOf(item, column, true)) cell->tooltip.assign(text);
}

bool TreeItems::CellBold(TreeItem item, int column) const {
  const Cell* cell = CellOf(item, column);
  return cell && cell->bold;
}

void TreeItems::SetCellBold(TreeItem item, int column, bool bold) {
  if (Cell* cell = CellOf(item, column, true)) {
    cell->bold = bold;
    Changed(false);
  }
}

bool TreeItems::CellSelectable(TreeItem item, int column) const {
  // CellOf returns null for a bad item as well as for a cell not yet created. This test separates
  // them: the first is not selectable, the second is.
  if (!Find(item) || column < 0) return false;
  const Cell* cell = CellOf(item, column);
  return !cell || cell->selectable;
}

void TreeItems::SetCellSelectable(TreeItem item, int column, bool selectable) {
  if (Cell* cell = CellOf(item, column, true)) cell->selectable = selectable;
}

bool TreeItems::CellHasCheckBox(TreeItem item, int column) const {
  const Cell* cell = CellOf(item, column);
  return cell && cell->check;
}

void TreeItems::SetCellHasCheckBox(TreeItem item, int column, bool hasCheckBox) {
  if (Cell* cell = CellOf(item, column, true)) {
    cell->check = hasCheckBox;
    Changed(false);
  }
}

int TreeItems::CellState(TreeItem item, int column) const {
  const Cell* cell = CellOf(item, column);
  return cell ? cell->state : 0;
}

// A state of 7 becomes 2 and -1 becomes 0. Setting the state that the cell already has raises no
// event, but the lookup may still have added the cell.
void TreeItems::SetCellState(TreeItem item, int column, int state) {
  Cell* cell = CellOf(item, column, true);
  state = std::clamp(state, 0, 2);
  if (!cell || cell->state == state) return;
  cell->state = state;
  Changed(false);
  if (control_->events_) control_->events_->CellStateChanged(item, column);
}

int TreeItems::CellImage(TreeItem item, int column) const {
  const Cell* cell = CellOf(item, column);
  return cell ? cell->image : -1;
}

void TreeItems::SetCellImage(TreeItem item, int column, int image) {
  if (Cell* cell = CellOf(item, column, true)) {
    // Negative values are all stored as -1, which is also what CellImage returns for a missing
    // cell.
    cell->image = image < 0 ? -1 : image;
    Changed(false);
  }
}

bool TreeItems::IsSelected(TreeItem item) const {
  const Node* node = Find(item);
  return node && node->selected;
}

void TreeItems::SelectItem(TreeItem item, bool selected) {
  Node* node = Find(item);
  // Leaving early when nothing changes keeps a handle from entering selection_ twice. The flag and
  // the list must always change together.
  if (!node || node->selected == selected) return;
  node->selected = selected;
  if (selected) {
    selection_.push_back(item);
    // Selecting moves the focus and the anchor to the item; unselecting leaves both where they
    // are.
    focus_ = anchor_ = item;
  } else {
    std::erase(selection_, item);
  }
  Changed(false);
  if (control_->events_) control_->events_->SelectionChanged();
}

// Clears the whole selection with a single event, and raises none if it was empty.
void TreeItems::UnselectAll() {
  if (!control_ || selection_.empty()) return;
  for (TreeItem item : selection_)
    if (Node* node = Find(item)) node->selected = false;
  selection_.clear();
  Changed(false);
  if (control_->events_) control_->events_->SelectionChanged();
}

// Index 0 is the item that has been selected longest, not the topmost one.
TreeItem TreeItems::SelectedItem(int index) const {
  if (!control_ || index < 0 || index >= static_cast<int>(selection_.size())) return 0;
  return selection_[index];
}

ks::wstring TreeItems::FullPath(TreeItem item) const {
  const Node* node = Find(item);
  if (!node) return {};
  std::vector<const Node*> chain;
  // Collected from the item upwards, then read backwards so that the path starts at the top level.
  for (const Node* up = node; up; up = up->parent) chain.push_back(up);
  ks::wstring path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // The second test matters when the top caption is empty: the path is still empty at the next
    // level, yet needs its separator.
    if (!path.empty() || it != chain.rbegin()) path += u'\\';
    path += (*it)->first.caption;
  }
  return path;
}

// Takes one level per part and compares captions exactly. If two siblings share a caption, the
// first one is followed and the search never returns to the other. An empty part, as after a
// trailing separator, matches just an empty caption.
TreeItem TreeItems::FindPath(ks::wstring_view path) const {
  if (!control_) return 0;
  const std::vector<Node*>* level = &top_;
  const Node* found = nullptr;
  size_t start = 0;
  while (true) {
    const size_t end = path.find(u'\\', start);
    const ks::wstring_view part = path.substr(start, end == ks::wstring_view::npos ? ks::wstring_view::npos : end - start);
    auto it = std::find_if(level->begin(), level->end(), [&](const Node* n) { return n->first.caption == part; });
    if (it == level->end()) return 0;
    found = *it;
    if (end == ks::wstring_view::npos) break;
    level = &found->children;
    start = end + 1;
  }
  return found->handle;
}

TreeItem TreeItems::FindItem(ks::wstring_view value, int column) const {
  if (!control_ || column < 0) return 0;
  // Goes by order of creation, so among equal captions the oldest item wins.
  for (const auto& node : nodes_)
    if (node && column < node->CellCount() && node->At(column).caption == value)
      return node->handle;
  return 0;
}

// Lists the rows from top to bottom, a parent before its children, using an explicit stack in
// place of recursion. With A open over B and C, followed by D, the result is A, B, C, D. The
// returned list is refilled in place by a later rebuild, so it should not be held across changes
// to the tree.
const std::vector<TreeItems::Node*>& TreeItems::Shown() {
  if (!shownStale_) return shown_;
  shown_.clear();
  std::vector<std::pair<const std::vector<Node*>*, size_t>> stack{{&top_, 0}};
  while (!stack.empty()) {
    auto& [level, at] = stack.back();
    if (at == level->size()) {
      stack.pop_back();
      continue;
    }
    // The position moves on before the push below, because emplace_back can reallocate the stack
    // and leave level and at dangling.
    Node* node = (*level)[at++];
    shown_.push_back(node);
    if (node->expanded && !node->children.empty()) stack.emplace_back(&node->children, 0);
  }
  shownStale_ = false;
  return shown_;
}

}  // namespace ks::ui
