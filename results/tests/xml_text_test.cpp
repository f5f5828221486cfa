#include "results/src/xml_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kserr {
namespace {

std::string Nested(const std::string& name, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<" + name + ">";
  for (int i = 0; i < depth; ++i) text += "</" + name + ">";
  return text;
}

TEST(XmlTextTest, MalformedTextGivesAnErrorWithItsReason) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"not xml", "File Published successfully"},
      {"truncated element", "<KSRESULT Success=\"1\" File"},
      {"truncated child", "<KSRESULT Success=\"1\"><KSERROR Code=\"1\">text"},
      {"mismatched tags", "<KSRESULT><KSERROR></KSRESULT></KSERROR>"},
      {"two roots", "<KSERROR/><KSERROR/>"},
      {"bad attribute", "<KSERROR Code=1/>"},
      {"undefined entity", "<KSERROR>&bogus;</KSERROR>"},
      {"entity expansion",
       "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><r>&b;</r>"},
      {"external entity", "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>"},
      {"nesting too deep", Nested("a", 300)},
  };
  for (const auto& c : cases) {
    XmlParseError error;
    EXPECT_FALSE(ParseXmlText(c.text, {}, &error)) << c.name;
    EXPECT_FALSE(error.message.empty()) << c.name;
  }
}

TEST(XmlTextTest, ReportsTheLineOfTheFault) {
  XmlParseError error;
  ASSERT_FALSE(ParseXmlText("<KSRESULT>\n<KSERROR>\n</KSRESULT>", {}, &error));
  EXPECT_EQ(error.line, 3);
  EXPECT_EQ(error.Describe().rfind("line 3: ", 0), 0u) << error.Describe();
}

TEST(XmlTextTest, LeavesCarryTheirTextAndOtherElementsTheirChildren) {
  XmlParseError error;
  const auto root = ParseXmlText(
      "<R a=\"1\"> <!-- note --><KSERROR Code=\"2\">one <b>two</b> &amp; three</KSERROR><S><KSERROR>x</KSERROR></S></R>",
      {"KSERROR"}, &error);
  ASSERT_TRUE(root) << error.Describe();
  ASSERT_EQ(root->children.size(), 2u);
  EXPECT_EQ(*root->Attribute("a"), "1");
  EXPECT_EQ(root->Attribute("b"), nullptr);
  const XmlElement& leaf = root->children[0];
  EXPECT_EQ(leaf.text, "one two & three");
  EXPECT_TRUE(leaf.children.empty());
  EXPECT_EQ(root->children[1].children.at(0).text, "x");
  EXPECT_EQ(root->text, " one two & threex");  // the document element's text keeps its blanks
}

TEST(XmlTextTest, WrittenTextReadsBackToTheSameValues) {
  XmlElement element{"KSERROR",
                     {{"Title", "say \"hi\" & <bye>\n\ttab"}, {"ModuleName", "Caf\xC3\xA9 \xF0\x9F\x99\x82"}},
                     "a < b && c > d\r\nend",
                     {}};
  const auto text = WriteXmlText(element);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->find("<?xml"), std::string::npos);
  XmlParseError error;
  const auto back = ParseXmlText(*text, {}, &error);
  ASSERT_TRUE(back) << error.Describe();
  EXPECT_EQ(back->attributes, element.attributes);
  EXPECT_EQ(back->text, element.text);
}

TEST(XmlTextTest, CharactersXmlCannotCarryAreReplacedSoTheTextStaysReadable) {
  const auto text = WriteXmlText({"E", {{"A", std::string("x\x01y", 3)}}, std::string("p\0q", 3), {}});
  ASSERT_TRUE(text);
  XmlParseError error;
  const auto back = ParseXmlText(*text, {}, &error);
  ASSERT_TRUE(back) << error.Describe();
  EXPECT_EQ(*back->Attribute("A"), "x\xEF\xBF\xBDy");
  EXPECT_EQ(back->text, "p\xEF\xBF\xBDq");
}

}  // namespace
}  // namespace kserr
