// The shell's path helpers: a file URL turned into a path, whether a text
// is a URL, appending a component, the file-name and extension parts of a
// path, and whether a path exists, is a folder or lies on the same file
// system as another.
//
//   WCHAR path[MAX_PATH]; DWORD size = MAX_PATH;
//   if (SUCCEEDED(PathCreateFromUrlW(u"file:///data/a%20b.qvm", path, &size, 0))) ...  // "/data/a b.qvm"
//   PathAppendW(folder, u"part.qvm");       // FALSE when the result would not fit MAX_PATH
//   const WCHAR* name = PathFindFileNameW(path);
//   const WCHAR* extension = PathFindExtensionW(name);   // ".qvm", or the terminator
//   if (PathIsDirectoryW(folder) && PathIsSameRootW(folder, target)) ...
//
// Paths are the suite's (either separator; POSIX absolute paths stand where
// Windows has drive letters).
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"

// A "file:" URL ("file:///p", "file://localhost/p" or "file:/p") into the
// local path with its percent escapes decoded as UTF-8. E_INVALIDARG for
// another scheme, another host, a malformed escape or an escaped NUL;
// E_POINTER when *size (characters, terminator included) is too small, with
// *size set to what is needed. On success *size is the path's length.
KS_PLATFORM_API HRESULT PathCreateFromUrlW(LPCWSTR url, LPWSTR path, DWORD* size, DWORD flags);
// A scheme of two or more characters (a letter, then letters, digits, '+',
// '-' or '.') followed by ':'. A drive letter ("C:") is no scheme.
KS_PLATFORM_API BOOL PathIsURLW(LPCWSTR text);
// path (a buffer of MAX_PATH) := path, one backslash unless it already ends
// with a separator, then `more` without its leading separators. FALSE and
// path unchanged when the result would not fit.
KS_PLATFORM_API BOOL PathAppendW(LPWSTR path, LPCWSTR more);
// The part after the last separator (a trailing separator does not count);
// the whole text when there is none.
KS_PLATFORM_API LPCWSTR PathFindFileNameW(LPCWSTR path);
// The last part's extension from its last dot (".qvm"); the terminator
// when the last part has none (a leading dot alone makes no extension).
KS_PLATFORM_API LPCWSTR PathFindExtensionW(LPCWSTR path);
// Whether something exists at the path (a link that leads nowhere does not).
KS_PLATFORM_API BOOL PathFileExistsW(LPCWSTR path);
// Whether the path is a folder (or a link to one).
KS_PLATFORM_API BOOL PathIsDirectoryW(LPCWSTR path);
// Whether both paths exist and lie on one file system (where a move is a
// rename).
KS_PLATFORM_API BOOL PathIsSameRootW(LPCWSTR first, LPCWSTR second);
