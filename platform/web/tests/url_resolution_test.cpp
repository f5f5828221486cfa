// Links resolved as a browser resolves them, file URLs of local paths and
// back, and form data.
#include "platform/web/src/url_resolution.h"

#include <gtest/gtest.h>

#include "platform/base/wstr.h"

namespace ks::web {
namespace {

// Checks the functions that turn text into addresses and back; they work on strings, so the paths
// and hosts named need not exist. References are resolved against a base, local paths make a round
// trip through file URLs, and form data has its own encoding. The two encodings differ: a blank is
// %20 in an address and + in form data.
TEST(WebNavigationUrls, ReferencesResolveAsABrowserResolvesThem) {
  // Taking "../img/b c.jpg" from /data/pages/a.xml drops a.xml, then pages, and gives
  // /data/img/b%20c.jpg. An existing %20 is not encoded again, and backslashes count as slashes.
  // "#top" replaces only the fragment, so the query ?x stays. A base of about:blank has no folder,
  // so the reference comes back unchanged.
  const struct {
    std::u16string base, href, expected;
  } cases[] = {
      {u"file:///data/pages/a.xml", u"b.xml", u"file:///data/pages/b.xml"},
      {u"file:///data/pages/a.xml", u"../img/b c.jpg", u"file:///data/img/b%20c.jpg"},
      {u"file:///data/pages/a.xml", u"/abs/x.3D", u"file:///abs/x.3D"},
      {u"file:///data/pages/a.xml", u"  sub\\deep\\x.xml\n", u"file:///data/pages/sub/deep/x.xml"},
      {u"file:///data/pages/a.xml", u"caf\u00e9.xml", u"file:///data/pages/caf%C3%A9.xml"},
      {u"file:///data/pages/a.xml", u"x%20y.xml", u"file:///data/pages/x%20y.xml"},
      {u"file:///data/pages/a.xml", u"?p=1", u"file:///data/pages/a.xml?p=1"},
      {u"file:///data/pages/a.xml?x#f", u"#top", u"file:///data/pages/a.xml?x#top"},
      {u"http://h.example/a/b.html", u"//other.example/c", u"http://other.example/c"},
      {u"http://h.example/a/b.html", u"HTTP://Big.Example/./x/../y z", u"http://big.example/y%20z"},
      {u"http://h/a/b.html", u"c.html?q=a b&r=\"", u"http://h/a/c.html?q=a%20b&r=%22"},
      // Opaque schemes come as written, whatever they hold.
      {u"file:///data/a.xml", u"KSPro:GoHelp General Options", u"KSPro:GoHelp General Options"},
      {u"file:///data/a.xml", u"kspro:SetupImporter?p_CLSID={A1}&x=\u00e9", u"kspro:SetupImporter?p_CLSID={A1}&x=\u00e9"},
      {u"file:///data/a.xml", u"javascript:alert('x y')", u"javascript:alert('x y')"},
      {u"file:///data/a.xml", u"mailto:a@b.example", u"mailto:a@b.example"},
      {u"about:blank", u"relative.xml", u"relative.xml"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResolveReference(c.base, c.href), c.expected) << ToUtf8(c.base) << " + " << ToUtf8(c.href);
}

TEST(WebNavigationUrls, FileUrlsOfPathsSurviveQuotesPercentsAndHashes) {
  const std::u16string path = u"/tmp/it's 100%/a#b?.xslt";
  const std::u16string url = FileUrlOfPath(path);
  // The apostrophe may stay, but %, # and ? must become %25, %23 and %3F. Left bare, # and ? would
  // start a fragment or a query and cut the path short on the way back.
  EXPECT_EQ(url, u"file:///tmp/it's%20100%25/a%23b%3F.xslt");
  std::u16string back;
  ASSERT_TRUE(PathOfFileUrl(url, back));
  EXPECT_EQ(back, path);
  // An address of another scheme has no local path, which the return value tells.
  EXPECT_FALSE(PathOfFileUrl(u"http://h/x", back));
  EXPECT_EQ(FileUrlOfPath(u"/d/caf\u00e9"), u"file:///d/caf%C3%A9");
}

TEST(WebNavigationUrls, FormDataIsFormEncodedFromUtf8) {
  EXPECT_EQ(FormEncoded(u"MS Sans Serif"), u"MS+Sans+Serif");
  // The accented letter is encoded as its two UTF-8 bytes, %C3%A9. Of the marks here only * - . _
  // stay bare; / and ? are encoded, though an address would keep them.
  EXPECT_EQ(FormEncoded(u"a&b=c/d?\u00e9*-._"), u"a%26b%3Dc%2Fd%3F%C3%A9*-._");
  // Everything from the question mark on is cut, the fragment included.
  EXPECT_EQ(WithoutQuery(u"KSPro:Save?x=1#f"), u"KSPro:Save");
}

}  // namespace
}  // namespace ks::web
