#include "platform/registry/registry_root.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "platform/registry/src/registry_state.h"

namespace ks::registry {

RegistryState& State() {
  static RegistryState* state = new RegistryState;  // never destroyed: handles may close during exit
  return *state;
}

std::string RootLocked(const RegistryState& state) {
  if (state.root_override) return *state.root_override;
  const char* env = std::getenv("KESTRANE_REGISTRY_ROOT");
  if (env && *env) return env;
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data == '/') return std::string(data) + "/kestrane/registry";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : "/tmp";
  }
  return std::string(home) + "/.local/share/kestrane/registry";
}

}  // namespace ks::registry

namespace ks {

std::string RegistryRoot() {
  auto& state = registry::State();
  std::lock_guard lock(state.mutex);
  return registry::RootLocked(state);
}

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
