// GL_RasterFonts: the two module-wide tables of fonts with which raster
// texts are measured and from which the renderer builds its bitmap-font
// display lists.
//
// Fixed fonts: index i is "Arial", 13 + 2i pixels high, weight 300.
// User fonts: index i is the user face at base size + 2i points, weight 700
// when bold is set (else 300), italic when set. Fonts are made on first use
// and owned by the tables until replaced or deleted.
//
//   GL_RasterFonts::SetFaceName(u"Verdana");    // markup font settings
//   GL_RasterFonts::SetBaseSize(10);
//   ks::gdi::FontFace* f = GL_RasterFonts::GetFixedFont(2);  // null outside 0..4
//
// Points become pixels at 96 dots per inch, the resolution of the
// off-screen drawing surfaces.
#pragma once

#include <memory>

#include "platform/base/wstr.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/handles.h"

class GL_RasterFonts {
 public:
  static constexpr int kCount = 5;
  static constexpr int kDotsPerInch = 96;

  // Creates every missing font; true when all ten exist.
  static bool CreateAll(HDC context);
  static ks::gdi::FontFace* GetFixedFont(int index);
  static ks::gdi::FontFace* GetUserFont(int index, HDC context);
  // Deletes the font at the index and keeps the given one; outside 0..4
  // nothing changes (and the given font is released).
  static void ReplaceFixedFont(int index, std::unique_ptr<ks::gdi::FontFace> font);
  static void ReplaceUserFont(int index, std::unique_ptr<ks::gdi::FontFace> font);
  static bool AreCreated();
  // Both release every font and clear the created flag.
  static void Clear();
  static void DeleteAll();

  static void SetFaceName(ks::wstring_view face);
  static void SetBaseSize(uint16_t points);
  static void SetBold(bool bold);
  static void SetItalic(bool italic);

  // The description of a fixed font (face "Arial", height 13 + 2 x index).
  static LOGFONTW FixedFontDescription(int index);
  // The description of a user font at the given resolution.
  static LOGFONTW UserFontDescription(int index, int dotsPerInch);
};

// The fixed raster font of an index, as the renderer asks for it.
inline ks::gdi::FontFace* GetRasterFont(int index) { return GL_RasterFonts::GetFixedFont(index); }
