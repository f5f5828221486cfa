/*
 * Decides whether the stored bytes of an entry name may become a path, and splits them into
 * folders and a file name. The bytes are first brought to UTF-8, so the separator, dot and colon
 * checks see the same text that later names the files. Nothing here touches the disk.
 */
#include "viewer3d/package/src/entry_name.h"

#include "platform/base/codepage.h"
#include "platform/base/wstr.h"

namespace orbis3d {

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    size_t extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    // C0 and C1 could only begin overlong forms, so two-byte sequences start at C2.
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // The last byte of the sequence is at i + extra and must exist. For "caf" plus a lone E9, 3 +
    // 2 reaches past the 4 bytes, so the name is read as Windows-1252.
    if (i + extra >= bytes.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto t = static_cast<unsigned char>(bytes[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
      cp = (cp << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

std::string EntryNameAsUtf8(std::string_view raw) {
  if (IsValidUtf8(raw)) return std::string(raw);
  return ks::ToUtf8(ks::Cp1252ToWide(raw));
}

std::string QuotedEntryName(std::string_view raw) {
  std::string quoted(1, '"');
  quoted.append(EntryNameAsUtf8(raw));
  quoted.push_back('"');
  return quoted;
}

bool ParseEntryName(std::string_view raw, EntryPath& path, std::string& reason) {
  path = EntryPath{};
  if (raw.find('\0') != std::string_view::npos) {
    reason = "holds a NUL byte";
    return false;
  }
  const std::string name = EntryNameAsUtf8(raw);
  size_t at = 0;
  while (at < name.size() && (name[at] == '/' || name[at] == '\\')) ++at;  // the top of the target
  std::vector<std::string> parts;
  // The bound includes the end of the name, so at least one part always results: "a/" gives "a"
  // and "", and an empty name gives "". Taking the last part below relies on that.
  while (at <= name.size()) {
    size_t end = name.find_first_of("/\\", at);
    if (end == std::string::npos) end = name.size();
    parts.emplace_back(name, at, end - at);
    at = end + 1;
  }
  // A trailing separator leaves an empty last part: a folder entry.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i].empty()) {
      reason = "has an empty path component";
      return false;
    }
  }
  for (const std::string& part : parts) {
    if (part == "." || part == "..") {
      reason = "has a \"" + part + "\" component that would leave its folder";
      return false;
    }
    if (part.find(':') != std::string::npos) {
      reason = "has a drive or colon form";
      return false;
    }
  }
  path.file = parts.back();
  parts.pop_back();
  path.folders = std::move(parts);
  return true;
}

}  // namespace orbis3d
