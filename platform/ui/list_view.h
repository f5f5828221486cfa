// The list view control ("SysListView32") in its report view: columns with
// a header, rows of texts (one per column) with item data, check boxes,
// selection, full-row select, double clicks, and the notifications its
// parent hears.
//
//   HWND list = GetDlgItem(dialog, 1002);
//   ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
//   LVCOLUMNW column{LVCF_FMT | LVCF_WIDTH | LVCF_TEXT, LVCFMT_LEFT, 290, const_cast<LPWSTR>(u"Name")};
//   ListView_InsertColumn(list, 0, &column);
//   LVITEMW item{LVIF_TEXT | LVIF_PARAM, ListView_GetItemCount(list), 0};
//   item.pszText = name; item.lParam = reinterpret_cast<LPARAM>(entry);
//   int row = ListView_InsertItem(list, &item);
//   ListView_SetItemText(list, row, 1, type);
//   ListView_SetCheckState(list, row, TRUE);
//
// Rows hold their texts, state and item data; what a caller asks is read
// back from them, so the control is as readable headless as on a display.
// Check boxes are the state images 1 (unchecked) and 2 (checked): turning
// LVS_EX_CHECKBOXES on gives every row without one the unchecked image.
// A click on a row selects it alone (focused too), with Ctrl held adds it
// to the selection or takes it out (not with LVS_SINGLESEL); a click on its check
// box toggles the check; the space bar toggles the focused row's check and
// the arrow keys move the selection. Each change of a row's state or item
// data sends LVN_ITEMCHANGED (NMLISTVIEW) to the parent; clicks and double
// clicks send NM_CLICK and NM_DBLCLK (NMITEMACTIVATE, iItem -1 off the
// rows); a double click on a row, or Return, sends LVN_ITEMACTIVATE first,
// a right click NM_RCLICK (selecting the row when it was not), a click on
// a column's header LVN_COLUMNCLICK, a row dragged LVN_BEGINDRAG and every
// key LVN_KEYDOWN first. A disabled list takes no input and draws its
// texts grey. The wheel scrolls three rows. Only the visible rows are
// drawn, so a list of any length paints in the same time, and a change
// repaints only the rows it shows (nothing for rows out of view); between
// WM_SETREDRAW FALSE and TRUE nothing is repainted, then the whole control
// once. Views other than report are drawn as report.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_types.h"

inline constexpr WCHAR WC_LISTVIEWW[] = u"SysListView32";

constexpr DWORD ICC_LISTVIEW_CLASSES = 0x00000001;

// Styles.
constexpr DWORD LVS_ICON = 0x0000;
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
// New rows take their place by the first column's text, without case.
constexpr DWORD LVS_SORTASCENDING = 0x0010;
// The parent draws each visible row on WM_DRAWITEM (CtlType ODT_LISTVIEW,
// itemAction ODA_DRAWENTIRE, itemState ODS_SELECTED and ODS_FOCUS, the
// row's rectangle and its item data); the header stays the list's.
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
constexpr DWORD LVS_NOSORTHEADER = 0x8000;
constexpr DWORD LVS_EX_GRIDLINES = 0x00000001;
constexpr DWORD LVS_EX_SUBITEMIMAGES = 0x00000002;
constexpr DWORD LVS_EX_CHECKBOXES = 0x00000004;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x00000020;

struct LVCOLUMNW {
  UINT mask;
  int fmt;
  int cx;
  LPWSTR pszText;
  int cchTextMax;
  int iSubItem;
  int iImage;
  int iOrder;
};
constexpr UINT LVCF_FMT = 0x0001;
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr UINT LVCF_TEXT = 0x0004;
constexpr UINT LVCF_SUBITEM = 0x0008;
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;

struct LVITEMW {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
};
constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT index) { return index << 12; }

