/*
 * Points the registry at a folder for a test's duration and gives short ways to write, read and
 * copy its contents. The root is process-wide, so scopes do not nest: the end of an inner one
 * resets the root rather than returning to the outer folder.
 */
#include "testing/fresh_registry.h"

#include <filesystem>

#include "platform/registry/registry_root.h"

namespace ks::testing {

ScopedRegistryRoot::ScopedRegistryRoot(const std::string& folder) { SetRegistryRootForTesting(folder); }
ScopedRegistryRoot::~ScopedRegistryRoot() { SetRegistryRootForTesting(""); }

void PutText(HKEY root, const char16_t* key, const char16_t* name, const char16_t* text) {
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr), ERROR_SUCCESS)
      << ToUtf8(key);
  // REG_SZ sizes count bytes including the terminator: "Other" takes (5 + 1) * 2 = 12.
  const auto bytes = static_cast<DWORD>((std::char_traits<char16_t>::length(text) + 1) * 2);
  EXPECT_EQ(RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes), ERROR_SUCCESS);
  RegCloseKey(handle);
}

std::optional<wstring> ReadText(HKEY root, const char16_t* key, const char16_t* name) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(root, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return std::nullopt;
  char16_t buffer[1024] = {};
  // Holding back one unit keeps the zeroed buffer terminated even if the stored text is not. Text
  // over 2046 bytes fails the query and reads as missing.
  DWORD size = sizeof buffer - sizeof(char16_t);
  DWORD type = 0;
  const LSTATUS rc = RegQueryValueExW(handle, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(handle);
  if (rc != ERROR_SUCCESS) return std::nullopt;
  return wstring(buffer);
}

wstring ReadClassesRoot(const char16_t* key, const char16_t* name) {
  return ReadText(HKEY_CLASSES_ROOT, key, name).value_or(u"(missing)");
}

// Overwrites hives of the same name in `to`, but leaves other files already there.
void CopyRegistry(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  fs::create_directories(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    if (entry.path().extension() != ".hive") continue;
    // A hive is replaced by rename, never rewritten in place, so the file
    // opened here is one whole save; the name always exists once made.
    fs::copy_file(entry.path(), fs::path(to) / entry.path().filename(), fs::copy_options::overwrite_existing);
  }
}

}  // namespace ks::testing
