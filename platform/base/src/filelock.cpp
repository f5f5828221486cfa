#include "platform/base/filelock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/base/lasterror.h"
#include "platform/base/path.h"

namespace ks {

FileLock::FileLock(wstring_view path, unsigned mode) { Acquire(path, mode, true); }

FileLock FileLock::TryLock(wstring_view path, unsigned mode) {
  FileLock lock;
  lock.Acquire(path, mode, false);
  return lock;
}

void FileLock::Acquire(wstring_view path, unsigned mode, bool wait) {
  std::string local;
  const DWORD status = ToLocalPath(path, local);
  if (status != ERROR_SUCCESS) {
    SetLastError(status);
    return;
  }
  const int fd = open(local.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
  if (fd < 0) {
    FailFromErrno(local.c_str(), PathOp::kCreateFile);
    return;
  }
  fchmod(fd, mode);  // open applies the umask; the mode is meant as given
  while (flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      SetLastError(ERROR_LOCK_VIOLATION);
      close(fd);
      return;
    }
    if (errno != EINTR) {
      FailFromErrno(local.c_str());
      close(fd);
      return;
    }
  }
  fd_ = fd;
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileLock::~FileLock() { Release(); }

void FileLock::Release() {
  if (fd_ >= 0) close(std::exchange(fd_, -1));  // closing releases the lock
}

}  // namespace ks
