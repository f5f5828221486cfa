/*
 * Carries a signal out of its handler to the UI thread through a non-blocking pipe, which a thread
 * timer polls.
 */
#include "app/src/exe/signal_close.h"

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace kestrane {
namespace {

int g_signalPipe[2] = {-1, -1};
std::function<HWND()> g_frame;

void OnCloseSignal(int) {
  const int saved = errno;
  const char byte = 1;
  // A full pipe may refuse the byte without harm, since the bytes already waiting report the
  // signal. errno is restored for the code that was interrupted.
  [[maybe_unused]] const ssize_t written = write(g_signalPipe[1], &byte, 1);
  errno = saved;
}

void PollCloseSignals(HWND, UINT, UINT_PTR, DWORD) {
  char bytes[16];
  bool signalled = false;
  while (read(g_signalPipe[0], bytes, sizeof bytes) > 0) signalled = true;
  if (!signalled) return;
  HWND frame = g_frame ? g_frame() : nullptr;
  if (frame && IsWindow(frame)) PostMessageW(frame, WM_CLOSE, 0, 0);
  else PostQuitMessage(0);
}

}  // namespace

bool CloseOnSignals(std::function<HWND()> frame) {
  // A second call keeps the first pipe and replaces only the frame function. The pipe must exist
  // before the handlers that write to it.
  if (g_signalPipe[0] < 0 && pipe2(g_signalPipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  g_frame = std::move(frame);
  struct sigaction action {};
  action.sa_handler = OnCloseSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (sigaction(SIGTERM, &action, nullptr) != 0 || sigaction(SIGINT, &action, nullptr) != 0) return false;
  return SetTimer(nullptr, 0, kSignalPollPeriod, &PollCloseSignals) != 0;
}

}  // namespace kestrane
