// KS_ReferenceFrame's XML fragment: one ks:REFERENCEFRAME element with the
// name, visibility and active flag as attributes and the origin, axes, time
// stamps and names as child texts. Numbers and times are written and read
// the same in every locale (day names are the C locale's).
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "utility/vel_com_error.h"
#include "utility/vel_xml_namespace.h"
#include "utility/vel_xml_serializer.h"
#include "viewer3d/src/frames/ks_reference_frame.h"

namespace {

constexpr const char* kFrameXmlDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Day of the week of a Gregorian date, 0 Sunday.
int FrameXmlWeekday(int year, int month, int day) {
  static const int offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + offsets[(month - 1) % 12] + day) % 7;
}

// "%a %m %d %H:%M:%S %Y" of the local time, with the C locale's day names.
ks::wstring FrameXmlTime(const VelTime& time) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!time.GetLocal(year, month, day, hour, minute, second)) return ks::wstring();
  char text[64];
  std::snprintf(text, sizeof text, "%s %02d %02d %02d:%02d:%02d %d", kFrameXmlDays[FrameXmlWeekday(year, month, day)],
                month, day, hour, minute, second, year);
  return ks::ToUtf16(text);
}

// A time text as written above (the day word is not checked); false when
// it does not hold all six numbers.
bool FrameXmlReadTime(ks::wstring_view text, VelTime& time) {
  const std::string narrow = ks::ToUtf8(text.substr(0, 255));
  char word[256] = {};
  int month = 0, day = 0, hour = 0, minute = 0, second = 0, year = 0;
  if (std::sscanf(narrow.c_str(), "%255s %d %d %d:%d:%d %d", word, &month, &day, &hour, &minute, &second, &year) !=
      7)
    return false;
  // The conversion decides on daylight saving, so the hour read is the hour written in every season.
  VelTime read;
  if (read.Set(year, month, day, hour, minute, second, -1) == -1) return false;
  time = read;
  return true;
}

// Three numbers separated by blanks, read with a point as decimal
// separator whatever the locale; false unless all three are there and finite.
bool FrameXmlReadDoubles(ks::wstring_view text, GP_Vector<double>& out) {
  const std::string narrow = ks::ToUtf8(text);
  const char* p = narrow.data();
  const char* end = p + narrow.size();
  double values[3];
  for (double& value : values) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    if (p < end && *p == '+') ++p;
    const auto [next, error] = std::from_chars(p, end, value);
    if (error != std::errc() || !std::isfinite(value)) return false;
    p = next;
  }
  out = GP_Vector<double>(values[0], values[1], values[2]);
  return true;
}

ks::wstring FrameXmlName(IKsXmlNode* node) {
  ks::Bstr name;
  node->get_nodeName(name.Out());
  return ks::wstring(name.View());
}

ks::wstring FrameXmlText(IKsXmlNode* node) {
  ks::Bstr text;
  node->get_text(text.Out());
  return ks::wstring(text.View());
}

// The attribute's value; false when it is missing.
bool FrameXmlAttribute(IKsXmlElement* element, const WCHAR* name, ks::wstring& value) {
  ks::Bstr text;
  if (element->getAttribute(ks::Bstr(name), text.Out()) != S_OK) return false;
  value = ks::wstring(text.View());
  return true;
}

void FrameXmlWriteChild(VelXmlSerializer& out, const WCHAR* name, const GP_Vector<double>& v) {
  out.BeginElement(name);
  out.WriteDouble3(v.x, v.y, v.z);
  out.EndElement();
}

void FrameXmlWriteText(VelXmlSerializer& out, const WCHAR* name, const ks::wstring& text) {
  out.BeginElement(name);
  out.SetNodeText(text.c_str());
  out.EndElement();
}

}  // namespace

HRESULT KS_ReferenceFrame::GetMSXMLFragment(IDispatch** node) {
  if (!node) return E_POINTER;
  *node = nullptr;
  try {
    VelXmlSerializer out(1);  // its children nest as in a scene description
    out.BeginElement(u"ks:REFERENCEFRAME", kVelXmlNamespaceUri);
    out.SetAttribute(u"ID", userId_.c_str());
    out.SetAttribute(u"VISIBLE", visible_ ? u"True" : u"False");
    out.SetAttribute(u"ACTIVE", active_ ? u"True" : u"False");
    const GP_Point<double>& o = frame_.origin;
    FrameXmlWriteChild(out, u"ks:ORIGIN", GP_Vector<double>(o.x, o.y, o.z));
    FrameXmlWriteChild(out, u"ks:XAXIS", frame_.xAxis);
    FrameXmlWriteChild(out, u"ks:YAXIS", frame_.yAxis);
    FrameXmlWriteChild(out, u"ks:ZAXIS", frame_.zAxis);
    FrameXmlWriteText(out, u"ks:LASTMODIFIED", FrameXmlTime(modified_));
    FrameXmlWriteText(out, u"ks:CREATION_TIME", FrameXmlTime(created_));
    FrameXmlWriteText(out, u"ks:CREATOR", creator_);
    FrameXmlWriteText(out, u"ks:CHANGER", changer_);
    ks::ComPtr<IKsXmlNode> element = out.EndElement();
    if (!element) return E_FAIL;
    // The slot carries the element's IKsXmlNode.
    *node = reinterpret_cast<IDispatch*>(element.Detach());
    return S_OK;
  } catch (const VelComError& error) {
    return error.Error();
  }
}

