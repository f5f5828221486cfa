// The progress bar control: range, position and bar colour kept in the
// window's extra bytes, painted into its surface as one filled band (the
// smooth look; a segmented bar fills the same area).
#include <algorithm>
#include <cstdint>

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/src/controls/controls.h"
#include "platform/ui/src/windows/window_table.h"
#include "platform/ui/window.h"

namespace ks::ui {
namespace {

constexpr int kExtraRange = kExtraState;  // the low bound in the low 32 bits, the high one above
constexpr int kExtraPosition = kExtraImage;
constexpr int kExtraColour = kExtraPressed;

struct Range {
  int low, high;
};

Range RangeOf(HWND bar) {
  const auto packed = static_cast<uint64_t>(GetWindowLongPtrW(bar, kExtraRange));
  return {static_cast<int32_t>(static_cast<uint32_t>(packed)), static_cast<int32_t>(static_cast<uint32_t>(packed >> 32))};
}

int Position(HWND bar) { return static_cast<int>(GetWindowLongPtrW(bar, kExtraPosition)); }

int Clamp(HWND bar, int position) {
  const Range r = RangeOf(bar);
  return std::clamp(position, std::min(r.low, r.high), std::max(r.low, r.high));
}

// Keeps the new range and the position inside it; the previous range as
// PBM_SETRANGE gives it (each bound in 16 bits).
LRESULT SetRange(HWND bar, int low, int high) {
  const Range previous = RangeOf(bar);
  const uint64_t packed = static_cast<uint32_t>(low) | (static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32);
  SetWindowLongPtrW(bar, kExtraRange, static_cast<LONG_PTR>(packed));
  SetWindowLongPtrW(bar, kExtraPosition, Clamp(bar, Position(bar)));
  InvalidateRect(bar, nullptr, TRUE);
  return static_cast<DWORD>(MAKELONG(previous.low, previous.high));
}

// Sets the position and repaints when it changed; the previous one.
LRESULT SetPosition(HWND bar, int position) {
  const int previous = Position(bar);
  position = Clamp(bar, position);
  SetWindowLongPtrW(bar, kExtraPosition, position);
  if (position != previous) InvalidateRect(bar, nullptr, TRUE);
  return previous;
}

void PaintProgress(HWND bar) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(bar, &ps);
  RECT client;
  GetClientRect(bar, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  const Range r = RangeOf(bar);
  const int span = r.high - r.low;
  if (span > 0) {
    const int width = client.right - client.left;
    RECT filled = client;
    filled.right = client.left + static_cast<int>(static_cast<long long>(width) * (Position(bar) - r.low) / span);
    const auto colour = static_cast<COLORREF>(GetWindowLongPtrW(bar, kExtraColour));
    HBRUSH brush = colour == CLR_DEFAULT ? nullptr : CreateSolidBrush(colour);
    FillRect(dc, &filled, brush ? brush : GetSysColorBrush(COLOR_HIGHLIGHT));
    if (brush) DeleteObject(brush);
  }
  EndPaint(bar, &ps);
}

}  // namespace

LRESULT ProgressProc(HWND bar, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CREATE:
      SetRange(bar, 0, 100);
      SetWindowLongPtrW(bar, kExtraPosition, 0);
      SetWindowLongPtrW(bar, kExtraColour, static_cast<LONG_PTR>(CLR_DEFAULT));
      return 0;
    case PBM_SETRANGE:
      return SetRange(bar, static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
    case PBM_SETRANGE32:
      return SetRange(bar, static_cast<int>(w), static_cast<int>(l));
    case PBM_SETPOS:
      return SetPosition(bar, static_cast<int>(w));
    case PBM_DELTAPOS:
      return SetPosition(bar, Position(bar) + static_cast<int>(w));
    case PBM_GETPOS:
      return Position(bar);
    case PBM_SETBARCOLOR: {
      const LRESULT previous = static_cast<DWORD>(GetWindowLongPtrW(bar, kExtraColour));
      SetWindowLongPtrW(bar, kExtraColour, static_cast<LONG_PTR>(static_cast<DWORD>(l)));
      InvalidateRect(bar, nullptr, TRUE);
      return previous;
    }
  }
  return ControlDefaultProc(bar, message, w, l, PaintProgress, false);
}

}  // namespace ks::ui

void InitCommonControls() { ks::ui::EnsureBuiltinClasses(); }

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  ks::ui::EnsureBuiltinClasses();
  return TRUE;
}
