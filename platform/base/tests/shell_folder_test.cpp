// The shell's folders: where the documents folder and the desktop are
// looked for, in order, and what SHGetSpecialFolderPathW answers.
#include "platform/base/shell_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/base/winerror.h"
#include "testing/environment_guard.h"
#include "testing/scratch_folder.h"

namespace {

std::string Documents(int folder = CSIDL_PERSONAL, HRESULT* result = nullptr) {
  WCHAR path[MAX_PATH];
  const HRESULT hr = SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path);
  if (result) *result = hr;
  return SUCCEEDED(hr) ? ks::ToUtf8(path) : std::string("failed");
}

TEST(ShellFolder, DocumentsComeFromTheVariableThenUserDirsThenHome) {
  ks::testing::ScratchFolder dir;
  ks::testing::EnvironmentGuard home("HOME", dir.File("home").c_str());
  ks::testing::EnvironmentGuard config("XDG_CONFIG_HOME", dir.File("config").c_str());
  ks::testing::EnvironmentGuard documents("XDG_DOCUMENTS_DIR", dir.File("docs").c_str());
  EXPECT_EQ(Documents(), dir.File("docs"));
  documents.Set("relative/docs");  // only an absolute path counts
  EXPECT_EQ(Documents(), dir.File("home/Documents"));
  std::filesystem::create_directories(dir.File("config"));
  std::ofstream(dir.File("config/user-dirs.dirs")) << "# XDG_DOCUMENTS_DIR=\"$HOME/No\"\n"
                                                      "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  EXPECT_EQ(Documents(), dir.File("home/Dokumente"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("home/Dokumente")));
  std::filesystem::create_directories(dir.File("home"));
  EXPECT_EQ(Documents(CSIDL_PERSONAL | CSIDL_FLAG_CREATE), dir.File("home/Dokumente"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("home/Dokumente")));
}

TEST(ShellFolder, OtherFoldersAndNoHomeFail) {
  ks::testing::EnvironmentGuard home("HOME", nullptr);
  ks::testing::EnvironmentGuard config("XDG_CONFIG_HOME", nullptr);
  ks::testing::EnvironmentGuard documents("XDG_DOCUMENTS_DIR", nullptr);
  HRESULT hr = S_OK;
  Documents(CSIDL_PERSONAL, &hr);
  EXPECT_EQ(hr, E_FAIL);
  Documents(0x001a, &hr);
  EXPECT_EQ(hr, E_INVALIDARG);
  const std::string deep = "/" + std::string(300, 'd');
  documents.Set(deep.c_str());
  Documents(CSIDL_PERSONAL, &hr);
  EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE));
}

TEST(ShellFolder, SpecialFolderPathsOfTheDesktopTheDrivesAndNoNetwork) {
  ks::testing::ScratchFolder dir;
  ks::testing::EnvironmentGuard home("HOME", dir.File("home").c_str());
  ks::testing::EnvironmentGuard config("XDG_CONFIG_HOME", dir.File("config").c_str());
  ks::testing::EnvironmentGuard desktop("XDG_DESKTOP_DIR", nullptr);
  std::filesystem::create_directories(dir.File("config"));
  std::ofstream(dir.File("config/user-dirs.dirs")) << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n";
  WCHAR path[MAX_PATH] = u"old";
  ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_DESKTOPDIRECTORY, FALSE));
  EXPECT_EQ(ks::ToUtf8(path), dir.File("home/Schreibtisch"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("home/Schreibtisch")));
  std::filesystem::create_directories(dir.File("home"));
  ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_DESKTOP, TRUE));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("home/Schreibtisch")));
  desktop.Set(dir.File("desk").c_str());
  EXPECT_EQ(Documents(CSIDL_DESKTOPDIRECTORY), dir.File("desk"));

  ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_DRIVES, FALSE));
  EXPECT_EQ(std::u16string(path), u"/");
  EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_NETWORK, FALSE));
  EXPECT_EQ(path[0], 0);
  EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, nullptr, CSIDL_DRIVES, FALSE));
}

}  // namespace
