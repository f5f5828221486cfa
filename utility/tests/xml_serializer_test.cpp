#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/com/bstr.h"
#include "platform/xml/fragment_scope.h"
#include "platform/xml/native.h"
#include "utility/vel_com_error.h"
#include "utility/vel_xml_serializer.h"
#include "testing/file_bytes.h"
#include "testing/golden.h"
#include "testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char16_t* kNs = u"urn:orvane:kestrane";

class XmlSerializerTest : public ::testing::Test {
 protected:
  ks::wstring Out(const char* name) const { return scratch_.Wide(name); }
  std::string Written(const char* name) const { return ks::testing::FileBytes(scratch_.File(name)); }
  static std::string Golden(const char* name) {
    return ks::testing::ReadGolden(std::string(KESTRANE_TEST_DATA_DIR) + "/xml/" + name);
  }

  ks::testing::ScratchFolder scratch_;
  const fs::path folder_ = scratch_.path();
};

TEST_F(XmlSerializerTest, EmptyRootHoldsPrologueAndOneLineFeed) {
  VelXmlSerializer w(Out("empty.xml").c_str());
  w.useStyleSheet = true;  // flag without a reference writes no instruction
  ASSERT_TRUE(w.BeginElement(u"ks:root", kNs));
  w.EndElement();
  EXPECT_EQ(Written("empty.xml"), Golden("empty.xml"));
}

TEST_F(XmlSerializerTest, NestingAttributesNumbersEscapingAndStylesheet) {
  VelXmlSerializer w(Out("scene.xml").c_str());
  w.SetStyleSheet(u"/opt/kestrane/xsl/scene.xsl");
  ASSERT_TRUE(w.BeginElement(u"ks:scene", kNs));
  w.SetAttribute(u"name", u"A & B <\"quoted\"> caf\u00e9");
  w.SetAttributeInt(u"count", -7);
  w.SetAttributeULong(u"mask", 4294967295u);
  w.SetAttributeDouble(u"scale", 1.5);
  ASSERT_TRUE(w.BeginElement(u"ks:view"));  // inherits the namespace
  w.SetAttributeDouble3(u"eye", 0, 1, -2);
  ASSERT_TRUE(w.BeginElement(u"ks:camera"));
  w.WriteDouble3(1234.56789, -0.000000004, 1e6);
  w.EndElement();
  ASSERT_TRUE(w.BeginElement(u"ks:zoom"));
  w.WriteDouble(0.1);
  w.EndElement();
  ASSERT_TRUE(w.BeginElement(u"ks:pair"));
  w.WriteDouble2(2, 3);
  w.EndElement();
  ASSERT_TRUE(w.BeginElement(u"ks:quad"));
  w.WriteDouble4(1, 2, 3, 4);
  w.EndElement();
  ASSERT_TRUE(w.BeginElement(u"ks:id"));
  w.WriteInt(42);
  w.EndElement();
  w.EndElement();
  ASSERT_TRUE(w.AddComment(u"views end"));
  ASSERT_TRUE(w.BeginElement(u"ks:note"));
  w.SetNodeText(u"1 < 2 & \"x\" \u20ac");
  w.EndElement();
  ASSERT_TRUE(w.BeginElement(u"plain", u""));  // an empty URI: no namespace
  w.EndElement();
  w.EndElement();
  EXPECT_EQ(Written("scene.xml"), Golden("scene.xml"));
}

TEST_F(XmlSerializerTest, IndentationStopsAtFiftyTabs) {
  VelXmlSerializer w(Out("deep.xml").c_str());
  w.BeginElement(u"r", nullptr);
  for (int i = 0; i < 52; ++i) w.BeginElement(u"d");
  for (int i = 0; i < 52; ++i) w.EndElement();
  w.EndElement();
  const std::string text = Written("deep.xml");
  EXPECT_EQ(text, Golden("deep.xml"));
  EXPECT_EQ(text.find(std::string(51, '\t')), std::string::npos);
  EXPECT_NE(text.find("\n" + std::string(50, '\t') + "<d>"), std::string::npos);
}

