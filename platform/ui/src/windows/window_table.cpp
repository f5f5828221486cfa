/*
 * Looks up windows, classes and thread queues in one process-wide table and works out where client
 * areas lie. The helpers ending in Locked rely on the caller holding the state mutex, while the
 * others take it themselves. That mutex is not recursive, so a function that locks must not be
 * called with it held. Each queue has its own mutex for its messages, and a thread's queue is
 * retired when the thread ends.
 */
#include "platform/ui/src/windows/window_table.h"

#include "platform/base/lasterror.h"
#include "platform/base/thread.h"

namespace ks::ui {

State& GetState() {
  // Never destroyed: windows of detached threads may outlive static
  // destruction order.
  static State* state = new State();
  return *state;
}

Window* FindLocked(HWND window) {
  auto& windows = GetState().windows;
  auto found = windows.find(window);
  return found == windows.end() ? nullptr : found->second.get();
}

Window* FindOrFailLocked(HWND window) {
  Window* found = FindLocked(window);
  if (!found) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return found;
}

std::shared_ptr<WindowClass> FindClassLocked(LPCWSTR nameOrAtom) {
  if (!nameOrAtom) return nullptr;
  for (auto& windowClass : GetState().classes) {
    // An atom arrives as a small integer in the pointer, so it must be told apart before the value
    // is read as a string. Names match without regard to case.
    if (IS_INTRESOURCE(nameOrAtom)) {
      if (windowClass->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(nameOrAtom))) return windowClass;
    } else if (ks::WCompareNoCase(windowClass->name, ks::WView(nameOrAtom)) == 0) {
      return windowClass;
    }
  }
  return nullptr;
}

bool Snapshot(HWND window, Window* copy) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  Window* found = FindLocked(window);
  if (!found) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  *copy = *found;
  return true;
}

std::shared_ptr<ThreadQueue> QueueOf(DWORD thread) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  auto& queue = state.queues[thread];
  if (!queue) {
    queue = std::make_shared<ThreadQueue>();
    queue->thread = thread;
  }
  return queue;
}

namespace {

// Holds the thread's queue for the thread's life and retires it at the end.
struct ThreadQueueHolder {
  std::shared_ptr<ThreadQueue> queue;

  ThreadQueueHolder() {
    const DWORD thread = GetCurrentThreadId();
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // Another thread may already have made this queue through QueueOf; keeping it preserves what
    // was posted before this thread first asked.
    auto& slot = state.queues[thread];
    // A queue left by an ended thread whose id came back is not this thread's.
    if (!slot || slot->gone) {
      slot = std::make_shared<ThreadQueue>();
      slot->thread = thread;
    }
    queue = slot;
  }
  ~ThreadQueueHolder() {
    std::deque<SentMessage*> pending;
    {
      std::lock_guard lock(queue->mutex);
      queue->gone = true;
      pending.swap(queue->sent);
    }
    // Replies go out after the queue's lock is released, because ReplySent locks the sender's
    // queue, which could be this same one.
    for (SentMessage* sent : pending) ReplySent(sent, 0);
  }
};

}  // namespace

std::shared_ptr<ThreadQueue> CurrentQueue() {
  thread_local ThreadQueueHolder holder;
  return holder.queue;
}

void ReplySent(SentMessage* sent, LRESULT result) {
  // Once `done` is seen the sender may drop the message from its stack, so this copy keeps the
  // mutex alive until the unlock.
  std::shared_ptr<ThreadQueue> sender = sent->sender;
  std::lock_guard lock(sender->mutex);
  sent->result = result;
  sent->done = true;
  sender->wake.notify_all();
}

std::shared_ptr<ThreadQueue> QueueOfWindow(HWND window) {
  DWORD thread = 0;
  {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    Window* found = FindLocked(window);
    if (!found) return nullptr;
    thread = found->thread;
  }
  return QueueOf(thread);
}

RECT FrameInsets(DWORD style, DWORD exStyle) {
  int border = 0;
  if (style & WS_THICKFRAME) border = 4;
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) border = 3;
  else if (style & WS_BORDER) border = 1;
  if (exStyle & WS_EX_CLIENTEDGE) border += 2;
  if (exStyle & WS_EX_STATICEDGE) border += 1;
  RECT insets{border, border, border, border};
  // WS_CAPTION is two bits, so both must be set. WS_OVERLAPPEDWINDOW with WS_EX_CLIENTEDGE gives 4
  // + 2 = 6 per side and 26 on top.
  if ((style & WS_CAPTION) == WS_CAPTION) insets.top += (exStyle & WS_EX_TOOLWINDOW) ? 16 : 20;
  return insets;
}

POINT ClientOrigin(const Window& window) {
  const RECT insets = FrameInsets(window.style, window.exStyle);
  return {window.rect.left + insets.left, window.rect.top + insets.top};
}

SIZE ClientSize(const Window& window) {
  const RECT insets = FrameInsets(window.style, window.exStyle);
  const LONG width = window.rect.right - window.rect.left - insets.left - insets.right;
  const LONG height = window.rect.bottom - window.rect.top - insets.top - insets.bottom;
  return {width > 0 ? width : 0, height > 0 ? height : 0};
}

POINT ClientOriginOnScreen(HWND window) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  POINT origin{0, 0};
  // Each rectangle is relative to its parent's client area, so the origins add up. An unknown
  // window yields {0, 0}.
  for (Window* at = FindLocked(window); at; at = at->parent ? FindLocked(at->parent) : nullptr) {
    const POINT own = ClientOrigin(*at);
    origin.x += own.x;
    origin.y += own.y;
  }
  return origin;
}

}  // namespace ks::ui
