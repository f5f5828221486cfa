// The XML forms of results and errors: golden texts, round trips, reading
// text from outside, and elements built in a caller's DOM document.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/com/errorinfo.h"
#include "platform/xml/dom.h"
#include "results/src/result_xml_writer.h"
#include "results/src/xml_text.h"
#include "results/tests/test_support.h"

namespace kserr::testing {
namespace {

ks::ComPtr<IKSResult> NamedResult(const OLECHAR* file) {
  auto result = NewResult();
  result->put_UserName(ks::Bstr(u"tester"));
  if (file) result->put_ProcessedFileName(ks::Bstr(file));
  return result;
}

// A batch: its own failure, a sub-result with a warning and a failed one.
ks::ComPtr<IKSResult> BatchResult() {
  auto batch = NamedResult(u"C:\\batch\\job.lst");
  batch->put_PublishingHost(ks::Bstr(u"srv01"));
  batch->put_ProcessTime(1250);
  batch->put_StorageSize(4096);
  batch->put_SizeModelIn(100);
  batch->put_SizeModelOut(80);
  batch->AddError(NewError({.code = static_cast<INT>(0xC0050001u),
                            .type = 1,
                            .moduleName = u"Importer Manager",
                            .title = u"Import failed",
                            .description = u"Cannot read \"part.prt\" <line 3> & more"})
                      .Get());
  auto warned = NamedResult(u"C:\\data\\part.prt");
  warned->put_ProcessTime(500);
  warned->AddError(NewError({.code = 7, .type = 2, .description = u"Units assumed: mm"}).Get());
  batch->AddResult(warned.Get());
  auto failed = NamedResult(u"/models/gear\u00E9.stp");
  failed->AddError(NewError({.code = 3, .type = 1, .moduleName = u"Transmute.exe", .title = u"Conversion",
                             .description = u"Timeout"})
                       .Get());
  batch->AddResult(failed.Get());
  return batch;
}

XmlElement TreeOf(const std::string& text) {
  XmlParseError error;
  const auto tree = ParseXmlText(text, {"KSERROR"}, &error);
  EXPECT_TRUE(tree) << error.Describe();
  return tree.value_or(XmlElement{});
}

HRESULT ReadInto(IKSResult* result, const std::string& text) {
  return result->SetResultXmlText(ks::Bstr::FromUtf8(text));
}

class ResultXmlTest : public FixedDate {};

TEST_F(ResultXmlTest, WritesTheGoldenTexts) {
  EXPECT_TRUE(ks::testing::MatchesGolden(XmlOf(NamedResult(nullptr).Get()), GoldenPath("new_result.xml")));
  EXPECT_TRUE(ks::testing::MatchesGolden(XmlOf(BatchResult().Get()), GoldenPath("batch_result.xml")));
}

TEST_F(ResultXmlTest, NestedResultsRoundTripByteForByte) {
  const std::string golden = ReadGolden("batch_result.xml");
  auto back = NewResult();
  ASSERT_EQ(ReadInto(back.Get(), golden), S_OK);
  EXPECT_EQ(XmlOf(back.Get()), golden);
  EXPECT_EQ(SuccessOf(back.Get()), 3);
  LONG files = 0;
  back->get_ProcessedFiles(&files);
  EXPECT_EQ(files, 2);
}

TEST_F(ResultXmlTest, ReadTotalsBecomeOwnSizesSoNestedSizesCountAgain) {
  auto parent = NewResult();
  parent->put_SizeModelIn(10);
  auto child = NewResult();
  child->put_SizeModelIn(4);
  parent->AddResult(child.Get());
  auto back = NewResult();
  ASSERT_EQ(ReadInto(back.Get(), XmlOf(parent.Get())), S_OK);
  LONG size = 0;
  back->get_SizeModelIn(&size);
  EXPECT_EQ(size, 18);  // written total 14 + the sub-result's 4
}

TEST_F(ResultXmlTest, TotalsBeyondThirtyTwoBitsTravelWhole) {
  auto parent = NewResult();
  for (int i = 0; i < 2; ++i) {
    auto child = NewResult();
    child->put_SizeModelIn(INT_MAX);
    parent->AddResult(child.Get());
  }
  const std::string text = XmlOf(parent.Get());
  EXPECT_NE(text.find("TotalModelSizeIn=\"4294967294\""), std::string::npos) << text;
  EXPECT_NE(text.find("AvgModelSizeIn=\"2147483648.000\""), std::string::npos) << text;
  auto back = NewResult();
  ASSERT_EQ(ReadInto(back.Get(), text), S_OK);
  EXPECT_NE(XmlOf(back.Get()).find("TotalModelSizeIn=\"8589934588\""), std::string::npos);
}

TEST(ResultXmlFileTest, TheFileAttributeIsTheNamePart) {
  const struct {
    std::u16string path;
    std::u16string name;
  } cases[] = {{u"C:\\data\\part.prt", u"part.prt"},
               {u"part.prt", u"part.prt"},
               {u"/home/u/gear.stp", u"gear.stp"},
               {u"C:\\data\\", u""}};
  for (const auto& c : cases) EXPECT_EQ(FileNamePart(c.path), c.name);
}

TEST_F(ResultXmlTest, ReadingKeepsFailureAndAddsToTheList) {
  auto result = NewResult();
  ASSERT_EQ(ReadInto(result.Get(), "<KSRESULT Success=\"3\" FilesProcessed=\"999999\" Succeeded=\"-4\">"
                                   "<KSERROR Code=\"4\" Type=\"2\">w</KSERROR>"
                                   "<!-- note --> <UNKNOWN><KSERROR Type=\"1\"/></UNKNOWN></KSRESULT>"),
            S_OK);
  EXPECT_EQ(SuccessOf(result.Get()), 3);
  LONG files = -1, count = -1;
  result->get_ProcessedFiles(&files);
  ks::ComPtr<IKSErrors> list;
  result->get_Errors(&list);
  list->get_Count(&count);
  EXPECT_EQ(files, 0);  // counts in the text are not trusted
  EXPECT_EQ(count, 1);
  ASSERT_EQ(ReadInto(result.Get(), "<KSRESULT><KSERROR Type=\"2\"/></KSRESULT>"), S_OK);
  EXPECT_EQ(SuccessOf(result.Get()), 0) << "a missing Success reads as 0, and a warning only lifts 1";
  list->get_Count(&count);
  EXPECT_EQ(count, 2) << "not reset first";
  ks::Bstr user;
  result->get_UserName(user.Out());
  EXPECT_FALSE(user.IsNull()) << "a missing string attribute leaves the field";
}

TEST_F(ResultXmlTest, MalformedOrTruncatedTextChangesNothingAndSaysWhy) {
  const std::string golden = ReadGolden("batch_result.xml");
  const std::string texts[] = {
      golden.substr(0, golden.size() / 2),
      golden.substr(0, golden.size() - 3),
      "",
      "File Published successfully",
      "<KSRESULT Success=\"1\"><KSERROR></KSRESULT>",
      "<!DOCTYPE KSRESULT [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><KSRESULT Success=\"3\">&e;</KSRESULT>",
  };
  for (const auto& text : texts) {
    auto result = BatchResult();
    const std::string before = XmlOf(result.Get());
    EXPECT_EQ(ReadInto(result.Get(), text), S_FALSE) << text;
    EXPECT_EQ(XmlOf(result.Get()), before) << text;
    ks::ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, &info), S_OK) << text;
    ks::Bstr description;
    info->GetDescription(description.Out());
    EXPECT_NE(description.Utf8().find("cannot be read"), std::string::npos) << description.Utf8();
  }
  auto error = NewError({.code = 5});
  EXPECT_EQ(error->SetErrorXmlText(ks::Bstr(u"<KSERROR Code=\"9\"")), S_FALSE);
  INT code = 0;
  error->get_Code(&code);
  EXPECT_EQ(code, 5);
  EXPECT_EQ(NewResult()->AddXmlResult(nullptr), S_FALSE);
}

