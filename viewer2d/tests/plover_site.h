// A sited control for the tests of its window: a host pane, the control
// activated in place in it, and its window's pixels.
#pragma once

#include <gtest/gtest.h>

#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/fresh_registry.h"
#include "viewer2d/src/control/plover.h"

namespace plover_test {

// SetUp makes the host window and a control without a site. A test calls Site when it wants the
// window, so it can set properties on the control before that.
class SitedPlover : public ks::testing::FreshRegistryWithCom {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  void SetUp() override {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"PloverSiteHost";
    RegisterClassExW(&wc);
    host_ = CreateWindowExW(0, u"PloverSiteHost", u"host", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_NE(host_, nullptr);
    control_ = ks::MakeComObject<plover::CPlover>();
  }
  // The order matters: the site detaches while the host window still exists, the references go
  // next, and the host is destroyed last.
  void TearDown() override {
    if (site_) site_->Detach();
    site_ = nullptr;
    control_ = nullptr;
    DestroyWindow(host_);
  }
  void Site() {
    site_ = ks::MakeComObject<ks::ControlSite>(host_, RECT{0, 0, kWidth, kHeight});
    ASSERT_EQ(site_->Attach(static_cast<IPlover*>(control_.Get())), S_OK);
    ASSERT_NE(control_->ControlWindow(), nullptr);
    // Paints at once what is waiting to be painted, so that Pixel does not read a window that is
    // still blank.
    UpdateWindow(control_->ControlWindow());
  }
  COLORREF Pixel(int x, int y) {
    HWND window = control_->ControlWindow();
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
  }
  // Draws straight into the window, outside its painting, so the mark stays until something paints
  // over it.
  void Poke(int x, int y, COLORREF c) {
    HWND window = control_->ControlWindow();
    HDC dc = GetDC(window);
    SetPixel(dc, x, y, c);
    ReleaseDC(window, dc);
  }

  HWND host_ = nullptr;
  ks::ComPtr<ks::ControlSite> site_;
  ks::ComPtr<plover::CPlover> control_;
};

// The tolerance holds for each channel by itself and includes its end: for a wanted red of 200,
// 197 passes and 196 fails.
inline ::testing::AssertionResult NearColour(COLORREF got, int r, int g, int b, int tolerance = 3) {
  if (std::abs(GetRValue(got) - r) <= tolerance && std::abs(GetGValue(got) - g) <= tolerance &&
      std::abs(GetBValue(got) - b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got RGB(" << int(GetRValue(got)) << ", " << int(GetGValue(got)) << ", "
                                       << int(GetBValue(got)) << "), want (" << r << ", " << g << ", " << b << ")";
}

}  // namespace plover_test
