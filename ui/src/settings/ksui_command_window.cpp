/*
 * Registers and creates one owned pop-up window per process and hosts the command-bars control in
 * a child window that fills its client area. Create makes only the window; EnsureCommandBars adds
 * the control later and needs a standing window, so they run in that order. The stored handles are
 * tested again with IsWindow on use, because the system destroys the window together with its
 * owner and DefWindowProcW tells this object nothing about it.
 */
#include "ui/src/settings/ksui_command_window.h"

#include "platform/base/resources.h"
#include "platform/com/ax_host_window.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/kit/kit_classes.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/cursor_icon.h"
#include "platform/gdi/sys_colors.h"
#include "platform/base/lasterror.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace ksui {

namespace {
bool RegisterCommandWindowClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = ks::ModuleHandleOf(reinterpret_cast<const void*>(&RegisterCommandWindowClass));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  wc.lpszClassName = kCommandWindowClass;
  // A second copy of the library in the process finds the class made.
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
}  // namespace

// Allocated once and never deleted, so no static destructor releases the COM control while the
// process shuts down.
KsuiCommandWindow& KsuiCommandWindow::Instance() {
  static KsuiCommandWindow* const instance = new KsuiCommandWindow();
  return *instance;
}

bool KsuiCommandWindow::Exists() const { return window_ && IsWindow(window_) && IsWindow(owner_); }

bool KsuiCommandWindow::Create(HWND owner) {
  static const bool registered = RegisterCommandWindowClass();
  if (!registered || !owner || !IsWindow(owner)) return false;
  // The new window is made before the old one is touched, so a failed creation leaves the previous
  // state as it was.
  HWND window = CreateWindowExW(0, kCommandWindowClass, nullptr, WS_POPUP | WS_BORDER | WS_SYSMENU, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, nullptr, nullptr);
  if (!window) return false;
  // One left behind by a destroyed owner goes now.
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
  window_ = window;
  owner_ = owner;
  // The old host was a child of the old window and died with it. Dropping both members makes
  // EnsureCommandBars build a new control.
  host_ = nullptr;
  bars_.Reset();
  return true;
}

bool KsuiCommandWindow::EnsureCommandBars() {
  if (!Exists()) return false;
  if (bars_ && host_ && IsWindow(host_)) return true;
  bars_.Reset();
  // Runs once per process and keeps its answer: after a failed ATL initialisation each later call
  // returns false here.
  static const bool kitReady = [] {
    ks::ui::kit::RegisterKitClasses();
    return AtlAxWinInit() != FALSE;
  }();
  if (!kitReady) return false;
  RECT client{};
  GetClientRect(window_, &client);
  HWND host = CreateWindowExW(0, kAxHostWindowClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                              client.bottom, window_, nullptr, nullptr, nullptr);
  ks::ComPtr<IUnknown> unknown;
  ks::ComPtr<IAxWinHostWindow> hostWindow;
  ks::ComPtr<ICommandBars> bars;
  // The chain stops at the first failure, and the members are set only after all steps succeed, so
  // a half-made host is never kept.
  if (!host || FAILED(AtlAxGetHost(host, unknown.Put())) || FAILED(unknown.As(std::addressof(hostWindow))) ||
      FAILED(hostWindow->CreateControl(kKsCommandBarsName, host, nullptr)) ||
      FAILED(hostWindow->QueryControl(ks::IidOf<ICommandBars>(), bars.PutVoid())) || !bars) {
    if (host) DestroyWindow(host);
    return false;
  }
  host_ = host;
  bars_ = bars;
  return true;
}

ks::ComPtr<IDispatch> KsuiCommandWindow::CommandBars() const {
  if (!Exists() || !host_ || !IsWindow(host_)) return nullptr;
  return bars_;
}

}  // namespace ksui
