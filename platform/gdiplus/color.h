// A GDI+ colour: one 32-bit ARGB value (alpha in the top byte, then red,
// green, blue), not premultiplied. A default colour is opaque black.
//
//   Gdiplus::Color key(0xFF, 255, 0, 255);          // opaque magenta
//   Gdiplus::ARGB clear = Gdiplus::Color::MakeARGB(0, key.GetR(), key.GetG(), key.GetB());
#pragma once

#include "platform/base/types.h"

namespace Gdiplus {

using ARGB = DWORD;

class Color {
 public:
  static constexpr int AlphaShift = 24;
  static constexpr int RedShift = 16;
  static constexpr int GreenShift = 8;
  static constexpr int BlueShift = 0;
  static constexpr ARGB Black = 0xFF000000;

  constexpr Color() = default;
  constexpr explicit Color(ARGB value) : value_(value) {}
  constexpr Color(BYTE r, BYTE g, BYTE b) : value_(MakeARGB(255, r, g, b)) {}
  constexpr Color(BYTE a, BYTE r, BYTE g, BYTE b) : value_(MakeARGB(a, r, g, b)) {}

  static constexpr ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
    return (static_cast<ARGB>(a) << AlphaShift) | (static_cast<ARGB>(r) << RedShift) |
           (static_cast<ARGB>(g) << GreenShift) | (static_cast<ARGB>(b) << BlueShift);
  }

  constexpr BYTE GetA() const { return Byte(AlphaShift); }
  constexpr BYTE GetR() const { return Byte(RedShift); }
  constexpr BYTE GetG() const { return Byte(GreenShift); }
  constexpr BYTE GetB() const { return Byte(BlueShift); }
  constexpr BYTE GetAlpha() const { return GetA(); }
  constexpr BYTE GetRed() const { return GetR(); }
  constexpr BYTE GetGreen() const { return GetG(); }
  constexpr BYTE GetBlue() const { return GetB(); }
  constexpr ARGB GetValue() const { return value_; }
  constexpr void SetValue(ARGB value) { value_ = value; }

 private:
  constexpr BYTE Byte(int shift) const { return static_cast<BYTE>(value_ >> shift); }

  ARGB value_ = Black;
};

}  // namespace Gdiplus
