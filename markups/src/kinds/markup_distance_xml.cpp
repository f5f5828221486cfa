// The distance's part of the markup element.
#include <algorithm>

#include "markups/src/kinds/markup_distance.h"
#include "markups/src/markup_text.h"
#include "markups/src/markup_xml_writer.h"

namespace ombra {
namespace {

// Indexed by DistanceType, so the order must match the enum. These exact spellings are both
// written and compared on reading, case included.
constexpr const char16_t* kDTypeNames[] = {u"NORMAL", u"AlongX", u"AlongY", u"AlongZ", u"CenterLine"};

void WritePoint(MarkupXmlWriter& out, const char* name, const GP_Point<double>& p) {
  out.BeginElement(name);
  out.SetText(FormatTripleUtf8(p.x, p.y, p.z));
  out.EndElement();
}

// Fails unless exactly three numbers come back, and then leaves p untouched, so a malformed
// element keeps the earlier point and does not raise its flag.
bool ReadPoint(IKsXmlNode* node, GP_Point<double>& p) {
  ks::Bstr text;
  node->get_text(text.Out());
  const std::vector<double> n = ReadNumbers(text.View(), 3);
  if (n.size() != 3) return false;
  p = GP_Point<double>(n[0], n[1], n[2]);
  return true;
}

}  // namespace

void KS_MarkupDistance::WriteXml(MarkupXmlWriter& out) {
  WriteXmlHeader(out, true);
  out.SetAttributeInt("DECIMALS", decimals_);
  out.SetAttribute("SHOWUNIT", showUnit_ ? "true" : "false");
  // A type outside 0 to 4 is written as NORMAL, which also keeps the index inside the table.
  out.SetAttribute("DTYPE", type_ >= 0 && type_ <= 4 ? kDTypeNames[type_] : u"NORMAL");
  WritePoint(out, "FIRST", first_);
  WritePoint(out, "SECOND", second_);
  // The optional parts are written only when set, so that reading them back does not turn an unset
  // value into a set one.
  if (directionSet_) WritePoint(out, "DIRECTION", GP_Point<double>(direction_.x, direction_.y, direction_.z));
  WritePoint(out, "POSITION", position_);
  if (firstConnectorSet_) WritePoint(out, "FIRSTCONNECTOR", firstConnector_);
  if (secondConnectorSet_) WritePoint(out, "SECONDCONNECTOR", secondConnector_);
}

// Updates the object in place and does not clear the flags first: a point absent from the element
// keeps its previous value and still counts towards completeness. A false return therefore does
// not mean the object is unchanged.
bool KS_MarkupDistance::Parse(IKsXmlNode* node) {
  ParseCommon(node);
  // A missing or unreadable number keeps the current setting; others are forced into 0 to 6, so 9
  // becomes 6 and -2 becomes 0.
  if (const auto decimals = ReadInt(GetXmlAttributeText(node, u"DECIMALS"))) decimals_ = std::clamp(*decimals, 0, 6);
  showUnit_ = IsFalseText(GetXmlAttributeText(node, u"SHOWUNIT"), false) ? 0 : 1;
  // An empty attribute keeps the current type, while an unknown name resets it to the straight
  // distance.
  if (const ks::wstring dtype = Limit(GetXmlAttributeText(node, u"DTYPE"), kAttributeLimit); !dtype.empty()) {
    type_ = kDistanceNormal;
    for (int t = 1; t <= 4; ++t)
      if (dtype == kDTypeNames[t]) type_ = t;
  }
  ks::ComPtr<IKsXmlNode> child;
  node->get_firstChild(&child);
  while (child) {
    ks::Bstr nameText;
    child->get_nodeName(nameText.Out());
    const ks::wstring_view name = nameText.View();
    if (name == u"ks:FIRST" || name == u"FIRST") {
      if (ReadPoint(child.Get(), first_)) firstSet_ = true;
      // Refreshed after each element because the children may come in any order and the loop does
      // not know which one is last.
      UpdateFrameValues();
    } else if (name == u"ks:SECOND" || name == u"SECOND") {
      if (ReadPoint(child.Get(), second_)) secondSet_ = true;
      UpdateFrameValues();
    } else if (name == u"ks:DIRECTION" || name == u"DIRECTION") {
      GP_Point<double> d;
      if (ReadPoint(child.Get(), d)) {
        direction_ = GP_UnitVector<double>(d.x, d.y, d.z);
        directionSet_ = true;
      }
      UpdateFrameValues();
    } else if (name == u"ks:POSITION" || name == u"POSITION") {
      if (ReadPoint(child.Get(), position_)) positionSet_ = true;
      UpdateFrameValues();
    } else if (name == u"ks:FIRSTCONNECTOR") {
      if (ReadPoint(child.Get(), firstConnector_)) firstConnectorSet_ = true;
    } else if (name == u"ks:SECONDCONNECTOR") {
      if (ReadPoint(child.Get(), secondConnector_)) secondConnectorSet_ = true;
    }
    // The sibling is fetched into its own pointer first, so the current node stays referenced
    // during the call and is released only by the move.
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(&next);
    child = std::move(next);
  }
  if (!IsComplete()) return false;
  midpoint_ = GP_Point<double>::Middle(first_, second_);
  // The offset must exist before CenterLineOffset adjusts it below, and Build needs it for the
  // next draw.
  offset_ = position_ - midpoint_;
  loadedPosition_ = position_;
  // The label follows the element read (also for a markup read before it is
  // first filed, so a freshly read markup shows its value).
  Recompute();
  if (type_ == kDistanceCenterLine) CenterLineOffset();
  drawable_ = true;
  editing_ = false;
  deleted_ = false;
  return true;
}

}  // namespace ombra
