// A count of the changes written to one hive file, shared by every process
// through a memory mapping of the hive's lock file, so that a reader learns
// whether the file may have changed without a system call.
//
//   ChangeCounter counter;
//   counter.Open(lock_path);
//   uint64_t seen = counter.Value();  // before reading the file
//   ... read the file ...
//   if (counter.Value() != seen) ... read it again ...
//   counter.Bump();  // a writer, after replacing the file, under the lock
//
// Value() is 0 until the lock file can be mapped (no folder yet, or one
// that cannot be written); callers then check the file every time.
//
// Not thread-safe: the registry calls it under its process-wide lock.
#pragma once

#include <cstdint>
#include <string>

namespace ks::registry {

class ChangeCounter {
 public:
  ChangeCounter() = default;
  ~ChangeCounter();
  ChangeCounter(const ChangeCounter&) = delete;
  ChangeCounter& operator=(const ChangeCounter&) = delete;

  // Maps the file at `path` (created when missing); false when it cannot.
  bool Open(const std::string& path);
  bool mapped() const { return shared_ != nullptr; }
  // True when `path` names the mapped file still (not removed or replaced).
  bool StillAt(const std::string& path) const;
  uint64_t Value() const;
  void Bump();

 private:
  void Close();

  uint64_t* shared_ = nullptr;
  unsigned long dev_ = 0, ino_ = 0;
};

}  // namespace ks::registry
