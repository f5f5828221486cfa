// IsFileInUse: this platform has no sharing modes, so a file is in use when
// another process holds it open (a link among its descriptors in
// /proc/<pid>/fd) or holds a lock on it (/proc/locks), the two things an
// exclusive open fails on where sharing modes exist.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/stagehand/src/narrow_text.h"
#include "tools/stagehand/src/process_table.h"
#include "tools/stagehand/src/stagehand_calls.h"

namespace stagehand {
namespace {

struct FileId {
  dev_t device;
  ino_t inode;
};

bool HeldOpenBy(int pid, const FileId& file) {
  const std::string folder = ProcEntry(pid, "fd");
  DIR* descriptors = ::opendir(folder.c_str());
  if (!descriptors) return false;  // gone, or another user's
  bool held = false;
  while (const dirent* entry = ::readdir(descriptors)) {
    if (entry->d_name[0] == '.') continue;
    struct stat info {};
    if (::stat((folder + "/" + entry->d_name).c_str(), &info) == 0 && info.st_dev == file.device &&
        info.st_ino == file.inode) {
      held = true;
      break;
    }
  }
  ::closedir(descriptors);
  return held;
}

// A line of /proc/locks: "1: POSIX  ADVISORY  WRITE 1234 fe:00:10953009 0 EOF",
// a waiting lock with "->" after its number; the device in hexadecimal.
bool LockedBySomeoneElse(const FileId& file, int self) {
  std::ifstream locks(ProcFolder() + "/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, where;
    long pid = 0;
    fields >> number >> kind;
    if (kind == "->") continue;  // waits for a lock another line shows
    fields >> mode >> access >> pid >> where;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(where.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
    if (inode == file.inode && major == ::major(file.device) && minor == ::minor(file.device) && pid != self)
      return true;
  }
  return false;
}

}  // namespace

int IsFileInUse(const char* path) {
  if (!path || !*path) return -1;
  std::string local;
  if (!LocalPathOf(path, local)) return -1;
  const int fd = ::open(local.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  const bool known = ::fstat(fd, &info) == 0;
  ::close(fd);
  if (!known || S_ISDIR(info.st_mode)) return -1;
  const FileId file{info.st_dev, info.st_ino};
  const int self = static_cast<int>(::getpid());
  bool held = false;
  if (!ForEachProcess([&](int pid) {
        held = pid != self && HeldOpenBy(pid, file);
        return !held;
      }))
    return -1;
  return held || LockedBySomeoneElse(file, self) ? 1 : 0;
}

}  // namespace stagehand
