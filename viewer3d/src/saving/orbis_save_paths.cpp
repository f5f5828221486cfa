/*
 * Cuts a path after its last separator, either slash, and the name before its last dot, so
 * "a.tar.gz" gives the title "a.tar" and the extension ".gz".
 */
#include "viewer3d/src/saving/orbis_save_paths.h"

namespace orbis3d {

SavePath SplitSavePath(ks::wstring_view path) {
  SavePath parts;
  const size_t slash = path.find_last_of(u"/\\");
  const size_t nameAt = slash == ks::wstring_view::npos ? 0 : slash + 1;
  parts.folder = ks::wstring(path.substr(0, nameAt));
  const ks::wstring_view name = path.substr(nameAt);
  const size_t dot = name.rfind(u'.');
  // Without a dot the count is npos, which takes the whole name.
  parts.title = ks::wstring(name.substr(0, dot));
  if (dot != ks::wstring_view::npos) parts.extension = ks::wstring(name.substr(dot));
  return parts;
}

bool ExtensionIsOneOf(ks::wstring_view extension, std::initializer_list<const char16_t*> spellings) {
  for (const char16_t* spelling : spellings)
    if (extension == spelling) return true;
  return false;
}

}  // namespace orbis3d
