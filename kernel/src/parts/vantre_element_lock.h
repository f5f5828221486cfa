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
//
// A loader set by the element (SetLoader) runs inside Lock, right after the
// word is taken, while the element has marked its data as away
// (SetLoadPending): paged-out geometry comes back for every holder that
// waits for the lock, never for TryLock (the background threads).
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
  // Takes the lock unless the calling thread already holds it; runs no loader.
  void LockForTeardown();
  // Waits for the lock like Lock but runs no loader: for changes that apply
  // to data that are away as well.
  void LockAsIs();
  bool HeldByCurrentThread() const { return IsLocked() && owner_.load() == std::this_thread::get_id(); }

  // load(target) must not throw; it clears the pending mark when done.
  void SetLoader(void (*load)(void*), void* target) {
    load_ = load;
    loadTarget_ = target;
  }
  void SetLoadPending(bool pending) { loadPending_.store(pending); }
  bool loadPending() const { return loadPending_.load(); }

 private:
  std::atomic<uint32_t> word_{0};
  std::atomic<std::thread::id> owner_{};
  std::atomic<bool> loadPending_{false};
  void (*load_)(void*) = nullptr;
  void* loadTarget_ = nullptr;
};
