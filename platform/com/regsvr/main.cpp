// ksregsvr [-s] [-u] <server.so>...
//
// Loads each in-process server and calls its DllRegisterServer (or, with
// -u, DllUnregisterServer). -s: silent on success. The registry root is the
// usual one (KESTRANE_REGISTRY_ROOT in the build). Exit status 0 when every
// server succeeded, 1 on bad usage, 2 when a server failed.
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"

namespace {

struct Options {
  bool silent = false;
  bool unregister = false;
  std::vector<std::string> files;
};

bool ParseArgs(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-s" || a == "/s")
      o->silent = true;
    else if (a == "-u" || a == "/u")
      o->unregister = true;
    else if (!a.empty() && a[0] == '-')
      return false;
    else
      o->files.push_back(a);
  }
  return !o->files.empty();
}

// Registration writes the path it is loaded from, so load by absolute path.
std::string Absolute(const std::string& file) {
  char resolved[PATH_MAX];
  return realpath(file.c_str(), resolved) ? std::string(resolved) : file;
}

bool Run(const std::string& file, const Options& o) {
  const char* entry = o.unregister ? "DllUnregisterServer" : "DllRegisterServer";
  const std::string path = Absolute(file);
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    std::fprintf(stderr, "ksregsvr: cannot load %s: %s\n", path.c_str(), why ? why : "unknown error");
    return false;
  }
  auto fn = reinterpret_cast<PFN_DllRegisterServer>(dlsym(handle, entry));
  bool ok = false;
  if (!fn) {
    std::fprintf(stderr, "ksregsvr: %s does not export %s\n", path.c_str(), entry);
  } else {
    const HRESULT hr = fn();
    ok = SUCCEEDED(hr);
    if (!ok)
      std::fprintf(stderr, "ksregsvr: %s in %s failed with 0x%08X\n", entry, path.c_str(), static_cast<unsigned>(hr));
    else if (!o.silent)
      std::printf("%s in %s succeeded.\n", entry, path.c_str());
  }
  dlclose(handle);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, &o)) {
    std::fprintf(stderr, "usage: ksregsvr [-s] [-u] <server.so>...\n");
    return 1;
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool ok = true;
  for (const std::string& f : o.files) ok = Run(f, o) && ok;
  CoUninitialize();
  return ok ? 0 : 2;
}
