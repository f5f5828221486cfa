// Per-thread message queues, sending across threads, the message loop calls
// and timers on the injectable clock.
#include "platform/ui/message_queue.h"

#include <algorithm>
#include <atomic>

#include "platform/base/clock.h"
#include "platform/base/lasterror.h"
#include "platform/base/thread.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/display_backend.h"
#include "platform/ui/idle_hooks.h"
#include "platform/ui/input_state.h"
#include "platform/ui/messages.h"
#include "platform/ui/src/windows/window_table.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

using namespace ks::ui;

namespace {

// Shortest period, in clock ticks, that SetTimer grants: a request for 1 becomes 10.
constexpr UINT kMinimumTimerPeriod = 10;

// A range of 0 to 0 means no filter, so it accepts each message number; otherwise both ends are
// included.
bool InRange(UINT message, UINT low, UINT high) {
  return (low == 0 && high == 0) || (message >= low && message <= high);
}

// IsChild takes the state lock, and Fetch calls this with a queue lock held. The order is
// therefore queue lock first, then state lock; code holding the state lock must not go on to take
// a queue lock.
bool ForFilter(HWND target, HWND filter) { return !filter || target == filter || IsChild(filter, target); }

// Runs the messages other threads sent to this one.
void DeliverSentMessages(const std::shared_ptr<ThreadQueue>& queue) {
  for (;;) {
    SentMessage* sent = nullptr;
    {
      std::lock_guard lock(queue->mutex);
      if (queue->sent.empty()) return;
      // The entry lives on the stack of the sender, which is blocked in SendMessageW until the
      // answer arrives, so it must not be touched after ReplySent.
      sent = queue->sent.front();
      queue->sent.pop_front();
    }
    // The lock is released by now, so the window procedure may itself post, send or run a message
    // loop. SendMessageW finds the window on this thread and calls its procedure directly; a
    // window destroyed in the meantime answers 0.
    ReplySent(sent, SendMessageW(sent->msg.hwnd, sent->msg.message, sent->msg.wParam, sent->msg.lParam));
  }
}

// A visible window of this thread that waits for WM_PAINT.
HWND WindowToPaint(HWND filter) {
  const DWORD thread = GetCurrentThreadId();
  std::vector<HWND> candidates;
  {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    for (auto& [handle, window] : state.windows)
      if (window->thread == thread && window->invalid && !window->destroying) candidates.push_back(handle);
  }
  // Sorting makes the choice independent of the table's order: the lowest handle, which is the
  // oldest window, paints first.
  std::sort(candidates.begin(), candidates.end());
  // These tests run after the state lock is released, as IsChild takes it again.
  for (HWND window : candidates)
    if (IsWindowVisible(window) && ForFilter(window, filter)) return window;
  return nullptr;
}

MSG Make(HWND window, UINT message, WPARAM w, LPARAM l) {
  MSG msg{};
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = w;
  msg.lParam = l;
  // The message time keeps the low 32 bits of the clock, while timer deadlines stay in 64 bits and
  // do not wrap with it.
  msg.time = static_cast<DWORD>(ks::CurrentClock().Ticks());
  return msg;
}

// One attempt to retrieve a message. On failure `nextDue` is the earliest
// timer deadline and `seen` the queue's change count before looking.
bool Fetch(const std::shared_ptr<ThreadQueue>& queue, MSG* out, HWND filter, UINT low, UINT high, bool remove,
           uint64_t* nextDue, uint64_t* seen) {
  {
    // The count is read before anything is looked at, so a change made while the steps below run
    // differs from `seen` and keeps Wait from sleeping over it.
    std::lock_guard lock(queue->mutex);
    *seen = queue->changes;
  }
  DeliverSentMessages(queue);
  {
    std::lock_guard lock(queue->mutex);
    // Posted messages go out in the order they came, but a filter may pass over earlier ones,
    // which keep their place.
    for (auto at = queue->posted.begin(); at != queue->posted.end(); ++at) {
      if (!InRange(at->message, low, high)) continue;
      if (!ForFilter(at->hwnd, filter)) continue;
      *out = *at;
      if (remove) queue->posted.erase(at);
      return true;
    }
    // Quit is a flag, not a queued message, so it shows only once no posted message matches. The
    // message range does not hide it, but a window filter does.
    if (queue->quit && !filter) {
      *out = Make(nullptr, WM_QUIT, static_cast<WPARAM>(queue->quitCode), 0);
      if (remove) queue->quit = false;
      return true;
    }
  }
  // Painting comes after posted messages and before timers. Nothing is taken off here even when
  // `remove` is set: the window is reported again for as long as it stays marked invalid.
  if (InRange(WM_PAINT, low, high))
    if (HWND window = WindowToPaint(filter)) {
      *out = Make(window, WM_PAINT, 0, 0);
      return true;
    }
  if (InRange(WM_TIMER, low, high)) {
    const uint64_t now = ks::CurrentClock().Ticks();
    std::lock_guard lock(queue->mutex);
    *nextDue = ks::kNoDeadline;
    for (Timer& timer : queue->timers) {
      if (filter && timer.window != filter) continue;
      if (timer.due <= now) {
        *out = Make(timer.window, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.proc));
        // The next deadline counts from now, not from the missed one, so late ticks merge. With a
        // period of 10 and a deadline of 100, a fetch at 137 gives one WM_TIMER and a new deadline
        // of 147.
        if (remove) timer.due = now + timer.period;
        return true;
      }
      *nextDue = std::min(*nextDue, timer.due);
    }
  }
  return false;
}

