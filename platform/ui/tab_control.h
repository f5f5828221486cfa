// The tab control "SysTabControl32" (WC_TABCONTROLW): a row of tabs across
// the top of a page area; one tab is selected. It shows no pages itself:
// its parent shows the page of the selected tab when told TCN_SELCHANGE.
//
//   TCITEMW item{};
//   item.mask = TCIF_TEXT;
//   item.pszText = const_cast<LPWSTR>(u"General");
//   SendMessageW(tabs, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
//   int selected = static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
//
// TCM_INSERTITEMW places the item at wParam, an index past the end clamped
// to the count, and answers where it went (-1 for a bad item); the first
// item inserted becomes the selection. TCM_SETCURSEL selects without
// telling the parent and answers the previous selection (-1 for an index
// out of range, which changes nothing). The user selects a tab by clicking
// it, by Left and Right, and by Ctrl+Tab (Ctrl+Shift+Tab backwards, round
// the row); the parent hears WM_NOTIFY TCN_SELCHANGING first (an answer of
// TRUE keeps the selection) and TCN_SELCHANGE after.
#pragma once

#include "platform/base/types.h"
#include "platform/ui/window_types.h"

inline constexpr WCHAR WC_TABCONTROLW[] = u"SysTabControl32";

struct TCITEMW {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};

constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;
constexpr UINT TCIF_PARAM = 0x0008;

constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
// lParam: a RECT, the tab's in client coordinates.
constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
// wParam FALSE: the page area of a window rectangle (lParam) in place;
// TRUE: the window rectangle that gives that page area.
constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;
constexpr UINT TCM_GETITEMW = TCM_FIRST + 60;
constexpr UINT TCM_SETITEMW = TCM_FIRST + 61;
constexpr UINT TCM_INSERTITEMW = TCM_FIRST + 62;

constexpr UINT TCN_FIRST = static_cast<UINT>(-550);
constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;
