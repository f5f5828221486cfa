/*
 * Produces the XML text of two kinds of markup, a note and a text box, around a text the caller
 * supplies. Each function creates a builder with its own DOM document, makes a root element,
 * appends the children in a fixed order and serialises the root. Everything except the caller's
 * text is constant, times and colours included, so equal input gives equal output. A failing DOM
 * call throws, so a caller never receives a partial tree.
 */
#include "convert/quayside/src/quay_markup_xml.h"

#include <initializer_list>
#include <utility>

#include "convert/quayside/src/quay_errors.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"
#include "utility/vel_xml_namespace.h"

namespace quayside {
namespace quay_markup_detail {

using QuayAttributes = std::initializer_list<std::pair<const char16_t*, const char16_t*>>;

// Builds one ks:MARKUP tree on a fresh document.
class QuayMarkupBuilder {
 public:
  // Throws instead of leaving a builder without a document, so the other members use document_
  // without testing it.
  QuayMarkupBuilder() {
    QuayCheck(KsXmlCreateDocument(document_.Put()));
    if (!document_) throw QuayError(E_OUTOFMEMORY);
  }

  // The new element belongs to the document but stays outside the tree until Append places it. A
  // null text leaves the element without content. The text is set through the DOM, not pasted into
  // a string, so the caller does not escape characters such as `<`.
  ks::ComPtr<IKsXmlElement> Element(const char16_t* name, QuayAttributes attributes, const char16_t* text = nullptr) {
    ks::ComPtr<IKsXmlElement> element;
    QuayCheck(document_->createElementNS(ks::Bstr(name), ks::Bstr(kVelXmlNamespaceUri), element.Put()));
    if (!element) throw QuayError(E_OUTOFMEMORY);
    for (const auto& [attribute, value] : attributes)
      QuayCheck(element->setAttribute(ks::Bstr(attribute), ks::Bstr(value)));
    if (text) QuayCheck(element->put_text(ks::Bstr(text)));
    return element;
  }
  static void Append(IKsXmlElement* parent, IKsXmlElement* child) {
    // Receives the node that appendChild hands back; it is not needed and is released on return.
    ks::ComPtr<IKsXmlNode> added;
    QuayCheck(parent->appendChild(child, added.Put()));
  }
  // To be called last, since the string is a snapshot and later appends would not show in it. Only
  // the root is serialised, not the document around it.
  ks::wstring Text(IKsXmlElement* root) {
    QuayCheck(document_->putref_documentElement(root));
    ks::Bstr xml;
    QuayCheck(root->get_xml(xml.Out()));
    return xml.Str();
  }

 private:
  ks::ComPtr<IKsXmlDocument> document_;
};

}  // namespace quay_markup_detail

namespace qmd = quay_markup_detail;

ks::wstring QuayNoteMarkupXml(ks::wstring_view text) {
  qmd::QuayMarkupBuilder b;
  ks::ComPtr<IKsXmlElement> root = b.Element(u"ks:MARKUP", {{u"TYPE", u"note2d"},
                                                            {u"ID", u""},
                                                            {u"STAYFRONT", u"True"},
                                                            {u"LOCKPOSITION", u"False"},
                                                            {u"VISIBLE", u"True"},
                                                            {u"TRANSPARENCY", u"0.00000000"}});
  // The copy supplies the terminating null a view may lack. As it is read through c_str(), the
  // markup text ends at the first null character within it.
  const ks::wstring body(text);
  // A braced list is evaluated from left to right, so the children are created and appended in the
  // order written. The list holds its references until the loop ends.
  for (const ks::ComPtr<IKsXmlElement>& child :
       {b.Element(u"ks:COLOR", {{u"LABEL", u"1.00000000 1.00000000 0.00000000"}}),
        b.Element(u"ks:LASTMODIFIED", {}, u"Mon 02 14 15:03:02 2005"),
        b.Element(u"ks:CREATION_TIME", {}, u"Mon 02 14 15:02:15 2005"),
        b.Element(u"ks:CREATOR", {}, u"Orvane"),
        b.Element(u"ks:CHANGER", {}, u"Orvane"),
        b.Element(u"ks:FONT", {{u"face", u"Arial"},
                               {u"size", u"-16"},
                               {u"RGBcolor", u"1.00000000 0.00000000 0.00000000"},
                               {u"CharSet", u"ANSI_CHARSET"},
                               {u"PitchAndFamily", u"FF_SWISS"}}),
        b.Element(u"ks:POSITION", {}, u"0.35 0.5"), b.Element(u"ks:TEXT", {}, body.c_str())})
    b.Append(root.Get(), child.Get());
  return b.Text(root.Get());
}

ks::wstring QuayTextMarkupXml(ks::wstring_view text) {
  qmd::QuayMarkupBuilder b;
  ks::ComPtr<IKsXmlElement> root = b.Element(u"ks:MARKUP", {{u"ID", u""},
                                                            {u"TYPE", u"TextMarkup"},
                                                            {u"VISIBLE", u"True"},
                                                            {u"ANGLE", u"0.00000000"},
                                                            {u"BORDER", u"true"},
                                                            {u"BACKGROUND", u"true"}});
  // The one child with children of its own, so it is filled here before the list below places it
  // third under the root.
  ks::ComPtr<IKsXmlElement> points = b.Element(u"ks:POINTS", {});
  // The temporary element lives until the end of the statement, long enough for the append to take
  // it into the tree.
  b.Append(points.Get(), b.Element(u"ks:PT", {}, u"12.42411423 12.77882195").Get());
  b.Append(points.Get(), b.Element(u"ks:PT", {}, u"124.36972046 22.42164230").Get());
  const ks::wstring body(text);
  for (const ks::ComPtr<IKsXmlElement>& child :
       {b.Element(u"ks:MODIFIED", {{u"TIME", u"Mon 02 14 15:04:38 2005"}, {u"BY", u"Orvane"}}),
        b.Element(u"ks:CREATE", {{u"TIME", u"Mon 02 14 14:04:11 2005"}, {u"BY", u"Orvane"}}), points,
        b.Element(u"ks:PEN", {{u"COLOR", u"#ff0000"},
                              {u"TRANSPARENCY", u"0.00000000"},
                              {u"WIDTH", u"0.70555556"},
                              {u"DASH", u"0"}}),
        b.Element(u"ks:BRUSH", {{u"COLOR", u"#00ffff"}, {u"TRANSPARENCY", u"0.00000000"}}),
        b.Element(u"ks:TEXT", {{u"ALIGN", u"left"},
                               {u"VALIGN", u"top"},
                               {u"FACE", u"Comic Sans MS"},
                               {u"SIZE", u"18"},
                               {u"STYLE", u"0"},
                               {u"VISIBLE", u"true"},
                               {u"COLOR", u"#0000ff"},
                               {u"TRANSPARENCY", u"0.00000000"}},
                  body.c_str())})
    b.Append(root.Get(), child.Get());
  return b.Text(root.Get());
}

}  // namespace quayside
