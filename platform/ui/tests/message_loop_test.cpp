// The message loop: posting order, timers on the test clock, quitting,
// registered messages, messages between threads and the display back end
// told before a loop waits.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/thread.h"
#include "platform/ui/display_backend.h"
#include "platform/ui/idle_hooks.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

// Runs the thread's message loop against window procedures that record or answer what reaches
// them, with g_seen holding the timers and user messages in order of arrival. The fixture empties
// that record and makes a fresh window for each test, while the window class is registered once.
// Timer tests replace the clock and move it by hand. Tests with a second thread join it before
// reading the answer it wrote. A counting display back end and idle hooks show when a loop is
// about to wait.
std::vector<std::pair<UINT, WPARAM>> g_seen;
std::thread::id g_sendThread;

// Messages below WM_USER other than WM_TIMER are left out, so window creation and painting do not
// disturb the indices the tests check. WM_USER + 5 answers twice its wParam, which lets a sender
// prove that the procedure ran, and notes the thread it ran on.
LRESULT Recording(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_TIMER || m >= WM_USER) g_seen.emplace_back(m, wp);
  if (m == WM_USER + 5) {
    g_sendThread = std::this_thread::get_id();
    return static_cast<LRESULT>(wp * 2);
  }
  return DefWindowProcW(w, m, wp, lp);
}

class MessageLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    // A static initialiser runs once however many tests use the fixture; registering the same
    // class name again would fail.
    static bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = Recording;
      wc.lpszClassName = u"Recording";
      return RegisterClassExW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    g_seen.clear();
    window = CreateWindowExW(0, u"Recording", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  // A test that destroys the window itself must set this member to null, or a stale handle would
  // be destroyed here.
  void TearDown() override { DestroyWindow(window); }
  // Handles what is already due and returns, since PeekMessageW does not wait when the queue is
  // empty.
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  HWND window = nullptr;
};

TEST_F(MessageLoop, TimersFireOnlyWhenTheTestClockPassesTheirPeriod) {
  ks::TestClock clock;
  // The test clock is in place before SetTimer, so the period is measured from its time and not
  // from real time.
  ks::ScopedClock use(clock);
  ASSERT_NE(SetTimer(window, 7, 100, nullptr), 0u);
  Pump();
  EXPECT_TRUE(g_seen.empty());
  // At 99 of 100 milliseconds the timer is not yet due; the single millisecond added next reaches
  // the period exactly.
  clock.Advance(99);
  Pump();
  EXPECT_TRUE(g_seen.empty());
  clock.Advance(1);
  Pump();
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0], std::make_pair(WM_TIMER, WPARAM(7)));
  // These 350 milliseconds span three periods, yet the record grows only from one entry to two.
  clock.Advance(350);
  Pump();
  EXPECT_EQ(g_seen.size(), 2u) << "a late timer fires once, not once per missed period";
  EXPECT_TRUE(KillTimer(window, 7));
  clock.Advance(1000);
  Pump();
  EXPECT_EQ(g_seen.size(), 2u);
  EXPECT_FALSE(KillTimer(window, 7));
}

TEST_F(MessageLoop, GetMessageWaitsForATimerWithoutSleeping) {
  ks::TestClock clock;
  ks::ScopedClock use(clock);
  SetTimer(window, 1, 500, nullptr);
  std::atomic<bool> taken{false};
  // The test clock stands still by itself, so without this thread GetMessageW would wait forever.
  // Five steps of 100 make the 500 millisecond timer due.
  std::thread mover([&] {
    // Moves time from outside until the waiting loop has taken the timer.
    while (!taken) {
      clock.Advance(100);
      std::this_thread::yield();
    }
  });
  MSG msg;
  const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
  // Must come before the join, because the mover loops until it sees the flag.
  taken = true;
  mover.join();
  ASSERT_GT(got, 0);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  KillTimer(window, 1);
}

TEST_F(MessageLoop, PostedMessagesComeInOrderAndQuitEndsTheLoop) {
  PostMessageW(window, WM_USER + 1, 1, 0);
  PostMessageW(window, WM_USER + 2, 2, 0);
  PostQuitMessage(3);
  MSG msg;
  int count = 0;
  // GetMessageW returns 0 for WM_QUIT, so the quit is not counted, but msg still holds it with the
  // exit code 3 in wParam.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageW(&msg);
    ++count;
  }
  EXPECT_EQ(count, 2);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(g_seen[0].first, WM_USER + 1);
  EXPECT_EQ(g_seen[1].first, WM_USER + 2);
}

