// The common part of the markup element: writing its header, reading it
// back, and blending two of them for view transitions.
#include <algorithm>
#include <cstdio>

#include "markups/src/markup_common.h"
#include "markups/src/markup_kind_xml.h"
#include "markups/src/markup_text.h"
#include "markups/src/markup_units.h"
#include "markups/src/markup_xml_writer.h"
#include "markups/src/orbis_link.h"
#include "utility/vel_xml_namespace.h"

namespace ombra {
namespace markup_xml_detail {

// Turns the settings shared by the markups into XML and back, and interpolates them between two
// stored elements. WriteXmlHeader and ParseCommon are counterparts: a change to a name, a format
// or the meaning of a value in one needs the same change in the other. The tables and helpers
// ahead of them translate font constants and times and walk child elements. ParseCommon also saves
// the opacity and visibility it read, and MixCommon falls back on these when an element lacks the
// attribute. MixLabelPosition adds the label position to that blend, and ShowParsed makes a markup
// drawable.
struct NamedValue {
  const char16_t* name;
  int value;
};

constexpr NamedValue kCharSets[] = {
    {u"ANSI_CHARSET", 0},        {u"DEFAULT_CHARSET", 1},     {u"SYMBOL_CHARSET", 2},
    {u"MAC_CHARSET", 77},        {u"SHIFTJIS_CHARSET", 128},  {u"HANGUL_CHARSET", 129},
    {u"JOHAB_CHARSET", 130},     {u"GB2312_CHARSET", 134},    {u"CHINESEBIG5_CHARSET", 136},
    {u"GREEK_CHARSET", 161},     {u"TURKISH_CHARSET", 162},   {u"VIETNAMESE_CHARSET", 163},
    {u"HEBREW_CHARSET", 177},    {u"ARABIC_CHARSET", 178},    {u"BALTIC_CHARSET", 186},
    {u"RUSSIAN_CHARSET", 204},   {u"EASTEUROPE_CHARSET", 238}, {u"OEM_CHARSET", 255},
};
// The families are multiples of 16 because they occupy the high four bits of lfPitchAndFamily; the
// low bits hold the pitch.
constexpr NamedValue kFamilies[] = {
    {u"FF_DONTCARE", 0}, {u"FF_ROMAN", 16},  {u"FF_SWISS", 32},
    {u"FF_MODERN", 48},  {u"FF_SCRIPT", 64}, {u"FF_DECORATIVE", 80},
};

template <size_t N>
const char16_t* NameOf(const NamedValue (&table)[N], int value, const char16_t* otherwise) {
  for (const NamedValue& entry : table)
    if (entry.value == value) return entry.name;
  return otherwise;
}

// A name missing from the table is read as a number, so "204" gives 204; text that is neither
// gives 0.
template <size_t N>
int ValueOf(const NamedValue (&table)[N], ks::wstring_view name) {
  for (const NamedValue& entry : table)
    if (name == entry.name) return entry.value;
  return ReadInt(name).value_or(0);
}

const char* Bool(bool b) { return b ? "True" : "False"; }

ks::wstring NodeName(IKsXmlNode* node) {
  ks::Bstr name;
  node->get_nodeName(name.Out());
  return name.Str();
}

ks::wstring NodeText(IKsXmlNode* node) {
  ks::Bstr text;
  node->get_text(text.Out());
  return text.Str();
}

// The month is written as a number, since ReadTime scans it with %d; a month name there would make
// the reading fail.
ks::wstring FormatTime(const VelTime& time) {
  WCHAR buffer[256] = {};
  time.Format(buffer, 256, u"%a %m %d %H:%M:%S %Y");
  return ks::wstring(ks::WView(buffer));
}

// "%s %d %d %d:%d:%d %d": weekday, month, day, time, year; the system
// decides whether daylight saving is in effect.
bool ReadTime(ks::wstring_view text, VelTime& time) {
  const std::string utf8 = ks::ToUtf8(text.substr(0, KS_MarkupCommon::kTimeLimit));
  char weekday[64] = {};
  int month = 0, day = 0, hour = 0, minute = 0, second = 0, year = 0;
  // All seven fields must be present. The weekday is read only to get past it, and the width of 63
  // leaves room for the terminator in its buffer.
  if (std::sscanf(utf8.c_str(), "%63s %d %d %d:%d:%d %d", weekday, &month, &day, &hour, &minute, &second, &year) != 7)
    return false;
  VelTime read(year, month, day, hour, minute, second, -1);
  // A value of -1 marks a time that could not be built. The output is assigned only after this
  // test, so on failure the caller keeps its previous time.
  if (read.Value() == -1) return false;
  time = read;
  return true;
}

// Visits the direct children only and skips text, comments and other nodes that are not elements.
// The sibling is fetched after the visit, so a visitor must leave the child in its place in the
// tree.
template <class Visit>
void ForEachChildElement(IKsXmlNode* node, Visit&& visit) {
  ks::ComPtr<IKsXmlNode> child;
  node->get_firstChild(&child);
  while (child) {
    LONG type = 0;
    child->get_nodeType(&type);
    if (type == KSXML_ELEMENT_NODE) visit(child.Get(), NodeName(child.Get()));
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(&next);
    child = std::move(next);
  }
}

}  // namespace markup_xml_detail

namespace mxd = markup_xml_detail;

ks::ComPtr<IKsXmlNode> KS_MarkupCommon::WriteElement() {
  // The root declares the namespace its children share.
  MarkupXmlWriter out(u"ks:MARKUP", kVelXmlNamespaceUri);
  WriteXml(out);
  return out.Root();
}

// Writes the attributes before the first child element. Optional parts are left out rather than
// written empty: link, extra text, extra line and reference frame appear only when the markup has
// them.
void KS_MarkupCommon::WriteXmlHeader(MarkupXmlWriter& out, bool withUnits) {
  out.SetAttribute("TYPE", KindName());
  out.SetAttribute("ID", userId_.c_str());
  out.SetAttribute("STAYFRONT", mxd::Bool(StaysFront()));
  out.SetAttribute("LOCKPOSITION", mxd::Bool(lockPosition_));
  out.SetAttribute("VISIBLE", mxd::Bool(visible_));
  // The element stores transparency, the complement of the member: an opacity of 0.75 is written
  // as 0.25, and ParseCommon subtracts again.
  out.SetAttribute("TRANSPARENCY", FormatFixedUtf8(1.0 - opacity_, 8));
  out.SetAttribute("EDITABLE", mxd::Bool(editable_));
  if (withUnits) out.SetAttribute("UNITS", UnitSuffixText().c_str());
  // A link of fewer than two characters counts as none, so a lone "#" is not written.
  if (href_.size() >= 2) {
    out.BeginElement("A");
    out.SetAttribute("HREF", href_.c_str());
    if (newWindow_ == 1) out.SetAttribute("TARGET", "_new");
    out.EndElement();
  }
  out.BeginElement("COLOR");
  out.SetAttribute("LABEL", FormatTripleUtf8(labelColor_.Red(), labelColor_.Green(), labelColor_.Blue()));
  out.EndElement();
  if (xtext_) {
    out.BeginElement("XTEXT");
    out.SetText(xtext_->Text().c_str());
    out.EndElement();
  }
  if (showXLine_) {
    out.BeginElement("XLINE");
    out.SetText(xline_.c_str());
    out.EndElement();
  }
  // The frame is stored by its user ID, not by its numeric one; ParseCommon looks it up again by
  // that name.
  if (referenceFrame_) {
    ks::Bstr name;
    referenceFrame_->get_UserID(name.Out());
    out.BeginElement("REF_FRAME");
    out.SetAttribute("ID", name.Str().c_str());
    out.EndElement();
  }
  out.BeginElement("LASTMODIFIED");
  out.SetText(mxd::FormatTime(changed_).c_str());
  out.EndElement();
  out.BeginElement("CREATION_TIME");
  out.SetText(mxd::FormatTime(created_).c_str());
  out.EndElement();
  out.BeginElement("CREATOR");
  out.SetText(creatorName_.c_str());
  out.EndElement();
  out.BeginElement("CHANGER");
  out.SetText(changerName_.c_str());
  out.EndElement();
  // The label's current colour takes precedence; fontColor_ serves only while there is no label.
  const GL_Color text = label_ ? label_->GetTextColor() : fontColor_;
  out.BeginElement("FONT");
  out.SetAttribute("face", ks::WView(font_.lfFaceName).data());
  out.SetAttributeInt("size", font_.lfHeight);
  out.SetAttribute("RGBcolor", FormatTripleUtf8(text.Red(), text.Green(), text.Blue()));
  out.SetAttribute("CharSet", mxd::NameOf(mxd::kCharSets, font_.lfCharSet, u"DEFAULT_CHARSET"));
  // The mask drops the pitch bits, which would spoil the lookup: 34 becomes 32 and is written as
  // FF_SWISS. A family without an entry is also written as FF_SWISS.
  out.SetAttribute("PitchAndFamily", mxd::NameOf(mxd::kFamilies, font_.lfPitchAndFamily & 0xF0, u"FF_SWISS"));
  out.EndElement();
}

// Reads the attributes first, then the child elements in document order, so a repeated element
// generally overrides the earlier one. Missing or malformed parts are skipped without an error,
// and the result is always true.
bool KS_MarkupCommon::ParseCommon(IKsXmlNode* node) {
  auto attribute = [&](const char16_t* name) { return Limit(GetXmlAttributeText(node, name), kAttributeLimit); };
  // An absent attribute is told apart from a false one: without it the current setting stays and
  // the change method is not called.
  if (const ks::wstring v = attribute(u"STAYFRONT"); !v.empty()) ChangeStayFront(IsTrueText(v));
  if (const ks::wstring v = attribute(u"EDITABLE"); !v.empty()) ChangeEditable(IsTrueText(v));
  if (IsTrueText(attribute(u"LOCKPOSITION"))) {
    lockPosition_ = true;
    MarkChanged();
  }
  // UNIT wins if both spellings are present; the header itself writes UNITS. A name the table does
  // not know leaves the unit as it was.
  ks::wstring units = attribute(u"UNIT");
  if (units.empty()) units = attribute(u"UNITS");
  if (!units.empty()) {
    if (const MarkupUnit* unit = UnitByXmlName(units)) SetUnitCode(unit->code);
    MarkChanged();
  }
  visible_ = !IsFalseText(attribute(u"VISIBLE"), true);
  const ks::wstring transparency = attribute(u"TRANSPARENCY");
  const std::vector<double> t = ReadNumbers(transparency, 1);
  // Inverts and limits the value: 0.25 gives an opacity of 0.75, anything above 1 gives 0, and a
  // negative or unreadable value gives full opacity.
  opacity_ = t.empty() || t[0] < 0 ? 1.0f : t[0] > 1 ? 0.0f : static_cast<float>(1 - t[0]);
  // These copies keep the markup's own values, since MixCommon overwrites opacity_ and may
  // overwrite visible_ during a transition.
  savedOpacity_ = opacity_;
  savedVisible_ = visible_;
  // The last change and its author as read; the changes the reading itself
  // makes must not stand in for them.
  VelTime readChanged = changed_;
  bool changedRead = false;
  ks::wstring readChanger;
  mxd::ForEachChildElement(node, [&](IKsXmlNode* child, const ks::wstring& name) {
    if (name == u"ks:REF_FRAME") {
      const ks::Bstr frameName(ks::wstring_view(Limit(GetXmlAttributeText(child, u"ID"), kAttributeLimit)));
      if (ks::ComPtr<IKS_ReferenceFrame> frame = OrbisLink(control_.Get()).ReferenceFrame(frameName)) {
        LONG id = 0;
        // Attaches the frame only if its ID can be read and is not zero; otherwise the markup
        // keeps the frame it has, if any.
        if (SUCCEEDED(frame->get_id(&id)) && id != 0) AttachFrame(frame.Get());
      }
    } else if (name == u"ks:CREATION_TIME") {
      mxd::ReadTime(mxd::NodeText(child), created_);
    } else if (name == u"LASTMODIFIED" || name == u"ks:LASTMODIFIED") {
      // ReadTime stands on the left so that it runs for each such element; the other way round, an
      // earlier success would skip it. A later unreadable time cannot undo that success.
      changedRead = mxd::ReadTime(mxd::NodeText(child), readChanged) || changedRead;
    } else if (name == u"USERNAME" || name == u"ks:USERNAME" || name == u"ks:CREATOR") {
      if (const ks::wstring text = mxd::NodeText(child); !text.empty()) creatorName_ = Limit(text, kTimeLimit);
    } else if (name == u"ks:CHANGER") {
      if (const ks::wstring text = mxd::NodeText(child); !text.empty()) readChanger = Limit(text, kTimeLimit);
    } else if (name == u"FONT" || name == u"ks:FONT") {
      const ks::wstring face = Limit(GetXmlAttributeText(child, u"face"), 32);
      if (!face.empty()) {
        // Clearing the whole array removes the rest of a longer previous name and, as at most
        // LF_FACESIZE - 1 characters are copied, guarantees the terminator.
        std::fill(std::begin(font_.lfFaceName), std::end(font_.lfFaceName), u'\0');
        std::copy_n(face.data(), std::min<size_t>(face.size(), LF_FACESIZE - 1), font_.lfFaceName);
      }
      if (const auto size = ReadInt(GetXmlAttributeText(child, u"size"))) font_.lfHeight = *size;
      const std::vector<double> rgb = ReadNumbers(GetXmlAttributeText(child, u"RGBcolor"), 3);
      // A colour counts only with all three components; otherwise the present font colour and its
      // custom flag stay.
      if (rgb.size() == 3) {
        customFontColor_ = true;
        customFont_ = GL_Color(float(rgb[0]), float(rgb[1]), float(rgb[2]));
        fontColor_ = customFont_;
      }
      if (const ks::wstring cs = GetXmlAttributeText(child, u"CharSet"); !cs.empty())
        font_.lfCharSet = static_cast<BYTE>(mxd::ValueOf(mxd::kCharSets, cs));
      if (const ks::wstring pf = GetXmlAttributeText(child, u"PitchAndFamily"); !pf.empty())
        font_.lfPitchAndFamily = static_cast<BYTE>(mxd::ValueOf(mxd::kFamilies, pf));
      // Called after face, size, colour, character set and family have been read, so the label
      // gets them all in one go.
      ApplyLabelFont();
    } else if (name == u"COLOR" || name == u"ks:COLOR") {
      const std::vector<double> rgb = ReadNumbers(GetXmlAttributeText(child, u"LABEL"), 3);
      if (rgb.size() == 3) {
        const GL_Color colour{float(rgb[0]), float(rgb[1]), float(rgb[2])};
        ChangeLabelColor(colour);
        customLabelColor_ = true;
        customLabel_ = colour;
      }
    } else if (name == u"A" || name == u"ks:A") {
      if (const ks::wstring href = GetXmlAttributeText(child, u"HREF"); !href.empty()) SetHref(href);
      if (GetXmlAttributeText(child, u"TARGET") == u"_new") newWindow_ = 1;
    } else if (name == u"ks:XTEXT" || name == u"XTEXT") {
      // An empty element is passed on too, whereas an empty XLINE below is ignored.
      SetXText(mxd::NodeText(child));
      MarkChanged();
    } else if (name == u"ks:XLINE" || name == u"XLINE") {
      if (const ks::wstring text = mxd::NodeText(child); !text.empty()) SetXLine(text);
    }
  });
  // Done after the loop because calls such as MarkChanged come before it. If no valid time was
  // found, changed_ stays as those calls left it.
  if (changedRead) changed_ = readChanged;
  if (!readChanger.empty()) changerName_ = readChanger;
  return true;
}

// Blends from the first element at t = 0 to the second at t = 1. A missing element or attribute is
// replaced by the saved value. A hidden end counts as opacity 0, whatever its transparency says,
// so a markup shown at only one end fades: from hidden to 0.8, t = 0.25 gives 0.2.
void KS_MarkupCommon::MixCommon(double t, IKsXmlNode* first, IKsXmlNode* second) {
  auto end = [&](IKsXmlNode* node, bool& visible, float& opacity) {
    const ks::wstring v = node ? GetXmlAttributeText(node, u"VISIBLE") : ks::wstring();
    visible = v.empty() ? savedVisible_ : !IsFalseText(v, true);
    const ks::wstring tr = node ? GetXmlAttributeText(node, u"TRANSPARENCY") : ks::wstring();
    const std::vector<double> n = ReadNumbers(tr, 1);
    if (!visible)
      opacity = 0;
    else if (tr.empty())
      opacity = savedOpacity_;
    else
      opacity = n.empty() || n[0] < 0 ? 1.0f : n[0] > 1 ? 0.0f : static_cast<float>(1 - n[0]);
  };
  bool v1 = true, v2 = true;
  float o1 = 1, o2 = 1;
  end(first, v1, o1);
  end(second, v2, o2);
  opacity_ = static_cast<float>((1 - t) * o1 + t * o2);
  // One visible end is enough to show the markup for the whole transition; otherwise the fade
  // would not be seen. If both ends are hidden, visible_ is left alone.
  if (v1 || v2) visible_ = true;
}

// Opacity and visibility are blended even if an element is missing; only the position is then left
// untouched and false returned. With both present, the label moves in a straight line: from x = 0
// to x = 10, t = 0.3 gives 3.
bool KS_MarkupCommon::MixLabelPosition(double t, IKsXmlNode* first, IKsXmlNode* second,
                                       const GP_Point<double>& fallback, GP_Point<double>& position) {
  MixCommon(t, first, second);
  if (!first || !second) return false;
  GP_Point<double> from = fallback, to;
  // The start is preset to the fallback and the result is not checked, while the end point below
  // is replaced explicitly if none can be read.
  KindPositionOf(first, from);
  if (!KindPositionOf(second, to)) to = fallback;
  position = from + (to - from) * t;
  // Comes after the assignment, because position is a reference and may be a value the
  // recomputation depends on.
  Recompute();
  return true;
}

// Recomputes before setting drawable_, so the markup is not marked as ready with outdated
// geometry. Clearing the other two flags ends any editing and withdraws an earlier Delete from the
// menu.
void KS_MarkupCommon::ShowParsed() {
  Recompute();
  drawable_ = true;
  editing_ = false;
  deleted_ = false;
}

}  // namespace ombra
