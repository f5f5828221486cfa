// Image attributes: the remap table, the colour matrix and their application
// to one colour.
#include "platform/gdiplus/image_attributes.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

// Holds a colour key, a remap table and a colour matrix, and applies them to one ARGB value at a
// time. The setters check their arguments before storing, so a refused call leaves the earlier
// setting in place. Apply runs the key first, then the table, then the matrix, each working on the
// result of the one before.
Status ImageAttributes::SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags, ColorAdjustType type) {
  if (!matrix) return InvalidParameter;
  if (flags != ColorMatrixFlagsDefault || type != ColorAdjustTypeDefault) return NotImplemented;
  for (const auto& row : matrix->m)
    for (float v : row)
      if (!std::isfinite(v)) return InvalidParameter;
  matrix_ = *matrix;
  hasMatrix_ = true;
  return Ok;
}

Status ImageAttributes::ClearColorMatrix(ColorAdjustType type) {
  if (type != ColorAdjustTypeDefault) return NotImplemented;
  hasMatrix_ = false;
  return Ok;
}

Status ImageAttributes::SetRemapTable(UINT mapSize, const ColorMap* map, ColorAdjustType type) {
  if (!map || mapSize == 0) return InvalidParameter;
  if (type != ColorAdjustTypeDefault) return NotImplemented;
  // Replaces any earlier table with a copy, so the caller's array need not outlive the call.
  remap_.assign(map, map + mapSize);
  return Ok;
}

Status ImageAttributes::ClearRemapTable(ColorAdjustType type) {
  if (type != ColorAdjustTypeDefault) return NotImplemented;
  remap_.clear();
  return Ok;
}

Status ImageAttributes::SetColorKey(const Color& low, const Color& high, ColorAdjustType type) {
  if (type != ColorAdjustTypeDefault) return NotImplemented;
  keyLow_ = low.GetValue();
  keyHigh_ = high.GetValue();
  hasKey_ = true;
  return Ok;
}

Status ImageAttributes::ClearColorKey(ColorAdjustType type) {
  if (type != ColorAdjustTypeDefault) return NotImplemented;
  hasKey_ = false;
  return Ok;
}

ARGB ImageAttributes::Apply(ARGB colour) const {
  if (hasKey_) {
    bool inside = true;
    // Both bounds are inclusive and alpha takes no part. A hit returns clear black at once,
    // skipping table and matrix.
    for (const int shift : {16, 8, 0}) {
      const ARGB c = (colour >> shift) & 0xFF;
      inside = inside && c >= ((keyLow_ >> shift) & 0xFF) && c <= ((keyHigh_ >> shift) & 0xFF);
    }
    if (inside) return 0;
  }
  // The match is exact, alpha included, and the first hit ends the search, so a replaced colour is
  // not replaced again.
  for (const ColorMap& entry : remap_)
    if (entry.oldColor.GetValue() == colour) {
      colour = entry.newColor.GetValue();
      break;
    }
  if (!hasMatrix_) return colour;
  const float in[5] = {((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, (colour & 0xFF) / 255.0f,
                       (colour >> 24) / 255.0f, 1.0f};
  ARGB out = 0;
  static constexpr int kShift[4] = {16, 8, 0, 24};
  for (int c = 0; c < 4; ++c) {
    float v = 0;
    // The fifth input is 1, so row 4 adds a constant: 0.5 in m[4][0] lifts a red of 0.8 to 1.3,
    // clamped to 255.
    for (int k = 0; k < 5; ++k) v += in[k] * matrix_.m[k][c];
    out |= ARGB(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)) << kShift[c];
  }
  return out;
}

// Rows 0 to 2 stay zero, so the source's own colour drops out; row 4 supplies the new one and the
// source alpha is only scaled. With 0x80FF0000 an opaque pixel becomes 0x80FF0000 and a clear one
// keeps alpha 0.
ColorMatrix ReplacementColorMatrix(ARGB colour) {
  ColorMatrix m{};
  m.m[3][3] = (colour >> 24) / 255.0f;
  m.m[4][0] = ((colour >> 16) & 0xFF) / 255.0f;
  m.m[4][1] = ((colour >> 8) & 0xFF) / 255.0f;
  m.m[4][2] = (colour & 0xFF) / 255.0f;
  return m;
}

}  // namespace Gdiplus