TEST_F(MessageLoop, DestroyedWindowsLoseTheirQueuedMessagesAndTimers) {
  HWND doomed = CreateWindowExW(0, u"Recording", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  PostMessageW(doomed, WM_USER + 9, 0, 0);
  SetTimer(doomed, 3, 10, nullptr);
  // The window goes before anything is pumped, so its posted message is still in the queue at that
  // moment.
  DestroyWindow(doomed);
  ks::TestClock clock;
  ks::ScopedClock use(clock);
  clock.Advance(100);
  Pump();
  EXPECT_TRUE(g_seen.empty());
}

TEST_F(MessageLoop, RegisteredMessagesAreSharedByNameWithoutCase) {
  const UINT a = RegisterWindowMessageW(u"VelDialogModelessActive");
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageW(u"veldialogmodelessactive"), a);
  EXPECT_NE(RegisterWindowMessageW(u"Other"), a);
  EXPECT_EQ(RegisterWindowMessageW(u""), 0u);
}

TEST_F(MessageLoop, OtherThreadsPostAndSendThroughTheOwnersLoop) {
  LRESULT answer = 0;
  std::thread worker([&] {
    PostMessageW(window, WM_USER + 1, 10, 0);
    // Blocks the worker until the main thread's loop has run Recording, which turns 21 into 42.
    // The post after it can therefore only be queued once the send is answered, and it serves as
    // the end mark for the loop below.
    answer = SendMessageW(window, WM_USER + 5, 21, 0);
    PostMessageW(window, WM_USER + 2, 0, 0);
  });
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageW(&msg);
    if (msg.message == WM_USER + 2) break;
  }
  worker.join();
  EXPECT_EQ(answer, 42);
  // The sent message is recorded too, though the loop never dispatches it itself. Only the last
  // place is checked, because a send may overtake an earlier post.
  ASSERT_EQ(g_seen.size(), 3u);
  EXPECT_EQ(g_sendThread, std::this_thread::get_id()) << "the sent message ran on the window's thread";
  EXPECT_EQ(g_seen[2].first, WM_USER + 2) << "the post after the send comes last";
}

// Two windows of two threads that send to each other.
HWND g_peer = nullptr;
LRESULT PingPong(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  // The nested send must be answered by a thread that is itself blocked in a send. With 21 it
  // passes on 22, gets 220 back and returns 221.
  if (m == WM_USER + 7) return SendMessageW(g_peer, WM_USER + 8, wp + 1, 0) + 1;
  if (m == WM_USER + 8) return static_cast<LRESULT>(wp * 10);
  return DefWindowProcW(w, m, wp, lp);
}

TEST_F(MessageLoop, TwoThreadsSendingToEachOtherBothFinish) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = PingPong;
  wc.lpszClassName = u"PingPong";
  RegisterClassExW(&wc);
  HWND mine = CreateWindowExW(0, u"PingPong", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  LRESULT answer = 0;
  std::thread worker([&] {
    HWND theirs = CreateWindowExW(0, u"PingPong", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Set before the send, since the main thread reads it while handling WM_USER + 7.
    g_peer = theirs;
    // Handled on the main thread, which sends back to this thread meanwhile.
    answer = SendMessageW(mine, WM_USER + 7, 21, 0);
    PostMessageW(mine, WM_USER + 2, 0, 0);
    // A window has to be destroyed on the thread that created it, so the worker does this before
    // it ends.
    DestroyWindow(theirs);
  });
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageW(&msg);
    if (msg.message == WM_USER + 2) break;
  }
  worker.join();
  EXPECT_EQ(answer, 221);
  DestroyWindow(mine);
}

