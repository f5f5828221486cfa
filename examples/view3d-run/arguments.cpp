/*
 * Both functions search from argv[1], take the first match and close the gap in place, so a
 * repeated option needs another call.
 */
#include "examples/view3d-run/arguments.h"

#include <cstring>

namespace view3d_run {

bool TakeValue(int& argc, char** argv, const char* name, std::string& value, bool& found) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], name) != 0) continue;
    if (i + 1 >= argc) return false;
    value = argv[i + 1];
    found = true;
    // The closing null moves too: with argc 4 and NAME at 1, argv[3] goes to 1 and argv[4] to 2.
    for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
    argc -= 2;
    return true;
  }
  return true;
}

bool TakeFlag(int& argc, char** argv, const char* name) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], name) != 0) continue;
    for (int j = i; j + 1 <= argc; ++j) argv[j] = argv[j + 1];
    --argc;
    return true;
  }
  return false;
}

}  // namespace view3d_run
