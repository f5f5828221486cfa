// URL syntax and the local URL cache.
#include "platform/base/url_cache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/scratch_folder.h"

namespace {

TEST(UrlCache, SyntaxAcceptsSchemesDrivesUncAndPosixPaths) {
  for (const char16_t* ok : {u"http://h/a.qvm", u"ftp://h/a", u"file:///tmp/a", u"C:\\a.qvm", u"c:/a", u"\\\\h\\s\\a",
                             u"/tmp/a.qvm", u"mailto:x@y"})
    EXPECT_EQ(IsValidURL(nullptr, ok, 0), S_OK) << ks::ToUtf8(ok);
  for (const char16_t* refused : {u"a.qvm", u"parts/b.qvm", u"C:a", u"1x:/a", u":a"})
    EXPECT_EQ(IsValidURL(nullptr, refused, 0), S_FALSE) << ks::ToUtf8(refused);
  EXPECT_EQ(IsValidURL(nullptr, u"", 0), E_INVALIDARG);
}

TEST(UrlCache, TheLocalNameIsTheCachesAnswerWithoutTheExistenceCheck) {
  ks::testing::ScratchFolder dir;
  const ks::wstring absent = dir.Wide("absent.qvm");
  WCHAR out[260] = {};
  for (const ks::wstring& ref : {absent, u"file://" + absent, u"file:" + absent}) {
    SCOPED_TRACE(ks::ToUtf8(ref));
    ASSERT_EQ(ks::UrlCacheLocalName(ref.c_str(), out, 260), S_OK);
    EXPECT_EQ(ks::wstring(out), absent);
  }
  for (const char16_t* ref : {u"http://example.invalid/a.qvm", u"file://", u"a.qvm"})
    EXPECT_EQ(ks::UrlCacheLocalName(ref, out, 260), INET_E_DOWNLOAD_FAILURE) << ks::ToUtf8(ref);
  EXPECT_EQ(ks::UrlCacheLocalName(absent.c_str(), out, 4), E_OUTOFMEMORY);
  EXPECT_EQ(ks::UrlCacheLocalName(nullptr, out, 260), E_INVALIDARG);
}

}  // namespace
