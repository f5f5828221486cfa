// Where the registry keeps its hive files.
//
// The root folder is, in order: the folder set by SetRegistryRootForTesting;
// the environment variable KESTRANE_REGISTRY_ROOT (the build and its tests
// point it at "<build>/registry"); "$XDG_DATA_HOME/kestrane/registry"; or
// "~/.local/share/kestrane/registry". It is created (mode 0700) on the first
// write.
#pragma once

#include <string>

#include "platform/base/export.h"

namespace ks {

KS_PLATFORM_API std::string RegistryRoot();

// Points the registry at another root folder (empty: back to the rules above)
// and drops every cached hive, so a test can start from a fresh registry
// within one process. Open handles keep their paths and resolve in the new root.
KS_PLATFORM_API void SetRegistryRootForTesting(const std::string& path);

}  // namespace ks
