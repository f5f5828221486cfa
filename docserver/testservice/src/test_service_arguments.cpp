// The test service's command line.
#include <cstdlib>
#include <string_view>

#include "docserver/testservice/src/onyx_test_service.h"

namespace onyx {

namespace {

// Splits at the first separator, so "a=b=c" gives "a" and "b=c". The left side must not be empty,
// but the right side may be.
bool SplitPair(const std::string& text, char separator, std::string& left, std::string& right) {
  const size_t at = text.find(separator);
  if (at == std::string::npos || at == 0) return false;
  left = text.substr(0, at);
  right = text.substr(at + 1);
  return true;
}

// Adds to the set, so repeated --fail flags for one operation add up. Numbers read before a bad
// one stay in it.
bool ParseCallNumbers(const std::string& text, std::set<int>& numbers) {
  size_t at = 0;
  // The bound includes the end so that a trailing comma yields an empty part and is refused. For
  // "2,3" `at` goes 0, 2, 4 and the loop stops.
  while (at <= text.size()) {
    const size_t comma = std::min(text.find(',', at), text.size());
    const std::string part = text.substr(at, comma - at);
    char* end = nullptr;
    const long n = std::strtol(part.c_str(), &end, 10);
    if (part.empty() || *end || n < 1 || n > 1000000) return false;
    numbers.insert(static_cast<int>(n));
    at = comma + 1;
  }
  return true;
}

}  // namespace

bool ParseTestServiceArguments(int argc, char** argv, TestServiceOptions& o, int& seconds, std::string& error) {
  seconds = 60;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // Every flag takes a value, so this is tested before the flag is looked at.
    if (i + 1 >= argc) {
      error = std::string(flag) + " needs a value";
      return false;
    }
    const std::string value = argv[++i];
    std::string left, right;
    if (flag == "--seconds") {
      char* end = nullptr;
      const long n = std::strtol(value.c_str(), &end, 10);
      // An empty value needs no test of its own: strtol gives 0, which is below the range.
      if (*end || n < 1 || n > 86400) {
        error = "--seconds takes 1 to 86400";
        return false;
      }
      seconds = static_cast<int>(n);
    } else if (flag == "--store") {
      o.store = value;
    } else if (flag == "--log") {
      o.log = value;
    } else if (flag == "--site") {
      o.site = value.empty() || value[0] != '/' ? "/" + value : value;
    } else if (flag == "--webs-answer") {
      o.websAnswer = value;
    } else if (flag == "--library") {
      o.library = value;
    } else if (flag == "--checked-out" && SplitPair(value, '=', left, right)) {
      o.checkedOut[left] = right;
    } else if (flag == "--fail" && SplitPair(value, ':', left, right) && ParseCallNumbers(right, o.fail[left])) {
    } else if (flag == "--depends" && SplitPair(value, '=', left, right)) {
      auto& list = o.depends[left];
      size_t at = 0;
      while (at <= right.size()) {
        const size_t semi = std::min(right.find(';', at), right.size());
        // Empty names are skipped, so "a;;b" gives two. "top.3D=" still records the file with an
        // empty list, and publishing it is refused.
        if (semi > at) list.push_back(right.substr(at, semi - at));
        at = semi + 1;
      }
    } else {
      // A known flag with a malformed value ends here too, because splitting it is part of its
      // branch's condition.
      error = "cannot read " + std::string(flag) + " " + value;
      return false;
    }
  }
  return true;
}

}  // namespace onyx
