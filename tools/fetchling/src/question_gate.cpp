/*
 * A flag under a mutex: waiters sleep while it is set, and pass at once when it is already clear.
 */
#include "tools/fetchling/src/question_gate.h"

namespace fetchling {

void QuestionGate::Close() {
  std::lock_guard hold(lock_);
  closed_ = true;
}

void QuestionGate::Open() {
  {
    std::lock_guard hold(lock_);
    closed_ = false;
  }
  opened_.notify_all();
}

void QuestionGate::WaitWhileClosed() {
  std::unique_lock hold(lock_);
  // The flag is tested under the lock, so an Open() that came first is not missed.
  opened_.wait(hold, [this] { return !closed_; });
}

}  // namespace fetchling
