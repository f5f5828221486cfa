// A window's scroll bars: their state per window, geometry, drawing and
// the mouse on them (scroll_bar.h).
#include "platform/ui/scroll_bar.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/gdi/drawing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace scroll_bar_detail {

// One bar's state. SetScrollInfo keeps pos between min and LastPos; trackPos follows the thumb
// during a drag while pos waits for the window to set it. GetScrollInfo fails until `set` is true.
struct Bar {
  bool set = false;
  int min = 0, max = 0;
  UINT page = 0;
  int pos = 0, trackPos = 0;
  bool keepWhenUseless = false;  // SIF_DISABLENOSCROLL
};

// A press on a bar until its release.
struct Press {
  // Below zero means that no press is under way.
  int bar = -1;
  WORD code = SB_ENDSCROLL;
  int grabOffset = 0;  // the pointer's distance from the thumb's start, for a thumb drag
};

struct Bars {
  Bar bars[2];  // SB_HORZ, SB_VERT
  Press press;
};

// Guards the map only and is never held while a message is sent: a handler may call SetScrollInfo,
// which locks the same non-recursive mutex.
std::mutex g_scrollBarsMutex;
std::map<HWND, Bars> g_scrollBars;

bool Shown(HWND window, int bar) {
  return (GetWindowLongPtrW(window, GWL_STYLE) & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

// Returns a snapshot to work on without the lock. A window without an entry gets the defaults and
// no entry is made.
Bars Copy(HWND window) {
  std::lock_guard lock(g_scrollBarsMutex);
  auto it = g_scrollBars.find(window);
  return it == g_scrollBars.end() ? Bars{} : it->second;
}

// The highest position that still shows a full page: range 0 to 99 with a page of 10 gives 90.
// Pages of 0 and 1 both give max, and a page beyond the range gives min.
int LastPos(const Bar& b) { return std::max(b.min, b.max - std::max(0, static_cast<int>(b.page) - 1)); }
// The range includes both ends, so 0 to 99 holds 100 units: a page of 99 can still scroll by one,
// a page of 100 cannot.
bool CanScroll(const Bar& b) { return b.max > b.min && b.page <= static_cast<UINT>(b.max - b.min); }

// The bar's track between its arrows, along the bar: start and length.
struct Track {
  int start = 0, length = 0;
  int thumbStart = 0, thumbLength = 0;
};

// Works out track and thumb in client coordinates. For a track of 168 pixels, range 0 to 99 and
// page 10, the thumb is 168 * 10 / 100 = 16 long, which leaves 152 of room; position 45 of 90 puts
// it 76 into the track.
Track TrackOf(HWND window, int bar, const Bar& b) {
  const RECT r = ScrollBarRect(window, bar);
  const int from = bar == SB_VERT ? r.top : r.left, to = bar == SB_VERT ? r.bottom : r.right;
  Track t;
  t.start = from + kScrollBarSize;
  t.length = std::max(0, to - from - 2 * kScrollBarSize);
  // A zero thumb length tells callers there is no thumb. A track under 8 pixels cannot hold the
  // smallest one, and the clamp below needs its upper bound to be at least 8.
  if (!CanScroll(b) || t.length < 8) return t;
  const long long span = static_cast<long long>(b.max) - b.min + 1;
  t.thumbLength = std::clamp(static_cast<int>(t.length * static_cast<long long>(b.page) / span), 8, t.length);
  const int room = t.length - t.thumbLength;
  const int last = LastPos(b);
  t.thumbStart = t.start + (last > b.min ? static_cast<int>(static_cast<long long>(room) * (b.pos - b.min) /
                                                            (last - b.min))
                                         : 0);
  return t;
}

// The message has 16 bits for the position, so values outside 0 to 65535 are cut to the nearest
// end. A window with a larger range can read trackPos through GetScrollInfo, which is why it is
// stored before the message goes out.
void Notify(HWND window, int bar, WORD code, int position) {
  SendMessageW(window, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL,
               MAKEWPARAM(code, static_cast<WORD>(std::clamp(position, 0, 0xFFFF))), 0);
}

void SetTrackPos(HWND window, int bar, int position) {
  std::lock_guard lock(g_scrollBarsMutex);
  auto it = g_scrollBars.find(window);
  if (it != g_scrollBars.end()) it->second.bars[bar].trackPos = position;
}

void SetPress(HWND window, const Press& press) {
  std::lock_guard lock(g_scrollBarsMutex);
  g_scrollBars[window].press = press;
}

// Finds the part of a bar under the pointer, records the press and tells the window. It does not
// move pos: that changes when the window answers with SetScrollInfo.
bool ButtonDown(HWND window, POINT at) {
  for (int bar : {SB_VERT, SB_HORZ}) {
    const RECT r = ScrollBarRect(window, bar);
    if (at.x < r.left || at.x >= r.right || at.y < r.top || at.y >= r.bottom) continue;
    const Bar b = Copy(window).bars[bar];
    if (!CanScroll(b)) return true;  // a bar that cannot scroll takes the press and does nothing
    const Track t = TrackOf(window, bar, b);
    const int along = bar == SB_VERT ? at.y : at.x;
    Press press{bar, SB_ENDSCROLL, 0};
    // The tests run from the start of the bar to its end, and each relies on the earlier ones
    // having failed; what remains is the thumb.
    if (along < t.start) press.code = SB_LINEUP;
    else if (along >= t.start + t.length) press.code = SB_LINEDOWN;
    else if (along < t.thumbStart) press.code = SB_PAGEUP;
    else if (along >= t.thumbStart + t.thumbLength) press.code = SB_PAGEDOWN;
    else press.code = SB_THUMBTRACK, press.grabOffset = along - t.thumbStart;
    SetPress(window, press);
    // The drag starts from the current position, so ThumbMove stays quiet until the thumb really
    // moves, and a release without a move reports the old position.
    SetTrackPos(window, bar, b.pos);
    SetCapture(window);
    // An arrow or the track sends a single step per press; holding the button does not repeat it.
    if (press.code != SB_THUMBTRACK) Notify(window, bar, press.code, 0);
    return true;
  }
  return false;
}

void ThumbMove(HWND window, const Press& press, POINT at) {
  const Bar b = Copy(window).bars[press.bar];
  const Track t = TrackOf(window, press.bar, b);
  const int room = t.length - t.thumbLength;
  // A thumb that fills the track, or a track of no length, has nowhere to go, and the division
  // below needs room above zero.
  if (room <= 0) return;
  const int along = (press.bar == SB_VERT ? at.y : at.x) - press.grabOffset - t.start;
  const int last = LastPos(b);
  // The reverse of TrackOf, rounded to the nearest position: 76 pixels into a room of 152 with a
  // last position of 90 gives (76 * 90 + 76) / 152 = 45.
  const int position =
      b.min + static_cast<int>((static_cast<long long>(std::clamp(along, 0, room)) * (last - b.min) + room / 2) / room);
  // Several pixels can map to one position, and the window hears of each position once.
  if (position == b.trackPos) return;
  SetTrackPos(window, press.bar, position);
  Notify(window, press.bar, SB_THUMBTRACK, position);
}

void ButtonUp(HWND window, const Press& press) {
  // Cleared before the capture is released, because the release sends WM_CAPTURECHANGED, which
  // should find no press left. The caller's copy in `press` stays valid.
  SetPress(window, Press{});
  if (GetCapture() == window) ReleaseCapture();
  // The final position goes out before SB_ENDSCROLL, which closes every press.
  if (press.code == SB_THUMBTRACK) Notify(window, press.bar, SB_THUMBPOSITION, Copy(window).bars[press.bar].trackPos);
  Notify(window, press.bar, SB_ENDSCROLL, 0);
}

void FillBrush(HDC dc, const RECT& r, int colour) { FillRect(dc, &r, GetSysColorBrush(colour)); }

// A triangle pointing along `direction` (0 up, 1 down, 2 left, 3 right) in the button.
void Arrow(HDC dc, const RECT& button, int direction, bool enabled) {
  HBRUSH ink = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
  // Four one-pixel strips, 1, 3, 5 and 7 pixels across for up and left, and the reverse for down
  // and right. The far edge is excluded by FillRect, hence the + 1.
  for (int i = 0; i < 4; ++i) {
    const int half = direction == 0 || direction == 2 ? i : 3 - i;
    RECT line = direction < 2 ? RECT{cx - half, cy - 2 + i, cx + half + 1, cy - 1 + i}
                              : RECT{cx - 2 + i, cy - half, cx - 1 + i, cy + half + 1};
    FillRect(dc, &line, ink);
  }
}

void Button(HDC dc, RECT r, int direction, bool enabled) {
  FillBrush(dc, r, COLOR_BTNFACE);
  DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
  Arrow(dc, r, direction, enabled);
}

}  // namespace scroll_bar_detail

// The bars lie inside the client area that GetClientRect reports, so content must be laid out in
// this smaller rectangle. In a very small window it becomes empty, not inverted.
RECT ScrollBarsClientRect(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  if (scroll_bar_detail::Shown(window, SB_VERT)) client.right = std::max(client.left, client.right - kScrollBarSize);
  if (scroll_bar_detail::Shown(window, SB_HORZ)) client.bottom = std::max(client.top, client.bottom - kScrollBarSize);
  return client;
}

// An absent bar gives an empty rectangle, which callers test for. With both bars shown each stops
// short of the other, leaving the corner that PaintScrollBars fills.
RECT ScrollBarRect(HWND window, int bar) {
  if ((bar != SB_VERT && bar != SB_HORZ) || !IsWindow(window) || !scroll_bar_detail::Shown(window, bar)) return RECT{0, 0, 0, 0};
  RECT client{};
  GetClientRect(window, &client);
  const RECT content = ScrollBarsClientRect(window);
  if (bar == SB_VERT) return RECT{content.right, 0, client.right, content.bottom};
  return RECT{0, content.bottom, content.right, client.bottom};
}

RECT ScrollBarThumbRect(HWND window, int bar) {
  const RECT r = ScrollBarRect(window, bar);
  if (r.right <= r.left) return r;
  const scroll_bar_detail::Track t = scroll_bar_detail::TrackOf(window, bar, scroll_bar_detail::Copy(window).bars[bar]);
  // The bar is there but its range cannot scroll or its track is too short, so no thumb is drawn.
  if (t.thumbLength == 0) return RECT{0, 0, 0, 0};
  if (bar == SB_VERT) return RECT{r.left, t.thumbStart, r.right, t.thumbStart + t.thumbLength};
  return RECT{t.thumbStart, r.top, t.thumbStart + t.thumbLength, r.bottom};
}

void PaintScrollBars(HWND window, HDC dc) {
  const scroll_bar_detail::Bars state = scroll_bar_detail::Copy(window);
  for (int bar : {SB_VERT, SB_HORZ}) {
    const RECT r = ScrollBarRect(window, bar);
    if (r.right <= r.left || r.bottom <= r.top) continue;
    // A bar kept visible without anything to scroll gets grey arrows and no thumb.
    const bool enabled = scroll_bar_detail::CanScroll(state.bars[bar]);
    scroll_bar_detail::FillBrush(dc, r, COLOR_SCROLLBAR);
    const bool vertical = bar == SB_VERT;
    const RECT first = vertical ? RECT{r.left, r.top, r.right, r.top + kScrollBarSize}
                                : RECT{r.left, r.top, r.left + kScrollBarSize, r.bottom};
    const RECT last = vertical ? RECT{r.left, r.bottom - kScrollBarSize, r.right, r.bottom}
                               : RECT{r.right - kScrollBarSize, r.top, r.right, r.bottom};
    scroll_bar_detail::Button(dc, first, vertical ? 0 : 2, enabled);
    scroll_bar_detail::Button(dc, last, vertical ? 1 : 3, enabled);
    RECT thumb = ScrollBarThumbRect(window, bar);
    if (thumb.right > thumb.left) {
      scroll_bar_detail::FillBrush(dc, thumb, COLOR_BTNFACE);
      DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
    }
  }
  if (scroll_bar_detail::Shown(window, SB_VERT) && scroll_bar_detail::Shown(window, SB_HORZ)) {
    RECT client{};
    GetClientRect(window, &client);
    const RECT corner{client.right - kScrollBarSize, client.bottom - kScrollBarSize, client.right, client.bottom};
    scroll_bar_detail::FillBrush(dc, corner, COLOR_BTNFACE);
  }
}

// Returns true when a bar has used up the message, with *result set; on false the window goes on
// to handle it.
bool ScrollBarMessage(HWND window, UINT message, WPARAM, LPARAM l, LRESULT* result) {
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  switch (message) {
    case WM_NCDESTROY: {
      std::lock_guard lock(scroll_bar_detail::g_scrollBarsMutex);
      // The system may give the same handle to a later window, which must not inherit this state.
      // The message still goes on to the window.
      scroll_bar_detail::g_scrollBars.erase(window);
      return false;
    }
    case WM_LBUTTONDOWN:
    // Quick clicks on an arrow arrive as double clicks; without this case every second step would
    // be lost.
    case WM_LBUTTONDBLCLK:
      if (!scroll_bar_detail::ButtonDown(window, at)) return false;
      *result = 0;
      return true;
    case WM_MOUSEMOVE: {
      const scroll_bar_detail::Press press = scroll_bar_detail::Copy(window).press;
      if (press.bar < 0) return false;
      // While any part is pressed the moves are swallowed, but only a thumb drag acts on them.
      if (press.code == SB_THUMBTRACK) scroll_bar_detail::ThumbMove(window, press, at);
      *result = 0;
      return true;
    }
    case WM_LBUTTONUP: {
      const scroll_bar_detail::Press press = scroll_bar_detail::Copy(window).press;
      if (press.bar < 0) return false;
      scroll_bar_detail::ButtonUp(window, press);
      *result = 0;
      return true;
    }
    case WM_CAPTURECHANGED: {
      const scroll_bar_detail::Press press = scroll_bar_detail::Copy(window).press;
      // Another window took the capture, so the press is dropped without a final message. Here l
      // is the window that gains the capture; setting it again on this window keeps the press.
      if (press.bar >= 0 && reinterpret_cast<HWND>(l) != window) scroll_bar_detail::SetPress(window, scroll_bar_detail::Press{});
      return false;
    }
    default: return false;
  }
}

}  // namespace ks::ui

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw) {
  if (!IsWindow(window) || (bar != SB_VERT && bar != SB_HORZ) || !info || info->cbSize != sizeof(SCROLLINFO))
    return 0;
  // A copy for use after the lock is gone: ShowScrollBar sends WM_SIZE, and its handler may well
  // call back into this function.
  ks::ui::scroll_bar_detail::Bar b;
  {
    std::lock_guard lock(ks::ui::scroll_bar_detail::g_scrollBarsMutex);
    ks::ui::scroll_bar_detail::Bar& kept = ks::ui::scroll_bar_detail::g_scrollBars[window].bars[bar];
    // A maximum below the minimum is raised to it, which the clamp further down relies on.
    if (info->fMask & SIF_RANGE) kept.min = info->nMin, kept.max = std::max(info->nMin, info->nMax);
    if (info->fMask & SIF_PAGE) kept.page = info->nPage;
    if (info->fMask & SIF_POS) kept.pos = info->nPos;
    // Set afresh on each call, so a window that wants its bar kept must pass the flag every time.
    kept.keepWhenUseless = (info->fMask & SIF_DISABLENOSCROLL) != 0;
    // Runs after all fields are in, and also when only the range or page changed: position 95 in 0
    // to 99 becomes 90 once the page is 10.
    kept.pos = std::clamp(kept.pos, kept.min, ks::ui::scroll_bar_detail::LastPos(kept));
    kept.set = true;
    b = kept;
  }
  const bool show = ks::ui::scroll_bar_detail::CanScroll(b) || b.keepWhenUseless;
  // A change of visibility repaints the whole window, so the bar alone is invalidated only when it
  // stays shown.
  if (show != ks::ui::scroll_bar_detail::Shown(window, bar)) {
    ShowScrollBar(window, bar, show);
  } else if (redraw && show) {
    const RECT r = ks::ui::ScrollBarRect(window, bar);
    InvalidateRect(window, &r, FALSE);
  }
  // The position as kept, which may differ from the one passed in.
  return b.pos;
}

BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info) {
  if (!IsWindow(window) || (bar != SB_VERT && bar != SB_HORZ) || !info || info->cbSize != sizeof(SCROLLINFO))
    return FALSE;
  const ks::ui::scroll_bar_detail::Bar b = ks::ui::scroll_bar_detail::Copy(window).bars[bar];
  if (!b.set) return FALSE;
  if (info->fMask & SIF_RANGE) info->nMin = b.min, info->nMax = b.max;
  if (info->fMask & SIF_PAGE) info->nPage = b.page;
  if (info->fMask & SIF_POS) info->nPos = b.pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = b.trackPos;
  return TRUE;
}

int GetScrollPos(HWND window, int bar) {
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
  // Zero also stands for a bar that was never set or a window that does not exist.
  return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

// The style bits change, the window repaints and hears WM_SIZE with its
// client size: what it lays out in shrinks or grows by the bar.
BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
  if (!IsWindow(window) || (bar != SB_VERT && bar != SB_HORZ && bar != SB_BOTH)) return FALSE;
  const LONG_PTR bits = bar == SB_BOTH ? (WS_VSCROLL | WS_HSCROLL) : bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  const LONG_PTR changed = show ? (style | bits) : (style & ~bits);
  // Stops here when nothing changes, so a WM_SIZE handler that sets its scroll range again does
  // not go round for ever.
  if (changed == style) return TRUE;
  // The style changes before WM_SIZE is sent, because ScrollBarsClientRect reads it when the
  // window lays itself out.
  SetWindowLongPtrW(window, GWL_STYLE, changed);
  InvalidateRect(window, nullptr, FALSE);
  RECT client{};
  GetClientRect(window, &client);
  SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  return TRUE;
}
