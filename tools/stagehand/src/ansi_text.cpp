#include "tools/stagehand/src/ansi_text.h"

#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/base/path.h"

namespace stagehand {
namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

ks::wstring FromAnsi(std::string_view text) { return ks::Cp1252ToWide(text); }

std::string ToAnsi(ks::wstring_view text) {
  std::string bytes(text.size(), '\0');
  bytes.resize(ks::WideToCp1252(text, bytes.data(), bytes.size()));
  return bytes;
}

bool LocalPathOf(std::string_view ansiPath, std::string& local) {
  return ks::ToLocalPath(FromAnsi(ansiPath), local) == ERROR_SUCCESS;
}

NameMatcher::NameMatcher(std::string_view ansiName) : NameMatcher(FromAnsi(ansiName)) {}

NameMatcher::NameMatcher(const ks::wstring& name) : lower_(ks::WToLower(name)) {
  if (std::all_of(lower_.begin(), lower_.end(), [](char16_t c) { return c < 0x80; }))
    for (char16_t c : lower_) asciiLower_ += static_cast<char>(c);
}

bool NameMatcher::Matches(std::string_view utf8Name) const {
  // Most names on both sides are ASCII: those compare byte by byte.
  if (!asciiLower_.empty() && IsAscii(utf8Name))
    return utf8Name.size() == asciiLower_.size() &&
           std::equal(utf8Name.begin(), utf8Name.end(), asciiLower_.begin(),
                      [](char a, char b) { return AsciiLower(a) == b; });
  return ks::WToLower(ks::ToUtf16(utf8Name)) == lower_;
}

}  // namespace stagehand
