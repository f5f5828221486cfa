// Run from a build tree ("<build>/bin/PROGRAM"), a program uses the
// importers the build registered under "<build>/appdata", unless the caller
// names another all-users data folder (KESTRANE_COMMON_APPDATA).
//
//   int main(...) { examples::UseBuildAppData(); ... }
#pragma once

#include <cstdlib>
#include <filesystem>

namespace examples {

inline void UseBuildAppData() {
  if (std::getenv("KESTRANE_COMMON_APPDATA")) return;
  std::error_code error;
  const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path();
  if (!error && std::filesystem::exists(build / "CMakeCache.txt", error) &&
      std::filesystem::is_directory(build / "appdata", error))
    setenv("KESTRANE_COMMON_APPDATA", (build / "appdata").c_str(), 0);
}

}  // namespace examples