TEST_F(XmlSerializerTest, BaseIndentShiftsChildrenAndRootClose) {
  VelXmlSerializer w(2);
  ASSERT_TRUE(w.Reset(Out("based.xml").c_str()));
  w.BeginElement(u"r", nullptr);
  w.BeginElement(u"c");
  w.EndElement();
  w.EndElement();
  EXPECT_EQ(Written("based.xml"), Golden("based.xml"));
}

TEST_F(XmlSerializerTest, ChildJoinsParentOnlyWhenClosed) {
  VelXmlSerializer w;
  w.BeginElement(u"r", nullptr);
  auto root = w.GetCurrentElement();
  w.BeginElement(u"c");
  ks::ComPtr<IKsXmlNodeList> children;
  root->selectNodes(ks::Bstr(u"c"), children.Put());
  LONG n = -1;
  children->get_length(&n);
  EXPECT_EQ(n, 0);
  auto parent = w.EndElement();
  EXPECT_EQ(parent.Get(), root.Get());
  root->selectNodes(ks::Bstr(u"c"), children.Put());
  children->get_length(&n);
  EXPECT_EQ(n, 1);
}

TEST_F(XmlSerializerTest, FragmentWithoutPathIsAdoptedByAnotherWriter) {
  VelXmlSerializer fragment(3);
  fragment.BeginElement(u"ks:pmi", kNs);
  fragment.SetAttribute(u"id", u"7");
  fragment.BeginElement(u"ks:text");
  fragment.SetNodeText(u"t");
  fragment.EndElement();
  ks::ComPtr<IKsXmlNode> root = fragment.EndElement();
  ASSERT_TRUE(root);
  EXPECT_EQ(fs::directory_iterator(folder_), fs::directory_iterator());  // nothing saved

  VelXmlSerializer w(Out("host.xml").c_str());
  w.BeginElement(u"ks:scene", kNs);
  EXPECT_FALSE(w.AppendNode(nullptr));
  ASSERT_TRUE(w.AppendNode(root.Get()));
  w.EndElement();
  EXPECT_EQ(Written("host.xml"), Golden("host.xml"));
}

// Inside a fragment scope the fragment's nodes are built in the host's
// document and moved in, not copied; the file is the same either way, and
// writers made after the scope have their own document again.
TEST_F(XmlSerializerTest, FragmentWritersInAScopeBuildInItsDocument) {
  auto writeHost = [&](const char* name, bool scoped) {
    VelXmlSerializer host(Out(name).c_str());
    std::optional<ks::xml::FragmentScope> scope;
    if (scoped) scope.emplace(host.GetDocument().Get());
    host.BeginElement(u"ks:scene", kNs);
    ks::ComPtr<IKsXmlNode> fragment;
    {
      VelXmlSerializer part(1);
      part.BeginElement(u"ks:part", kNs);
      part.SetAttribute(u"n", u"1");
      part.BeginElement(u"ks:text");
      part.SetNodeText(u"t");
      part.EndElement();
      fragment = part.EndElement();
    }
    ks::ComPtr<IKsXmlDocument> owner;
    fragment->get_ownerDocument(owner.Put());
    EXPECT_EQ(owner.Get() == host.GetDocument().Get(), scoped);
    host.AppendNode(fragment.Get());
    ks::ComPtr<IKsXmlNode> parent;
    fragment->get_parentNode(parent.Put());
    EXPECT_EQ(parent.Get() == host.GetCurrentElement().Get(), scoped);  // moved, not copied
    host.EndElement();
  };
  writeHost("copied.xml", false);
  writeHost("moved.xml", true);
  EXPECT_EQ(Written("moved.xml"), Written("copied.xml"));
  EXPECT_NE(Written("moved.xml").find("<ks:part n=\"1\">"), std::string::npos);
  EXPECT_EQ(Written("moved.xml").find("xmlns:ks", Written("moved.xml").find("<ks:part")), std::string::npos);

  VelXmlSerializer host(Out("ended.xml").c_str());
  { ks::xml::FragmentScope ended(host.GetDocument().Get()); }
  VelXmlSerializer after(1);
  EXPECT_NE(after.GetDocument().Get(), host.GetDocument().Get());
}

