// Reading and replacing whole files in one call.
//
//   std::string bytes;
//   if (!ks::ReadWholeFile(u"/data/a.xml", bytes)) ... GetLastError() ...
//   ks::WriteFileAtomically("/root/hive.reg", text, 0600);
//
// WriteFileAtomically writes a temporary file beside the target, flushes it
// to disk, renames it over the target and flushes the folder, so readers see
// either the old or the new contents, never a mix, even after a crash.
// Both take a suite path (UTF-16, `\` or `/`) or a local UTF-8 path, and set
// the last error on failure.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/export.h"
#include "platform/base/wstr.h"

namespace ks {

KS_PLATFORM_API bool ReadWholeFile(const std::string& localPath, std::string& bytes);
KS_PLATFORM_API bool ReadWholeFile(wstring_view path, std::string& bytes);

// `mode` gives the permission bits of the new file (umask not applied).
KS_PLATFORM_API bool WriteFileAtomically(const std::string& localPath, std::string_view bytes, unsigned mode = 0644);
KS_PLATFORM_API bool WriteFileAtomically(wstring_view path, std::string_view bytes, unsigned mode = 0644);
// The same with the bytes handed over piece by piece, for contents too
// large to hold whole: `produce` passes each piece to the sink, which
// answers false when it could not write it, and answers false itself to
// give up (the target then stays as it was).
using FileSink = std::function<bool(std::string_view)>;
using FileProducer = std::function<bool(const FileSink&)>;
KS_PLATFORM_API bool WriteFileAtomically(wstring_view path, const FileProducer& produce, unsigned mode = 0644);
// The same rename into place without the flushes: readers and a process
// that dies midway still see the old or the new contents whole, but a power
// loss may leave either, or on some file systems a torn file. For files a
// program can make again (an image export); an fsync each would cost more
// than writing them.
KS_PLATFORM_API bool WriteFileWhole(wstring_view path, std::string_view bytes, unsigned mode = 0644);

}  // namespace ks
