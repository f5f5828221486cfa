// Creating report files safely in folders others can write to (the
// crash report files, the minidump).
//
//   DWORD error = 0;
//   int fd = VelOpenPrivateFile("/tmp/KSDG_1347.xml", error);
//   if (fd >= 0) { VelWriteAll(fd, text.data(), text.size()); close(fd); }
#pragma once

#include <string>

#include "platform/base/types.h"

// Opens `path` (local form) for writing, emptied, only when it is not, and
// cannot be made into, a way to write some other file: no symbolic link as
// the last component, a regular file of ours with no other hard links,
// created private to the user (0600). -1 with a Windows error otherwise.
int VelOpenPrivateFile(const std::string& path, DWORD& error);
// Writes all bytes and flushes them to disk.
bool VelWriteAll(int fd, const void* data, size_t size);
