// Taking one option out of a program's arguments, so that each option
// group reads its own and what is left is the file.
//
//   std::string size; bool found = false;
//   if (!TakeValue(argc, argv, "--size", size, found)) return Usage();
//   const bool vector = TakeFlag(argc, argv, "--print-vector");
#pragma once

#include <string>

namespace view3d_run {

// Removes "NAME VALUE" from the arguments and sets `found`; false when NAME
// has no value.
bool TakeValue(int& argc, char** argv, const char* name, std::string& value, bool& found);
// Removes NAME from the arguments; false when it is not there.
bool TakeFlag(int& argc, char** argv, const char* name);

}  // namespace view3d_run
