// Test fixture: an empty registry root in a temporary folder for each test,
// and helpers to lay out the product registry.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/registry/registry.h"

class FreshRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("ks_utility_registry_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    ks::SetRegistryRootForTesting(root_.string());
  }
  void TearDown() override {
    ks::SetRegistryRootForTesting("");
    std::filesystem::remove_all(root_);
  }

  // Writes a REG_SZ value, creating the key.
  static void PutString(HKEY root, const char16_t* path, const char16_t* name, const char16_t* text) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    const auto bytes = static_cast<DWORD>((std::char_traits<char16_t>::length(text) + 1) * 2);
    ASSERT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes), ERROR_SUCCESS);
    RegCloseKey(key);
  }

  std::filesystem::path root_;
};
