// Points a benchmark that starts the 3D control at the build tree it ran
// from: the registry beside bin/ and the all-users folder with the importer
// table, unless the run names others. Call it before the first control or
// kernel starts (they read both once per process).
//
//   ks::bench::UseBuildTreeEnvironment();
//   control = ks::MakeComObject<Orbis>();
#pragma once

#include <cstdlib>
#include <filesystem>

#include "bench/common/sibling_program.h"

namespace ks::bench {

inline void UseBuildTreeEnvironment() {
  const std::filesystem::path tree = OwnFolder().parent_path();
  if (!std::getenv("KESTRANE_REGISTRY_ROOT")) setenv("KESTRANE_REGISTRY_ROOT", (tree / "registry").c_str(), 1);
  if (!std::getenv("KESTRANE_COMMON_APPDATA")) setenv("KESTRANE_COMMON_APPDATA", (tree / "appdata").c_str(), 1);
}

}  // namespace ks::bench
