/*
 * Carries out the shell's path helpers in two ways. The URL, append and find functions work on
 * text alone and accept both slashes as separators. The tests for existence, folder and root
 * convert the path with ToLocalPath and ask the file system through one shared stat helper, which
 * turns every failure into a plain no.
 */
#include "platform/base/shell_path.h"

#include <sys/stat.h>

#include <string>

#include "platform/base/path.h"

#include "platform/base/wstr.h"
#include "platform/base/winerror.h"

namespace {

bool ShellPathIsSeparator(WCHAR c) { return c == u'\\' || c == u'/'; }

int ShellPathHexValue(WCHAR c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Only the text is folded, and only its ASCII letters, so the prefix must be given in lower case.
bool ShellPathStartsWithNoCase(ks::wstring_view text, ks::wstring_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    WCHAR c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<WCHAR>(c - u'A' + u'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The path part of a file URL after its scheme and host, or false.
bool ShellPathFileUrlPart(ks::wstring_view url, ks::wstring_view& rest) {
  if (!ShellPathStartsWithNoCase(url, u"file:")) return false;
  rest = url.substr(5);
  if (rest.substr(0, 2) == u"//") {
    rest = rest.substr(2);
    if (ShellPathStartsWithNoCase(rest, u"localhost/")) rest = rest.substr(9);
    // Any other host would name another machine's share.
    if (rest.empty() || rest[0] != u'/') return false;
  }
  return !rest.empty() && rest[0] == u'/';
}

}  // namespace

HRESULT PathCreateFromUrlW(LPCWSTR url, LPWSTR path, DWORD* size, DWORD) {
  if (!url || !path || !size) return E_INVALIDARG;
  ks::wstring_view rest;
  if (!ShellPathFileUrlPart(url, rest)) return E_INVALIDARG;
  // Escapes are UTF-8 bytes; plain characters pass as they are.
  std::string bytes;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != u'%') {
      bytes += ks::ToUtf8(rest.substr(i, 1));
      continue;
    }
    // Both digits must lie within the text, so a URL ending in "%4" is refused; the second is read
    // only once the first has passed.
    const int high = i + 2 < rest.size() ? ShellPathHexValue(rest[i + 1]) : -1;
    const int low = high >= 0 ? ShellPathHexValue(rest[i + 2]) : -1;
    if (high < 0 || low < 0) return E_INVALIDARG;
    const char byte = static_cast<char>(high * 16 + low);
    // A NUL would end the path early for whoever reads the result.
    if (byte == '\0') return E_INVALIDARG;
    bytes += byte;
    i += 2;
  }
  // One character may span several escapes, so the bytes are converted together: %C3%A9 becomes a
  // single é.
  const ks::wstring decoded = ks::ToUtf16(bytes);
  // On entry the size is the buffer's room; on return it is the room needed with the terminator if
  // too small, else the length without it. "/a b" needs 5 and reports 4.
  if (decoded.size() + 1 > *size) {
    *size = static_cast<DWORD>(decoded.size() + 1);
    return E_POINTER;
  }
  decoded.copy(path, decoded.size());
  path[decoded.size()] = u'\0';
  *size = static_cast<DWORD>(decoded.size());
  return S_OK;
}

BOOL PathIsURLW(LPCWSTR text) {
  if (!text) return FALSE;
  const auto isLetter = [](WCHAR c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
  if (!isLetter(text[0])) return FALSE;
  size_t i = 1;
  while (isLetter(text[i]) || (text[i] >= u'0' && text[i] <= u'9') || text[i] == u'+' || text[i] == u'-' ||
         text[i] == u'.')
    ++i;
  // A scheme needs at least two characters, which keeps a drive path such as "C:\a" from passing
  // as a URL.
  return i >= 2 && text[i] == u':' ? TRUE : FALSE;
}

// Leading separators of the added part are dropped, so it never replaces the path as it would in
// PathJoin. The buffer must have room for MAX_PATH units. The result is built aside, and a too
// long one leaves the buffer as it was.
BOOL PathAppendW(LPWSTR path, LPCWSTR more) {
  if (!path || !more) return FALSE;
  while (ShellPathIsSeparator(*more)) ++more;
  ks::wstring joined(path);
  if (!joined.empty() && !ShellPathIsSeparator(joined.back()) && *more) joined.push_back(u'\\');
  joined += more;
  if (joined.size() >= MAX_PATH) return FALSE;
  joined.copy(path, joined.size());
  path[joined.size()] = u'\0';
  return TRUE;
}

// A separator starts a new name only if an ordinary character follows, so "a\b\" gives "b\" and
// "/" gives itself.
LPCWSTR PathFindFileNameW(LPCWSTR path) {
  if (!path) return nullptr;
  LPCWSTR name = path;
  for (LPCWSTR p = path; *p; ++p)
    if (ShellPathIsSeparator(*p) && p[1] && !ShellPathIsSeparator(p[1])) name = p + 1;
  return name;
}

// Points into the caller's string, at the last dot of the name or at the terminator when there is
// none. A leading dot does not count, so ".profile" has no extension here, unlike in
// PathExtension.
LPCWSTR PathFindExtensionW(LPCWSTR path) {
  if (!path) return nullptr;
  LPCWSTR name = PathFindFileNameW(path);
  LPCWSTR dot = nullptr;
  LPCWSTR end = name;
  for (; *end; ++end) {
    if (ShellPathIsSeparator(*end)) break;
    if (*end == u'.' && end != name) dot = end;
  }
  return dot ? dot : name + ks::WStrLen(name);
}

namespace {

// Follows links, so a link whose target is gone counts as missing. The last error is not set here.
bool ShellPathStat(LPCWSTR path, struct stat& st) {
  std::string local;
  return path && *path && ks::ToLocalPath(ks::WView(path), local) == ERROR_SUCCESS && ::stat(local.c_str(), &st) == 0;
}

}  // namespace

BOOL PathFileExistsW(LPCWSTR path) {
  struct stat st {};
  return ShellPathStat(path, st) ? TRUE : FALSE;
}

BOOL PathIsDirectoryW(LPCWSTR path) {
  struct stat st {};
  return ShellPathStat(path, st) && S_ISDIR(st.st_mode) ? TRUE : FALSE;
}

// There are no drive letters to compare, so two existing paths share a root when they lie on the
// same device.
BOOL PathIsSameRootW(LPCWSTR first, LPCWSTR second) {
  struct stat a {}, b {};
  return ShellPathStat(first, a) && ShellPathStat(second, b) && a.st_dev == b.st_dev ? TRUE : FALSE;
}
