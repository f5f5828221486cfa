// The trackbar: its range, position, page and line sizes and tick
// frequency kept per window; a thumb dragged with the mouse or moved by the
// keys, each move told to the parent as WM_HSCROLL.
#include "platform/ui/trackbar.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/controls/controls.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace trackbar_detail {

constexpr int kExtraTrack = kExtraState;  // the TrackState
constexpr int kThumbHalf = 5;
// With x at the first place, 6, the thumb spans 1 to 11 and so stays inside the window.
constexpr int kEnd = kThumbHalf + 1;  // the channel's inset at either end
constexpr int kThumbTop = 2;

// Rules the setters keep: low is not above high, position lies between them, and page, line and
// ticFrequency are at least 1. TickCount divides by ticFrequency and relies on this.
struct TrackState {
  int low = 0, high = 100, position = 0;
  int page = 20, line = 1, ticFrequency = 1;
  bool dragging = false;
};

// Dereferences the slot without a test; TrackbarProc turns away messages that come while it is
// empty, before any of these helpers runs.
TrackState& StateOf(HWND bar) { return *reinterpret_cast<TrackState*>(GetWindowLongPtrW(bar, kExtraTrack)); }

int ThumbHeight(HWND bar) {
  RECT client;
  GetClientRect(bar, &client);
  // What remains after the margins and the ticks, held between 6 and 18: a client height of 20
  // gives 10, one of 40 gives 18.
  return std::clamp(static_cast<int>(client.bottom) - 2 * kThumbTop - 6, 6, 18);
}

// The channel's first and last x.
std::pair<int, int> Channel(HWND bar) {
  RECT client;
  GetClientRect(bar, &client);
  return {kEnd, std::max(kEnd, static_cast<int>(client.right) - kEnd)};
}

// Scales the position to the channel. In a window 212 wide the channel runs from 6 to 206, so
// position 25 of 0 to 100 lies at 6 + 200 * 25 / 100 = 56. The product is taken in long long so
// that a wide range does not overflow it.
int XOf(HWND bar, int position) {
  const TrackState& s = StateOf(bar);
  const auto [first, last] = Channel(bar);
  if (s.high <= s.low) return first;
  return first + static_cast<int>(static_cast<long long>(last - first) * (position - s.low) / (s.high - s.low));
}

// The inverse of XOf, rounded to the nearest position by adding half the channel's length before
// dividing. With the channel from 6 to 206 and a range of 0 to 10, x = 55 gives 590 / 200 = 2 and
// x = 56 gives 600 / 200 = 3.
int PositionAt(HWND bar, int x) {
  const TrackState& s = StateOf(bar);
  const auto [first, last] = Channel(bar);
  if (last <= first || s.high <= s.low) return s.low;
  const long long span = static_cast<long long>(s.high - s.low);
  // A mouse dragged past either end stays at that end of the range.
  const long long offset = std::clamp(x - first, 0, last - first);
  return s.low + static_cast<int>((offset * span + (last - first) / 2) / (last - first));
}

RECT ThumbRect(HWND bar) {
  const int x = XOf(bar, StateOf(bar).position);
  return {x - kThumbHalf, kThumbTop, x + kThumbHalf, kThumbTop + ThumbHeight(bar)};
}

// Moves the thumb; true when it moved.
bool MoveTo(HWND bar, int position) {
  TrackState& s = StateOf(bar);
  position = std::clamp(position, s.low, std::max(s.low, s.high));
  // The false lets WM_MOUSEMOVE stay silent while the mouse moves within the pixels of one
  // position.
  if (position == s.position) return false;
  s.position = position;
  InvalidateRect(bar, nullptr, TRUE);
  return true;
}

// The position fits only as a 16-bit word and goes only with the two thumb codes. The message is
// sent, not posted, so callers must update the state first: the parent may ask for TBM_GETPOS
// inside it.
void Tell(HWND bar, WORD code) {
  const bool carriesPosition = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
  if (HWND parent = GetParent(bar))
    SendMessageW(parent, WM_HSCROLL,
                 MAKEWPARAM(code, carriesPosition ? static_cast<WORD>(StateOf(bar).position) : 0),
                 reinterpret_cast<LPARAM>(bar));
}

