/*
 * Keeps a heap-allocated std::recursive_mutex behind each critical section, so the owning thread
 * may enter again and must leave as often.
 */
#include "platform/base/critsec.h"

#include <mutex>

namespace {
std::recursive_mutex& LockOf(LPCRITICAL_SECTION section) { return *static_cast<std::recursive_mutex*>(section->lock); }
}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION section) { section->lock = new std::recursive_mutex; }
void EnterCriticalSection(LPCRITICAL_SECTION section) { LockOf(section).lock(); }
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) { return LockOf(section).try_lock() ? TRUE : FALSE; }
void LeaveCriticalSection(LPCRITICAL_SECTION section) { LockOf(section).unlock(); }

void DeleteCriticalSection(LPCRITICAL_SECTION section) {
  // No thread may still hold the mutex here, since destroying a locked one is undefined.
  delete static_cast<std::recursive_mutex*>(section->lock);
  section->lock = nullptr;
}
