// Taking one option out of a program's arguments, so that each option
// group of an example program reads its own and what is left is the file.
//
//   std::string size; bool found = false;
//   if (!examples::TakeValue(argc, argv, "--size", size, found)) return Usage();
//   const bool vector = examples::TakeFlag(argc, argv, "--print-vector");
//   if (found && !examples::ParseSize(size, width, height)) return Usage();
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/wstr.h"

namespace examples {

// Removes "NAME VALUE" from the arguments and sets `found`; false when NAME
// has no value.
inline bool TakeValue(int& argc, char** argv, const char* name, std::string& value, bool& found) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], name) != 0) continue;
    if (i + 1 >= argc) return false;
    value = argv[i + 1];
    found = true;
    for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
    argc -= 2;
    return true;
  }
  return true;
}

// The first argument that is not valid UTF-8 (a name the suite could only
// read or write under another one), or null.
inline const char* FirstNonUtf8Argument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (!ks::IsValidUtf8(argv[i])) return argv[i];
  return nullptr;
}

// Removes NAME from the arguments; false when it is not there.
inline bool TakeFlag(int& argc, char** argv, const char* name) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], name) != 0) continue;
    for (int j = i; j + 1 <= argc; ++j) argv[j] = argv[j + 1];
    --argc;
    return true;
  }
  return false;
}

// "WxH" with each side 1 to 16384; false for anything else.
inline bool ParseSize(const std::string& text, int& width, int& height) {
  unsigned w = 0, h = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%ux%u%c", &w, &h, &tail) != 2) return false;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace examples