// The move a key makes, or -1 for a key the trackbar leaves alone.
int CodeOfKey(WPARAM key) {
  switch (key) {
    case VK_LEFT:
    case VK_UP:
      return TB_LINEUP;
    case VK_RIGHT:
    case VK_DOWN:
      return TB_LINEDOWN;
    case VK_PRIOR:
      return TB_PAGEUP;
    case VK_NEXT:
      return TB_PAGEDOWN;
    case VK_HOME:
      return TB_TOP;
    case VK_END:
      return TB_BOTTOM;
  }
  return -1;
}

// The result of MoveTo is not used: the parent is told of the key or click even if the thumb
// already stands at the end.
void Step(HWND bar, WORD code) {
  TrackState& s = StateOf(bar);
  switch (code) {
    case TB_LINEUP: MoveTo(bar, s.position - s.line); break;
    case TB_LINEDOWN: MoveTo(bar, s.position + s.line); break;
    case TB_PAGEUP: MoveTo(bar, s.position - s.page); break;
    case TB_PAGEDOWN: MoveTo(bar, s.position + s.page); break;
    case TB_TOP: MoveTo(bar, s.low); break;
    case TB_BOTTOM: MoveTo(bar, s.high); break;
  }
  Tell(bar, code);
}

void ButtonDown(HWND bar, int x, int y) {
  SetFocus(bar);
  // Captured for a click beside the thumb too, since ButtonUp sends TB_ENDTRACK only if the bar
  // holds the capture.
  SetCapture(bar);
  const RECT thumb = ThumbRect(bar);
  TrackState& s = StateOf(bar);
  if (x >= thumb.left && x < thumb.right && y >= thumb.top && y < thumb.bottom) {
    s.dragging = true;
    return;
  }
  Step(bar, x < thumb.left ? TB_PAGEUP : TB_PAGEDOWN);
}

void ButtonUp(HWND bar) {
  if (GetCapture() != bar) return;
  TrackState& s = StateOf(bar);
  // Told before ReleaseCapture, because the WM_CAPTURECHANGED that follows it clears dragging.
  if (s.dragging) Tell(bar, TB_THUMBPOSITION);
  s.dragging = false;
  ReleaseCapture();
  Tell(bar, TB_ENDTRACK);
}

// Without TBS_AUTOTICKS only the two ends are marked. Otherwise the division rounds up and one is
// added: 0 to 100 at a frequency of 30 gives 5 ticks, at 0, 30, 60, 90 and 100.
int TickCount(HWND bar) {
  const TrackState& s = StateOf(bar);
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(bar, GWL_STYLE));
  if (style & TBS_NOTICKS) return 0;
  if (!(style & TBS_AUTOTICKS) || s.high <= s.low) return 2;
  return (s.high - s.low + s.ticFrequency - 1) / s.ticFrequency + 1;
}

