// Our tree control: a window of the class "KsTreeControl" showing items in
// columns, each cell with a caption, a picture, a check box and a tooltip,
// with multiple selection, in-place editing of captions and drag and drop
// of selected rows inside the control. The library's trees host it.
//
//   HWND window = CreateWindowExW(0, ks::ui::kTreeControlClass, nullptr, WS_CHILD | WS_VISIBLE,
//                                 0, 0, 260, 400, parent, nullptr, nullptr, nullptr);
//   ks::ui::TreeControl* tree = ks::ui::TreeControlOf(window);
//   tree->SetEvents(&sink);                       // TreeEvents: clicks, checks, edits, drags...
//   tree->Columns().Add(u"Name");
//   std::shared_ptr<ks::ui::TreeItems> items = tree->Items();
//   tree->BeginUpdate();                          // nests; drawing waits, events do not
//   ks::ui::TreeItem root = items->AddItem(u"Scene");
//   ks::ui::TreeItem part = items->InsertItem(root, reinterpret_cast<intptr_t>(record), u"Bolt");
//   items->SetCellHasCheckBox(part, 0, true);
//   items->SetCellState(part, 0, 1);              // raises CellStateChanged, as a click does
//   tree->EndUpdate();
//
// Items are named by handles: 32-bit, never reused, 0 for none. In walks a
// parent of 0 stands for the top level (the first child of 0 is the first
// top item). Items are also numbered in insertion order (ItemByIndex, O(1)
// once the removals since the last call are compacted). Item data is
// pointer-sized. Changes made by code raise the same events as the user's.
// Removing an item raises ItemRemoved for each item of its subtree,
// children first, with its data as it is then. Expanding an item marked as
// having children not yet loaded (SetItemHasChildren) raises ExpandItem
// before its children show; the handler may add them then.
//
// The members of the control this library's trees were written against,
// by their numbers, and what answers each here:
//   tree     9, 11, 26, 28, 41, 44, 50, 56, 58, 60, 64, 82, 88, 129 Option/SetOption;
//            29/30 BeginUpdate/EndUpdate; 31 Columns; 32 Items; 35 SetImageList;
//            37 SetOption (kept); 48 AllowEdit/SetAllowEdit; 65 HitTest;
//            68 Font/SetFont; 74 SetCheckPicture; 105 Version.
//   items    7 AddItem; 8 InsertItem; 9 RemoveItem; 10 RemoveAllItems;
//            11 EnsureVisible; 13 SetParent; 14 Edit; 20 ItemCount;
//            110 ItemByIndex; 21/22 ItemData/SetItemData; 24 ExpandItem;
//            37/38 ItemEnabled/SetItemEnabled; 43 ItemChild; 44 ItemParent;
//            45 NextSiblingItem; 47 ChildCount; 55 SetCellCaption;
//            60/61 CellBold/SetCellBold; 68 CellSelectable (yes unless set);
//            73 SetCellToolTip; 77 SetCellHasCheckBox; 84/85
//            CellState/SetCellState; 87/88 SetCellImage/CellImage; 89/90
//            IsSelected/SelectItem; 91 SelectCount; 92 SelectedItem; 93
//            SetItemHasChildren; 112 FullPath; 115 FindPath; 127 FindItem.
//   columns  8 Add; 10 Clear; 12 Column; column 10 Width/SetWidth,
//            18 AllowSizing/SetAllowSizing.
//   events   5 MouseDown; 6 MouseUp; 7 DblClick; 9 ItemRemoved; 12
//            CellStateChanged; 13 SelectionChanged; 20 BeforeEdit; 21
//            AfterEdit; 23 ExpandItem; 30 DragOver; 31 Drop; 32 StartDrag.
//
// Input: a press anywhere on a row selects it (Ctrl toggles it in the
// selection, Shift extends it from the anchor in row order), on its expander
// toggles it, on its check box toggles the box; a double click on a row
// toggles it too; Space toggles the focused item's check box; the arrows
// move the focus (Left and Right close and open); the wheel scrolls by
// SPI_GETWHEELSCROLLLINES rows; a vertical scroll bar shows while there are
// more rows than fit, a horizontal one while the columns are wider than the
// window (scroll_bar.h: WM_VSCROLL and WM_HSCROLL scroll rows and pixels). A left
// drag of selected rows past 4 pixels raises StartDrag; while the button
// is held each move raises DragOver and the release Drop, when StartDrag
// allowed an effect. Edit opens an editor on the cell: Return commits
// (AfterEdit), Escape cancels; one editor at a time.
//
// A cell's tooltip shows in a tooltip window ("tooltips_class32") when the
// pointer rests on the cell for half a second: the text as set, or for
// "..." the cell's caption when it does not fit its cell. It goes when the
// pointer leaves the cell or the window, a button or key is pressed, the
// rows scroll, or after five seconds.
//
// Drawn with cairo and GDI text: the header (when there are columns), the
// rows of expanded items from the scrolled-to row, expanders, check boxes
// (the pictures of SetCheckPicture, a drawn box without), pictures and the
// selection. A paint walks only the visible rows. A write that changes only
// what rows show (states, captions, pictures, selection) queues one paint
// and leaves the bars; adding, removing or expanding lays the bars out
// again. Rows() and RowRect() make it readable without a display. The
// control of a window is found in a table of the live trees (TreeControlOf).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/gdi/handles.h"
#include "platform/ui/image_list.h"
#include "platform/ui/window_types.h"

