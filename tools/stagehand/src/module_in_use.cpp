// FindModuleInUse: the first process that has a module mapped, from each
// process's /proc/<pid>/maps. Reading another user's mappings needs the
// right to trace that process; without it the process is passed over (the
// system grants no privilege to ask for, as a debug privilege would be).
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tools/stagehand/src/narrow_text.h"
#include "tools/stagehand/src/process_table.h"
#include "tools/stagehand/src/stagehand_calls.h"

namespace stagehand {
namespace {

// The longest resolved name, and the output buffer's size less its terminator.
constexpr std::size_t kMaxName = 259;

bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Where a name without a folder is looked for after the current folder:
// the system's library folders, then PATH.
std::vector<std::string> SearchFolders() {
#if defined(__aarch64__)
  constexpr const char* kMultiarch = "aarch64-linux-gnu";
#else
  constexpr const char* kMultiarch = "x86_64-linux-gnu";
#endif
  std::vector<std::string> folders = {std::string("/lib/") + kMultiarch, std::string("/usr/lib/") + kMultiarch, "/lib",
                                      "/usr/lib", "/usr/local/lib"};
  if (const char* path = std::getenv("PATH")) {
    std::string_view rest = path;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      if (colon != 0) folders.emplace_back(rest.substr(0, colon));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  return folders;
}

// The module's full path where a file of that name is found, else the
// name as given (UTF-8).
std::string ResolveModule(const std::string& name) {
  if (IsFile(name)) return RealPath(name);
  if (name.find('/') == std::string::npos)
    for (const std::string& folder : SearchFolders())
      if (const std::string candidate = folder + "/" + name; IsFile(candidate)) return RealPath(candidate);
  return name;
}

// The path a line of maps names: from its sixth field to the end.
std::string_view MappedPath(std::string_view line) {
  std::size_t at = 0;
  for (int field = 0; field < 5; ++field) {
    at = line.find(' ', at);
    if (at == std::string_view::npos) return {};
    at = line.find_first_not_of(' ', at);
    if (at == std::string_view::npos) return {};
  }
  std::string_view path = line.substr(at);
  constexpr std::string_view kDeleted = " (deleted)";
  if (path.ends_with(kDeleted)) path.remove_suffix(kDeleted.size());
  return path;
}

bool MapsModule(int pid, const NameMatcher& module) {
  std::ifstream maps(ProcEntry(pid, "maps"));
  std::string line;
  std::string previous;
  while (std::getline(maps, line)) {
    const std::string_view path = MappedPath(line);
    if (path.empty() || path.front() != '/' || path == previous) continue;  // a module maps several ranges
    if (module.Matches(path)) return true;
    previous = std::string(path);
  }
  return false;
}

}  // namespace

int FindModuleInUse(const char* name, char* processName) {
  if (!name || !*name || !processName) return -1;
  std::string local;
  if (!LocalPathOf(name, local)) return -1;
  const std::string resolved = ResolveModule(local);
  if (resolved.size() > kMaxName) return -1;
  const NameMatcher module(resolved);
  std::string holder;
  if (!ForEachProcess([&](int pid) {
        if (MapsModule(pid, module)) holder = ExecutableName(pid);
        return holder.empty();
      }))
    return -2;
  if (holder.empty()) return 0;
  const std::string_view kept = WholeCharactersWithin(holder, kMaxName);
  std::memcpy(processName, kept.data(), kept.size());
  processName[kept.size()] = 0;
  return 1;
}

}  // namespace stagehand
