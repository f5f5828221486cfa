// PmiXmlWriter against VelXmlSerializer, which the PMI elements were
// written with before: the same calls must give the same markup (the
// saved files stay byte for byte what they were), and the calls the writer
// refuses end with a clear error.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>

#include "platform/com/bstr.h"
#include "platform/xml/fragment_scope.h"
#include "pmi/src/pmi_xml_writer.h"
#include "pmi/tests/note_fixture.h"
#include "utility/vel_com_error.h"
#include "utility/vel_xml_serializer.h"

namespace {

using PmiXmlWriterTest = pmi_test::ComTest;

std::string Markup(IKsXmlNode* node) {
  ks::Bstr xml;
  if (node) node->get_xml(xml.Out());
  return ks::ToUtf8(ks::BstrView(xml.Get()));
}

constexpr char16_t kWithNul[] = u"before\0after";

// One element of each shape the PMI writers make, plus the edges: a
// repeated attribute, non-ASCII and markup characters, a NUL inside a
// value, numbers past the text's 255 characters, empty and long texts,
// more levels than the 50 tabs of indent, and a fragment appended.
template <class Writer>
void WriteSample(Writer& w) {
  w.BeginElement(u"PMIMARKUP");
  w.SetAttributeInt(u"ID", -7);
  w.SetAttribute(u"R", u"first");
  w.SetAttribute(u"FONT", u"caf\u00e9 & <\"\u6f22\u5b57\">");
  if constexpr (std::is_same_v<Writer, VelXmlSerializer>) w.SetAttribute(u"CUT", kWithNul);
  else w.SetAttribute(u"CUT", std::u16string_view(kWithNul, sizeof kWithNul / 2 - 1));
  w.SetAttributeDouble(u"NAN", -std::numeric_limits<double>::quiet_NaN());
  w.SetAttributeDouble(u"HUGE", 1e300);
  w.SetAttribute(u"R", u"second");
  w.BeginElement(u"POSITION");
  w.WriteDouble3(1e300, -0.0, std::numeric_limits<double>::infinity());
  w.EndElement();
  w.BeginElement(u"EMPTY");
  w.SetNodeText(u"");
  w.EndElement();
  w.BeginElement(u"RTFFRAGMENT");
  w.SetAttribute(u"EOL", u"false");
  w.SetNodeText(u"A run longer than sixteen bytes & <escaped>");
  w.EndElement();
  for (int level = 0; level < 52; ++level) w.BeginElement(u"DEEP");
  w.SetNodeText(u"x");
  for (int level = 0; level < 52; ++level) w.EndElement();
  w.EndElement();
}

TEST_F(PmiXmlWriterTest, BuildsTheMarkupTheSerializerBuiltFromTheSameCalls) {
  VelXmlSerializer before(3);
  WriteSample(before);
  pmi::PmiXmlWriter after(3);
  WriteSample(after);
  const std::string expected = Markup(before.GetRootElement().Get());
  ASSERT_NE(expected.find("\t\t\t\t<POSITION>"), std::string::npos);
  EXPECT_EQ(Markup(after.Root().Get()), expected);
}

TEST_F(PmiXmlWriterTest, AppendsFragmentsBuiltInTheScopesDocumentAsTheSerializerDid) {
  auto write = [](auto& plane, auto& note) {
    plane.BeginElement(u"ANNOTATIONPLANE");
    plane.SetAttributeInt(u"ID", 1);
    note.BeginElement(u"PMIMARKUP");
    note.BeginElement(u"POSITION");
    note.WriteDouble3(1, 2, 3);
    note.EndElement();
    note.EndElement();
  };
  std::string expected;
  {
    VelXmlSerializer plane(3);
    ks::xml::FragmentScope scope(plane.GetDocument().Get());
    VelXmlSerializer note(3);
    write(plane, note);
    plane.AppendNode(note.GetRootElement().Get());
    expected = Markup(plane.GetRootElement().Get());
  }
  pmi::PmiXmlWriter plane(3);
  ks::xml::FragmentScope scope(plane.Document().Get());
  pmi::PmiXmlWriter note(3);
  write(plane, note);
  ks::ComPtr<IKsXmlDocument> noteDocument;
  note.Root()->get_ownerDocument(noteDocument.Put());
  EXPECT_EQ(noteDocument.Get(), plane.Document().Get());
  plane.AppendNode(note.Root().Get());
  EXPECT_EQ(Markup(plane.Root().Get()), expected);
}

TEST_F(PmiXmlWriterTest, RefusesTextBesideChildrenAndAppendsOnlyToTheRoot) {
  auto errorOf = [](auto call) -> HRESULT {
    try {
      call();
    } catch (const VelComError& e) {
      return e.Error();
    }
    return S_OK;
  };
  pmi::PmiXmlWriter w(0);
  EXPECT_EQ(errorOf([&] { w.SetAttribute(u"ID", u"1"); }), E_UNEXPECTED);  // no element yet
  w.BeginElement(u"ROOT");
  EXPECT_EQ(errorOf([&] { w.AppendNode(nullptr); }), E_POINTER);
  w.BeginElement(u"CHILD");
  EXPECT_EQ(errorOf([&] { w.SetNodeText(u"text"); }), S_OK);
  EXPECT_EQ(errorOf([&] { w.AppendNode(w.Root().Get()); }), E_UNEXPECTED);
  w.EndElement();
  EXPECT_EQ(errorOf([&] { w.SetNodeText(u"text beside the child"); }), E_UNEXPECTED);
  EXPECT_EQ(Markup(w.Root().Get()), "<ROOT>\n\t<CHILD>text</CHILD></ROOT>");
}

}  // namespace