namespace ks::ui {

inline constexpr WCHAR kTreeControlClass[] = u"KsTreeControl";
inline constexpr char16_t kTreeControlVersion[] = u"1.0.5.5 UNICODE";

using TreeItem = int32_t;

constexpr int kTreeRowHeight = 18;
constexpr int kTreeHeaderHeight = 20;
constexpr int kTreeIndent = 16;
constexpr int kTreeDragThreshold = 4;
// The control's own timers: the pointer at rest for a tip, a shown tip's watch.
constexpr UINT_PTR kTreeTipTimer = 0x7E01, kTreeTipWatchTimer = 0x7E02;

// Hit-test areas; an item's check box carries two bits.
constexpr uint32_t kTreeHitNone = 0;
constexpr uint32_t kTreeHitExpander = 0x01;
constexpr uint32_t kTreeHitIndent = 0x02;
constexpr uint32_t kTreeHitCheckBox = 0x04 | 0x20;
constexpr uint32_t kTreeHitPicture = 0x08;
constexpr uint32_t kTreeHitCaption = 0x10;

// Mouse buttons and shift states as the events give them.
constexpr short kTreeButtonLeft = 1, kTreeButtonRight = 2, kTreeButtonMiddle = 4;
constexpr short kTreeShiftShift = 1, kTreeShiftCtrl = 2, kTreeShiftAlt = 4;

constexpr long kTreeDropNone = 0;
constexpr long kTreeDropMove = 2;

class TreeControl;

struct TreeHit {
  TreeItem item = 0;
  int column = -1;
  uint32_t area = kTreeHitNone;
};

// One shown row as Rows() reports it.
struct TreeRow {
  TreeItem item = 0;
  int depth = 0;
  int check = -1;    // the first cell's check state, -1 without a check box
  int picture = -1;  // the first cell's picture, -1 for none
  bool selected = false, expanded = false, notLoaded = false;
  std::vector<ks::wstring> captions;  // one per column (at least one)
};

// The data a drag carries: bytes by clipboard format, and the control
// that started it (a drop reads only the data of its own control).
class KS_PLATFORM_API TreeDragData {
 public:
  explicit TreeDragData(const TreeControl* source) : source_(source) {}
  void SetData(UINT format, std::vector<uint8_t> bytes) { data_[format] = std::move(bytes); }
  bool GetFormat(UINT format) const { return data_.count(format) != 0; }
  // Empty for a format not held.
  std::vector<uint8_t> GetData(UINT format) const;
  const TreeControl* Source() const { return source_; }

