/*
 * Implements Win32 events as waitable objects whose signaled state is changed under the shared
 * wait lock.
 */
#include "platform/base/event.h"

#include "platform/base/lasterror.h"
#include "platform/base/wait.h"

namespace ks {
namespace {

class EventObject : public Waitable {
 public:
  EventObject(bool manualReset, bool signaled) : manualReset_(manualReset), signaled_(signaled) {}
  bool IsSignaled() const override { return signaled_; }
  void OnWaitSatisfied() override {
    // An auto-reset event is used up by the wait it satisfies; a manual-reset one stays signaled
    // until ResetEvent.
    if (!manualReset_) signaled_ = false;
  }
  void Set(bool signaled) { signaled_ = signaled; }

 private:
  const bool manualReset_;
  bool signaled_;
};

BOOL ChangeEvent(HANDLE event, bool signaled) {
  const auto object = HandleAs<EventObject>(event);
  if (!object) return FALSE;
  {
    std::lock_guard lock(WaitLock());
    object->Set(signaled);
  }
  // Runs after the lock is released, and only for a set, since a reset cannot satisfy a wait.
  if (signaled) WakeWaiters();
  return TRUE;
}

}  // namespace
}  // namespace ks

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES /*security*/, BOOL manualReset, BOOL initialState, LPCWSTR /*name*/) {
  // Names are ignored, so an event is never reported as already existing.
  SetLastError(ERROR_SUCCESS);
  return ks::AddHandle(std::make_shared<ks::EventObject>(manualReset != FALSE, initialState != FALSE));
}

BOOL SetEvent(HANDLE event) { return ks::ChangeEvent(event, true); }
BOOL ResetEvent(HANDLE event) { return ks::ChangeEvent(event, false); }
