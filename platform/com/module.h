// ks::ComModule: the server deliverable's own bookkeeping for
// DllCanUnloadNow (live objects and LockServer locks) and its file path.
//
// Part of the server framework (target ks_comserver), which is compiled
// into each deliverable, so every .so has its own module. ComObject and
// ClassFactory count themselves; a server rarely calls this directly.
#pragma once

#include <atomic>
#include <string>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ks {

class ComModule {
 public:
  // Inline: every object's construction and destruction asks for it.
  static ComModule& Instance() { return instance_; }

  void AddObject() { ++objects_; }
  void RemoveObject() { --objects_; }
  // An apartment-threaded object, made and released on one thread, counts
  // on that thread without a locked instruction: the module counts a thread
  // while it holds any such object, so CanUnloadNow still sees every live
  // one.
  void AddApartmentObject() {
    if (tApartmentObjects++ == 0) AddObject();
  }
  void RemoveApartmentObject() {
    if (--tApartmentObjects == 0) RemoveObject();
  }
  void Lock() { ++locks_; }
  void Unlock() { --locks_; }
  // Live objects, a thread's apartment-threaded ones counting once.
  LONG Objects() const { return objects_; }
  LONG Locks() const { return locks_; }
  // S_OK when no object is alive and no lock is held, else S_FALSE.
  HRESULT CanUnloadNow() const;

  // Absolute path of the file this module is linked into (the .so).
  std::string Path() const;
  wstring PathW() const { return ToUtf16(Path()); }

 private:
  std::atomic<LONG> objects_{0};  // objects, and threads holding apartment-threaded ones
  std::atomic<LONG> locks_{0};
  // The calling thread's apartment-threaded objects of this module (the
  // framework's symbols stay inside each server, so each has its own).
  static constinit inline thread_local LONG tApartmentObjects = 0;
  static ComModule instance_;  // constant-initialised (module.cpp)
};

}  // namespace ks
