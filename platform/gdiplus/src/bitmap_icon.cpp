// Icons of GDI+ bitmaps: the window layer's icons hold ARGB pixels, rows
// from the top, as the bitmap does, so the pixels are handed over as they are.
#include "platform/gdiplus/bitmap.h"
#include "platform/ui/cursor_icon.h"

namespace Gdiplus {

Status Bitmap::GetHICON(HICON* out) {
  if (!out) return Record(InvalidParameter);
  *out = nullptr;
  if (pixels_.empty()) return Record(InvalidParameter);
  *out = ks::ui::CreateIconFromPixels(width_, height_, pixels_.data());
  return *out ? Ok : Record(InvalidParameter);
}

}  // namespace Gdiplus
