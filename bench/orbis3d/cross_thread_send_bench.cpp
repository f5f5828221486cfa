// A message sent to a window of another thread and answered, against the
// same hand-off done with two condition variables by the same two threads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "bench/common/brief_run.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

constexpr UINT kPing = WM_USER + 1;
constexpr UINT kPingPongRun = WM_USER + 2;  // wParam: round trips; lParam: the PingPong

// The same hand-off without the window layer: one condition variable per
// direction, as each thread queue has its own.
struct PingPong {
  std::mutex mutex;
  std::condition_variable toReceiver, toSender;
  bool pinged = false;

  void Ping() {
    std::unique_lock lock(mutex);
    pinged = true;
    toReceiver.notify_one();
    toSender.wait(lock, [&] { return !pinged; });
  }
  void Answer(int64_t times) {
    for (int64_t i = 0; i < times; ++i) {
      std::unique_lock lock(mutex);
      toReceiver.wait(lock, [&] { return pinged; });
      pinged = false;
      toSender.notify_one();
    }
  }
};

LRESULT ReceiverProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == kPing) return 1;
  if (message == kPingPongRun) {
    reinterpret_cast<PingPong*>(l)->Answer(static_cast<int64_t>(w));
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

// A thread with a window and a message loop, until WM_QUIT.
class Receiver {
 public:
  Receiver() {
    std::mutex ready;
    std::condition_variable made;
    thread_ = std::thread([&] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = ReceiverProc;
      wc.lpszClassName = u"BenchReceiver";
      RegisterClassExW(&wc);
      HWND window = CreateWindowExW(0, u"BenchReceiver", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                    nullptr);
      {
        std::lock_guard lock(ready);
        window_ = window;
        made.notify_one();
      }
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
      DestroyWindow(window);
    });
    std::unique_lock lock(ready);
    made.wait(lock, [&] { return window_ != nullptr; });
  }
  ~Receiver() {
    PostMessageW(window_, WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND Window() const { return window_; }

 private:
  std::thread thread_;
  HWND window_ = nullptr;
};

void BM_CrossThreadSend(benchmark::State& state) {
  Receiver receiver;
  HWND window = receiver.Window();
  for (int i = 0; i < 100; ++i) SendMessageW(window, kPing, 0, 0);  // both threads awake and warm

  int64_t trips = 0;
  const auto sendStart = std::chrono::steady_clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(SendMessageW(window, kPing, 0, 0));
    ++trips;
  }
  const auto sendTime = std::chrono::steady_clock::now() - sendStart;

  // After the timed loop: the same number of round trips, by hand.
  PingPong pingPong;
  PostMessageW(window, kPingPongRun, static_cast<WPARAM>(trips), reinterpret_cast<LPARAM>(&pingPong));
  const auto pingStart = std::chrono::steady_clock::now();
  for (int64_t i = 0; i < trips; ++i) pingPong.Ping();
  const auto pingTime = std::chrono::steady_clock::now() - pingStart;
  SendMessageW(window, kPing, 0, 0);  // the receiver is back in its loop

  const double send = std::chrono::duration<double, std::nano>(sendTime).count() / static_cast<double>(trips);
  const double ping = std::chrono::duration<double, std::nano>(pingTime).count() / static_cast<double>(trips);
  state.counters["send_ns"] = send;
  state.counters["pingpong_ns"] = ping;
  state.counters["handoff_ratio"] = send / ping;
}
BENCHMARK(BM_CrossThreadSend)->UseRealTime()->MinTime(ks::bench::BriefMinTime(1.0));

}  // namespace
