// Waitable kernel objects and the wait calls (WaitForSingleObject,
// WaitForMultipleObjects).
//
// Every waitable shares one process-wide lock and wake-up, which keeps
// waiting on several objects simple and race-free. Timeouts run on
// ks::CurrentClock(), so with a ks::TestClock a wait with a timeout ends when
// the test advances the clock past it, not by real time.
//
// A layer adding its own waitable object derives from ks::Waitable, changes
// its state under ks::WaitLock() and calls ks::WakeWaiters() after.
#pragma once

#include <mutex>

#include "platform/base/export.h"
#include "platform/base/handle.h"
#include "platform/base/types.h"
#include "platform/base/winerror.h"

#define MAXIMUM_WAIT_OBJECTS 64

namespace ks {

class KS_PLATFORM_API Waitable : public KernelObject {
 public:
  // Both are called with WaitLock() held.
  virtual bool IsSignaled() const = 0;
  // What a satisfied wait does to the object (an auto-reset event resets).
  virtual void OnWaitSatisfied() {}
};

KS_PLATFORM_API std::mutex& WaitLock();
KS_PLATFORM_API void WakeWaiters();

}  // namespace ks

// WAIT_OBJECT_0 when signalled, WAIT_TIMEOUT, or WAIT_FAILED with the last
// error set (ERROR_INVALID_HANDLE for a handle that cannot be waited on).
KS_PLATFORM_API DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
// WAIT_OBJECT_0 + index of the first signalled object (or of all, with
// `waitAll`), WAIT_TIMEOUT, or WAIT_FAILED.
KS_PLATFORM_API DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);
