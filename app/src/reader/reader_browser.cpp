/*
 * Tries three places in turn and returns the first program that passes IsExecutable, or an empty
 * string. It keeps no state, so each call sees the registry and environment as they are then.
 */
#include "app/src/reader/reader_browser.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/base/environment.h"
#include "utility/vel_reg_key.h"

namespace kestrane {
namespace {

constexpr DWORD kPathLength = 260;

// The leading slash is required because access would resolve a relative name against the current
// folder.
bool IsExecutable(const std::string& path) { return !path.empty() && path[0] == '/' && access(path.c_str(), X_OK) == 0; }

ks::wstring FromRegistry() {
  VelRegKey setup(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\IE Setup\\Setup", KEY_READ);
  if (!setup.IsOpen()) return {};
  WCHAR folder[kPathLength] = {};
  // With the fallback "xxx" the joined text is "xxx\iexplore.exe", which IsExecutable rejects for
  // lack of a leading slash, so the search moves on.
  setup.QueryString(u"Path", folder, kPathLength, u"xxx");
  const ks::wstring joined = ks::wstring(ks::WView(folder)) + u"\\iexplore.exe";
  WCHAR expanded[kPathLength] = {};
  const DWORD n = ExpandEnvironmentStringsW(joined.c_str(), expanded, kPathLength);
  if (n == 0 || n > kPathLength) return {};  // cut, it could name another program
  return ks::wstring(ks::WView(expanded));
}

}  // namespace

ks::wstring ReaderBrowserProgram() {
  const ks::wstring registered = FromRegistry();
  if (IsExecutable(ks::ToUtf8(registered))) return registered;
  if (const char* browser = std::getenv("BROWSER"); browser && *browser) {
    std::string first(browser);
    // Without a colon, find gives npos and substr keeps the whole text.
    first = first.substr(0, first.find(':'));
    if (IsExecutable(first)) return ks::ToUtf16(first);
  }
  if (IsExecutable("/usr/bin/xdg-open")) return u"/usr/bin/xdg-open";
  return {};
}

}  // namespace kestrane
