// The list view control in its report view: columns, rows of texts with
// state and item data, check boxes as state images, selection by click and
// arrow keys, and the notifications of each change.
#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/ui/image_list.h"
#include "platform/ui/list_view.h"
#include "platform/ui/window.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/controls/controls.h"
#include "platform/ui/styles.h"

namespace ks::ui {
// Named, not anonymous: the names stay apart from the other controls' in a unity build.
namespace list_view_detail {

// Each list keeps its columns and rows in a heap-allocated ListState whose pointer sits in the
// window's extra bytes; messages, input and painting all work from it. ListViewProc creates the
// state in WM_NCCREATE, frees it in WM_NCDESTROY, routes input to the handlers and hands LVM_
// messages to HandleList, which reads or edits the state and invalidates what changed. Clicks,
// keys and state messages change rows through ChangeState, which notifies the parent
// synchronously. The parent may edit or destroy the list during that call, so a state pointer, row
// reference or index held across it can be stale; ChangeState and Choose therefore look the state
// up again.
constexpr int kExtraList = kExtraState;  // the ListState
constexpr int kHeaderHeight = 20;
constexpr int kRowHeight = 18;
constexpr int kCheckSide = 13;
constexpr int kCheckMargin = 3;
constexpr int kTextMargin = 4;
constexpr int kWheelRows = 3;
constexpr int kImageSide = 16;
constexpr int kDragDistance = 4;
// State image indexes sit in bits 12 to 15, so index 1 is 0x1000 (unchecked) and index 2 is 0x2000
// (checked). Index 0 means the row has no state image.
constexpr UINT kUnchecked = INDEXTOSTATEIMAGEMASK(1);

struct Column {
  ks::wstring text;
  // Not negative: InsertColumn, SetColumn and LVM_SETCOLUMNWIDTH clamp to 0, so left edges summed
  // from the widths never run backwards.
  int width = 0;
  int format = LVCFMT_LEFT;
};

struct Row {
  // Holds max(1, column count) entries, so texts[0] exists even without columns; sorting,
  // searching and drawing index it without a check.
  std::vector<ks::wstring> texts;  // one per column
  // LVIS_ bits, with the state image index in bits 12 to 15.
  UINT state = 0;
  LPARAM data = 0;
  int image = 0;
};

struct ListState {
  std::vector<Column> columns;
  std::vector<Row> rows;
  DWORD exStyle = 0;
  // Index of the row drawn directly under the header; scrolling goes through ScrollTo, which
  // clamps it.
  int top = 0;
  // How many rows hold each item data, so a search for data no row holds
  // answers at once.
  std::unordered_map<LPARAM, int> dataCount;
  // Both image lists are plain handles that this code does not destroy; LVM_SETIMAGELIST returns
  // the previous one to the caller.
  HIMAGELIST smallImages = nullptr;
  HIMAGELIST stateImages = nullptr;
  int pressed = -1;  // the row the left button went down on, until it is dragged or released
  // Client coordinates of that press, which Move reports as the drag's starting point.
  POINT pressedAt{};
  // WM_SETREDRAW: while off, changes invalidate nothing; turning it on
  // repaints the whole control once.
  bool redraw = true;

