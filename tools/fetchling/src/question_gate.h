// Holds the download worker while the window asks whether to cancel: the
// worker waits at its next progress report until the question is answered.
// (Where threads can be suspended the worker is suspended instead; POSIX
// threads cannot be.)
#pragma once

#include <condition_variable>
#include <mutex>

namespace fetchling {

class QuestionGate {
 public:
  // The window thread, around the question.
  void Close();
  void Open();
  // The worker, at each progress report.
  void WaitWhileClosed();

 private:
  std::mutex lock_;
  std::condition_variable opened_;
  bool closed_ = false;
};

}  // namespace fetchling
