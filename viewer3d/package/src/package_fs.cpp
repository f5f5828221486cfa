/*
 * File-system helpers for packing and extracting: they turn suite paths into local ones, create
 * temporary files, recognise an empty zip and convert times. Packing chains two of them,
 * FileTimeOfUnix and then DosStampOf, to stamp an entry.
 */
#include "viewer3d/package/src/package_fs.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/wintime.h"

namespace orbis3d {

bool LocalFullPath(const WCHAR* path, std::string& local) {
  if (!path || !*path) return false;
  WCHAR full[MAX_PATH];
  const DWORD n = GetFullPathNameW(path, MAX_PATH, full, nullptr);
  // When the buffer is too small the call returns the size it needs, so a result of MAX_PATH or
  // more means `full` was not filled.
  if (n == 0 || n >= MAX_PATH) return false;
  return ks::ToLocalPath(ks::wstring_view(full, n), local) == ERROR_SUCCESS;
}

void SplitLocalPath(const std::string& local, std::string& folder, std::string& name) {
  const size_t slash = local.rfind('/');
  if (slash == std::string::npos) {
    folder.assign(1, '.');
    name = local;
  } else {
    // The root keeps its slash: "/a" gives "/" and "a", while "/x/y" gives "/x" and "y".
    folder = local.substr(0, slash == 0 ? 1 : slash);
    name = local.substr(slash + 1);
  }
}

UniqueFd CreateTemporaryFile(int folderFd, std::string& name) {
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[10];
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return UniqueFd();
    name = ".ks3d-";
    for (unsigned char r : random) name += kDigits[r % 36];
    name += ".part";
    UniqueFd fd(openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    // Only a name already taken is worth another try; other errors go back at once with errno set
    // for the caller's message.
    if (fd.valid() || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return UniqueFd();
}

bool IsEmptyZip(int fd, uint64_t size) {
  unsigned char end[22];
  if (size < sizeof end || size > sizeof end + 0xFFFF || pread(fd, end, sizeof end, 0) != sizeof end) return false;
  static const unsigned char kEmpty[20] = {'P', 'K', 5, 6};  // no disks, entries, directory size or offset
  const size_t commentLength = end[20] | (end[21] << 8);
  // The comment must end the file exactly: a length of 5 requires 27 bytes.
  return std::memcmp(end, kEmpty, sizeof kEmpty) == 0 && size == sizeof end + commentLength;
}

std::string ErrnoText(int error) {
  char text[256];
  // This is the GNU strerror_r, whose returned pointer need not point into `text`.
  return strerror_r(error, text, sizeof text);
}

int64_t FileTimeOfUnix(int64_t seconds, long nanoseconds) {
  // Seconds 0 gives the FILETIME of 1970-01-01; units are 100 ns, so 250 ns adds 2.
  return 116444736000000000LL + seconds * 10000000LL + nanoseconds / 100;
}

void DosStampOf(int64_t utcFileTime, WORD& dosDate, WORD& dosTime) {
  const FILETIME utc = ks::FileTimeFromValue(utcFileTime);
  FILETIME local{};
  if (utcFileTime >= 0 && FileTimeToLocalFileTime(&utc, &local) && FileTimeToDosDateTime(&local, &dosDate, &dosTime))
    return;
  // Outside the format's years: its first or its last moment (after or
  // before 2000-01-01 tells which side).
  const bool late = utcFileTime > 125911584000000000LL;
  // Years count from 1980 and seconds in twos, so 127 is 2107 and 29 is 58 seconds.
  dosDate = late ? WORD((127 << 9) | (12 << 5) | 31) : WORD((0 << 9) | (1 << 5) | 1);
  dosTime = late ? WORD((23 << 11) | (59 << 5) | 29) : WORD(0);
}

}  // namespace orbis3d
