// A picture made from a bitmap for a disabled or transparent look: a copy
// in 32-bit ARGB whose key colour is the colour of its top-left pixel
// (black when it cannot be read).
//
//   std::unique_ptr<Gdiplus::Bitmap> icon(MakeGrayBitmap(loaded, true));   // key colour transparent
//   std::unique_ptr<Gdiplus::Bitmap> dim(MakeGrayBitmap(loaded, false));   // grey, alpha 0x64
//
// With `keyOnly` every pixel of the key colour becomes fully transparent and
// the others stay as they are; without it every pixel becomes grey, level
// (red + green + blue) / 3, with alpha 0x64, and those of the key colour
// alpha 0. Null for a null bitmap or one that cannot be copied; the caller
// owns the result.
#pragma once

#include "platform/gdiplus/bitmap.h"

Gdiplus::Bitmap* MakeGrayBitmap(Gdiplus::Bitmap* bitmap, bool keyOnly);
