// The common controls of the window layer: the progress bar
// ("msctls_progress32") and the initialisation calls programs make before
// creating one. The classes are registered with the standard controls, so
// initialising only reports success.
//
//   INITCOMMONCONTROLSEX init{sizeof init, ICC_PROGRESS_CLASS};
//   InitCommonControlsEx(&init);
//   HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | PBS_SMOOTH,
//                              10, 40, 280, 20, parent, nullptr, nullptr, nullptr);
//   SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
//   SendMessageW(bar, PBM_SETPOS, 45, 0);      // paints 45 % of the bar in its colour
//
// The bar keeps a range (0 to 100 at creation), a position clamped to it
// and a bar colour (CLR_DEFAULT: the highlight colour); it paints the filled
// part from the left in the bar colour and the rest in the button face.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/messages.h"

struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};

constexpr DWORD ICC_PROGRESS_CLASS = 0x00000020;
constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;

KS_PLATFORM_API void InitCommonControls();
// FALSE for a null argument or a wrong dwSize.
KS_PLATFORM_API BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

inline constexpr WCHAR PROGRESS_CLASSW[] = u"msctls_progress32";

constexpr DWORD PBS_SMOOTH = 0x01;
constexpr DWORD PBS_VERTICAL = 0x04;

// lParam MAKELPARAM(min, max); returns the previous range the same way.
constexpr UINT PBM_SETRANGE = WM_USER + 1;
// Returns the previous position.
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_DELTAPOS = WM_USER + 3;
constexpr UINT PBM_GETPOS = WM_USER + 8;
// lParam a COLORREF or CLR_DEFAULT; returns the previous colour.
constexpr UINT PBM_SETBARCOLOR = WM_USER + 9;

constexpr COLORREF CLR_DEFAULT = 0xFF000000;
