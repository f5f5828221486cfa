// The tree control's window: rows and hit tests, expansion, scrolling,
// mouse and key input, the cell editor and the drag inside the control.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "platform/gdi/gdi_objects.h"
#include "platform/ui/input_state.h"
#include "platform/ui/messages.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/src/controls/controls.h"
#include "platform/ui/styles.h"
#include "platform/ui/tree_control.h"
#include "platform/ui/window.h"

namespace ks::ui {

// Returns a copy; a format that was not stored gives an empty vector, the same as one stored
// without bytes.
std::vector<uint8_t> TreeDragData::GetData(UINT format) const {
  auto it = data_.find(format);
  return it == data_.end() ? std::vector<uint8_t>() : it->second;
}

// The handlers do nothing by default, so a listener overrides only what it needs. An untouched
// StartDrag leaves the effects at none, and then no drag begins.
TreeEvents::~TreeEvents() = default;
void TreeEvents::MouseDown(short, short, long, long) {}
void TreeEvents::MouseUp(short, short, long, long) {}
void TreeEvents::DblClick(short, long, long) {}
void TreeEvents::CellStateChanged(TreeItem, int) {}
void TreeEvents::SelectionChanged() {}
void TreeEvents::StartDrag(TreeDragData&, long&) {}
void TreeEvents::DragOver(TreeDragData&, long&, short, short, long, long, short) {}
void TreeEvents::Drop(TreeDragData&, long&, short, short, long, long) {}
void TreeEvents::BeforeEdit(TreeItem, int, bool&) {}
void TreeEvents::AfterEdit(TreeItem, int, const ks::wstring&) {}
void TreeEvents::ItemRemoved(TreeItem) {}
void TreeEvents::ExpandItem(TreeItem) {}

void TreeColumn::SetWidth(int width) {
  width_ = std::max(0, width);
  if (control_) control_->Invalidate();
}

int TreeColumns::Add(ks::wstring_view caption) {
  // Each column is allocated on its own, so a pointer from Column stays good when more are added;
  // Clear ends it.
  columns_.push_back(std::make_unique<TreeColumn>(ks::wstring(caption)));
  columns_.back()->control_ = control_;
  control_->Invalidate();
  return static_cast<int>(columns_.size()) - 1;
}

void TreeColumns::Clear() {
  columns_.clear();
  control_->Invalidate();
}

TreeColumn* TreeColumns::Column(int index) {
  return index >= 0 && index < Count() ? columns_[index].get() : nullptr;
}

TreeControl::TreeControl(Passkey, HWND window)
    : window_(window), items_(std::make_shared<TreeItems>(TreeItems::Passkey{}, this)), columns_(this) {}

// The items are shared and may outlive the control, so their way back to it is cut here.
TreeControl::~TreeControl() { items_->control_ = nullptr; }

// For changes that can move rows or alter widths: scroll position and bars are brought up to date
// before the paint is queued. Between BeginUpdate and EndUpdate only the need is noted, so a bulk
// change costs one such pass.
void TreeControl::Invalidate() {
  if (updating_) {
    dirty_ = true;
    return;
  }
  ClampTop();
  UpdateScrollBars();
  if (!window_) return;
  paintQueued_ = true;
  InvalidateRect(window_, nullptr, FALSE);
}

// A change that moves no row and widens no column: the bars stay as they
// are, and the rows are drawn again at the next paint. A burst of writes
// (an event per annotation) queues that paint once.
void TreeControl::Repaint() {
  if (updating_) {
    dirty_ = true;
    return;
  }
  // WM_PAINT clears the flag. A paint queued by Invalidate counts as well, since it covers the
  // whole window.
  if (!window_ || paintQueued_) return;
  paintQueued_ = true;
  InvalidateRect(window_, nullptr, FALSE);
}

void TreeControl::EndUpdate() {
  // Updates nest: only the outermost end acts, and only if something changed. A surplus call is
  // ignored, so the counter does not fall below zero.
  if (updating_ > 0 && --updating_ == 0 && dirty_) {
    dirty_ = false;
    Invalidate();
  }
}

void TreeControl::SetImageList(HIMAGELIST images) {
  images_ = images;
  Invalidate();
}

void TreeControl::SetCheckPicture(int state, int picture) {
  if (state >= 0 && state < 3) checkPictures_[state] = picture;
  Invalidate();
}

int TreeControl::CheckPicture(int state) const { return state >= 0 && state < 3 ? checkPictures_[state] : -1; }

// An option that was not set reads as 0, the same as one set to 0.
long TreeControl::Option(int member) const {
  auto it = options_.find(member);
  return it == options_.end() ? 0 : it->second;
}

void TreeControl::SetOption(int member, long value) { options_[member] = value; }

void TreeControl::SetFont(HFONT font) {
  font_ = font;
  Invalidate();
}

RECT TreeControl::ContentRect() const {
  RECT client{};
  if (window_) client = ScrollBarsClientRect(window_);
  return client;
}

int TreeControl::VisibleRowCount() const {
  // Only whole rows count: room for seven and a half gives 7. At least 1 is returned, so a page
  // step moves even in a tiny window.
  return std::max(1, static_cast<int>(ContentRect().bottom - FirstRowTop()) / kTreeRowHeight);
}

// The columns' width; without columns the rows take the window's width.
int TreeControl::ContentWidth() const {
  // Zero without columns, which lets ClampTop hold left_ at 0, so there is no sideways scrolling.
  int width = 0;
  for (int i = 0; i < columns_.Count(); ++i) width += const_cast<TreeColumns&>(columns_).Column(i)->Width();
  return width;
}

// Keeps the last page full: with 50 rows and 10 visible, top_ can reach 40. If everything fits, it
// goes back to 0. The same holds sideways, in pixels.
void TreeControl::ClampTop() {
  const int rows = static_cast<int>(items_->Shown().size());
  top_ = std::clamp(top_, 0, std::max(0, rows - VisibleRowCount()));
  left_ = std::clamp(left_, 0, std::max(0, ContentWidth() - static_cast<int>(ContentRect().right)));
}

// Any row may be passed, since ClampTop corrects it. The comparison comes after the clamp, so
// scrolling on at an end causes no repaint. The tip goes because another row now lies under the
// mouse.
void TreeControl::ScrollToRow(int row) {
  const int before = top_;
  top_ = row;
  ClampTop();
  if (top_ != before) {
    HideTip();
    Invalidate();
  }
}

void TreeControl::ScrollToLeft(int pixels) {
  const int before = left_;
  left_ = pixels;
  ClampTop();
  if (left_ != before) {
    HideTip();
    Invalidate();
  }
}

// A bar shown or hidden changes the room of the other: the bars are set
// again until neither changes (at most once more each).
void TreeControl::UpdateScrollBars() {
  // WM_SIZE calls Invalidate, which leads back here; the flag stops such a nested call from
  // starting a second round while the bars are being set.
  if (!window_ || updatingBars_ || updating_) return;
  updatingBars_ = true;
  const int rows = static_cast<int>(items_->Shown().size());
  for (int pass = 0; pass < 3; ++pass) {
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
    ClampTop();
    // The range's end is inclusive and the page is taken off it: 50 rows with 10 visible give 0 to
    // 49 and a page of 10, so the thumb stops at 40, the limit ClampTop uses.
    SCROLLINFO vertical{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, rows - 1),
                        static_cast<UINT>(VisibleRowCount()), top_, 0};
    SetScrollInfo(window_, SB_VERT, &vertical, TRUE);
    SCROLLINFO horizontal{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, ContentWidth() - 1),
                          static_cast<UINT>(std::max(1, static_cast<int>(ContentRect().right))), left_, 0};
    SetScrollInfo(window_, SB_HORZ, &horizontal, TRUE);
    // A bar that appears or goes changes the style bits; unchanged bits mean the sizes used in
    // this pass still hold.
    if (GetWindowLongPtrW(window_, GWL_STYLE) == style) break;
  }
  updatingBars_ = false;
}

