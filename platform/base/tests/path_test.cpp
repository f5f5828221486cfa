#include "platform/base/path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/base/lasterror.h"
#include "testing/scratch_folder.h"

namespace ks {
namespace {

TEST(Path, ToLocalPathTurnsBackslashesOnly) {
  std::string local;
  ASSERT_EQ(ToLocalPath(u"/home/u\\docs\\a.3D", local), ERROR_SUCCESS);
  EXPECT_EQ(local, "/home/u/docs/a.3D");
  ASSERT_EQ(ToLocalPath(u"C:\\x", local), ERROR_SUCCESS);  // no drive letters are guessed
  EXPECT_EQ(local, "C:/x");
  ASSERT_EQ(ToLocalPath(u"\u00E9t\u00E9.txt", local), ERROR_SUCCESS);
  EXPECT_EQ(local, "\xC3\xA9t\xC3\xA9.txt");
}

TEST(Path, ToLocalPathRejectsWithoutTruncating) {
  std::string local = "untouched";
  const std::u16string longest(MAX_PATH - 1, u'a');
  EXPECT_EQ(ToLocalPath(longest, local), ERROR_SUCCESS);
  EXPECT_EQ(local.size(), longest.size());

  local = "untouched";
  EXPECT_EQ(ToLocalPath(longest + u"a", local), ERROR_FILENAME_EXCED_RANGE);
  EXPECT_EQ(ToLocalPath(u"", local), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(ToLocalPath(std::u16string(u"a\0b", 3), local), ERROR_INVALID_NAME);
  EXPECT_EQ(local, "untouched");

  SetLastError(0);
  EXPECT_FALSE(ToLocalPathOrFail(nullptr, local));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(Path, SameLocalFileSeesThroughLinksAndRelativeParts) {
  ks::testing::ScratchFolder dir;
  std::ofstream(dir.File("a.qvm")) << "a";
  std::ofstream(dir.File("b.qvm")) << "a";
  ASSERT_EQ(::symlink(dir.File("a.qvm").c_str(), dir.File("soft").c_str()), 0);
  ASSERT_EQ(::link(dir.File("a.qvm").c_str(), dir.File("hard").c_str()), 0);
  EXPECT_TRUE(IsSameLocalFile(dir.File("a.qvm"), dir.File("a.qvm")));
  EXPECT_TRUE(IsSameLocalFile(dir.File("a.qvm"), dir.File("soft")));
  EXPECT_TRUE(IsSameLocalFile(dir.File("hard"), dir.File("a.qvm")));
  const std::string roundabout = dir.path() + "/./../" + ToUtf8(PathName(ToUtf16(dir.path()))) + "/a.qvm";
  EXPECT_TRUE(IsSameLocalFile(roundabout, dir.File("a.qvm")));
  EXPECT_FALSE(IsSameLocalFile(dir.File("a.qvm"), dir.File("b.qvm"))) << "equal content is not one file";
  EXPECT_FALSE(IsSameLocalFile(dir.File("a.qvm"), dir.File("missing")));
  EXPECT_FALSE(IsSameLocalFile(dir.File("missing"), dir.File("missing")));
}

TEST(Path, JoinAndSplit) {
  struct Case {
    std::u16string path, folder, name, extension, stem;
  };
  const Case cases[] = {
      {u"a/b/c.txt", u"a/b", u"c.txt", u".txt", u"c"},
      {u"a\\b\\c.tar.gz", u"a\\b", u"c.tar.gz", u".gz", u"c.tar"},
      {u"/c.txt", u"/", u"c.txt", u".txt", u"c"},
      {u"c", u"", u"c", u"", u"c"},
      {u"dir.d/file", u"dir.d", u"file", u"", u"file"},  // a dot in the folder is no extension
      {u"a//b", u"a", u"b", u"", u"b"},
      {u"a/b/", u"a/b", u"", u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.path));
    EXPECT_EQ(PathFolder(c.path), c.folder);
    EXPECT_EQ(PathName(c.path), c.name);
    EXPECT_EQ(PathExtension(c.path), c.extension);
    EXPECT_EQ(PathStem(c.path), c.stem);
  }
  EXPECT_EQ(PathJoin(u"a", u"b.txt"), u"a/b.txt");
  EXPECT_EQ(PathJoin(u"a\\", u"b"), u"a\\b");
  EXPECT_EQ(PathJoin(u"a", u"/abs"), u"/abs");
  EXPECT_EQ(PathJoin(u"", u"b"), u"b");
  EXPECT_EQ(PathJoin(u"a", u""), u"a");
}

}  // namespace
}  // namespace ks
