// The narrow texts of the library's callers, in the system's ANSI code
// page, and the names they are compared with, without regard to case.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/wstr.h"

namespace stagehand {

ks::wstring FromAnsi(std::string_view text);
// Characters outside the code page become '?'.
std::string ToAnsi(ks::wstring_view text);

// The local (UTF-8) form of a caller's path; false for one of MAX_PATH
// characters or more.
bool LocalPathOf(std::string_view ansiPath, std::string& local);

// A caller's name ready to be compared with system names (UTF-8) by
// Matches, without regard to case.
class NameMatcher {
 public:
  explicit NameMatcher(std::string_view ansiName);
  explicit NameMatcher(const ks::wstring& name);
  bool Matches(std::string_view utf8Name) const;

 private:
  ks::wstring lower_;
  std::string asciiLower_;  // the name in ASCII, lower case; empty when it is not all ASCII
};

}  // namespace stagehand
