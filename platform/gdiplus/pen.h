// A GDI+ pen: an ARGB colour and a width in world units, with a dash
// pattern (in multiples of the width) and line caps, among them custom
// adjustable arrow caps. Width 0 draws the thinnest line the device allows,
// whatever the transform.
//
//   Gdiplus::Pen pen(Gdiplus::Color(255, 255, 2, 2), 0.5f);
//   const Gdiplus::REAL dashes[] = {10, 3, 2, 3};
//   pen.SetDashPattern(dashes, 4);                      // the dash style becomes custom
//   pen.SetStartCap(Gdiplus::LineCapRoundAnchor);
//   Gdiplus::AdjustableArrowCap arrow(4, 4, TRUE);
//   pen.SetCustomEndCap(&arrow);                        // copied into the pen
//   if (pen.GetLastStatus() != Gdiplus::Ok) ...
#pragma once

#include <optional>
#include <vector>

#include "platform/base/types.h"
#include "platform/gdiplus/color.h"
#include "platform/gdiplus/status.h"
#include "platform/gdiplus/unit.h"

namespace Gdiplus {

using REAL = float;

enum DashStyle { DashStyleSolid = 0, DashStyleDash = 1, DashStyleDot = 2, DashStyleDashDot = 3,
                 DashStyleDashDotDot = 4, DashStyleCustom = 5 };

enum LineCap {
  LineCapFlat = 0,
  LineCapSquare = 1,
  LineCapRound = 2,
  LineCapTriangle = 3,
  LineCapNoAnchor = 0x10,
  LineCapSquareAnchor = 0x11,
  LineCapRoundAnchor = 0x12,
  LineCapDiamondAnchor = 0x13,
  LineCapArrowAnchor = 0x14,
  LineCapCustom = 0xFF,
};

// A cap of its own shape; only the adjustable arrow is offered.
class CustomLineCap {
 public:
  virtual ~CustomLineCap() = default;
  Status GetLastStatus() const { return Ok; }
};

class AdjustableArrowCap : public CustomLineCap {
 public:
  AdjustableArrowCap(REAL height, REAL width, BOOL isFilled = TRUE)
      : height_(height), width_(width), filled_(isFilled != FALSE) {}
  REAL GetHeight() const { return height_; }
  REAL GetWidth() const { return width_; }
  REAL GetMiddleInset() const { return 0; }
  BOOL IsFilled() const { return filled_ ? TRUE : FALSE; }

 private:
  REAL height_, width_;
  bool filled_;
};

class Pen {
 public:
  struct Arrow {
    REAL height = 0, width = 0;
    bool filled = true;
  };

  // A negative or non-finite width gives InvalidParameter.
  Pen(const Color& color, float width = 1.0f) : color_(color), width_(width) {  // NOLINT: as GDI+ spells it
    if (!(width >= 0.0f) || width > 3.0e38f) status_ = InvalidParameter;
  }
  Color GetColor() const { return color_; }
  Status SetColor(const Color& color) {
    color_ = color;
    return Ok;
  }
  float GetWidth() const { return width_; }
  // A negative or non-finite width gives InvalidParameter and changes nothing.
  Status SetWidth(float width) {
    if (!(width >= 0.0f) || width > 3.0e38f) return status_ = InvalidParameter;
    width_ = width;
    return Ok;
  }
  Unit GetUnit() const { return UnitWorld; }
  Status GetLastStatus() const { return status_; }

  // Custom styles keep the pattern; the named ones replace it.
  Status SetDashStyle(DashStyle style) {
    if (style < DashStyleSolid || style > DashStyleCustom) return status_ = InvalidParameter;
    dashStyle_ = style;
    if (style != DashStyleCustom) dashes_.clear();
    return Ok;
  }
  DashStyle GetDashStyle() const { return dashStyle_; }
  // At least one positive finite length each; the style becomes custom.
  Status SetDashPattern(const REAL* dashes, INT count) {
    if (!dashes || count <= 0) return status_ = InvalidParameter;
    for (INT i = 0; i < count; ++i)
      if (!(dashes[i] > 0.0f) || dashes[i] > 3.0e38f) return status_ = InvalidParameter;
    dashes_.assign(dashes, dashes + count);
    dashStyle_ = DashStyleCustom;
    return Ok;
  }
  const std::vector<REAL>& DashPattern() const { return dashes_; }
  INT GetDashPatternCount() const { return static_cast<INT>(dashes_.size()); }

  Status SetStartCap(LineCap cap) {
    startCap_ = cap;
    startArrow_.reset();
    return Ok;
  }
  Status SetEndCap(LineCap cap) {
    endCap_ = cap;
    endArrow_.reset();
    return Ok;
  }
  LineCap GetStartCap() const { return startCap_; }
  LineCap GetEndCap() const { return endCap_; }
  Status SetCustomStartCap(const CustomLineCap* cap) { return SetCustom(cap, startCap_, startArrow_); }
  Status SetCustomEndCap(const CustomLineCap* cap) { return SetCustom(cap, endCap_, endArrow_); }
  const std::optional<Arrow>& StartArrow() const { return startArrow_; }
  const std::optional<Arrow>& EndArrow() const { return endArrow_; }

 private:
  Status SetCustom(const CustomLineCap* cap, LineCap& which, std::optional<Arrow>& arrow) {
    const auto* a = dynamic_cast<const AdjustableArrowCap*>(cap);
    if (!a) return status_ = InvalidParameter;
    which = LineCapCustom;
    arrow = Arrow{a->GetHeight(), a->GetWidth(), a->IsFilled() != FALSE};
    return Ok;
  }

  Color color_;
  float width_;
  DashStyle dashStyle_ = DashStyleSolid;
  std::vector<REAL> dashes_;
  LineCap startCap_ = LineCapFlat, endCap_ = LineCapFlat;
  std::optional<Arrow> startArrow_, endArrow_;
  Status status_ = Ok;
};

}  // namespace Gdiplus
