// A visible popup window for a benchmark to host a control in, on the
// calling thread, with the plain default window procedure; destroy it with
// DestroyWindow once the control is detached:
//
//   host = ks::bench::NewHostWindow(800, 600);
//   site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, 800, 600});
#pragma once

#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::bench {

inline HWND NewHostWindow(int width, int height) {
  // Registered once per process: every benchmark host is the same kind.
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"KestraneBenchHost";
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  return CreateWindowExW(0, u"KestraneBenchHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                         nullptr, nullptr);
}

}  // namespace ks::bench
