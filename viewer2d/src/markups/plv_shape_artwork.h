// The shape markup's pictures: the process-wide cache of the module's
// metafile resources (the cloud 105, the callouts 106 and 107, the stamps
// 500 to 508) and the stamps of a language's stamps module.
//
//   PlvShapeArtwork::Acquire();                     // a shape markup bound
//   PlvShapeArtwork::Draw(100, graphics, box, &remap);
//   PlvShapeArtwork::Release();                     // ... and destroyed
//
// The first acquisition while none is held loads all twelve pictures from
// the control's own module; the last release lets them go. Every control of
// the process draws from its own window thread, so one lock guards the
// pictures and their count, and a cached picture is drawn under it.
#pragma once

#include <memory>

#include "platform/base/types.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image_attributes.h"
#include "platform/gdiplus/metafile.h"

namespace plover {

class PlvShapeArtwork {
 public:
  // Counts a bound shape markup; the first loads the pictures.
  static void Acquire();
  // Gives a count back; the last releases the pictures.
  static void Release();
  // Draws the cached picture of the shape type (100 to 102, 1000 to 1008)
  // stretched over the rectangle through the attributes; false when the
  // type has no picture or it is not loaded.
  static bool Draw(int type, Gdiplus::Graphics* g, const Gdiplus::RectF& r,
                   const Gdiplus::ImageAttributes* attributes = nullptr);
  // Whether the type's picture is cached (tests).
  static bool Loaded(int type);
};

// The resource number of a shape type's picture (the cloud 105, the callouts
// 106 and 107, the stamp type minus 500); 0 for a type without one.
WORD PlvArtworkResource(int type);

// The metafile of a module's RT_RCDATA resource; null when the module lacks
// it or its bytes are no metafile.
std::unique_ptr<Gdiplus::Metafile> PlvLoadResourceMetafile(HMODULE module, WORD id);

// A metafile stretched over the rectangle (source: the whole picture, in
// pixels) through the attributes.
void PlvDrawPicture(Gdiplus::Graphics* g, const Gdiplus::Metafile& picture, const Gdiplus::RectF& r,
                    const Gdiplus::ImageAttributes* attributes);

}  // namespace plover
