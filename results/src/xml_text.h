// Turning an element tree into XML text and XML text from outside into an
// element tree, on libxml2.
//
// Parsing is hardened for untrusted text: no network, no DTD (a document
// type declaration is refused before parsing, so no entity can expand),
// libxml2's nesting-depth limit, and every failure reported with its line and
// the parser's message instead of a partial tree. Writing produces the
// element without an XML declaration and without indentation, UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/src/xml_element.h"

namespace kserr {

struct XmlParseError {
  int line = 0;  // 0 when the failure is not tied to a line
  std::string message;

  std::string Describe() const;
};

// The document element of the text, or nullopt with *error filled. The
// document element gets its text content; elements named in leafNames are
// read as leaves (their text content, no children), every other element
// without text. So each character is copied a bounded number of times,
// however deep the nesting.
std::optional<XmlElement> ParseXmlText(std::string_view text, const std::vector<std::string_view>& leafNames,
                                       XmlParseError* error);

// The text with the characters XML 1.0 cannot carry (C0 controls other
// than tab, line feed and carriage return) replaced by U+FFFD, so that what
// is written can be read back.
std::string XmlSafeText(const std::string& text);

// nullopt when libxml2 cannot make the document (out of memory).
std::optional<std::string> WriteXmlText(const XmlElement& element);

}  // namespace kserr