 private:
  const TreeControl* source_;
  std::map<UINT, std::vector<uint8_t>> data_;
};

// The control's events. Buttons and shift states as the constants above,
// positions in client pixels.
class KS_PLATFORM_API TreeEvents {
 public:
  virtual ~TreeEvents();
  virtual void MouseDown(short button, short shift, long x, long y);
  virtual void MouseUp(short button, short shift, long x, long y);
  virtual void DblClick(short shift, long x, long y);
  virtual void CellStateChanged(TreeItem item, int column);
  virtual void SelectionChanged();
  virtual void StartDrag(TreeDragData& data, long& allowedEffects);
  virtual void DragOver(TreeDragData& data, long& effect, short button, short shift, long x, long y, short state);
  virtual void Drop(TreeDragData& data, long& effect, short button, short shift, long x, long y);
  // May the cell be edited: cancel starts false.
  virtual void BeforeEdit(TreeItem item, int column, bool& cancel);
  virtual void AfterEdit(TreeItem item, int column, const ks::wstring& caption);
  virtual void ItemRemoved(TreeItem item);
  virtual void ExpandItem(TreeItem item);
};

// The items of one control. Shared: a holder (a nodes object, a menu) may
// keep it past the control's window, after which every call answers 0,
// false or an empty text and changes nothing.
class KS_PLATFORM_API TreeItems {
 public:
  struct Passkey {
   private:
    Passkey() = default;
    friend class TreeControl;
  };
  TreeItems(Passkey, TreeControl* control);
  ~TreeItems();
  TreeItems(const TreeItems&) = delete;
  TreeItems& operator=(const TreeItems&) = delete;

  bool Attached() const { return control_ != nullptr; }

  TreeItem AddItem(ks::wstring_view caption);
  // Under `parent` (0: at the top level); 0 for a parent that is no item.
  TreeItem InsertItem(TreeItem parent, intptr_t data, ks::wstring_view caption);
  bool RemoveItem(TreeItem item);
  void RemoveAllItems();
  // Opens its ancestors and scrolls it into view.
  void EnsureVisible(TreeItem item);
  // Moves the item with its subtree to the end of `parent`'s children (0:
  // the top level); false for a bad item or a parent inside its subtree.
  bool SetParent(TreeItem item, TreeItem parent);
  // Opens the cell editor on a shown item (BeforeEdit may refuse).
  bool Edit(TreeItem item, int column);

  bool IsItem(TreeItem item) const;
  int ItemCount() const;
  // In insertion order from 0; 0 outside.
  TreeItem ItemByIndex(int index);

  intptr_t ItemData(TreeItem item) const;
  void SetItemData(TreeItem item, intptr_t data);
  bool IsExpanded(TreeItem item) const;
  void ExpandItem(TreeItem item, bool expand);
  bool ItemEnabled(TreeItem item) const;
  void SetItemEnabled(TreeItem item, bool enabled);
  // Marks the item as having children not yet loaded: it shows an expander.
  void SetItemHasChildren(TreeItem item, bool hasChildren);
  bool ItemHasChildren(TreeItem item) const;

  // Walks: 0 for the top level as parent.
  TreeItem ItemChild(TreeItem item) const;
  TreeItem ItemParent(TreeItem item) const;
  TreeItem NextSiblingItem(TreeItem item) const;
  int ChildCount(TreeItem item) const;
  int Depth(TreeItem item) const;

  ks::wstring CellCaption(TreeItem item, int column) const;
  void SetCellCaption(TreeItem item, int column, ks::wstring_view caption);
  ks::wstring CellToolTip(TreeItem item, int column) const;
  void SetCellToolTip(TreeItem item, int column, ks::wstring_view text);
  bool CellBold(TreeItem item, int column) const;
  void SetCellBold(TreeItem item, int column, bool bold);
  bool CellSelectable(TreeItem item, int column) const;
  void SetCellSelectable(TreeItem item, int column, bool selectable);
  bool CellHasCheckBox(TreeItem item, int column) const;
  void SetCellHasCheckBox(TreeItem item, int column, bool hasCheckBox);
  // 0 off, 1 on, 2 partly on; a change raises CellStateChanged.
  int CellState(TreeItem item, int column) const;
  void SetCellState(TreeItem item, int column, int state);
  // -1 for no picture.
  int CellImage(TreeItem item, int column) const;
  void SetCellImage(TreeItem item, int column, int image);

  bool IsSelected(TreeItem item) const;
  // Adds to or takes from the selection; raises SelectionChanged on a change.
  void SelectItem(TreeItem item, bool selected);
  void UnselectAll();
  int SelectCount() const { return static_cast<int>(selection_.size()); }
  // In the order the items were selected; 0 outside.
  TreeItem SelectedItem(int index) const;
  TreeItem FocusItem() const { return focus_; }

