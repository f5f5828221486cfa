// A window's scroll bars, shaped as the Windows API shapes them: SCROLLINFO
// with SetScrollInfo / GetScrollInfo / ShowScrollBar / GetScrollPos, the
// WS_VSCROLL and WS_HSCROLL styles saying which bar shows, and the window
// told WM_VSCROLL / WM_HSCROLL with the SB_ codes when the user works a bar.
//
//   SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, rows - 1, visibleRows, top, 0};
//   SetScrollInfo(window, SB_VERT, &info, TRUE);   // shown only while the range is more than a page
//   ...
//   LRESULT Proc(HWND window, UINT message, WPARAM w, LPARAM l) {
//     LRESULT answer;
//     if (ks::ui::ScrollBarMessage(window, message, w, l, &answer)) return answer;   // first
//     switch (message) {
//       case WM_VSCROLL: ... LOWORD(w) is SB_LINEDOWN, SB_THUMBTRACK ...
//       case WM_PAINT: ... draw the content in ks::ui::ScrollBarsClientRect(window),
//                      then ks::ui::PaintScrollBars(window, dc);
//
// The bars are drawn inside the window (the layer's windows have no frame
// of their own to draw in): a vertical bar takes the client area's right
// kScrollBarSize pixels, a horizontal one its bottom ones (the corner stays
// empty when both show), and ScrollBarsClientRect gives what remains for
// the content. A window that uses them sends its messages through
// ScrollBarMessage first: a press on an arrow sends SB_LINEUP/SB_LINEDOWN,
// on the track beside the thumb SB_PAGEUP/SB_PAGEDOWN, each followed by
// SB_ENDSCROLL at the release; dragging the thumb sends SB_THUMBTRACK with
// the position under the pointer (GetScrollInfo SIF_TRACKPOS), then
// SB_THUMBPOSITION and SB_ENDSCROLL at the release. A held button does not
// repeat. SetScrollInfo clamps the position to [nMin, nMax - nPage + 1],
// shows the bar while the range is larger than the page and hides it
// otherwise (with SIF_DISABLENOSCROLL it stays, without a thumb), and
// answers the position. State is kept per window until WM_NCDESTROY
// reaches ScrollBarMessage.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/handles.h"
#include "platform/ui/window_types.h"

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// WM_VSCROLL / WM_HSCROLL codes (LOWORD of wParam; HIWORD the position for
// SB_THUMBTRACK and SB_THUMBPOSITION).
constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_LEFT = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_RIGHT = 7;
constexpr WORD SB_ENDSCROLL = 8;

struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};

// The new position; 0 for a window that is not one or a bad bar or size.
KS_PLATFORM_API int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw);
// FALSE for a window that is not one, a bad bar or size, or a bar never set.
KS_PLATFORM_API BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info);
KS_PLATFORM_API int GetScrollPos(HWND window, int bar);
// SB_HORZ, SB_VERT or SB_BOTH.
KS_PLATFORM_API BOOL ShowScrollBar(HWND window, int bar, BOOL show);

namespace ks::ui {

inline constexpr int kScrollBarSize = 17;  // SPI_GETNONCLIENTMETRICS' scroll width

// The client area less the shown bars.
KS_PLATFORM_API RECT ScrollBarsClientRect(HWND window);
// A shown bar's rectangle and its thumb's, in client pixels; empty when the
// bar is hidden (the thumb also when the bar cannot scroll).
KS_PLATFORM_API RECT ScrollBarRect(HWND window, int bar);
KS_PLATFORM_API RECT ScrollBarThumbRect(HWND window, int bar);
KS_PLATFORM_API void PaintScrollBars(HWND window, HDC dc);
// True when the message was the bars' (*result is then the answer).
KS_PLATFORM_API bool ScrollBarMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result);

}  // namespace ks::ui
