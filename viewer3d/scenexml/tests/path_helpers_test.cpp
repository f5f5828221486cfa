/*
 * Checks the folder search, the path value and the empty XML document, with real files in a
 * scratch folder. The search tests share a small tree, a/b/part.qvm and top.qvm, and a Find
 * wrapper that turns a failed search into an empty text. The path checks run as a sequence on the
 * same values, so a later one relies on what an earlier step left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/wstr.h"
#include "testing/scratch_folder.h"
#include "viewer3d/scenexml/folder_search.h"
#include "viewer3d/scenexml/path_buffer.h"
#include "viewer3d/scenexml/xml_document.h"

namespace {

namespace fs = std::filesystem;

void PathHelpersTouch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

class PathHelpersSearch : public ::testing::Test {
 protected:
  PathHelpersSearch() : root_(ks::ToUtf16(folder_.path())) {
    PathHelpersTouch(fs::path(folder_.path()) / "a" / "b" / "part.qvm");
    PathHelpersTouch(fs::path(folder_.path()) / "top.qvm");
  }
  // The search's answer, or "" when it found nothing.
  ks::wstring Find(const ks::wstring& folder, const WCHAR* name, bool recurse) {
    WCHAR result[MAX_PATH + 1] = u"untouched";
    if (!FindFileInFolder(folder.c_str(), name, result, recurse)) {
      // A failed search must leave the caller's buffer alone; the marker text would show a write.
      EXPECT_EQ(ks::wstring(result), u"untouched");
      return u"";
    }
    return result;
  }

  ks::testing::ScratchFolder folder_;
  ks::wstring root_;
};

TEST_F(PathHelpersSearch, FindsTwoLevelsDownOnlyWhenRecursing) {
  EXPECT_EQ(Find(root_, u"part.qvm", true), root_ + u"\\a\\b\\part.qvm");
  EXPECT_EQ(Find(root_, u"part.qvm", false), u"");
  EXPECT_EQ(Find(root_, u"top.qvm", false), root_ + u"\\top.qvm");
  EXPECT_EQ(Find(root_, u"Part.qvm", true), u"") << "letter case counts";
  EXPECT_EQ(Find(root_ + u"/missing", u"part.qvm", true), u"");
  // Without recursion a folder of the sought name counts as found.
  EXPECT_EQ(Find(root_, u"a", false), root_ + u"\\a");
  // With recursion the folder a is entered instead of compared, so its name is not found.
  EXPECT_EQ(Find(root_, u"a", true), u"");
}

TEST_F(PathHelpersSearch, ALinkLoopIsNeverEntered) {
  fs::create_directory_symlink(folder_.path(), fs::path(folder_.path()) / "a" / "loop");
  EXPECT_EQ(Find(root_, u"part.qvm", true), root_ + u"\\a\\b\\part.qvm");
  // A name that is nowhere forces a walk of the whole tree, so the link is certain to be met.
  EXPECT_EQ(Find(root_, u"nothing.qvm", true), u"");
}

TEST_F(PathHelpersSearch, CandidatesOver260CharactersArePassedOver) {
  // A folder whose own path is 257 characters: its file's path would be
  // 263, so the file is passed over and the search goes on to the next.
  const size_t deepLength = MAX_PATH - 3 - root_.size() - 1;
  // The subtraction is unsigned: a root over 256 characters would wrap to a huge length, and this
  // stops before the string is built.
  ASSERT_LT(deepLength, 250u);
  const std::string deepName(deepLength, 'd');
  // Joined, the 257 characters pass the limit test in the root, but the call for that folder needs
  // 257 + 4 = 261 and returns false before listing.
  PathHelpersTouch(fs::path(folder_.path()) / deepName / "x.qvm");
  PathHelpersTouch(fs::path(folder_.path()) / "e" / "x.qvm");
  EXPECT_EQ(Find(root_, u"x.qvm", true), root_ + u"\\e\\x.qvm");
  EXPECT_EQ(Find(root_ + u"\\" + ks::ToUtf16(deepName), u"x.qvm", false), u"");
}

TEST(PathHelpers, PathBufferRefusesLongTextAndTakesFileUrls) {
  PathBuffer path;
  EXPECT_FALSE(path.Assign(ks::wstring(261, u'p')));
  EXPECT_TRUE(path.IsEmpty()) << "refused, not cut";
  ASSERT_TRUE(path.Assign(u"file:///data/a%20b.qvm"));
  EXPECT_TRUE(path.IsUrl());
  PathBuffer local;
  ASSERT_TRUE(local.FromUrl(path.Text()));
  EXPECT_EQ(ks::wstring(local.Text()), u"/data/a b.qvm");
  EXPECT_FALSE(local.IsUrl());
  EXPECT_FALSE(local.FromUrl(u"http://example.com/a.qvm"));
  EXPECT_EQ(ks::wstring(local.FileNamePart().Text()), u"a b.qvm");
  EXPECT_TRUE(PathBuffer().FileNamePart().IsEmpty());
  local.Append(u"more");
  EXPECT_EQ(ks::wstring(local.Text()), u"/data/a b.qvm\\more");
  // 18 characters so far, a separator and 250 more make 269, over the limit of 260.
  local.Append(ks::wstring(250, u'x').c_str());
  EXPECT_FALSE(local.AppendSucceeded());
  EXPECT_EQ(ks::wstring(local.Text()), u"/data/a b.qvm\\more");
}

TEST(PathHelpers, ExistsAndTheEmptyXmlDocument) {
  ks::testing::ScratchFolder folder;
  PathBuffer path;
  path.Assign(ks::ToUtf16(folder.path()));
  EXPECT_TRUE(path.Exists());
  path.Append(u"none.qvm");
  EXPECT_FALSE(path.Exists());
  ks::ComPtr<IKsXmlDocument> document;
  ASSERT_TRUE(CreateXmlDocument(document.Put()));
  EXPECT_TRUE(document);
  EXPECT_FALSE(CreateXmlDocument(nullptr));
}

}  // namespace
