// Picture helper for command bars: a copy of a toolbar bitmap with its
// background made transparent, or a greyed ("disabled") copy.
//
// The background (key) colour is the colour of the top-left pixel.
//
//   Gdiplus::Bitmap* icon = CloneBitmapTransparent(toolbarPicture, kCloneTransparentKey);
//   ...
//   delete icon;   // the copy belongs to the caller
#pragma once

#include "platform/gdiplus/bitmap.h"

// Every pixel grey ((r + g + b) / 3) at alpha 100; key-coloured pixels
// the same grey at alpha 0.
constexpr int kCloneGreyed = 0;
// Key-coloured pixels get alpha 0, the others stay as they are.
constexpr int kCloneTransparentKey = 1;

// A new 32-bit ARGB bitmap owned by the caller, or null when `bitmap` is
// null, cannot be cloned, or `mode` is neither of the modes above.
Gdiplus::Bitmap* CloneBitmapTransparent(Gdiplus::Bitmap* bitmap, int mode);
