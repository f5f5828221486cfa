// The trackbar "msctls_trackbar32" (TRACKBAR_CLASSW): a thumb that slides
// along a horizontal channel over a range of whole numbers, with tick marks
// under the channel (TBS_AUTOTICKS: one every TBM_SETTICFREQ positions).
//
//   HWND slider = GetDlgItem(dialog, 215);
//   SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELONG(0, 100));
//   SendMessageW(slider, TBM_SETPAGESIZE, 0, 10);
//   SendMessageW(slider, TBM_SETTICFREQ, 10, 0);
//   SendMessageW(slider, TBM_SETPOS, TRUE, 30);
//   // the parent hears WM_HSCROLL(MAKEWPARAM(code, position), slider)
//
// The user moves the thumb and the parent hears WM_HSCROLL with the code:
// a drag of the thumb TB_THUMBTRACK at each new position (its HIWORD the
// position), then TB_THUMBPOSITION where it was let go; a click on the
// channel beside the thumb TB_PAGEUP or TB_PAGEDOWN; the arrow keys
// TB_LINEUP (Left, Up) and TB_LINEDOWN (Right, Down), Page Up and Page Down
// TB_PAGEUP and TB_PAGEDOWN, Home TB_TOP and End TB_BOTTOM. Every such move
// ends with TB_ENDTRACK (the button or key let go). The position is set
// before the parent hears of it; TBM_SETPOS and TBM_SETRANGE tell nothing.
// Positions are clamped to the range; the page size starts at a fifth of
// the range and the line size at 1.
#pragma once

#include "platform/base/types.h"
#include "platform/ui/messages.h"

inline constexpr WCHAR TRACKBAR_CLASSW[] = u"msctls_trackbar32";

constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
constexpr UINT TBM_SETPOS = WM_USER + 5;
// wParam: redraw; lParam: MAKELONG(minimum, maximum).
constexpr UINT TBM_SETRANGE = WM_USER + 6;
// The tick marks drawn: both ends and, with TBS_AUTOTICKS, one every
// tick frequency between them.
constexpr UINT TBM_GETNUMTICS = WM_USER + 16;
constexpr UINT TBM_SETTICFREQ = WM_USER + 20;
constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;  // lParam: the size; the previous one
constexpr UINT TBM_GETPAGESIZE = WM_USER + 22;
constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
constexpr UINT TBM_GETLINESIZE = WM_USER + 24;
// lParam: a RECT, the thumb's in client coordinates.
constexpr UINT TBM_GETTHUMBRECT = WM_USER + 25;

// WM_HSCROLL codes.
constexpr WORD TB_LINEUP = 0;
constexpr WORD TB_LINEDOWN = 1;
constexpr WORD TB_PAGEUP = 2;
constexpr WORD TB_PAGEDOWN = 3;
constexpr WORD TB_THUMBPOSITION = 4;
constexpr WORD TB_THUMBTRACK = 5;
constexpr WORD TB_TOP = 6;
constexpr WORD TB_BOTTOM = 7;
constexpr WORD TB_ENDTRACK = 8;

constexpr DWORD TBS_AUTOTICKS = 0x0001;
constexpr DWORD TBS_NOTICKS = 0x0010;