// The thread's idle hooks, once each; the earliest deadline they answer.
uint64_t RunIdleHooks(const std::shared_ptr<ThreadQueue>& queue) {
  uint64_t due = ks::kNoDeadline;
  // A hook that runs a message loop gets back here through Wait; the flag stops the hooks from
  // nesting. The hook list needs no lock, since AddIdleHook and RemoveIdleHook change only the
  // calling thread's own list.
  if (queue->inIdleHooks || queue->idleHooks.empty()) return due;
  queue->inIdleHooks = true;
  const auto hooks = queue->idleHooks;  // a hook may add or remove hooks
  for (const auto& [id, hook] : hooks) due = std::min(due, hook());
  queue->inIdleHooks = false;
  return due;
}

void Wait(const std::shared_ptr<ThreadQueue>& queue, uint64_t nextDue, uint64_t seen) {
  // The backend and the hooks run before the queue is locked, so they are free to post to it. What
  // they post shows up in the check below.
  if (ks::ui::DisplayBackend* backend = ks::ui::CurrentDisplayBackend()) backend->Idle();
  nextDue = std::min(nextDue, RunIdleHooks(queue));
  std::unique_lock lock(queue->mutex);
  // Returning early is harmless, because GetMessageW simply fetches again. The test and the sleep
  // share one lock, so no change can slip in between them.
  if (queue->changes != seen || !queue->sent.empty()) return;
  ks::CurrentClock().WaitUntil(lock, queue->wake, nextDue);
}

bool PostTo(const std::shared_ptr<ThreadQueue>& queue, const MSG& msg) {
  std::lock_guard lock(queue->mutex);
  queue->posted.push_back(msg);
  queue->Changed();
  return true;
}

// The cursor where it stood as the message was taken, for GetMessagePos;
// the message carries it too.
void NoteMessagePos(ThreadQueue& queue, MSG& msg) {
  GetCursorPos(&msg.pt);
  queue.lastMessagePos = msg.pt;
}

}  // namespace

BOOL PostMessageW(HWND window, UINT message, WPARAM w, LPARAM l) {
  // Without a window this becomes a message to the calling thread, with a null hwnd;
  // DispatchMessageW passes such messages to no window procedure.
  if (!window) return PostThreadMessageW(GetCurrentThreadId(), message, w, l);
  auto queue = QueueOfWindow(window);
  if (!queue) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return PostTo(queue, Make(window, message, w, l)) ? TRUE : FALSE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM w, LPARAM l) {
  return PostTo(QueueOf(threadId), Make(nullptr, message, w, l)) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) {
  auto queue = CurrentQueue();
  std::lock_guard lock(queue->mutex);
  // Messages posted before or after this call are still delivered first if they match. A second
  // call before the quit is taken replaces the exit code.
  queue->quit = true;
  queue->quitCode = exitCode;
  queue->Changed();
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM w, LPARAM l) {
  WNDPROC proc = nullptr;
  DWORD thread = 0;
  {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    Window* found = FindLocked(window);
    if (!found) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    // Procedure and thread are copied out so that the state lock is free while the procedure runs.
    proc = found->proc;
    thread = found->thread;
  }
  if (thread == GetCurrentThreadId()) return CallWindowProcW(proc, window, message, w, l);
  // Another thread's window: its loop runs the message while we wait, and
  // we run what is sent to us meanwhile (two threads may send to each other).
  auto own = CurrentQueue();
  auto target = QueueOf(thread);
  // The target's queue holds a pointer to this local, so once it is pushed the function may return
  // only after `done` is set.
  SentMessage sent;
  sent.msg = Make(window, message, w, l);
  sent.sender = own;
  {
    std::lock_guard lock(target->mutex);
    // A thread whose queue is gone will never run the message, so waiting would not end.
    if (target->gone) return 0;
    target->sent.push_back(&sent);
    target->Changed();
  }
  for (;;) {
    DeliverSentMessages(own);
    std::unique_lock lock(own->mutex);
    if (sent.done) return sent.result;
    // Wake-ups for posted messages or timers only cause another round; those messages stay queued
    // until this thread fetches them.
    if (own->sent.empty()) own->wake.wait(lock);
  }
}

