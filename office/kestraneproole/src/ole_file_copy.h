// Moving a document between a file and a stream of the object's storage,
// and the unique temporary names the OLE objects keep their copies under.
//
//   WCHAR path[proole::kTempPathUnits];
//   if (proole::MakeUniqueTempPath(path, u"~KSRS123.3D"))   // created, empty, ours
//     proole::CopyStreamToFile(stream, path, true);
//   proole::CopyFileToStream(path, other);                   // whole file, 4096-byte blocks
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/storage.h"

namespace proole {

inline constexpr size_t kTempPathUnits = 261;
inline constexpr ULONG kCopyBlock = 4096;

// The file's bytes appended to the stream. A file that does not exist (or
// cannot be read) answers its system error as a Win32 HRESULT and writes
// nothing; the first failing stream write answers its result.
HRESULT CopyFileToStream(const WCHAR* path, IStream* stream);

// The stream's bytes from its position into the file, created or (with
// `overwrite`) replaced, never through a link; a file that received no
// byte is deleted again. Errors as Win32 HRESULTs, the stream's as it gave them.
HRESULT CopyStreamToFile(IStream* stream, const WCHAR* path, bool overwrite);

// A new empty file of the private temporary folder (GetTempPathW) named
// `name`, else "base(n).ext" for the first n from 1 that is free; made
// exclusively (no existing file or link is reused) and left for the caller,
// who then owns it. `buffer` (kTempPathUnits units) holds the last candidate
// tried; false when no file could be made (an empty buffer: no folder).
bool MakeUniqueTempPath(WCHAR* buffer, const WCHAR* name);

// "~KSRS<n>.3D" and kin: the prefix with a random number and the extension.
ks::wstring RandomTempName(ks::wstring_view prefix, ks::wstring_view extension);

// Whether `path` names a regular file (not a link) directly in the private
// temporary folder: where the suite's own temporary documents lie.
bool IsOwnTemporaryFile(const ks::wstring& path);

}  // namespace proole
