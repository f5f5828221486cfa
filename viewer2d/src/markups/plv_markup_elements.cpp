// The XML pieces the markup kinds share.
#include "viewer2d/src/markups/plv_markup_elements.h"

#include <algorithm>
#include <cmath>

#include "viewer2d/src/documents/plv_xml_text.h"

namespace plover {

// Blue sits in the high colour byte of a COLORREF and red in the low one, so the two swap places:
// 0x00FF8000 has r 0x00, g 0x80, b 0xFF and gives 0xFF0080FF.
uint32_t PlvArgbOfColorref(uint32_t colorref) {
  const uint32_t r = colorref & 0xFF, g = (colorref >> 8) & 0xFF, b = (colorref >> 16) & 0xFF;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// The inverse of PlvArgbOfColorref for the colour bytes. Alpha has no place in a COLORREF, so the
// pen and brush writers store it apart, through PlvWriteTransparency.
uint32_t PlvColorrefOfArgb(uint32_t argb) {
  const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return r | (g << 8) | (b << 16);
}

uint8_t PlvAlphaOfTransparency(float transparency) {
  // NaN counts as opaque.
  const float t = std::isnan(transparency) ? 0.0f : std::clamp(transparency, 0.0f, 1.0f);
  // The cast needs the clamp above, since a float outside 0 to 255 has no defined uint8_t value.
  // 0.5 gives 127.5 and is stored as 127.
  return static_cast<uint8_t>((1.0f - t) * 255.0f);
}

float PlvTransparencyOfAlpha(uint8_t alpha) { return (255.0f - alpha) / 255.0f; }

void PlvWriteColor(VelXmlSerializer& out, Gdiplus::Color color) {
  out.SetAttribute(u"COLOR", PlvFormatColorref(PlvColorrefOfArgb(color.GetValue())).c_str());
}

std::optional<uint32_t> PlvReadColor(IKsXmlNode* element) {
  const std::optional<uint32_t> colorref = PlvReadColorref(PlvGetXmlAttribute(element, u"COLOR").View());
  if (!colorref) return std::nullopt;
  return PlvArgbOfColorref(*colorref & 0xFFFFFF);
}

void PlvWriteTransparency(VelXmlSerializer& out, Gdiplus::Color color) {
  out.SetAttributeDouble(u"TRANSPARENCY", PlvTransparencyOfAlpha(color.GetA()));
}

std::optional<float> PlvReadTransparency(IKsXmlNode* element) {
  const std::optional<double> t = PlvReadNumber(PlvGetXmlAttribute(element, u"TRANSPARENCY").View());
  if (!t) return std::nullopt;
  return static_cast<float>(*t);
}

namespace {

// Replaces the alpha byte and keeps the colour: 0xFF102030 with alpha 127 gives 0x7F102030.
Gdiplus::Color PlvWithAlpha(uint32_t argb, uint8_t alpha) {
  return Gdiplus::Color((argb & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha) << 24));
}

}  // namespace

void PlvWritePen(VelXmlSerializer& out, const Gdiplus::Pen& pen) {
  PlvWriteColor(out, pen.GetColor());
  PlvWriteTransparency(out, pen.GetColor());
  out.SetAttributeDouble(u"WIDTH", pen.GetWidth());
  out.SetAttributeInt(u"DASH", static_cast<int>(pen.GetDashStyle()));
}

// Each attribute is applied by itself, so the pen passed in supplies the value of any that is
// missing.
void PlvReadPen(IKsXmlNode* element, Gdiplus::Pen& pen) {
  // Colour goes before transparency because PlvReadColor answers an opaque value; the other way
  // round it would wipe the alpha just set. COLOR without TRANSPARENCY therefore leaves an opaque
  // pen, and TRANSPARENCY alone changes only the alpha of the present colour.
  if (const std::optional<uint32_t> color = PlvReadColor(element)) pen.SetColor(Gdiplus::Color(*color));
  if (const std::optional<float> t = PlvReadTransparency(element))
    pen.SetColor(PlvWithAlpha(pen.GetColor().GetValue(), PlvAlphaOfTransparency(*t)));
  if (const std::optional<double> w = PlvReadNumber(PlvGetXmlAttribute(element, u"WIDTH").View()))
    pen.SetWidth(static_cast<float>(*w));  // a width that is no length is refused and leaves the pen
  // The range is checked on the double, before the cast to the enum. A fraction is cut off, so 2.7
  // selects style 2, while a negative value, one above DashStyleCustom or NaN leaves the style
  // alone.
  if (const std::optional<double> d = PlvReadNumber(PlvGetXmlAttribute(element, u"DASH").View()))
    if (*d >= 0 && *d <= static_cast<double>(Gdiplus::DashStyleCustom))
      pen.SetDashStyle(static_cast<Gdiplus::DashStyle>(static_cast<int>(*d)));
}

void PlvWriteBrush(VelXmlSerializer& out, const Gdiplus::SolidBrush& brush) {
  PlvWriteColor(out, brush.GetColor());
  PlvWriteTransparency(out, brush.GetColor());
}

// Same order as in PlvReadPen: the opaque colour first, then the alpha on top of it.
void PlvReadBrush(IKsXmlNode* element, Gdiplus::SolidBrush& brush) {
  if (const std::optional<uint32_t> color = PlvReadColor(element)) brush.SetColor(Gdiplus::Color(*color));
  if (const std::optional<float> t = PlvReadTransparency(element))
    brush.SetColor(PlvWithAlpha(brush.GetColor().GetValue(), PlvAlphaOfTransparency(*t)));
}

void PlvWritePoint(VelXmlSerializer& out, Gdiplus::PointF p) {
  out.BeginElement(u"ks:PT");
  out.WriteDouble2(p.X, p.Y);
  out.EndElement();
}

std::optional<Gdiplus::PointF> PlvReadPoint(IKsXmlNode* element) {
  const std::u16string text = PlvNodeText(element);
  size_t rest = 0;
  // rest receives the place where the first scan stopped, and y is read from there: in "10.5 20" x
  // takes 10.5 and y is scanned from what follows it.
  const std::optional<double> x = PlvReadNumber(text, &rest);
  if (!x) return std::nullopt;
  const std::optional<double> y = PlvReadNumber(wstring_view(text).substr(rest));
  if (!y) return std::nullopt;
  return Gdiplus::PointF{static_cast<float>(*x), static_cast<float>(*y)};
}

}  // namespace plover
