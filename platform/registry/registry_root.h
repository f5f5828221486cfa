// Where the registry keeps its hive files.
//
// The root folder is, in order: the folder set by SetRegistryRootForTesting;
// the environment variable KESTRANE_REGISTRY_ROOT (the build's tests point
// it at "<build>/registry"); for a program run from a build tree (its
// folder's parent holds CMakeCache.txt and a registry folder, as
// "<build>/bin/qvm-dump" does), that tree's registry;
// "$XDG_DATA_HOME/kestrane/registry"; or "~/.local/share/kestrane/registry"
// for installed use. It is created (mode 0700) on the first write.
#pragma once

#include <string>

#include "platform/base/export.h"

namespace ks {

KS_PLATFORM_API std::string RegistryRoot();
// Where RegistryRoot came from: "KESTRANE_REGISTRY_ROOT", "the build tree",
// "the per-user default" or "the test override".
KS_PLATFORM_API std::string RegistryRootSource();
// A message for a class that could not be created: "<what> is not
// registered in <root> (<source>)", or, when KESTRANE_REGISTRY_ROOT names
// a folder that is missing or unreadable, that cause instead.
KS_PLATFORM_API std::string NotRegisteredMessage(const std::string& what);

// Points the registry at another root folder (empty: back to the rules above)
// and drops every cached hive, so a test can start from a fresh registry
// within one process. Open handles keep their paths and resolve in the new root.
KS_PLATFORM_API void SetRegistryRootForTesting(const std::string& path);
// Stands in another file for the running program, for the build-tree rule.
KS_PLATFORM_API void SetProgramPathForTesting(const std::string& path);

}  // namespace ks