BOOL GetMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
  if (!msg || (window && !IsWindow(window))) {
    // The result has three cases: -1 for bad arguments, 0 for WM_QUIT and 1 for other messages. A
    // loop that tests only for non-zero also goes on after -1.
    SetLastError(msg ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return -1;
  }
  auto queue = CurrentQueue();
  uint64_t nextDue = ks::kNoDeadline, seen = 0;
  while (!Fetch(queue, msg, window, filterMin, filterMax, true, &nextDue, &seen)) Wait(queue, nextDue, seen);
  queue->lastMessageTime = msg->time;
  ks::ui::NoteDeliveredInput(*msg);
  NoteMessagePos(*queue, *msg);
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
  if (!msg) return FALSE;
  auto queue = CurrentQueue();
  uint64_t nextDue = ks::kNoDeadline, seen = 0;
  if (!Fetch(queue, msg, window, filterMin, filterMax, remove & PM_REMOVE, &nextDue, &seen)) return FALSE;
  // A mere look leaves these records alone, so GetMessageTime and GetMessagePos describe the last
  // message actually taken.
  if (remove & PM_REMOVE) {
    queue->lastMessageTime = msg->time;
    ks::ui::NoteDeliveredInput(*msg);
    NoteMessagePos(*queue, *msg);
  }
  return TRUE;
}

BOOL WaitMessage() {
  auto queue = CurrentQueue();
  MSG msg;
  uint64_t nextDue = ks::kNoDeadline, seen = 0;
  // It waits at most once and may return with nothing to fetch, for example after WakeThreadLoop,
  // so callers must look again.
  if (!Fetch(queue, &msg, nullptr, 0, 0, false, &nextDue, &seen)) Wait(queue, nextDue, seen);
  return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN) return FALSE;
  const WPARAM key = msg->wParam;
  WCHAR character = 0;
  // If the backend knows the key, its answer is final: a character of 0 means the key types
  // nothing, and the table below is not tried.
  if (ks::ui::DisplayBackend* backend = ks::ui::CurrentDisplayBackend(); backend && backend->KeyCharacter(*msg, &character))
    return character ? PostMessageW(msg->hwnd, WM_CHAR, character, msg->lParam) : FALSE;
  // Fallback without a backend answer. Shift is not consulted, so letters come out in lower case:
  // 'A' (0x41) gives 'a' (0x61).
  if (key == VK_RETURN) character = u'\r';
  else if (key == VK_ESCAPE) character = 0x1B;
  else if (key == VK_BACK) character = 0x08;
  else if (key == VK_TAB) character = u'\t';
  else if (key == VK_SPACE) character = u' ';
  else if (key >= '0' && key <= '9') character = static_cast<WCHAR>(key);
  else if (key >= 'A' && key <= 'Z') character = static_cast<WCHAR>(key - 'A' + 'a');
  if (!character) return FALSE;
  return PostMessageW(msg->hwnd, WM_CHAR, character, msg->lParam);
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  // Fetch puts the timer's callback in lParam. This test precedes the one for a null hwnd because
  // thread timers have a callback but no window.
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(ks::CurrentClock().Ticks()));
    return 0;
  }
  if (!msg->hwnd) return 0;
  return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

