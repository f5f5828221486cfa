// The application's import progress window: a captioned popup centred on
// the desktop with a text line and a bar, opened by the first progress
// call, closed by CloseProgressBar. It has no message loop of its own, so
// every change repaints at once. The bar shows ceil(fraction x 100).
#pragma once

#include "platform/base/types.h"
#include "platform/ui/window_types.h"

namespace sdkapp {

class ImportProgressWindow {
 public:
  ImportProgressWindow() = default;
  ImportProgressWindow(const ImportProgressWindow&) = delete;
  ImportProgressWindow& operator=(const ImportProgressWindow&) = delete;
  ~ImportProgressWindow() { Close(); }

  // Opens the window when it is not shown.
  void SetMessage(const WCHAR* message);
  void SetFraction(float fraction);
  // Moves the bar only while the window is shown.
  void MoveBarIfShown(int position);
  void Close();

  bool shown() const { return shown_; }
  HWND window() const { return window_; }
  HWND text() const { return text_; }
  HWND bar() const { return bar_; }

 private:
  void Show();
  void SetPosition(int position);

  HWND window_ = nullptr;
  HWND text_ = nullptr;
  HWND bar_ = nullptr;
  bool shown_ = false;
};

}  // namespace sdkapp
