// The scene's draw-in-progress word and busy count, held for one scope.
//
// Drawing only tries the word and skips its frame when it is taken; the
// native writer waits for it (10 ms between tries) so that no frame walks
// the tree while the file is written. The busy count tells the background
// scan that geometry is being walked; lowering it wakes a build that waits
// for it, which would otherwise sleep out its wait step (for ever on a
// test clock that does not move).
//
//   vantre::DrawWord word(drawInProgress_);
//   if (!word.Try()) return S_OK;          // a draw is running
//   vantre::BusyScope busy(scan_);
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include "kernel/src/paging/vantre_scan_control.h"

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
  explicit BusyScope(VantreScanControl& control) : control_(control) { control_.Raise(control_.busy); }
  ~BusyScope() { control_.Lower(control_.busy); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  VantreScanControl& control_;
};

}  // namespace vantre
