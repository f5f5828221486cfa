#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/critsec.h"
#include "platform/base/event.h"
#include "platform/base/filelock.h"
#include "platform/base/interlocked.h"
#include "platform/base/lasterror.h"
#include "platform/base/thread.h"
#include "platform/base/wait.h"
#include "platform/base/tempfile.h"
#include "platform/base/wstr.h"

namespace ks {
namespace {

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EXPECT_TRUE(TryEnterCriticalSection(&cs));  // the owner enters again
  LeaveCriticalSection(&cs);
  BOOL otherGotIt = TRUE;
  std::thread([&] { otherGotIt = TryEnterCriticalSection(&cs); }).join();
  EXPECT_FALSE(otherGotIt);  // still held once
  LeaveCriticalSection(&cs);
  std::thread([&] {
    otherGotIt = TryEnterCriticalSection(&cs);
    if (otherGotIt) LeaveCriticalSection(&cs);
  }).join();
  EXPECT_TRUE(otherGotIt);
  DeleteCriticalSection(&cs);
}

TEST(FileLock, TryLockAnswersAtOnceWhetherTheLockIsFree) {
  const wstring path = ToUtf16(TempFolder() + "sync-test-trylock.lock");
  {
    FileLock held(path, 0600);
    ASSERT_TRUE(held.Held());
    SetLastError(0);
    FileLock probe = FileLock::TryLock(path, 0600);  // another open file: flock tells them apart
    EXPECT_FALSE(probe.Held());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_LOCK_VIOLATION));
  }
  FileLock free = FileLock::TryLock(path, 0600);
  EXPECT_TRUE(free.Held());
  free.Release();
  std::remove(ToUtf8(path).c_str());
  FileLock missingFolder = FileLock::TryLock(u"/nonexistent-folder/x.lock", 0600);
  EXPECT_FALSE(missingFolder.Held());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(Event, ManualAndAutoReset) {
  HANDLE manual = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE automatic = CreateEventW(nullptr, FALSE, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(manual, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  ASSERT_TRUE(SetEvent(manual));
  EXPECT_EQ(WaitForSingleObject(manual, 0), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(WaitForSingleObject(manual, 0), static_cast<DWORD>(WAIT_OBJECT_0));  // stays signalled
  ASSERT_TRUE(ResetEvent(manual));
  EXPECT_EQ(WaitForSingleObject(manual, 0), static_cast<DWORD>(WAIT_TIMEOUT));

  EXPECT_EQ(WaitForSingleObject(automatic, 0), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(WaitForSingleObject(automatic, 0), static_cast<DWORD>(WAIT_TIMEOUT));  // one wait reset it

  const HANDLE both[] = {manual, automatic};
  SetEvent(automatic);
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), static_cast<DWORD>(WAIT_OBJECT_0 + 1));
  SetEvent(automatic);
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(WaitForSingleObject(automatic, 0), static_cast<DWORD>(WAIT_OBJECT_0));  // a failed wait-all took nothing

  EXPECT_TRUE(CloseHandle(manual));
  EXPECT_TRUE(CloseHandle(automatic));
  EXPECT_EQ(WaitForSingleObject(manual, 0), static_cast<DWORD>(WAIT_FAILED));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(SetEvent(manual));
}

TEST(Event, TimeoutRunsOnTheTestClock) {
  TestClock clock;
  ScopedClock use(clock);
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<DWORD> result{0xDEAD};
  std::thread waiter([&] { result = WaitForSingleObject(event, 100); });
  while (clock.Waiters() == 0) std::this_thread::yield();  // its deadline is now fixed
  clock.Advance(99);
  EXPECT_EQ(result.load(), 0xDEADu);  // the deadline has not come
  clock.Advance(1);
  waiter.join();
  EXPECT_EQ(result.load(), static_cast<DWORD>(WAIT_TIMEOUT));

  std::thread signalled([&] { result = WaitForSingleObject(event, INFINITE); });
  SetEvent(event);
  signalled.join();
  EXPECT_EQ(result.load(), static_cast<DWORD>(WAIT_OBJECT_0));
  CloseHandle(event);
}

TEST(Event, ShortRealTimeoutExpires) {
  HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  EXPECT_EQ(WaitForSingleObject(event, 20), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(event);
}

TEST(Thread, HandleSignalsAtExitWithTheExitCode) {
  static std::atomic<DWORD> ranOn{0};
  static DWORD seven = 7;
  DWORD id = 0;
  HANDLE thread = CreateThread(
      nullptr, 0, [](LPVOID p) -> DWORD { ranOn = GetCurrentThreadId(); return *static_cast<DWORD*>(p); },
      &seven, 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_EQ(ranOn.load(), id);
  EXPECT_NE(id, GetCurrentThreadId());
  EXPECT_TRUE(CloseHandle(thread));
}

// The id is kept per thread; a forked child's thread has an id of its own
// (its process id, the kernel's id of its only thread).
TEST(Thread, ForkedChildHasItsOwnThreadId) {
  const DWORD parent = GetCurrentThreadId();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(GetCurrentThreadId() == static_cast<DWORD>(getpid()) && GetCurrentThreadId() != parent ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(GetCurrentThreadId(), parent);
}

// The stack asked for is the stack the thread gets (the 3D control's load
// thread asks for 8 MiB); 0 keeps the default.
TEST(Thread, GetsTheStackSizeAskedFor) {
  for (const SIZE_T asked : {SIZE_T(8) << 20, SIZE_T(12) << 20}) {
    static std::atomic<size_t> size{0};
    HANDLE thread = CreateThread(
        nullptr, asked,
        [](LPVOID) -> DWORD {
          pthread_attr_t attributes;
          pthread_getattr_np(pthread_self(), &attributes);
          size_t bytes = 0;
          pthread_attr_getstacksize(&attributes, &bytes);
          pthread_attr_destroy(&attributes);
          size = bytes;
          return 0;
        },
        nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_GE(size.load(), asked);
  }
}

TEST(Interlocked, CountsAcrossThreadsAndReturnsWindowsValues) {
  LONG count = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        InterlockedIncrement(&count);
        InterlockedIncrement(&count);
        InterlockedDecrement(&count);
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(count, 40000);
  EXPECT_EQ(InterlockedIncrement(&count), 40001);
  EXPECT_EQ(InterlockedExchange(&count, 5), 40001);
  EXPECT_EQ(InterlockedCompareExchange(&count, 9, 4), 5);  // no match: unchanged
  EXPECT_EQ(count, 5);
  EXPECT_EQ(InterlockedCompareExchange(&count, 9, 5), 5);
  EXPECT_EQ(count, 9);
}

}  // namespace
}  // namespace ks
