// The font and text of a markup in XML: the font attributes every markup
// text carries (ALIGN, VALIGN, FACE, SIZE, STYLE, VISIBLE) and the ks:TEXT
// element of the framed-box kinds (those attributes, then COLOR and
// TRANSPARENCY of the text colour, then the text).
//
//   out.BeginElement(u"ks:TEXT");
//   PlvWriteFontAttributes(out, font, format, visible, faceName);
//   ...
//   PlvTextStyle style{font, format, brush, face, visible, text};
//   PlvReadTextElement(textElement, style, defaultMillimetres);
//
// Sizes are page millimetres inside and points in the file.
#pragma once

#include <memory>
#include <string>

#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/text.h"
#include "platform/xml/dom.h"
#include "utility/vel_xml_serializer.h"

namespace plover {

inline constexpr double kPlvFontPointsPerMillimetre = 2.8346456692913384;

// The attributes ALIGN to VISIBLE on the open element; FACE is `face` when
// not empty, else the font's family name. Without a font the face, size
// and style are left out.
void PlvWriteFontAttributes(VelXmlSerializer& out, const Gdiplus::Font* font, const Gdiplus::StringFormat& format,
                            bool visible, const std::u16string& face);

// A world-unit font of the family `face` (Arial when the system has no such
// family); null when no font can be made.
std::unique_ptr<Gdiplus::Font> PlvMakeWorldFont(const std::u16string& face, float millimetres, int style);
// True when the system has a family of that name.
bool PlvFontFamilyExists(const std::u16string& face);

// What a ks:TEXT element sets on a markup.
struct PlvTextStyle {
  std::unique_ptr<Gdiplus::Font>& font;
  Gdiplus::StringFormat& format;
  Gdiplus::SolidBrush& brush;
  std::u16string& face;
  bool& visible;
  std::u16string& text;
};

// Reads the ks:TEXT element into `style`: colour, face (Arial when
// missing), visibility, alignments, text and a new font. A SIZE that is
// missing or not a number takes `defaultMillimetres`.
void PlvReadTextElement(IKsXmlNode* element, const PlvTextStyle& style, float defaultMillimetres);

}  // namespace plover
