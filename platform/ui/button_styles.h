// Button styles past the basic types, and their notifications.
//
//   CreateWindowExW(0, u"Button", u"Pick", WS_CHILD | BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_NOTIFY, ...);
//
// BS_PUSHLIKE draws a check box or radio button as a push button, pressed
// while checked. BS_NOTIFY has the button tell its parent BN_SETFOCUS and
// BN_KILLFOCUS (WM_COMMAND) as it gains and loses the focus.
#pragma once

#include "platform/base/types.h"

constexpr DWORD BS_PUSHLIKE = 0x1000;
constexpr DWORD BS_NOTIFY = 0x4000;
constexpr WORD BN_SETFOCUS = 6;
constexpr WORD BN_KILLFOCUS = 7;
