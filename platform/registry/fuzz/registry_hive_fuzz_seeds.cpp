// Writes the seed corpus of the hive reader's fuzz target into the folder
// given: hives made by the registry itself (the calls a server's
// self-registration makes, in a fresh registry root) and by the hive
// writer from trees with every kind of name the format escapes.
//
//   registry_hive_fuzz_seeds <folder>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/registry/registry.h"
#include "platform/registry/src/hive_format.h"

namespace {

namespace fs = std::filesystem;

bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// A tree with escaped names (spaces, '%', '@', '\', controls, a lone
// surrogate, text beyond the BMP), the default value, empty data and
// every common value type.
std::string EscapedNames() {
  using ks::registry::KeyNode;
  KeyNode root;
  root.SetValue(u"", 1, {'a', 0, 0, 0});
  KeyNode* software = root.AddSubkey(u"Software");
  KeyNode* vendor = software->AddSubkey(u"Orvane Inc\\100%@ok");
  vendor->SetValue(u"Use Log", 4, {1, 0, 0, 0});
  vendor->SetValue(u"Empty", 3, {});
  vendor->SetValue(u"Tab\tand\x7f", 7, {'x', 0, 0, 0, 0, 0});
  vendor->SetValue(u"Quad", 11, {1, 2, 3, 4, 5, 6, 7, 8});
  KeyNode* wide = software->AddSubkey(u"\u00e9t\u00e9 \U0001F600");
  wide->SetValue(std::u16string(1, u'\xD800'), 1, {0, 0});
  software->AddSubkey(u"classes")->AddSubkey(u"CLSID")->AddSubkey(u"{00000000-0000-0000-0000-000000000001}");
  return ks::registry::WriteHive(root);
}

// The hives a fresh registry root holds after a registration-like run.
bool RegistryHives(const fs::path& folder, const fs::path& out) {
  fs::create_directories(folder);
  setenv("KESTRANE_REGISTRY_ROOT", folder.c_str(), 1);
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, u"CLSID\\{12345678-1234-1234-1234-123456789ABC}\\InprocServer32", 0,
                      nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  const char16_t path[] = u"/opt/kestrane/libVantre.so";
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path), sizeof path);
  const char16_t model[] = u"Apartment";
  RegSetValueExW(key, u"ThreadingModel", 0, REG_SZ, reinterpret_cast<const BYTE*>(model), sizeof model);
  RegCloseKey(key);
  if (RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Orvane\\Viewer", 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  const DWORD one = 1;
  RegSetValueExW(key, u"Use Log", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
  RegCloseKey(key);
  bool ok = true;
  for (const char* hive : {"machine.hive", "user.hive"}) {
    std::error_code ec;
    fs::copy_file(folder / hive, out / hive, fs::copy_options::overwrite_existing, ec);
    ok &= !ec;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: registry_hive_fuzz_seeds <folder>\n");
    return 2;
  }
  const fs::path out = argv[1];
  const fs::path scratch = fs::temp_directory_path() / ("registry_hive_seeds." + std::to_string(getpid()));
  bool ok = WriteFile(out / "escaped.hive", EscapedNames()) &&
            WriteFile(out / "empty.hive", ks::registry::WriteHive(ks::registry::KeyNode())) &&
            RegistryHives(scratch, out);
  std::error_code ec;
  fs::remove_all(scratch, ec);
  if (!ok) std::fprintf(stderr, "registry_hive_fuzz_seeds: the seeds could not all be written\n");
  return ok ? 0 : 1;
}
