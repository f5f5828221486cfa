/*
 * Chooses a browser program: a path built from machine-wide registry values comes first, then the
 * first BROWSER entry, then xdg-open, and the result is empty when none of them serves. The
 * registry path is returned as composed, while the other two must be executable regular files. An
 * install path that cannot be read as text counts as absent, and control falls to the next source.
 */
#include "platform/registry/browser_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/registry/registry.h"

namespace ks {

namespace {

constexpr size_t kMaxBrowserPath = 259;
constexpr DWORD kValueUnits = 4096;

wstring MachineText(const WCHAR* keyPath, const WCHAR* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  WCHAR value[kValueUnits] = {};
  DWORD type = 0;
  // One unit of the zeroed buffer is held back, so text stored without a terminator still ends
  // inside it.
  DWORD bytes = sizeof(value) - sizeof(WCHAR);
  const LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  return wstring(WView(value));
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return !path.empty() && path[0] == '/' && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// BROWSER is a list of programs separated by colons; its first entry counts.
std::string BrowserFromEnvironment() {
  // With "foo:/usr/bin/bar" the result is empty: "foo" is not absolute, and later entries are not
  // tried.
  const char* list = std::getenv("BROWSER");
  if (!list) return {};
  const std::string_view entries(list);
  const std::string first(entries.substr(0, entries.find(':')));
  return IsExecutableFile(first) ? first : std::string();
}

}  // namespace

wstring BrowserPathFromRegistry() {
  const wstring programFiles = MachineText(u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", u"ProgramFilesDir");
  wstring path = MachineText(u"SOFTWARE\\Microsoft\\IE Setup\\Setup", u"Path");
  if (path.empty()) return {};
  path += u"\\iexplore.exe";
  size_t token = path.find(u"%ProgramFiles%");
  if (token == wstring::npos) token = path.find(u"%programfiles%");
  // The token is 14 units long, and only the first occurrence found is replaced.
  if (token != wstring::npos) path.replace(token, 14, programFiles);
  return path.size() > kMaxBrowserPath ? wstring() : path;
}

wstring FindBrowserProgram() {
  wstring path = BrowserPathFromRegistry();
  if (!path.empty()) return path;
  const std::string fromEnvironment = BrowserFromEnvironment();
  if (!fromEnvironment.empty()) return ToUtf16(fromEnvironment);
  return IsExecutableFile("/usr/bin/xdg-open") ? wstring(u"/usr/bin/xdg-open") : wstring();
}

}  // namespace ks
