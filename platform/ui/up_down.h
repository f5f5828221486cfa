// The up-down control "msctls_updown32" (UPDOWN_CLASSW): a pair of arrow
// buttons, the upper one moving the position towards the range's upper
// end, the lower one towards its lower end (UDS_WRAP: round past the end).
//
//   SendMessageW(spin, UDM_SETRANGE, 0, MAKELONG(360, -360));   // upper, lower
//   // the parent hears WM_NOTIFY UDN_DELTAPOS (an NMUPDOWN) before each move
//
// A click on an arrow, or Up and Down with UDS_ARROWKEYS, proposes a move
// of one: the parent hears WM_NOTIFY UDN_DELTAPOS with the position and
// the change (iDelta +1 for the upper arrow when upper is above lower, -1
// when the range runs backwards), and an answer of TRUE refuses it. The
// parent is then told WM_VSCROLL (WM_HSCROLL with UDS_HORZ) SB_THUMBPOSITION
// with the new position, and SB_ENDSCROLL when the button or key is let
// go. With UDS_SETBUDDYINT the buddy window (UDM_SETBUDDY, or with
// UDS_AUTOBUDDY the previous sibling) shows the position as its text. The
// range starts as upper 0, lower 100, the position at 0.
#pragma once

#include "platform/base/types.h"
#include "platform/ui/messages.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/window_types.h"

inline constexpr WCHAR UPDOWN_CLASSW[] = u"msctls_updown32";

struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};

// lParam: MAKELONG(upper, lower).
constexpr UINT UDM_SETRANGE = WM_USER + 101;
constexpr UINT UDM_GETRANGE = WM_USER + 102;
// lParam: MAKELONG(position, 0); the previous position.
constexpr UINT UDM_SETPOS = WM_USER + 103;
constexpr UINT UDM_GETPOS = WM_USER + 104;
constexpr UINT UDM_SETBUDDY = WM_USER + 105;
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
// wParam: lower, lParam: upper.
constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
constexpr UINT UDM_GETRANGE32 = WM_USER + 112;  // wParam, lParam: int* lower, upper
constexpr UINT UDM_SETPOS32 = WM_USER + 113;
constexpr UINT UDM_GETPOS32 = WM_USER + 114;

constexpr UINT UDN_FIRST = static_cast<UINT>(-721);
constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;

constexpr DWORD UDS_WRAP = 0x0001;
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_ALIGNLEFT = 0x0008;
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
constexpr DWORD UDS_HORZ = 0x0040;
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;

// The up-down control sends the WM_VSCROLL codes SB_THUMBPOSITION and
// SB_ENDSCROLL (scroll_bar.h).
