// The state that input leaves behind: which keys and mouse buttons are
// down, the double-click time and the system's accessibility switches.
//
//   ks::ui::PostKeyDown(window, VK_CONTROL);     // input.h: the key is held
//   ... the message loop delivers WM_KEYDOWN ...
//   if (GetAsyncKeyState(VK_CONTROL) & 0x8000) { ... }
//
// A key or button counts as down from the moment its message is taken from
// the queue (GetMessageW, PeekMessageW with PM_REMOVE) until its release is
// taken; a mouse message's MK_ flags set the buttons, Shift and Ctrl as they
// were when it was posted. Headless there is no keyboard apart from the
// messages, so GetKeyState and GetAsyncKeyState give the same answer. The
// table is one per process, as the physical keyboard is.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdi/font_face.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_types.h"

// Bit 15 set while the key is down; bit 0 toggles with every press.
KS_PLATFORM_API SHORT GetKeyState(int virtualKey);
KS_PLATFORM_API SHORT GetAsyncKeyState(int virtualKey);

// 500 ms: a second press within this time (on the clock) and
// SM_CXDOUBLECLK x SM_CYDOUBLECLK pixels of the first is a double click.
KS_PLATFORM_API UINT GetDoubleClickTime();
constexpr int kDoubleClickDistance = 4;

// System parameters: only what the suite asks. SPI_GETMOUSEKEYS fills a
// MOUSEKEYS whose flags say mouse keys are off.
constexpr UINT SPI_GETMOUSEKEYS = 0x0036;
constexpr DWORD MKF_MOUSEKEYSON = 0x00000001;
constexpr DWORD MKF_RIGHTBUTTONDOWN = 0x02000000;
struct MOUSEKEYS {
  UINT cbSize;
  DWORD dwFlags;
  DWORD iMaxSpeed;
  DWORD iTimeToMaxSpeed;
  DWORD iCtrlSpeed;
  DWORD dwReserved1;
  DWORD dwReserved2;
};
// SPI_GETWHEELSCROLLLINES gives the rows one wheel notch scrolls (a UINT): 3.
constexpr UINT SPI_GETWHEELSCROLLLINES = 0x0068;
// SPI_GETNONCLIENTMETRICS fills a NONCLIENTMETRICSW (a cbSize of at least
// 500 bytes, the record without iPaddedBorderWidth, which is then not
// written): every font is the default GUI font, the sizes the frame's.
constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
struct NONCLIENTMETRICSW {
  UINT cbSize;
  int iBorderWidth;
  int iScrollWidth;
  int iScrollHeight;
  int iCaptionWidth;
  int iCaptionHeight;
  LOGFONTW lfCaptionFont;
  int iSmCaptionWidth;
  int iSmCaptionHeight;
  LOGFONTW lfSmCaptionFont;
  int iMenuWidth;
  int iMenuHeight;
  LOGFONTW lfMenuFont;
  LOGFONTW lfStatusFont;
  LOGFONTW lfMessageFont;
  int iPaddedBorderWidth;
};
// FALSE with ERROR_INVALID_PARAMETER for a request it does not know or a
// too-small structure.
KS_PLATFORM_API BOOL SystemParametersInfoW(UINT action, UINT param, PVOID value, UINT winIni);

namespace ks::ui {

// The message loop tells the table about every message it hands out.
KS_PLATFORM_API void NoteDeliveredInput(const MSG& message);
// Keys held by PostKeyDown and not yet released by PostKeyUp, as MK_SHIFT
// and MK_CONTROL bits: posted mouse messages carry them.
KS_PLATFORM_API WPARAM HeldModifierFlags();
// Forgets every key, button and pending first click (tests start clean).
KS_PLATFORM_API void ResetInputState();

}  // namespace ks::ui
