// Reading the PMI XML elements through the suite's DOM (platform/xml): the
// attribute and child-element readers every annotation kind and the plane
// use, and the number scanners behind them, which read "%d" and "%lf"
// forms with a point as decimal separator whatever the process locale.
// Nodes of the suite's DOM are read on libxml2's tree (native.h), so that a
// document of many thousand elements makes a DOM object only for the
// elements handed on and no BSTR per name or value; other nodes through
// their interfaces.
//
//   int id = 7;
//   ReadAttributeInt(node, u"ID", &id);        // "12abc" gives 12, "x" keeps 7
//   double p[3] = {};
//   ReadPointElement(node, u"POSITION", p);     // "1 2.5 -3"
//
// A failed DOM call is raised as VelComError carrying its HRESULT and the
// DOM interface's id (PmiGuarded turns it into the member's result).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/com/comptr.h"
#include "platform/xml/dom.h"

namespace pmi {

// The leading "%d" number of `text` (white space skipped); false when the
// text does not begin with one.
bool ScanInt(std::u16string_view text, int* out);
// Up to `count` "%lf" numbers separated by white space; the number read
// (the first value that does not parse ends the scan).
int ScanDoubles(std::u16string_view text, double* out, int count);

// The text of the node and its descendants.
std::u16string NodeText(IKsXmlNode* node);
// The first child element of that name; null when there is none.
ks::ComPtr<IKsXmlNode> FirstChildElement(IKsXmlNode* node, std::u16string_view name);
// The children of any type whose node name is `name`, in document order.
void ForEachChildNamed(IKsXmlNode* node, std::u16string_view name, const std::function<void(IKsXmlNode*)>& visit);

// An attribute's text; empty when it is missing or the node no element.
std::u16string ReadAttribute(IKsXmlNode* node, std::u16string_view name);
// The target keeps its value unless the text begins with a number.
void ReadAttributeInt(IKsXmlNode* node, std::u16string_view name, int* target);
void ReadAttributeDouble(IKsXmlNode* node, std::u16string_view name, double* target);
// False, then true for exactly "true" or "TRUE".
void ReadAttributeBool(IKsXmlNode* node, std::u16string_view name, bool* target);
// The first child element of that name, its text scanned into x, y, z
// (components past the numbers read keep their values); false, target
// unchanged, without the element or with an empty text.
bool ReadPointElement(IKsXmlNode* node, std::u16string_view name, double target[3]);
// "true" and "TRUE" read as true, everything else as false.
bool IsTrueText(std::u16string_view text);

// Raises a failed DOM call.
void CheckDom(HRESULT hr);

}  // namespace pmi
