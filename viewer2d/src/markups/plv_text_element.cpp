/*
 * Writes the font attributes of markup text to XML and reads them back into the markup's own
 * fields. The writer turns GDI+ alignments and millimetre sizes into words and whole points; the
 * reader does the reverse and stores the results through the references held in PlvTextStyle. Both
 * directions must keep to the same words and the same points factor, or a saved markup would load
 * differently.
 */
#include "viewer2d/src/markups/plv_text_element.h"

#include <cmath>

#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/markups/plv_markup_elements.h"

namespace plover {

namespace {

const char16_t* TextAlignWord(Gdiplus::StringAlignment a, const char16_t* near, const char16_t* centre,
                              const char16_t* far) {
  return a == Gdiplus::StringAlignmentCenter ? centre : a == Gdiplus::StringAlignmentFar ? far : near;
}

// A word that matches neither argument, an empty one included, gives Near, so a missing ALIGN
// reads as left and a missing VALIGN as top.
Gdiplus::StringAlignment TextAlignOfWord(std::u16string_view word, std::u16string_view centre,
                                         std::u16string_view far) {
  if (word == far) return Gdiplus::StringAlignmentFar;
  if (word == centre) return Gdiplus::StringAlignmentCenter;
  return Gdiplus::StringAlignmentNear;
}

std::u16string TextAttribute(IKsXmlNode* element, const WCHAR* name) {
  // The text is copied because the attribute's BSTR is a temporary that is gone after this
  // statement.
  return std::u16string(ks::WView(PlvGetXmlAttribute(element, name).Get()));
}

}  // namespace

void PlvWriteFontAttributes(VelXmlSerializer& out, const Gdiplus::Font* font, const Gdiplus::StringFormat& format,
                            bool visible, const std::u16string& face) {
  out.SetAttribute(u"ALIGN", TextAlignWord(format.GetAlignment(), u"left", u"center", u"right"));
  out.SetAttribute(u"VALIGN", TextAlignWord(format.GetLineAlignment(), u"top", u"middle", u"bottom"));
  if (font) {
    out.SetAttribute(u"FACE", face.empty() ? font->FamilyName().c_str() : face.c_str());
    // Adding 0.5 before the cast rounds to whole points: 3.6 mm is 10.2 points, 10.7 after the
    // addition, and is written as 10.
    out.SetAttributeInt(u"SIZE", static_cast<INT>(font->GetSize() * kPlvFontPointsPerMillimetre + 0.5));
    out.SetAttributeInt(u"STYLE", font->GetStyle());
  }
  out.SetAttribute(u"VISIBLE", visible ? u"true" : u"false");
}

bool PlvFontFamilyExists(const std::u16string& face) {
  const Gdiplus::FontFamily family(face.c_str());
  return family.GetLastStatus() == Gdiplus::Ok;
}

std::unique_ptr<Gdiplus::Font> PlvMakeWorldFont(const std::u16string& face, float millimetres, int style) {
  const Gdiplus::FontFamily asked(face.c_str());
  const Gdiplus::FontFamily arial(u"Arial");
  const Gdiplus::FontFamily* family = asked.GetLastStatus() == Gdiplus::Ok ? &asked : &arial;
  auto font = std::make_unique<Gdiplus::Font>(family, millimetres, style, Gdiplus::UnitWorld);
  // This also catches a family that lacks the asked style. PlvReadTextElement then leaves the
  // markup's previous font in place.
  if (font->GetLastStatus() != Gdiplus::Ok) return nullptr;
  return font;
}

void PlvReadTextElement(IKsXmlNode* element, const PlvTextStyle& style, float defaultMillimetres) {
  PlvReadBrush(element, style.brush);
  const std::u16string align = TextAttribute(element, u"ALIGN");
  const std::u16string valign = TextAttribute(element, u"VALIGN");
  const std::u16string face = TextAttribute(element, u"FACE");
  const std::u16string size = TextAttribute(element, u"SIZE");
  const std::u16string fontStyle = TextAttribute(element, u"STYLE");
  const std::u16string visible = TextAttribute(element, u"VISIBLE");
  // The name from the file is kept even when PlvMakeWorldFont falls back to Arial, so writing the
  // markup again puts out the same FACE.
  style.face = face.empty() ? u"Arial" : face;
  style.visible = visible != u"false";
  style.format.SetAlignment(TextAlignOfWord(align, u"center", u"right"));
  style.format.SetLineAlignment(TextAlignOfWord(valign, u"middle", u"bottom"));
  style.text = PlvNodeText(element);
  const std::optional<double> points = PlvReadNumber(size);
  float millimetres = defaultMillimetres;
  if (points && std::isfinite(*points) && *points > 0)
    millimetres = static_cast<float>(*points / kPlvFontPointsPerMillimetre);
  const std::optional<double> bits = PlvReadNumber(fontStyle);
  // Keeps the four GDI+ style bits, bold 1, italic 2, underline 4 and strikeout 8: a STYLE of 19
  // becomes 3, bold italic.
  const int styleBits = bits && std::isfinite(*bits) ? static_cast<int>(*bits) & 0xF : 0;
  if (std::unique_ptr<Gdiplus::Font> font = PlvMakeWorldFont(style.face, millimetres, styleBits))
    style.font = std::move(font);
}

}  // namespace plover
