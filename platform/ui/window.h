// Window classes and windows of the window layer: registration, creation
// and destruction, window procedures and subclassing, window longs, text,
// parent and child links, show state, position and size, placement, focus,
// activation, capture and enabling.
//
//   WNDCLASSEXW wc{sizeof wc}; wc.lpfnWndProc = Proc; wc.lpszClassName = u"Pane";
//   RegisterClassExW(&wc);
//   HWND w = CreateWindowExW(0, u"Pane", u"title", WS_CHILD | WS_VISIBLE,
//                            0, 0, 100, 50, parent, nullptr, instance, this);
//
// Windows live in memory and belong to the thread that created them; a
// display back end (display_backend.h) may present them. Rectangles of child
// windows are in their parent's client coordinates; top-level windows lie on
// a virtual screen (GetSystemMetrics). The non-client frame is a fixed
// width per style: 1 pixel for WS_BORDER, 3 for a dialog frame, 4 for
// WS_THICKFRAME, 2 for WS_EX_CLIENTEDGE, 1 for WS_EX_STATICEDGE, and a
// 20-pixel caption for WS_CAPTION.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"

// Class registration. Fails with ERROR_CLASS_ALREADY_EXISTS for a name that
// is registered (names compare without case).
KS_PLATFORM_API ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);
KS_PLATFORM_API BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
KS_PLATFORM_API BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* windowClass);
KS_PLATFORM_API ULONG_PTR GetClassLongPtrW(HWND window, int index);
KS_PLATFORM_API ULONG_PTR SetClassLongPtrW(HWND window, int index, LONG_PTR value);
KS_PLATFORM_API int GetClassNameW(HWND window, LPWSTR name, int size);

// Sends WM_NCCREATE and WM_CREATE (either refusing destroys the window and
// gives null), then WM_SIZE and WM_MOVE, and shows the window with
// WS_VISIBLE. Unknown class: null with ERROR_CANNOT_FIND_WND_CLASS.
KS_PLATFORM_API HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                                     LPVOID param);
// Destroys the children first; sends WM_DESTROY then WM_NCDESTROY, kills the
// window's timers and drops its queued messages.
KS_PLATFORM_API BOOL DestroyWindow(HWND window);
KS_PLATFORM_API BOOL IsWindow(HWND window);

KS_PLATFORM_API LRESULT DefWindowProcW(HWND window, UINT message, WPARAM w, LPARAM l);
KS_PLATFORM_API LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM w, LPARAM l);
KS_PLATFORM_API LONG_PTR GetWindowLongPtrW(HWND window, int index);
KS_PLATFORM_API LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);

KS_PLATFORM_API BOOL SetWindowTextW(HWND window, LPCWSTR text);
KS_PLATFORM_API int GetWindowTextW(HWND window, LPWSTR text, int size);
KS_PLATFORM_API int GetWindowTextLengthW(HWND window);

KS_PLATFORM_API HWND GetParent(HWND window);
KS_PLATFORM_API HWND SetParent(HWND window, HWND parent);
KS_PLATFORM_API HWND GetWindow(HWND window, UINT relation);
KS_PLATFORM_API HWND GetAncestor(HWND window, UINT kind);
KS_PLATFORM_API BOOL IsChild(HWND parent, HWND window);
KS_PLATFORM_API BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM l);
// Every top-level window of the process, oldest first, until the callback
// answers FALSE.
KS_PLATFORM_API BOOL EnumWindows(WNDENUMPROC callback, LPARAM l);
KS_PLATFORM_API HWND GetDlgItem(HWND dialog, int id);
KS_PLATFORM_API int GetDlgCtrlID(HWND window);
KS_PLATFORM_API HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);

KS_PLATFORM_API BOOL ShowWindow(HWND window, int command);
KS_PLATFORM_API BOOL IsWindowVisible(HWND window);
// Shows or hides a window as an animation would end: at once. The flags
// are kept as callers pass them (the slide and blend directions only
// choose how the window would travel, which is cosmetic here); AW_HIDE
// hides, AW_ACTIVATE shows and activates, otherwise it shows without
// activating. FALSE for a window that is not one.
constexpr DWORD AW_HOR_POSITIVE = 0x1;
constexpr DWORD AW_HOR_NEGATIVE = 0x2;
constexpr DWORD AW_VER_POSITIVE = 0x4;
constexpr DWORD AW_VER_NEGATIVE = 0x8;
constexpr DWORD AW_CENTER = 0x10;
constexpr DWORD AW_HIDE = 0x10000;
constexpr DWORD AW_ACTIVATE = 0x20000;
constexpr DWORD AW_SLIDE = 0x40000;
constexpr DWORD AW_BLEND = 0x80000;
KS_PLATFORM_API BOOL AnimateWindow(HWND window, DWORD milliseconds, DWORD flags);
KS_PLATFORM_API BOOL IsIconic(HWND window);
KS_PLATFORM_API BOOL IsZoomed(HWND window);
KS_PLATFORM_API BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// The insertAfter handles of SetWindowPos. The layer keeps no stacking
// order among top-level windows: the handle is accepted and has no effect.
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(static_cast<intptr_t>(1));
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(static_cast<intptr_t>(-2));
KS_PLATFORM_API BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
KS_PLATFORM_API BOOL GetWindowRect(HWND window, RECT* rect);
KS_PLATFORM_API BOOL GetClientRect(HWND window, RECT* rect);
KS_PLATFORM_API BOOL ClientToScreen(HWND window, POINT* point);
KS_PLATFORM_API BOOL ScreenToClient(HWND window, POINT* point);
KS_PLATFORM_API int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
KS_PLATFORM_API BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
// `placement->length` must be sizeof(WINDOWPLACEMENT) (ERROR_INVALID_PARAMETER).
KS_PLATFORM_API BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
KS_PLATFORM_API BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement);

KS_PLATFORM_API HWND SetFocus(HWND window);
KS_PLATFORM_API HWND GetFocus();
KS_PLATFORM_API HWND SetActiveWindow(HWND window);
KS_PLATFORM_API HWND GetActiveWindow();
KS_PLATFORM_API BOOL SetForegroundWindow(HWND window);
KS_PLATFORM_API HWND GetForegroundWindow();
KS_PLATFORM_API HWND SetCapture(HWND window);
KS_PLATFORM_API BOOL ReleaseCapture();
KS_PLATFORM_API HWND GetCapture();
KS_PLATFORM_API BOOL EnableWindow(HWND window, BOOL enable);
KS_PLATFORM_API BOOL IsWindowEnabled(HWND window);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
// The width and height of a 3D edge (DrawEdge): 2.
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
// The client area of a full-screen window (the screen less a caption), a
// maximized top-level window (the screen), and whether the system counts
// as slow (never).
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CXMAXIMIZED = 61;
constexpr int SM_CYMAXIMIZED = 62;
constexpr int SM_SLOWMACHINE = 73;
KS_PLATFORM_API int GetSystemMetrics(int index);
// The desktop: a handle that no thread owns, whose window and client
// rectangles are the virtual screen (0, 0, SM_CXSCREEN, SM_CYSCREEN).
KS_PLATFORM_API HWND GetDesktopWindow();
