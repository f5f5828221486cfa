// A plain element tree, the form in which the result objects build and read
// their XML before it becomes text or nodes of a caller's DOM document.
//
// Names and values are UTF-8. On writing, text is the element's own text
// content. On reading (see xml_text.h), text is all text of the element and
// its descendants where the reader asked for it, and children are the child
// elements in document order (other child nodes play no part in reading).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kserr {

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;  // in document order
  std::string text;
  std::vector<XmlElement> children;

  bool operator==(const XmlElement&) const = default;

  // The value of the attribute, or null when the element has none of that name.
  const std::string* Attribute(std::string_view attribute) const {
    for (const auto& [key, value] : attributes)
      if (key == attribute) return &value;
    return nullptr;
  }
};

}  // namespace kserr