// The vertical bar counts rows, the horizontal one pixels. A target outside the range is allowed
// here, as the two scroll functions clamp it.
void TreeControl::OnScroll(int bar, WORD code) {
  const bool rows = bar == SB_VERT;
  const int line = rows ? 1 : kTreeIndent;
  const int page = rows ? VisibleRowCount() : std::max(1, static_cast<int>(ContentRect().right));
  const int now = rows ? top_ : left_;
  int target = now;
  switch (code) {
    case SB_LINEUP: target = now - line; break;
    case SB_LINEDOWN: target = now + line; break;
    case SB_PAGEUP: target = now - page; break;
    case SB_PAGEDOWN: target = now + page; break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = INT32_MAX / 2; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The position is asked for instead of taken from the message, whose word holds only 16 bits
      // and would wrap in a long list.
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      if (GetScrollInfo(window_, bar, &info)) target = info.nTrackPos;
      break;
    }
    default: return;
  }
  if (rows) ScrollToRow(target);
  else ScrollToLeft(target);
}

// Walks the shown rows, so its cost grows with their number. An item inside a collapsed branch has
// no row and gives -1.
int TreeControl::RowOf(TreeItem item) {
  const auto& shown = items_->Shown();
  for (size_t row = 0; row < shown.size(); ++row)
    if (shown[row]->handle == item) return static_cast<int>(row);
  return -1;
}