TEST_F(XmlSerializerTest, LoadedDocumentIsPrunedAndExtended) {
  fs::copy_file(fs::path(KESTRANE_TEST_DATA_DIR) / "xml" / "loaded-input.xml", folder_ / "loaded.xml");
  VelXmlSerializer w;
  ASSERT_FALSE(w.Load(Out("missing.xml").c_str()));
  ASSERT_TRUE(w.Load(Out("loaded.xml").c_str()));
  ks::ComPtr<IKsXmlElement> root;
  w.GetDocument()->get_documentElement(root.Put());
  VelXmlSerializer::RemoveChildrenExcept(root.Get(), u"A");
  ASSERT_TRUE(w.SetCurrentElement(root.Get()));
  w.BeginElement(u"C");
  w.SetAttribute(u"new", u"1");
  w.EndElement();
  w.EndElement();
  EXPECT_EQ(Written("loaded.xml"), Golden("loaded-output.xml"));
}

TEST_F(XmlSerializerTest, CallsWithoutCurrentElementChangeNothing) {
  VelXmlSerializer w(Out("none.xml").c_str());
  EXPECT_FALSE(w.SetAttribute(u"a", u"b"));
  EXPECT_FALSE(w.SetNodeText(u"t"));
  EXPECT_FALSE(w.WriteInt(1));
  EXPECT_FALSE(w.AddComment(u"c"));
  EXPECT_FALSE(w.SetCurrentElement(nullptr));
  EXPECT_FALSE(w.EndElement());
  EXPECT_FALSE(fs::exists(folder_ / "none.xml"));
  // A text node is current: attributes need an element.
  w.BeginElement(u"r", nullptr);
  ks::ComPtr<IKsXmlNode> text;
  w.GetDocument()->createTextNode(ks::Bstr(u"x"), text.Put());
  w.SetCurrentElement(text.Get());
  EXPECT_FALSE(w.SetAttribute(u"a", u"b"));
}

// A node of another document made current takes the children begun in it
// as copies, and joins the element below as a copy, even when the writer
// held the last reference on its document.
TEST_F(XmlSerializerTest, NodeOfAnotherDocumentJoinsAsACopy) {
  VelXmlSerializer w(Out("foreign.xml").c_str());
  w.BeginElement(u"ks:r", kNs);
  {
    ks::ComPtr<IKsXmlDocument> other;
    ASSERT_EQ(KsXmlCreateDocument(other.Put()), S_OK);
    ks::ComPtr<IKsXmlElement> element;
    other->createElementNS(ks::Bstr(u"ks:f"), ks::Bstr(kNs), element.Put());
    element->setAttribute(ks::Bstr(u"n"), ks::Bstr(u"1"));
    ASSERT_TRUE(w.SetCurrentElement(element.Get()));
  }
  w.BeginElement(u"ks:c");
  w.SetNodeText(u"t");
  w.EndElement();
  w.EndElement();
  w.EndElement();
  const std::string written = Written("foreign.xml");
  // Made current, not begun: no indent before it.
  EXPECT_NE(written.find("<ks:r xmlns:ks=\"urn:orvane:kestrane\"><ks:f n=\"1\">\n\t\t<ks:c>t</ks:c></ks:f>\n</ks:r>\n"),
            std::string::npos)
      << written;
}

TEST_F(XmlSerializerTest, NumberWritesWithoutAnOpenElementLeaveTheDocumentAlone) {
  VelXmlSerializer w(Out("numbers.xml").c_str());
  auto text = [&] {
    ks::Bstr xml;
    w.GetDocument()->get_xml(xml.Out());
    return xml.Str();
  };
  const ks::wstring before = text();
  EXPECT_FALSE(w.WriteDouble(1.5));
  EXPECT_FALSE(w.WriteDouble2(1, 2));
  EXPECT_FALSE(w.WriteDouble3(0, -2.25, 1));
  EXPECT_FALSE(w.WriteDouble4(1, 2, 3, 4));
  EXPECT_EQ(text(), before);
  EXPECT_FALSE(fs::exists(folder_ / "numbers.xml"));
}

TEST_F(XmlSerializerTest, TooLongOrUnwritablePathThrowsInsteadOfCutting) {
  const ks::wstring longPath = Out("") + ks::wstring(300, u'x') + u".xml";
  VelXmlSerializer w(longPath.c_str());
  w.BeginElement(u"r", nullptr);
  try {
    w.EndElement();
    FAIL() << "expected a failure";
  } catch (const VelComError& e) {
    EXPECT_EQ(e.Error(), HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE));
  }
  VelXmlSerializer bad(u"/nonexistent-folder/x.xml");
  bad.BeginElement(u"r", nullptr);
  EXPECT_THROW(bad.EndElement(), VelComError);
}

