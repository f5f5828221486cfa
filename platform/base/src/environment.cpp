/*
 * Serves the Win32 calls for environment variables, user name and computer name from the C
 * environment, the password database and gethostname. Text is UTF-16 towards the caller and UTF-8
 * towards the system. Lookups and changes of variables take one process-wide lock, which protects
 * only code that goes through it.
 */
#include "platform/base/environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/base/src/outbuffer.h"
#include "platform/base/wstr.h"

namespace ks {
namespace {

// getenv/setenv are not safe against each other across threads.
std::mutex& EnvironmentLock() {
  // Never deleted, so threads and static destructors can still take the lock while the process
  // exits.
  static auto* mutex = new std::mutex;
  return *mutex;
}

bool LookUp(const std::string& name, std::string& value) {
  std::lock_guard lock(EnvironmentLock());
  const char* found = std::getenv(name.c_str());
  if (!found) return false;
  // Copied under the lock, because a later setenv or unsetenv may invalidate the pointer from
  // getenv.
  value = found;
  return true;
}

bool ValidName(const std::string& name) { return !name.empty() && name.find('=') == std::string::npos; }

}  // namespace
}  // namespace ks

using namespace ks;

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
  std::string value;
  const std::string key = ToUtf8(WView(name));
  if (!ValidName(key) || !LookUp(key, value)) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  return CopyToBuffer(ToUtf16(value), buffer, size);
}

BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value) {
  const std::string key = ToUtf8(WView(name));
  if (!ValidName(key)) return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard lock(EnvironmentLock());
  const int rc = value ? ::setenv(key.c_str(), ToUtf8(WView(value)).c_str(), 1) : ::unsetenv(key.c_str());
  return rc == 0 ? TRUE : FailFromErrno();
}

DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size) {
  const wstring_view text = WView(source);
  wstring expanded;
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find(u'%', at);
    // Without an opening '%' there is no closing one either, so npos passes on and the rest is
    // copied as it stands.
    const size_t close = open == wstring_view::npos ? open : text.find(u'%', open + 1);
    if (close == wstring_view::npos) {
      expanded += text.substr(at);
      break;
    }
    expanded += text.substr(at, open - at);
    std::string value;
    const std::string key = ToUtf8(text.substr(open + 1, close - open - 1));
    if (ValidName(key) && LookUp(key, value)) {
      expanded += ToUtf16(value);
      at = close + 1;
    } else {
      // Keep the '%' and go on from the closing one, which may open a name.
      expanded += text.substr(open, close - open);
      // With x unset, "%x%USER%" first adds "%x", then starts again at the second '%' and expands
      // USER.
      at = close;
    }
  }
  // Counts the terminator and is returned even when nothing was written, so a caller can ask first
  // and allocate afterwards.
  const DWORD needed = static_cast<DWORD>(expanded.size() + 1);
  if (destination && needed <= size) {
    std::memcpy(destination, expanded.data(), expanded.size() * sizeof(WCHAR));
    destination[expanded.size()] = 0;
  }
  return needed;
}

BOOL GetUserNameW(LPWSTR buffer, LPDWORD size) {
  if (!size) return Fail(ERROR_INVALID_PARAMETER);
  std::string name;
  std::vector<char> scratch(16384);
  passwd entry{};
  passwd* found = nullptr;
  // The account of the effective user id comes first; the USER variable is only a fallback, as
  // anyone can set it.
  if (::getpwuid_r(::geteuid(), &entry, scratch.data(), scratch.size(), &found) == 0 && found) {
    name = found->pw_name;
  } else if (!LookUp("USER", name)) {
    return Fail(ERROR_GEN_FAILURE);
  }
  const wstring wide = ToUtf16(name);
  const DWORD needed = static_cast<DWORD>(wide.size() + 1);
  if (!buffer || *size < needed) {
    *size = needed;
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  CopyToBuffer(wide, buffer, *size);
  *size = needed;
  return TRUE;
}

BOOL GetComputerNameW(LPWSTR buffer, LPDWORD size) {
  if (!size) return Fail(ERROR_INVALID_PARAMETER);
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) return FailFromErrno();
  std::string name(host);
  // Keeps the part before the first dot; without a dot, find gives npos and the whole name stays.
  name = name.substr(0, name.find('.'));
  const wstring wide = ToUtf16(name);
  if (!buffer || *size < wide.size() + 1) {
    *size = static_cast<DWORD>(wide.size() + 1);
    return Fail(ERROR_BUFFER_OVERFLOW);
  }
  *size = CopyToBuffer(wide, buffer, *size);
  return TRUE;
}
