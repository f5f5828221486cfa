// Messages and the message loop of each thread: sending and posting,
// GetMessageW/PeekMessageW, dispatching, registered messages and timers.
//
//   MSG msg;
//   while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
//     if (!IsDialogMessageW(activeModeless, &msg)) {   // dialog.h
//       TranslateMessage(&msg);
//       DispatchMessageW(&msg);
//     }
//   }
//
// Each thread has its own queue; PostMessageW may be called from any
// thread, SendMessageW to a window of another thread waits until that
// thread's loop has handled it, and while it waits it handles what other
// threads send to its own thread (so two threads may send to each other);
// it answers 0 when the window is destroyed or its thread ends before the
// message was handled. Retrieval order: messages sent from other
// threads, posted messages, WM_PAINT for invalid windows, then WM_TIMER.
// Timers run on ks::CurrentClock(): with a ks::TestClock, Advance moves
// them, and a waiting GetMessageW wakes; no test has to sleep.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Window or thread (null window) target; FALSE with ERROR_INVALID_WINDOW_HANDLE
// for a window that does not exist.
KS_PLATFORM_API BOOL PostMessageW(HWND window, UINT message, WPARAM w, LPARAM l);
KS_PLATFORM_API BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM w, LPARAM l);
KS_PLATFORM_API void PostQuitMessage(int exitCode);
// 0 for a window that does not exist (or that goes away, with its thread,
// before a send from another thread was handled).
KS_PLATFORM_API LRESULT SendMessageW(HWND window, UINT message, WPARAM w, LPARAM l);

// > 0 for a message, 0 for WM_QUIT, -1 for a bad filter window. Waits (on
// the clock) while nothing is there.
KS_PLATFORM_API BOOL GetMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
KS_PLATFORM_API BOOL PeekMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
// Posts WM_CHAR for a WM_KEYDOWN of a key that gives a character.
KS_PLATFORM_API BOOL TranslateMessage(const MSG* msg);
// Calls the window procedure (or the TIMERPROC of a WM_TIMER).
KS_PLATFORM_API LRESULT DispatchMessageW(const MSG* msg);
// Waits until the thread's queue holds something (or a timer is due).
KS_PLATFORM_API BOOL WaitMessage();

// Messages from 0xC000 on, one per name (compared without case); 0 for an
// empty name.
KS_PLATFORM_API UINT RegisterWindowMessageW(LPCWSTR name);

// A timer of the window (or of the thread, with a null window: the result
// is then the new id). Re-arming an existing id replaces it. Periods below
// 10 ms are raised to 10 ms, as Windows does. WM_TIMER carries the id in
// wParam and the TIMERPROC (may be null) in lParam.
KS_PLATFORM_API UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
KS_PLATFORM_API BOOL KillTimer(HWND window, UINT_PTR id);
KS_PLATFORM_API DWORD GetMessageTime();
// The screen position of the cursor when the last message was taken from
// the queue (GetMessageW or PeekMessageW with PM_REMOVE): x in the low
// word, y in the high word, each a signed 16-bit value.
KS_PLATFORM_API DWORD GetMessagePos();
