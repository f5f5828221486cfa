#include "platform/base/wait.h"

#include <condition_variable>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/lasterror.h"

namespace ks {
namespace {

std::condition_variable& WakeUp() {
  static auto* cv = new std::condition_variable;
  return *cv;
}

// The index of the object that satisfies the wait, or -1.
int Satisfied(const std::vector<std::shared_ptr<Waitable>>& objects, bool waitAll) {
  if (!waitAll) {
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects[i]->IsSignaled()) return static_cast<int>(i);
    return -1;
  }
  for (const auto& object : objects)
    if (!object->IsSignaled()) return -1;
  return 0;
}

}  // namespace

std::mutex& WaitLock() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

void WakeWaiters() {
  // Taking the lock orders this wake-up after the waiter's check.
  { std::lock_guard lock(WaitLock()); }
  WakeUp().notify_all();
}

}  // namespace ks

using namespace ks;

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::vector<std::shared_ptr<Waitable>> objects;
  for (DWORD i = 0; i < count; ++i) {
    auto object = HandleAs<Waitable>(handles[i]);
    if (!object) return WAIT_FAILED;
    objects.push_back(std::move(object));
  }
  Clock& clock = CurrentClock();
  const uint64_t deadline = milliseconds == INFINITE ? kNoDeadline : clock.Ticks() + milliseconds;
  std::unique_lock lock(WaitLock());
  for (;;) {
    const int index = Satisfied(objects, waitAll);
    if (index >= 0) {
      if (waitAll) {
        for (auto& object : objects) object->OnWaitSatisfied();
      } else {
        objects[index]->OnWaitSatisfied();
      }
      return WAIT_OBJECT_0 + static_cast<DWORD>(index);
    }
    if (deadline != kNoDeadline && clock.Ticks() >= deadline) return WAIT_TIMEOUT;
    clock.WaitUntil(lock, WakeUp(), deadline);
  }
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}
