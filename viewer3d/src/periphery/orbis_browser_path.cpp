/*
 * Picks one program path from three sources in a fixed order, and the first that is not empty
 * wins. The registry answer is pieced together as text only, while the BROWSER entry and xdg-open
 * must be executable files on disk. A source that fails yields an empty string, which lets the
 * next one be tried.
 */
#include "viewer3d/src/periphery/orbis_browser_path.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "utility/vel_reg_key.h"

namespace orbis3d {

namespace {

constexpr size_t kMaxBrowserPath = 259;
constexpr DWORD kValueBuffer = 4096;

ks::wstring MachineText(const WCHAR* keyPath, const WCHAR* name) {
  VelRegKey key(HKEY_LOCAL_MACHINE, keyPath, KEY_READ);
  WCHAR value[kValueBuffer] = {};
  return key.QueryString(name, value, kValueBuffer, u"") ? ks::wstring(value) : ks::wstring();
}

// The regular-file test is needed because a directory can pass X_OK as well. stat follows links,
// so a link to a program counts.
bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return !path.empty() && path[0] == '/' && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// BROWSER is a list of programs separated by colons; its first entry counts
// when it names an executable by its absolute path (a command with "%s" or
// arguments does not: it would need a shell).
std::string BrowserFromEnvironment() {
  const char* list = std::getenv("BROWSER");
  if (!list) return {};
  const std::string_view entries(list);
  const std::string first(entries.substr(0, entries.find(':')));
  return IsExecutableFile(first) ? first : std::string();
}

}  // namespace

ks::wstring BrowserPathFromRegistry() {
  const ks::wstring programFiles =
      MachineText(u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", u"ProgramFilesDir");
  ks::wstring path = MachineText(u"SOFTWARE\\Microsoft\\IE Setup\\Setup", u"Path");
  if (path.empty()) return {};
  path += u"\\iexplore.exe";
  size_t token = path.find(u"%ProgramFiles%");
  if (token == ks::wstring::npos) token = path.find(u"%programfiles%");
  // 14 is the length of either token. With "C:\Program Files" as the folder,
  // "%ProgramFiles%\Web\iexplore.exe" becomes "C:\Program Files\Web\iexplore.exe".
  if (token != ks::wstring::npos) path.replace(token, 14, programFiles);
  return path.size() > kMaxBrowserPath ? ks::wstring() : path;
}

ks::wstring FindBrowserProgram() {
  ks::wstring path = BrowserPathFromRegistry();
  if (!path.empty()) return path;
  const std::string fromEnvironment = BrowserFromEnvironment();
  if (!fromEnvironment.empty()) return ks::ToUtf16(fromEnvironment);
  return IsExecutableFile("/usr/bin/xdg-open") ? ks::wstring(u"/usr/bin/xdg-open") : ks::wstring();
}

}  // namespace orbis3d
