#include "platform/base/shell_path.h"

#include <gtest/gtest.h>

#include "testing/scratch_folder.h"

#include "platform/base/wstr.h"
#include "platform/base/winerror.h"

namespace {

TEST(PathHelpers, FileUrlsBecomePathsAndOtherUrlsFail) {
  struct Case {
    const char16_t* url;
    HRESULT result;
    const char16_t* path;
  } cases[] = {
      {u"file:///data/a%20b.qvm", S_OK, u"/data/a b.qvm"},
      {u"FILE://localhost/data/x.qvm", S_OK, u"/data/x.qvm"},
      {u"file:/data/%C3%A9t%C3%A9.qvm", S_OK, u"/data/\u00e9t\u00e9.qvm"},
      {u"http://example.com/a.qvm", E_INVALIDARG, nullptr},
      {u"file://server/share/a.qvm", E_INVALIDARG, nullptr},
      {u"file:///data/a%2", E_INVALIDARG, nullptr},
      {u"file:///data/a%zz", E_INVALIDARG, nullptr},
      {u"file:///data/a%00b", E_INVALIDARG, nullptr},
      {u"/data/a.qvm", E_INVALIDARG, nullptr},
  };
  for (const Case& c : cases) {
    WCHAR path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    EXPECT_EQ(PathCreateFromUrlW(c.url, path, &size, 0), c.result) << ks::ToUtf8(c.url);
    if (c.path) {
      EXPECT_EQ(ks::wstring(path), c.path);
    }
  }
  WCHAR small[4];
  DWORD size = 4;
  EXPECT_EQ(PathCreateFromUrlW(u"file:///data/a.qvm", small, &size, 0), E_POINTER);
  EXPECT_EQ(size, 12u);
}

TEST(PathHelpers, UrlsHaveASchemeOfTwoCharactersOrMore) {
  EXPECT_TRUE(PathIsURLW(u"file:///a"));
  EXPECT_TRUE(PathIsURLW(u"svn+ssh://host/a"));
  EXPECT_FALSE(PathIsURLW(u"C:\\a.qvm"));
  EXPECT_FALSE(PathIsURLW(u"/data/a.qvm"));
  EXPECT_FALSE(PathIsURLW(u"1http://a"));
  EXPECT_FALSE(PathIsURLW(nullptr));
}

TEST(PathHelpers, AppendAddsOneSeparatorAndRefusesWhatDoesNotFit) {
  WCHAR path[MAX_PATH] = u"/data";
  ASSERT_TRUE(PathAppendW(path, u"\\sub"));
  EXPECT_EQ(ks::wstring(path), u"/data\\sub");
  ASSERT_TRUE(PathAppendW(path, u"a.qvm"));
  EXPECT_EQ(ks::wstring(path), u"/data\\sub\\a.qvm");
  WCHAR slash[MAX_PATH] = u"/data/";
  PathAppendW(slash, u"a");
  EXPECT_EQ(ks::wstring(slash), u"/data/a");
  const ks::wstring longName(MAX_PATH - 6, u'n');
  EXPECT_FALSE(PathAppendW(path, longName.c_str()));
  EXPECT_EQ(ks::wstring(path), u"/data\\sub\\a.qvm") << "unchanged";
}

TEST(PathHelpers, FileNameIsThePartAfterTheLastSeparator) {
  EXPECT_EQ(ks::wstring(PathFindFileNameW(u"/data\\sub/a.qvm")), u"a.qvm");
  EXPECT_EQ(ks::wstring(PathFindFileNameW(u"a.qvm")), u"a.qvm");
  EXPECT_EQ(ks::wstring(PathFindFileNameW(u"/data/sub/")), u"sub/");
  EXPECT_EQ(ks::wstring(PathFindFileNameW(u"")), u"");
}

TEST(PathHelpers, ExtensionIsTheLastPartFromItsLastDot) {
  struct Case {
    const char16_t* path;
    const char16_t* extension;
  } cases[] = {{u"/data/a.b.QVM", u".QVM"}, {u"/data.x/name", u""}, {u"/data/.profile", u""},
               {u"/data/archive.tar.", u"."}, {u"a.3d", u".3d"}, {u"", u""}};
  for (const Case& c : cases) EXPECT_EQ(ks::wstring(PathFindExtensionW(c.path)), c.extension) << ks::ToUtf8(c.path);
  EXPECT_EQ(PathFindExtensionW(nullptr), nullptr);
}

TEST(PathHelpers, ExistenceFoldersAndTheSameFileSystem) {
  ks::testing::ScratchFolder scratch;
  const ks::wstring folder = scratch.Wide(), missing = scratch.Wide("none");
  EXPECT_TRUE(PathFileExistsW(folder.c_str()));
  EXPECT_TRUE(PathIsDirectoryW(folder.c_str()));
  EXPECT_FALSE(PathFileExistsW(missing.c_str()));
  EXPECT_FALSE(PathIsDirectoryW(missing.c_str()));
  EXPECT_FALSE(PathIsDirectoryW(nullptr));
  EXPECT_TRUE(PathIsSameRootW(folder.c_str(), folder.c_str()));
  EXPECT_FALSE(PathIsSameRootW(folder.c_str(), missing.c_str()));
  EXPECT_FALSE(PathIsSameRootW(folder.c_str(), u"/proc")) << "another file system";
}

}  // namespace
