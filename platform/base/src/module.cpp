#include "platform/base/module.h"

#include <dlfcn.h>
#include <link.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/lasterror.h"

namespace ks {
namespace {

std::string ProgramPath() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

std::string Absolute(const char* path) {
  if (!path || !*path) return ProgramPath();  // the main program has an empty name
  char resolved[PATH_MAX];
  return ::realpath(path, resolved) ? std::string(resolved) : std::string(path);
}

// Whether `module` is the handle of a loaded module: glibc's handles are the
// modules' link maps, walked here under the loader's list lock (held while
// dl_iterate_phdr calls back), so a made-up handle is never read.
bool IsLoadedModule(HMODULE module) {
  void* self = ::dlopen(nullptr, RTLD_NOW);
  link_map* first = nullptr;
  const bool mapped = self && ::dlinfo(self, RTLD_DI_LINKMAP, &first) == 0 && first;
  if (self) ::dlclose(self);  // the program's own handle stays valid
  if (!mapped) return false;
  struct Walk {
    link_map* first;
    const void* wanted;
    bool found;
  } walk{first, module, false};
  ::dl_iterate_phdr(
      [](dl_phdr_info*, size_t, void* data) {
        auto* w = static_cast<Walk*>(data);
        for (link_map* map = w->first; map && !w->found; map = map->l_next) w->found = map == w->wanted;
        return 1;  // once is enough
      },
      &walk);
  return walk.found;
}

}  // namespace

wstring ModuleFileOf(const void* address) {
  Dl_info info{};
  if (!::dladdr(address, &info)) return wstring();
  return ToUtf16(Absolute(info.dli_fname));
}

}  // namespace ks

using namespace ks;

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  std::string path;
  if (!module) {
    path = ProgramPath();
  } else {
    link_map* map = nullptr;
    if (!IsLoadedModule(module) || ::dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return 0;
    }
    path = Absolute(map->l_name);
  }
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (!fileName || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const wstring wide = ToUtf16(path);
  if (wide.size() + 1 > size) {
    std::memcpy(fileName, wide.data(), (size - 1) * sizeof(WCHAR));
    fileName[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(fileName, wide.data(), wide.size() * sizeof(WCHAR));
  fileName[wide.size()] = 0;
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(wide.size());
}

HMODULE LoadLibraryW(LPCWSTR path) {
  if (!path || path[0] != u'/') {
    SetLastError(ERROR_BAD_PATHNAME);
    return nullptr;
  }
  const std::string file = ToUtf8(WView(path));
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "LoadLibraryW: %s: %s\n", file.c_str(), ::dlerror());
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return static_cast<HMODULE>(handle);
}

BOOL FreeLibrary(HMODULE module) { return module && ::dlclose(module) == 0 ? TRUE : FALSE; }