// Scrolls no further than needed: with rows 0 to 9 in view, row 12 sets the top to 3, so it
// becomes the last row. A row of -1 is ignored.
void TreeControl::EnsureRowShown(int row) {
  if (row < 0) return;
  if (row < top_) ScrollToRow(row);
  else if (row >= top_ + VisibleRowCount()) ScrollToRow(row - VisibleRowCount() + 1);
}

// Expanding raises ExpandItem first: its handler may load the children.
bool TreeControl::Expand(TreeItems::Node* node, bool expand) {
  if (node->expanded == expand) return false;
  // The handle is taken before the event, because the handler may remove the node. The pointer is
  // looked up again afterwards, and a node that is gone or already expanded ends the call with
  // false.
  const TreeItem item = node->handle;
  if (expand && events_) {
    events_->ExpandItem(item);
    node = items_->Find(item);
    if (!node || node->expanded) return false;
  }
  node->expanded = expand;
  items_->Changed(true);
  return true;
}

int TreeControl::ColumnLeft(int column) const {
  int x = -left_;
  for (int i = 0; i < column && i < columns_.Count(); ++i) x += const_cast<TreeColumns&>(columns_).Column(i)->Width();
  return x;
}

// Except where there are no columns, the index must be a valid one: Column gives null otherwise.
int TreeControl::ColumnRight(int column) const {
  if (columns_.Count() == 0) return ContentRect().right;
  return ColumnLeft(column) + const_cast<TreeColumns&>(columns_).Column(column)->Width();
}

// The left of the first cell's check box: past the indent and the expander.
int TreeControl::CheckLeft(const TreeItems::Node& node) const {
  // A node without a parent has depth 0 and its box starts one indent in, its child's two indents
  // in. The indent just before the box is the expander's place.
  int depth = 0;
  for (const TreeItems::Node* up = node.parent; up; up = up->parent) ++depth;
  return (depth + 1) * kTreeIndent - left_;
}

// Takes client coordinates, scrolled or not, and gives an empty hit outside the rows. Input
// handling depends on it, so its zones must match what is drawn.
TreeHit TreeControl::HitTest(int x, int y) {
  TreeHit hit;
  const RECT content = ContentRect();
  if (y < FirstRowTop() || x < 0 || x >= content.right || y >= content.bottom) return hit;
  const auto& shown = items_->Shown();
  // The check above rules out a y over the first row, so the offset is not negative and each row
  // covers its full height.
  const size_t row = static_cast<size_t>(top_ + (y - FirstRowTop()) / kTreeRowHeight);
  if (row >= shown.size()) return hit;
  const TreeItems::Node& node = *shown[row];
  hit.item = node.handle;
  hit.column = 0;
  // Without columns the row still counts as one. A point right of the last column belongs to that
  // column.
  const int columns = std::max(1, columns_.Count());
  while (hit.column + 1 < columns && x >= ColumnRight(hit.column)) ++hit.column;
  // Indent, expander, check box and picture exist only in the first column; elsewhere the whole
  // cell is caption.
  if (hit.column > 0) {
    hit.area = kTreeHitCaption;
    return hit;
  }
  int left = CheckLeft(node);
  const TreeItems::Cell& cell = node.first;
  if (x < left - kTreeIndent) {
    hit.area = kTreeHitIndent;
  } else if (x < left) {
    // A node whose children are not loaded yet must answer as an expander as well, or it could not
    // be opened to load them.
    hit.area = node.notLoaded || !node.children.empty() ? kTreeHitExpander : kTreeHitIndent;
  } else if (cell.check && x < left + kTreeIndent) {
    hit.area = kTreeHitCheckBox;
  } else {
    if (cell.check) left += kTreeIndent;
    // The picture takes up room only if there is an image list and the cell has an image;
    // otherwise the caption begins right here.
    hit.area = images_ && cell.image >= 0 && x < left + kTreeIndent ? kTreeHitPicture : kTreeHitCaption;
  }
  return hit;
}

