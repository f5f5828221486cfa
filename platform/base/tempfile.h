// The temporary folder and unique temporary file names.
//
// GetTempPathW gives a private folder of this run (mode 0700, made on first
// use with an unpredictable name under $TMPDIR or /tmp), ending with '/', so
// temporary files of the suite are never visible to other users. At the
// end of the run it goes with the empty folders below it; one that holds
// files stays, as they may still be in use by other programs. A run ended
// by a signal takes it whole (RemoveTempFolderOnSignals).
// GetTempFileNameW makes "<folder>/<first 3 letters of prefix><hex>.TMP".
#pragma once

#include <string>

#include "platform/base/export.h"
#include "platform/base/types.h"

// Returns the length without terminator, or the size needed with terminator
// when `bufferLength` is too small; 0 on failure.
KS_PLATFORM_API DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer);

// With `unique` 0, picks an unused number (unpredictable start), creates the
// empty file and returns the number; otherwise only forms the name from
// `unique`. `tempFileName` must hold MAX_PATH units. 0 on failure
// (ERROR_DIRECTORY when `path` is not a folder, ERROR_FILENAME_EXCED_RANGE).
KS_PLATFORM_API UINT GetTempFileNameW(LPCWSTR path, LPCWSTR prefix, UINT unique, LPWSTR tempFileName);

namespace ks {

// The private run folder as a local path with a trailing '/'; empty (and the
// last error set) when it cannot be made.
KS_PLATFORM_API std::string TempFolder();

// Removes `folder` and every folder below it that holds no file, deepest
// first; a folder holding a file stays, with the folders above it. Links
// are not followed.
KS_PLATFORM_API void RemoveEmptyFolders(const std::string& folder);

// Removes the run folder whole, now, with what it holds (nothing of the run
// is handed on): for an end that runs no exit handlers, as a signal handler
// or a handler about to end the process. Safe in a signal handler. Nothing
// when the run made no folder.
KS_PLATFORM_API void RemoveTempFolderNow() noexcept;

// The run folder goes whole when SIGINT, SIGTERM or SIGHUP ends the run,
// and the signal then ends the process as it would have; a signal the
// program handles itself (one not at its default) is left to it. SIGPIPE is
// ignored: a write to a closed pipe fails with EPIPE, for the program to
// report. Called once, early in a program's main.
KS_PLATFORM_API void RemoveTempFolderOnSignals();

}  // namespace ks
