#include "tools/stagehand/src/process_table.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

namespace stagehand {
namespace {

std::mutex g_folderLock;
std::string g_folder = "/proc";

// The id a /proc entry names, or -1 for the entries that are no process.
int PidOf(const char* name) {
  if (*name < '1' || *name > '9') return -1;
  char* end = nullptr;
  const long pid = std::strtol(name, &end, 10);
  return *end == 0 && pid > 0 && pid <= 0x7FFFFFFF ? static_cast<int>(pid) : -1;
}

std::string NameAfterLastSlash(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ProcFolder() {
  std::lock_guard hold(g_folderLock);
  return g_folder;
}

void SetProcFolder(std::string folder) {
  std::lock_guard hold(g_folderLock);
  g_folder = std::move(folder);
}

std::string ProcEntry(int pid, const char* entry) {
  return ProcFolder() + "/" + std::to_string(pid) + "/" + entry;
}

bool ForEachProcess(const std::function<bool(int pid)>& visit) {
  DIR* folder = ::opendir(ProcFolder().c_str());
  if (!folder) return false;
  while (const dirent* entry = ::readdir(folder)) {
    const int pid = PidOf(entry->d_name);
    if (pid > 0 && !visit(pid)) break;
  }
  ::closedir(folder);
  return true;
}

std::string ExecutableName(int pid) {
  char target[4096];
  const ssize_t length = ::readlink(ProcEntry(pid, "exe").c_str(), target, sizeof target);
  if (length > 0 && static_cast<std::size_t>(length) < sizeof target) {
    std::string path(target, static_cast<std::size_t>(length));
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
    return NameAfterLastSlash(path);
  }
  // Kernel threads and other users' processes show no executable: their
  // command name stands for it.
  const int fd = ::open(ProcEntry(pid, "comm").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char comm[64];
  const ssize_t read = ::read(fd, comm, sizeof comm);
  ::close(fd);
  if (read <= 0) return {};
  std::string name(comm, static_cast<std::size_t>(read));
  if (name.ends_with('\n')) name.pop_back();
  return name;
}

}  // namespace stagehand