// A copy of all rows not hidden by a collapsed parent, including those scrolled out of view; later
// changes to the tree do not reach it.
std::vector<TreeRow> TreeControl::Rows() {
  std::vector<TreeRow> rows;
  const int columns = std::max(1, columns_.Count());
  for (const TreeItems::Node* node : items_->Shown()) {
    TreeRow row;
    row.item = node->handle;
    for (const TreeItems::Node* up = node->parent; up; up = up->parent) ++row.depth;
    const TreeItems::Cell& first = node->first;
    row.check = first.check ? first.state : -1;
    row.picture = first.image;
    row.selected = node->selected;
    row.expanded = node->expanded;
    // Reported only while there are no children, so a node that has received some no longer reads
    // as unloaded.
    row.notLoaded = node->notLoaded && node->children.empty();
    // Missing cells are filled with empty captions, so each row has as many captions as there are
    // columns.
    for (int column = 0; column < columns; ++column)
      row.captions.push_back(column < node->CellCount() ? node->At(column).caption : ks::wstring());
    rows.push_back(std::move(row));
  }
  return rows;
}

RECT TreeControl::RowRect(TreeItem item) {
  // One row more than the whole ones is accepted, for the row cut off at the bottom edge. A hidden
  // item has row -1, which is above top_, and gets the empty rectangle.
  const int row = RowOf(item);
  if (row < top_ || row >= top_ + VisibleRowCount() + 1) return RECT{0, 0, 0, 0};
  const RECT client = ContentRect();
  const int top = FirstRowTop() + (row - top_) * kTreeRowHeight;
  return RECT{0, top, client.right, top + kTreeRowHeight};
}

// ---- the cell editor

namespace {

// Stands in front of the Edit's own procedure, which OpenEditor left in GWLP_USERDATA, and passes
// on what it does not handle.
LRESULT CALLBACK TreeEditorProc(HWND editor, UINT message, WPARAM w, LPARAM l) {
  auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(editor, GWLP_USERDATA));
  // Without this a dialog would take Enter and Escape for its own buttons before they reached the
  // editor.
  if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
  if (message == WM_KEYDOWN && (w == VK_RETURN || w == VK_ESCAPE)) {
    // EndEdit destroys this very window, so nothing may touch the editor afterwards and the old
    // procedure is not called.
    if (TreeControl* tree = TreeControlOf(GetParent(editor))) tree->EndEdit(w == VK_RETURN);
    return 0;
  }
  // The characters of the same two keys are swallowed as well, so the Edit does not act on them.
  if (message == WM_CHAR && (w == u'\r' || w == 0x1B)) return 0;
  return old ? CallWindowProcW(old, editor, message, w, l) : DefWindowProcW(editor, message, w, l);
}

}  // namespace

bool TreeControl::OpenEditor(TreeItem item, int column) {
  if (editor_ || !allowEdit_ || column < 0 || column >= std::max(1, columns_.Count())) return false;
  bool cancel = false;
  if (events_) events_->BeforeEdit(item, column, cancel);
  // Checked again after the event: the handler may have refused, opened an editor itself or
  // removed the item.
  if (cancel || editor_ || !items_->IsItem(item)) return false;
  // Must come before RowRect, which gives an empty rectangle for a row outside the view.
  items_->EnsureVisible(item);
  RECT row = RowRect(item);
  if (row.bottom <= row.top) return false;
  int left = ColumnLeft(column);
  // In the first column the editor starts after the check box and picture, so they stay visible;
  // the sums match those in HitTest.
  if (column == 0) {
    const TreeItems::Node* node = items_->Find(item);
    left = CheckLeft(*node) + (node->first.check ? kTreeIndent : 0) +
           (images_ && node->first.image >= 0 ? kTreeIndent : 0);
  }
  const ks::wstring caption = items_->CellCaption(item, column);
  editor_ = CreateWindowExW(0, u"Edit", caption.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER, left,
                            row.top, std::max(20, ColumnRight(column) - left), kTreeRowHeight, window_, nullptr,
                            nullptr, nullptr);
  if (!editor_) return false;
  editItem_ = item;
  editColumn_ = column;
  SendMessageW(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT)), 0);
  // The old procedure is stored before the new one is installed, because TreeEditorProc looks for
  // it with the first message it gets.
  SetWindowLongPtrW(editor_, GWLP_USERDATA, GetWindowLongPtrW(editor_, GWLP_WNDPROC));
  SetWindowLongPtrW(editor_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TreeEditorProc));
  // The whole caption is selected, so typing replaces it.
  SendMessageW(editor_, EM_SETSEL, 0, -1);
  SetFocus(editor_);
  return true;
}

