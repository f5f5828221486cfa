// The bounding box's part of the markup element: the node's path, the two
// world corners and the three label positions.
#include <algorithm>

#include "markups/src/kinds/markup_bound_box.h"
#include "markups/src/markup_text.h"
#include "markups/src/markup_xml_writer.h"
#include "markups/src/orbis_link.h"

namespace ombra {
namespace {

constexpr const char16_t* kBoundBoxPositionNames[3] = {u"POSITIONX", u"POSITIONY", u"POSITIONZ"};

void WriteBoundBoxPoint(MarkupXmlWriter& out, const char* name, const GP_Point<double>& p) {
  out.BeginElement(name);
  out.SetText(FormatTripleUtf8(p.x, p.y, p.z));
  out.EndElement();
}

// Leaves p untouched unless the text gives three numbers, so callers can pass a fallback value in
// p and keep it when the text is malformed.
bool ReadBoundBoxPoint(IKsXmlNode* node, GP_Point<double>& p) {
  ks::Bstr text;
  node->get_text(text.Out());
  const std::vector<double> n = ReadNumbers(text.View(), 3);
  if (n.size() != 3) return false;
  p = GP_Point<double>(n[0], n[1], n[2]);
  return true;
}

// The child named name, with or without the "ks:" prefix.
bool IsBoundBoxChild(ks::wstring_view name, ks::wstring_view bare) {
  // The length test makes sure that nothing but the prefix is extra: "ks:MINPOINT" has 11
  // characters, 3 more than "MINPOINT".
  return name == bare || (name.size() == bare.size() + 3 && name.substr(0, 3) == u"ks:" && name.substr(3) == bare);
}

// The label position of the named child, if the node has it.
bool BoundBoxPositionOf(IKsXmlNode* node, ks::wstring_view bare, GP_Point<double>& p) {
  ks::ComPtr<IKsXmlNode> child;
  node->get_firstChild(&child);
  while (child) {
    ks::Bstr name;
    child->get_nodeName(name.Out());
    // The first child with a matching name decides; if its text is malformed the search ends with
    // false and later children are not tried.
    if (IsBoundBoxChild(name.View(), bare)) return ReadBoundBoxPoint(child.Get(), p);
    // The sibling goes into its own pointer because child has to stay alive during the call that
    // reads it.
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(&next);
    child = std::move(next);
  }
  return false;
}

}  // namespace

void KS_MarkupBoundBox::WriteXml(MarkupXmlWriter& out) {
  WriteXmlHeader(out, true);
  // Attributes belong to the start tag, so they are written before the first child element.
  out.SetAttributeInt("DECIMALS", decimals_);
  out.SetAttribute("SHOWUNIT", showUnit_ ? "true" : "false");
  ks::Bstr path;
  // A box that stands on read corners writes an empty GEOMETRY. Parse skips an empty path and
  // falls back on MINPOINT and MAXPOINT.
  if (geometryFromNode_ && node_) node_->get_Path(path.Out());
  out.BeginElement("GEOMETRY");
  out.SetText(path.Get() ? path.Get() : u"");
  out.EndElement();
  WriteBoundBoxPoint(out, "MINPOINT", worldMin_);
  WriteBoundBoxPoint(out, "MAXPOINT", worldMax_);
  WriteBoundBoxPoint(out, "POSITIONX", position_[kAxisX]);
  WriteBoundBoxPoint(out, "POSITIONY", position_[kAxisY]);
  WriteBoundBoxPoint(out, "POSITIONZ", position_[kAxisZ]);
}

bool KS_MarkupBoundBox::Parse(IKsXmlNode* node) {
  // Taken before anything is read, because the children below change the state that completeness
  // may depend on.
  const bool wasComplete = IsComplete();
  ParseCommon(node);
  if (const auto decimals = ReadInt(GetXmlAttributeText(node, u"DECIMALS"))) decimals_ = std::clamp(*decimals, 0, 6);
  showUnit_ = IsFalseText(GetXmlAttributeText(node, u"SHOWUNIT"), false) ? 0 : 1;
  if (customLabelColor_) ChangeLabelColor(customLabel_);
  if (customFontColor_) SetLabelFontColor(customFont_);
  // A first load starts with no labels set and no node. An element that was already complete keeps
  // its earlier flags for whatever the new XML leaves out.
  if (!wasComplete) {
    set_ = {false, false, false};
    fromNode_ = false;
  }
  ks::ComPtr<IKsXmlNode> child;
  node->get_firstChild(&child);
  while (child) {
    ks::Bstr nameText;
    child->get_nodeName(nameText.Out());
    const ks::wstring_view name = nameText.View();
    if (name == u"ks:GEOMETRY") {
      ks::wstring path = GetXmlAttributeText(child.Get(), u"ID");
      if (path.empty()) {
        ks::Bstr text;
        child->get_text(text.Out());
        path = ks::wstring(text.View());
      }
      if (!path.empty() && control_) {
        // A path that no longer leads to a node is dropped without an error; the element then
        // still loads if both corners can be read.
        if (ks::ComPtr<IKS_Node> found = OrbisLink(control_.Get()).SceneGetNode(ks::Bstr(path))) {
          node_ = found;
          fromNode_ = true;
        }
      }
    } else if (IsBoundBoxChild(name, u"MINPOINT")) {
      if (ReadBoundBoxPoint(child.Get(), worldMin_)) {
        frameMin_ = ToFrame(worldMin_);
        minRead_ = true;
      }
    } else if (IsBoundBoxChild(name, u"MAXPOINT")) {
      if (ReadBoundBoxPoint(child.Get(), worldMax_)) {
        frameMax_ = ToFrame(worldMax_);
        maxRead_ = true;
      }
    } else {
      for (int axis = 0; axis < 3; ++axis)
        if (IsBoundBoxChild(name, kBoundBoxPositionNames[axis]) && ReadBoundBoxPoint(child.Get(), position_[axis]))
          set_[axis] = true;
    }
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(&next);
    child = std::move(next);
  }
  // Without a node, both corners are needed: one readable corner alone makes the load fail.
  if (!HasBox()) return false;
  // MixParse uses these positions for a label that a saved view does not contain.
  loadedPosition_ = position_;
  if (node_) {
    RecomputeIfRelative();
  } else {
    // Read corners only: the box stands on them.
    computed_ = true;
    // Makes WriteXml leave the path empty, so the box is saved by its corners.
    geometryFromNode_ = false;
    Recompute();
  }
  if (wasComplete) Recompute();
  // Set for corner-only boxes too, so HasBox holds from here on whatever the two corner flags say.
  fromNode_ = true;
  computed_ = true;
  drawable_ = true;
  editing_ = false;
  deleted_ = false;
  return true;
}

bool KS_MarkupBoundBox::MixParse(double t, IKsXmlNode* first, IKsXmlNode* second) {
  MixCommon(t, first, second);
  if (!first || !second) return false;
  // Each label is mixed by itself, while the box corners are not mixed: from (0, 0, 0) to (4, 8,
  // 0) with t = 0.25 gives (1, 2, 0). A label missing on one side takes loadedPosition_ for that
  // side.
  for (int axis = 0; axis < 3; ++axis) {
    GP_Point<double> from = loadedPosition_[axis], to = loadedPosition_[axis];
    BoundBoxPositionOf(first, kBoundBoxPositionNames[axis], from);
    BoundBoxPositionOf(second, kBoundBoxPositionNames[axis], to);
    position_[axis] = from + (to - from) * t;
  }
  Recompute();
  return true;
}

}  // namespace ombra
