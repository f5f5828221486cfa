// VantreElementLock: the lock word of a geometry element. Not recursive:
// Lock spins on a compare-exchange of the word from 0 to 1 (sleeping 10 ms
// between tries) and Unlock releases it. Background threads that must not
// wait use TryLock once.
//
// The word remembers the thread that holds it so that tearing an element
// down from the thread that still holds its lock (an element opened for
// building and never finished) does not wait for itself forever:
//
//   lock.Lock();  ...geometry...  lock.Unlock();
//   lock.LockForTeardown();   // destructor: waits for other threads only
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

class VantreElementLock {
 public:
  VantreElementLock() = default;
  VantreElementLock(const VantreElementLock&) = delete;
  VantreElementLock& operator=(const VantreElementLock&) = delete;

  bool TryLock();
  void Lock();
  void Unlock();
  bool IsLocked() const { return word_.load() != 0; }
  // Takes the lock unless the calling thread already holds it.
  void LockForTeardown();

 private:
  std::atomic<uint32_t> word_{0};
  std::atomic<std::thread::id> owner_{};
};