void TreeControl::EndEdit(bool commit) {
  if (!editor_) return;
  HWND editor = editor_;
  const TreeItem item = editItem_;
  const int column = editColumn_;
  // Cleared before anything below runs. Moving the focus and destroying the window send messages,
  // and a call to EndEdit from within them must find no editor and return.
  editor_ = nullptr;
  editItem_ = 0;
  const int length = GetWindowTextLengthW(editor);
  // The length excludes the terminator, while GetWindowTextW counts it; the extra character lands
  // on the string's own closing null.
  ks::wstring text(static_cast<size_t>(length), u'\0');
  GetWindowTextW(editor, text.data(), length + 1);
  // Only if the editor still has the focus; if the user has gone to another window, the focus
  // stays there.
  if (GetFocus() == editor) SetFocus(window_);
  DestroyWindow(editor);
  // The text is handed to the handler and not stored here. It comes last, with the editor already
  // gone, so the handler may open another one.
  if (commit && events_ && items_->IsItem(item)) events_->AfterEdit(item, column, text);
}

// ---- the window

namespace {

// The live tree windows and their controls: the trees above look their
// control up on every call, which must not cost a walk of the window table.
struct TreeWindows {
  // Guards the map only; it does not keep a control alive once the lookup has returned it.
  std::mutex lock;
  std::unordered_map<HWND, TreeControl*> controls;
};

TreeWindows& LiveTrees() {
  static TreeWindows* trees = new TreeWindows;  // never destroyed: windows may outlive static teardown
  return *trees;
}

// A null tree removes the entry, so a handle that is used again later does not lead to a deleted
// control.
void SetLiveTree(HWND window, TreeControl* tree) {
  TreeWindows& trees = LiveTrees();
  const std::lock_guard<std::mutex> hold(trees.lock);
  if (tree) trees.controls[window] = tree;
  else trees.controls.erase(window);
}

}  // namespace

struct TreeControlWindow {
  // Reads the window's own slot without the lock. Null before WM_NCCREATE and after WM_NCDESTROY.
  static TreeControl* Of(HWND window) { return reinterpret_cast<TreeControl*>(GetWindowLongPtrW(window, 0)); }

  // For keyboard input, where wParam holds the key and not the modifiers. A negative key state
  // means the key is down.
  static short Shift() {
    return static_cast<short>((GetKeyState(VK_SHIFT) < 0 ? kTreeShiftShift : 0) |
                              (GetKeyState(VK_CONTROL) < 0 ? kTreeShiftCtrl : 0) |
                              (GetKeyState(VK_MENU) < 0 ? kTreeShiftAlt : 0));
  }
  // A mouse message's keys: Shift and Ctrl as it carries them, Alt as held.
  static short Shift(WPARAM keys) {
    return static_cast<short>(((keys & MK_SHIFT) ? kTreeShiftShift : 0) | ((keys & MK_CONTROL) ? kTreeShiftCtrl : 0) |
                              (GetKeyState(VK_MENU) < 0 ? kTreeShiftAlt : 0));
  }

  static void ToggleCheck(TreeControl& tree, TreeItem item) {
    TreeItems& items = *tree.items_;
    if (!items.CellHasCheckBox(item, 0) || !items.ItemEnabled(item)) return;
    // Only state 1 is turned to 0; any other state becomes 1, so a third state goes to checked
    // first.
    items.SetCellState(item, 0, items.CellState(item, 0) == 1 ? 0 : 1);
  }