HRESULT KS_ReferenceFrame::GetTxtXMLFragment(BSTR* text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  IDispatch* slot = nullptr;
  const HRESULT hr = GetMSXMLFragment(&slot);
  if (FAILED(hr)) return hr;
  ks::ComPtr<IKsXmlNode> element;
  element.Attach(reinterpret_cast<IKsXmlNode*>(slot));
  return element->get_xml(text);
}

HRESULT KS_ReferenceFrame::SetMSXMLFragment(IDispatch* node) {
  // The slot carries a DOM node; anything else is not read.
  auto* unknown = reinterpret_cast<IUnknown*>(node);
  ks::ComPtr<IKsXmlNode> element;
  if (unknown && SUCCEEDED(unknown->QueryInterface(ks::IidOf<IKsXmlNode>(), element.PutVoid())) && element)
    ReadFragment(element.Get());
  return S_OK;
}

HRESULT KS_ReferenceFrame::SetTxtXMLFragment(BSTR text) {
  xmlDocument_.Reset();
  ks::ComPtr<IKsXmlDocument> document;
  if (FAILED(KsXmlCreateDocument(document.Put())) || !document) return E_FAIL;
  xmlDocument_ = document;
  VARIANT_BOOL ok = VARIANT_FALSE;
  if (FAILED(document->loadXML(text, &ok)) || !ok) return S_OK;  // not XML: nothing read
  ks::ComPtr<IKsXmlElement> root;
  if (document->get_documentElement(root.Put()) != S_OK || !root) return E_FAIL;
  ReadFragment(root.Get());
  return S_OK;
}

void KS_ReferenceFrame::ReadFragment(IKsXmlNode* node) {
  ks::ComPtr<IKsXmlElement> element;
  if (SUCCEEDED(node->QueryInterface(ks::IidOf<IKsXmlElement>(), element.PutVoid())) && element) {
    ks::wstring value;
    if (FrameXmlAttribute(element.Get(), u"ID", value) && !value.empty()) userId_ = value;
    const bool hidden = FrameXmlAttribute(element.Get(), u"VISIBLE", value) &&
                        (value == u"FALSE" || value == u"False" || value == u"false");
    visible_ = !hidden;
    if (FrameXmlAttribute(element.Get(), u"ACTIVE", value) &&
        (value == u"TRUE" || value == u"True" || value == u"true"))
      active_ = true;
  }
  // The children by their prefixed names; the axes in x, y, z order, as the
  // axis rule turns the frame each time.
  static const char16_t* const kOrder[] = {u"ks:ORIGIN", u"ks:XAXIS", u"ks:YAXIS", u"ks:ZAXIS"};
  ks::ComPtr<IKsXmlNode> found[4], lastModified, creation, creator, changer;
  ks::ComPtr<IKsXmlNode> child;
  node->get_firstChild(child.Put());
  while (child) {
    LONG type = 0;
    if (SUCCEEDED(child->get_nodeType(&type)) && type == KSXML_ELEMENT_NODE) {
      const ks::wstring name = FrameXmlName(child.Get());
      for (int i = 0; i < 4; ++i)
        if (name == kOrder[i] && !found[i]) found[i] = child;
      if (name == u"ks:LASTMODIFIED" && !lastModified) lastModified = child;
      if (name == u"ks:CREATION_TIME" && !creation) creation = child;
      if (name == u"ks:CREATOR" && !creator) creator = child;
      if (name == u"ks:CHANGER" && !changer) changer = child;
    }
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    child = std::move(next);
  }
  // A field whose text is short, not finite or a zero axis stays as it was.
  GP_Vector<double> v;
  if (found[0] && FrameXmlReadDoubles(FrameXmlText(found[0].Get()), v)) frame_.origin = GP_Point<double>(v.x, v.y, v.z);
  for (int axis = 0; axis < 3; ++axis)
    if (found[axis + 1] && FrameXmlReadDoubles(FrameXmlText(found[axis + 1].Get()), v)) SetAxis(axis, v);
  if (lastModified) {
    const ks::wstring text = FrameXmlText(lastModified.Get());
    if (!text.empty()) FrameXmlReadTime(text, modified_);
  }
  if (creation) {
    const ks::wstring text = FrameXmlText(creation.Get());
    if (!text.empty()) FrameXmlReadTime(text, created_);
  }
  if (creator) {
    const ks::wstring text = FrameXmlText(creator.Get());
    if (!text.empty()) creator_ = text;
  }
  if (changer) {
    const ks::wstring text = FrameXmlText(changer.Get());
    if (!text.empty()) changer_ = text;
  }
}
