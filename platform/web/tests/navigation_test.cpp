// Pages as the browser loads them: XML through its stylesheet (relative,
// by file URL, in a folder whose name holds a quote), HTML, text, pages
// over http through the URL cache, and what it shows when a page cannot
// be read; the produced HTML as Chromium renders it.
#include "platform/web/src/page_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/base/wstr.h"
#include "platform/web/src/url_resolution.h"
#include "testing/environment_guard.h"
#include "testing/file_bytes.h"
#include "testing/loopback_http_server.h"
#include "testing/outside_readers.h"
#include "testing/scratch_folder.h"
#include "testing/test_data_dir.h"

namespace ks::web {
namespace {

// Loads pages with LoadPage, which hands back a finished page without a browser or a message loop,
// and checks its text, links, forms and markup. Fixed pages come from the test data folder; the
// others are written to a scratch folder or served by a local HTTP server just before the load. A
// load that fails also yields a page, which carries the URL asked for and a message. The last test
// gives the produced HTML to Chromium as an independent reader.
std::string DataFile(const char* name) { return std::string(KESTRANE_TEST_DATA_DIR) + "/pages/" + name; }
std::u16string DataUrl(const char* name) { return FileUrlOfPath(ToUtf16(DataFile(name))); }

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before a page is loaded from it. The folder must exist already, since a stream creates none.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Turns <a>rel</a> into the text "Value rel", a line feed and "next": the paragraph and the link
// land on separate lines. The relative link shows which address the page resolves against.
constexpr char kSmallStylesheet[] =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'><xsl:output method='html'/>"
    "<xsl:template match='/'><html><body><p>Value <xsl:value-of select='/a'/></p>"
    "<a href='next.xml'>next</a></body></html></xsl:template></xsl:stylesheet>";

TEST(WebNavigationPages, XmlIsTransformedByItsStylesheetAndParsedAsHtml) {
  const auto page = LoadPage(DataUrl("options.xml"));
  // The page keeps the URL of the XML, not that of the stylesheet which produced its markup.
  EXPECT_EQ(page->Url(), DataUrl("options.xml"));
  EXPECT_EQ(page->Title(), u"Viewer options");
  const std::vector<Link> links = page->Links();
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].url, u"KSPro:GoViewerOptions");
  // The start of this URL depends on where the test data lies, so only its end is compared. The
  // blank in the file name has become %20.
  EXPECT_TRUE(links[1].url.ends_with(u"/pages/other%20page.xml")) << ToUtf8(links[1].url);
  const std::vector<Form> forms = page->Forms();
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0].action, u"KSPro:Save3DViewerOptions");
  EXPECT_EQ(Page::FormQuery(forms[0]), u"Units=Millimeters&DecimalPlaces=2&AutoZoom=true");
  EXPECT_NE(page->Text().find(u"Name: Caf\u00e9 & \"quotes\""), std::u16string::npos);
  EXPECT_NE(page->Html().find("document.title = 'ran'"), std::string::npos);
  EXPECT_EQ(page->Title(), u"Viewer options") << "the page's script is kept as text and never run";
}

TEST(WebNavigationPages, StylesheetsByFileUrlInFoldersWithQuotesAndBlanks) {
  ks::testing::ScratchFolder dir;
  std::filesystem::create_directories(dir.File("it's here"));
  Write(dir.File("it's here/page style.xslt"), kSmallStylesheet);
  // The file URL leaves the apostrophe as it is and encodes the blanks, so the instruction below
  // has to put it in double quotes.
  const std::u16string href = FileUrlOfPath(ToUtf16(dir.File("it's here/page style.xslt")));
  Write(dir.File("by-url.xml"), "<?xml version='1.0'?><?xml-stylesheet type=\"text/xsl\" href=\"" + ToUtf8(href) +
                                    "\"?><a>by url</a>");
  // Here the href stands in single quotes, so the apostrophe is written as &apos;. The loader has
  // to undo that and the %20 to get from "it&apos;s%20here/page%20style.xslt" to the folder "it's
  // here" beside the XML.
  Write(dir.File("relative.xml"),
        "<?xml version='1.0'?><?xml-stylesheet href='it&apos;s%20here/page%20style.xslt' type='text/xsl'?><a>rel</a>");
  EXPECT_EQ(LoadPage(FileUrlOfPath(dir.Wide("by-url.xml")))->Text(), u"Value by url\nnext");
  EXPECT_EQ(LoadPage(FileUrlOfPath(dir.Wide("relative.xml")))->Text(), u"Value rel\nnext");
}

