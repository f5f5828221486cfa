#include "utility/ui/vel_private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/lasterror.h"

int VelOpenPrivateFile(const std::string& path, DWORD& error) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = errno == ELOOP ? ERROR_ACCESS_DENIED : ks::Win32FromErrno(errno, path.c_str(), ks::PathOp::kCreateFile);
    return -1;
  }
  struct stat info{};
  // Truncating only after the checks keeps a linked file intact.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 || info.st_uid != geteuid() ||
      ftruncate(fd, 0) != 0) {
    close(fd);
    error = ERROR_ACCESS_DENIED;
    return -1;
  }
  return fd;
}

bool VelWriteAll(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  size_t written = 0;
  while (written < size) {
    const ssize_t n = write(fd, bytes + written, size - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return fsync(fd) == 0;
}