struct LVFINDINFOW {
  UINT flags;
  LPCWSTR psz;
  LPARAM lParam;
  POINT pt;
  UINT vkDirection;
};
constexpr UINT LVFI_PARAM = 0x0001;
constexpr UINT LVFI_STRING = 0x0002;

constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_FOCUSED = 0x0001;
constexpr UINT LVNI_SELECTED = 0x0002;

constexpr int LVIR_BOUNDS = 0;

// Image lists of LVM_SETIMAGELIST: the small images drawn before the first
// column's text (and before the others' with LVS_EX_SUBITEMIMAGES), the
// state images drawn in place of the check boxes.
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr int LVSIL_STATE = 2;

constexpr UINT ODT_LISTVIEW = 102;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_FOCUS = 0x0010;

struct LVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
  int iGroup;
};
constexpr UINT LVHT_NOWHERE = 0x0001;
constexpr UINT LVHT_ONITEMICON = 0x0002;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;
constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
constexpr UINT LVHT_ABOVE = 0x0008;
constexpr UINT LVHT_BELOW = 0x0010;
constexpr UINT LVHT_TORIGHT = 0x0020;
constexpr UINT LVHT_TOLEFT = 0x0040;

// Orders two rows by their item data with the caller's value; below 0
// when the first goes before the second.
using PFNLVCOMPARE = int (*)(LPARAM first, LPARAM second, LPARAM sortValue);

struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};
struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};

constexpr UINT NM_CLICK = static_cast<UINT>(-2);
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
// NMLISTVIEW: iSubItem the column whose header was clicked (not with LVS_NOSORTHEADER).
constexpr UINT LVN_COLUMNCLICK = static_cast<UINT>(-108);
// NMLISTVIEW: the row pressed, once the pointer moved 4 pixels with the button held.
constexpr UINT LVN_BEGINDRAG = static_cast<UINT>(-109);
// NMITEMACTIVATE: a double click on a row, or the Return key on the focused row.
constexpr UINT LVN_ITEMACTIVATE = static_cast<UINT>(-114);
// NMLVKEYDOWN: every key pressed in the list, before the list acts on it.
constexpr UINT LVN_KEYDOWN = static_cast<UINT>(-155);

constexpr UINT LVM_FIRST = 0x1000;
// wParam LVSIL_; the list (the owner frees it).
constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2;
// wParam LVSIL_, lParam the list; the previous one.
constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 3;
constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
// wParam the row; FALSE for a bad one.
constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
// wParam the row to start after (-1: from the first), lParam LVNI_ flags; -1 when none.
constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
// wParam the row, lParam a RECT whose left is LVIR_BOUNDS; client coordinates.
constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
// lParam an LVHITTESTINFO (client point); the row, -1 when none.
constexpr UINT LVM_HITTEST = LVM_FIRST + 18;
constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
// wParam the row (-1: every row), lParam an LVITEMW whose state and stateMask apply.
constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
// wParam the row, lParam the mask; the state bits under it.
constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
// wParam the number of rows about to be there: room made for them at once
// (the rows themselves come with LVM_INSERTITEMW).
constexpr UINT LVM_SETITEMCOUNT = LVM_FIRST + 47;
// wParam the value handed to the comparison, lParam a PFNLVCOMPARE; a
// stable sort of the rows by their item data.
constexpr UINT LVM_SORTITEMS = LVM_FIRST + 48;
constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
// wParam the bits to change (0: all), lParam their values; the previous style.
constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
// As LVM_HITTEST, and iSubItem the column under the point.
constexpr UINT LVM_SUBITEMHITTEST = LVM_FIRST + 57;
constexpr UINT LVM_GETITEMW = LVM_FIRST + 75;
constexpr UINT LVM_SETITEMW = LVM_FIRST + 76;
// The new row's index (an index past the count, such as 65535, appends;
// later rows move down; with LVS_SORTASCENDING the text decides), -1 on failure.
constexpr UINT LVM_INSERTITEMW = LVM_FIRST + 77;
// wParam the row to start after (-1: from the first), lParam an
// LVFINDINFOW: LVFI_PARAM by item data, LVFI_STRING by the first column's
// text (without case); -1 when none.
constexpr UINT LVM_FINDITEMW = LVM_FIRST + 83;
constexpr UINT LVM_GETCOLUMNW = LVM_FIRST + 95;
constexpr UINT LVM_SETCOLUMNW = LVM_FIRST + 96;
constexpr UINT LVM_INSERTCOLUMNW = LVM_FIRST + 97;
// wParam the row, lParam an LVITEMW naming the column (iSubItem) and the
// buffer; the length copied (cut to cchTextMax - 1).
constexpr UINT LVM_GETITEMTEXTW = LVM_FIRST + 115;
constexpr UINT LVM_SETITEMTEXTW = LVM_FIRST + 116;

