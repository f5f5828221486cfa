// Element helpers of the kinds' XML: a point child in the serializer's
// "%4.8f %4.8f %4.8f" form, the walk over an element's children, and the
// label position of a saved state.
#pragma once

#include <functional>

#include "markups/src/markup_xml_writer.h"
#include "platform/base/wstr.h"
#include "platform/xml/dom.h"
#include "utility/gp_point.h"

namespace ombra {

void WriteKindPoint(MarkupXmlWriter& out, const char* name, const GP_Point<double>& p);
// The element's text as count numbers ("%lf %lf ..."): false when fewer read.
bool ReadKindNumbers(IKsXmlNode* node, double* values, size_t count);
bool ReadKindPoint(IKsXmlNode* node, GP_Point<double>& p);
// Calls visit(name, child) for every child in document order.
void ForEachKindChild(IKsXmlNode* node, const std::function<void(ks::wstring_view, IKsXmlNode*)>& visit);
size_t KindChildCount(IKsXmlNode* node);
// The "POSITION" or "ks:POSITION" child's point; false when the node has none.
bool KindPositionOf(IKsXmlNode* node, GP_Point<double>& p);
// "ks:NAME" or "NAME".
bool IsKindChild(ks::wstring_view name, ks::wstring_view bare);

}  // namespace ombra
