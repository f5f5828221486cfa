/*
 * Binds libcurl at run time and hands callers a table of function pointers. Get runs Load on its
 * first call and keeps the outcome in a function-local static, so the table and the error text are
 * not written again afterwards. A failed load is kept as well: the process does not retry it.
 */
#include "platform/net/src/curl_library.h"

#include <dlfcn.h>

namespace ks::net {

namespace {

// libcurl's ABI name, the same since libcurl 7.16.
constexpr char kCurlSoname[] = "libcurl.so.4";

struct Loaded {
  CurlLibrary table;
  std::string error;
  bool ok = false;
};

// Function is deduced from the slot, so the cast takes the type the table declares. The first name
// that is missing ends the || chain in Load with its own message.
template <typename Function>
bool Resolve(void* library, const char* name, Function& slot, std::string& error) {
  slot = reinterpret_cast<Function>(dlsym(library, name));
  if (!slot) error = std::string(kCurlSoname) + " has no " + name;
  return slot != nullptr;
}

Loaded Load() {
  Loaded loaded;
  // Kept for the life of the process: libcurl's global state is never torn down.
  void* library = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    loaded.error = std::string(kCurlSoname) + " cannot be loaded: " + (reason ? reason : "unknown reason");
    return loaded;
  }
  CURLcode (*globalInit)(long) = nullptr;
  CurlLibrary& t = loaded.table;
  if (!Resolve(library, "curl_global_init", globalInit, loaded.error) ||
      !Resolve(library, "curl_easy_init", t.easy_init, loaded.error) ||
      !Resolve(library, "curl_easy_setopt", t.easy_setopt, loaded.error) ||
      !Resolve(library, "curl_easy_perform", t.easy_perform, loaded.error) ||
      !Resolve(library, "curl_easy_cleanup", t.easy_cleanup, loaded.error))
    return loaded;
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    loaded.error = std::string(kCurlSoname) + " could not start (curl_global_init failed)";
    return loaded;
  }
  loaded.ok = true;
  return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* why) {
  // C++ runs this initialiser once even when several threads arrive together; the others wait for
  // it.
  static const Loaded loaded = Load();
  if (!loaded.ok && why) *why = loaded.error;
  return loaded.ok ? &loaded.table : nullptr;
}

}  // namespace ks::net
