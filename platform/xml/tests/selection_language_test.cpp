// The two selection languages of a document, and moving a node within its
// document with appendChild.
#include <gtest/gtest.h>

#include "platform/com/comptr.h"
#include "platform/xml/dom.h"
#include "platform/xml/src/written_name_query.h"

namespace {

using ks::Bstr;
using ks::ComPtr;

// Both the HRESULT and the flag are checked, as loadXML reports a parse through each. The checks
// are EXPECT, so a failed load is recorded and the document is still returned.
ComPtr<IKsXmlDocument> Load(const char16_t* text) {
  ComPtr<IKsXmlDocument> doc;
  EXPECT_EQ(KsXmlCreateDocument(doc.Put()), S_OK);
  VARIANT_BOOL ok = VARIANT_FALSE;
  EXPECT_EQ(doc->loadXML(Bstr(text), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  return doc;
}

// Gives -1 for a query that selectNodes refuses, which keeps a refusal apart from a valid query
// that matches nothing (0).
LONG Count(IKsXmlNode* from, const char16_t* query) {
  ComPtr<IKsXmlNodeList> list;
  if (FAILED(from->selectNodes(Bstr(query), list.Put()))) return -1;
  LONG n = 0;
  list->get_length(&n);
  return n;
}

// The root and two IMPORTER elements are in urn:suite through the default namespace; the third
// child has the same local name under the prefix p. So a * step finds 3 children, and IMPORTER as
// written finds 2.
constexpr char16_t kList[] =
    u"<KSIMPORTERS xmlns='urn:suite'><IMPORTER ID='25' NAME='QVM'><EXT>.QVM</EXT><EXT>.*</EXT></IMPORTER>"
    u"<IMPORTER ID='7'><EXT>.PRT</EXT></IMPORTER><p:IMPORTER xmlns:p='urn:other' ID='9'/></KSIMPORTERS>";

// No selection language is set here, so the queries run under the default one, where an unprefixed
// name matches the name as written even though the elements are in a namespace. In the count(EXT)
// * 2 = 4 case the first importer has two EXT (2 * 2 = 4) and matches; the second has one (2) and
// does not.
TEST(XmlSelectionLanguage, DefaultMatchesNamesAsWrittenInsideADefaultNamespace) {
  auto doc = Load(kList);
  ComPtr<IKsXmlNode> node = doc.As<IKsXmlNode>();
  struct Case {
    const char16_t* query;
    LONG found;
  } cases[] = {
      {u"/KSIMPORTERS/IMPORTER", 2},  // p:IMPORTER is written otherwise
      {u"/KSIMPORTERS/IMPORTER[EXT[(.=\".QVM\") or (.=\".*\")]]", 1},
      {u"/KSIMPORTERS/IMPORTER[@ID='7']/EXT", 1},
      {u"//IMPORTER[2]", 1},
      {u"/KSIMPORTERS/*", 3},
      {u"count(//EXT) div 3", -1},  // not a node set
      {u"//IMPORTER[count(EXT) * 2 = 4]", 1},
      {u"/KSIMPORTERS/IMPORTER[@NAME='QVM' and EXT='.QVM']", 1},
      {u"/KSIMPORTERS/IMPORTER/EXT[.='.PRT']/parent::IMPORTER", 1},
      {u"/KSIMPORTERS/IMPORTER/attribute::ID", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(Count(node.Get(), c.query), c.found) << ks::ToUtf8(c.query);
}

// The same unprefixed query finds 0 under XPath and 2 once the language is put back, so the
// setting takes effect on a loaded document without parsing it again.
TEST(XmlSelectionLanguage, XPathMatchesUnprefixedNamesOnlyOutsideNamespaces) {
  auto doc = Load(kList);
  ComPtr<IKsXmlNode> node = doc.As<IKsXmlNode>();
  ks::Bstr language;
  ASSERT_EQ(doc->get_selectionLanguage(language.Out()), S_OK);
  EXPECT_EQ(language.Str(), u"XSLPattern");
  ASSERT_EQ(doc->put_selectionLanguage(Bstr(u"XPath")), S_OK);
  // The text of the document never uses defNS: the prefix exists for queries only and matches
  // through its URI, urn:suite.
  ASSERT_EQ(doc->put_selectionNamespaces(Bstr(u"xmlns:defNS='urn:suite'")), S_OK);
  EXPECT_EQ(Count(node.Get(), u"/KSIMPORTERS/IMPORTER"), 0);
  EXPECT_EQ(Count(node.Get(), u"/defNS:KSIMPORTERS/defNS:IMPORTER[@ID='25']"), 1);
  EXPECT_EQ(doc->put_selectionLanguage(Bstr(u"XQuery")), E_INVALIDARG);
  ASSERT_EQ(doc->put_selectionLanguage(Bstr(u"XSLPattern")), S_OK);
  EXPECT_EQ(Count(node.Get(), u"/KSIMPORTERS/IMPORTER"), 2);
}

// An unprefixed element name becomes a test on name(), which compares the name as written and
// ignores the namespace. Attribute names, prefixed names, variables, operators and text inside
// quotes stay. A query with an unterminated literal comes back whole, its leading A not rewritten
// either.
TEST(XmlSelectionLanguage, RewriteKeepsLiteralsFunctionsAndAxes) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"/A/B", "/*[name()='A']/*[name()='B']"},
      {"A[.=\"B or C\"]", "*[name()='A'][.=\"B or C\"]"},
      {"A[@B='x']/text()", "*[name()='A'][@B='x']/text()"},
      {"child::A | ancestor::B", "child::*[name()='A'] | ancestor::*[name()='B']"},
      {"count(A) div 2", "count(*[name()='A']) div 2"},
      {"p:A/*", "p:A/*"},
      {"$v/A", "$v/*[name()='A']"},
      {"A[\"unterminated]", "A[\"unterminated]"},
  };
  for (const Case& c : cases) EXPECT_EQ(ks::xml::MatchNamesAsWritten(c.in), c.out) << c.in;
}

TEST(XmlSelectionLanguage, AppendingANodeOfTheSameDocumentMovesItToTheEnd) {
  // The node to move starts first, so that a move to the end shows in the markup.
  auto doc = Load(u"<r><u/><a/><b/></r>");
  ComPtr<IKsXmlNode> u;
  ASSERT_EQ(doc->selectSingleNode(Bstr(u"/r/u"), u.Put()), S_OK);
  ComPtr<IKsXmlElement> root;
  ASSERT_EQ(doc->get_documentElement(root.Put()), S_OK);
  ASSERT_EQ(root->appendChild(u.Get(), nullptr), S_OK);
  ks::Bstr xml;
  root->get_xml(xml.Out());
  // A copy in place of a move would leave a second u at the front.
  EXPECT_EQ(xml.Str(), u"<r><a/><b/><u/></r>");
  // Once more while already last: stays, nothing doubled.
  ASSERT_EQ(root->appendChild(u.Get(), nullptr), S_OK);
  root->get_xml(xml.Out());
  EXPECT_EQ(xml.Str(), u"<r><a/><b/><u/></r>");
}

}  // namespace
