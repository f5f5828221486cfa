/*
 * Works out which folder holds the hive files and keeps the process-wide state pointing at it.
 * UpdateHivesLocked applies the root rules again and replaces both hive objects when the answer
 * differs from the one they were built with. The state is guarded by its mutex, which functions
 * ending in Locked expect the caller to hold. The testing setters drop the hives, so the next
 * update builds them again.
 */
#include "platform/registry/registry_root.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <pthread.h>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

#include "platform/registry/src/registry_state.h"

namespace ks::registry {

namespace {

// A child process does not inherit the parent's open write batch: its own
// writes go to the files, and its reads see them as they are.
RegistryState* MakeState() {
  // Holding the mutex across the fork means no other thread is halfway through a change when
  // memory is copied; parent and child then each unlock their own copy.
  pthread_atfork([] { State().mutex.lock(); }, [] { State().mutex.unlock(); },
                 [] {
                   RegistryState& state = State();
                   // Both hives are null until the first update, and again after a testing setter.
                   for (HiveFile* hive : {state.machine.get(), state.user.get()})
                     if (hive) hive->Abandon();
                   state.open_batches = 0;
                   ++state.batch_generation;
                   state.mutex.unlock();
                 });
  return new RegistryState;
}

}  // namespace

// The static is initialised once even when threads race, so the fork handlers are registered only
// once.
RegistryState& State() {
  static RegistryState* state = MakeState();  // never destroyed: handles may close during exit
  return *state;
}

namespace {

// The running program's file; a test may stand in another.
std::string& ProgramPath() {
  // If the link cannot be read the path is empty, and the build-tree rule then finds nothing.
  static std::string path = [] {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
  }();
  return path;
}

// "<build>/registry" when this program runs from "<build>/bin" of a build
// tree; empty otherwise.
std::string BuildTreeRegistry() {
  std::error_code ec;
  // Drops the file name and its folder: "/b/bin/app" gives "/b".
  const std::filesystem::path build = std::filesystem::path(ProgramPath()).parent_path().parent_path();
  if (build.empty() || !std::filesystem::exists(build / "CMakeCache.txt", ec) ||
      !std::filesystem::is_directory(build / "registry", ec))
    return std::string();
  return (build / "registry").string();
}

// Only differences between two results mean anything, as the clock is monotonic. 12 s and
// 345,000,000 ns give 12345.
long long RootNowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);  // no system call
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// A variable set to empty text counts as unset.
const char* EnvironmentRoot() {
  const char* env = std::getenv("KESTRANE_REGISTRY_ROOT");
  return env && *env ? env : nullptr;
}

// The root by the rules of registry_root.h, into `out` (its storage is
// reused: this runs before every call); `build_tree` gives the build-tree
// rule's answer.
template <typename BuildTree>
void RootInto(const RegistryState& state, BuildTree build_tree, std::string& out) {
  if (state.root_override) return void(out.assign(*state.root_override));
  if (const char* env = EnvironmentRoot()) return void(out.assign(env));
  // The const reference binds both to a cached string and to a temporary, which it keeps alive for
  // this statement.
  if (const std::string& build = build_tree(); !build.empty()) return void(out.assign(build));
  const char* data = std::getenv("XDG_DATA_HOME");
  // A relative path is ignored and the home folder is used instead.
  if (data && *data == '/') return void(out.assign(data).append("/kestrane/registry"));
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : "/tmp";
  }
  out.assign(home).append("/.local/share/kestrane/registry");
}

}  // namespace

// Checks the disk afresh instead of using the cached build-tree answer.
std::string RootLocked(const RegistryState& state) {
  std::string root;
  RootInto(state, [] { return BuildTreeRegistry(); }, root);
  return root;
}

void UpdateHivesLocked(RegistryState& state) {
  state.call_ms = RootNowMs();
  std::string& root = state.root_scratch;
  RootInto(
      state,
      [&state]() -> const std::string& {
        // The file checks are repeated at most once a second: an answer from 5000 ms serves calls
        // up to 5999, and a call at 6000 looks again.
        if (!state.build_tree_root || state.call_ms - state.build_tree_ms >= 1000) {
          state.build_tree_root = BuildTreeRegistry();
          state.build_tree_ms = state.call_ms;
        }
        return *state.build_tree_root;
      },
      root);
  // Replacing the hives destroys the old objects, so no node pointer may be kept across this call.
  if (!state.machine || root != state.hive_root) {
    state.hive_root = root;
    state.machine = std::make_unique<HiveFile>(root, "machine");
    state.user = std::make_unique<HiveFile>(root, "user");
  }
}

}  // namespace ks::registry

namespace ks {

std::string RegistryRoot() {
  auto& state = registry::State();
  std::lock_guard lock(state.mutex);
  return registry::RootLocked(state);
}

// Tests the rules in the same order as RootInto; the two must change together.
std::string RegistryRootSource() {
  auto& state = registry::State();
  std::lock_guard lock(state.mutex);
  if (state.root_override) return "the test override";
  if (registry::EnvironmentRoot()) return "KESTRANE_REGISTRY_ROOT";
  if (!registry::BuildTreeRegistry().empty()) return "the build tree";
  return "the per-user default";
}

// Call without the state mutex held, since both calls below lock it themselves. The comparison
// relies on the exact text RegistryRootSource returns.
std::string NotRegisteredMessage(const std::string& what) {
  const std::string root = RegistryRoot();
  const std::string source = RegistryRootSource();
  if (source == "KESTRANE_REGISTRY_ROOT") {
    std::error_code ec;
    if (!std::filesystem::exists(root, ec))
      return "the registry root " + root + " set by KESTRANE_REGISTRY_ROOT does not exist";
    if (!std::filesystem::is_directory(root, ec))
      return "the registry root " + root + " set by KESTRANE_REGISTRY_ROOT is not a folder";
    if (access(root.c_str(), R_OK | X_OK) != 0)
      return "the registry root " + root + " set by KESTRANE_REGISTRY_ROOT cannot be read (permission denied)";
  }
  return what + " is not registered in " + root + " (" + source + ")";
}

void SetProgramPathForTesting(const std::string& path) {
  auto& state = registry::State();
  std::lock_guard lock(state.mutex);
  registry::ProgramPath() = path;
  // Without this the answer for the previous program could be reused for up to a second.
  state.build_tree_root.reset();
  state.machine.reset();
  state.user.reset();
  state.hive_root.clear();
}

// An empty path removes the override, so the ordinary rules apply again.
void SetRegistryRootForTesting(const std::string& path) {
  auto& state = registry::State();
  std::lock_guard lock(state.mutex);
  if (path.empty())
    state.root_override.reset();
  else
    state.root_override = path;
  state.machine.reset();
  state.user.reset();
  state.hive_root.clear();
}

}  // namespace ks
