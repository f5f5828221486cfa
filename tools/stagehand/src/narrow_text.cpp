#include "tools/stagehand/src/narrow_text.h"

#include <algorithm>

#include "platform/base/path.h"

namespace stagehand {
namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool LocalPathOf(std::string_view path, std::string& local) {
  return ks::ToLocalPath(ks::ToUtf16(path), local) == ERROR_SUCCESS;
}

std::string_view WholeCharactersWithin(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  std::size_t end = bytes;
  // Back over continuation bytes to the start of the character cut.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

NameMatcher::NameMatcher(std::string_view name) : lower_(ks::WToLower(ks::ToUtf16(name))) {
  if (IsAscii(name))
    for (char c : name) asciiLower_ += AsciiLower(c);
}

bool NameMatcher::Matches(std::string_view name) const {
  // Most names on both sides are ASCII: those compare byte by byte.
  if (!asciiLower_.empty() && IsAscii(name))
    return name.size() == asciiLower_.size() &&
           std::equal(name.begin(), name.end(), asciiLower_.begin(), [](char a, char b) { return AsciiLower(a) == b; });
  return ks::WToLower(ks::ToUtf16(name)) == lower_;
}

}  // namespace stagehand
