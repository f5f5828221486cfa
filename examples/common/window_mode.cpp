/*
 * Shows a control in a host window and runs the message loop until the window is closed or SIGINT
 * or SIGTERM comes. StartPresenting belongs first, on the thread that will run the loop, because
 * stop messages are posted to its caller. RunWindow then puts WatchControl in front of the
 * control's own window procedure and takes it out again at the end. The window procedures find the
 * current run through g_run, so only one run can be active at a time.
 */
#include "examples/common/window_mode.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "examples/common/arguments.h"
#include "platform/base/thread.h"
#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "viewer3d/iks_reference_frame.h"
#if KESTRANE_X11_PRESENTER
#include "platform/ui/x11/present.h"
#endif

namespace examples {
namespace {

// Posted to the main thread when SIGINT or SIGTERM comes; the flag keeps a
// signal that came while a loop before RunWindow's dropped the message.
constexpr UINT kStopMessage = WM_APP + 0x54;
// Set by the signal thread, read by the main one, and not cleared again: after a signal, a later
// RunWindow skips its loop.
std::atomic<bool> g_stopRequested{false};

// All null outside a run. HostProc can get WM_SIZE before there is a site, hence its check.
struct WindowRun {
  IOrbis* control = nullptr;
  ks::ControlSite* site = nullptr;
  WNDPROC controlProc = nullptr;
};
WindowRun g_run;

// Takes the getter as a member pointer so that eye and target share the code. On failure `out` is
// left untouched.
bool PointOf(IOrbis& control, HRESULT (STDMETHODCALLTYPE IOrbis::*get)(LONG, IKS_Point**), double out[3]) {
  ks::ComPtr<IKS_Point> point;
  if (FAILED((control.*get)(0, point.Put())) || !point) return false;
  point->get_x(&out[0]);
  point->get_y(&out[1]);
  point->get_z(&out[2]);
  return true;
}

void PrintCamera(IOrbis& control) {
  double eye[3] = {}, target[3] = {};
  if (PointOf(control, &IOrbis::ViewGetEyePoint, eye) && PointOf(control, &IOrbis::ViewGetTargetPoint, target))
    std::printf("camera eye %g %g %g target %g %g %g\n", eye[0], eye[1], eye[2], target[0], target[1], target[2]);
  std::fflush(stdout);
}

// The control's window, watched: the camera after each release and wheel step.
LRESULT WatchControl(HWND window, UINT message, WPARAM w, LPARAM l) {
  // The control handles the message first, so the camera printed is the one after the release or
  // wheel step.
  const LRESULT result = CallWindowProcW(g_run.controlProc, window, message, w, l);
  if (g_run.control &&
      (message == WM_LBUTTONUP || message == WM_MBUTTONUP || message == WM_RBUTTONUP || message == WM_MOUSEWHEEL))
    PrintCamera(*g_run.control);
  return result;
}

int g_leftPane = 0;

LRESULT HostProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_SIZE:
      // The control gets what is right of the pane: with a pane of 200 and a client area of 800 x
      // 600 it spans 200 to 800.
      if (g_run.site) g_run.site->Move(RECT{g_leftPane, 0, LOWORD(l), HIWORD(l)});
      return 0;
    case WM_CLOSE:
      // Not passed on to DefWindowProcW, which would destroy the window while the run still uses
      // it.
      PostQuitMessage(0);  // the control is shut down in order by the caller
      return 0;
    default:
      return DefWindowProcW(window, message, w, l);
  }
}

// SIGINT and SIGTERM, blocked in every thread, are taken here and turned
// into a message to the main thread.
void WatchSignals(DWORD mainThread) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Must come before the thread starts: new threads inherit the mask, and sigwait needs its
  // signals blocked, or their default action would end the process.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread([signals, mainThread] {
    for (int taken = 0; sigwait(&signals, &taken) == 0;) {
      // The flag goes up before the message is posted, so whoever takes the message finds it set.
      g_stopRequested = true;
      PostThreadMessageW(mainThread, kStopMessage, 0, 0);
    }
  }).detach();
}

}  // namespace

// Only stores the width; the control moves at the host's next WM_SIZE.
void SetLeftPane(int width) { g_leftPane = width; }

bool TakeWindowOption(int& argc, char** argv) {
  return examples::TakeFlag(argc, argv, "--window");
}

bool StartPresenting(const char* program) {
  const char* display = std::getenv("DISPLAY");
  std::string why;
  bool presenting = false;
  if (!display || !*display) {
    why = "DISPLAY is not set";
  } else {
#if KESTRANE_X11_PRESENTER
    // Signals are taken by a thread of their own: blocked first, so that
    // the presenter's thread inherits the blocked set.
    WatchSignals(GetCurrentThreadId());
    presenting = ks::ui::x11::Present(&why);
#else
    why = "this build has no X11 presenter: the X development files were missing";
#endif
  }
  if (!presenting) std::fprintf(stderr, "%s: --window needs an X display (%s)\n", program, why.c_str());
  return presenting;
}

void StopPresenting() {
#if KESTRANE_X11_PRESENTER
  ks::ui::x11::StopPresenting();
#endif
}

HWND CreateHostWindow(const std::string& title, int width, int height) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = HostProc;
  wc.lpszClassName = u"ExamplesHostWindow";
  // A second call fails because the class exists already. The result is ignored, as the class can
  // still be used.
  RegisterClassExW(&wc);
  RECT frame{0, 0, width, height};
  // Grows the rectangle so that the client area, not the whole window, is width by height. Left
  // and top may turn negative, hence the differences below.
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  return CreateWindowExW(0, u"ExamplesHostWindow", ks::ToUtf16(title).c_str(),
                         WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                         nullptr, nullptr, nullptr, nullptr);
}

bool StopRequested(const MSG* msg) { return g_stopRequested || (msg && msg->message == kStopMessage); }

namespace {

// The control's camera lines only when there is a 3D control.
int RunWindowOf(IOrbis* control, ks::ControlSite& site, [[maybe_unused]] HWND host) {
  g_run.control = control;
  g_run.site = &site;
  HWND window = site.ControlWindow();
  if (window) {
    // Saved before it is replaced, because WatchControl forwards every message to it.
    g_run.controlProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchControl));
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    SetFocus(window);
  }
#if KESTRANE_X11_PRESENTER
  ks::ui::x11::Sync();
  RECT client{};
  GetClientRect(host, &client);
  std::printf("window 0x%lx %ldx%ld\n", ks::ui::x11::XWindowOf(host), static_cast<long>(client.right),
              static_cast<long>(client.bottom));
  std::fflush(stdout);
#endif
  if (control) PrintCamera(*control);
  MSG msg;
  // The flag is tested before waiting, so a signal from before the loop does not block in
  // GetMessageW. That call gives 0 for WM_QUIT and -1 for an error, and both end the loop.
  while (!g_stopRequested && GetMessageW(&msg, nullptr, 0, 0) > 0 && msg.message != kStopMessage) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // Has to happen before g_run is cleared, or WatchControl would forward to a null procedure. The
  // window may be gone by now, hence IsWindow.
  if (window && IsWindow(window)) SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_run.controlProc));
  g_run = WindowRun{};
  return 0;
}

}  // namespace

int RunWindow(IOrbis& control, ks::ControlSite& site, HWND host) { return RunWindowOf(&control, site, host); }

int RunWindow(ks::ControlSite& site, HWND host) { return RunWindowOf(nullptr, site, host); }

}  // namespace examples
