#include "platform/base/lasterror.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cerrno>
#include <thread>

#include "testing/scratch_folder.h"

namespace ks {
namespace {

TEST(LastError, IsKeptPerThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  DWORD seenByOther = 1;
  std::thread([&] {
    seenByOther = GetLastError();
    SetLastError(ERROR_FILE_NOT_FOUND);
  }).join();
  EXPECT_EQ(seenByOther, ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(LastError, MissingEntryTellsFileFromPath) {
  ks::testing::ScratchFolder folder;
  const std::string file = folder.path() + "/missing.txt";
  const std::string deep = folder.path() + "/no/such/missing.txt";
  EXPECT_EQ(Win32FromErrno(ENOENT, file.c_str()), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Win32FromErrno(ENOENT, deep.c_str()), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(Win32FromErrno(ENOENT, file.c_str(), PathOp::kCreateFolder), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(Win32FromErrno(EEXIST, file.c_str(), PathOp::kCreateFile), ERROR_FILE_EXISTS);
  EXPECT_EQ(Win32FromErrno(EEXIST, file.c_str(), PathOp::kCreateFolder), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(Win32FromErrno(EACCES), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Win32FromErrno(ENAMETOOLONG), ERROR_FILENAME_EXCED_RANGE);
}

}  // namespace
}  // namespace ks
