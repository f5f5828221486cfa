// Materialises an element tree as nodes of a caller's XML DOM document,
// the form in which GetXmlNode hands an element over: created by that
// document and not attached to it.
#pragma once

#include "platform/com/unknown.h"
#include "results/src/xml_element.h"

namespace kserr {

// *node receives the new element; a null fatherDoc, or one that is not a
// DOM document, gives success with a null node.
HRESULT BuildDomElement(IUnknown* fatherDoc, const XmlElement& element, IUnknown** node);

}  // namespace kserr
