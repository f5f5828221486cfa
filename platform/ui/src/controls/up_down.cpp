// The up-down control: its range, position and buddy kept per window; each
// arrow's move proposed to the parent (UDN_DELTAPOS) before it is made.
#include "platform/ui/up_down.h"

#include <algorithm>
#include <string>

#include "platform/base/wstr.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/controls/controls.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace up_down_detail {

constexpr int kExtraSpin = kExtraState;  // the SpinState

struct SpinState {
  int lower = 100, upper = 0, position = 0;
  HWND buddy = nullptr;
  int pressed = 0;  // the arrow held: +1 upper, -1 lower
};

SpinState* StateOf(HWND spin) { return reinterpret_cast<SpinState*>(GetWindowLongPtrW(spin, kExtraSpin)); }
DWORD Style(HWND spin) { return static_cast<DWORD>(GetWindowLongPtrW(spin, GWL_STYLE)); }

void ShowInBuddy(HWND spin) {
  const SpinState& s = *StateOf(spin);
  if (!(Style(spin) & UDS_SETBUDDYINT) || !s.buddy || !IsWindow(s.buddy)) return;
  SetWindowTextW(s.buddy, ks::ToUtf16(std::to_string(s.position)).c_str());
}

// Sits at the buddy's right (or left) edge, the buddy giving up the room.
void Attach(HWND spin, HWND buddy) {
  StateOf(spin)->buddy = buddy;
  const DWORD style = Style(spin);
  if (!buddy || !(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) || GetParent(buddy) != GetParent(spin)) return;
  RECT own, other;
  GetWindowRect(spin, &own);
  GetWindowRect(buddy, &other);
  POINT corner{other.left, other.top};
  ScreenToClient(GetParent(buddy), &corner);
  const int width = own.right - own.left, buddyWidth = other.right - other.left - width;
  const int height = other.bottom - other.top;
  if (buddyWidth <= 0) return;
  const bool right = style & UDS_ALIGNRIGHT;
  MoveWindow(buddy, right ? corner.x : corner.x + width, corner.y, buddyWidth, height, TRUE);
  MoveWindow(spin, right ? corner.x + buddyWidth : corner.x, corner.y, width, height, TRUE);
}

int Clamp(const SpinState& s, int position) {
  return std::clamp(position, std::min(s.lower, s.upper), std::max(s.lower, s.upper));
}

void Scroll(HWND spin, WORD code) {
  if (HWND parent = GetParent(spin))
    SendMessageW(parent, (Style(spin) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                 MAKEWPARAM(code, static_cast<WORD>(StateOf(spin)->position)), reinterpret_cast<LPARAM>(spin));
}

// One step towards the upper end (+1) or the lower end (-1).
void Spin(HWND spin, int towardsUpper) {
  SpinState& s = *StateOf(spin);
  NMUPDOWN change{{spin, static_cast<UINT_PTR>(GetDlgCtrlID(spin)), UDN_DELTAPOS}, s.position,
                  s.upper >= s.lower ? towardsUpper : -towardsUpper};
  if (HWND parent = GetParent(spin))
    if (SendMessageW(parent, WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change))) return;
  const int low = std::min(s.lower, s.upper), high = std::max(s.lower, s.upper);
  long long next = static_cast<long long>(s.position) + change.iDelta;
  if (Style(spin) & UDS_WRAP) {
    if (next > high) next = low;
    if (next < low) next = high;
  }
  s.position = Clamp(s, static_cast<int>(std::clamp<long long>(next, INT32_MIN, INT32_MAX)));
  ShowInBuddy(spin);
  Scroll(spin, SB_THUMBPOSITION);
}

void PaintArrow(HDC dc, const RECT& half, bool up, bool pressed) {
  FillRect(dc, &half, GetSysColorBrush(pressed ? COLOR_BTNSHADOW : COLOR_BTNFACE));
  FrameRect(dc, &half, GetSysColorBrush(COLOR_BTNSHADOW));
  const int middle = (half.left + half.right) / 2;
  const int top = (half.top + half.bottom) / 2 - 1;
  for (int row = 0; row < 3; ++row) {
    const int y = up ? top + row : top + 2 - row;
    RECT line{middle - row, y, middle + row + 1, y + 1};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNTEXT));
  }
}

