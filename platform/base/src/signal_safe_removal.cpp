#include "platform/base/signal_safe_removal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

namespace ks {
namespace {

constexpr int kMaxDepth = 64;
constexpr size_t kListingBytes = 4096;

// getdents64's record, as the kernel writes it.
struct Dirent64 {
  ino64_t inode;
  off64_t next;
  unsigned short length;
  unsigned char type;
  char name[];
};

// One listing buffer a level: a level goes on reading its own after a
// deeper one returns. Only one removal runs at a time (Busy).
char listings[kMaxDepth][kListingBytes];

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

void RemoveContents(int folder, dev_t device, int depth);

// Removes `name` in `folder`: a file or link at once, a folder after what it holds.
bool RemoveEntry(int folder, const char* name, dev_t device, int depth) {
  if (unlinkat(folder, name, 0) == 0) return true;
  if (errno != EISDIR && errno != EPERM) return false;
  if (depth + 1 >= kMaxDepth) return false;
  const int inner = openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (inner < 0) return false;
  struct stat st {};
  const bool same = fstat(inner, &st) == 0 && st.st_dev == device;
  if (same) RemoveContents(inner, device, depth + 1);
  close(inner);
  return same && unlinkat(folder, name, AT_REMOVEDIR) == 0;
}

// Entries vanish while the folder is read, which may skip some: the folder
// is read again from its start until a pass removes nothing more.
void RemoveContents(int folder, dev_t device, int depth) {
  char* buffer = listings[depth];
  for (bool removed = true; removed;) {
    removed = false;
    if (lseek(folder, 0, SEEK_SET) != 0) return;
    for (;;) {
      const long bytes = syscall(SYS_getdents64, folder, buffer, kListingBytes);
      if (bytes <= 0) break;
      for (long at = 0; at < bytes;) {
        const auto* entry = reinterpret_cast<const Dirent64*>(buffer + at);
        at += entry->length;
        if (!IsDotOrDotDot(entry->name) && RemoveEntry(folder, entry->name, device, depth)) removed = true;
      }
    }
  }
}

std::atomic_flag busy = ATOMIC_FLAG_INIT;

}  // namespace

void RemoveTreeFromSignal(const char* folder) noexcept {
  if (!folder || !*folder || busy.test_and_set()) return;
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && fstat(fd, &st) == 0) RemoveContents(fd, st.st_dev, 0);
  if (fd >= 0) close(fd);
  rmdir(folder);
  busy.clear();
}

}  // namespace ks