  // The selection after a click or a key: alone, toggled (Ctrl) or the
  // range from the anchor in row order (Shift).
  static void SelectByUser(TreeControl& tree, TreeItem item, short shift) {
    TreeItems& items = *tree.items_;
    // Tested before Shift, so with both keys held the row is toggled and no range is made.
    if (shift & kTreeShiftCtrl) {
      items.SelectItem(item, !items.IsSelected(item));
      items.focus_ = items.anchor_ = item;
      return;
    }
    if ((shift & kTreeShiftShift) && items.IsItem(items.anchor_)) {
      // The anchor is put back at the end, so further Shift clicks start from the same row: with
      // the anchor at row 5, a click on row 2 selects 2 to 5, and the next on row 8 selects 5 to
      // 8.
      const TreeItem anchor = items.anchor_;
      int from = tree.RowOf(anchor), to = tree.RowOf(item);
      // An anchor or item inside a collapsed branch has no row; the click then selects the item
      // alone.
      if (from >= 0 && to >= 0) {
        if (from > to) std::swap(from, to);
        // A copy, so the loop does not depend on the list staying unchanged while the selection is
        // altered.
        const auto shown = items.Shown();
        items.UnselectAll();
        for (int row = from; row <= to; ++row) items.SelectItem(shown[row]->handle, true);
        items.focus_ = item;
        items.anchor_ = anchor;
        return;
      }
    }
    // If the item is already the only one selected, nothing is unselected and selected again.
    if (items.SelectCount() != 1 || !items.IsSelected(item)) {
      items.UnselectAll();
      items.SelectItem(item, true);
    }
    items.focus_ = items.anchor_ = item;
  }

  static void ButtonDown(TreeControl& tree, short button, POINT at, bool twice, short shift) {
    HWND window = tree.window_;
    tree.HideTip();
    if (GetFocus() != window) SetFocus(window);
    if (tree.events_) tree.events_->MouseDown(button, shift, at.x, at.y);
    // The handler may have destroyed the window and the tree with it. The local copy of the handle
    // allows the test without touching the tree.
    if (!TreeControlOf(window)) return;
    if (twice && tree.events_) tree.events_->DblClick(shift, at.x, at.y);
    // The other buttons only raise events; they neither select nor drag.
    if (button != kTreeButtonLeft) return;
    const TreeHit hit = tree.HitTest(at.x, at.y);
    if (!hit.item) return;
    TreeItems& items = *tree.items_;
    // The expander and the check box are tested before the double click, so a quick second click
    // on either counts as another single click there and toggles it back.
    if (hit.area == kTreeHitExpander) {
      items.ExpandItem(hit.item, !items.IsExpanded(hit.item));
    } else if (hit.area == kTreeHitCheckBox) {
      ToggleCheck(tree, hit.item);
    } else if (twice) {
      items.ExpandItem(hit.item, !items.IsExpanded(hit.item));
    } else if (items.IsSelected(hit.item) && !(shift & (kTreeShiftCtrl | kTreeShiftShift))) {
      // The selection may be dragged: it collapses to this row on release.
      tree.pressed_ = tree.collapseOnUp_ = true;
      tree.pressAt_ = at;
      items.focus_ = hit.item;
      SetCapture(window);
    } else {
      SelectByUser(tree, hit.item, shift);
      tree.pressed_ = true;
      tree.collapseOnUp_ = false;
      tree.pressAt_ = at;
      SetCapture(window);
    }
  }

  // The first move past the threshold turns a press into a drag, if the handler agrees; from then
  // on each move asks DragOver what a drop here would do.
  static void MouseMove(TreeControl& tree, POINT at, short shift) {
    if (!tree.pressed_) return;
    if (!tree.dragging_) {
      // Measured for each axis on its own; small movements stay a click.
      if (std::abs(at.x - tree.pressAt_.x) <= kTreeDragThreshold && std::abs(at.y - tree.pressAt_.y) <= kTreeDragThreshold)
        return;
      // Tests the place of the press, not the present one. A row that a Ctrl click has just
      // unselected cannot be dragged.
      const TreeHit pressed = tree.HitTest(tree.pressAt_.x, tree.pressAt_.y);
      if (!pressed.item || !tree.items_->IsSelected(pressed.item) || !tree.events_) {
        tree.pressed_ = false;
        return;
      }
      tree.drag_ = std::make_unique<TreeDragData>(&tree);
      // The handler must name at least one effect; if it leaves none, the press is forgotten and
      // no drag starts until the next one.
      tree.dragEffects_ = kTreeDropNone;
      tree.events_->StartDrag(*tree.drag_, tree.dragEffects_);
      if (tree.dragEffects_ == kTreeDropNone) {
        tree.drag_.reset();
        tree.pressed_ = false;
        return;
      }
      tree.dragging_ = true;
    }
    long effect = tree.dragEffects_;
    if (tree.events_) tree.events_->DragOver(*tree.drag_, effect, kTreeButtonLeft, shift, at.x, at.y, 2);
    // Masked with what StartDrag allowed, so DragOver can narrow the effects but not add to them.
    tree.dropEffect_ = effect & tree.dragEffects_;
  }

