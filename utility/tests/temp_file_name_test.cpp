// Unique temporary files: made in the private folder, left created and
// empty, the next name numbered.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/base/path.h"
#include "utility/vel_temp_file_name.h"

namespace {

// Gives the path in the local form that stat and the filesystem library take.
std::string Local(const ks::wstring& path) {
  std::string local;
  ks::ToLocalPath(path, local);
  return local;
}

TEST(TempFileName, EachNameIsCreatedInThePrivateFolder) {
  ks::wstring first, second;
  ASSERT_TRUE(VelMakeTempFileName(first, u"~KSOEM.BMP"));
  // The first file still exists, so this name gets a number, placed before the extension. Removing
  // the first file earlier would defeat the check.
  ASSERT_TRUE(VelMakeTempFileName(second, u"~KSOEM.BMP"));
  EXPECT_EQ(ks::PathName(first), u"~KSOEM.BMP");
  EXPECT_EQ(ks::PathName(second), u"~KSOEM(1).BMP");
  EXPECT_EQ(std::filesystem::file_size(Local(second)), 0u);
  struct stat folder {};
  ASSERT_EQ(::stat(std::filesystem::path(Local(first)).parent_path().c_str(), &folder), 0);
  // Only the owner may enter, read or write the folder.
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  std::filesystem::remove(Local(first));
  std::filesystem::remove(Local(second));
  ks::wstring none;
  // An empty name is refused and the output stays empty.
  EXPECT_FALSE(VelMakeTempFileName(none, u""));
  EXPECT_TRUE(none.empty());
}

}  // namespace