  // Captions of column 0 from the top, joined by "\".
  ks::wstring FullPath(TreeItem item) const;
  // The item of a full path (the first child of each caption); 0 if none.
  TreeItem FindPath(ks::wstring_view path) const;
  // The first item in insertion order whose cell caption is `value`.
  TreeItem FindItem(ks::wstring_view value, int column) const;

 private:
  friend class TreeControl;
  friend struct TreeControlWindow;
  struct Cell {
    ks::wstring caption, tooltip;
    int state = 0;
    int image = -1;
    bool check = false, bold = false, selectable = true;
  };
  struct Node {
    TreeItem handle = 0;
    Node* parent = nullptr;
    std::vector<Node*> children;
    Cell first;              // column 0
    std::vector<Cell> more;  // columns 1 and on, grown on demand
    intptr_t data = 0;
    bool expanded = false, selected = false, enabled = true, notLoaded = false;

    int CellCount() const { return 1 + static_cast<int>(more.size()); }
    Cell& At(int column) { return column == 0 ? first : more[column - 1]; }
    const Cell& At(int column) const { return column == 0 ? first : more[column - 1]; }
  };
  Node* Find(TreeItem item) const;
  Node* FindOrTop(TreeItem item) const;
  Cell* CellOf(TreeItem item, int column, bool grow);
  const Cell* CellOf(TreeItem item, int column) const;
  TreeItem Add(Node* parent, intptr_t data, ks::wstring_view caption);
  void RemoveSubtree(Node* node);
  void Unlink(Node* node);
  void Changed(bool layout);
  const std::vector<Node*>& Shown();
  void Compact();

  TreeControl* control_;
  // Nodes by handle - base_ (handles rise in insertion order), kept in
  // store_; a removed one leaves a null slot (and an emptied node) until
  // everything is removed.
  std::deque<Node> store_;
  std::vector<Node*> nodes_;
  TreeItem base_ = 1;
  size_t live_ = 0;
  std::vector<Node*> graveyard_;  // removed, emptied once their events ran
  std::vector<Node*> top_;
  std::vector<TreeItem> order_;  // the live items' handles once compacted
  bool orderStale_ = false;
  std::vector<TreeItem> selection_;
  TreeItem focus_ = 0, anchor_ = 0;
  TreeItem next_ = 1;
  std::vector<Node*> shown_;
  bool shownStale_ = true;
};

class KS_PLATFORM_API TreeColumn {
 public:
  explicit TreeColumn(ks::wstring caption) : caption_(std::move(caption)) {}
  const ks::wstring& Caption() const { return caption_; }
  int Width() const { return width_; }
  void SetWidth(int width);
  bool AllowSizing() const { return allowSizing_; }
  void SetAllowSizing(bool allow) { allowSizing_ = allow; }

 private:
  friend class TreeColumns;
  ks::wstring caption_;
  int width_ = 100;
  bool allowSizing_ = true;
  TreeControl* control_ = nullptr;
};

class KS_PLATFORM_API TreeColumns {
 public:
  explicit TreeColumns(TreeControl* control) : control_(control) {}
  // The new column's index.
  int Add(ks::wstring_view caption);
  void Clear();
  int Count() const { return static_cast<int>(columns_.size()); }
  // Null outside 0..Count-1.
  TreeColumn* Column(int index);

 private:
  TreeControl* control_;
  std::vector<std::unique_ptr<TreeColumn>> columns_;
};

class KS_PLATFORM_API TreeControl {
 public:
  struct Passkey {
   private:
    Passkey() = default;
    friend struct TreeControlWindow;
  };
  TreeControl(Passkey, HWND window);
  ~TreeControl();
  TreeControl(const TreeControl&) = delete;
  TreeControl& operator=(const TreeControl&) = delete;

  HWND Window() const { return window_; }
  void SetEvents(TreeEvents* events) { events_ = events; }
  TreeEvents* Events() const { return events_; }

  void BeginUpdate() { ++updating_; }
  void EndUpdate();
  bool Updating() const { return updating_ > 0; }

  TreeColumns& Columns() { return columns_; }
  const std::shared_ptr<TreeItems>& Items() const { return items_; }

