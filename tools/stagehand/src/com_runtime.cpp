#include "tools/stagehand/src/com_runtime.h"

#include <dlfcn.h>

#include <cstdio>

namespace stagehand {
namespace {

template <class F>
bool Find(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

const ComRuntime* Open() {
  // Found beside the library, through its run path, as its other
  // platform libraries are; never closed once open.
  void* library = dlopen("libks_com.so", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "Stagehand: the COM runtime cannot be opened: %s\n", dlerror());
    return nullptr;
  }
  static ComRuntime runtime{};
  if (!Find(library, "CoInitializeEx", runtime.initialize) || !Find(library, "CoUninitialize", runtime.uninitialize) ||
      !Find(library, "CLSIDFromProgID", runtime.classFromProgId) ||
      !Find(library, "CoCreateInstance", runtime.createInstance))
    return nullptr;
  return &runtime;
}

}  // namespace

const ComRuntime* OpenComRuntime() {
  static const ComRuntime* runtime = Open();
  return runtime;
}

}  // namespace stagehand
