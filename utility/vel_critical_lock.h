// Scoped hold of a VelCriticalSection: entered on construction, left on
// destruction or by an earlier Release (a second Release does nothing).
//
//   { VelCriticalLock lock(loadSection); ... }   // left at the brace
#pragma once

#include "utility/vel_critical_section.h"

class VelCriticalLock {
 public:
  explicit VelCriticalLock(VelCriticalSection& section) : section_(&section) { section_->Enter(); }
  VelCriticalLock(const VelCriticalLock&) = delete;
  VelCriticalLock& operator=(const VelCriticalLock&) = delete;
  virtual ~VelCriticalLock() { Release(); }

  void Release() {
    if (!section_) return;
    section_->Leave();
    section_ = nullptr;
  }
  bool IsHeld() const { return section_ != nullptr; }

 private:
  VelCriticalSection* section_;
};
