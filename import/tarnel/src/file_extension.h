// The extension by which a file's importer is looked up, and the image
// extensions that need no importer.
#pragma once

#include "platform/base/wstr.h"

namespace tarnel {

// The extension of the last path component, dot included; ".*" when there is
// none. A version suffix (all digits after the dot, or a lone trailing dot)
// gives the base name's extension instead: part.prt.12 is .prt, part.12 is
// "". Not upper-cased.
ks::wstring GetFileExtension(ks::wstring_view path);
// .BMP .DIB .GIF .JPG .JPEG .PNG .EXIT .EMF .WMF, in any letter case, as
// whole entries (a fragment such as ".JP" is no image extension).
bool IsImageExtension(ks::wstring_view extension);

}  // namespace tarnel
