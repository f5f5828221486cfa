// ShellExecuteW's "open": the document goes to the desktop's opener as one
// argument, never through a shell; what it cannot open is refused.
#include "platform/base/shell_execute.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/base/system_folders.h"
#include "platform/base/winerror.h"
#include "testing/argument_recorder.h"
#include "testing/environment_guard.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"

namespace {

INT_PTR Open(LPCWSTR verb, LPCWSTR file, LPCWSTR parameters = nullptr) {
  return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, verb, file, parameters, nullptr, 1));
}

TEST(ShellExecute, OpenHandsTheDocumentToTheDesktopsOpenerAsOneArgument) {
  ks::testing::ScratchFolder dir;
  // A stand-in for xdg-open that records its arguments.
  const std::string out = dir.File("argv.txt");
  ks::testing::WriteArgumentRecorder(dir.File("xdg-open"), out);
  const ks::testing::EnvironmentGuard path("PATH", ("/nowhere:relative:" + dir.path() + ":/usr/bin:/bin").c_str());
  const struct {
    const char16_t* verb;
    const char16_t* file;
    const char* recorded;
  } cases[] = {
      {u"open", u"https://h/notes.html?a=1&b=2", "[https://h/notes.html?a=1&b=2]"},
      {nullptr, u"/docs/read me; rm -rf $HOME.html", "[/docs/read me; rm -rf $HOME.html]"},
      {u"Open", u"--help", "[--help]"},
  };
  for (const auto& c : cases) {
    std::remove(out.c_str());
    EXPECT_GT(Open(c.verb, c.file), 32);
    ASSERT_TRUE(ks::testing::WaitForFile(out));
    EXPECT_EQ(ks::testing::FileBytes(out), c.recorded);
  }
  EXPECT_EQ(Open(u"print", u"/docs/a.pdf"), SE_ERR_NOASSOC);
  EXPECT_EQ(Open(u"open", u"/docs/a.pdf", u"--page 2"), SE_ERR_NOASSOC);
  EXPECT_EQ(Open(u"open", u""), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Open(u"open", nullptr), ERROR_FILE_NOT_FOUND);
}

TEST(ShellExecute, WithoutAnOpenerNothingOpens) {
  ks::testing::ScratchFolder dir;
  const ks::testing::EnvironmentGuard path("PATH", dir.path().c_str());
  EXPECT_EQ(Open(u"open", u"https://h/"), SE_ERR_NOASSOC);
}

TEST(SystemFolders, TheSystemsFoldersAnswerAsTheWindowsCallsDo) {
  WCHAR folder[16] = {};
  EXPECT_EQ(GetWindowsDirectoryW(folder, 16), 4u);
  EXPECT_EQ(ks::wstring(folder), u"/usr");
  EXPECT_EQ(GetSystemDirectoryW(folder, 16), 8u);
  EXPECT_EQ(ks::wstring(folder), u"/usr/lib");
  WCHAR small[4] = {u'x', 0, 0, 0};
  EXPECT_EQ(GetSystemDirectoryW(small, 4), 9u);
  EXPECT_EQ(small[0], u'x');
}

}  // namespace
