// A fresh, empty registry root for each test, in a scratch folder, with
// helpers to lay out and read keys in one line. FreshRegistryWithCom also
// initialises COM (single-threaded apartment) for the test.
//
//   class MyTest : public ks::testing::FreshRegistry {};
//   TEST_F(MyTest, ...) { PutText(HKEY_CURRENT_USER, u"Software\\X", u"Name", u"v"); ... }
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/base/wstr.h"
#include "platform/com/apartment.h"
#include "platform/registry/registry.h"
#include "testing/scratch_folder.h"

namespace ks::testing {

// Points the registry at `folder` while it lives (and back afterwards).
class ScopedRegistryRoot {
 public:
  explicit ScopedRegistryRoot(const std::string& folder);
  ~ScopedRegistryRoot();
  ScopedRegistryRoot(const ScopedRegistryRoot&) = delete;
  ScopedRegistryRoot& operator=(const ScopedRegistryRoot&) = delete;
};

// Writes a REG_SZ value (name null: the default), creating the key.
void PutText(HKEY root, const char16_t* key, const char16_t* name, const char16_t* text);
// A REG_SZ value, or nothing when the key or value is missing.
std::optional<wstring> ReadText(HKEY root, const char16_t* key, const char16_t* name = nullptr);
// HKEY_CLASSES_ROOT\<key>'s value (name null: the default), or "(missing)".
wstring ReadClassesRoot(const char16_t* key, const char16_t* name = nullptr);

// Copies the hives of the registry folder `from` into `to` (made if
// missing), so a test can change its own copy of the build's registry.
// Other tests may write into `from` meanwhile: a save writes a temporary
// beside its hive and renames it over the hive, so only the "*.hive" files
// are copied (each one whole, as the last save left it) and temporaries
// that vanish while the folder is listed are never touched. Throws on any
// other failure.
void CopyRegistry(const std::string& from, const std::string& to);

class FreshRegistry : public ::testing::Test {
 protected:
  // One-line key and value helpers for tests that work on open keys.
  static HKEY Create(HKEY parent, const char16_t* path, REGSAM access = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }
  static void SetText(HKEY key, const char16_t* name, std::u16string text) {
    ASSERT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * 2)),
              ERROR_SUCCESS);
  }
  // The text of a REG_SZ value, or the error code as "error N".
  static std::u16string GetText(HKEY key, const char16_t* name) {
    WCHAR buffer[256];
    DWORD size = sizeof buffer, type = 0;
    LONG status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    if (status != ERROR_SUCCESS) return u"error " + ks::ToUtf16(std::to_string(status));
    return std::u16string(buffer, size / 2 > 0 ? size / 2 - 1 : 0);
  }

  ScratchFolder folder_;
  const std::string root_ = folder_.path();
  ScopedRegistryRoot registry_{root_};
};

class FreshRegistryWithCom : public FreshRegistry {
 protected:
  ComInit com_;
};

}  // namespace ks::testing
