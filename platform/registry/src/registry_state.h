// The registry's process-wide state: the lock every call takes, the open
// handles, and the hive files of the current root folder.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/registry/src/hive_file.h"

namespace ks::registry {

// Which tree a handle's path is in. Classes is the merged view; its paths
// are relative to "Software\Classes" of both hives.
enum class View { Machine, User, Classes };

struct Handle {
  View view = View::Machine;
  std::vector<wstring> path;
  REGSAM access = 0;
};

struct RegistryState {
  std::mutex mutex;
  std::optional<std::string> root_override;
  std::string hive_root;  // the folder `machine` and `user` belong to
  std::unique_ptr<HiveFile> machine;
  std::unique_ptr<HiveFile> user;
  std::map<uintptr_t, Handle> handles;
  uintptr_t next_handle = 0x1000;
  int open_batches = 0;  // RegistryWriteBatch objects alive in the process
  // Counts forks: a batch begun before the fork does not end in the child.
  unsigned batch_generation = 0;
};

RegistryState& State();

// The root folder; the caller holds State().mutex.
std::string RootLocked(const RegistryState& state);

}  // namespace ks::registry
