// A top-level window for the controls' tests that records what its
// children tell it (WM_COMMAND, WM_NOTIFY, WM_HSCROLL and WM_VSCROLL), and
// a pump of the thread's queue for injected input.
#pragma once

#include <vector>

#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace control_test {

struct Heard {
  UINT message;
  WORD code;      // LOWORD(wParam) of a scroll, HIWORD(wParam) of a command, NMHDR code of a notify
  WORD position;  // HIWORD(wParam) of a scroll
};

inline std::vector<Heard>& HeardList() {
  static std::vector<Heard> heard;
  return heard;
}

// An answer the parent gives to WM_NOTIFY (TRUE refuses a change).
inline LRESULT& NotifyAnswer() {
  static LRESULT answer = 0;
  return answer;
}

inline HWND MakeParent() {
  HeardList().clear();
  NotifyAnswer() = 0;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_COMMAND) HeardList().push_back({m, HIWORD(wp), 0});
    if (m == WM_HSCROLL || m == WM_VSCROLL) HeardList().push_back({m, LOWORD(wp), HIWORD(wp)});
    if (m == WM_NOTIFY) {
      HeardList().push_back({m, static_cast<WORD>(reinterpret_cast<const NMHDR*>(lp)->code), 0});
      return NotifyAnswer();
    }
    return DefWindowProcW(w, m, wp, lp);
  };
  wc.lpszClassName = u"ControlTestParent";
  RegisterClassExW(&wc);
  return CreateWindowExW(0, u"ControlTestParent", u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                         nullptr, nullptr, nullptr);
}

inline void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace control_test