  static void LeftUp(TreeControl& tree, POINT at, short shift) {
    const bool wasDragging = tree.dragging_;
    const bool pressed = tree.pressed_;
    // Data and flags are taken out before ReleaseCapture, because WM_CAPTURECHANGED resets them
    // and the drop would be lost.
    std::unique_ptr<TreeDragData> data = std::move(tree.drag_);
    tree.pressed_ = tree.dragging_ = false;
    if (GetCapture() == tree.window_) ReleaseCapture();
    if (wasDragging && data) {
      long effect = tree.dropEffect_;
      // A drop happens only where the last DragOver left an effect; elsewhere the drag ends
      // without an event.
      if (effect != kTreeDropNone && tree.events_)
        tree.events_->Drop(*data, effect, kTreeButtonLeft, shift, at.x, at.y);
    } else if (pressed && tree.collapseOnUp_) {
      // A click on a selected row that did not become a drag now selects that row alone. Doing so
      // at the press would have broken up the selection before it could be dragged.
      const TreeHit hit = tree.HitTest(tree.pressAt_.x, tree.pressAt_.y);
      if (hit.item && tree.items_->IsSelected(hit.item)) SelectByUser(tree, hit.item, 0);
    }
  }

  static void Key(TreeControl& tree, WPARAM key) {
    TreeItems& items = *tree.items_;
    const auto& shown = items.Shown();
    if (shown.empty()) return;
    TreeItem focus = items.IsItem(items.focus_) ? items.focus_ : 0;
    if (key == VK_SPACE) {
      if (focus) ToggleCheck(tree, focus);
      return;
    }
    // Without a focus, or with one hidden in a collapsed branch, the row is -1: Down then goes to
    // row 0, and so does Up.
    const int row = focus ? tree.RowOf(focus) : -1;
    int target = row;
    switch (key) {
      case VK_UP: target = std::max(0, row - 1); break;
      case VK_DOWN: target = row + 1; break;
      case VK_PRIOR: target = std::max(0, row - tree.VisibleRowCount()); break;
      case VK_NEXT: target = row + tree.VisibleRowCount(); break;
      case VK_HOME: target = 0; break;
      case VK_END: target = static_cast<int>(shown.size()) - 1; break;
      case VK_RIGHT:
        // The first press opens the branch, the next one goes to the first child, which stands in
        // the row right below.
        if (focus && !items.IsExpanded(focus) && items.ItemHasChildren(focus)) {
          items.ExpandItem(focus, true);
          return;
        }
        if (focus && items.ItemChild(focus)) target = row + 1;
        break;
      case VK_LEFT:
        // The counterpart of Right: an open branch is closed first, and only then does the next
        // press go to the parent.
        if (focus && items.IsExpanded(focus)) {
          items.ExpandItem(focus, false);
          return;
        }
        if (focus && items.ItemParent(focus)) target = tree.RowOf(items.ItemParent(focus));
        break;
      default: return;
    }
    // Steps past an end stop there: from row 28 of 30, a page of 10 leads to 38 and is brought
    // back to 29.
    target = std::clamp(target, 0, static_cast<int>(shown.size()) - 1);
    if (target == row) return;
    const TreeItem next = shown[target]->handle;
    // Ctrl is masked out, since SelectByUser would otherwise toggle the new row instead of moving
    // the selection to it.
    SelectByUser(tree, next, static_cast<short>(Shift() & kTreeShiftShift));
    // The row is looked up again by handle, so it is right even if the selection changed the rows.
    tree.EnsureRowShown(tree.RowOf(next));
  }