TEST_F(ResultXmlTest, DeepNestingReadsUpToTheParserLimit) {
  auto text = [](int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<KSSTORAGERESULT Success=\"1\">";
    for (int i = 0; i < depth; ++i) s += "</KSSTORAGERESULT>";
    return s;
  };
  auto deep = NewResult();
  ASSERT_EQ(ReadInto(deep.Get(), text(200)), S_OK);
  LONG files = 0;
  deep->get_ProcessedFiles(&files);
  EXPECT_EQ(files, 1);
  EXPECT_EQ(ReadInto(NewResult().Get(), text(5000)), S_FALSE);
}

TEST(ErrorXmlTest, ReadsAnErrorFromAnyRootElement) {
  auto error = NewError({.code = 1, .type = 1, .moduleName = u"old"});
  ASSERT_EQ(error->SetErrorXmlText(ks::Bstr(u"<Anything Code=\"-12x\" Type=\"2\" Title=\"T\">one <b>two</b></Anything>")),
            S_OK);
  INT code = 0, type = 0;
  ks::Bstr module, title, description;
  error->get_Code(&code);
  error->get_Type(&type);
  error->get_ModuleName(module.Out());
  error->get_Title(title.Out());
  error->get_Description(description.Out());
  EXPECT_EQ(code, -12);
  EXPECT_EQ(type, 2);
  EXPECT_TRUE(module.IsNull()) << "a missing attribute leaves the string unset";
  EXPECT_EQ(title.Str(), u"T");
  EXPECT_EQ(description.Str(), u"one two");
}

