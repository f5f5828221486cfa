// The class id of the installed GDI+ image encoder of a MIME type, as the
// annotations save their label cells through "image/png".
//
//   CLSID png;
//   if (GetEncoderClsid(u"image/png", &png) < 0) ...   // no such encoder: png untouched
#pragma once

#include <string_view>

#include "platform/com/guid.h"

namespace pmi {

// The index of the first encoder whose MIME type is exactly `mime`, its
// class id copied out; -1 (the class id untouched) when none matches.
int GetEncoderClsid(std::u16string_view mime, CLSID* clsid);

}  // namespace pmi
