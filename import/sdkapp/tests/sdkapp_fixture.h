// A fresh registry root (and all-users folder) with COM, into which a test
// registers the built servers it needs by calling their DllRegisterServer.
#pragma once

#include <dlfcn.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/com/activation.h"
#include "testing/environment_guard.h"
#include "testing/fresh_registry.h"

namespace sdkapp::testing {

class SdkAppTest : public ks::testing::FreshRegistryWithCom {
 protected:
  // Registers each server ("libVantre.so") of the build's bin folder.
  static void Register(std::initializer_list<const char*> servers) {
    for (const char* server : servers) {
      void* module = dlopen((std::string(KESTRANE_BIN_DIR) + "/" + server).c_str(), RTLD_NOW | RTLD_LOCAL);
      ASSERT_NE(module, nullptr) << server;
      auto fn = reinterpret_cast<PFN_DllRegisterServer>(dlsym(module, "DllRegisterServer"));
      ASSERT_NE(fn, nullptr) << server;
      ASSERT_EQ(fn(), S_OK) << server;
      CoFreeUnusedLibraries();
      dlclose(module);
    }
  }

  std::string appData_ = folder_.File("appdata");
  bool made_ = std::filesystem::create_directories(appData_);
  ks::testing::EnvironmentGuard env_{"KESTRANE_COMMON_APPDATA", appData_.c_str()};
};

}  // namespace sdkapp::testing
