// stagehand-run: what an installer script does with the installer's
// process tests. Loads libStagehand.so from this program's folder (or the
// one --library names), calls one of its functions by name with the
// arguments given, and prints the result (with the process name or the
// list the function hands back).
//
//   stagehand-run IsProcessRunning kestrane
//   stagehand-run FindModuleInUse /opt/kestrane/bin/libVantre.so
//   stagehand-run GetRegisteredOrvaneAppList
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "examples/common/arguments.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: stagehand-run [--library libStagehand.so] FUNCTION [ARGUMENT]\n"
               "  IsProcessRunning NAME | IsProgInstalled PROGID | IsFileInUse PATH |\n"
               "  IsCLSIDRegistered CLSID\\{...} | FindModuleInUse MODULE |\n"
               "  GetRegisteredOrvaneAppCount | GetRegisteredOrvaneAppList\n");
  return 2;
}

std::string OwnFolder() {
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return ".";
  std::string path(self, static_cast<size_t>(length));
  return path.substr(0, path.rfind('/'));
}

template <class F>
F Function(void* library, const char* name) {
  return reinterpret_cast<F>(dlsym(library, name));
}

}  // namespace

int main(int argc, char** argv) {
  std::string library = OwnFolder() + "/libStagehand.so";
  bool given = false;
  if (!examples::TakeValue(argc, argv, "--library", library, given) || argc < 2 || argc > 3) return Usage();
  void* stagehand = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!stagehand) {
    std::fprintf(stderr, "stagehand-run: cannot load %s: %s\n", library.c_str(), dlerror());
    return 1;
  }
  const std::string name = argv[1];
  const char* argument = argc == 3 ? argv[2] : nullptr;
  void* symbol = dlsym(stagehand, name.c_str());
  if (!symbol) {
    std::fprintf(stderr, "stagehand-run: %s exports no %s\n", library.c_str(), name.c_str());
    return 1;
  }
  if (name == "GetRegisteredOrvaneAppCount") {
    std::printf("%s() = %d\n", name.c_str(), Function<int (*)()>(stagehand, name.c_str())());
  } else if (name == "GetRegisteredOrvaneAppList") {
    const char* list = Function<const char* (*)()>(stagehand, name.c_str())();
    if (list)
      std::printf("%s() = \"%s\"\n", name.c_str(), list);
    else
      std::printf("%s() = null\n", name.c_str());
  } else if (!argument) {
    return Usage();
  } else if (name == "FindModuleInUse") {
    char process[260] = "";
    const int found = Function<int (*)(const char*, char*)>(stagehand, name.c_str())(argument, process);
    std::printf("%s(%s) = %d%s%s\n", name.c_str(), argument, found, found == 1 ? ", process " : "",
                found == 1 ? process : "");
  } else {
    std::printf("%s(%s) = %d\n", name.c_str(), argument,
                Function<int (*)(const char*)>(stagehand, name.c_str())(argument));
  }
  return 0;
}
