#include "pmi/src/reading/pmi_xml.h"

#include <algorithm>
#include <charconv>

#include "platform/com/bstr.h"
#include "platform/xml/native.h"
#include "platform/xml/tree_builder.h"
#include "utility/vel_com_error.h"

namespace pmi {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Numbers are ASCII: anything else ends a number where it stands.
std::string Narrow(std::u16string_view text) {
  std::string out(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) out[i] = text[i] < 0x80 ? char(text[i]) : '\x7f';
  return out;
}

// Skips white space and a plus sign, as the C scanners do before a number.
const char* NumberStart(const char* p, const char* end) {
  while (p < end && IsSpace(*p)) ++p;
  if (p < end && *p == '+' && p + 1 < end && *(p + 1) != '-') ++p;
  return p;
}

ks::ComPtr<IKsXmlElement> AsElement(IKsXmlNode* node) {
  ks::ComPtr<IKsXmlElement> element;
  if (node) node->QueryInterface(ks::IidOf<IKsXmlElement>(), element.PutVoid());
  return element;
}

// The leading "%d" number of ASCII text (past ASCII: bytes that end it).
bool ScanNarrowInt(std::string_view narrow, int* out) {
  const char* end = narrow.data() + narrow.size();
  const char* p = NumberStart(narrow.data(), end);
  int value = 0;
  const auto [next, error] = std::from_chars(p, end, value);
  if (error != std::errc() || next == p) return false;
  *out = value;
  return true;
}

int ScanNarrowDoubles(std::string_view narrow, double* out, int count) {
  const char* end = narrow.data() + narrow.size();
  const char* p = narrow.data();
  for (int i = 0; i < count; ++i) {
    p = NumberStart(p, end);
    double value = 0;
    const auto [next, error] = std::from_chars(p, end, value);
    if (error != std::errc() || next == p) return i;
    out[i] = value;
    p = next;
  }
  return count;
}

// Nodes of other DOMs, through their interfaces.
std::u16string NodeName(IKsXmlNode* node) {
  ks::Bstr name;
  CheckDom(node->get_nodeName(name.Out()));
  return std::u16string(ks::BstrView(name.Get()));
}

template <class Visit>
void ForEachChild(IKsXmlNode* node, const Visit& visit) {
  ks::ComPtr<IKsXmlNode> child;
  CheckDom(node->get_firstChild(child.Put()));
  while (child) {
    visit(child.Get());
    ks::ComPtr<IKsXmlNode> next;
    CheckDom(child->get_nextSibling(next.Put()));
    child = std::move(next);
  }
}

// A name in UTF-8; the ASCII names the readers ask for are copied unit by
// unit, most into the string's own room.
std::string Utf8Name(std::u16string_view name) {
  std::string narrow(name.size(), '\0');
  char16_t seen = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    seen |= name[i];
    narrow[i] = static_cast<char>(name[i]);
  }
  return seen < 0x80 ? narrow : ks::ToUtf8(name);
}

// The first child of a node of the suite's DOM that is an element of that
// name (UTF-8); null when there is none.
xmlNode* NativeChildElement(xmlNode* node, const std::string& name) {
  for (xmlNode* child = node->type == XML_ATTRIBUTE_NODE ? nullptr : node->children; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE && ks::xml::NodeNameIs(child, name)) return child;
  return nullptr;
}

// The attribute's UTF-8 text of a node of the suite's DOM (empty when the
// attribute is missing or the node no element).
std::string NativeAttribute(xmlNode* node, std::u16string_view name) {
  std::string value;
  ks::xml::ReadAttributeText(node, Utf8Name(name).c_str(), value);
  return value;
}

}  // namespace

void CheckDom(HRESULT hr) { VelCheck(hr, ks::IidOf<IKsXmlNode>()); }

bool ScanInt(std::u16string_view text, int* out) { return ScanNarrowInt(Narrow(text), out); }

int ScanDoubles(std::u16string_view text, double* out, int count) {
  return ScanNarrowDoubles(Narrow(text), out, count);
}