TEST(WebNavigationPages, WhatCannotBeShownSaysWhyUnderTheUrlAskedFor) {
  ks::testing::ScratchFolder dir;
  Write(dir.File("no-style.xml"), "<?xml version='1.0'?><?xml-stylesheet type='text/xsl' href='gone.xslt'?><a/>");
  Write(dir.File("broken.xml"), "<?xml version='1.0'?><a><b></a>");
  // Uses the malformed broken.xml as the stylesheet, so a stylesheet that exists but does not
  // parse is reported like one that is absent.
  Write(dir.File("bad-style.xml"), "<?xml version='1.0'?><?xml-stylesheet type='text/xsl' href='broken.xml'?><a/>");
  // Well-formed XML without a stylesheet is shown as its own markup, which is why the expected
  // text still holds &amp; and the tags.
  Write(dir.File("plain.xml"), "<?xml version='1.0'?><a>x &amp; y</a>");
  // Each row pairs an address with a fragment of the text shown for it; a fragment suffices
  // because the messages may also carry paths that differ from run to run.
  const struct {
    std::u16string url;
    std::u16string shows;
  } cases[] = {
      {FileUrlOfPath(dir.Wide("no-style.xml")), u"gone.xslt does not load"},
      {FileUrlOfPath(dir.Wide("broken.xml")), u"does not parse"},
      {FileUrlOfPath(dir.Wide("bad-style.xml")), u"does not load"},
      {FileUrlOfPath(dir.Wide("missing.html")), u"cannot be read"},
      {FileUrlOfPath(dir.Wide("plain.xml")), u"<a>x &amp; y</a>"},
      {u"kspro:GoViewerOptions", u"not shown here"},
      {u"about:blank", u""},
  };
  for (const auto& c : cases) {
    const auto page = LoadPage(c.url);
    EXPECT_EQ(page->Url(), c.url);
    EXPECT_NE(page->Text().find(c.shows), std::u16string::npos) << ToUtf8(c.url) << ": " << ToUtf8(page->Text());
  }
}

TEST(WebNavigationPages, TextAndPicturesAreShownAsWritten) {
  // A text file is not parsed as HTML: "<text>" and "&" come through as characters and the line
  // feed is kept.
  EXPECT_EQ(LoadPage(DataUrl("notes.txt"))->Text(), u"plain <text> & more\nsecond line");
  ks::testing::ScratchFolder dir;
  // These bytes are no picture, so the <img> page must be made without decoding them.
  Write(dir.File("a.png"), "not really");
  EXPECT_NE(LoadPage(FileUrlOfPath(dir.Wide("a.png")))->Html().find("<img src=\"file://"), std::string::npos);
}

TEST(WebNavigationPages, HttpPagesComeThroughTheUrlCacheWithTheirStylesheet) {
  ks::testing::ScratchFolder dir;
  // Has to be set before the first http load, so that the downloads are cached in the scratch
  // folder and not in the user's own cache.
  ks::testing::EnvironmentGuard cache("XDG_CACHE_HOME", dir.File("cache").c_str());
  ks::testing::LoopbackHttpServer server;
  // The relative href resolves against the page's address, so s.xslt is asked for at
  // /pages/s.xslt, the route added next.
  server.Add("/pages/a.xml", ks::testing::HttpRoute::Ok(
                                 "<?xml version='1.0'?><?xml-stylesheet type='text/xsl' href='s.xslt'?><a>web</a>"));
  server.Add("/pages/s.xslt", ks::testing::HttpRoute::Ok(kSmallStylesheet));
  const std::u16string url = ToUtf16(server.Url("/pages/a.xml"));
  const auto page = LoadPage(url);
  EXPECT_EQ(page->Text(), u"Value web\nnext");
  EXPECT_EQ(page->Links()[0].url, ToUtf16(server.Url("/pages/next.xml")));
  EXPECT_NE(LoadPage(ToUtf16(server.Url("/missing")))->Text().find(u"could not be downloaded"), std::u16string::npos);
}

TEST(WebNavigationPages, PathsBecomeFileUrls) {
  // Blanks around the path are dropped, while the one inside it becomes %20.
  EXPECT_EQ(NavigationUrl(u"  /data/a b.xml "), u"file:///data/a%20b.xml");
  EXPECT_EQ(NavigationUrl(u"http://h/x"), u"http://h/x");
  EXPECT_EQ(NavigationUrl(u""), u"about:blank");
  // The rest of this URL depends on the current folder, so just its start is checked.
  EXPECT_TRUE(NavigationUrl(u"rel.xml").starts_with(u"file:///")) << "taken from the current folder";
}

TEST(WebNavigationPages, ChromiumRendersTheProducedPageWithItsLinksAndForm) {
  if (!ks::testing::HaveTool("chromium")) GTEST_SKIP() << "Chromium is not installed";
  ks::testing::ScratchFolder dir;
  const auto page = LoadPage(DataUrl("options.xml"));
  // Chromium gets the produced HTML and not the XML, so it applies no stylesheet of its own.
  Write(dir.File("page.html"), page->Html());
  const ks::testing::ReaderRun run = ks::testing::ChromiumDumpDom(dir.File("page.html"), dir.File());
  ASSERT_TRUE(run.ok) << run.log;
  const std::string dom = ks::testing::FileBytes(run.output);
  // The dump is compared as bytes, hence the two UTF-8 bytes C3 A9 for the accented letter.
  // Attributes are sought in double quotes, the way Chromium writes them.
  for (const char* expected : {"<h1>Viewer options</h1>", "href=\"KSPro:GoViewerOptions\"",
                               "action=\"KSPro:Save3DViewerOptions\"", "name=\"DecimalPlaces\"", "Caf\xc3\xa9"})
    EXPECT_NE(dom.find(expected), std::string::npos) << expected << " in " << dom;
}

}  // namespace
}  // namespace ks::web
