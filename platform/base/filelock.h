// An exclusive lock shared between processes, held on a lock file for the
// lifetime of the object: the read-change-write steps of a file that
// several programs update (a catalogue, a hive) run one at a time.
//
//   ks::FileLock lock(u"/var/lib/app/catalogue.xml.lock", 0664);
//   if (!lock.Held()) return HRESULT_FROM_WIN32(GetLastError());
//   ... load, change, WriteFileAtomically(...) ...
//
// The lock file is created with `mode` (umask not applied) and stays in
// place; it holds no data. Waiting has no time limit; a process that dies
// releases its lock with it. TryLock does not wait: it answers at once
// whether the lock was free, which tells whether another process (or
// another FileLock of this one) holds it:
//
//   ks::FileLock probe = ks::FileLock::TryLock(u"/tmp/ws/ksws3.lock", 0600);
//   if (!probe.Held() && GetLastError() == ERROR_LOCK_VIOLATION) ... in use
#pragma once

#include "platform/base/export.h"
#include "platform/base/wstr.h"

namespace ks {

class KS_PLATFORM_API FileLock {
 public:
  FileLock() = default;
  // Waits for the lock; on failure Held() is false and the last error says why.
  FileLock(wstring_view path, unsigned mode);
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  // Takes the lock only when it is free now. Held() is false when it is
  // not, with the last error ERROR_LOCK_VIOLATION for a lock held
  // elsewhere, or the error that kept the file from opening.
  static FileLock TryLock(wstring_view path, unsigned mode);

  bool Held() const { return fd_ >= 0; }
  void Release();

 private:
  // Opens the lock file and locks it, waiting or not.
  void Acquire(wstring_view path, unsigned mode, bool wait);

  int fd_ = -1;
};

}  // namespace ks