  static LRESULT Proc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
      // The window owns its control from its first message until WM_NCDESTROY. Slot and map are
      // set together here and must be cleared together there.
      auto* tree = new TreeControl(TreeControl::Passkey{}, window);
      SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(tree));
      SetLiveTree(window, tree);
      return DefWindowProcW(window, message, w, l);
    }
    TreeControl* tree = Of(window);
    if (!tree) return DefWindowProcW(window, message, w, l);
    // The scroll bars see each message first; one they answer does not reach the switch.
    if (LRESULT answer = 0; ScrollBarMessage(window, message, w, l, &answer)) return answer;
    const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    const short keys = Shift(w);
    switch (message) {
      case WM_NCDESTROY:
        // The tip window goes first, while the control still knows it. Then both lookups are
        // cleared before the delete, so that neither Of nor TreeControlOf can hand out a dead
        // control.
        tree->HideTip();
        if (tree->tip_ && IsWindow(tree->tip_)) DestroyWindow(tree->tip_);
        SetWindowLongPtrW(window, 0, 0);
        SetLiveTree(window, nullptr);
        tree->window_ = nullptr;
        delete tree;
        return DefWindowProcW(window, message, w, l);
      case WM_PAINT: {
        // Cleared before the painting, so that a change made during Paint can queue another one.
        tree->paintQueued_ = false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        tree->Paint(dc, ps.rcPaint);
        EndPaint(window, &ps);
        return 0;
      }
      // Claims the erasing as done, so the background is not filled before the rows are drawn,
      // which would flicker.
      case WM_ERASEBKGND: return 1;
      case WM_SIZE: tree->Invalidate(); return 0;
      case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
      case WM_SETFONT: tree->SetFont(reinterpret_cast<HFONT>(w)); return 0;
      case WM_GETFONT: return reinterpret_cast<LRESULT>(tree->font_);
      case WM_LBUTTONDOWN: ButtonDown(*tree, kTreeButtonLeft, at, false, keys); return 0;
      case WM_LBUTTONDBLCLK: ButtonDown(*tree, kTreeButtonLeft, at, true, keys); return 0;
      // The second press of a right double click is an ordinary press and raises no DblClick.
      case WM_RBUTTONDOWN:
      case WM_RBUTTONDBLCLK: ButtonDown(*tree, kTreeButtonRight, at, false, keys); return 0;
      case WM_MBUTTONDOWN: ButtonDown(*tree, kTreeButtonMiddle, at, false, keys); return 0;
      case WM_MOUSEMOVE:
        if (!tree->pressed_) tree->HoverTip(at);
        MouseMove(*tree, at, keys);
        return 0;
      case WM_TIMER:
        if (w == kTreeTipTimer) tree->ShowTip();
        else if (w == kTreeTipWatchTimer) tree->WatchTip();
        else return DefWindowProcW(window, message, w, l);
        return 0;
      case WM_LBUTTONUP:
        LeftUp(*tree, at, keys);
        // Read again from the window, since a Drop handler may have destroyed the control; the old
        // pointer would then dangle.
        if ((tree = Of(window)) && tree->events_) tree->events_->MouseUp(kTreeButtonLeft, keys, at.x, at.y);
        return 0;
      case WM_RBUTTONUP:
        if (tree->events_) tree->events_->MouseUp(kTreeButtonRight, keys, at.x, at.y);
        return 0;
      case WM_MBUTTONUP:
        if (tree->events_) tree->events_->MouseUp(kTreeButtonMiddle, keys, at.x, at.y);
        return 0;
      case WM_CAPTURECHANGED:
        // If the capture is lost in mid-drag, the drag is dropped without a Drop event. After
        // LeftUp there is nothing left to clear.
        tree->pressed_ = tree->dragging_ = false;
        tree->drag_.reset();
        return 0;
      case WM_KEYDOWN:
        tree->HideTip();
        Key(*tree, w);
        return 0;
      case WM_MOUSEWHEEL: {
        UINT lines = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        // One notch forward at 3 lines lowers the top by 3 rows; ScrollToRow stops it at the ends.
        tree->ScrollToRow(tree->top_ - GET_WHEEL_DELTA_WPARAM(w) / WHEEL_DELTA * static_cast<int>(lines));
        return 0;
      }
      case WM_VSCROLL: tree->OnScroll(SB_VERT, LOWORD(w)); return 0;
      case WM_HSCROLL: tree->OnScroll(SB_HORZ, LOWORD(w)); return 0;
    }
    return DefWindowProcW(window, message, w, l);
  }
};

LRESULT TreeControlProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  return TreeControlWindow::Proc(window, message, w, l);
}

// Works for any handle: a window that is no tree, or a tree already destroyed, gives null. That
// makes it the test for whether a control survived an event handler.
TreeControl* TreeControlOf(HWND window) {
  TreeWindows& trees = LiveTrees();
  const std::lock_guard<std::mutex> hold(trees.lock);
  const auto found = trees.controls.find(window);
  return found == trees.controls.end() ? nullptr : found->second;
}

}  // namespace ks::ui
