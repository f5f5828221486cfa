#include "kernel/src/nodes/assembly_xml.h"

#include <unordered_map>
#include <vector>

#include "kernel/src/nodes/vantre_assembly.h"
#include "kernel/src/nodes/vantre_part_instance.h"
#include "kernel/src/parts/vantre_appearance.h"

namespace vantre {

namespace {

constexpr size_t kNodeShare = 100;

using Walk = VantreAssembly::Walk;

// What the elements of a subtree say about the shown bit.
enum class Agreement { kNoElements, kShown, kHidden, kMixed };

Agreement Combine(Agreement a, Agreement b) {
  if (a == Agreement::kNoElements) return b;
  if (b == Agreement::kNoElements || a == b) return a;
  return Agreement::kMixed;
}

// The agreement of one part instance's elements (the elements' check also
// gives each element its default look for the instance, as writing does).
Agreement InstanceAgreement(VantreNode& instance) {
  int state = -1;
  if (!instance.CheckRenderModeFlag(VantreAppearance::kShown, state)) return Agreement::kMixed;
  if (state == -1) return Agreement::kNoElements;
  return state != 0 ? Agreement::kShown : Agreement::kHidden;
}

ks::wstring_view VisibleText(Agreement a) {
  if (a == Agreement::kMixed) return u"partial";
  return a == Agreement::kHidden ? u"false" : u"true";
}

bool IsAssembly(const VantreNode& n) { return n.GetNodeType() == VantreNode::kAssemblyNode; }

// The agreement of every part instance and of every assembly's subtree, in
// one post-order pass: each instance's elements are asked once.
std::unordered_map<const VantreNode*, Agreement> Agreements(VantreNode& top) {
  std::unordered_map<const VantreNode*, Agreement> result;
  std::vector<Agreement> open;  // of the assemblies being walked
  VantreAssembly::WalkTree(
      top,
      [&](VantreNode& n) {
        if (IsAssembly(n)) {
          open.push_back(Agreement::kNoElements);
          return Walk::kInto;
        }
        const Agreement own = InstanceAgreement(n);
        result[&n] = own;
        if (!open.empty()) open.back() = Combine(open.back(), own);
        return Walk::kOver;
      },
      [&](VantreAssembly& a) {
        const Agreement own = open.back();
        open.pop_back();
        result[&a] = own;
        if (!open.empty()) open.back() = Combine(open.back(), own);
      });
  return result;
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

// "<tag GUID=\"..\" Visible=\"..\"><Name><![CDATA[name]]></Name>".
void WriteNodeOpening(ks::wstring& out, ks::wstring_view tag, const VantreNode& node, Agreement agreement) {
  out += u"<";
  out += tag;
  out += u" GUID=\"";
  out += node.guidText();
  out += u"\" Visible=\"";
  out += VisibleText(agreement);
  out += u"\"><Name>";
  AppendCdata(out, node.name());
  out += u"</Name>";
}

}  // namespace

size_t NodeXmlBudget(const VantreNode& node) {
  return kNodeShare + node.guidText().size() + node.name().size();
}

size_t TreeXmlLength(VantreNode& top, bool full) {
  size_t budget = 0;
  VantreAssembly::WalkTree(
      top,
      [&](VantreNode& n) {
        budget += NodeXmlBudget(n);
        if (full)
          if (const VantrePart* part = PartOf(&n)) budget += part->XmlLength();
        return Walk::kInto;
      },
      [](VantreAssembly&) {});
  return budget;
}

void WriteTreeXml(VantreNode& top, bool full, ks::wstring& out) {
  const std::unordered_map<const VantreNode*, Agreement> agreements = Agreements(top);
  VantreAssembly::WalkTree(
      top,
      [&](VantreNode& n) {
        if (IsAssembly(n)) {
          WriteNodeOpening(out, u"VantreAssy", n, agreements.at(&n));
          return Walk::kInto;
        }
        WriteNodeOpening(out, u"VantrePartInstance", n, agreements.at(&n));
        if (full)
          if (VantrePart* part = PartOf(&n)) part->WriteXml(n.guidText(), out);
        out += u"</VantrePartInstance>";
        return Walk::kOver;
      },
      [&](VantreAssembly&) { out += u"</VantreAssy>"; });
}

}  // namespace vantre
