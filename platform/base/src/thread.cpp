#include "platform/base/thread.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/base/lasterror.h"
#include "platform/base/wait.h"

namespace ks {
namespace {

class ThreadObject : public Waitable {
 public:
  bool IsSignaled() const override { return finished_; }
  void Finish(DWORD exitCode) {
    {
      std::lock_guard lock(WaitLock());
      exitCode_ = exitCode;
      finished_ = true;
    }
    WakeWaiters();
  }
  DWORD ExitCode() {
    std::lock_guard lock(WaitLock());
    return finished_ ? exitCode_ : STILL_ACTIVE;
  }

 private:
  bool finished_ = false;
  DWORD exitCode_ = 0;
};

}  // namespace
}  // namespace ks

using namespace ks;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES /*security*/, SIZE_T /*stackSize*/, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD creationFlags, LPDWORD threadId) {
  if (!start || (creationFlags & CREATE_SUSPENDED)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;  // CreateThread fails with null, not INVALID_HANDLE_VALUE
  }
  auto object = std::make_shared<ThreadObject>();
  std::mutex idMutex;
  std::condition_variable idReady;
  DWORD id = 0;
  try {
    std::thread([object, start, parameter, &idMutex, &idReady, &id] {
      {
        // Notified under the lock: the creator may not return (and destroy
        // these locals) before the notification is done.
        std::lock_guard lock(idMutex);
        id = GetCurrentThreadId();
        idReady.notify_one();
      }
      object->Finish(start(parameter));
    }).detach();
  } catch (const std::system_error&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  {
    std::unique_lock lock(idMutex);
    idReady.wait(lock, [&] { return id != 0; });
  }
  if (threadId) *threadId = id;
  return AddHandle(object);
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
  const auto object = HandleAs<ThreadObject>(thread);
  if (!object) return FALSE;
  if (!exitCode) return Fail(ERROR_INVALID_PARAMETER);
  *exitCode = object->ExitCode();
  return TRUE;
}

DWORD GetCurrentThreadId() { return static_cast<DWORD>(::syscall(SYS_gettid)); }
DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }
