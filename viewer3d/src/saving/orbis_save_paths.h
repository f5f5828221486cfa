// The parts of a file name the saving members choose by: its folder (with
// the last separator), its title (the name without folder and extension)
// and its extension (with its dot, as written).
//
//   const orbis3d::SavePath p = orbis3d::SplitSavePath(u"/out/part.3D");
//   p.folder == u"/out/", p.title == u"part", p.extension == u".3D"
#pragma once

#include <initializer_list>

#include "platform/base/wstr.h"

namespace orbis3d {

struct SavePath {
  ks::wstring folder;
  ks::wstring title;
  ks::wstring extension;
};

SavePath SplitSavePath(ks::wstring_view path);

// Whether the extension is one of the spellings listed, compared exactly.
bool ExtensionIsOneOf(ks::wstring_view extension, std::initializer_list<const char16_t*> spellings);

}  // namespace orbis3d
