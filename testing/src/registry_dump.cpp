#include "testing/registry_dump.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/base/wstr.h"

namespace ks::testing {

namespace {

void DumpKey(HKEY key, const std::string& path, RegistryLines* out) {
  out->insert(path);
  for (DWORD i = 0;; ++i) {
    WCHAR name[256];
    BYTE data[4096];
    DWORD nameLength = 256, size = sizeof data, type = 0;
    if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
    std::string text;
    if (type == REG_SZ) {
      wstring value(reinterpret_cast<const WCHAR*>(data), size / 2);
      while (!value.empty() && value.back() == 0) value.pop_back();
      text = ToUtf8(value);
    } else {
      text = "<type " + std::to_string(type) + ", " + std::to_string(size) + " bytes>";
    }
    const std::string valueName = nameLength ? ToUtf8(wstring_view(name, nameLength)) : "@";
    out->insert(path + "|" + valueName + "=" + text);
  }
  std::vector<wstring> children;
  for (DWORD i = 0;; ++i) {
    WCHAR name[256];
    DWORD nameLength = 256;
    if (RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    children.emplace_back(name, nameLength);
  }
  for (const wstring& child : children) {
    HKEY sub = nullptr;
    if (RegOpenKeyExW(key, child.c_str(), 0, KEY_READ, &sub) != ERROR_SUCCESS) continue;
    DumpKey(sub, path + "\\" + ToUtf8(child), out);
    RegCloseKey(sub);
  }
}

}  // namespace

RegistryLines DumpRegistry(HKEY root, const std::string& rootName) {
  RegistryLines lines;
  DumpKey(root, rootName, &lines);
  return lines;
}

RegistryLines Added(const RegistryLines& before, const RegistryLines& after) {
  RegistryLines added;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::inserter(added, added.end()));
  return added;
}

std::string Joined(const RegistryLines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace ks::testing