void PaintSpin(HWND spin) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(spin, &ps);
  RECT client;
  GetClientRect(spin, &client);
  const int middle = client.bottom / 2;
  PaintArrow(dc, {client.left, client.top, client.right, middle}, true, StateOf(spin)->pressed > 0);
  PaintArrow(dc, {client.left, middle, client.right, client.bottom}, false, StateOf(spin)->pressed < 0);
  EndPaint(spin, &ps);
}

void Release(HWND spin) {
  if (!StateOf(spin)->pressed) return;
  StateOf(spin)->pressed = 0;
  InvalidateRect(spin, nullptr, TRUE);
  Scroll(spin, SB_ENDSCROLL);
}

}  // namespace up_down_detail

LRESULT UpDownProc(HWND spin, UINT message, WPARAM w, LPARAM l) {
  using namespace up_down_detail;
  if (message != WM_CREATE && !StateOf(spin))
    return ControlDefaultProc(spin, message, w, l, [](HWND) {}, false);
  switch (message) {
    case WM_CREATE:
      SetWindowLongPtrW(spin, kExtraSpin, reinterpret_cast<LONG_PTR>(new SpinState));
      if (Style(spin) & UDS_AUTOBUDDY) Attach(spin, GetWindow(spin, GW_HWNDPREV));
      return 0;
    case WM_NCDESTROY:
      delete StateOf(spin);
      SetWindowLongPtrW(spin, kExtraSpin, 0);
      break;
    case WM_GETDLGCODE:
      return (Style(spin) & UDS_ARROWKEYS) ? DLGC_WANTARROWS : 0;
    case UDM_SETRANGE:
      StateOf(spin)->upper = static_cast<SHORT>(LOWORD(l));
      StateOf(spin)->lower = static_cast<SHORT>(HIWORD(l));
      StateOf(spin)->position = Clamp(*StateOf(spin), StateOf(spin)->position);
      return 0;
    case UDM_GETRANGE:
      return MAKELONG(static_cast<WORD>(StateOf(spin)->upper), static_cast<WORD>(StateOf(spin)->lower));
    case UDM_SETRANGE32:
      StateOf(spin)->lower = static_cast<int>(w);
      StateOf(spin)->upper = static_cast<int>(l);
      StateOf(spin)->position = Clamp(*StateOf(spin), StateOf(spin)->position);
      return 0;
    case UDM_GETRANGE32:
      if (w) *reinterpret_cast<int*>(w) = StateOf(spin)->lower;
      if (l) *reinterpret_cast<int*>(l) = StateOf(spin)->upper;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      const int previous = StateOf(spin)->position;
      StateOf(spin)->position =
          Clamp(*StateOf(spin), message == UDM_SETPOS ? static_cast<SHORT>(LOWORD(l)) : static_cast<int>(l));
      ShowInBuddy(spin);
      return previous;
    }
    case UDM_GETPOS:
      return static_cast<WORD>(StateOf(spin)->position);
    case UDM_GETPOS32:
      if (l) *reinterpret_cast<BOOL*>(l) = FALSE;
      return StateOf(spin)->position;
    case UDM_SETBUDDY: {
      HWND previous = StateOf(spin)->buddy;
      Attach(spin, reinterpret_cast<HWND>(w));
      return reinterpret_cast<LRESULT>(previous);
    }
    case UDM_GETBUDDY:
      return reinterpret_cast<LRESULT>(StateOf(spin)->buddy);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {  // a quick second click is one more click
      RECT client;
      GetClientRect(spin, &client);
      SetCapture(spin);
      StateOf(spin)->pressed = GET_Y_LPARAM(l) < client.bottom / 2 ? 1 : -1;
      InvalidateRect(spin, nullptr, TRUE);
      Spin(spin, StateOf(spin)->pressed);
      return 0;
    }
    case WM_LBUTTONUP:
      if (GetCapture() == spin) ReleaseCapture();
      Release(spin);
      return 0;
    case WM_KEYDOWN:
      if ((Style(spin) & UDS_ARROWKEYS) && (w == VK_UP || w == VK_DOWN)) {
        StateOf(spin)->pressed = w == VK_UP ? 1 : -1;
        Spin(spin, StateOf(spin)->pressed);
      }
      return 0;
    case WM_KEYUP:
      if (w == VK_UP || w == VK_DOWN) Release(spin);
      return 0;
  }
  return ControlDefaultProc(spin, message, w, l, PaintSpin, false);
}

}  // namespace ks::ui
