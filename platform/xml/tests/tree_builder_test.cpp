// The tree builder against the DOM members it stands for: the same calls
// in both give the same bytes and the same tree as the DOM sees it, and the
// builder refuses what the members refuse.
#include <gtest/gtest.h>

#include "platform/com/comptr.h"
#include "platform/xml/dom.h"
#include "platform/xml/native.h"
#include "platform/xml/tree_builder.h"

namespace {

using ks::Bstr;
using ks::ComPtr;

ComPtr<IKsXmlDocument> NewBuilderDocument() {
  ComPtr<IKsXmlDocument> doc;
  EXPECT_EQ(KsXmlCreateDocument(doc.Put()), S_OK);
  return doc;
}

std::string SavedBytes(IKsXmlDocument* doc) {
  std::string bytes;
  EXPECT_EQ(ks::xml::SaveToBytes(doc, bytes), S_OK);
  return bytes;
}

// A root in a namespace with a child in the same one, attributes (one
// replaced, one a declaration, one prefixed, one not ASCII), texts and a
// replaced text, built by the DOM members.
std::string BuiltByTheDom() {
  auto doc = NewBuilderDocument();
  ComPtr<IKsXmlElement> root, child;
  doc->createElementNS(Bstr(u"ks:scene"), Bstr(u"urn:k"), root.Put());
  doc->putref_documentElement(root.Get());
  root->setAttribute(Bstr(u"xmlns:x"), Bstr(u"urn:x"));
  doc->createElementNS(Bstr(u"ks:part"), Bstr(u"urn:k"), child.Put());
  child->setAttribute(Bstr(u"name"), Bstr(u"first"));
  child->setAttribute(Bstr(u"name"), Bstr(u"a<b & \"c\" \u00e9"));
  child->setAttribute(Bstr(u"x:id"), Bstr(u"7"));
  child->put_text(Bstr(u"gone"));
  child->put_text(Bstr(u"x < y \u20ac"));
  ComPtr<IKsXmlNode> indent;
  doc->createTextNode(Bstr(u"\n\t"), indent.Put());
  root->appendChild(indent.Get(), nullptr);
  root->appendChild(child.Get(), nullptr);
  return SavedBytes(doc.Get());
}

TEST(XmlTreeBuilder, BuildsWhatTheDomMembersBuild) {
  auto doc = NewBuilderDocument();
  xmlNode *root = nullptr, *child = nullptr;
  ASSERT_EQ(ks::xml::BuildElement(doc.Get(), u"ks:scene", u"urn:k", &root), S_OK);
  auto rootObject = ks::xml::NodeObjectOf(root).As<IKsXmlElement>();
  ASSERT_TRUE(rootObject);
  ASSERT_EQ(doc->putref_documentElement(rootObject.Get()), S_OK);
  ASSERT_EQ(ks::xml::BuildAttribute(root, u"xmlns:x", u"urn:x"), S_OK);
  ASSERT_EQ(ks::xml::BuildElement(doc.Get(), u"ks:part", u"urn:k", &child), S_OK);
  ASSERT_EQ(ks::xml::BuildAttribute(child, u"name", u"first"), S_OK);
  ASSERT_EQ(ks::xml::BuildAttribute(child, u"name", u"a<b & \"c\" \u00e9"), S_OK);
  ASSERT_EQ(ks::xml::BuildAttribute(child, u"x:id", u"7"), S_OK);
  ASSERT_EQ(ks::xml::BuildNodeText(child, u"gone"), S_OK);
  ASSERT_EQ(ks::xml::BuildNodeText(child, u"x < y \u20ac"), S_OK);
  ASSERT_EQ(ks::xml::BuildText(root, u"\n\t"), S_OK);
  ASSERT_EQ(ks::xml::BuildAppend(root, child), S_OK);
  EXPECT_EQ(SavedBytes(doc.Get()), BuiltByTheDom());
  // The DOM sees the built nodes through one object each.
  ComPtr<IKsXmlNode> last;
  rootObject->get_lastChild(last.Put());
  EXPECT_EQ(last.Get(), ks::xml::NodeObjectOf(child).Get());
  EXPECT_EQ(ks::xml::NativeNode(last.Get()), child);
}

TEST(XmlTreeBuilder, RefusesWhatTheDomMembersRefuse) {
  auto doc = NewBuilderDocument();
  auto other = NewBuilderDocument();
  xmlNode* element = nullptr;
  EXPECT_EQ(ks::xml::BuildElement(doc.Get(), u"1bad", u"", &element), E_INVALIDARG);
  EXPECT_EQ(ks::xml::BuildElement(doc.Get(), u"", u"", &element), E_INVALIDARG);
  EXPECT_EQ(element, nullptr);
  EXPECT_EQ(ks::xml::BuildElement(nullptr, u"a", u"", &element), E_INVALIDARG);
  EXPECT_EQ(ks::xml::BuildElement(doc.Get(), u"a", u"", nullptr), E_POINTER);
  xmlNode *a = nullptr, *b = nullptr, *foreign = nullptr;
  ASSERT_EQ(ks::xml::BuildElement(doc.Get(), u"a", u"", &a), S_OK);
  ASSERT_EQ(ks::xml::BuildElement(doc.Get(), u"b", u"", &b), S_OK);
  ASSERT_EQ(ks::xml::BuildElement(other.Get(), u"f", u"", &foreign), S_OK);
  EXPECT_EQ(ks::xml::BuildAttribute(a, u"bad name", u"v"), E_INVALIDARG);
  EXPECT_EQ(ks::xml::BuildAppend(a, foreign), E_INVALIDARG);  // another document
  ASSERT_EQ(ks::xml::BuildAppend(a, b), S_OK);
  EXPECT_EQ(ks::xml::BuildAppend(b, a), E_INVALIDARG);  // a cycle
  EXPECT_EQ(ks::xml::BuildAppend(nullptr, b), E_INVALIDARG);
  ASSERT_EQ(ks::xml::BuildText(a, u"t"), S_OK);
  xmlNode* text = a->last;
  EXPECT_EQ(ks::xml::BuildText(text, u"t"), E_INVALIDARG);       // a text holds no children
  EXPECT_EQ(ks::xml::BuildAttribute(text, u"n", u"v"), E_FAIL);  // nor attributes
  EXPECT_FALSE(ks::xml::NodeObjectOf(nullptr));
  // Nodes never appended go with their document.
}

// Names are told as libxml2 tells qualified names, for elements and
// attributes alike.
TEST(XmlTreeBuilder, TakesTheQualifiedNamesLibxmlTakes) {
  auto doc = NewBuilderDocument();
  xmlNode* holder = nullptr;
  ASSERT_EQ(ks::xml::BuildElement(doc.Get(), u"holder", u"", &holder), S_OK);
  const char16_t* kNames[] = {u"a",  u"ks:PT", u"_x.y-z9", u"A:_b", u"a:b:c", u"a:",  u":a",   u"1a",   u"-a",
                              u"a b", u"a:1b", u"\u00e9t\u00e9", u"p:\u00e9", u"a\u00b7b", u"x\u2028", u""};
  for (const char16_t* name : kNames) {
    const std::string utf8 = ks::ToUtf8(name);
    const bool valid = !utf8.empty() && xmlValidateQName(reinterpret_cast<const xmlChar*>(utf8.c_str()), 0) == 0;
    xmlNode* element = nullptr;
    EXPECT_EQ(ks::xml::BuildElement(doc.Get(), name, u"urn:k", &element) == S_OK, valid) << utf8;
    EXPECT_EQ(ks::xml::BuildAttribute(holder, name, u"v") == S_OK, valid) << utf8;
  }
}

}  // namespace
