// A visible popup window of the calling thread to put a control in, for
// the tests of controls that need a parent: with the default window
// procedure, or with the test's own (which passes what it does not handle
// to DefWindowProcW) to hear the control's notifications.
//
//   HWND parent = ks::testing::NewParentWindow(420, 200, RecordingProc);
//   HWND list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 400, 150,
//                               parent, reinterpret_cast<HMENU>(1002), nullptr, nullptr);
//   ...
//   DestroyWindow(parent);
#pragma once

#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::testing {

inline HWND NewParentWindow(int width, int height, WNDPROC procedure = nullptr) {
  // Registered once per process: every test parent is the same kind.
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"KestraneTestParent";
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  HWND parent = CreateWindowExW(0, u"KestraneTestParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                                nullptr, nullptr, nullptr);
  if (parent && procedure) SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
  return parent;
}

}  // namespace ks::testing
