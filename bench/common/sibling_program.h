// Runs a program that the build put beside this benchmark (qvm-dump making
// its input model, say), with its standard output thrown away.
//
//   const auto bin = ks::bench::OwnFolder();
//   if (!ks::bench::RunQuietly({(bin / "qvm-dump").string(), "--write-grid", "708", path})) ...;
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace ks::bench {

// The folder this program runs from.
inline std::filesystem::path OwnFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// True when argv[0] ran and exited with status 0.
inline bool RunQuietly(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace ks::bench
