// The scene's draw-in-progress word and busy count, held for one scope.
//
// Drawing only tries the word and skips its frame when it is taken; the
// native writer waits for it (10 ms between tries) so that no frame walks
// the tree while the file is written. The busy count tells the background
// scan that geometry is being walked.
//
//   vantre::DrawWord word(drawInProgress_);
//   if (!word.Try()) return S_OK;          // a draw is running
//   vantre::BusyScope busy(busy_);
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace vantre {

class DrawWord {
 public:
  explicit DrawWord(std::atomic<long>& word) : word_(word) {}
  ~DrawWord() {
    if (taken_) word_.store(0);
  }
  bool Try() {
    long expected = 0;
    taken_ = word_.compare_exchange_strong(expected, 1);
    return taken_;
  }
  void Wait() {
    while (!Try()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  DrawWord(const DrawWord&) = delete;
  DrawWord& operator=(const DrawWord&) = delete;

 private:
  std::atomic<long>& word_;
  bool taken_ = false;
};

class BusyScope {
 public:
  explicit BusyScope(std::atomic<int>& count) : count_(count) { count_.fetch_add(1); }
  ~BusyScope() { count_.fetch_sub(1); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  std::atomic<int>& count_;
};

}  // namespace vantre
