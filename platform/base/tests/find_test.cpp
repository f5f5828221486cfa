#include "platform/base/find.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <vector>

#include "platform/base/file.h"
#include "platform/base/handle.h"
#include "platform/base/lasterror.h"
#include "testing/scratch_folder.h"
#include "platform/base/wholefile.h"

namespace ks {
namespace {

TEST(Wildcard, MatchesAsWindowsDoes) {
  struct Case {
    const char16_t* pattern;
    const char16_t* name;
    bool matches;
  };
  const Case cases[] = {
      {u"*", u"anything.txt", true},
      {u"*.*", u"README", true},  // "*.*" also takes names without a dot
      {u"*.txt", u"Notes.TXT", true},
      {u"*.txt", u"notes.txt.bak", false},
      {u"a?c", u"abc", true},
      {u"a?c", u"ac", false},
      {u"a?c", u"abbc", false},
      {u"*b*", u"abc", true},
      {u"*b*b", u"abcb", true},
      {u"*.3D", u"model.3d", true},
      {u"KSTarnel.xml", u"kstarnel.XML", true},
      {u"Q*.qvm", u"Q.qvm", true},
      {u"report.*", u"report", true},
      {u"report.*", u"reports", false},
      {u"\u00C9t\u00E9*", u"\u00E9T\u00C9s", true},
      {u"", u"a", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << ToUtf8(c.pattern) << " vs " << ToUtf8(c.name);
}

class FindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"b.xml", "A.XML", "c.txt", "readme"}) WriteFileAtomically(folder_.path() + "/" + name, "x");
    ASSERT_TRUE(CreateDirectoryW(folder_.Wide("sub.d").c_str(), nullptr));
  }
  // Every name a search yields, in order.
  std::vector<std::string> Find(const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(folder_.Wide(pattern).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.push_back(ToUtf8(WView(data.cFileName)));
    while (FindNextFileW(search, &data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(search));
    return names;
  }
  ks::testing::ScratchFolder folder_;
};

TEST_F(FindTest, ListsMatchesByNameWithTheirData) {
  EXPECT_EQ(Find("*.xml"), (std::vector<std::string>{"A.XML", "b.xml"}));
  EXPECT_EQ(Find("*"), (std::vector<std::string>{".", "..", "A.XML", "b.xml", "c.txt", "readme", "sub.d"}));
  EXPECT_EQ(Find("READ*"), (std::vector<std::string>{"readme"}));

  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(folder_.Wide("sub.?").c_str(), &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
  FindClose(search);
  search = FindFirstFileW(folder_.Wide("c.txt").c_str(), &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.nFileSizeLow, 1u);
  EXPECT_FALSE(CloseHandle(search));  // a search is closed with FindClose only
  EXPECT_TRUE(FindClose(search));
  EXPECT_FALSE(FindClose(search));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FindTest, FailuresTellNoMatchFromNoFolder) {
  WIN32_FIND_DATAW data;
  EXPECT_EQ(FindFirstFileW(folder_.Wide("*.dwg").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FindFirstFileW(folder_.Wide("none\\*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(FindFirstFileW(folder_.Wide("c.txt/*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

}  // namespace
}  // namespace ks
