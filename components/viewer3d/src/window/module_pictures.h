// The pictures the component carries as module resources (the smoothing
// icons, the palette), read as GDI+ bitmaps.
//
//   std::unique_ptr<Gdiplus::Bitmap> icon = ksviewer::ModulePicture(534, u"PNG");   // null when missing
#pragma once

#include <memory>

#include "platform/base/types.h"
#include "platform/gdiplus/bitmap.h"

namespace ksviewer {

// The resource `id` of `type` in the module holding the component; the
// bitmap resource of the same id stands in for a missing one of another
// type. Null when neither is there or the bytes are no picture.
std::unique_ptr<Gdiplus::Bitmap> ModulePicture(WORD id, const WCHAR* type);

}  // namespace ksviewer
