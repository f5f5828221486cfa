/*
 * Turns Windows-style paths into UTF-8 local ones and takes paths apart or joins them as text. The
 * conversion reports a Windows error code, which ToLocalPathOrFail passes on as the last error.
 * The splitting functions share one rule for where the name starts, so folder, stem and extension
 * agree with each other.
 */
#include "platform/base/path.h"

#include <sys/stat.h>

#include "platform/base/lasterror.h"

namespace ks {
namespace {

// Index just past the last separator (0 when there is none).
size_t NameStart(wstring_view path) {
  for (size_t i = path.size(); i > 0; --i)
    if (IsPathSeparator(path[i - 1])) return i;
  return 0;
}

}  // namespace

DWORD ToLocalPath(wstring_view path, std::string& local) {
  if (path.empty()) return ERROR_PATH_NOT_FOUND;
  // MAX_PATH counts the terminator, so the longest path accepted has MAX_PATH - 1 units.
  if (path.size() >= MAX_PATH) return ERROR_FILENAME_EXCED_RANGE;
  // A NUL inside would cut the name short in system calls that take a C string.
  if (path.find(u'\0') != wstring_view::npos) return ERROR_INVALID_NAME;
  wstring slashed(path);
  for (auto& c : slashed)
    if (c == u'\\') c = u'/';
  local = ToUtf8(slashed);
  return ERROR_SUCCESS;
}

// Compares device and inode, so links to one file count as the same; if either path cannot be read
// the answer is false.
bool IsSameLocalFile(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool ToLocalPathOrFail(const WCHAR* path, std::string& local) {
  const DWORD error = path ? ToLocalPath(WView(path), local) : ERROR_INVALID_PARAMETER;
  if (error != ERROR_SUCCESS) SetLastError(error);
  return error == ERROR_SUCCESS;
}

wstring PathJoin(wstring_view folder, wstring_view name) {
  if (folder.empty()) return wstring(name);
  if (name.empty()) return wstring(folder);
  // A name that starts with a separator is taken as absolute and replaces the folder.
  if (IsPathSeparator(name.front())) return wstring(name);
  wstring joined(folder);
  if (!IsPathSeparator(joined.back())) joined += u'/';
  joined += name;
  return joined;
}

// "a/b//c" gives "a/b", "/c" gives "/", and a bare "c" gives an empty string.
wstring PathFolder(wstring_view path) {
  size_t end = NameStart(path);
  if (end == 0) return wstring();
  // Drop the separators before the name, but keep a lone root.
  while (end > 1 && IsPathSeparator(path[end - 1])) --end;
  return wstring(path.substr(0, end));
}

wstring PathName(wstring_view path) { return wstring(path.substr(NameStart(path))); }

// The dot belongs to the extension: "a.tar.gz" gives ".gz" and the stem "a.tar", while ".profile"
// is all extension with an empty stem.
wstring PathExtension(wstring_view path) {
  const wstring_view name = path.substr(NameStart(path));
  const size_t dot = name.rfind(u'.');
  return dot == wstring_view::npos ? wstring() : wstring(name.substr(dot));
}

wstring PathStem(wstring_view path) {
  const wstring_view name = path.substr(NameStart(path));
  return wstring(name.substr(0, name.rfind(u'.')));
}

}  // namespace ks
