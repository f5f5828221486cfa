/*
 * Lock, LockAsIs and LockForTeardown all win the word through TryLock, which also records the
 * owner.
 */
#include "kernel/src/parts/vantre_element_lock.h"

#include <chrono>

bool VantreElementLock::TryLock() {
  uint32_t expected = 0;
  if (!word_.compare_exchange_strong(expected, 1)) return false;
  owner_.store(std::this_thread::get_id());
  return true;
}

void VantreElementLock::Lock() {
  while (!TryLock()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (loadPending_.load() && load_) load_(loadTarget_);
}

void VantreElementLock::Unlock() {
  // The owner is cleared while the word is still held; after the release it could wipe the id the
  // next holder just stored.
  owner_.store(std::thread::id());
  word_.fetch_sub(1);
}

void VantreElementLock::LockForTeardown() {
  if (IsLocked() && owner_.load() == std::this_thread::get_id()) return;
  // Data about to be destroyed are not brought back first.
  LockAsIs();
}

void VantreElementLock::LockAsIs() {
  while (!TryLock()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}
