// The windows, classes and thread queues of the process.
//
// One mutex guards the tables; it is never held while a window procedure
// runs, so procedures may call back into the layer. A Window belongs to its
// creating thread: only that thread changes it, other threads only post to
// it and look it up.
#pragma once

#include <condition_variable>
#include <functional>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/ui/styles.h"
#include "platform/ui/window_types.h"

typedef struct _cairo_surface cairo_surface_t;

namespace ks::ui {

struct WindowClass {
  ks::wstring name;
  ks::wstring menuName;
  WNDCLASSEXW info{};  // lpszClassName points into `name`
  ATOM atom = 0;
  int windows = 0;  // windows of the class still alive
};

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> windowClass;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // child windows
  HWND owner = nullptr;   // top-level windows
  std::vector<HWND> children;  // creation order = tab order
  RECT rect{};  // child: in the parent's client coordinates; top-level: screen
  ks::wstring text;
  LONG_PTR userData = 0;
  LONG_PTR id = 0;
  HINSTANCE instance = nullptr;
  std::map<int, LONG_PTR> extra;  // window extra bytes, by offset
  DWORD thread = 0;
  bool destroying = false;
  // Show state and the rectangle to restore to.
  int showState = SW_SHOWNORMAL;
  RECT normalRect{};
  POINT minPosition{-1, -1};
  POINT maxPosition{-1, -1};
  // Painting.
  bool invalid = false;
  bool erase = false;
  RECT update{};
  cairo_surface_t* surface = nullptr;
  // WM_SETICON's icons (an HICON as a pointer-sized value).
  LONG_PTR bigIcon = 0, smallIcon = 0;
};

struct Timer {
  HWND window;
  UINT_PTR id;
  UINT period;
  uint64_t due;
  TIMERPROC proc;
};

struct ThreadQueue;

// A message sent from another thread: it lives on the sender's stack until
// `done`, which the receiver sets under the sender's queue mutex.
struct SentMessage {
  MSG msg{};
  LRESULT result = 0;
  bool done = false;
  std::shared_ptr<ThreadQueue> sender;
};

// The message queue and input state of one thread.
struct ThreadQueue {
  DWORD thread = 0;
  std::mutex mutex;
  std::condition_variable wake;
  uint64_t changes = 0;  // bumped on every post, send, invalidation and timer change
  std::deque<MSG> posted;
  std::deque<SentMessage*> sent;
  bool gone = false;  // the thread has ended: sends to it answer 0
  std::vector<Timer> timers;
  UINT_PTR nextThreadTimer = 0x7FFF;
  bool quit = false;
  int quitCode = 0;
  DWORD lastMessageTime = 0;
  POINT lastMessagePos{};
  // Input state, read and written by the owning thread only.
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  HCURSOR cursor = nullptr;
  // Idle hooks (idle_hooks.h), run by the owning thread only.
  std::vector<std::pair<int, std::function<uint64_t()>>> idleHooks;
  bool inIdleHooks = false;

  void Changed() {
    ++changes;
    wake.notify_all();
  }
};

struct State {
  std::mutex mutex;
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  std::vector<std::shared_ptr<WindowClass>> classes;
  std::map<ks::wstring, UINT> registeredMessages;  // by upper-case name
  std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> queues;
  uintptr_t nextHandle = 0x10010;
  ATOM nextAtom = 0xC100;
  HWND foreground = nullptr;
  POINT cursorPos{0, 0};
};

State& GetState();

// Lookups; the state mutex must be held.
Window* FindLocked(HWND window);
// FindLocked that sets ERROR_INVALID_WINDOW_HANDLE when there is no such window.
Window* FindOrFailLocked(HWND window);
std::shared_ptr<WindowClass> FindClassLocked(LPCWSTR nameOrAtom);

// A snapshot copy of one window's fields (no lock needed afterwards); false
// with ERROR_INVALID_WINDOW_HANDLE when it does not exist.
bool Snapshot(HWND window, Window* copy);
// Runs `look` on the window under the lock, without copying it (the hot
// reads: a field, the client size); false with ERROR_INVALID_WINDOW_HANDLE
// when it does not exist. `look` must not call back into the layer.
template <class F>
bool Inspect(HWND window, F look) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  const Window* found = FindOrFailLocked(window);
  if (!found) return false;
  look(*found);
  return true;
}
// Runs `change` on the window under the lock; false when it does not exist.
template <class F>
bool Modify(HWND window, F change) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  Window* found = FindLocked(window);
  if (!found) return false;
  change(*found);
  return true;
}

// The queue of a thread, made on first use.
std::shared_ptr<ThreadQueue> QueueOf(DWORD thread);
// The calling thread's queue; when the thread ends, the queue is marked gone
// and the messages still sent to it are answered 0.
std::shared_ptr<ThreadQueue> CurrentQueue();
// Answers a sent message and wakes its sender.
void ReplySent(SentMessage* sent, LRESULT result);
// The queue of the thread a window belongs to; null for a bad window.
std::shared_ptr<ThreadQueue> QueueOfWindow(HWND window);

// Registers the Button, Static, Edit and dialog classes once.
void EnsureBuiltinClasses();

// Non-client frame widths of a style.
RECT FrameInsets(DWORD style, DWORD exStyle);
// The client rectangle's origin in the parent's client coordinates (screen
// for top-level windows) and the client size.
POINT ClientOrigin(const Window& window);
SIZE ClientSize(const Window& window);
// The screen position of the client area's top-left corner.
POINT ClientOriginOnScreen(HWND window);

// Gives the window a surface of its client size, keeping what fits of the
// old one.
void ResizeSurface(HWND window);
// Drops timers and queued messages of a window being destroyed.
void ForgetWindowMessages(HWND window);
// Clears focus, capture and activation held by a window being destroyed.
void ForgetWindowInput(HWND window);

}  // namespace ks::ui
