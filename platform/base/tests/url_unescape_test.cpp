// URL escapes decoded: UTF-8 runs, escapes left as written, the extra
// information kept, decoding in place and a buffer too small.
#include "platform/base/url_unescape.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/winerror.h"
#include "platform/base/wstr.h"

namespace {

std::u16string Unescaped(std::u16string url, DWORD flags = 0) {
  WCHAR out[256];
  DWORD length = 256;
  const HRESULT hr = UrlUnescapeW(url.data(), out, &length, flags);
  if (FAILED(hr)) return u"failed";
  EXPECT_EQ(length, std::u16string(out).size());
  return out;
}

TEST(UrlUnescape, DecodesEscapesAsUtf8AndLeavesTheRestAsWritten) {
  const struct {
    std::u16string url, expected;
    DWORD flags;
  } cases[] = {
      {u"file:///a%20b/caf%C3%A9.xml", u"file:///a b/café.xml", 0},
      {u"x%F0%9F%98%80y", u"x\U0001F600y", 0},
      {u"100%25 and 100% and %4", u"100% and 100% and %4", 0},
      {u"lone%C3 bad%FF over%C0%80 surrogate%ED%A0%80", u"lone%C3 bad%FF over%C0%80 surrogate%ED%A0%80", 0},
      {u"a+b", u"a+b", 0},
      {u"p%20q?x=%41#%42", u"p q?x=%41#%42", URL_DONT_UNESCAPE_EXTRA_INFO},
      {u"p%20q?x=%41#%42", u"p q?x=A#B", 0},
      {u"", u"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Unescaped(c.url, c.flags), c.expected) << ks::ToUtf8(c.url);
}

TEST(UrlUnescape, InPlaceAndTooSmallAndBadArguments) {
  std::u16string text = u"a%20b";
  DWORD length = 0;
  ASSERT_EQ(UrlUnescapeW(text.data(), nullptr, &length, URL_UNESCAPE_INPLACE), S_OK);
  EXPECT_EQ(std::u16string(text.c_str()), u"a b");
  EXPECT_EQ(length, 3u);

  std::u16string url = u"a%20bcdef";
  WCHAR small[4] = u"old";
  length = 4;
  EXPECT_EQ(UrlUnescapeW(url.data(), small, &length, 0), E_POINTER);
  EXPECT_EQ(length, 8u);
  EXPECT_EQ(std::u16string(small), u"old") << "never cut";

  EXPECT_EQ(UrlUnescapeW(nullptr, small, &length, 0), E_INVALIDARG);
  EXPECT_EQ(UrlUnescapeW(url.data(), nullptr, &length, 0), E_INVALIDARG);
  EXPECT_EQ(UrlUnescapeW(url.data(), small, &length, 0x1), E_INVALIDARG);
}

}  // namespace
