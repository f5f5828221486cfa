// Windows of the benchmarks' one window class, on the calling thread, with
// the plain default window procedure: a visible popup to host a control in,
// and a child of the same kind where a peer stands in for a control's own
// window. Destroy each with DestroyWindow once the control is detached.
//
//   host = ks::bench::NewHostWindow(800, 600);
//   site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, 800, 600});
//   HWND child = ks::bench::NewChildWindow(host, 640, 480);  // nullptr: failed
#pragma once

#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ks::bench {

inline const char16_t* BenchWindowClass() {
  // Registered once per process: every benchmark window is the same kind.
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"KestraneBenchHost";
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  return u"KestraneBenchHost";
}

inline HWND NewHostWindow(int width, int height) {
  return CreateWindowExW(0, BenchWindowClass(), u"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                         nullptr, nullptr);
}

// A visible child clipping its siblings and children, as a control's own
// window does.
inline HWND NewChildWindow(HWND parent, int width, int height) {
  return CreateWindowExW(0, BenchWindowClass(), u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                         width, height, parent, nullptr, nullptr, nullptr);
}

}  // namespace ks::bench
