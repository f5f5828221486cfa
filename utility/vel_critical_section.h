// A recursive lock guarding state shared between threads of one deliverable.
//
// Like a Windows critical section the owning thread may enter it again; each
// Enter needs one Leave. Prefer the scoped VelCriticalLock over calling
// Enter/Leave by hand.
#pragma once

#include <mutex>

class VelCriticalSection {
 public:
  VelCriticalSection() = default;
  VelCriticalSection(const VelCriticalSection&) = delete;
  VelCriticalSection& operator=(const VelCriticalSection&) = delete;
  virtual ~VelCriticalSection() = default;

  void Enter() { mutex_.lock(); }
  bool TryEnter() { return mutex_.try_lock(); }
  void Leave() { mutex_.unlock(); }

 private:
  std::recursive_mutex mutex_;
};
