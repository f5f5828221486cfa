// Test helpers: a fresh registry root per test and the test server.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/com/com.h"
#include "platform/registry/registry_root.h"

namespace ks::testing {

inline std::string TestServerPath() { return std::string(KESTRANE_BIN_DIR) + "/libKSComTest.so"; }

// Calls one of the server's registration entry points directly.
inline HRESULT CallServerEntry(const char* entry) {
  void* h = dlopen(TestServerPath().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) return CO_E_DLLNOTFOUND;
  auto fn = reinterpret_cast<PFN_DllRegisterServer>(dlsym(h, entry));
  const HRESULT hr = fn ? fn() : CO_E_ERRORINDLL;
  dlclose(h);
  return hr;
}

// Points the registry at an empty temporary folder and initialises COM.
class FreshRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/ks-com-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    ks::SetRegistryRootForTesting(root_);
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  }
  void TearDown() override {
    CoUninitialize();
    ks::SetRegistryRootForTesting("");
    std::filesystem::remove_all(root_);
  }
  std::string root_;
};

}  // namespace ks::testing
