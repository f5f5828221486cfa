// ScopedElementLock: holds an element's lock word for one scope and
// releases it on every way out, exceptions included.
//
//   ScopedElementLock hold(mesh.lock());   // ... read the geometry ...
#pragma once

#include "kernel/src/parts/vantre_element_lock.h"

namespace vantre {

class ScopedElementLock {
 public:
  explicit ScopedElementLock(VantreElementLock& lock) : lock_(lock) { lock_.Lock(); }
  ~ScopedElementLock() { lock_.Unlock(); }
  ScopedElementLock(const ScopedElementLock&) = delete;
  ScopedElementLock& operator=(const ScopedElementLock&) = delete;

 private:
  VantreElementLock& lock_;
};

}  // namespace vantre
