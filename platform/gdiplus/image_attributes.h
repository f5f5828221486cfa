// GDI+ image attributes: a colour remap table and a 5 x 5 colour matrix
// that every colour drawn through them goes through (pens, brushes, text
// and the pixels of embedded bitmaps when a metafile is played with them).
// The remap table comes first: a colour equal to an old colour of the table
// (all four components) becomes its new colour, the first match winning.
// Then the matrix: colours are rows
// (r, g, b, a, 1) of components in 0..1, multiplied by the matrix:
// r' = r m[0][0] + g m[1][0] + b m[2][0] + a m[3][0] + m[4][0], and so on;
// results are clamped to 0..1.
//
//   Gdiplus::ColorMatrix green = {{{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
//                                  {0, 0, 0, 1, 0}, {0, 1, 0, 0, 1}}};
//   Gdiplus::ImageAttributes recolour;
//   recolour.SetColorMatrix(&green);
//   graphics.EnumerateMetafile(&metafile, dest, callback, &metafile, &recolour);
//
//   Gdiplus::ColorMap background = {Gdiplus::Color(0xFFFF0000), Gdiplus::Color(0x00000000)};
//   recolour.SetRemapTable(1, &background);          // red areas left out
//
// Only the default adjustment type and flags are taken; others answer
// NotImplemented.
#pragma once

#include <vector>

#include "platform/base/export.h"
#include "platform/gdiplus/color.h"
#include "platform/gdiplus/status.h"

namespace Gdiplus {

struct ColorMatrix {
  float m[5][5];
};

struct ColorMap {
  Color oldColor;
  Color newColor;
};

enum ColorMatrixFlags { ColorMatrixFlagsDefault = 0, ColorMatrixFlagsSkipGrays = 1, ColorMatrixFlagsAltGray = 2 };
enum ColorAdjustType { ColorAdjustTypeDefault = 0, ColorAdjustTypeBitmap = 1, ColorAdjustTypeBrush = 2,
                       ColorAdjustTypePen = 3, ColorAdjustTypeText = 4 };

class KS_PLATFORM_API ImageAttributes {
 public:
  // A null matrix gives InvalidParameter.
  Status SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags = ColorMatrixFlagsDefault,
                        ColorAdjustType type = ColorAdjustTypeDefault);
  Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault);
  // The table replaces any earlier one; a null map or a size of 0 gives
  // InvalidParameter.
  Status SetRemapTable(UINT mapSize, const ColorMap* map, ColorAdjustType type = ColorAdjustTypeDefault);
  Status ClearRemapTable(ColorAdjustType type = ColorAdjustTypeDefault);
  // Colours whose red, green and blue each lie between the key's low and
  // high colours (alpha not looked at) are drawn fully transparent: a
  // bitmap's background colour left out. The key is tested on the colour
  // as it comes, before the remap table and the matrix.
  Status SetColorKey(const Color& low, const Color& high, ColorAdjustType type = ColorAdjustTypeDefault);
  Status ClearColorKey(ColorAdjustType type = ColorAdjustTypeDefault);
  // The colour through the colour key, the remap table, then the matrix
  // (unchanged without any).
  ARGB Apply(ARGB colour) const;
  bool HasColorMatrix() const { return hasMatrix_; }
  bool HasRemapTable() const { return !remap_.empty(); }
  // Whether Apply changes anything: the players skip the colour hook else.
  bool Adjusts() const { return hasMatrix_ || !remap_.empty() || hasKey_; }

 private:
  ColorMatrix matrix_{};
  bool hasMatrix_ = false;
  std::vector<ColorMap> remap_;
  ARGB keyLow_ = 0;
  ARGB keyHigh_ = 0;
  bool hasKey_ = false;
};

// The matrix that draws every colour in `colour` (its red, green and blue;
// alpha is the drawn colour's times the replacement's): how a layer with a
// replacement colour is drawn.
KS_PLATFORM_API ColorMatrix ReplacementColorMatrix(ARGB colour);

}  // namespace Gdiplus
