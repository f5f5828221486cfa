#include "platform/base/thread.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>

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

namespace {

// What the new thread needs; the creator waits for its id, so the locals
// it points to outlive their use.
struct ThreadStart {
  std::shared_ptr<ThreadObject> object;
  LPTHREAD_START_ROUTINE start;
  LPVOID parameter;
  std::mutex* idMutex;
  std::condition_variable* idReady;
  DWORD* id;
};

void* ThreadTrampoline(void* argument) {
  std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(argument));
  {
    // Notified under the lock: the creator may not return (and destroy
    // these locals) before the notification is done.
    std::lock_guard lock(*start->idMutex);
    *start->id = GetCurrentThreadId();
    start->idReady->notify_one();
  }
  start->object->Finish(start->start(start->parameter));
  return nullptr;
}

}  // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES /*security*/, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD creationFlags, LPDWORD threadId) {
  if (!start || (creationFlags & CREATE_SUSPENDED)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;  // CreateThread fails with null, not INVALID_HANDLE_VALUE
  }
  auto object = std::make_shared<ThreadObject>();
  std::mutex idMutex;
  std::condition_variable idReady;
  DWORD id = 0;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  // 0 keeps the default stack; a size asked for is given, at least the least the system takes.
  if (stackSize > 0) pthread_attr_setstacksize(&attributes, std::max<size_t>(stackSize, PTHREAD_STACK_MIN));
  auto* startData = new ThreadStart{object, start, parameter, &idMutex, &idReady, &id};
  pthread_t thread{};
  const int failed = pthread_create(&thread, &attributes, &ThreadTrampoline, startData);
  pthread_attr_destroy(&attributes);
  if (failed) {
    delete startData;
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

namespace {
// The id of the calling thread, asked of the kernel once per thread: the
// window layer asks it on every message it sends. A forked child's thread
// asks again.
thread_local DWORD t_threadId = 0;
void ForgetThreadId() { t_threadId = 0; }
}  // namespace

DWORD GetCurrentThreadId() {
  if (t_threadId == 0) {
    static std::once_flag forkHandler;
    std::call_once(forkHandler, [] { pthread_atfork(nullptr, nullptr, ForgetThreadId); });
    t_threadId = static_cast<DWORD>(::syscall(SYS_gettid));
  }
  return t_threadId;
}
DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }
