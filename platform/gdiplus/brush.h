// GDI+ brushes: a solid colour, or one of the 53 hatch patterns in a
// foreground colour over a background colour (alpha 0 lets what is below
// show through).
//
//   Gdiplus::SolidBrush red(Gdiplus::Color(255, 255, 0, 0));
//   Gdiplus::HatchBrush grid(Gdiplus::HatchStyleCross, Gdiplus::Color(255, 0, 0, 0),
//                            Gdiplus::Color(0, 255, 255, 255));
#pragma once

#include "platform/gdiplus/color.h"
#include "platform/gdiplus/status.h"

namespace Gdiplus {

// Brushes here only hold values: each derived constructor passes its kind to the base class, which
// keeps it beside a status, and the colours and style wait to be read through getters. Code given
// a plain Brush can use GetType to tell which derived class it has before casting. A hatch brush
// checks its style once, while being built, so its status should be read before its pattern is
// used.
enum BrushType { BrushTypeSolidColor = 0, BrushTypeHatchFill = 1 };

// Values run from 0 without gaps, so the order of the names is their numbering and an insertion
// renumbers all that follow.
enum HatchStyle {
  HatchStyleHorizontal, HatchStyleVertical, HatchStyleForwardDiagonal, HatchStyleBackwardDiagonal,
  HatchStyleCross, HatchStyleDiagonalCross, HatchStyle05Percent, HatchStyle10Percent, HatchStyle20Percent,
  HatchStyle25Percent, HatchStyle30Percent, HatchStyle40Percent, HatchStyle50Percent, HatchStyle60Percent,
  HatchStyle70Percent, HatchStyle75Percent, HatchStyle80Percent, HatchStyle90Percent,
  HatchStyleLightDownwardDiagonal, HatchStyleLightUpwardDiagonal, HatchStyleDarkDownwardDiagonal,
  HatchStyleDarkUpwardDiagonal, HatchStyleWideDownwardDiagonal, HatchStyleWideUpwardDiagonal,
  HatchStyleLightVertical, HatchStyleLightHorizontal, HatchStyleNarrowVertical, HatchStyleNarrowHorizontal,
  HatchStyleDarkVertical, HatchStyleDarkHorizontal, HatchStyleDashedDownwardDiagonal,
  HatchStyleDashedUpwardDiagonal, HatchStyleDashedHorizontal, HatchStyleDashedVertical, HatchStyleSmallConfetti,
  HatchStyleLargeConfetti, HatchStyleZigZag, HatchStyleWave, HatchStyleDiagonalBrick, HatchStyleHorizontalBrick,
  HatchStyleWeave, HatchStylePlaid, HatchStyleDivot, HatchStyleDottedGrid, HatchStyleDottedDiamond,
  HatchStyleShingle, HatchStyleTrellis, HatchStyleSphere, HatchStyleSmallGrid, HatchStyleSmallCheckerBoard,
  HatchStyleLargeCheckerBoard, HatchStyleOutlinedDiamond, HatchStyleSolidDiamond,
  // Counts the patterns above it: HatchStyleSolidDiamond is 52, so this is 53 and HatchStyleMax
  // below becomes 52.
  HatchStyleTotal,
  // A second name for value 4, so it adds no pattern to the count.
  HatchStyleLargeGrid = HatchStyleCross,
  HatchStyleMin = HatchStyleHorizontal,
  HatchStyleMax = HatchStyleTotal - 1,
};

class Brush {
 public:
  virtual ~Brush() = default;
  BrushType GetType() const { return type_; }
  // Reading does not clear the status, unlike Bitmap::GetLastStatus.
  Status GetLastStatus() const { return status_; }

 protected:
  explicit Brush(BrushType type) : type_(type) {}
  BrushType type_;
  Status status_ = Ok;
};

class SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& color) : Brush(BrushTypeSolidColor), color_(color) {}
  Color GetColor() const { return color_; }
  Status SetColor(const Color& color) {
    color_ = color;
    return Ok;
  }

 private:
  Color color_;
};

class HatchBrush : public Brush {
 public:
  // A style outside the 53 gives InvalidParameter.
  HatchBrush(HatchStyle style, const Color& foreground, const Color& background = Color())
      : Brush(BrushTypeHatchFill), style_(style), fore_(foreground), back_(background) {
    // The refused style is still stored, and GetHatchStyle returns it unchanged; 53 fails here, 52
    // passes.
    if (style < HatchStyleMin || style > HatchStyleMax) status_ = InvalidParameter;
  }
  HatchStyle GetHatchStyle() const { return style_; }
  Color GetForegroundColor() const { return fore_; }
  Color GetBackgroundColor() const { return back_; }

 private:
  HatchStyle style_;
  // Without a background argument, back_ is opaque black, not transparent.
  Color fore_, back_;
};

}  // namespace Gdiplus