  // The pictures of the cells (the caller keeps the list).
  void SetImageList(HIMAGELIST images);
  HIMAGELIST ImageList() const { return images_; }
  // Draws check state `state` (0..2) with picture `picture` of the list.
  void SetCheckPicture(int state, int picture);
  int CheckPicture(int state) const;

  bool AllowEdit() const { return allowEdit_; }
  void SetAllowEdit(bool allow) { allowEdit_ = allow; }
  // Settings kept by member number and given back as set (0 unless set).
  long Option(int member) const;
  void SetOption(int member, long value);
  // The caller keeps the font; null for the default GUI font.
  void SetFont(HFONT font);
  HFONT Font() const { return font_; }
  const char16_t* Version() const { return kTreeControlVersion; }

  TreeHit HitTest(int x, int y);
  // The shown rows from the top, scrolled ones included.
  std::vector<TreeRow> Rows();
  // The item's row in client pixels; empty when not shown.
  RECT RowRect(TreeItem item);
  int FirstRowTop() const { return columns_.Count() ? kTreeHeaderHeight : 0; }
  int TopRow() const { return top_; }
  void ScrollToRow(int row);
  int VisibleRowCount() const;
  // The columns scrolled to the left by this many pixels.
  int ScrolledLeft() const { return left_; }
  void ScrollToLeft(int pixels);
  // The client area less the scroll bars: where rows and header lie.
  RECT ContentRect() const;

  // The tooltip window once a tip was first shown (its text the tip's), else null.
  HWND TipWindow() const { return tip_; }
  bool TipShown() const { return tipShown_; }

  // The editor's window while a cell is edited, else null.
  HWND EditorWindow() const { return editor_; }
  // Ends the editor, committing (AfterEdit) or not.
  void EndEdit(bool commit);

  // Drawing, for the window's paint and benchmarks.
  void Paint(HDC dc, const RECT& dirty);

 private:
  friend class TreeItems;
  friend class TreeColumns;
  friend class TreeColumn;
  friend struct TreeControlWindow;
  // A change of the rows' layout or the columns: bars and scrolling again, then a paint.
  void Invalidate();
  // A change of what a row shows only: a paint.
  void Repaint();
  void ClampTop();
  int ContentWidth() const;
  void UpdateScrollBars();
  void OnScroll(int bar, WORD code);
  int RowOf(TreeItem item);
  void EnsureRowShown(int row);
  bool Expand(TreeItems::Node* node, bool expand);
  bool OpenEditor(TreeItem item, int column);
  int ColumnLeft(int column) const;
  int ColumnRight(int column) const;
  int CheckLeft(const TreeItems::Node& node) const;
  // The hover tip (tree_control_tips.cpp).
  ks::wstring TipText(TreeItem item, int column);
  void HoverTip(POINT at);
  void ShowTip();
  void WatchTip();
  void HideTip();

  HWND window_;
  TreeEvents* events_ = nullptr;
  std::shared_ptr<TreeItems> items_;
  TreeColumns columns_;
  HIMAGELIST images_ = nullptr;
  int checkPictures_[3] = {-1, -1, -1};
  bool allowEdit_ = false;
  std::map<int, long> options_;
  HFONT font_ = nullptr;
  int updating_ = 0;
  bool dirty_ = false;
  bool paintQueued_ = false;  // the whole window waits for its WM_PAINT (no one else validates it)
  int top_ = 0;
  int left_ = 0;
  bool updatingBars_ = false;  // a bar shown or hidden resizes the window: its WM_SIZE waits
  HWND tip_ = nullptr;
  bool tipShown_ = false;
  TreeItem tipItem_ = 0;
  int tipColumn_ = -1;
  POINT tipAt_{0, 0};
  int tipTicks_ = 0;
  HWND editor_ = nullptr;
  TreeItem editItem_ = 0;
  int editColumn_ = 0;
  // A left press that may become a drag.
  bool pressed_ = false, dragging_ = false;
  bool collapseOnUp_ = false;  // a plain press on a selected row: alone at the release
  POINT pressAt_{0, 0};
  long dragEffects_ = 0;
  long dropEffect_ = 0;  // the last drag-over's answer
  std::unique_ptr<TreeDragData> drag_;
};

// The control of a "KsTreeControl" window; null for any other window.
KS_PLATFORM_API TreeControl* TreeControlOf(HWND window);

}  // namespace ks::ui
