// Quillon's self-registration with the import manager, in a fresh registry
// and all-users folder: without a manager nothing is registered; with one,
// the importer enters the installed catalogue and leaves it again.
#include <dlfcn.h>

#include <filesystem>

#include "platform/com/activation.h"
#include "testing/environment_guard.h"
#include "testing/file_bytes.h"
#include "testing/fresh_registry.h"
#include "testing/registry_dump.h"

namespace {

class QuillonRegistration : public ks::testing::FreshRegistryWithCom {
 protected:
  // Loads the server, runs one exported entry and unloads it again, so that a second call starts
  // from a new dlopen. A missing library or export comes back as a failing HRESULT. RTLD_NOW makes
  // an unresolved symbol fail at the load instead of midway through the entry.
  HRESULT Call(const char* server, const char* entry) {
    void* module = dlopen((std::string(KESTRANE_BIN_DIR) + "/" + server).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return CO_E_DLLNOTFOUND;
    auto fn = reinterpret_cast<PFN_DllRegisterServer>(dlsym(module, entry));
    const HRESULT hr = fn ? fn() : CO_E_ERRORINDLL;
    CoFreeUnusedLibraries();
    dlclose(module);
    return hr;
  }
  std::string Catalogue() const { return ks::testing::FileBytes(appData_ + "/Orvane/Common/KSTarnel.xml"); }

  // These three members initialise in declaration order: the path first, then its directory, then
  // the variable that points the code under test at it. Moving env_ up would read appData_ before
  // it is built.
  std::string appData_ = folder_.File("appdata");
  bool made_ = std::filesystem::create_directories(appData_);
  ks::testing::EnvironmentGuard env_{"KESTRANE_COMMON_APPDATA", appData_.c_str()};
};

TEST_F(QuillonRegistration, WithoutAnImportManagerNothingIsRegistered) {
  // The whole classes tree is compared, so keys left behind by a registration that fails halfway
  // show up too.
  const auto before = ks::testing::DumpRegistry(HKEY_CLASSES_ROOT);
  EXPECT_TRUE(FAILED(Call("libQuillon.so", "DllRegisterServer")));
  EXPECT_EQ(ks::testing::DumpRegistry(HKEY_CLASSES_ROOT), before);
}

TEST_F(QuillonRegistration, EntersAndLeavesTheInstalledCatalogue) {
  // Quillon comes last because its registration fails without an import manager, as the test above
  // shows.
  ASSERT_EQ(Call("libKSErr.so", "DllRegisterServer"), S_OK);
  ASSERT_EQ(Call("libTarnel.so", "DllRegisterServer"), S_OK);
  ASSERT_EQ(Call("libQuillon.so", "DllRegisterServer"), S_OK);
  ASSERT_EQ(Call("libQuillon.so", "DllRegisterServer"), S_OK);  // twice: still one entry
  EXPECT_EQ(Catalogue(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KSIMPORTERS><IMPORTER NAME=\"QVM\" "
            "CLSID=\"{E5B0AE01-DB6F-4E8F-9644-6412EDED4057}\"><EXT>.QVM</EXT></IMPORTER></KSIMPORTERS>\n");
  // One unregister undoes both registrations; the file stays, with an empty root element.
  ASSERT_EQ(Call("libQuillon.so", "DllUnregisterServer"), S_OK);
  EXPECT_EQ(Catalogue(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KSIMPORTERS/>\n");
}

}  // namespace