  bool HasChecks() const { return (exStyle & LVS_EX_CHECKBOXES) != 0; }
  bool Valid(int row) const { return row >= 0 && row < static_cast<int>(rows.size()); }
  // A missing entry starts at 0 and an entry that falls to 0 is erased, so being present means at
  // least one row holds the data. Two rows with data 5 give 2; deleting one leaves 1, deleting the
  // other removes the key. Each row inserted, deleted or given new data must be counted here, or
  // FindRow's early exit goes wrong.
  void Count(LPARAM data, int change) {
    if ((dataCount[data] += change) <= 0) dataCount.erase(data);
  }
  // Sizes a new row's texts to the columns, with a minimum of one.
  void Fit(Row& row) const { row.texts.resize(std::max<size_t>(1, columns.size())); }
  // The state image's (or check box's) and the small image's widths before the first column's text.
  int StateWidth() const { return HasChecks() || stateImages ? kCheckSide + 2 * kCheckMargin : 0; }
  int IconWidth() const { return smallImages ? kImageSide + kCheckMargin : 0; }
};

// Null before WM_NCCREATE, after WM_NCDESTROY and for a window that no longer exists, which is how
// callers notice that a notification destroyed the list.
ListState* StateOf(HWND list) { return reinterpret_cast<ListState*>(GetWindowLongPtrW(list, kExtraList)); }

DWORD StyleOf(HWND list) { return static_cast<DWORD>(GetWindowLongPtrW(list, GWL_STYLE)); }

// NMITEMACTIVATE begins with the same fields as NMLISTVIEW, so one structure serves the change,
// click, drag and column notifications. SendMessageW returns after the parent has handled the
// note, and by then the list may be changed or gone.
void Notify(HWND list, UINT code, NMITEMACTIVATE& note) {
  note.hdr.hwndFrom = list;
  note.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
  note.hdr.code = code;
  if (HWND parent = GetParent(list)) SendMessageW(parent, WM_NOTIFY, note.hdr.idFrom, reinterpret_cast<LPARAM>(&note));
}

// The values are copied into the note before it is sent, so nothing here touches the row once the
// parent has run.
void NotifyChange(HWND list, int row, UINT oldState, UINT newState, UINT changed, LPARAM data) {
  NMITEMACTIVATE note{};
  note.iItem = row;
  note.uOldState = oldState;
  note.uNewState = newState;
  note.uChanged = changed;
  note.lParam = data;
  Notify(list, LVN_ITEMCHANGED, note);
}

// The whole control's repaint, held back while redrawing is off.
void Redraw(HWND list) {
  const ListState* s = StateOf(list);
  if (!s || s->redraw) InvalidateRect(list, nullptr, TRUE);
}

// Counts whole rows below the header: a client height of 200 gives (200 - 20) / 18 = 10. The
// minimum of 1 keeps the scroll arithmetic meaningful when the window is smaller than its header.
int VisibleRows(HWND list) {
  RECT client;
  GetClientRect(list, &client);
  return std::max<int>(1, (client.bottom - kHeaderHeight) / kRowHeight);
}

// The repaint a change to `row` needs: the row alone (`onlyRow`) or, when
// the rows after it moved, the row and everything below it; nothing for a
// row below the view, or above it when only that row changed. A change
// above the view moves the shown rows: the whole control.
void RedrawRows(HWND list, const ListState& s, int row, bool onlyRow) {
  if (!s.redraw) return;
  if (row < s.top) {
    if (!onlyRow) InvalidateRect(list, nullptr, TRUE);
    return;
  }
  RECT client;
  GetClientRect(list, &client);
  // Must agree with RowRect, or the wrong band is repainted. With top at 2, row 5 starts at 20 + 3
  // * 18 = 74.
  const int top = kHeaderHeight + (row - s.top) * kRowHeight;
  if (top >= client.bottom) return;
  // When rows moved, the area reaches the client bottom, so the place left by a deleted last row
  // is cleared too.
  const RECT area{0, top, client.right, onlyRow ? top + kRowHeight : client.bottom};
  InvalidateRect(list, &area, TRUE);
}

void ScrollTo(HWND list, ListState& s, int top) {
  // The largest top that still fills the view: 30 rows with 10 visible give 20, and fewer rows
  // than fit give 0.
  const int last = std::max<int>(0, static_cast<int>(s.rows.size()) - VisibleRows(list));
  top = std::clamp(top, 0, last);
  if (top != s.top) {
    s.top = top;
    Redraw(list);
  }
}

// Scrolls the shortest way: a row above the view becomes the top one, a row below it becomes the
// last whole one. With 10 visible rows, row 12 seen from top 0 moves top to 3.
void EnsureVisible(HWND list, ListState& s, int row) {
  if (!s.Valid(row)) return;
  if (row < s.top) ScrollTo(list, s, row);
  else if (row >= s.top + VisibleRows(list)) ScrollTo(list, s, row - VisibleRows(list) + 1);
}

// Changes the state bits under `mask` of one row and tells the parent; in
// a single-selection list a newly selected row leaves the others
// unselected, and one row at most has the focus. The list may change
// while the parent hears of it: rows are named by index again each time.
void ChangeState(HWND list, int row, UINT state, UINT mask) {
  ListState* s = StateOf(list);
  if (!s || !s->Valid(row)) return;
  // Only setting a bit triggers the clearing of other rows. The nested calls below pass state 0,
  // so they clear one row and recurse no further.
  const bool selecting = (mask & LVIS_SELECTED) && (state & LVIS_SELECTED);
  const bool focusing = (mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED);
  // The other rows are cleared before this one is set, so the parent hears the deselection first.
  // Each pass fetches the state again because the nested call has notified the parent.
  if (selecting && (StyleOf(list) & LVS_SINGLESEL))
    for (int other = 0; (s = StateOf(list)) && other < static_cast<int>(s->rows.size()); ++other)
      if (other != row && (s->rows[other].state & LVIS_SELECTED)) ChangeState(list, other, 0, LVIS_SELECTED);
  // Unlike selection, a single focus is enforced in multiple-selection lists as well.
  if (focusing)
    for (int other = 0; (s = StateOf(list)) && other < static_cast<int>(s->rows.size()); ++other)
      if (other != row && (s->rows[other].state & LVIS_FOCUSED)) ChangeState(list, other, 0, LVIS_FOCUSED);
  // The notifications above may have destroyed the list or removed rows, so both the pointer and
  // the index are checked again before the row is touched.
  if (!(s = StateOf(list)) || !s->Valid(row)) return;
  Row& r = s->rows[row];
  const UINT before = r.state;
  // Bits outside the mask survive: state 0x1003 with LVIS_SELECTED in the mask and a state of 0
  // becomes 0x1001, still focused and unchecked.
  r.state = (r.state & ~mask) | (state & mask);
  // An unchanged state sends nothing, so a parent that sets the same state again from its handler
  // does not loop.
  if (r.state == before) return;
  // Invalidated before the notification, while the state and the index are still known to be
  // valid.
  RedrawRows(list, *s, row, true);
  NotifyChange(list, row, before, r.state, LVIF_STATE, r.data);
}

// Every row without a state image gets the unchecked one; without check
// boxes the state images go.
void ApplyCheckBoxes(ListState& s) {
  // Writes the bits directly, so no LVN_ITEMCHANGED goes out; SetExtendedStyle repaints
  // afterwards.
  for (Row& r : s.rows) {
    if (!s.HasChecks()) r.state &= ~LVIS_STATEIMAGEMASK;
    else if (!(r.state & LVIS_STATEIMAGEMASK)) r.state |= kUnchecked;
  }
}

// The size counts the terminator: "Monday" into a buffer of 5 becomes "Mond" plus the zero. A null
// buffer or a size of 0 or less is left untouched.
void CopyText(const ks::wstring& text, LPWSTR buffer, int size) {
  if (!buffer || size <= 0) return;
  const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
  std::copy_n(text.data(), count, buffer);
  buffer[count] = 0;
}

// Null and pointer values that are really small integer identifiers give an empty text instead of
// being read as a string.
ks::wstring TextOf(LPCWSTR text) {
  return text && !IS_INTRESOURCE(text) ? ks::wstring(ks::WView(text)) : ks::wstring();
}

LRESULT InsertColumn(ListState& s, WPARAM at, const LVCOLUMNW* info) {
  if (!info) return -1;
  // A position past the end appends. The index is unsigned, so -1 appends as well.
  const size_t index = std::min<size_t>(at, s.columns.size());
  Column column;
  if (info->mask & LVCF_TEXT) column.text = TextOf(info->pszText);
  if (info->mask & LVCF_WIDTH) column.width = std::max(0, info->cx);
  if (info->mask & LVCF_FMT) column.format = info->fmt;
  // Must be read before the insertion. A row holding "A" in a list without columns keeps its texts
  // as they are for the first column; a second column inserted at 0 turns them into an empty text
  // and "A".
  const bool first = s.columns.empty();
  s.columns.insert(s.columns.begin() + static_cast<std::ptrdiff_t>(index), column);
  // The rows' texts follow their columns; a first column takes the texts
  // the rows already had.
  if (!first)
    for (Row& r : s.rows) r.texts.insert(r.texts.begin() + static_cast<std::ptrdiff_t>(index), ks::wstring());
  return static_cast<LRESULT>(index);
}

LRESULT GetColumn(const ListState& s, WPARAM at, LVCOLUMNW* info) {
  if (!info || at >= s.columns.size()) return FALSE;
  const Column& column = s.columns[at];
  if (info->mask & LVCF_TEXT) CopyText(column.text, info->pszText, info->cchTextMax);
  if (info->mask & LVCF_WIDTH) info->cx = column.width;
  if (info->mask & LVCF_FMT) info->fmt = column.format;
  if (info->mask & LVCF_SUBITEM) info->iSubItem = static_cast<int>(at);
  return TRUE;
}

LRESULT SetColumn(ListState& s, WPARAM at, const LVCOLUMNW* info) {
  if (!info || at >= s.columns.size()) return FALSE;
  Column& column = s.columns[at];
  if (info->mask & LVCF_TEXT) column.text = TextOf(info->pszText);
  if (info->mask & LVCF_WIDTH) column.width = std::max(0, info->cx);
  if (info->mask & LVCF_FMT) column.format = info->fmt;
  return TRUE;
}

LRESULT InsertRow(ListState& s, const LVITEMW* item, bool sorted) {
  // Rows are created through their first column; the texts of the other columns are set afterwards
  // through SetText.
  if (!item || item->iSubItem != 0 || item->iItem < 0) return -1;
  Row row;
  // Has to come before the text is stored, since it creates texts[0].
  s.Fit(row);
  if (item->mask & LVIF_TEXT) row.texts[0] = TextOf(item->pszText);
  int index = std::min(item->iItem, static_cast<int>(s.rows.size()));
  // A row that sorts after the last one (rows added in order) goes to the end at once.
  if (sorted && !s.rows.empty() && ks::WCompareNoCase(row.texts[0], s.rows.back().texts[0]) >= 0)
    index = static_cast<int>(s.rows.size());
  else if (sorted)
    index = static_cast<int>(std::upper_bound(s.rows.begin(), s.rows.end(), row.texts[0],
                                              [](const ks::wstring& text, const Row& other) {
                                                // Finds the first row that sorts after the new text,
                                                // so equal texts keep their order of insertion: "b"
                                                // into a, B, c goes to index 2. The binary search
                                                // relies on the rows already being in this
                                                // case-insensitive order.
                                                return ks::WCompareNoCase(text, other.texts[0]) < 0;
                                              }) -
                             s.rows.begin());
  if (item->mask & LVIF_PARAM) row.data = item->lParam;
  if (item->mask & LVIF_IMAGE) row.image = item->iImage;
  // Only the bits named in stateMask are taken. They are stored directly, so insertion sends no
  // LVN_ITEMCHANGED.
  if (item->mask & LVIF_STATE) row.state = item->state & item->stateMask;
  if (s.HasChecks() && !(row.state & LVIS_STATEIMAGEMASK)) row.state |= kUnchecked;
  // Rows inserted without LVIF_PARAM are counted too, under data 0.
  s.Count(row.data, 1);
  s.rows.insert(s.rows.begin() + index, std::move(row));
  return index;
}

LRESULT SetText(ListState& s, int row, int column, LPCWSTR text) {
  // The limit matches the size of the row's texts, so column 0 is accepted even when the list has
  // no columns.
  if (!s.Valid(row) || column < 0 || column >= static_cast<int>(std::max<size_t>(1, s.columns.size()))) return FALSE;
  s.rows[row].texts[column] = TextOf(text);
  return TRUE;
}

LRESULT GetText(const ListState& s, int row, LVITEMW* item) {
  if (!item || !s.Valid(row) || item->iSubItem < 0 ||
      item->iSubItem >= static_cast<int>(s.rows[row].texts.size())) {
    // A bad row or column still leaves a terminated empty string in the caller's buffer, if there
    // is one.
    if (item) CopyText({}, item->pszText, item->cchTextMax);
    return 0;
  }
  const ks::wstring& text = s.rows[row].texts[item->iSubItem];
  CopyText(text, item->pszText, item->cchTextMax);
  // Returns the characters copied without the terminator, so "Monday" into a buffer of 5 returns
  // 4, not the full length.
  return item->pszText && item->cchTextMax > 0
             ? static_cast<LRESULT>(std::min(text.size(), static_cast<size_t>(item->cchTextMax - 1)))
             : 0;
}

LRESULT GetRow(const ListState& s, LVITEMW* item) {
  if (!item || !s.Valid(item->iItem)) return FALSE;
  const Row& row = s.rows[item->iItem];
  if (item->mask & LVIF_TEXT) GetText(s, item->iItem, item);
  // Data, image and state belong to the whole row and are reported for column 0 only.
  if (item->iSubItem != 0) return TRUE;
  if (item->mask & LVIF_PARAM) item->lParam = row.data;
  if (item->mask & LVIF_IMAGE) item->iImage = row.image;
  if (item->mask & LVIF_STATE) item->state = row.state & item->stateMask;
  return TRUE;
}

LRESULT SetRow(HWND list, const LVITEMW* item) {
  ListState* s = StateOf(list);
  if (!item || !s->Valid(item->iItem)) return FALSE;
  const int index = item->iItem;
  // The text goes first because it is the one step that can fail; on failure nothing else of the
  // row has changed.
  if ((item->mask & LVIF_TEXT) && !SetText(*s, index, item->iSubItem, item->pszText)) return FALSE;
  if (item->iSubItem != 0) {
    RedrawRows(list, *s, index, true);
    return TRUE;
  }
  Row& row = s->rows[index];
  if (item->mask & LVIF_IMAGE) row.image = item->iImage;
  // Counts and data must change together. Setting the same data again neither recounts nor
  // notifies.
  if ((item->mask & LVIF_PARAM) && row.data != item->lParam) {
    s->Count(row.data, -1);
    s->Count(item->lParam, 1);
    row.data = item->lParam;
    // Old and new state are equal because only the data changed. The parent may alter the rows
    // during this call, so the row reference is not used after it and the next steps go by index.
    NotifyChange(list, index, row.state, row.state, LVIF_PARAM, row.data);
  }
  if (item->mask & LVIF_STATE) ChangeState(list, index, item->state, item->stateMask);
  // Checked again after the notifications. This repaint is needed for a new text or image, which
  // ChangeState does not repaint.
  if ((s = StateOf(list)) && s->Valid(index)) RedrawRows(list, *s, index, true);
  return TRUE;
}

LRESULT DeleteRow(HWND list, ListState& s, WPARAM at) {
  const int row = static_cast<int>(at);
  if (!s.Valid(row)) return FALSE;
  // Has to precede the erase, which destroys the data being counted.
  s.Count(s.rows[row].data, -1);
  s.rows.erase(s.rows.begin() + row);
  // A scroll repaints the whole list itself.
  const int top = s.top;
  // Asking for the current top lets ScrollTo clamp it to the shorter list: with 10 visible rows
  // and top at 20, going from 30 rows to 29 moves top to 19.
  ScrollTo(list, s, s.top);
  if (s.top == top) RedrawRows(list, s, row, false);
  return TRUE;
}

LRESULT NextRow(const ListState& s, int start, UINT flags) {
  // A row must have all the wanted bits. With neither flag given, nothing is wanted and the next
  // row matches whatever its state.
  const UINT wanted = (flags & LVNI_SELECTED ? LVIS_SELECTED : 0) | (flags & LVNI_FOCUSED ? LVIS_FOCUSED : 0);
  // The search begins after `start`, so -1 covers the whole list; it does not wrap around.
  for (int row = std::max(start + 1, 0); row < static_cast<int>(s.rows.size()); ++row)
    if ((s.rows[row].state & wanted) == wanted) return row;
  return -1;
}

LRESULT FindRow(const ListState& s, int start, const LVFINDINFOW* find) {
  if (!find || !(find->flags & (LVFI_PARAM | LVFI_STRING))) return -1;
  if ((find->flags & LVFI_PARAM) && !s.dataCount.count(find->lParam)) return -1;
  const ks::wstring text = (find->flags & LVFI_STRING) ? TextOf(find->psz) : ks::wstring();
  for (int row = std::max(start + 1, 0); row < static_cast<int>(s.rows.size()); ++row) {
    const Row& r = s.rows[row];
    // With both flags given, a row must match the data and the text. The text is the whole first
    // column, compared without case.
    if ((find->flags & LVFI_PARAM) && r.data != find->lParam) continue;
    if ((find->flags & LVFI_STRING) && ks::WCompareNoCase(r.texts[0], text) != 0) continue;
    return row;
  }
  return -1;
}

// Computed for any index without a check; a row above the view gets a position above its place
// under the header. The width is the client's, whatever the columns add up to.
RECT RowRect(HWND list, const ListState& s, int row) {
  RECT client;
  GetClientRect(list, &client);
  const int top = kHeaderHeight + (row - s.top) * kRowHeight;
  return RECT{0, top, client.right, top + kRowHeight};
}

// The row under a client point, -1 off the rows.
int RowAt(const ListState& s, int y) {
  // The header is ruled out before the division, which truncates towards zero: y = 5 would give
  // -15 / 18 = 0 and hit the top row.
  if (y < kHeaderHeight) return -1;
  const int row = s.top + (y - kHeaderHeight) / kRowHeight;
  return s.Valid(row) ? row : -1;
}

bool OnCheckBox(const ListState& s, int x) {
  // Covers x from 3 to 18: the margin to the right of the box counts as the box, the margin to its
  // left does not.
  return s.HasChecks() && x >= kCheckMargin && x < kCheckMargin + kCheckSide + kCheckMargin;
}

// At least 1, so the first text is drawn and hit even before a column is added.
int ColumnCount(const ListState& s) { return static_cast<int>(std::max<size_t>(1, s.columns.size())); }

int ColumnWidth(HWND list, const ListState& s, int column) {
  // Without columns, the single implied one fills the client width. Otherwise the index must be
  // below ColumnCount.
  if (!s.columns.empty()) return s.columns[column].width;
  RECT client;
  GetClientRect(list, &client);
  return client.right;
}

// What lies under a client point: the row, the column and the part of it.
LRESULT HitTest(HWND list, const ListState& s, LVHITTESTINFO* info) {
  if (!info) return -1;
  RECT client;
  GetClientRect(list, &client);
  const POINT pt = info->pt;
  info->iItem = info->iSubItem = -1;
  info->flags = 0;
  // Outside the rows' area the flags may combine, for example above and to the left, and the
  // result is -1.
  if (pt.y < kHeaderHeight) info->flags |= LVHT_ABOVE;
  if (pt.y >= client.bottom) info->flags |= LVHT_BELOW;
  if (pt.x < 0) info->flags |= LVHT_TOLEFT;
  if (pt.x >= client.right) info->flags |= LVHT_TORIGHT;
  if (info->flags) return -1;
  const int row = RowAt(s, pt.y);
  int column = -1, left = 0;
  // Stops at the first column whose right edge lies beyond the point, leaving `left` at that
  // column's left edge. With widths 100 and 50, x = 120 gives column 1 and an offset of 20. A
  // column of width 0 cannot be hit.
  for (int each = 0; each < ColumnCount(s) && column < 0; ++each) {
    if (pt.x < left + ColumnWidth(list, s, each)) column = each;
    else left += ColumnWidth(list, s, each);
  }
  if (row < 0 || column < 0) {
    info->flags = LVHT_NOWHERE;
    return -1;
  }
  const bool images = column == 0 || (s.exStyle & LVS_EX_SUBITEMIMAGES);
  const int x = pt.x - left;
  // With check boxes and small images, the first column splits into 0 to 18 for the state, 19 to
  // 37 for the image and the label from 38 on.
  if (column == 0 && x < s.StateWidth()) info->flags = LVHT_ONITEMSTATEICON;
  else if (images && x < (column == 0 ? s.StateWidth() : 0) + s.IconWidth()) info->flags = LVHT_ONITEMICON;
  else if (column == 0 || (s.exStyle & LVS_EX_FULLROWSELECT)) info->flags = LVHT_ONITEMLABEL;
  else info->flags = LVHT_NOWHERE;
  info->iSubItem = column;
  // The column has already been filled in here, while iItem stays -1: without full-row selection,
  // the text of later columns does not hit the row.
  if (info->flags == LVHT_NOWHERE) return -1;
  info->iItem = row;
  return row;
}

// The caller's function receives the rows' item data, not their indexes.
int CompareRows(const Row& a, const Row& b, PFNLVCOMPARE compare, LPARAM value) {
  return compare(a.data, b.data, value);
}

void ToggleCheck(HWND list, int row) {
  ListState* s = StateOf(list);
  if (!s || !s->Valid(row) || !s->HasChecks()) return;
  // Any state other than image 2 counts as unchecked, so it becomes checked.
  const bool checked = (s->rows[row].state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
  ChangeState(list, row, INDEXTOSTATEIMAGEMASK(checked ? 1 : 2), LVIS_STATEIMAGEMASK);
}

// The row alone selected and focused.
void Choose(HWND list, int row) {
  ListState* s = StateOf(list);
  // The state is fetched again after each pass, before the loop tests the row count, because
  // ChangeState notifies the parent. Clearing here also covers lists that allow several selected
  // rows.
  for (int other = 0; s && other < static_cast<int>(s->rows.size()); s = StateOf(list), ++other)
    if (other != row && (s->rows[other].state & LVIS_SELECTED)) ChangeState(list, other, 0, LVIS_SELECTED);
  // ChangeState takes the focus from the other rows itself, so the loop above handles only the
  // selection.
  ChangeState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  if ((s = StateOf(list))) EnsureVisible(list, *s, row);
}

// A click on the header band: LVN_COLUMNCLICK for the column under it.
void ClickHeader(HWND list, const ListState& s, int x) {
  if (StyleOf(list) & LVS_NOSORTHEADER) return;
  int left = 0;
  for (int column = 0; column < static_cast<int>(s.columns.size()); left += s.columns[column].width, ++column)
    if (x >= left && x < left + s.columns[column].width) {
      NMITEMACTIVATE note{};
      note.iItem = -1;
      note.iSubItem = column;
      Notify(list, LVN_COLUMNCLICK, note);
      // Nothing may read the columns after the notification, since the parent can have changed
      // them or destroyed the list.
      return;
    }
}

void Click(HWND list, UINT code, LPARAM at, WPARAM keys) {
  ListState* s = StateOf(list);
  if (!s || !IsWindowEnabled(list)) return;
  const int x = GET_X_LPARAM(at), y = GET_Y_LPARAM(at);
  // The header band ends the click here: no focus change and no click notification, only a column
  // click for the left button.
  if (y < kHeaderHeight) {
    if (code == NM_CLICK) ClickHeader(list, *s, x);
    return;
  }
  const int row = RowAt(*s, y);
  // A double click skips this block, because the first press of the pair has already set the focus
  // and the selection.
  if (code == NM_CLICK || code == NM_RCLICK) {
    SetFocus(list);
    // The order decides the action: the check box toggles without selecting, Ctrl flips one row in
    // a multiple-selection list, and anything else chooses the row alone. A right click on a
    // selected row changes nothing, so a multiple selection survives it.
    if (row >= 0 && code == NM_CLICK && OnCheckBox(*s, x)) ToggleCheck(list, row);
    else if (row >= 0 && code == NM_CLICK && (keys & MK_CONTROL) && !(StyleOf(list) & LVS_SINGLESEL))
      ChangeState(list, row, (s->rows[row].state & LVIS_SELECTED) ? LVIS_FOCUSED : LVIS_SELECTED | LVIS_FOCUSED,
                  LVIS_SELECTED | LVIS_FOCUSED);
    else if (row >= 0 && (code == NM_CLICK || !(s->rows[row].state & LVIS_SELECTED))) Choose(list, row);
    // Recorded after the selection has changed and from a fresh state pointer. A press off the
    // rows stores -1, which keeps Move from starting a drag.
    if (code == NM_CLICK && (s = StateOf(list))) {
      s->pressed = row;
      s->pressedAt = POINT{x, y};
    }
  }
  NMITEMACTIVATE note{};
  note.iItem = row;
  note.ptAction = POINT{x, y};
  note.uKeyFlags = static_cast<UINT>(keys);
  // The handlers may have removed the row; the note then carries data 0.
  if ((s = StateOf(list)) && s->Valid(row)) note.lParam = s->rows[row].data;
  if (code == NM_DBLCLK && row >= 0) {
    Notify(list, LVN_ITEMACTIVATE, note);
    // The activation handler may destroy the list, for example by closing its window, and the
    // double click is then not sent.
    if (!IsWindow(list)) return;
  }
  Notify(list, code, note);
}

// The pointer moved with the left button held far enough from where it
// went down on a row: LVN_BEGINDRAG, once.
void Move(HWND list, LPARAM at, WPARAM keys) {
  ListState* s = StateOf(list);
  if (!s || s->pressed < 0) return;
  // The button may have been released outside the window, where no WM_LBUTTONUP reaches the list,
  // or the row may have been deleted; the press is then forgotten.
  if (!(keys & MK_LBUTTON) || !s->Valid(s->pressed)) {
    s->pressed = -1;
    return;
  }
  const int x = GET_X_LPARAM(at), y = GET_Y_LPARAM(at);
  // Four pixels along either axis start the drag; three along both do not.
  if (std::abs(x - s->pressedAt.x) < kDragDistance && std::abs(y - s->pressedAt.y) < kDragDistance) return;
  NMITEMACTIVATE note{};
  note.iItem = s->pressed;
  note.ptAction = s->pressedAt;
  note.lParam = s->rows[s->pressed].data;
  // Cleared before the parent is told, so one press starts one drag and the state is not touched
  // after the call.
  s->pressed = -1;
  Notify(list, LVN_BEGINDRAG, note);
}

void Key(HWND list, WPARAM key) {
  if (!IsWindowEnabled(list)) return;
  NMLVKEYDOWN down{};
  down.wVKey = static_cast<WORD>(key);
  down.hdr.hwndFrom = list;
  down.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
  down.hdr.code = LVN_KEYDOWN;
  if (HWND parent = GetParent(list)) SendMessageW(parent, WM_NOTIFY, down.hdr.idFrom, reinterpret_cast<LPARAM>(&down));
  // Fetched after the parent has seen the key, so the steps below work on whatever rows its
  // handler left.
  ListState* s = StateOf(list);
  if (!s || s->rows.empty()) return;
  const int focused = static_cast<int>(NextRow(*s, -1, LVNI_FOCUSED));
  if (key == VK_RETURN) {
    if (!s->Valid(focused)) return;
    NMITEMACTIVATE note{};
    note.iItem = focused;
    note.lParam = s->rows[focused].data;
    Notify(list, LVN_ITEMACTIVATE, note);
  } else if (key == VK_SPACE) {
    // With no focused row this passes -1, which ToggleCheck rejects.
    ToggleCheck(list, focused);
  } else if (key == VK_UP || key == VK_DOWN) {
    const int last = static_cast<int>(s->rows.size()) - 1;
    // Without a focus the first arrow press chooses row 0. Otherwise the move stops at the ends:
    // in a list of 10 rows, Down on row 9 stays on row 9.
    Choose(list, focused < 0 ? 0 : std::clamp(focused + (key == VK_UP ? -1 : 1), 0, last));
  }
}

void DrawCheckBox(HDC dc, int x, int y, bool checked) {
  RECT box{x, y, x + kCheckSide, y + kCheckSide};
  FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
  FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
  if (!checked) return;
  HPEN pen = CreatePen(PS_SOLID, 2, GetSysColor(COLOR_WINDOWTEXT));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x + 3, y + 6, nullptr);
  LineTo(dc, x + 5, y + 9);
  LineTo(dc, x + 10, y + 3);
  // The pen must be selected out of the context before it is deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}

UINT AlignOf(int format) {
  // LVCFMT_LEFT has no bit of its own to test, so left is what remains when neither other bit is
  // set.
  return format & LVCFMT_CENTER ? DT_CENTER : format & LVCFMT_RIGHT ? DT_RIGHT : DT_LEFT;
}

void DrawCell(HDC dc, const ks::wstring& text, RECT cell, int format) {
  cell.left += kTextMargin;
  cell.right -= kTextMargin;
  // A cell no wider than both margins, 8 pixels, has no room for text.
  if (cell.right <= cell.left) return;
  const ks::wstring fitted = FitToWidth(dc, text, cell.right - cell.left);
  // DT_NOPREFIX draws an ampersand as itself instead of underlining the next letter.
  DrawTextW(dc, fitted.c_str(), -1, &cell, AlignOf(format) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void DrawOwnerRow(HWND list, HWND parent, HDC dc, const Row& r, int row, RECT line) {
  if (!parent) return;
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_LISTVIEW;
  draw.CtlID = static_cast<UINT>(GetDlgCtrlID(list));
  draw.itemID = static_cast<UINT>(row);
  draw.itemAction = ODA_DRAWENTIRE;
  draw.itemState = (r.state & LVIS_SELECTED ? ODS_SELECTED : 0) | (r.state & LVIS_FOCUSED ? ODS_FOCUS : 0);
  draw.hwndItem = list;
  draw.hDC = dc;
  draw.rcItem = line;
  draw.itemData = static_cast<ULONG_PTR>(r.data);
  // The parent paints the whole line, all columns included, and may destroy the list meanwhile;
  // the row is not used after this.
  SendMessageW(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
}

void DrawRow(HWND list, HDC dc, const ListState& s, const Row& r, RECT line) {
  RECT client;
  GetClientRect(list, &client);
  const bool enabled = IsWindowEnabled(list);
  const bool fullRow = (s.exStyle & LVS_EX_FULLROWSELECT) != 0;
  // A disabled list hides its selection unless LVS_SHOWSELALWAYS is set; the rows stay selected.
  const bool showSelection = enabled || (StyleOf(list) & LVS_SHOWSELALWAYS);
  const int firstWidth = ColumnWidth(list, s, 0);
  const bool selected = showSelection && (r.state & LVIS_SELECTED);
  const int stateWidth = s.StateWidth();
  if (selected) {
    // Drawn first so images and text land on top. Without full-row selection the bar starts after
    // the state image and ends with the first column.
    RECT mark{fullRow ? 0 : stateWidth, line.top, fullRow ? client.right : firstWidth, line.bottom};
    FillRect(dc, &mark, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  const UINT stateImage = (r.state & LVIS_STATEIMAGEMASK) >> 12;
  // State images count from 1 while image lists count from 0, so state 2 draws image 1. Without a
  // list or an index, the drawn check box takes over if check boxes are on.
  if (s.stateImages && stateImage)
    ImageList_Draw(s.stateImages, static_cast<int>(stateImage) - 1, dc, kCheckMargin, line.top + 1, ILD_TRANSPARENT);
  else if (s.HasChecks())
    DrawCheckBox(dc, kCheckMargin, line.top + (kRowHeight - kCheckSide) / 2, stateImage == 2);
  int left = 0;
  for (int column = 0; column < ColumnCount(s); ++column) {
    const int width = ColumnWidth(list, s, column);
    RECT cell{left + (column == 0 ? stateWidth : 0), line.top, left + width, line.bottom};
    // The image and its indent are skipped when the column has less than 16 pixels left.
    if (s.smallImages && (column == 0 || (s.exStyle & LVS_EX_SUBITEMIMAGES)) && cell.left + kImageSide <= cell.right) {
      if (column == 0) ImageList_Draw(s.smallImages, r.image, dc, cell.left, line.top + 1, ILD_TRANSPARENT);
      // With LVS_EX_SUBITEMIMAGES the later columns get this indent too, though an image is drawn
      // only in the first.
      cell.left += s.IconWidth();
    }
    const bool marked = selected && (fullRow || column == 0);
    SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : marked ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawCell(dc, r.texts[column], cell, s.columns.empty() ? LVCFMT_LEFT : s.columns[column].format);
    left += width;
  }
}

void Paint(HWND list) {
  PAINTSTRUCT ps;
  // Needs a matching EndPaint on every way out, which is why the early return below has its own.
  HDC dc = BeginPaint(list, &ps);
  RECT client;
  GetClientRect(list, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  ListState* s = StateOf(list);
  if (!s) {
    EndPaint(list, &ps);
    return;
  }
  if (auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(list, kExtraFont))) SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  // The header: one button face per column, the rest of the band empty.
  RECT band{0, 0, client.right, kHeaderHeight};
  FillRect(dc, &band, GetSysColorBrush(COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  int x = 0;
  for (const Column& column : s->columns) {
    RECT cell{x, 0, x + column.width, kHeaderHeight};
    FrameRect(dc, &cell, GetSysColorBrush(COLOR_BTNSHADOW));
    DrawCell(dc, column.text, cell, column.format);
    x += column.width;
  }
  const bool ownerDrawn = (StyleOf(list) & LVS_OWNERDRAWFIXED) != 0;
  HWND parent = GetParent(list);
  // The row count is read on each pass because an owner-drawing parent can change the rows while
  // they are painted.
  for (int row = s->top; row < static_cast<int>(s->rows.size()); ++row) {
    const RECT line = RowRect(list, *s, row);
    // Tests the row's top edge, so a last row that fits only partly is still drawn.
    if (line.top >= client.bottom) break;
    if (ownerDrawn) DrawOwnerRow(list, parent, dc, s->rows[row], row, line);
    else DrawRow(list, dc, *s, s->rows[row], line);
    if (!(s = StateOf(list))) break;  // the owner may have destroyed the list
  }
  EndPaint(list, &ps);
}

LRESULT SetExtendedStyle(HWND list, ListState& s, WPARAM mask, LPARAM style) {
  const DWORD before = s.exStyle;
  // A mask of 0 replaces the whole style. Otherwise only masked bits change: with check boxes on,
  // setting LVS_EX_FULLROWSELECT under its own mask keeps both.
  const DWORD change = mask ? static_cast<DWORD>(mask) : 0xFFFFFFFFu;
  s.exStyle = (s.exStyle & ~change) | (static_cast<DWORD>(style) & change);
  // Runs only when the check box bit flips, so changing another style leaves a list without check
  // boxes its own state images.
  if ((before ^ s.exStyle) & LVS_EX_CHECKBOXES) ApplyCheckBoxes(s);
  Redraw(list);
  return before;
}

LRESULT SetStates(HWND list, WPARAM at, const LVITEMW* item) {
  if (!item) return FALSE;
  const int row = static_cast<int>(at);
  // Index -1 addresses every row.
  if (row != -1) {
    ListState* s = StateOf(list);
    if (!s->Valid(row)) return FALSE;
    ChangeState(list, row, item->state, item->stateMask);
    return TRUE;
  }
  // Looks the state up on every pass, since each change notifies the parent. Selecting all rows of
  // a single-selection list therefore ends with the last one selected.
  for (int each = 0; StateOf(list) && each < static_cast<int>(StateOf(list)->rows.size()); ++each)
    ChangeState(list, each, item->state, item->stateMask);
  return TRUE;
}

LRESULT HandleList(HWND list, ListState& s, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case LVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(w == LVSIL_STATE ? s.stateImages : w == LVSIL_SMALL ? s.smallImages : nullptr);
    case LVM_SETIMAGELIST: {
      if (w != LVSIL_STATE && w != LVSIL_SMALL) return 0;
      HIMAGELIST& slot = w == LVSIL_STATE ? s.stateImages : s.smallImages;
      HIMAGELIST before = slot;
      slot = reinterpret_cast<HIMAGELIST>(l);
      Redraw(list);
      return reinterpret_cast<LRESULT>(before);
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST:
      return HitTest(list, s, reinterpret_cast<LVHITTESTINFO*>(l));
    case LVM_SORTITEMS: {
      auto compare = reinterpret_cast<PFNLVCOMPARE>(l);
      if (!compare) return FALSE;
      // The rows are moved out for the sort, so the list is empty while the caller's function
      // runs; that function has to work from the item data it is given.
      std::vector<Row> rows = std::move(s.rows);
      // The stable sort keeps rows that compare equal in their previous order, so sorting by one
      // key and then another nests the two.
      std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        return CompareRows(a, b, compare, static_cast<LPARAM>(w)) < 0;
      });
      // Looked up again because the caller's function ran in between. The data counts stay right,
      // as sorting moves rows without changing their data.
      if (ListState* now = StateOf(list)) now->rows = std::move(rows);
      Redraw(list);
      return TRUE;
    }
    case LVM_GETITEMCOUNT: return static_cast<LRESULT>(s.rows.size());
    case LVM_SETITEMCOUNT:
      // Only reserves memory; the number of rows stays the same.
      s.rows.reserve(static_cast<size_t>(w));
      return TRUE;
    case LVM_DELETEITEM: return DeleteRow(list, s, w);
    case LVM_DELETEALLITEMS:
      s.rows.clear();
      // The counts and the scroll position must be reset along with the rows, or FindRow and
      // painting would still refer to rows that are gone.
      s.dataCount.clear();
      s.top = 0;
      Redraw(list);
      return TRUE;
    case LVM_GETNEXTITEM: return NextRow(s, static_cast<int>(w), static_cast<UINT>(l));
    case LVM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(l);
      if (!rect || !s.Valid(static_cast<int>(w))) return FALSE;
      *rect = RowRect(list, s, static_cast<int>(w));
      return TRUE;
    }
    case LVM_ENSUREVISIBLE:
      EnsureVisible(list, s, static_cast<int>(w));
      return s.Valid(static_cast<int>(w));
    case LVM_GETTOPINDEX: return s.top;
    case LVM_DELETECOLUMN:
      if (w >= s.columns.size()) return FALSE;
      s.columns.erase(s.columns.begin() + static_cast<std::ptrdiff_t>(w));
      // The last remaining text is kept when the last column goes, so each row still has texts[0]
      // and a new first column shows it again.
      for (Row& r : s.rows)
        if (r.texts.size() > 1) r.texts.erase(r.texts.begin() + static_cast<std::ptrdiff_t>(w));
      Redraw(list);
      return TRUE;
    case LVM_GETCOLUMNWIDTH: return w < s.columns.size() ? s.columns[w].width : 0;
    case LVM_SETCOLUMNWIDTH:
      if (w >= s.columns.size()) return FALSE;
      // The low word is read as signed, so 0xFFFF is -1 and becomes width 0 instead of 65535.
      s.columns[w].width = std::max(0, static_cast<int>(static_cast<short>(LOWORD(l))));
      Redraw(list);
      return TRUE;
    case LVM_SETITEMSTATE: return SetStates(list, w, reinterpret_cast<const LVITEMW*>(l));
    case LVM_GETITEMSTATE: return s.Valid(static_cast<int>(w)) ? s.rows[w].state & static_cast<UINT>(l) : 0;
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(s.rows.begin(), s.rows.end(), [](const Row& r) { return (r.state & LVIS_SELECTED) != 0; });
    case LVM_SETEXTENDEDLISTVIEWSTYLE: return SetExtendedStyle(list, s, w, l);
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return s.exStyle;
    case LVM_GETITEMW: return GetRow(s, reinterpret_cast<LVITEMW*>(l));
    case LVM_SETITEMW: return SetRow(list, reinterpret_cast<const LVITEMW*>(l));
    case LVM_INSERTITEMW: {
      const LRESULT row = InsertRow(s, reinterpret_cast<const LVITEMW*>(l), StyleOf(list) & LVS_SORTASCENDING);
      // Repaints from the new row down, since the rows after it moved by one.
      if (row >= 0) RedrawRows(list, s, static_cast<int>(row), false);
      return row;
    }
    case LVM_FINDITEMW: return FindRow(s, static_cast<int>(w), reinterpret_cast<const LVFINDINFOW*>(l));
    case LVM_GETCOLUMNW: return GetColumn(s, w, reinterpret_cast<LVCOLUMNW*>(l));
    case LVM_SETCOLUMNW: {
      const LRESULT done = SetColumn(s, w, reinterpret_cast<const LVCOLUMNW*>(l));
      Redraw(list);
      return done;
    }
    case LVM_INSERTCOLUMNW: {
      const LRESULT at = InsertColumn(s, w, reinterpret_cast<const LVCOLUMNW*>(l));
      Redraw(list);
      return at;
    }
    case LVM_GETITEMTEXTW: return GetText(s, static_cast<int>(w), reinterpret_cast<LVITEMW*>(l));
    case LVM_SETITEMTEXTW: {
      const auto* item = reinterpret_cast<const LVITEMW*>(l);
      if (!item) return FALSE;
      const LRESULT done = SetText(s, static_cast<int>(w), item->iSubItem, item->pszText);
      if (done) RedrawRows(list, s, static_cast<int>(w), true);
      return done;
    }
  }
  return 0;
}

}  // namespace list_view_detail

LRESULT ListViewProc(HWND list, UINT message, WPARAM w, LPARAM l) {
  using namespace list_view_detail;
  switch (message) {
    case WM_NCCREATE:
      // Created before the default handling, so messages that follow find a state.
      SetWindowLongPtrW(list, kExtraList, reinterpret_cast<LONG_PTR>(new ListState));
      return DefWindowProcW(list, message, w, l);  // keeps the window text
    case WM_NCDESTROY:
      delete StateOf(list);
      // Cleared after the delete so that StateOf returns null for late messages instead of a freed
      // pointer.
      SetWindowLongPtrW(list, kExtraList, 0);
      return 0;
    case WM_GETDLGCODE:
      // Asks the dialog manager to leave the arrow keys and characters to the list instead of
      // using them for navigation.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
      Click(list, NM_CLICK, l, w);
      return 0;
    case WM_LBUTTONDBLCLK:
      Click(list, NM_DBLCLK, l, w);
      return 0;
    case WM_RBUTTONDOWN:
      Click(list, NM_RCLICK, l, w);
      return 0;
    case WM_MOUSEMOVE:
      Move(list, l, w);
      return 0;
    case WM_LBUTTONUP:
      if (ListState* s = StateOf(list)) s->pressed = -1;
      return 0;
    case WM_KEYDOWN:
      Key(list, w);
      return 0;
    case WM_MOUSEWHEEL:
      // One notch of 120 moves 3 rows: up takes top from 10 to 7, and -240 adds 6. ScrollTo clamps
      // the result.
      if (ListState* s = StateOf(list))
        ScrollTo(list, *s, s->top - GET_WHEEL_DELTA_WPARAM(w) / WHEEL_DELTA * kWheelRows);
      return 0;
    case WM_ENABLE:
    case WM_SIZE:
      Redraw(list);
      return 0;
    case WM_SETREDRAW:
      if (ListState* s = StateOf(list)) {
        // Stored before Redraw, which reads it: turning it off then invalidates nothing, and
        // turning it on repaints all that was held back.
        s->redraw = w != 0;
        Redraw(list);
      }
      return 0;
  }
  // List messages that HandleList has no case for return 0 and do not reach the default handling;
  // without a state they fall through to it.
  if (message >= LVM_FIRST && message <= LVM_SETITEMTEXTW)
    if (ListState* s = StateOf(list)) return HandleList(list, *s, message, w, l);
  return ControlDefaultProc(list, message, w, l, Paint, true);
}

}  // namespace ks::ui
