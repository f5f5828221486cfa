// URLs made canonical: the table of forms, browser mode's untouched query,
// and a buffer too small, which is never cut.
#include "platform/base/url_canonical.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/lasterror.h"
#include "platform/base/winerror.h"

namespace {

std::u16string Canonical(const std::u16string& url, DWORD flags = ICU_BROWSER_MODE) {
  WCHAR out[512];
  DWORD length = 512;
  if (!InternetCanonicalizeUrlW(url.c_str(), out, &length, flags)) return u"error " + ks::ToUtf16(std::to_string(GetLastError()));
  EXPECT_EQ(length, std::u16string(out).size());
  return out;
}

TEST(UrlCanonical, FormsOfTheSchemeHostPathAndEscapes) {
  const struct {
    std::u16string url, expected;
  } cases[] = {
      {u"HTTP://Host.Example:8080/Doc.3D", u"http://host.example:8080/Doc.3D"},
      {u"  http://h/a/./b/../c d.3D \t", u"http://h/a/c%20d.3D"},
      {u"http://h", u"http://h/"},
      {u"https://User:PW@H/x", u"https://User:PW@h/x"},
      {u"http://h\\dir\\file.qvm", u"http://h/dir/file.qvm"},
      {u"http://h/a/b/..", u"http://h/a/"},
      {u"http://h/../../x", u"http://h/x"},
      {u"http://h/100%/%41%zz", u"http://h/100%25/%41%25zz"},
      {u"http://h/\u00e9\U0001F600", u"http://h/%C3%A9%F0%9F%98%80"},
      {u"http://h/a\"b<c>", u"http://h/a%22b%3Cc%3E"},
      {u"file:///data/a b.3D", u"file:///data/a%20b.3D"},
      {u"mailto:someone@H.example", u"mailto:someone@H.example"},
      {u"C:\\models\\a.3D", u"error 12006"},
      {u"/data/a.3D", u"error 12006"},
      {u"", u"error 12006"},
  };
  for (const auto& c : cases) EXPECT_EQ(Canonical(c.url), c.expected) << ks::ToUtf8(c.url);
}

TEST(UrlCanonical, BrowserModeLeavesTheQueryAndFragmentAsWritten) {
  const std::u16string link = u"http://h/get file?p_Usr=a b&p_Pwd=x%y#top ";
  EXPECT_EQ(Canonical(link), u"http://h/get%20file?p_Usr=a b&p_Pwd=x%y#top ");
  EXPECT_EQ(Canonical(link, 0), u"http://h/get%20file?p_Usr=a%20b&p_Pwd=x%25y#top");
}

TEST(UrlCanonical, ABufferTooSmallSaysWhatItNeedsAndKeepsItsText) {
  WCHAR out[16] = u"kept";
  DWORD length = 8;
  EXPECT_FALSE(InternetCanonicalizeUrlW(u"http://host/", out, &length, ICU_BROWSER_MODE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(length, 13u);
  EXPECT_EQ(std::u16string(out), u"kept");
  length = 13;
  EXPECT_TRUE(InternetCanonicalizeUrlW(u"http://host/", out, &length, ICU_BROWSER_MODE));
  EXPECT_EQ(length, 12u);
  EXPECT_FALSE(InternetCanonicalizeUrlW(u"http://host/", out, &length, 0x1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(InternetCanonicalizeUrlW(nullptr, out, &length, 0));
}

}  // namespace

TEST(UrlCanonical, DecodingModeGivesTheLinkAsItsAuthorMeantIt) {
  const struct {
    std::u16string url, expected;
  } cases[] = {
      {u"KSPro:Save2DViewerOptions?Units=Inches&Face=MS%20Sans%20Serif", u"kspro:Save2DViewerOptions?Units=Inches&Face=MS Sans Serif"},
      {u"kspro:SetupImporter?p_CLSID=%7BA1B2%7D", u"kspro:SetupImporter?p_CLSID={A1B2}"},
      {u"file:///data/a%20b/caf%C3%A9.xml", u"file:///data/a b/café.xml"},
      {u"http://h/100%/x%FFy%C3", u"http://h/100%/x%FFy%C3"},
      {u"javascript:void(0)", u"javascript:void(0)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Canonical(c.url, ICU_DECODE), c.expected) << ks::ToUtf8(c.url);
  WCHAR small[8];
  DWORD length = 8;
  EXPECT_FALSE(InternetCanonicalizeUrlW(u"kspro:a%20b%20c%20d", small, &length, ICU_DECODE));
  EXPECT_EQ(length, 14u) << "the room of the decoded form";
}
