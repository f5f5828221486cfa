// One hive kept in a file: the cached key tree, brought up to date when the
// file changed, and changes written atomically under an inter-process lock
// (the protocol is described in platform/registry/registry.h).
//
// Not thread-safe: the registry calls it under its process-wide lock.
#pragma once

#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

#include "platform/base/types.h"
#include "platform/registry/src/change_counter.h"
#include "platform/registry/src/key_node.h"

namespace ks::registry {

class HiveFile {
 public:
  // `folder` is the registry root, `name` the hive's base name ("machine").
  HiveFile(std::string folder, std::string name);
  ~HiveFile();
  HiveFile(const HiveFile&) = delete;
  HiveFile& operator=(const HiveFile&) = delete;

  // Reloads the tree when the file changed since it was read: ERROR_SUCCESS,
  // ERROR_REGISTRY_CORRUPT or ERROR_REGISTRY_IO_FAILED.
  LONG Refresh();
  // As Refresh, but trusts the tree without looking at the file while no
  // process wrote it since the last check (the change counter says so) and
  // that check is less than a second old at `now_ms` (CLOCK_MONOTONIC): a
  // file edited by other means is seen within a second.
  LONG RefreshIfStale(long long now_ms);
  const KeyNode& root() const { return root_; }
  // Changes whenever the tree is read again or forgotten; numbers come from
  // one counter of the process (NextRegistryVersion), so they never repeat.
  unsigned long long version() const { return version_; }

  // A change applied to the up-to-date tree. It returns an error code and
  // sets `changed` when it modified the tree; the tree is written only then.
  using Change = std::function<LONG(KeyNode& root, bool& changed)>;
  LONG Apply(const Change& change);

  // Batched writing: Hold takes the hive's inter-process lock and keeps it;
  // while it is held, Apply changes the tree only and the file is written by
  // Flush (now, keeping the lock) or Release (then gives the lock back).
  // Other processes' writes wait meanwhile, and their reads see the file as
  // it was, so a batch lands whole or, if this process dies first, not at all.
  LONG Hold();
  LONG Flush();
  LONG Release();
  // In a child after fork: lets the parent's batch go without writing it
  // (the lock stays the parent's) and forgets its changes.
  void Abandon();

  const std::string& path() const { return path_; }

 private:
  struct Identity {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtime_ns = 0;
    bool operator==(const Identity&) const = default;
  };
  static Identity IdentityOf(const struct stat& st);

  LONG Load();
  LONG Save();
  void Forget();
  void ReportCorrupt(const std::string& why);

  std::string folder_;
  std::string path_;
  std::string lock_path_;
  KeyNode root_;
  bool loaded_ = false;
  bool corrupt_ = false;
  Identity identity_;
  // The file the tree was read from stays open so that its inode number
  // cannot be reused by a later file while we compare identities.
  int held_fd_ = -1;
  int batch_lock_fd_ = -1;  // the lock file while a batch holds it
  bool dirty_ = false;      // the tree has changes the file does not have yet
  ChangeCounter changes_;   // in the lock file
  uint64_t changes_seen_ = 0;    // its value before the last check of the file
  long long checked_ms_ = 0;     // when the file was last checked
  unsigned long long version_;
};

// The next number of the process-wide counter behind HiveFile::version and
// the registry's generation (registry_generation.h).
unsigned long long NextRegistryVersion();

}  // namespace ks::registry