void PaintTrackbar(HWND bar) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(bar, &ps);
  RECT client;
  GetClientRect(bar, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  const auto [first, last] = Channel(bar);
  const RECT thumb = ThumbRect(bar);
  const int middle = (thumb.top + thumb.bottom) / 2;
  RECT channel{first - 2, middle - 2, last + 2, middle + 2};
  FillRect(dc, &channel, GetSysColorBrush(COLOR_WINDOW));
  FrameRect(dc, &channel, GetSysColorBrush(COLOR_BTNSHADOW));
  const TrackState& s = StateOf(bar);
  const int ticks = TickCount(bar);
  for (int i = 0; i < ticks; ++i) {
    // The last tick stands at high even where the frequency does not divide the range evenly, so
    // the last gap can be shorter.
    const int position = i + 1 == ticks ? s.high : s.low + i * (ticks > 2 ? s.ticFrequency : s.high - s.low);
    const int x = XOf(bar, std::min(position, s.high));
    RECT tick{x, thumb.bottom + 2, x + 1, thumb.bottom + 5};
    FillRect(dc, &tick, GetSysColorBrush(COLOR_BTNTEXT));
  }
  // The thumb's colour shows the focus, which is why WM_SETFOCUS and WM_KILLFOCUS redraw the bar.
  FillRect(dc, &thumb, GetSysColorBrush(GetFocus() == bar ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
  FrameRect(dc, &thumb, GetSysColorBrush(COLOR_BTNTEXT));
  EndPaint(bar, &ps);
}

}  // namespace trackbar_detail

LRESULT TrackbarProc(HWND bar, UINT message, WPARAM w, LPARAM l) {
  using namespace trackbar_detail;
  // Messages come before WM_CREATE and after WM_NCDESTROY; without a TrackState they get the
  // default handling with a painter that draws nothing.
  if (message != WM_CREATE && !GetWindowLongPtrW(bar, kExtraTrack))
    return ControlDefaultProc(bar, message, w, l, [](HWND) {}, false);
  switch (message) {
    case WM_CREATE:
      SetWindowLongPtrW(bar, kExtraTrack, reinterpret_cast<LONG_PTR>(new TrackState));
      return 0;
    case WM_NCDESTROY:
      delete &StateOf(bar);
      SetWindowLongPtrW(bar, kExtraTrack, 0);
      break;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case TBM_GETPOS:
      return StateOf(bar).position;
    case TBM_GETRANGEMIN:
      return StateOf(bar).low;
    case TBM_GETRANGEMAX:
      return StateOf(bar).high;
    case TBM_SETPOS:
      // Unlike a move by mouse or key, this one is not told to the parent, so a parent that sets
      // the position gets no WM_HSCROLL back.
      MoveTo(bar, static_cast<int>(l));
      return 0;
    case TBM_SETRANGE: {
      TrackState& s = StateOf(bar);
      // Both words are signed: -50 and 50 give that range and a page of 20. A high end below the
      // low one is raised to it.
      s.low = static_cast<SHORT>(LOWORD(l));
      s.high = std::max<int>(s.low, static_cast<SHORT>(HIWORD(l)));
      // Replaces an earlier TBM_SETPAGESIZE, so a caller who wants its own page size must set it
      // after the range.
      s.page = std::max(1, (s.high - s.low) / 5);
      s.position = std::clamp(s.position, s.low, s.high);
      if (w) InvalidateRect(bar, nullptr, TRUE);
      return 0;
    }
    case TBM_GETNUMTICS:
      return TickCount(bar);
    case TBM_SETTICFREQ:
      StateOf(bar).ticFrequency = std::max(1, static_cast<int>(w));
      InvalidateRect(bar, nullptr, TRUE);
      return 0;
    case TBM_SETPAGESIZE:
      // The answer is the old size; a new one below 1 is raised to 1, so a page step still moves.
      return std::exchange(StateOf(bar).page, std::max(1, static_cast<int>(l)));
    case TBM_GETPAGESIZE:
      return StateOf(bar).page;
    case TBM_SETLINESIZE:
      return std::exchange(StateOf(bar).line, std::max(1, static_cast<int>(l)));
    case TBM_GETLINESIZE:
      return StateOf(bar).line;
    case TBM_GETTHUMBRECT:
      if (l) *reinterpret_cast<RECT*>(l) = ThumbRect(bar);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // a quick second click is one more click
      ButtonDown(bar, GET_X_LPARAM(l), GET_Y_LPARAM(l));
      return 0;
    case WM_MOUSEMOVE:
      // Needs both the capture and a drag begun on the thumb; holding the button after a click
      // beside it moves nothing.
      if (GetCapture() == bar && StateOf(bar).dragging && MoveTo(bar, PositionAt(bar, GET_X_LPARAM(l))))
        Tell(bar, TB_THUMBTRACK);
      return 0;
    case WM_LBUTTONUP:
      ButtonUp(bar);
      return 0;
    case WM_CAPTURECHANGED:
      // If another window takes the capture, the drag ends where the thumb is, without
      // TB_THUMBPOSITION.
      StateOf(bar).dragging = false;
      return 0;
    case WM_KEYDOWN:
      // A key held down repeats this step; TB_ENDTRACK follows once, when the key is released.
      if (const int code = CodeOfKey(w); code >= 0) Step(bar, static_cast<WORD>(code));
      return 0;
    case WM_KEYUP:
      if (CodeOfKey(w) >= 0) Tell(bar, TB_ENDTRACK);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(bar, nullptr, TRUE);
      return 0;
  }
  return ControlDefaultProc(bar, message, w, l, PaintTrackbar, false);
}

}  // namespace ks::ui
