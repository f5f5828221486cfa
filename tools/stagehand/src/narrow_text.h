// The narrow texts of the library's callers: UTF-8, the system's multibyte
// encoding (file names, the environment, /proc all speak it), and the names
// they are compared with, without regard to case.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/wstr.h"

namespace stagehand {

// The local form of a caller's path (backslashes become slashes); false
// for one of MAX_PATH characters or more.
bool LocalPathOf(std::string_view path, std::string& local);

// The longest start of `text` of at most `bytes` bytes that ends on a
// whole character.
std::string_view WholeCharactersWithin(std::string_view text, std::size_t bytes);

// A caller's name ready to be compared with system names by Matches,
// without regard to case.
class NameMatcher {
 public:
  explicit NameMatcher(std::string_view name);
  bool Matches(std::string_view name) const;

 private:
  ks::wstring lower_;
  std::string asciiLower_;  // the name in lower case when it is all ASCII, else empty
};

}  // namespace stagehand