TEST(ErrorXmlTest, AddXmlResultAddsEachListedError) {
  auto result = NewResult();
  ASSERT_EQ(result->AddXmlResult(ks::Bstr(u"<Errors>"
                                          "<E Code=\"5\" Type=\"2\" ModuleName=\"M\" Title=\"T\" Description=\"D\"/>"
                                          "<!-- skipped --> text "
                                          "<E Code=\"6\" Type=\"1\"/><Other Code=\"x\"/></Errors>")),
            S_OK);
  EXPECT_EQ(SuccessOf(result.Get()), 3);
  ks::ComPtr<IKSErrors> list;
  result->get_Errors(&list);
  LONG count = 0;
  list->get_Count(&count);
  ASSERT_EQ(count, 3);
  ks::ComPtr<IUnknown> item;
  list->Item(0, &item);
  auto first = item.As<IKSError>();
  ASSERT_TRUE(first);
  ks::Bstr description;
  first->get_Description(description.Out());
  EXPECT_EQ(description.Str(), u"D");
}

// The element tree of a node built in a caller's DOM document.
XmlElement TreeOfDomNode(IUnknown* node) {
  auto element = ks::ComPtr<IUnknown>(node).As<IKsXmlElement>();
  EXPECT_TRUE(element);
  if (!element) return {};
  ks::Bstr xml;
  EXPECT_EQ(element->get_xml(xml.Out()), S_OK);
  return TreeOf(xml.Utf8());
}

TEST_F(ResultXmlTest, GetXmlNodeBuildsAnUnattachedElementInTheCallersDocument) {
  ks::ComPtr<IKsXmlDocument> doc;
  ASSERT_EQ(KsXmlCreateDocument(&doc), S_OK);
  auto batch = BatchResult();
  ks::ComPtr<IUnknown> node;
  ASSERT_EQ(batch->GetXmlNode(doc.Get(), &node), S_OK);
  ASSERT_TRUE(node);
  ks::ComPtr<IKsXmlElement> root;
  EXPECT_EQ(doc->get_documentElement(&root), S_FALSE);
  EXPECT_EQ(TreeOfDomNode(node.Get()), TreeOf(ReadGolden("batch_result.xml")));

  auto error = NewError({.code = 2, .description = u"only text"});
  ASSERT_EQ(error->GetXmlNode(doc.Get(), &node), S_OK);
  EXPECT_EQ(TreeOfDomNode(node.Get()), TreeOf("<KSERROR Code=\"2\" Type=\"1\">only text</KSERROR>"));
}

TEST(ErrorXmlTest, GetXmlNodeWithoutADocumentGivesNoNode) {
  auto error = NewError({});
  auto notADocument = NewResult();
  for (IUnknown* father : {static_cast<IUnknown*>(nullptr), static_cast<IUnknown*>(notADocument.Get())}) {
    ks::ComPtr<IUnknown> node;
    EXPECT_EQ(error->GetXmlNode(father, &node), S_OK);
    EXPECT_FALSE(node);
    EXPECT_EQ(notADocument->GetXmlNode(father, &node), S_OK);
    EXPECT_FALSE(node);
  }
}

}  // namespace
}  // namespace kserr::testing
