// The world the main program's tests and benchmarks run it in: a copy of
// the build's registry (the sample component and the UI library's settings
// object registered in it) with the test document component registered
// into it, the product's installed-application key, the program's language
// file in a folder of the run's own, and the product's folders (one set
// for the process: they are read once).
//
//   kestrane_test::AppEnvironment world;
//   world.RegisterSample(u"Home", u"0");      // the sample component under "Home", ID "0"
//   kestrane::KS3_App app(nullptr, u"", 1);
#pragma once

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <optional>
#include <utility>

#include "app/src/frame/ks3_frame_window.h"
#include "examples/sample-component/sample_component_ids.h"
#include "platform/com/activation.h"
#include "platform/com/server.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_root.h"
#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"
#include "utility/vel_resource_dll.h"

namespace kestrane_test {

inline constexpr const char16_t* kProductKey = u"Software\\Orvane\\InstallApps\\Kestrane Professional";
inline constexpr const char16_t* kDocumentsProgId = u"KsTestDocuments.Documents";
// The UI library's settings object, which the program makes.
inline constexpr const char16_t* kSettingsProgId = u"Orvane.UI.Settings";

// The size of the frame's placement saved for the user (0 for none).
inline DWORD SavedPlacementSize() {
  HKEY key = nullptr;
  DWORD size = 0;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kestrane::KS3_FrameWindow::kPlacementKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return 0;
  RegQueryValueExW(key, u"WindowPlacement", nullptr, nullptr, nullptr, &size);
  RegCloseKey(key);
  return size;
}

// Calls a server file's DllRegisterServer (a server of the program's folder).
inline HRESULT RegisterTestServer(const char* file) {
  void* server = dlopen((std::string(KESTRANE_BIN_DIR) + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!server) return CO_E_DLLNOTFOUND;
  auto entry = reinterpret_cast<PFN_DllRegisterServer>(dlsym(server, "DllRegisterServer"));
  const HRESULT hr = entry ? entry() : CO_E_ERRORINDLL;
  dlclose(server);
  return hr;
}

inline bool PutValue(HKEY root, const ks::wstring& key, const char16_t* name, const ks::wstring& text) {
  HKEY handle = nullptr;
  if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr) != ERROR_SUCCESS)
    return false;
  const auto bytes = static_cast<DWORD>((text.size() + 1) * 2);
  const bool written =
      RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes) == ERROR_SUCCESS;
  RegCloseKey(handle);
  return written;
}

// The folders the product's special folders are made from, one set per
// test program (the process reads them once).
// The all-users folder is a copy of the build's (its importer catalogues),
// so that what the program writes there stays the test program's own.
struct ProductFolders {
  ks::testing::ScratchFolder root;
  std::string data = root.File("data");
  std::string install = root.File("install");
  std::string common = root.File("common");
  ProductFolders() {
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(install);
    std::filesystem::create_directories(common);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    std::error_code ignored;
    if (const char* shared = std::getenv("KESTRANE_COMMON_APPDATA"); shared && *shared)
      std::filesystem::copy(shared, common, std::filesystem::copy_options::recursive, ignored);
    setenv("KESTRANE_COMMON_APPDATA", common.c_str(), 1);
  }
  static ProductFolders& Get() {
    static ProductFolders* folders = new ProductFolders();
    return *folders;
  }
  // The per-user application folder of the product.
  std::string UserAppFolder() const { return data + "/Orvane/Kestrane Professional"; }
  // The all-users application folder of the product.
  std::string CommonAppFolder() const { return common + "/Orvane/Kestrane Professional"; }
};

class AppEnvironment {
 public:
  AppEnvironment() {
    const ProductFolders& folders = ProductFolders::Get();
    const std::string build = ks::RegistryRoot();
    if (!build.empty() && std::filesystem::exists(build)) ks::testing::CopyRegistry(build, scratch_.File("registry"));
    registry_.emplace(scratch_.File("registry"));
    // Registering the multi-document component and the Library enters them
    // in the build's component list; the tests choose the components they
    // host themselves.
    for (const char16_t* component : {u"\\MDoc", u"\\Library"})
      RegDeleteTreeW(HKEY_LOCAL_MACHINE, (ks::wstring(kProductKey) + component).c_str());
    CLSID settings{};
    ready_ = CLSIDFromProgID(kSettingsProgId, &settings) == S_OK && RegisterTestServer("libKsTestDocuments.so") == S_OK;
    PutValue(HKEY_LOCAL_MACHINE, u"Software\\Orvane", nullptr, ks::ToUtf16(folders.install));
    PutValue(HKEY_LOCAL_MACHINE, kProductKey, u"LanguageID", u"1033");
    // The program's language file, copied beside the run's own (the UI
    // library reads its own beside itself).
    std::filesystem::create_directories(scratch_.File("texts/1033"));
    std::filesystem::copy_file(std::string(KESTRANE_BIN_DIR) + "/1033/KestraneRes.ksres",
                               scratch_.File("texts/1033/KestraneRes.ksres"));
    VelSetResourceFolder(scratch_.Wide("texts").c_str());
  }
  ~AppEnvironment() { VelSetResourceFolder(nullptr); }
  AppEnvironment(const AppEnvironment&) = delete;
  AppEnvironment& operator=(const AppEnvironment&) = delete;

  // The settings object is in the registry and the test document
  // component registered.
  bool Ready() const { return ready_; }
  const ks::testing::ScratchFolder& Scratch() const { return scratch_; }

  // The installed-application subkey of a component, with its values.
  static void Register(const char16_t* subkey,
                       std::initializer_list<std::pair<const char16_t*, const char16_t*>> values) {
    const ks::wstring key = ks::wstring(kProductKey) + u"\\" + subkey;
    for (const auto& [name, text] : values) PutValue(HKEY_LOCAL_MACHINE, key, name, text);
  }
  // The sample component under `subkey` with the id text.
  static void RegisterSample(const char16_t* subkey, const char16_t* id) {
    Register(subkey, {{u"ID", id}, {u"ProgID", kNotesVersionIndependentProgId}, {u"dll", u"libKestraneSample.so"}});
  }
  static void RegisterDocuments(const char16_t* subkey = u"Docs", const char16_t* id = u"15") {
    Register(subkey, {{u"ID", id}, {u"ProgID", kDocumentsProgId}, {u"dll", u"libKsTestDocuments.so"}});
  }
  // A language file of the run's own in its texts folder.
  void WriteTexts(const char* file, const std::string& content) const {
    std::ofstream(scratch_.File(std::string("texts/1033/") + file), std::ios::binary) << content;
  }

 private:
  ks::testing::ScratchFolder scratch_;
  std::optional<ks::testing::ScopedRegistryRoot> registry_;
  bool ready_ = false;
};

}  // namespace kestrane_test
