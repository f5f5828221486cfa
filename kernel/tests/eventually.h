// Waits for what a background thread of the scene does: in real time,
// polling each millisecond, bounded at 20 s so a thread that never gets
// there fails the test instead of hanging it. The scene's own waits run
// on a test clock; this only gives the threads the time to run.
//
//   ASSERT_TRUE(Eventually([&] { return sg->ScanPasses() > 0; }));
#pragma once

#include <chrono>
#include <thread>

template <class Cond>
bool Eventually(Cond&& cond) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}
