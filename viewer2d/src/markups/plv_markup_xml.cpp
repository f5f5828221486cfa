// PlvMarkupBase as the common part of the ks:MARKUP element: written with
// the kind's part, read back with the kind's part in between.
#include <algorithm>

#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "utility/vel_xml_namespace.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/markups/plv_markup_base.h"

namespace plover {

namespace {

constexpr int kMarkupIndent = 3;
constexpr int kFirstYear = 1970;

const WCHAR* PlvWord(bool b) { return b ? u"True" : u"False"; }

// Only ASCII letters are folded, so the result does not depend on the locale. Empty text is not
// "false", which makes a flag without a value keep its state in LoadXML.
bool PlvIsFalse(const std::u16string& text) {
  std::u16string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; });
  return lower == u"false";
}

void PlvWriteStamp(VelXmlSerializer& out, const WCHAR* element, const VelTime& time, const std::u16string& by) {
  out.BeginElement(element);
  out.SetAttribute(u"TIME", PlvFormatViewTime(time).c_str());
  out.SetAttribute(u"BY", by.c_str());
  out.EndElement();
}

// A TIME that does not scan whole leaves the time; years before 1970 are
// taken as 1970.
void PlvReadStamp(IKsXmlNode* element, VelTime& time, std::u16string& by) {
  // Without the element both the time and the name stay. With it, BY is taken even when TIME does
  // not scan.
  if (!element) return;
  if (const std::optional<PlvTimeFields> f = PlvReadTimeFields(PlvAttributeText(element, u"TIME")))
    time = PlvLocalTime({f->month, f->day, f->hour, f->minute, f->second, std::max(f->year, kFirstYear)});
  by = PlvAttributeText(element, u"BY");
}

}  // namespace

HRESULT PlvMarkupBase::GetMSXMLFragment(IUnknown** xmlFragment) {
  if (!xmlFragment) return E_POINTER;
  *xmlFragment = nullptr;
  return ks::Guarded([&] {
    VelXmlSerializer out(kMarkupIndent);
    // If the root element cannot be opened the caller gets S_OK and a null fragment.
    if (!out.BeginElement(u"ks:MARKUP", kVelXmlNamespaceUri)) return S_OK;
    out.SetAttribute(u"ID", userId_.c_str());
    out.SetAttribute(u"TYPE", kindName_.c_str());
    out.SetAttribute(u"VISIBLE", PlvWord(visible_));
    out.SetAttributeDouble(u"ANGLE", angle_);
    out.SetAttribute(u"EDITABLE", PlvWord(editable_));
    PlvWriteStamp(out, u"ks:MODIFIED", modified_, changer_);
    PlvWriteStamp(out, u"ks:CREATE", created_, creator_);
    // Empty text and an empty link write no element at all; ReadCommonChildren then finds none and
    // leaves the member as it was.
    if (!extraText_.empty()) {
      out.BeginElement(u"ks:XTEXT");
      out.SetNodeText(extraText_.c_str());
      out.EndElement();
    }
    if (!link_.empty()) {
      out.BeginElement(u"ks:A");
      out.SetAttribute(u"HREF", link_.c_str());
      out.EndElement();
    }
    // The kind writes into the ks:MARKUP element while it is still open, so this has to stay ahead
    // of the closing EndElement. That call yields the finished element, and Detach passes its
    // reference to the caller.
    WriteKindXml(out);
    *xmlFragment = out.EndElement().Detach();
    return S_OK;
  });
}

// The answer in res is the kind's: true only when ReadKindXml reports a complete markup. The
// common parts are taken over either way, and a node that is no XML node gives S_OK with false.
HRESULT PlvMarkupBase::LoadXML(IUnknown* node, IPlvContext* ctx, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  ks::ComPtr<IKsXmlNode> element = PlvQuery<IKsXmlNode>(node);
  if (!element) return S_OK;
  return ks::Guarded([&] {
    const std::u16string id = PlvAttributeText(element.Get(), u"ID");
    if (!id.empty()) userId_ = id;
    // Loading can only clear this flag. "True", other text or a missing attribute leaves visible_
    // as it is, and EDITABLE below works the same way.
    if (PlvIsFalse(PlvAttributeText(element.Get(), u"VISIBLE"))) visible_ = false;
    // The angle is set before ReadKindXml runs, so the kind already finds the loaded value in
    // angle_.
    if (const std::optional<double> a = PlvReadNumber(PlvAttributeText(element.Get(), u"ANGLE")))
      angle_ = static_cast<float>(*a);
    if (ReadKindXml(element.Get(), ctx)) *res = VARIANT_TRUE;
    // After the kind's geometry, which a locked markup would refuse.
    if (PlvIsFalse(PlvAttributeText(element.Get(), u"EDITABLE"))) editable_ = false;
    ReadCommonChildren(element.Get());
    return S_OK;
  });
}

// Last, so that the loaded times win over stamps set while reading.
void PlvMarkupBase::ReadCommonChildren(IKsXmlNode* element) {
  // The bindings follow the order of the names in the list, so both must be changed together.
  const auto [a, x, create, modified] =
      PlvFindChildren(element, {u"ks:A", u"ks:XTEXT", u"ks:CREATE", u"ks:MODIFIED"});
  if (a) link_ = PlvAttributeText(a.Get(), u"HREF");
  if (x) extraText_ = PlvNodeText(x.Get());
  PlvReadStamp(create.Get(), created_, creator_);
  PlvReadStamp(modified.Get(), modified_, changer_);
}

}  // namespace plover
