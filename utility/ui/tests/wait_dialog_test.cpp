// The wait dialog shows only when its operation outlasts the delay, on the
// test clock.
#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/base/clock.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface_dc.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_wait_dialog.h"
#include "utility/ui/tests/framework_fixture.h"

namespace {

// Runs the wait dialog on a clock that moves only when a test advances it. Advancing alone changes
// nothing visible: Pump must then dispatch the queued messages, through which the dialog notices
// the time. The picture test needs neither, since the picture is ready after construction.
class WaitDialog : public FrameworkTest {
 protected:
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // Declared before the scope that refers to it, so it is also destroyed after it.
  ks::TestClock clock;
  ks::ScopedClock use{clock};
};

TEST_F(WaitDialog, ShortOperationsNeverShowIt) {
  HWND window = nullptr;
  {
    VelWaitDialog wait(nullptr, u"Loading", nullptr, nullptr, 2000);
    window = wait.GetHwnd();
    ASSERT_NE(window, nullptr);
    // Ten steps of 100 reach 1000, half of the delay of 2000.
    for (int i = 0; i < 10; ++i) {
      clock.Advance(100);
      Pump();
    }
    EXPECT_FALSE(wait.IsShown());
    EXPECT_FALSE(IsWindowVisible(window));
  }
  EXPECT_FALSE(IsWindow(window)) << "destroying the object closes the dialog";
}

TEST_F(WaitDialog, ShowsAtTheFirstTickAfterTheDelay) {
  VelWaitDialog wait(nullptr, u"Loading", u"Please wait", nullptr, 0);
  // No time has passed, and 0 > 0 is false even with a delay of 0.
  EXPECT_FALSE(wait.IsShown()) << "not strictly later than the start yet";
  clock.Advance(100);
  Pump();
  EXPECT_TRUE(wait.IsShown());
  EXPECT_TRUE(IsWindowVisible(wait.GetHwnd()));
  WCHAR caption[64];
  GetWindowTextW(wait.GetHwnd(), caption, 64);
  EXPECT_EQ(ks::wstring(caption), u"Please wait");
  WCHAR message[64];
  GetDlgItemTextW(wait.GetHwnd(), VelWaitDialog::kMessageControl, message, 64);
  EXPECT_EQ(ks::wstring(message), u"Loading");
}

TEST_F(WaitDialog, PictureKeyColourBecomesTransparent) {
  HBITMAP picture = CreateCompatibleBitmap(nullptr, 4, 4);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, picture);
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255)), green = CreateSolidBrush(RGB(0, 255, 0));
  // Right and bottom edges are exclusive, so the dot is the single pixel (2, 2).
  RECT all{0, 0, 4, 4}, dot{2, 2, 3, 3};
  FillRect(dc, &all, magenta);
  FillRect(dc, &dot, green);
  // A bitmap can be selected into only one device context at a time, so it is released before the
  // dialog gets it.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(magenta);
  DeleteObject(green);

  VelWaitDialog wait(nullptr, u"Loading", nullptr, picture, 5000);
  DeleteObject(picture);  // the dialog keeps its own copy
  ASSERT_NE(wait.GetPicture(), nullptr);
  HDC read = CreateCompatibleDC(nullptr);
  old = SelectObject(read, wait.GetPicture());
  cairo_surface_t* surface = ks::gdi::SurfaceOf(read);
  // Cairo requires a flush before the pixels are read directly.
  cairo_surface_flush(surface);
  auto pixel = [&](int x, int y) {
    // The stride is in bytes, so the row offset is added before the cast; after it, x counts whole
    // pixels.
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface))[x];
  };
  EXPECT_EQ(pixel(0, 0) >> 24, 0u) << "magenta is transparent";
  EXPECT_EQ(pixel(3, 1) >> 24, 0u);
  EXPECT_EQ(pixel(2, 2) >> 24, 255u) << "other colours stay opaque";
  SelectObject(read, old);
  DeleteDC(read);
}

}  // namespace
