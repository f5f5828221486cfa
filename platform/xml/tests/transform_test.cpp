// The second document interface: XSLT through transformNode (with its
// refusals) and the parse error's column.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/com/comptr.h"
#include "platform/xml/dom.h"
#include "testing/file_bytes.h"
#include "testing/loopback_http_server.h"
#include "testing/scratch_folder.h"
#include "testing/vtable_slots.h"

namespace {

using ks::Bstr;
using ks::ComPtr;

// The results of loadXML are left unchecked on purpose of use: tests below pass empty and
// malformed text and need the document all the same.
ComPtr<IKsXmlDocument2> Parsed(const char16_t* text) {
  ComPtr<IKsXmlDocument> doc;
  EXPECT_EQ(KsXmlCreateDocument(doc.Put()), S_OK);
  VARIANT_BOOL ok = VARIANT_FALSE;
  doc->loadXML(Bstr(text), &ok);
  return doc.As<IKsXmlDocument2>();
}

// Takes over the string and frees it, so the caller must not use or free b afterwards.
std::string Utf8(BSTR b) {
  std::string s = ks::ToUtf8(ks::BstrView(b));
  SysFreeString(b);
  return s;
}

// xsltproc's output for the same two texts, as files.
std::string XsltprocOutput(const ks::testing::ScratchFolder& dir, const std::string& style, const std::string& doc) {
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // before xsltproc reads them.
  std::ofstream(dir.File("s.xsl")) << style;
  std::ofstream(dir.File("d.xml")) << doc;
  const std::string command = "xsltproc '" + dir.File("s.xsl") + "' '" + dir.File("d.xml") + "' > '" +
                              dir.File("out.txt") + "'";
  // A failed run is recorded but does not stop here; the comparison in the caller then works on
  // whatever out.txt holds.
  EXPECT_EQ(std::system(command.c_str()), 0) << "xsltproc (scripts/install-deps) is needed";
  return ks::testing::FileBytes(dir.File("out.txt"));
}

// The html output method has its own rules, such as an img without a closing slash and escaped URI
// attributes, which gives the comparison with xsltproc something to differ on.
constexpr char kStyle[] =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' xmlns:b='urn:b'>"
    "<xsl:output method='html'/>"
    "<xsl:template match='/b:MAIN'><div id='ksdbody'><a href='{b:MODEL}'><xsl:value-of select='b:MODEL'/></a>"
    "<img src='{b:BANNER}'/></div></xsl:template></xsl:stylesheet>";
constexpr char kDoc[] =
    "<b:MAIN xmlns:b='urn:b'><b:MODEL><![CDATA[http://h/a b.3D?x=1&y=]]>]]&gt;</b:MODEL>"
    "<b:BANNER>pic.png</b:BANNER></b:MAIN>";

TEST(XmlTransform, TheOutputIsXsltprocs) {
  ks::testing::ScratchFolder dir;
  const auto style = Parsed(ks::ToUtf16(kStyle).c_str());
  const auto doc = Parsed(ks::ToUtf16(kDoc).c_str());
  BSTR out = nullptr;
  ASSERT_EQ(doc->transformNode(style.Get(), &out), S_OK);
  EXPECT_EQ(Utf8(out), XsltprocOutput(dir, kStyle, kDoc));
}

// One stylesheet writes a file through the exsl:document extension, the other reads a URL through
// document(). Each must fail the whole transform and leave the output null.
TEST(XmlTransform, StylesheetsNeitherWriteNorReachTheNetwork) {
  ks::testing::ScratchFolder dir;
  ks::testing::LoopbackHttpServer server;
  const std::string writes =
      "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
      "xmlns:exsl='http://exslt.org/common' extension-element-prefixes='exsl'>"
      "<xsl:template match='/'><exsl:document href='" + dir.File("written.txt") +
      "' method='text'>x</exsl:document></xsl:template></xsl:stylesheet>";
  const std::string fetches =
      "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
      "<xsl:template match='/'><xsl:value-of select=\"document('" + server.Url("/x.xml") +
      "')\"/></xsl:template></xsl:stylesheet>";
  const auto doc = Parsed(u"<a/>");
  for (const std::string& text : {writes, fetches}) {
    BSTR out = nullptr;
    EXPECT_EQ(doc->transformNode(Parsed(ks::ToUtf16(text).c_str()).Get(), &out), E_FAIL) << text;
    EXPECT_EQ(out, nullptr);
  }
  // The error code alone would not show that nothing happened before the failure, so the file and
  // the server's hit count are looked at too.
  EXPECT_FALSE(std::filesystem::exists(dir.File("written.txt")));
  EXPECT_EQ(server.Hits("/x.xml"), 0);
}

// Here document() reads a local file and the transform succeeds; what must not happen is that the
// external entity in that file brings in the text of secret.txt.
TEST(XmlTransform, DocumentsTheStylesheetReadsExpandNoEntities) {
  ks::testing::ScratchFolder dir;
  std::ofstream(dir.File("secret.txt")) << "SECRET";
  std::ofstream(dir.File("read.xml")) << "<!DOCTYPE r [<!ENTITY e SYSTEM 'file://" << dir.File("secret.txt")
                                      << "'>]><r>[&e;]</r>";
  const std::string text = "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                           "<xsl:output method='text'/><xsl:template match='/'><xsl:value-of select=\"document('" +
                           dir.File("read.xml") + "')\"/></xsl:template></xsl:stylesheet>";
  BSTR out = nullptr;
  ASSERT_EQ(Parsed(u"<a/>")->transformNode(Parsed(ks::ToUtf16(text).c_str()).Get(), &out), S_OK);
  const std::string result = Utf8(out);
  // Only the absence of the text is checked, not what stands in place of the entity.
  EXPECT_EQ(result.find("SECRET"), std::string::npos) << result;
}

// An empty document is refused as a stylesheet, yet as the source of a valid stylesheet it gives
// S_OK and an empty string.
TEST(XmlTransform, BadStylesheetsAreRefusedAndAnEmptyDocumentGivesNothing) {
  const auto doc = Parsed(u"<a/>");
  BSTR out = nullptr;
  EXPECT_EQ(doc->transformNode(nullptr, &out), E_INVALIDARG);
  EXPECT_EQ(doc->transformNode(Parsed(u"<not-a-stylesheet/>").Get(), &out), E_INVALIDARG);
  EXPECT_EQ(doc->transformNode(Parsed(u"").Get(), &out), E_INVALIDARG);
  // A null output pointer gives E_POINTER, although the document passed as the stylesheet is not
  // one either.
  EXPECT_EQ(doc->transformNode(doc.Get(), nullptr), E_POINTER);
  ASSERT_EQ(Parsed(u"")->transformNode(Parsed(ks::ToUtf16(kStyle).c_str()).Get(), &out), S_OK);
  EXPECT_EQ(Utf8(out), "");
}

TEST(XmlTransform, TheParseErrorHasItsColumnAndTheFirstInterfaceKeepsItsSlots) {
  // The mismatch is on the second line: b opens at column 3 and the wrong end tag follows it,
  // hence a column beyond 3.
  const auto doc = Parsed(u"<a>\n  <b></a>");
  LONG line = 0, column = 0;
  BSTR reason = nullptr;
  ASSERT_EQ(doc->getParseErrorPosition(&line, &column, &reason), S_OK);
  EXPECT_EQ(line, 2);
  EXPECT_GT(column, 3);
  EXPECT_FALSE(Utf8(reason).empty());
  // After a good parse the result is S_FALSE and the column is set back to 0 from the earlier
  // value; a null reason is accepted.
  ASSERT_EQ(Parsed(u"<a/>")->getParseErrorPosition(&line, &column, nullptr), S_FALSE);
  EXPECT_EQ(column, 0);
  // The first method of the second interface must directly follow loadStream in the vtable, so
  // that callers of the first interface still find their methods in the same slots.
  EXPECT_EQ(ks::testing::VtableSlot(&IKsXmlDocument2::getParseErrorPosition),
            ks::testing::VtableSlot(&IKsXmlDocument::loadStream) + 1);
}

}  // namespace
