// Faces that stand in for outside font families the suite's documents name
// but no free system carries: the family, the installed face that draws it
// and, for symbol fonts, the map from the family's own character codes to
// the Unicode signs they show. FontFamily, MeasureString and DrawString go
// through it, so "Symbol" text "W" measures and draws as "Ω".
//
//   "Arial Unicode MS", "GenericMonospace"  -> DejaVu Sans
//   "Monospac821 BT (TrueType)"             -> DejaVu Sans Mono
//   "Symbol"                                -> DejaVu Sans, W Ω, m μ, 0xC6 ∅ ...
//   "P22 GDT", "P22 GDT No Frames"          -> Symbola, b ⏥, k ∥, m Ⓜ, w ⌀ ...
//   "P22 GDT Frames"                        -> Symbola's signs boxed in frames
//                                              drawn with them (gdt_frames.h)
//
// Names compare without regard to case, as GDI+ family names do.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/export.h"

namespace Gdiplus {

struct FontStandIn {
  std::u16string_view family;  // as documents name it
  std::u16string_view face;    // the installed face drawing it; empty: none
  char16_t (*map)(char16_t);   // its codes to Unicode; null: text as it is
  bool framed = false;         // its runs are laid out by LayOutFramedLine
};

// The stand-in of a family, or null when the family is looked up as named.
KS_PLATFORM_API const FontStandIn* FindFontStandIn(std::u16string_view family);
// Every stand-in, for callers that check them all.
KS_PLATFORM_API std::u16string_view FontStandInFamily(size_t index);
KS_PLATFORM_API size_t FontStandInCount();
// The face that draws a family: the stand-in's face, else the family.
KS_PLATFORM_API std::u16string FaceForFamily(std::u16string_view family);
// Whether the family's runs are framed (see gdt_frames.h).
KS_PLATFORM_API bool IsFramedFamily(std::u16string_view family);
// The text as the face drawing the family shows it.
KS_PLATFORM_API std::u16string TextForFamily(std::u16string_view family, std::u16string_view text);

}  // namespace Gdiplus