std::u16string NodeText(IKsXmlNode* node) {
  if (xmlNode* native = ks::xml::NativeNode(node)) return ks::ToUtf16(ks::xml::ReadNodeText(native));
  ks::Bstr text;
  CheckDom(node->get_text(text.Out()));
  return std::u16string(ks::BstrView(text.Get()));
}

ks::ComPtr<IKsXmlNode> FirstChildElement(IKsXmlNode* node, std::u16string_view name) {
  if (xmlNode* native = ks::xml::NativeNode(node))
    return ks::xml::NodeObjectOf(NativeChildElement(native, Utf8Name(name)));
  ks::ComPtr<IKsXmlNode> found;
  ForEachChild(node, [&](IKsXmlNode* child) {
    LONG type = 0;
    if (found || FAILED(child->get_nodeType(&type)) || type != KSXML_ELEMENT_NODE) return;
    if (NodeName(child) == name) found = ks::ComPtr<IKsXmlNode>(child);
  });
  return found;
}

void ForEachChildNamed(IKsXmlNode* node, std::u16string_view name, const std::function<void(IKsXmlNode*)>& visit) {
  if (xmlNode* native = ks::xml::NativeNode(node)) {
    const std::string utf8 = Utf8Name(name);
    for (xmlNode* child = native->type == XML_ATTRIBUTE_NODE ? nullptr : native->children; child; child = child->next)
      if (ks::xml::NodeNameIs(child, utf8)) visit(ks::xml::NodeObjectOf(child).Get());
    return;
  }
  ForEachChild(node, [&](IKsXmlNode* child) {
    if (NodeName(child) == name) visit(child);
  });
}

std::u16string ReadAttribute(IKsXmlNode* node, std::u16string_view name) {
  if (xmlNode* native = ks::xml::NativeNode(node)) return ks::ToUtf16(NativeAttribute(native, name));
  ks::ComPtr<IKsXmlElement> element = AsElement(node);
  if (!element) return {};
  ks::Bstr value;
  CheckDom(element->getAttribute(ks::Bstr(name), value.Out()));
  return std::u16string(ks::BstrView(value.Get()));
}

void ReadAttributeInt(IKsXmlNode* node, std::u16string_view name, int* target) {
  if (xmlNode* native = ks::xml::NativeNode(node)) ScanNarrowInt(NativeAttribute(native, name), target);
  else ScanInt(ReadAttribute(node, name), target);
}

void ReadAttributeDouble(IKsXmlNode* node, std::u16string_view name, double* target) {
  if (xmlNode* native = ks::xml::NativeNode(node)) ScanNarrowDoubles(NativeAttribute(native, name), target, 1);
  else ScanDoubles(ReadAttribute(node, name), target, 1);
}

bool IsTrueText(std::u16string_view text) { return text == u"true" || text == u"TRUE"; }

void ReadAttributeBool(IKsXmlNode* node, std::u16string_view name, bool* target) {
  if (xmlNode* native = ks::xml::NativeNode(node)) {
    const std::string text = NativeAttribute(native, name);
    *target = text == "true" || text == "TRUE";
    return;
  }
  *target = IsTrueText(ReadAttribute(node, name));
}

namespace {

// A text with fewer than three numbers leaves the vector as it was.
bool ScanPoint(std::string_view narrow, double target[3]) {
  if (narrow.empty()) return false;
  double values[3] = {target[0], target[1], target[2]};
  if (ScanNarrowDoubles(narrow, values, 3) == 3) std::copy_n(values, 3, target);
  return true;
}

}  // namespace

bool ReadPointElement(IKsXmlNode* node, std::u16string_view name, double target[3]) {
  if (xmlNode* native = ks::xml::NativeNode(node)) {
    xmlNode* element = NativeChildElement(native, Utf8Name(name));
    return element && ScanPoint(ks::xml::ReadNodeText(element), target);
  }
  ks::ComPtr<IKsXmlNode> element = FirstChildElement(node, name);
  return element && ScanPoint(Narrow(NodeText(element.Get())), target);
}

}  // namespace pmi
