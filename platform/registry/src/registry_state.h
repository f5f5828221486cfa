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
  // The build-tree rule's answer ("": none) and when it was found: it costs
  // two file look-ups, so calls within a second of it reuse it.
  std::optional<std::string> build_tree_root;
  long long build_tree_ms = 0;
  long long call_ms = 0;     // when the current call began (CLOCK_MONOTONIC_COARSE)
  std::string root_scratch;  // the root found before each call, kept for its storage
  unsigned long long write_version = 0;  // NextRegistryVersion at this process's last change
  std::map<uintptr_t, Handle> handles;
  uintptr_t next_handle = 0x1000;
  int open_batches = 0;  // RegistryWriteBatch objects alive in the process
  // Counts forks: a batch begun before the fork does not end in the child.
  unsigned batch_generation = 0;
};

RegistryState& State();

// The root folder; the caller holds State().mutex.
std::string RootLocked(const RegistryState& state);

// Before a call: points the hives at the current root. The caller holds
// State().mutex.
void UpdateHivesLocked(RegistryState& state);

}  // namespace ks::registry
