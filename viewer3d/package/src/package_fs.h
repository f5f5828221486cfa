// File-system steps shared by the package's reading and writing halves.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "viewer3d/package/src/unique_fd.h"

namespace orbis3d {

// The suite path as a local absolute path ("." and ".." resolved in the
// text), or false.
bool LocalFullPath(const WCHAR* path, std::string& local);
// Splits a local path into its folder ("." when none) and its last name.
void SplitLocalPath(const std::string& local, std::string& folder, std::string& name);
// A new file in `folderFd` under an unused temporary name (never through a
// link: O_EXCL), for writing; the name comes back in `name`.
UniqueFd CreateTemporaryFile(int folderFd, std::string& name);
// True when the file holds only an end-of-directory record of no entries
// (an archive without entries), with its comment.
bool IsEmptyZip(int fd, uint64_t size);
// The text of errno as one line.
std::string ErrnoText(int error);
// The local DOS date and time of a UTC time in FILETIME units, clamped to
// 1980-01-01 00:00:00 .. 2107-12-31 23:59:58.
void DosStampOf(int64_t utcFileTime, WORD& dosDate, WORD& dosTime);
// FILETIME units of a POSIX time.
int64_t FileTimeOfUnix(int64_t seconds, long nanoseconds);

}  // namespace orbis3d