TEST(XmlAttributeText, ReadsNamedAttributeOrEmpty) {
  VelXmlSerializer w;
  w.BeginElement(u"r", nullptr);
  w.SetAttribute(u"a", u"1");
  auto root = w.GetRootElement();
  EXPECT_EQ(GetXmlAttributeText(root.Get(), u"a"), u"1");
  EXPECT_EQ(GetXmlAttributeText(root.Get(), u"b"), u"");
  EXPECT_EQ(GetXmlAttributeText(nullptr, u"a"), u"");
}


// One rich fragment: namespaces declared, inherited, redeclared and
// dropped; every escape of texts and attribute values (characters past
// ASCII, a pair of surrogates and a lone one, a NUL ending a value);
// attributes set again, set after children and numbers; texts replaced,
// empty and appended; a comment; an inner fragment of each kind appended.
ks::ComPtr<IKsXmlNode> WriteRichFragment(VelXmlSerializer& w, IKsXmlNode* treeChild, IKsXmlNode* streamedChild) {
  const char16_t surrogates[] = {u'a', 0xD834, 0xDD1E, u'b', 0xDC00, u'c', 0};
  const char16_t withNul[] = {u'x', u'\0', u'y'};
  w.BeginElement(u"ks:root", kNs);
  w.SetAttribute(u"NAME", u"a&b<c>d\"e'f\tg\nh\ri \u00e9\u20ac");
  w.SetAttributeBstr(u"WIDE", ks::Bstr(surrogates));
  w.SetAttribute(u"EMPTY", u"");
  w.BeginElement(u"ks:inherits");
  w.SetNodeText(u"t&<>\r\n\t'\"\u00e9\u20ac");
  w.SetNodeTextBstr(ks::Bstr(surrogates));  // replaces the first text
  w.EndElement();
  w.BeginElement(u"plain", u"");
  w.SetAttributeInt(u"I", -2147483647 - 1);
  w.SetAttributeULong(u"U", 4294967295u);
  w.SetAttributeDouble(u"D", -0.000000004);
  w.SetAttributeDouble3(u"V", 1, 2.5, -3);
  w.SetAttributeInt(u"I", 12);  // set again: keeps its place
  w.BeginElement(u"EMPTYTEXT");
  w.SetNodeText(u"");
  w.EndElement();
  w.BeginElement(u"NULTEXT");
  w.SetNodeTextBstr(ks::Bstr(ks::wstring_view(withNul, 3)));
  w.EndElement();
  w.BeginElement(u"ADDED");
  w.AddText(u"");
  w.EndElement();
  w.BeginElement(u"NUMBERS");
  w.WriteInt(-7);
  w.WriteDouble(1e300);
  w.EndElement();
  w.BeginElement(u"D2");
  w.WriteDouble2(0.5, -0.25);
  w.EndElement();
  w.BeginElement(u"D4");
  w.WriteDouble4(1, 2, 3, 4);
  w.EndElement();
  w.SetAttributeBstr(u"AFTER", ks::Bstr(ks::wstring_view(withNul, 3)));  // after the children, cut at the NUL
  w.BeginElement(u"REPLACED");
  w.BeginElement(u"GONE");
  w.EndElement();
  w.SetNodeText(u"only this");
  w.EndElement();
  w.EndElement();
  w.BeginElement(u"other:x", u"urn:other");
  w.BeginElement(u"other:y", u"urn:other");  // declared above: not again
  w.BeginElement(u"other:z", u"urn:third");  // the same prefix, another namespace
  w.EndElement();
  w.EndElement();
  w.BeginElement(u"d", u"urn:default");
  w.BeginElement(u"e");
  w.EndElement();
  w.EndElement();
  w.EndElement();
  w.AddComment(u" a comment & <more> ");
  w.AppendNode(treeChild);
  w.AppendNode(streamedChild);
  w.AddText(u"\n");
  return w.CloseElement();
}