TEST_F(MessageLoop, ASendWhoseWindowOrThreadGoesAwayAnswersZero) {
  // The window is destroyed while the send waits for its thread's loop.
  std::atomic<bool> sending{false};
  // Starts away from zero, so the zero expected later can only have come from the send.
  LRESULT answer = -1;
  std::thread sender([&] {
    sending = true;
    answer = SendMessageW(window, WM_USER + 5, 21, 0);
  });
  while (!sending) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let the send queue up
  // This thread has not pumped since the send was queued, so the procedure cannot have run.
  // Destroying the window has to release the waiting sender, or the join would hang.
  DestroyWindow(window);
  window = nullptr;
  sender.join();
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(g_seen.empty()) << "the message never ran";

  // A window whose thread ended.
  HWND orphan = nullptr;
  std::thread owner([&] {
    orphan = CreateWindowExW(0, u"Recording", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  });
  owner.join();
  // The handle still names a window, but no loop is left to answer for it, so the send must return
  // instead of waiting.
  ASSERT_TRUE(IsWindow(orphan));
  EXPECT_EQ(SendMessageW(orphan, WM_USER + 5, 21, 0), 0);
}

// Counts how often a loop said it was about to wait.
class IdleCounting final : public ks::ui::DisplayBackend {
 public:
  IdleCounting() { ks::ui::SetDisplayBackend(this); }
  // Unregisters before the object goes, so that no later loop calls into a dead back end.
  ~IdleCounting() override { ks::ui::SetDisplayBackend(nullptr); }
  void WindowCreated(HWND) override {}
  void WindowDestroyed(HWND) override {}
  void WindowChanged(HWND) override {}
  void WindowPainted(HWND) override {}
  void Idle() override { ++idles; }
  // Atomic because helper threads poll it while the loop's thread counts.
  std::atomic<int> idles{0};
};

// What a back end keeps back while a message is handled (a press's pointer
// grab) goes out when the loop has nothing left and waits.
TEST_F(MessageLoop, TheDisplayBackEndHearsOfEveryWaitAndOfNothingElse) {
  IdleCounting backend;
  MSG msg;
  PostMessageW(window, WM_USER + 1, 0, 0);
  while (GetMessageW(&msg, nullptr, 0, 0) > 0 && msg.message != WM_USER + 1) DispatchMessageW(&msg);
  PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
  EXPECT_EQ(backend.idles, 0) << "a message was there, and PeekMessage does not wait";
  std::thread poster([&] {
    // Posts only after a wait was reported, or after about five seconds at most. A back end that
    // is never told then fails the check below instead of hanging the test.
    for (int i = 0; i < 500 && backend.idles == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    PostMessageW(window, WM_USER + 2, 0, 0);
  });
  while (GetMessageW(&msg, nullptr, 0, 0) > 0 && msg.message != WM_USER + 2) DispatchMessageW(&msg);
  poster.join();
  EXPECT_GE(backend.idles, 1) << "GetMessage waited without telling the back end";
  const int before = backend.idles;
  PostMessageW(window, WM_USER + 3, 0, 0);
  std::thread waker([&] {
    for (int i = 0; i < 500 && backend.idles == before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    PostMessageW(window, WM_USER + 4, 0, 0);
  });
  Pump();  // takes WM_USER + 3
  // Pump has just emptied the queue and the waker holds its post back until the count rises, so
  // this call really has to wait.
  WaitMessage();
  waker.join();
  EXPECT_GT(backend.idles, before) << "WaitMessage waited without telling the back end";
  // Takes WM_USER + 4, which WaitMessage leaves in the queue, so it does not reach the next test.
  Pump();
}

}  // namespace

namespace {

TEST(IdleHooks, RunBeforeTheLoopWaitsAndAWakeFromAnotherThreadRunsThemAgain) {
  int runs = 0;
  std::atomic<bool> woken{false};
  const int hook = ks::ui::AddIdleHook([&] {
    ++runs;
    if (woken) PostQuitMessage(0);
    return ks::kNoDeadline;
  });
  // Taken here because inside the waker the same call would name the waker's own thread.
  const DWORD self = GetCurrentThreadId();
  std::thread waker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The flag is set before the wake. The other way round, the hook could run, see false and let
    // the loop go back to waiting with nobody left to wake it.
    woken = true;
    ks::ui::WakeThreadLoop(self);
  });
  MSG msg;
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE) << "the hook's quit ends the loop";
  waker.join();
  // One run comes before the first wait and one after the wake; more are allowed.
  EXPECT_GE(runs, 2);
  ks::ui::RemoveIdleHook(hook);
  // Gives the next GetMessageW something to return, as the hook that could post a quit is gone.
  PostThreadMessageW(self, WM_USER, 0, 0);
  const int before = runs;
  GetMessageW(&msg, nullptr, 0, 0);
  EXPECT_EQ(runs, before) << "a removed hook runs no more";
}

}  // namespace
