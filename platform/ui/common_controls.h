// The common controls of the window layer: the progress bar
// ("msctls_progress32"), the tooltip ("tooltips_class32") and the
// initialisation calls programs make before creating one. The classes are registered with the standard controls, so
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
#include "platform/base/winerror.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_types.h"

struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};

constexpr DWORD ICC_PROGRESS_CLASS = 0x00000020;
constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;

// The version record of a library's DllGetVersion (shlwapi's layout, 20 bytes).
struct DLLVERSIONINFO {
  DWORD cbSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformID;
};
constexpr DWORD DLLVER_PLATFORM_NT = 2;
using DLLGETVERSIONPROC = HRESULT (*)(DLLVERSIONINFO*);

namespace ks::ui {
// What "comctl32.dll" answers to DllGetVersion: these controls are those
// of version 6.0. E_INVALIDARG for a null record or one of another size.
inline HRESULT CommonControlsGetVersion(DLLVERSIONINFO* info) {
  if (!info || info->cbSize != sizeof(DLLVERSIONINFO)) return E_INVALIDARG;
  info->dwMajorVersion = 6;
  info->dwMinorVersion = 0;
  info->dwBuildNumber = 0;
  info->dwPlatformID = DLLVER_PLATFORM_NT;
  return S_OK;
}
}  // namespace ks::ui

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
// wParam the low bound, lParam the high one, each 32 bits; returns the
// previous range as PBM_SETRANGE does.
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
constexpr UINT PBM_GETPOS = WM_USER + 8;
// lParam a COLORREF or CLR_DEFAULT; returns the previous colour.
constexpr UINT PBM_SETBARCOLOR = WM_USER + 9;

constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// The tooltip, a headless model: a pop-up window that keeps its tools (an
// owner window, an id, a rectangle and a copy of the text, TTF_IDISHWND and
// TTF_SUBCLASS kept as flags), its delays and whether it is active. It does
// not follow the pointer: TTM_ACTIVATE(TRUE) stands for the pointer resting
// on a tool and shows the tip (without activation) below the first tool
// that has a text, with that text as its window text, kept current by
// TTM_SETTOOLINFOW and TTM_UPDATETIPTEXTW; TTM_ACTIVATE(FALSE), TTM_POP or
// removing the last tool with a text hide it. A new tip is active and
// hidden. The delays are kept and reported, never waited for.
//
//   HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
//                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
//                              owner, nullptr, nullptr, nullptr);
//   TTTOOLINFOW tool{sizeof tool, TTF_SUBCLASS, owner, 0, clientRect, nullptr, text};
//   SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
//   SendMessageW(tip, TTM_ACTIVATE, TRUE, 0);
inline constexpr WCHAR TOOLTIPS_CLASSW[] = u"tooltips_class32";

constexpr DWORD ICC_BAR_CLASSES = 0x00000004;  // includes the tooltip

constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;
constexpr DWORD TTS_BALLOON = 0x40;

constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_CENTERTIP = 0x0002;
constexpr UINT TTF_SUBCLASS = 0x0010;
// A tracking tool: shown at the tracking position while its tracking is
// active (TTM_TRACKACTIVATE, TTM_TRACKPOSITION), apart from TTM_ACTIVATE.
constexpr UINT TTF_TRACK = 0x0020;
constexpr UINT TTF_ABSOLUTE = 0x0080;

// What the first cbSize bytes allow is read and written (the size without
// lpReserved is accepted too).
struct TTTOOLINFOW {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPWSTR lpszText;
  LPARAM lParam;
  void* lpReserved;
};

constexpr WPARAM TTDT_AUTOMATIC = 0;
constexpr WPARAM TTDT_RESHOW = 1;
constexpr WPARAM TTDT_AUTOPOP = 2;
constexpr WPARAM TTDT_INITIAL = 3;

// wParam TRUE or FALSE.
constexpr UINT TTM_ACTIVATE = WM_USER + 1;
// wParam a TTDT_ value, lParam MAKELONG(milliseconds, 0). The time is read
// as a signed 16-bit value: a negative one (-1, or anything above 32767 ms)
// restores the default (500 ms initial, 5000 ms pop-down, 100 ms reshow);
// TTDT_AUTOMATIC sets all three from one time.
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
// wParam a TTDT_ value other than TTDT_AUTOMATIC.
constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;
constexpr UINT TTM_POP = WM_USER + 28;
// lParam a TTTOOLINFOW; TRUE when added (a tool of the same window and id
// is replaced).
constexpr UINT TTM_ADDTOOLW = WM_USER + 50;
// lParam a TTTOOLINFOW naming the tool by hwnd and uId.
constexpr UINT TTM_DELTOOLW = WM_USER + 51;
constexpr UINT TTM_NEWTOOLRECTW = WM_USER + 52;
// Fills the TTTOOLINFOW (lpszText, when not null, receives the text, at
// most 80 characters); FALSE for an unknown tool.
constexpr UINT TTM_GETTOOLINFOW = WM_USER + 53;
constexpr UINT TTM_SETTOOLINFOW = WM_USER + 54;
constexpr UINT TTM_UPDATETIPTEXTW = WM_USER + 57;
// wParam TRUE or FALSE, lParam the TTTOOLINFOW of a TTF_TRACK tool.
constexpr UINT TTM_TRACKACTIVATE = WM_USER + 17;
// lParam MAKELPARAM(x, y) in screen coordinates.
constexpr UINT TTM_TRACKPOSITION = WM_USER + 18;
// lParam the width in pixels (-1: none); returns the previous one. A tip
// with a maximum width is at most that wide and wraps its text into lines.
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
constexpr UINT TTM_GETMAXTIPWIDTH = WM_USER + 25;

// What a tracking tooltip shows, for hosts and tests that read it.
struct TooltipTrackState {
  BOOL tracking;       // a tracking tool is active and shown
  UINT_PTR toolId;     // the active tracking tool
  POINT position;      // the last TTM_TRACKPOSITION
  int maxWidth;        // -1 when none
  int activations;     // TTM_TRACKACTIVATE(TRUE) messages received
};
// FALSE when tip is no tooltip window.
KS_PLATFORM_API BOOL GetTooltipTrackState(HWND tip, TooltipTrackState* state);
