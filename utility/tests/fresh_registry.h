// Test fixture of the utility tests: the shared fresh registry root, with
// its folder as a path and a helper to lay out the product registry.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/fresh_registry.h"

class FreshRegistryTest : public ks::testing::FreshRegistry {
 protected:
  // Writes a REG_SZ value, creating the key.
  static void PutString(HKEY root, const char16_t* path, const char16_t* name, const char16_t* text) {
    ks::testing::PutText(root, path, name, text);
  }

  const std::filesystem::path root_ = folder_.path();
};