UINT RegisterWindowMessageW(LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  // Names are folded to upper case, so spellings that differ only in case share one number.
  const ks::wstring key = ks::WToUpper(ks::WView(name));
  auto found = state.registeredMessages.find(key);
  if (found != state.registeredMessages.end()) return found->second;
  // Numbers follow the table's size: the first name gets 0xC000, the second 0xC001. Removing an
  // entry would make a later name repeat a number in use.
  const UINT id = 0xC000 + static_cast<UINT>(state.registeredMessages.size());
  state.registeredMessages.emplace(key, id);
  return id;
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  // The timer goes to the queue of the window's own thread, so it fires there even when another
  // thread sets it.
  auto queue = window ? QueueOfWindow(window) : CurrentQueue();
  if (!queue) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const UINT period = std::max(elapse, kMinimumTimerPeriod);
  const uint64_t due = ks::CurrentClock().Ticks() + period;
  std::lock_guard lock(queue->mutex);
  if (!window) {
    auto taken = [&](UINT_PTR candidate) {
      return std::any_of(queue->timers.begin(), queue->timers.end(),
                         [&](const Timer& t) { return !t.window && t.id == candidate; });
    };
    // For a thread timer the given id counts only if it names a running one, which is then
    // replaced. Otherwise the counter moves on to the next number that is not taken.
    if (id == 0 || !taken(id)) {
      do id = ++queue->nextThreadTimer;
      while (taken(id));
    }
  }
  for (Timer& timer : queue->timers)
    if (timer.window == window && timer.id == id) {
      // Setting a running timer again restarts it: period 50 set at 100 and again at 120 is due at
      // 170, not 150.
      timer = Timer{window, id, period, due, proc};
      queue->Changed();
      return window ? (id ? id : 1) : id;
    }
  queue->timers.push_back(Timer{window, id, period, due, proc});
  queue->Changed();
  return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  auto queue = window ? QueueOfWindow(window) : CurrentQueue();
  if (!queue) return FALSE;
  std::lock_guard lock(queue->mutex);
  const size_t removed = std::erase_if(queue->timers, [&](const Timer& t) { return t.window == window && t.id == id; });
  // A WM_TIMER already retrieved but not dispatched is dropped too.
  std::erase_if(queue->posted, [&](const MSG& m) { return m.message == WM_TIMER && m.hwnd == window && m.wParam == id; });
  // Waking the thread makes it work out its deadline afresh without the removed timer.
  queue->Changed();
  return removed ? TRUE : FALSE;
}

DWORD GetMessageTime() { return CurrentQueue()->lastMessageTime; }

// Packs x into the low word and y into the high word, so (3, 5) gives 0x00050003. A coordinate of
// -1 is stored as 0xFFFF, so callers must read each half as signed.
DWORD GetMessagePos() {
  const POINT pt = CurrentQueue()->lastMessagePos;
  return static_cast<DWORD>(static_cast<WORD>(pt.x)) | static_cast<DWORD>(static_cast<WORD>(pt.y)) << 16;
}

namespace ks::ui {

void ForgetWindowMessages(HWND window) {
  // The owning queue is found through the window, so DestroyOne calls this while the window is
  // still in the table.
  auto queue = QueueOfWindow(window);
  if (!queue) return;
  std::vector<SentMessage*> unanswered;
  {
    std::lock_guard lock(queue->mutex);
    std::erase_if(queue->posted, [&](const MSG& m) { return m.hwnd == window; });
    std::erase_if(queue->timers, [&](const Timer& t) { return t.window == window; });
    std::erase_if(queue->sent, [&](SentMessage* sent) {
      if (sent->msg.hwnd != window) return false;
      // The senders stay blocked until answered, so these pointers remain valid after the lock is
      // released.
      unanswered.push_back(sent);
      return true;
    });
    queue->Changed();
  }
  // Sends to a window that went away answer 0.
  for (SentMessage* sent : unanswered) ReplySent(sent, 0);
}

}  // namespace ks::ui

namespace ks::ui {

// The hook joins the calling thread's list and runs when that thread is about to wait. It returns
// the tick by which the thread must wake again, or kNoDeadline. Ids are unique across threads.
int AddIdleHook(IdleHook hook) {
  static std::atomic<int> nextId{1};
  const int id = nextId++;
  CurrentQueue()->idleHooks.emplace_back(id, std::move(hook));
  return id;
}

// Works only on the thread that added the hook. During a pass over the hooks the running copy is
// unaffected, so a hook removed there may still be called once more.
void RemoveIdleHook(int id) {
  auto& hooks = CurrentQueue()->idleHooks;
  std::erase_if(hooks, [id](const auto& entry) { return entry.first == id; });
}

void WakeThreadLoop(DWORD threadId) {
  auto queue = QueueOf(threadId);
  std::lock_guard lock(queue->mutex);
  // The changed count ends the wait, after which the thread fetches again and, if it finds
  // nothing, runs its idle hooks anew.
  queue->Changed();
}

}  // namespace ks::ui
