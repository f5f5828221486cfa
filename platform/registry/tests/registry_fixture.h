// A test fixture giving each test a fresh, empty registry root folder, and
// small helpers to read and write values in one line.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/registry/registry.h"

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "ks-registry-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    ks::SetRegistryRootForTesting(root_);
  }
  void TearDown() override {
    ks::SetRegistryRootForTesting("");
    std::filesystem::remove_all(root_);
  }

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

  std::string root_;
};
