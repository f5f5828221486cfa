// ks_registration_check <server.so> <golden file> [<needed server.so>...]
//
// Proves a server's registration in a fresh registry root: DllRegisterServer
// succeeds and adds exactly the keys and values of the golden file (the
// server's path written as $SERVER, its folder as $BIN); every ProgID it
// registered leads to its class and the class can be created; after a
// later version of its type library appears beside it, DllUnregisterServer
// removes exactly what registration added, leaves the neighbours of other
// servers and that later version, and succeeds again when run twice.
// Servers that the server's own registration calls (an importer registers
// with the import manager) are registered first and count as neighbours.
// The all-users data folder is a scratch one, so no catalogue outside is
// written. With KESTRANE_UPDATE_GOLDEN=1 the golden file is rewritten instead.
// Exit status 0 when all holds, 1 with the differences on stderr.
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/guid.h"
#include "testing/environment_guard.h"
#include "testing/fresh_registry.h"
#include "testing/golden.h"
#include "testing/registry_dump.h"
#include "testing/scratch_folder.h"

namespace {

using ks::testing::RegistryLines;

int failures = 0;

void Fail(const std::string& what) {
  std::fprintf(stderr, "registration check: %s\n", what.c_str());
  ++failures;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string ReadFile(const std::string& path, bool* found) {
  std::ifstream in(path, std::ios::binary);
  *found = static_cast<bool>(in);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

HRESULT CallEntry(void* module, const char* entry) {
  auto fn = reinterpret_cast<PFN_DllRegisterServer>(dlsym(module, entry));
  return fn ? fn() : CO_E_ERRORINDLL;
}

// Lines "HKCR\<progid>\CLSID|@={clsid}": each ProgID names its class, which can be created.
void CheckProgIds(const RegistryLines& added) {
  const std::string suffix = "\\CLSID|@=";
  for (const std::string& line : added) {
    const size_t at = line.find(suffix);
    if (line.rfind("HKCR\\", 0) != 0 || at == std::string::npos) continue;
    const std::string progId = line.substr(5, at - 5);
    if (progId.find('\\') != std::string::npos) continue;
    CLSID clsid{};
    if (CLSIDFromProgID(ks::ToUtf16(progId).c_str(), &clsid) != S_OK) {
      Fail("CLSIDFromProgID(" + progId + ") fails");
      continue;
    }
    if (ks::ToUtf8(ks::FormatGuid(clsid)) != line.substr(at + suffix.size())) Fail(progId + " names another class");
    IUnknown* object = nullptr;
    const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                        reinterpret_cast<void**>(&object));
    if (FAILED(hr) || !object) Fail("the class of " + progId + " cannot be created");
    if (object) object->Release();
  }
}

// Registers a later version beside each type library the server added.
RegistryLines AddLaterTypeLibVersions(const RegistryLines& added) {
  for (const std::string& line : added) {
    if (line.rfind("HKCR\\TypeLib\\{", 0) != 0 || line.find('\\', 14) != std::string::npos) continue;
    const std::string key = line.substr(5) + "\\ff.0";
    ks::testing::PutText(HKEY_CLASSES_ROOT, ks::ToUtf16(key).c_str(), nullptr, u"a later version");
  }
  return ks::testing::DumpRegistry(HKEY_CLASSES_ROOT);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: ks_registration_check <server.so> <golden file> [<needed server.so>...]\n");
    return 1;
  }
  char resolved[PATH_MAX];
  if (!realpath(argv[1], resolved)) {
    std::fprintf(stderr, "registration check: no server at %s\n", argv[1]);
    return 1;
  }
  const std::string server = resolved;
  const std::string golden = argv[2];
  const std::string bin = server.substr(0, server.find_last_of('/'));

  ks::testing::ScratchFolder folder;
  ks::testing::ScopedRegistryRoot root(folder.path());
  std::filesystem::create_directories(folder.File("appdata"));
  ks::testing::EnvironmentGuard appData("KESTRANE_COMMON_APPDATA", folder.File("appdata").c_str());
  ks::ComInit com;
  // Keys of other servers under the same parents.
  ks::testing::PutText(HKEY_CLASSES_ROOT, u"CLSID\\{11111111-2222-3333-4444-555555555555}", nullptr, u"Other Class");
  ks::testing::PutText(HKEY_CLASSES_ROOT, u"AppID\\Other.DLL", u"AppID", u"{11111111-2222-3333-4444-555555555557}");
  ks::testing::PutText(HKEY_CLASSES_ROOT, u"Interface\\{11111111-2222-3333-4444-555555555556}", nullptr, u"IOther");
  ks::testing::PutText(HKEY_CLASSES_ROOT, u"TypeLib\\{11111111-2222-3333-4444-555555555558}\\1.0", nullptr, u"Other");
  std::vector<void*> needed;
  for (int i = 3; i < argc; ++i) {
    void* other = dlopen(argv[i], RTLD_NOW | RTLD_LOCAL);
    if (!other || CallEntry(other, "DllRegisterServer") != S_OK) {
      std::fprintf(stderr, "registration check: cannot register the needed server %s\n", argv[i]);
      return 1;
    }
    needed.push_back(other);
  }
  const RegistryLines before = ks::testing::DumpRegistry(HKEY_CLASSES_ROOT);

  void* module = dlopen(server.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "registration check: cannot load %s: %s\n", server.c_str(), dlerror());
    return 1;
  }
  if (CallEntry(module, "DllRegisterServer") != S_OK) Fail("DllRegisterServer fails");
  const RegistryLines added = ks::testing::Added(before, ks::testing::DumpRegistry(HKEY_CLASSES_ROOT));
  const std::string text = Replaced(Replaced(ks::testing::Joined(added), server, "$SERVER"), bin, "$BIN");

  if (ks::testing::UpdatingGoldenFiles()) {
    std::ofstream(golden, std::ios::binary | std::ios::trunc) << text;
    std::printf("registration check: wrote %s\n", golden.c_str());
  } else {
    bool found = false;
    const std::string expected = ReadFile(golden, &found);
    if (!found) Fail("missing golden file " + golden + " (KESTRANE_UPDATE_GOLDEN=1 writes it)");
    else if (expected != text)
      Fail("the keys differ from " + golden + " (KESTRANE_UPDATE_GOLDEN=1 rewrites it)\nexpected:\n" + expected +
           "written:\n" + text);
  }

  CheckProgIds(added);
  CoFreeUnusedLibraries();
  const RegistryLines neighbours = AddLaterTypeLibVersions(added);
  if (CallEntry(module, "DllUnregisterServer") != S_OK) Fail("DllUnregisterServer fails");
  const RegistryLines left = ks::testing::DumpRegistry(HKEY_CLASSES_ROOT);
  // The later versions stay, and with them the library keys that hold them.
  RegistryLines expectedLeft = before;
  for (const std::string& line : neighbours) {
    const size_t at = line.find("\\ff.0");
    if (at == std::string::npos) continue;
    expectedLeft.insert(line);
    expectedLeft.insert(line.substr(0, at));
  }
  if (left != expectedLeft) {
    Fail("unregistration left these keys:\n" + ks::testing::Joined(ks::testing::Added(expectedLeft, left)) +
         "and removed these:\n" + ks::testing::Joined(ks::testing::Added(left, expectedLeft)));
  }
  if (CallEntry(module, "DllUnregisterServer") != S_OK) Fail("a second DllUnregisterServer fails");
  dlclose(module);
  for (void* other : needed) dlclose(other);
  return failures ? 1 : 0;
}
