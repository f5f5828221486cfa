// Enrol32's command line, the text after the program name:
//
//   (empty)          every script of the program folder (default mode)
//   -s               the same, silently: no window, no pauses
//   -s Drivers.cmp   one script, silently ("/s" too; another letter is read and ignored)
//   Drivers.cmp      one script: the whole text, blanks and quotes included
#pragma once

#include <string>
#include <string_view>

namespace enrol32 {

struct EnrolCommand {
  bool silent = false;
  std::string script;  // empty: default mode
};

EnrolCommand ParseEnrolCommandLine(std::string_view text);

// The text after the program name as the system's command line holds it:
// the arguments joined by blanks.
std::string JoinArguments(int argc, const char* const* argv);

}  // namespace enrol32
