/*
 * Writes points as three-number text elements and reads them back, with one child walk under
 * counting and the position lookup. Reading goes through the number reader, so a short or
 * malformed text yields false instead of a partial point.
 */
#include "markups/src/markup_kind_xml.h"

#include "markups/src/markup_text.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"

namespace ombra {

void WriteKindPoint(MarkupXmlWriter& out, const char* name, const GP_Point<double>& p) {
  out.BeginElement(name);
  out.SetText(FormatTripleUtf8(p.x, p.y, p.z));
  out.EndElement();
}

// All or nothing: values stays untouched unless count numbers were read, so callers keep their
// earlier contents on false.
bool ReadKindNumbers(IKsXmlNode* node, double* values, size_t count) {
  ks::Bstr text;
  node->get_text(text.Out());
  const std::vector<double> n = ReadNumbers(text.View(), count);
  if (n.size() != count) return false;
  for (size_t i = 0; i < count; ++i) values[i] = n[i];
  return true;
}

bool ReadKindPoint(IKsXmlNode* node, GP_Point<double>& p) {
  double v[3] = {};
  if (!ReadKindNumbers(node, v, 3)) return false;
  p = GP_Point<double>(v[0], v[1], v[2]);
  return true;
}

void ForEachKindChild(IKsXmlNode* node, const std::function<void(ks::wstring_view, IKsXmlNode*)>& visit) {
  if (!node) return;
  ks::ComPtr<IKsXmlNode> child;
  node->get_firstChild(&child);
  while (child) {
    ks::Bstr name;
    child->get_nodeName(name.Out());
    visit(Limit(name.View(), 240), child.Get());
    // The next sibling is fetched after the visit, so visit must leave child linked in its parent.
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(&next);
    child = std::move(next);
  }
}

size_t KindChildCount(IKsXmlNode* node) {
  size_t n = 0;
  ForEachKindChild(node, [&](ks::wstring_view, IKsXmlNode*) { ++n; });
  return n;
}

bool IsKindChild(ks::wstring_view name, ks::wstring_view bare) {
  // The three extra characters are the prefix: "ks:POSITION" has 11, "POSITION" 8.
  return name == bare || (name.size() == bare.size() + 3 && name.substr(0, 3) == u"ks:" && name.substr(3) == bare);
}

bool KindPositionOf(IKsXmlNode* node, GP_Point<double>& p) {
  bool found = false;
  ForEachKindChild(node, [&](ks::wstring_view name, IKsXmlNode* child) {
    if (found || !IsKindChild(name, u"POSITION")) return;
    found = true;
    // An unreadable position becomes the origin and still counts as found; later duplicates are
    // ignored.
    if (!ReadKindPoint(child, p)) p = GP_Point<double>();
  });
  return found;
}

}  // namespace ombra
