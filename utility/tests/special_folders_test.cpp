/*
 * Runs the special folders object against a scratch tree. Environment variables place the local,
 * common and documents bases under root_, and the product root comes from a registry value that a
 * test may write. Initialize then builds the paths, makes the folders if asked and records an
 * error. The last test uses the process-wide functions, which share one instance.
 */
#include <sys/stat.h>

#include <cstdlib>

#include "platform/base/path.h"
#include "utility/file_or_folder_exists.h"
#include "utility/vel_special_folders.h"
#include "utility/tests/fresh_registry.h"
#include "testing/environment_guard.h"

namespace {

namespace fs = std::filesystem;

class SpecialFoldersTest : public FreshRegistryTest {
 protected:
  void SetUp() override {
    FreshRegistryTest::SetUp();
    dataHome_.Set((root_ / "local").c_str());
    commonAppData_.Set((root_ / "common").c_str());
    documents_.Set((root_ / "docs").c_str());
    // Only the local and common bases are made here, not docs.
    fs::create_directories(root_ / "local");
    fs::create_directories(root_ / "common");
  }
  ks::testing::EnvironmentGuard dataHome_{"XDG_DATA_HOME", nullptr};
  ks::testing::EnvironmentGuard commonAppData_{"KESTRANE_COMMON_APPDATA", nullptr};
  ks::testing::EnvironmentGuard documents_{"XDG_DOCUMENTS_DIR", nullptr};
  ks::wstring Under(const char* relative) const { return ks::ToUtf16((root_ / relative).string()); }
};

TEST_F(SpecialFoldersTest, CreatesFoldersWithSharedGroupAccessAndReadsRoot) {
  // The empty value name writes the key's default value.
  PutString(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Orvane", u"", u"/opt/kestrane/");
  VelSpecialFolders folders;
  folders.Initialize(u"Kestrane Professional", true);
  ASSERT_TRUE(folders.IsInitialized());
  EXPECT_EQ(folders.Error(), u"");
  EXPECT_EQ(folders.UserAppFolder(), Under("local/Orvane/Kestrane Professional"));
  EXPECT_EQ(folders.CommonAppFolder(), Under("common/Orvane/Kestrane Professional"));
  EXPECT_EQ(folders.CommonFolder(), Under("common/Orvane/Common"));
  EXPECT_EQ(folders.My3DFolder(), Under("docs/My.3D"));
  // The getters return references to strings held by the object, so these pointers stay valid as
  // long as folders does.
  for (const ks::wstring* f : {&folders.UserProductFolder(), &folders.UserAppFolder(), &folders.CommonProductFolder(),
                               &folders.CommonAppFolder(), &folders.CommonFolder(), &folders.My3DFolder()})
    EXPECT_TRUE(FileOrFolderExists(f->c_str())) << ks::ToUtf8(*f);
  struct stat info{};
  ASSERT_EQ(::stat(ks::ToUtf8(folders.CommonFolder()).c_str(), &info), 0);
  // The mask keeps the setgid bit, which 0777 would drop. 02775 is setgid plus rwxrwxr-x, so new
  // entries inherit the folder's group.
  EXPECT_EQ(info.st_mode & 07777, 02775u);  // group may write; others may not
  EXPECT_EQ(info.st_mode & S_IWOTH, 0u);

  EXPECT_EQ(folders.RootFolder(), u"/opt/kestrane");  // trailing separator dropped
  EXPECT_EQ(folders.RootPath(u"Kernel\\"), u"/opt/kestrane\\Kernel\\");
  EXPECT_EQ(folders.RootPath(nullptr), u"/opt/kestrane");
  // 13 characters of root, a separator and 300 more make 314, past MAX_PATH.
  EXPECT_EQ(folders.RootPath(ks::wstring(300, u'x').c_str()), u"");  // too long: refused, not cut

  folders.Initialize(u"Other", true);  // a second call changes nothing
  EXPECT_EQ(folders.ApplicationName(), u"Kestrane Professional");
}

TEST_F(SpecialFoldersTest, WithoutCreateOnlyMy3DAppearsAndMissingRootIsNoted) {
  VelSpecialFolders folders;
  folders.Initialize(u"Kestrane Reader", false);
  EXPECT_EQ(folders.Error(), VelSpecialFolders::kNoRootError);
  EXPECT_EQ(folders.RootFolder(), u"");
  // Without a root the relative path comes back unchanged, with no separator in front.
  EXPECT_EQ(folders.RootPath(u"Kernel"), u"Kernel");
  EXPECT_FALSE(FileOrFolderExists(folders.UserAppFolder().c_str()));
  EXPECT_FALSE(FileOrFolderExists(folders.CommonFolder().c_str()));
  EXPECT_TRUE(FileOrFolderExists(Under("docs/My.3D").c_str()));
}

TEST_F(SpecialFoldersTest, TooLongFolderStaysEmptyWithError) {
  // 240 is a legal length for one name, but the 29 characters of the two product folders bring it
  // to 269, even before root_ is counted.
  const fs::path deep = root_ / std::string(240, 'd');
  commonAppData_.Set(deep.c_str());
  // The root is present, so the error found below cannot be the one for a missing root.
  PutString(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Orvane", u"", u"/opt/kestrane");
  VelSpecialFolders folders;
  folders.Initialize(u"Kestrane Professional", true);
  EXPECT_EQ(folders.CommonAppFolder(), u"");
  EXPECT_NE(folders.Error().find(u"too long"), ks::wstring::npos);
}

TEST_F(SpecialFoldersTest, ProcessWideFunctionsShareOneObject) {
  VelInitSpecialFolders(u"Kestrane Professional", false);
  EXPECT_TRUE(VelSpecialFoldersReady());
  EXPECT_EQ(ks::WView(VelGetCommonFolder()), VelSpecialFolders::Instance().CommonFolder());
  WCHAR buffer[MAX_PATH + 1];
  EXPECT_TRUE(VelGetCommonAppFolder(buffer, MAX_PATH + 1));
  // Ten characters cannot hold the path, so the copy is refused.
  EXPECT_FALSE(VelGetCommonAppFolder(buffer, 10));
}

}  // namespace
