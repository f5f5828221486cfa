// What a person sees: the calibration dialog over the real 2D control in
// windows on an X display of the test's own. Two real clicks on the page
// pick the points (the control's Pick events reach the dialog as the
// component hands them on), the known-distance edit shows the highlight
// colour on the screen, "25.4" is typed with real keys and OK clicked; the
// drawing keeps the factor.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "components/viewer2d/src/dialogs/ks_2dcalibration_dlg.h"
#include "components/viewer2d/tests/viewer2d_fixture.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/x11/present.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"

namespace {

using ks2dviewer::KS_2DCalibrationDlg;

class ViewerPartsWindow : public viewer2d_test::Viewer2DTest {
 protected:
  void SetUp() override {
    if (!x.Running()) GTEST_SKIP() << "no X server for the test: " << x.Why();
    std::string why;
    ASSERT_TRUE(ks::ui::x11::Present(&why)) << why;
  }
  void TearDown() override {
    if (ks::ui::x11::Presenting()) ks::ui::x11::StopPresenting();
  }
  // Runs the loop until `done` holds (at most 20 s).
  static bool PumpUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < until) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      ks::ui::x11::Sync();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }
  // A real click at a window point of `window`.
  void ClickOn(HWND window, POINT at) {
    const std::string click = "xdotool mousemove --window " + std::to_string(ks::ui::x11::XWindowOf(window)) + " " +
                              std::to_string(at.x) + " " + std::to_string(at.y) + " click 1";
    ASSERT_EQ(x.Run(click), 0) << click;
  }

  ks::testing::XvfbDisplay x;
};

TEST_F(ViewerPartsWindow, CalibratesADrawingWithRealClicksAndKeys) {
  HostControl(800, 600);
  ks::ComPtr<IPlvDrawing> drawing = ShowDrawing();
  KS_2DCalibrationDlg dialog(&owner, parent);
  ks::ComPtr<viewer2d_test::PickSink> sink = ks::MakeComObject<viewer2d_test::PickSink>();
  sink->picked = [&] {
    if (dialog.IsActive()) dialog.OnPointPicked();
  };
  Listen(sink.Get());
  dialog.Start(control.Get(), drawing.Get());
  HWND page = ControlWindow();
  ASSERT_TRUE(PumpUntil([&] { return ks::ui::x11::XWindowOf(page) != 0; }));

  ClickOn(page, WindowOf(40, 40));
  ASSERT_TRUE(PumpUntil([&] { return dialog.State() == 1; })) << "the first point";
  std::this_thread::sleep_for(std::chrono::milliseconds(600));  // no double click
  ClickOn(page, WindowOf(120, 40));
  ASSERT_TRUE(PumpUntil([&] { return dialog.State() == 2; })) << "the second point";

  HWND known = GetDlgItem(dialog.GetHwnd(), KS_2DCalibrationDlg::kKnownDistanceEdit);
  ks::testing::XWindowPixels shot(x.Name(), ks::ui::x11::XWindowOf(known));
  const std::uint32_t highlight = ks::testing::RgbOf(KS_2DCalibrationDlg::kHighlight);
  long highlighted = 0;
  ASSERT_TRUE(PumpUntil([&] {
    InvalidateRect(known, nullptr, TRUE);
    highlighted = shot.Read() ? shot.CountIn(0, 0, shot.Width(), shot.Height(),
                                             [&](std::uint32_t rgb) { return rgb == highlight; })
                              : 0;
    return highlighted > shot.Width() * shot.Height() / 3;
  })) << "the known distance is the field to fill: " << highlighted << " pixels " << shot.Why();

  WCHAR text[64] = {};
  GetDlgItemTextW(dialog.GetHwnd(), KS_2DCalibrationDlg::kMeasuredField, text, 64);
  const float measured = std::strtof(ks::ToUtf8(text).c_str(), nullptr);
  ASSERT_EQ(x.Run("xdotool windowfocus --sync " + std::to_string(ks::ui::x11::XWindowOf(dialog.GetHwnd()))), 0);
  ClickOn(known, {5, 5});
  PumpUntil([&] { return GetFocus() == known; });
  ASSERT_EQ(x.Run("xdotool key --repeat 20 Delete type --delay 40 25.4"), 0);
  ASSERT_TRUE(PumpUntil([&] {
    GetDlgItemTextW(dialog.GetHwnd(), KS_2DCalibrationDlg::kKnownDistanceEdit, text, 64);
    return ks::wstring(text) == u"25.4";
  })) << ks::ToUtf8(text);
  ClickOn(GetDlgItem(dialog.GetHwnd(), IDOK), {10, 8});
  ASSERT_TRUE(PumpUntil([&] { return !dialog.IsActive(); })) << "OK closes the dialog";
  double factor = 0;
  drawing->GetCalibrationFactor(&factor);
  EXPECT_NEAR(factor, 25.4 / measured, 1e-4) << "measured " << measured;
  EXPECT_TRUE(owner.reports.empty());
}

}  // namespace