inline LRESULT ListViewSend(HWND list, UINT message, WPARAM w, const void* l) {
  return SendMessageW(list, message, w, reinterpret_cast<LPARAM>(l));
}
inline int ListView_GetItemCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }
inline void ListView_SetItemCount(HWND list, int count) { SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(count), 0); }
inline BOOL ListView_DeleteItem(HWND list, int row) { return static_cast<BOOL>(SendMessageW(list, LVM_DELETEITEM, row, 0)); }
inline BOOL ListView_DeleteAllItems(HWND list) { return static_cast<BOOL>(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0)); }
inline int ListView_GetNextItem(HWND list, int start, UINT flags) {
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(start), flags));
}
inline int ListView_InsertColumn(HWND list, int column, const LVCOLUMNW* info) {
  return static_cast<int>(ListViewSend(list, LVM_INSERTCOLUMNW, column, info));
}
inline int ListView_InsertItem(HWND list, const LVITEMW* item) {
  return static_cast<int>(ListViewSend(list, LVM_INSERTITEMW, 0, item));
}
inline BOOL ListView_GetItem(HWND list, LVITEMW* item) {
  return static_cast<BOOL>(ListViewSend(list, LVM_GETITEMW, 0, item));
}
inline BOOL ListView_SetItem(HWND list, const LVITEMW* item) {
  return static_cast<BOOL>(ListViewSend(list, LVM_SETITEMW, 0, item));
}
inline void ListView_SetItemText(HWND list, int row, int column, LPCWSTR text) {
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = const_cast<LPWSTR>(text);
  ListViewSend(list, LVM_SETITEMTEXTW, row, &item);
}
inline void ListView_GetItemText(HWND list, int row, int column, LPWSTR text, int size) {
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = size;
  ListViewSend(list, LVM_GETITEMTEXTW, row, &item);
}
inline void ListView_SetItemState(HWND list, int row, UINT state, UINT mask) {
  LVITEMW item{};
  item.state = state;
  item.stateMask = mask;
  ListViewSend(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), &item);
}
inline UINT ListView_GetItemState(HWND list, int row, UINT mask) {
  return static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, row, mask));
}
inline void ListView_SetCheckState(HWND list, int row, BOOL checked) {
  ListView_SetItemState(list, row, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
}
// TRUE checked, FALSE unchecked, -1 without a check box (or a bad row).
inline BOOL ListView_GetCheckState(HWND list, int row) {
  return static_cast<BOOL>((ListView_GetItemState(list, row, LVIS_STATEIMAGEMASK) >> 12) - 1);
}
inline int ListView_FindItem(HWND list, int start, const LVFINDINFOW* find) {
  return static_cast<int>(ListViewSend(list, LVM_FINDITEMW, static_cast<WPARAM>(start), find));
}
inline DWORD ListView_SetExtendedListViewStyle(HWND list, DWORD style) {
  return static_cast<DWORD>(SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style));
}
inline DWORD ListView_GetExtendedListViewStyle(HWND list) {
  return static_cast<DWORD>(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
}
