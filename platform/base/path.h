// Suite paths and their local (POSIX) form.
//
// The suite writes paths with backslashes; the file calls accept `\` and `/`
// alike. ToLocalPath turns a suite path into the path the operating system
// takes: backslashes become slashes and nothing else is guessed (there are
// no drive letters: an absolute POSIX path such as "/home/u/a.3D" is the
// local form wherever the suite would write "C:\..."). A path of MAX_PATH
// UTF-16 units or more fails with ERROR_FILENAME_EXCED_RANGE; it is never
// truncated.
//
// The splitting helpers take either separator and work on UTF-16 text.
#pragma once

#include <string>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ks {

inline bool IsPathSeparator(WCHAR c) { return c == u'\\' || c == u'/'; }

// Maps `path` to its local UTF-8 form in `local`. Returns ERROR_SUCCESS, or
// ERROR_PATH_NOT_FOUND (empty), ERROR_INVALID_NAME (embedded NUL) or
// ERROR_FILENAME_EXCED_RANGE (MAX_PATH units or more).
KS_PLATFORM_API DWORD ToLocalPath(wstring_view path, std::string& local);

// As ToLocalPath for a terminated text (null fails with
// ERROR_INVALID_PARAMETER); on failure sets the last error and returns false.
KS_PLATFORM_API bool ToLocalPathOrFail(const WCHAR* path, std::string& local);

// The local form back as suite text (UTF-16, slashes kept).
inline wstring FromLocalPath(const std::string& local) { return ToUtf16(local); }

// Joins `folder` and `name` with one '/' between them; an absolute `name`
// (leading separator) stands alone, an empty side yields the other.
KS_PLATFORM_API wstring PathJoin(wstring_view folder, wstring_view name);

// True when the local paths `a` and `b` both name one existing file, after
// links and relative parts are resolved (hard links included); false when
// either does not exist. Programs use it to refuse an output that is their
// input.
KS_PLATFORM_API bool IsSameLocalFile(const std::string& a, const std::string& b);

// "a/b/c.txt" -> "a/b"; "/c.txt" -> "/"; "c.txt" -> "".
KS_PLATFORM_API wstring PathFolder(wstring_view path);
// "a/b/c.txt" -> "c.txt".
KS_PLATFORM_API wstring PathName(wstring_view path);
// The extension of the name with its dot ("c.tar.gz" -> ".gz"), or "".
KS_PLATFORM_API wstring PathExtension(wstring_view path);
// The name without its extension ("a/c.txt" -> "c").
KS_PLATFORM_API wstring PathStem(wstring_view path);

}  // namespace ks
