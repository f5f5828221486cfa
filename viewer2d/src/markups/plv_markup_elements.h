// The XML pieces every markup kind shares: the COLOR and TRANSPARENCY
// attributes, the pen and brush attributes (of a ks:PEN or ks:BRUSH element
// the kind opened) and the ks:PT point text, with the colour conversions
// between COLORREF (0x00BBGGRR, interfaces and XML) and ARGB (inside).
//
//   out.BeginElement(u"ks:PEN");  PlvWritePen(out, pen);  out.EndElement();
//   PlvReadPen(penElement, pen);   // a value that does not scan stays
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/metafile.h"
#include "platform/gdiplus/pen.h"
#include "platform/xml/dom.h"
#include "utility/vel_xml_serializer.h"

namespace plover {

// Opaque ARGB of a COLORREF.
uint32_t PlvArgbOfColorref(uint32_t colorref);
// The COLORREF of an ARGB value, alpha dropped.
uint32_t PlvColorrefOfArgb(uint32_t argb);
// alpha = (1 - t) * 255, truncated; t outside [0, 1] is brought into it.
uint8_t PlvAlphaOfTransparency(float transparency);
float PlvTransparencyOfAlpha(uint8_t alpha);

// COLOR="#bbggrr" of the colour's COLORREF.
void PlvWriteColor(VelXmlSerializer& out, Gdiplus::Color color);
// The COLOR attribute as opaque ARGB; nothing when missing or unreadable.
std::optional<uint32_t> PlvReadColor(IKsXmlNode* element);
void PlvWriteTransparency(VelXmlSerializer& out, Gdiplus::Color color);
// The TRANSPARENCY attribute; nothing when missing or unreadable.
std::optional<float> PlvReadTransparency(IKsXmlNode* element);

// COLOR, TRANSPARENCY, WIDTH (millimetres) and DASH on the open element.
void PlvWritePen(VelXmlSerializer& out, const Gdiplus::Pen& pen);
void PlvReadPen(IKsXmlNode* element, Gdiplus::Pen& pen);
// COLOR and TRANSPARENCY on the open element.
void PlvWriteBrush(VelXmlSerializer& out, const Gdiplus::SolidBrush& brush);
void PlvReadBrush(IKsXmlNode* element, Gdiplus::SolidBrush& brush);

// A ks:PT child holding "x y".
void PlvWritePoint(VelXmlSerializer& out, Gdiplus::PointF p);
// The text of a ks:PT element; nothing when it holds no two numbers.
std::optional<Gdiplus::PointF> PlvReadPoint(IKsXmlNode* element);

}  // namespace plover
