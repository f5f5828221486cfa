// Reduces the kernel's assembly XML to a short outline that tests compare:
// an assembly is "Name{children}", a part instance "Name" followed by
// "(P:n)" when it has a part, P a letter per distinct part (in order of
// appearance, so shared parts show) and n its element count; children are
// separated by spaces.
//
//   <VantreAssy ...><Name><![CDATA[Top]]></Name><VantrePartInstance ...> ...
//   -> "/{Top{BoltA(A:1) BoltB(A:1)}}"
#pragma once

#include <map>
#include <string>
#include <vector>

namespace ks::testing {

inline std::string XmlOutline(const std::string& xml) {
  std::string out;
  std::map<std::string, char> parts;
  std::vector<bool> open;  // per open node: is it an assembly
  int elements = 0;
  auto beginNode = [&](bool assembly) {
    if (!out.empty() && out.back() != '{') out += ' ';
    open.push_back(assembly);
  };
  for (size_t at = 0; (at = xml.find('<', at)) != std::string::npos; ++at) {
    auto starts = [&](const char* s) { return xml.compare(at, std::char_traits<char>::length(s), s) == 0; };
    if (starts("<Name><![CDATA[")) {
      const size_t from = at + 15, to = xml.find("]]></Name>", from);
      out += xml.substr(from, to - from);
      if (!open.empty() && open.back()) out += '{';
      at = to;
    } else if (starts("<VantreAssy")) {
      beginNode(true);
    } else if (starts("<VantrePartInstance")) {
      beginNode(false);
    } else if (starts("<VantrePart ")) {
      const size_t from = xml.find('"', at) + 1, to = xml.find('"', from);
      const std::string id = xml.substr(from, to - from);
      if (!parts.count(id)) parts.emplace(id, static_cast<char>('A' + parts.size()));
      out += '(';
      out += parts[id];
      elements = 0;
    } else if (starts("<VantreBasicElement")) {
      ++elements;
    } else if (starts("</VantrePart>")) {
      out += ':' + std::to_string(elements) + ')';
    } else if (starts("</VantreAssy>")) {
      out += '}';
      open.pop_back();
    } else if (starts("</VantrePartInstance>")) {
      open.pop_back();
    }
  }
  return out;
}

}  // namespace ks::testing
