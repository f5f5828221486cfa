/*
 * Creates the progress window on demand and moves its bar. SetMessage and SetFraction open it
 * through Show, while MoveBarIfShown and Close leave an unopened window alone. Both ways of moving
 * the bar end in SetPosition. Close resets the handles and shown_ together, so a later message or
 * fraction opens a fresh window.
 */
#include "import/sdkapp/src/import_progress_window.h"

#include <cmath>

#include "platform/ui/common_controls.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace sdkapp {
namespace {

constexpr int kWidth = 280, kHeight = 98;
constexpr DWORD kExStyle =
    WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT | WS_EX_STATICEDGE;

}  // namespace

void ImportProgressWindow::Show() {
  if (shown_) return;
  RECT desktop{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  // 140 is half of kWidth: a 1920 x 1080 desktop gives x = 960 - 140 = 820 and y = 540 - 46 = 494.
  const int x = (desktop.right - desktop.left) / 2 - 140;
  const int y = (desktop.bottom - desktop.top) / 2 - 46;
  window_ = CreateWindowExW(kExStyle, u"#32770", u"Importing Progress", WS_POPUP | WS_VISIBLE | WS_CAPTION, x, y,
                            kWidth, kHeight, GetActiveWindow(), nullptr, nullptr, nullptr);
  // shown_ stays false here, so the next call tries again.
  if (!window_) return;
  text_ = CreateWindowExW(0, u"static", u"", WS_CHILD | WS_VISIBLE, 10, 10, 250, 40, window_, nullptr, nullptr,
                          nullptr);
  bar_ = CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE, PROGRESS_CLASSW, nullptr,
                         WS_CHILD | WS_VISIBLE | PBS_SMOOTH, 10, 50, 254, 17, window_, nullptr, nullptr, nullptr);
  if (bar_) {
    SendMessageW(bar_, PBM_SETBARCOLOR, 0, RGB(0, 0, 128));
    SendMessageW(bar_, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  }
  shown_ = true;
}

void ImportProgressWindow::SetMessage(const WCHAR* message) {
  Show();
  if (text_) SetWindowTextW(text_, message ? message : u"");
}

void ImportProgressWindow::SetFraction(float fraction) {
  Show();
  // In float, as the caller gave it: 0.2 gives 20, not 21. The bar's range
  // bounds the value before it becomes an int (NaN reads as 0).
  const float percent = std::ceil(fraction * 100.0f);
  // 0.333 gives 34, 1.5 is held at 100 and -0.5 becomes 0.
  SetPosition(percent >= 0 ? static_cast<int>(std::fmin(percent, 100.0f)) : 0);
}

void ImportProgressWindow::MoveBarIfShown(int position) {
  if (shown_) SetPosition(position);
}

void ImportProgressWindow::SetPosition(int position) {
  if (!bar_) return;
  SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(position), 0);
  // UpdateWindow sends the pending paint directly, without waiting for a message loop.
  UpdateWindow(window_);
  UpdateWindow(text_);
  UpdateWindow(bar_);
}

void ImportProgressWindow::Close() {
  if (!shown_) return;
  if (window_) DestroyWindow(window_);  // its children with it
  window_ = text_ = bar_ = nullptr;
  shown_ = false;
}

}  // namespace sdkapp
