// Test helpers of the COM runtime tests: the test server and its entry points.
// A fresh registry root comes from ks::testing::FreshRegistryWithCom.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/com/com.h"
#include "testing/fresh_registry.h"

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

}  // namespace ks::testing
