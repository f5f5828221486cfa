// The view record as a ks:PLVSTATE element.
#include <cmath>

#include "utility/vel_xml_namespace.h"
#include "utility/vel_xml_serializer.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/viewing/plv_camera.h"
#include "viewer2d/src/viewing/plv_view_state.h"

namespace plover {

namespace {

// Cuts to 255 UTF-16 units, the same bound PlvCurrentUserName uses; shorter text passes through
// unchanged.
std::u16string PlvCutViewText(std::u16string text) {
  if (text.size() > PlvViewState::kMaxText) text.resize(PlvViewState::kMaxText);
  return text;
}

// Accepts exactly these three spellings; "1", "tRUE" and empty text all count as false.
bool PlvIsTrueText(wstring_view text) { return text == u"TRUE" || text == u"true" || text == u"True"; }

void PlvWriteTextChild(VelXmlSerializer& out, const WCHAR* name, const std::u16string& text) {
  out.BeginElement(name);
  out.SetNodeText(text.c_str());
  out.EndElement();
}

}  // namespace

// Returns null when the root element can't be started. The child names and the order of the two
// numbers in ks:POS must stay in step with ReadXml, which looks them up by name.
ks::ComPtr<IKsXmlNode> PlvViewState::ToXmlNode() const {
  VelXmlSerializer out(3);
  if (!out.BeginElement(u"ks:PLVSTATE", kVelXmlNamespaceUri)) return nullptr;
  out.SetAttribute(u"xmlns:ks", kVelXmlNamespaceUri);
  out.SetAttribute(u"ID", id.c_str());
  out.SetAttributeDouble(u"WIDTH", width);
  out.SetAttributeDouble(u"HEIGHT", height);
  // NEXT is written only together with AUTOJUMP, so a next view set while autoJump is false is not
  // carried into the XML.
  if (autoJump) {
    out.SetAttribute(u"AUTOJUMP", u"true");
    out.SetAttribute(u"NEXT", next.c_str());
  }
  if (start) out.SetAttribute(u"START", u"true");
  if (hide) out.SetAttribute(u"HIDE", u"true");
  out.BeginElement(u"ks:CAMERA");
  out.BeginElement(u"ks:DPM");
  out.WriteDouble(dpm);
  out.EndElement();
  out.BeginElement(u"ks:ANGLE");
  out.WriteDouble(angle);
  out.EndElement();
  out.BeginElement(u"ks:POS");
  out.WriteDouble2(posX, posY);
  out.EndElement();
  out.EndElement();
  PlvWriteTextChild(out, u"ks:CREATOR", creator);
  PlvWriteTextChild(out, u"ks:LASTCHANGER", changer);
  PlvWriteTextChild(out, u"ks:LASTCHANGETIME", PlvFormatViewTime(changed));
  PlvWriteTextChild(out, u"ks:CREATIONTIME", PlvFormatViewTime(created));
  return out.EndElement();  // a writer without a file hands its root back
}

// Fields are overwritten as they are read, so a false return for a missing ks:CAMERA leaves the
// identity, names and times already changed. The width and height members are not set here; the
// saved size serves only to fit the zoom.
bool PlvViewState::ReadXml(IKsXmlNode* element, float windowWidth, float windowHeight) {
  if (!element) return false;
  std::u16string name(ks::WView(PlvGetXmlAttribute(element, u"ID").Get()));
  if (name.empty()) name = ks::WView(PlvGetXmlAttribute(element, u"NAME").Get());
  id = PlvCutViewText(std::move(name));
  // Makes now and the current user the defaults for the last change; LASTCHANGER and
  // LASTCHANGETIME below replace them when readable, so this must run first.
  Touch();
  hide = ks::WView(PlvGetXmlAttribute(element, u"HIDE").Get()) == u"true";
  const std::u16string nextText(ks::WView(PlvGetXmlAttribute(element, u"NEXT").Get()));
  if (!nextText.empty()) {
    next = PlvCutViewText(nextText);
    Touch();
  }
  autoJump = PlvIsTrueText(ks::WView(PlvGetXmlAttribute(element, u"AUTOJUMP").Get()));
  start = PlvIsTrueText(ks::WView(PlvGetXmlAttribute(element, u"START").Get()));
  const std::u16string who = PlvNodeText(PlvFindChild(element, u"ks:CREATOR").Get());
  if (!who.empty()) creator = PlvCutViewText(who);
  const std::u16string last = PlvNodeText(PlvFindChild(element, u"ks:LASTCHANGER").Get());
  if (!last.empty()) changer = PlvCutViewText(last);
  if (auto t = PlvReadViewTime(PlvNodeText(PlvFindChild(element, u"ks:LASTCHANGETIME").Get()))) changed = *t;
  if (auto t = PlvReadViewTime(PlvNodeText(PlvFindChild(element, u"ks:CREATIONTIME").Get()))) created = *t;
  const auto savedWidth = PlvReadNumber(ks::WView(PlvGetXmlAttribute(element, u"WIDTH").Get()));
  const auto savedHeight = PlvReadNumber(ks::WView(PlvGetXmlAttribute(element, u"HEIGHT").Get()));

  ks::ComPtr<IKsXmlNode> camera = PlvFindChild(element, u"ks:CAMERA");
  if (!camera) return false;
  if (auto z = PlvReadNumber(PlvNodeText(PlvFindChild(camera.Get(), u"ks:DPM").Get()))) dpm = static_cast<float>(*z);
  if (auto a = PlvReadNumber(PlvNodeText(PlvFindChild(camera.Get(), u"ks:ANGLE").Get())))
    angle = static_cast<float>(*a);
  const std::u16string pos = PlvNodeText(PlvFindChild(camera.Get(), u"ks:POS").Get());
  // The first read reports where the x number ended, and y is parsed from there. If y can't be
  // read, posY keeps its earlier value.
  size_t rest = 0;
  if (auto x = PlvReadNumber(pos, &rest)) {
    posX = static_cast<float>(*x);
    if (auto y = PlvReadNumber(wstring_view(pos).substr(rest))) posY = static_cast<float>(*y);
  }

  // The window the view was saved in, w' x h' pixels; without its size, or
  // with a side of none, the saved zoom stays.
  if (windowWidth > 0 && windowHeight > 0 && savedWidth && savedHeight) {
    const double z = dpm;
    const double w = *savedWidth * z, h = *savedHeight * z;
    // The side whose pixel size changed more sets the scale; a tie goes to the height. For
    // example, 200 x 100 mm saved at zoom 4 was 800 x 400 pixels; in a 1000 x 420 window the width
    // differs by 200 and the height by 20, so the zoom becomes 4 * 1000 / 800 = 5, before
    // clamping.
    const bool byWidth = std::fabs(windowHeight - h) < std::fabs(windowWidth - w);
    const double base = byWidth ? w : h;
    if (base != 0 && std::isfinite(base)) dpm = PlvCamera::ClampDpm(z * ((byWidth ? windowWidth : windowHeight) / base));
  }
  return true;
}

}  // namespace plover
