// The file name an image export writes: the caller's name when its
// extension (from the last point of the file-name part, compared without
// regard to case) is one the export accepts, else the name with the first
// accepted extension appended ("plan.png" becomes "plan.png.bmp").
//
//   PlvExportName(u"C:\\out\\Plan", {u".bmp"})            // u"C:\\out\\Plan.bmp"
//   PlvExportName(u"a.JPEG", {u".jpg", u".jpeg"})          // u"a.JPEG"
//
// An empty name, or one that would pass 260 characters, gives "": a name
// cut to fit could name another file.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace plover {

inline constexpr size_t kPlvMaxExportName = 260;

std::u16string PlvExportName(std::u16string_view name, std::initializer_list<std::u16string_view> accepted);

}  // namespace plover
