/*
 * Shows import progress in a small popup built from plain Win32 windows. The constructor makes the
 * popup and its two child controls, and the property setters store a value first and then pass it
 * on to the control if that exists. Without a window the object therefore still works as a store
 * for percentage, caption and quiet mode.
 */
#include "import/sdkapp/src/ks_importer_progress.h"

#include <cmath>

#include "platform/com/com_guard.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace sdkapp {
namespace {

constexpr int kWidth = 300, kHeight = 100;
constexpr DWORD kExStyle = 0x30009;     // dialog frame, topmost, control parent, static edge
constexpr DWORD kStyle = 0x80C00048;    // popup, caption, fixed system font, set font

}  // namespace

KS_ImporterProgress::KS_ImporterProgress() {
  // Registers the progress bar class, which has to happen before the bar is created below.
  INITCOMMONCONTROLSEX init{sizeof init, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&init);
  RECT area{200, 200, 800, 500};
  if (HWND foreground = GetForegroundWindow()) GetWindowRect(foreground, &area);
  // Centred on the reference area: its left and top belong to the position.
  const int x = area.left + (area.right - area.left - kWidth) / 2;
  // With the fallback area, x is 200 + (600 - 300) / 2 = 350 and y is 200 + (300 - 100) / 2 = 300.
  const int y = area.top + (area.bottom - area.top - kHeight) / 2;
  // quiet_ is still its initial 1 here, so WS_VISIBLE is left out. The class is the system's
  // dialog class and needs no registration.
  window_ = CreateWindowExW(kExStyle, u"#32770", u"Importing Progress", kStyle | (quiet_ ? 0 : WS_VISIBLE), x, y,
                            kWidth, kHeight, GetActiveWindow(), nullptr, nullptr, nullptr);
  if (!window_) return;
  text_ = CreateWindowExW(0, u"static", caption_.Get(), WS_CHILD | WS_VISIBLE | SS_ENDELLIPSIS, 10, 10, 250, 30,
                          window_, nullptr, nullptr, nullptr);
  if (text_) SendMessageW(text_, WM_SETFONT, 0, 0);
  bar_ = CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE, PROGRESS_CLASSW, nullptr,
                         WS_CHILD | WS_VISIBLE | PBS_SMOOTH, 10, 40, 280, 20, window_, nullptr, nullptr, nullptr);
  if (bar_) {
    SendMessageW(bar_, PBM_SETBARCOLOR, 0, RGB(0, 0, 128));
    SendMessageW(bar_, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  }
}

KS_ImporterProgress::~KS_ImporterProgress() {
  // Children go first: destroying the popup would destroy them too and leave their handles stale.
  // Windows requires DestroyWindow on the thread that created the window.
  for (HWND w : {bar_, text_, window_})
    if (w) DestroyWindow(w);
}

HRESULT KS_ImporterProgress::get_PercentComplete(float* value) {
  if (!value) return E_POINTER;
  *value = percent_;
  return S_OK;
}

HRESULT KS_ImporterProgress::put_PercentComplete(float value) {
  // NaN compares false both ways and so reads as 0, like any value not above 0.
  percent_ = value > 1 ? 1.0f : (value > 0 ? value : 0.0f);
  // Rounded down to the bar's 0 to 100 range: 0.257 shows as 25, and only a full 1 reaches 100.
  if (bar_) SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(std::floor(percent_ * 100)), 0);
  return S_OK;
}

HRESULT KS_ImporterProgress::get_Caption(BSTR* caption) {
  if (!caption) return E_POINTER;
  // An unset caption comes back as null with S_OK; otherwise the caller gets a new string to free.
  return ks::Guarded([&] {
    *caption = caption_.IsNull() ? nullptr : ks::NewBstr(caption_.View());
    return S_OK;
  });
}

HRESULT KS_ImporterProgress::put_Caption(BSTR caption) {
  return ks::Guarded([&] {
    caption_ = caption ? ks::Bstr(ks::BstrView(caption)) : ks::Bstr();
    if (text_) SetWindowTextW(text_, caption_.IsNull() ? u"" : caption_.Get());
    return S_OK;
  });
}

HRESULT KS_ImporterProgress::get_QuietMode(LONG* quiet) {
  if (!quiet) return E_POINTER;
  *quiet = quiet_;
  return S_OK;
}

HRESULT KS_ImporterProgress::put_QuietMode(LONG quiet) {
  quiet_ = quiet != 0 ? 1 : 0;
  if (window_) {
    ShowWindow(window_, quiet_ ? SW_HIDE : SW_SHOWNORMAL);
    // Paints at once, without waiting for the message loop, which may not run during an import.
    UpdateWindow(window_);
  }
  return S_OK;
}

}  // namespace sdkapp