ks::ComPtr<IKsXmlNode> WriteChild(VelXmlSerializer& w) {
  w.BeginElement(u"CHILD");
  w.SetAttribute(u"Q", u"\"<&>\"");
  w.BeginElement(u"POINT");
  w.WriteDouble3(1, 2, 3);
  w.EndElement();
  return w.CloseElement();
}

std::u16string XmlOf(IKsXmlNode* node) {
  ks::Bstr xml;
  EXPECT_EQ(node->get_xml(xml.Out()), S_OK);
  return xml.Str();
}

// A streamed writer writes byte for byte the text of the tree the same calls
// build, also once that text is parsed back into nodes.
TEST_F(XmlSerializerTest, StreamedWriterWritesWhatTheTreeWriterBuilds) {
  VelXmlSerializer treeChildWriter(3), streamedChildWriter(3, VelXmlSerializer::Streamed{});
  ks::ComPtr<IKsXmlNode> treeChild = WriteChild(treeChildWriter), streamedChild = WriteChild(streamedChildWriter);
  ASSERT_TRUE(treeChild && streamedChild);
  EXPECT_EQ(XmlOf(streamedChild.Get()), XmlOf(treeChild.Get()));

  // The streamed one first: it splices the streamed child's markup, which
  // the tree then parses to append it.
  VelXmlSerializer tree(3), streamed(3, VelXmlSerializer::Streamed{});
  ks::ComPtr<IKsXmlNode> written = WriteRichFragment(streamed, treeChild.Get(), streamedChild.Get());
  ks::ComPtr<IKsXmlNode> built = WriteRichFragment(tree, treeChild.Get(), streamedChild.Get());
  ASSERT_TRUE(built && written);
  const std::u16string expected = XmlOf(built.Get());
  EXPECT_EQ(XmlOf(written.Get()), expected);
  EXPECT_NE(expected.find(u"&#xE9;&#x20AC;"), std::u16string::npos);  // the case the attributes escape
  EXPECT_EQ(expected.find(u"GONE"), std::u16string::npos);

  // Walked, the streamed element is its parsed tree, without a parent.
  ks::ComPtr<IKsXmlNode> inner, parent;
  ASSERT_EQ(written->selectSingleNode(ks::Bstr(u"plain/REPLACED"), inner.Put()), S_OK);
  ks::Bstr text;
  inner->get_text(text.Out());
  EXPECT_EQ(text.Str(), u"only this");
  EXPECT_EQ(written->get_parentNode(parent.Put()), S_FALSE);
  // The same text, but for the empty text node, which no parser keeps.
  std::u16string reparsed = expected;
  const size_t added = reparsed.find(u"<ADDED></ADDED>");
  ASSERT_NE(added, std::u16string::npos);
  reparsed.replace(added, 15, u"<ADDED/>");
  EXPECT_EQ(XmlOf(written.Get()), reparsed);
}

// Only the root closing hands a streamed writer's node back; what needs a
// tree before that is refused.
TEST_F(XmlSerializerTest, StreamedWriterHasNoNodesUntilItsRootCloses) {
  VelXmlSerializer w(0, VelXmlSerializer::Streamed{});
  EXPECT_FALSE(w.GetDocument());
  ASSERT_TRUE(w.BeginElement(u"ROOT"));
  EXPECT_FALSE(w.BeginElement(u"1bad"));  // its indent stays, as in a tree
  EXPECT_EQ(w.Depth(), 1);
  EXPECT_FALSE(w.GetCurrentElement());
  EXPECT_FALSE(w.SetCurrentElement(nullptr));
  EXPECT_FALSE(w.Load(u"/nonexistent.xml"));
  EXPECT_THROW(w.SetAttribute(u"xmlns:p", u"urn:p"), VelComError);
  EXPECT_THROW(w.SetAttribute(u"p:a", u"v"), VelComError);
  w.BeginElement(u"CHILD");
  EXPECT_FALSE(w.CloseElement());
  ks::ComPtr<IKsXmlNode> root = w.EndElement();
  ASSERT_TRUE(root);
  EXPECT_EQ(XmlOf(root.Get()), u"<ROOT>\n\t\n\t<CHILD/></ROOT>");
  EXPECT_FALSE(w.EndElement());
}

}  // namespace
