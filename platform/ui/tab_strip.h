// The tab strip ("KsTabStrip"): a row of tabs across the top of the
// window (the header) and a client area below it. Each item has a
// caption, an icon, a window that the strip shows and sizes to the client
// area while the item is selected (and hides otherwise), an integer tag
// and a closable flag. Drawn with cairo (captions in the GUI font); a
// left click on a tab selects it.
//
//   HWND strip = CreateWindowExW(0, KS_TABSTRIP_CLASS, nullptr, WS_CHILD | WS_VISIBLE,
//                                0, 0, 800, 600, frame, nullptr, nullptr, nullptr);
//   KSTABITEM item{};
//   item.mask = TSIF_TEXT | TSIF_WINDOW | TSIF_TAG;
//   item.text = caption;  item.window = pane;  item.tag = 0;
//   int at = static_cast<int>(SendMessageW(strip, TSM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
//   SendMessageW(strip, TSM_SETCURSEL, at, 0);   // shows `pane` in the client area
//
// The parent hears WM_NOTIFY with an NMTABSTRIP: TSN_SELCHANGE after the
// user selected a tab (a program's TSM_SETCURSEL is not reported) and
// TSN_MOUSEUP when a mouse button is released over the strip (the button,
// the Shift and Ctrl state, the point in the strip's client coordinates
// and the tab there, -1 over none). Removing the selected item selects
// none. The strip keeps no copy of an icon: the caller keeps it alive
// while the item shows it; an icon loaded from a module (LoadIconW) is
// drawn, a standard one is not.
//
// Margins: three sets (TSMARGIN_HEADER around the row of tabs,
// TSMARGIN_BUTTON inside each tab around its icon and caption,
// TSMARGIN_CLIENT around the client area); the header height is the
// header's and the buttons' vertical margins plus the taller of the icon
// (16 pixels) and the caption's line.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_types.h"

inline constexpr WCHAR KS_TABSTRIP_CLASS[] = u"KsTabStrip";

// Which KSTABITEM fields a message reads or writes.
constexpr UINT TSIF_TEXT = 0x01;
constexpr UINT TSIF_ICON = 0x02;
constexpr UINT TSIF_WINDOW = 0x04;
constexpr UINT TSIF_TAG = 0x08;
constexpr UINT TSIF_CLOSABLE = 0x10;

struct KSTABITEM {
  UINT mask;
  // Set: the caption. Get: a buffer of textMax characters that receives
  // at most textMax - 1 of them and a terminator.
  LPWSTR text;
  int textMax;
  HICON icon;
  HWND window;
  LPARAM tag;
  BOOL closable;
};

// wParam the position (past the end: appended), lParam a KSTABITEM; the
// position inserted at, -1 for no item.
constexpr UINT TSM_INSERTITEM = WM_USER + 1;
// wParam the position; TRUE when removed.
constexpr UINT TSM_DELETEITEM = WM_USER + 2;
constexpr UINT TSM_DELETEALLITEMS = WM_USER + 3;
constexpr UINT TSM_GETITEMCOUNT = WM_USER + 4;
// wParam the position, lParam a KSTABITEM; FALSE for no such item.
constexpr UINT TSM_GETITEM = WM_USER + 5;
constexpr UINT TSM_SETITEM = WM_USER + 6;
// wParam from, lParam to (past the end: last); TRUE when moved.
constexpr UINT TSM_MOVEITEM = WM_USER + 7;
// The selected position, -1 for none.
constexpr UINT TSM_GETCURSEL = WM_USER + 8;
// wParam the position (-1: none); the previous selection, or -1 and
// nothing changed for a position past the end.
constexpr UINT TSM_SETCURSEL = WM_USER + 9;
// lParam a POINT in client coordinates; the tab there, -1 for none.
constexpr UINT TSM_HITTEST = WM_USER + 10;
// The header's height in pixels.
constexpr UINT TSM_GETHEADERHEIGHT = WM_USER + 11;
// wParam a TSMARGIN_ value, lParam a RECT (left, top, right, bottom).
constexpr UINT TSM_SETMARGINS = WM_USER + 12;
constexpr UINT TSM_GETMARGINS = WM_USER + 13;
// lParam a RECT: the tab's rectangle in client coordinates (wParam the
// position), or with wParam -1 the client area; FALSE for no such item.
constexpr UINT TSM_GETITEMRECT = WM_USER + 14;
// wParam the header's face colour (a COLORREF; 0xFF000000, CLR_DEFAULT:
// the system's button face); the previous one.
constexpr UINT TSM_SETFACECOLOR = WM_USER + 15;

constexpr WPARAM TSMARGIN_HEADER = 0;
constexpr WPARAM TSMARGIN_BUTTON = 1;
constexpr WPARAM TSMARGIN_CLIENT = 2;

constexpr UINT TSN_SELCHANGE = 1;
constexpr UINT TSN_MOUSEUP = 2;

// Buttons of TSN_MOUSEUP, as the mouse events of ActiveX controls number them.
constexpr int TSB_LEFT = 1;
constexpr int TSB_RIGHT = 2;
constexpr int TSB_MIDDLE = 4;

struct NMTABSTRIP {
  NMHDR hdr;
  int item;    // TSN_SELCHANGE: the new selection; TSN_MOUSEUP: the tab under the point
  int button;  // TSN_MOUSEUP: TSB_ value
  int shift;   // TSN_MOUSEUP: 1 Shift, 2 Ctrl
  POINT point;
};
