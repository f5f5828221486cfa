// Elements written as markup (markup_writer.h) and handed out before they
// have a tree (markup_element.h): the markup as long as only it is asked
// for, a parsed tree behind every other member, and the writer's refusals.
// That the markup equals the tree writer's is the suite serializer's test.
#include <gtest/gtest.h>

#include "platform/com/comptr.h"
#include "platform/xml/dom.h"
#include "platform/xml/markup_element.h"
#include "platform/xml/markup_writer.h"

namespace {

using ks::Bstr;
using ks::ComPtr;

std::string SmallMarkup() {
  ks::xml::MarkupWriter out;
  EXPECT_EQ(out.Begin(u"ks:space", u"urn:k"), S_OK);
  out.Text(u"\n\t");
  out.Begin(u"PLANE", {});
  out.ReplaceText(u"1 2 3");
  out.End();
  EXPECT_EQ(out.Attribute(u"NAME", u"n"), S_OK);  // after a child
  out.End();
  return out.Take();
}

std::u16string Xml(IKsXmlNode* node) {
  Bstr xml;
  EXPECT_EQ(node->get_xml(xml.Out()), S_OK);
  return xml.Str();
}

TEST(MarkupElement, GivesItsMarkupUntilWalkedThenItsTree) {
  for (const bool documentElement : {false, true}) {
    ComPtr<IKsXmlElement> element;
    ASSERT_EQ(ks::xml::NewMarkupElement(SmallMarkup(), documentElement, element.Put()), S_OK);
    const std::u16string markup = u"<ks:space xmlns:ks=\"urn:k\" NAME=\"n\">\n\t<PLANE>1 2 3</PLANE></ks:space>";
    ASSERT_NE(ks::xml::PendingMarkup(element.Get()), nullptr);
    EXPECT_EQ(Xml(element.Get()), markup);
    ASSERT_NE(ks::xml::PendingMarkup(element.Get()), nullptr);  // still no tree

    Bstr name;
    EXPECT_EQ(element->getAttribute(Bstr(u"NAME"), name.Out()), S_OK);
    EXPECT_EQ(name.Str(), u"n");
    EXPECT_EQ(ks::xml::PendingMarkup(element.Get()), nullptr);
    ComPtr<IKsXmlNode> plane, parent;
    ASSERT_EQ(element->selectSingleNode(Bstr(u"PLANE"), plane.Put()), S_OK);
    EXPECT_EQ(element->get_parentNode(parent.Put()), documentElement ? S_OK : S_FALSE);
    EXPECT_EQ(Xml(element.Get()), markup);

    // Appended elsewhere, it joins as its tree (a copy: another document).
    ComPtr<IKsXmlDocument> host;
    ComPtr<IKsXmlElement> root;
    ASSERT_EQ(KsXmlCreateDocument(host.Put()), S_OK);
    host->createElement(Bstr(u"HOST"), root.Put());
    host->putref_documentElement(root.Get());
    ASSERT_EQ(root->appendChild(element.Get(), nullptr), S_OK);
    EXPECT_EQ(Xml(root.Get()), u"<HOST>" + markup + u"</HOST>");
  }
}

// Markup that does not parse is refused by every member but get_xml,
// without a crash.
TEST(MarkupElement, MarkupThatDoesNotParseFailsItsMembers) {
  ks::xml::MarkupWriter out;
  out.Begin(u"A", {});
  out.ReplaceText(u"\x01");  // no XML character: written as it is, as the tree writer does
  out.End();
  ComPtr<IKsXmlElement> element;
  ASSERT_EQ(ks::xml::NewMarkupElement(out.Take(), false, element.Put()), S_OK);
  EXPECT_EQ(Xml(element.Get()), u"<A>\x01</A>");
  Bstr text;
  ComPtr<IKsXmlNode> child;
  EXPECT_EQ(element->get_text(text.Out()), E_FAIL);
  EXPECT_EQ(element->get_firstChild(child.Put()), E_FAIL);
  ComPtr<IKsXmlDocument> host;
  ComPtr<IKsXmlElement> root;
  ASSERT_EQ(KsXmlCreateDocument(host.Put()), S_OK);
  host->createElement(Bstr(u"HOST"), root.Put());
  EXPECT_TRUE(FAILED(root->appendChild(element.Get(), nullptr)));
}

TEST(MarkupWriter, RefusesWhatTheTreeRefuses) {
  ks::xml::MarkupWriter out;
  EXPECT_EQ(out.Attribute(u"A", u"v"), E_FAIL);  // no element
  EXPECT_EQ(out.End(), E_FAIL);
  EXPECT_EQ(out.Begin(u"", {}), E_INVALIDARG);
  EXPECT_EQ(out.Begin(u"a b", {}), E_INVALIDARG);
  ASSERT_EQ(out.Begin(u"q", u"urn:\"quoted\""), S_OK);
  EXPECT_EQ(out.Attribute(u"1A", u"v"), E_INVALIDARG);
  EXPECT_EQ(out.Attribute(u"xmlns", u"urn:x"), E_NOTIMPL);
  EXPECT_EQ(out.Begin(u"q:", {}), E_INVALIDARG);
  EXPECT_EQ(out.Depth(), 1);
  out.End();
  EXPECT_EQ(out.Take(), "<q xmlns='urn:\"quoted\"'/>");
}

}  // namespace
