// The registry tests: a class key under HKEY_CLASSES_ROOT, and the maker's
// installed applications, the subkeys of HKLM\Software\Orvane\InstallApps.
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/registry/registry.h"
#include "tools/stagehand/src/stagehand_calls.h"

namespace stagehand {
namespace {

constexpr const WCHAR* kInstallApps = u"Software\\Orvane\\InstallApps";

// The subkey names, in the registry's order; false when the key is missing.
bool InstalledApps(std::vector<ks::wstring>& names) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kInstallApps, 0, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE, &key) !=
      ERROR_SUCCESS)
    return false;
  for (DWORD index = 0;; ++index) {
    WCHAR name[256];
    DWORD length = 256;
    if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, length);
  }
  RegCloseKey(key);
  return true;
}

std::mutex g_listLock;
char g_list[kAppListCapacity + 1];

}  // namespace

int IsCLSIDRegistered(const char* path) {
  // An empty path would open HKEY_CLASSES_ROOT itself, which is no class.
  if (!path || !*path) return 0;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, ks::ToUtf16(path).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return 0;
  RegCloseKey(key);
  return 1;
}

int GetRegisteredOrvaneAppCount() {
  std::vector<ks::wstring> names;
  return InstalledApps(names) ? static_cast<int>(names.size()) : 0;
}

const char* GetRegisteredOrvaneAppList() {
  std::vector<ks::wstring> names;
  if (!InstalledApps(names)) return nullptr;
  std::string list;
  for (const ks::wstring& name : names) {
    const std::string next = (list.empty() ? "" : ", ") + ks::ToUtf8(name);
    if (list.size() + next.size() > static_cast<std::size_t>(kAppListCapacity)) break;
    list += next;
  }
  std::lock_guard hold(g_listLock);
  list.copy(g_list, list.size());
  g_list[list.size()] = 0;
  return g_list;
}

}  // namespace stagehand
