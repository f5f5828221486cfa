#include "kernel/src/assembly_xml.h"

#include "kernel/src/vantre_appearance.h"

namespace vantre {

namespace {

constexpr size_t kNodeShare = 100;

ks::wstring_view VisibleText(VantreNode& node) {
  int state = -1;
  if (!node.CheckRenderModeFlag(VantreAppearance::kShown, state)) return u"partial";
  return state != 0 ? u"true" : u"false";
}

// A name holding "]]>" would end the CDATA section early and let the name
// write markup of its own: each "]]>" is split across two sections, which a
// reader joins back into the same name.
void AppendCdata(ks::wstring& out, const ks::wstring& name) {
  out += u"<![CDATA[";
  size_t start = 0;
  for (size_t hit; (hit = name.find(u"]]>", start)) != ks::wstring::npos; start = hit + 2) {
    out.append(name, start, hit + 2 - start);
    out += u"]]><![CDATA[";
  }
  out.append(name, start, ks::wstring::npos);
  out += u"]]>";
}

}  // namespace

size_t NodeXmlBudget(const VantreNode& node) {
  return kNodeShare + node.guidText().size() + node.name().size();
}

void WriteNodeOpening(ks::wstring& out, ks::wstring_view tag, VantreNode& node) {
  out += u"<";
  out += tag;
  out += u" GUID=\"";
  out += node.guidText();
  out += u"\" Visible=\"";
  out += VisibleText(node);
  out += u"\"><Name>";
  AppendCdata(out, node.name());
  out += u"</Name>";
}

}  // namespace vantre
