/*
 * Reads names, texts, attributes and numbers from DOM nodes through their COM interfaces. Text
 * arrives as UTF-16, is narrowed to bytes and is parsed with std::from_chars, which ignores the
 * locale. The numeric readers write a target only after a successful parse, so callers preset it
 * with the default; ReadAttributeBool writes each time. Failures passed to CheckDom are thrown as
 * exceptions.
 */
#include "pmi/src/pmi_xml.h"

#include <algorithm>
#include <charconv>

#include "platform/com/bstr.h"
#include "utility/vel_com_error.h"

namespace pmi {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Numbers are ASCII: anything else ends a number where it stands.
std::string Narrow(std::u16string_view text) {
  std::string out(text.size(), '\0');
  // Each unit becomes one byte, and 0x7f is neither space, sign nor digit, so parsing stops there:
  // "12é3" reads as 12.
  for (size_t i = 0; i < text.size(); ++i) out[i] = text[i] < 0x80 ? char(text[i]) : '\x7f';
  return out;
}

// Skips white space and a plus sign, as the C scanners do before a number.
const char* NumberStart(const char* p, const char* end) {
  while (p < end && IsSpace(*p)) ++p;
  // from_chars takes a minus but no plus, so one plus is skipped by hand. In "+-5" it is kept,
  // which makes the parse fail instead of giving -5.
  if (p < end && *p == '+' && p + 1 < end && *(p + 1) != '-') ++p;
  return p;
}

ks::ComPtr<IKsXmlElement> AsElement(IKsXmlNode* node) {
  ks::ComPtr<IKsXmlElement> element;
  if (node) node->QueryInterface(ks::IidOf<IKsXmlElement>(), element.PutVoid());
  return element;
}

}  // namespace

void CheckDom(HRESULT hr) { VelCheck(hr, ks::IidOf<IKsXmlNode>()); }

// Only the leading number counts: "12.7" gives 12. No digits, or a value too large for int,
// returns false and leaves *out alone.
bool ScanInt(std::u16string_view text, int* out) {
  const std::string narrow = Narrow(text);
  const char* end = narrow.data() + narrow.size();
  const char* p = NumberStart(narrow.data(), end);
  int value = 0;
  const auto [next, error] = std::from_chars(p, end, value);
  if (error != std::errc() || next == p) return false;
  *out = value;
  return true;
}

// Returns how many numbers were read; those before a failure are already stored. With count 3, "1
// 2 x" stores 1 and 2 and returns 2.
int ScanDoubles(std::u16string_view text, double* out, int count) {
  const std::string narrow = Narrow(text);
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

std::u16string NodeName(IKsXmlNode* node) {
  ks::Bstr name;
  CheckDom(node->get_nodeName(name.Out()));
  return std::u16string(ks::BstrView(name.Get()));
}

std::u16string NodeText(IKsXmlNode* node) {
  ks::Bstr text;
  CheckDom(node->get_text(text.Out()));
  return std::u16string(ks::BstrView(text.Get()));
}

ks::ComPtr<IKsXmlNode> FirstChildElement(IKsXmlNode* node, std::u16string_view name) {
  ks::ComPtr<IKsXmlNode> found;
  ForEachChild(node, [&](IKsXmlNode* child) {
    LONG type = 0;
    // Once found is set, later children return at once, so the first match wins. A child whose
    // type cannot be read is passed over.
    if (found || FAILED(child->get_nodeType(&type)) || type != KSXML_ELEMENT_NODE) return;
    if (NodeName(child) == name) found = ks::ComPtr<IKsXmlNode>(child);
  });
  return found;
}

std::u16string ReadAttribute(IKsXmlNode* node, std::u16string_view name) {
  ks::ComPtr<IKsXmlElement> element = AsElement(node);
  // A null node, or one that is no element, reads as an empty text, which the number readers treat
  // as no number.
  if (!element) return {};
  ks::Bstr value;
  CheckDom(element->getAttribute(ks::Bstr(name), value.Out()));
  return std::u16string(ks::BstrView(value.Get()));
}

void ReadAttributeInt(IKsXmlNode* node, std::u16string_view name, int* target) {
  ScanInt(ReadAttribute(node, name), target);
}

void ReadAttributeDouble(IKsXmlNode* node, std::u16string_view name, double* target) {
  ScanDoubles(ReadAttribute(node, name), target, 1);
}

bool IsTrueText(std::u16string_view text) { return text == u"true" || text == u"TRUE"; }

void ReadAttributeBool(IKsXmlNode* node, std::u16string_view name, bool* target) {
  *target = IsTrueText(ReadAttribute(node, name));
}

bool ReadPointElement(IKsXmlNode* node, std::u16string_view name, double target[3]) {
  ks::ComPtr<IKsXmlNode> element = FirstChildElement(node, name);
  if (!element) return false;
  const std::u16string text = NodeText(element.Get());
  if (text.empty()) return false;
  // A text with fewer than three numbers leaves the vector as it was.
  double values[3] = {target[0], target[1], target[2]};
  // The scan works on a copy because it stores numbers as it goes: "1 2" changes two entries of
  // values, returns 2 and leaves target whole. The result is still true, as the element had text.
  if (ScanDoubles(text, values, 3) == 3) std::copy_n(values, 3, target);
  return true;
}

}  // namespace pmi
