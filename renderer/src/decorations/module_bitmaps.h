// The renderer module's own bitmap resources: the logo (205, 200 x 78) and
// the button logo (220, 40 x 40), 24-bit, drawn here rather than read from
// a resource file. Pure red is the colour key: those pixels stay
// transparent when the bitmap becomes an image.
#pragma once

#include "platform/base/types.h"
#include "viewer3d/gl/gl_image.h"

namespace ksg {

// The module's file name, as the resource calls name it.
inline constexpr const WCHAR* kModuleName = u"KSGraphics.dll";
constexpr int kLogoBitmap = 205;
constexpr int kButtonLogoBitmap = 220;

// Fills `bitmap` with the module's bitmap `resourceId`; false for an id the
// module does not have.
bool ModuleBitmap(int resourceId, GL_Bitmap& bitmap);

}  // namespace ksg
