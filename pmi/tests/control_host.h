// A real 3D viewer control in a headless host window, for the PMI tests
// that need the control ready (views, scene nodes, the renderer).
//
//   pmi_test::ControlHost host;
//   ASSERT_TRUE(host.Start());
//   host.control->ViewGetFirst(&id);
#pragma once

#include <gtest/gtest.h>

#include "platform/com/comptr.h"
#include "platform/com/control_site.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"

namespace pmi_test {

class ControlHost {
 public:
  // The host window's size in pixels.
  static constexpr int kWidth = 320, kHeight = 240;

  ControlHost() = default;
  ControlHost(const ControlHost&) = delete;
  ControlHost& operator=(const ControlHost&) = delete;
  ~ControlHost() {
    if (site_) site_->Detach();
    control.Reset();
    if (window_) DestroyWindow(window_);
  }

  // Creates the control and sites it in a kWidth × kHeight window.
  bool Start() {
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = DefWindowProcW;
      wc.lpszClassName = u"PmiControlHost";
      return RegisterClassExW(&wc) != 0;
    }();
    if (!registered) return false;
    window_ = CreateWindowExW(0, u"PmiControlHost", u"host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                              nullptr, nullptr, nullptr);
    if (FAILED(CoCreateInstance(CLSID_Orbis, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IOrbis>(), control.PutVoid())))
      return false;
    site_ = ks::MakeComObject<ks::ControlSite>(window_, RECT{0, 0, kWidth, kHeight});
    site_->Attach(control.Get());
    Pump();
    return true;
  }
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  ks::ComPtr<IOrbis> control;

 private:
  HWND window_ = nullptr;
  ks::ComPtr<ks::ControlSite> site_;
};

}  // namespace pmi_test
