#include "platform/base/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/base/lasterror.h"
#include "platform/base/path.h"

namespace ks {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Flushes the folder entry of `path` so a rename survives a crash.
void SyncFolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The temporary file beside the target, filled by `produce`, renamed over
// it; with `sync` the data and then the folder entry reach the disk too.
bool ReplaceFile(const std::string& localPath, const FileProducer& produce, unsigned mode, bool sync) {
  std::string temp = localPath + ".tmp-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return FailFromErrno(localPath.c_str(), PathOp::kCreateFile);
  int writeError = 0;  // kept at once: the producer may make other calls before it gives up
  const auto sink = [fd, &writeError](std::string_view bytes) {
    if (WriteAll(fd, bytes)) return true;
    writeError = errno;
    return false;
  };
  errno = 0;
  const bool written = ::fchmod(fd, mode & 07777) == 0 && produce(sink) && (!sync || ::fsync(fd) == 0);
  const int err = writeError ? writeError : errno ? errno : EIO;  // a producer that gave up set none
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temp.c_str(), localPath.c_str()) != 0) {
    const int failure = written && closed ? errno : err;
    ::unlink(temp.c_str());
    errno = failure;
    return FailFromErrno(localPath.c_str(), PathOp::kOther);
  }
  if (sync) SyncFolderOf(localPath);
  return true;
}

bool ReplaceFile(wstring_view path, const FileProducer& produce, unsigned mode, bool sync) {
  std::string local;
  const DWORD error = ToLocalPath(path, local);
  if (error != ERROR_SUCCESS) return Fail(error);
  return ReplaceFile(local, produce, mode, sync);
}

template <typename Path>
bool ReplaceFile(const Path& path, std::string_view bytes, unsigned mode, bool sync) {
  return ReplaceFile(path, [bytes](const FileSink& write) { return write(bytes); }, mode, sync);
}

}  // namespace

bool ReadWholeFile(const std::string& localPath, std::string& bytes) {
  const int fd = ::open(localPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FailFromErrno(localPath.c_str(), PathOp::kOpenFile);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return Fail(ERROR_ACCESS_DENIED);
  }
  std::string contents;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      errno = err;
      return FailFromErrno();
    }
    if (n == 0) break;
    contents.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  bytes = std::move(contents);
  return true;
}

bool ReadWholeFile(wstring_view path, std::string& bytes) {
  std::string local;
  const DWORD error = ToLocalPath(path, local);
  if (error != ERROR_SUCCESS) return Fail(error);
  return ReadWholeFile(local, bytes);
}

bool WriteFileAtomically(const std::string& localPath, std::string_view bytes, unsigned mode) {
  return ReplaceFile(localPath, bytes, mode, true);
}

bool WriteFileAtomically(wstring_view path, std::string_view bytes, unsigned mode) {
  return ReplaceFile(path, bytes, mode, true);
}

bool WriteFileAtomically(wstring_view path, const FileProducer& produce, unsigned mode) {
  return ReplaceFile(path, produce, mode, true);
}

bool WriteFileWhole(wstring_view path, std::string_view bytes, unsigned mode) {
  return ReplaceFile(path, bytes, mode, false);
}

}  // namespace ks
