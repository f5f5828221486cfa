// Entry names of a package and the paths they may become.
//
// A name splits at either separator into components; leading separators
// mean the target's top, and a trailing one (or an empty name) names a
// folder, which the package skips. Refused: "." and "..", a component with
// a colon (a drive or a stream), NUL, an empty component between two
// others. The components come back as local (UTF-8) file names: a name
// that is not UTF-8 is read as Windows-1252.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbis3d {

struct EntryPath {
  std::vector<std::string> folders;  // outermost first
  std::string file;                  // empty: a folder entry
};

bool IsValidUtf8(std::string_view bytes);
// The name as UTF-8 text (Windows-1252 when it is not UTF-8 already).
std::string EntryNameAsUtf8(std::string_view raw);
// The name in double quotes, as UTF-8, for messages.
std::string QuotedEntryName(std::string_view raw);
// Splits `raw`; false with the reason when the name may not become a path.
bool ParseEntryName(std::string_view raw, EntryPath& path, std::string& reason);

}  // namespace orbis3d
