// StartProgram: the program runs with exactly its arguments, without a
// shell and without being waited for; RunProgramWithin waits, up to a limit;
// a downloaded program is made runnable by its owner.
#include "platform/base/launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/base/winerror.h"
#include "testing/argument_recorder.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"

namespace {

TEST(Launcher, TheProgramGetsItsArgumentsAsGivenAndNoShellReadsThem) {
  ks::testing::ScratchFolder dir;
  const std::string script = dir.File("record.sh"), out = dir.File("argv.txt");
  ks::testing::WriteArgumentRecorder(script, out);
  ASSERT_EQ(ks::StartProgram({ks::ToUtf16(script), u"-x", u"a b; rm -rf /", u"$HOME"}), ERROR_SUCCESS);
  ASSERT_TRUE(ks::testing::WaitForFile(out));
  EXPECT_EQ(ks::testing::FileBytes(out), "[-x][a b; rm -rf /][$HOME]");
}

TEST(Launcher, ProgramsThatCannotStartAreReported) {
  ks::testing::ScratchFolder dir;
  EXPECT_EQ(ks::StartProgram({}), static_cast<DWORD>(ERROR_BAD_PATHNAME));
  EXPECT_EQ(ks::StartProgram({u"sh", u"-c", u"true"}), static_cast<DWORD>(ERROR_BAD_PATHNAME));
  EXPECT_EQ(ks::StartProgram({dir.Wide("missing")}), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  std::ofstream(dir.File("plain.txt")) << "not a program";
  EXPECT_EQ(ks::StartProgram({dir.Wide("plain.txt")}), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST(Launcher, ARunWithinALimitGivesTheExitStatusOrKillsAtTheLimit) {
  ks::testing::ScratchFolder dir;
  struct Case {
    const char* body;
    bool timedOut;
    int exitCode;
  };
  for (const Case& c : {Case{"exit 3", false, 3}, Case{"exec sleep 30", true, -1}, Case{"kill -9 $$", false, -1}}) {
    const std::string script = dir.File("run.sh");
    std::ofstream(script) << "#!/bin/sh\n" << c.body << "\n";
    chmod(script.c_str(), 0700);
    const ks::ProgramRun run = ks::RunProgramWithin({ks::ToUtf16(script)}, 300);
    EXPECT_EQ(run.error, static_cast<DWORD>(ERROR_SUCCESS)) << c.body;
    EXPECT_EQ(run.timedOut, c.timedOut) << c.body;
    EXPECT_EQ(run.exitCode, c.exitCode) << c.body;
  }
  EXPECT_EQ(ks::RunProgramWithin({dir.Wide("missing")}, 100).error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// A program that came as data: not runnable until made so, then runnable
// by its owner alone; the caller's work goes on while it is waited for.
TEST(Launcher, ADownloadedProgramIsMadeRunnableAndWaitedForWhileTheCallerWorks) {
  ks::testing::ScratchFolder dir;
  const std::string program = dir.File("setup.bin");
  std::ofstream(program) << "#!/bin/sh\nsleep 0.2\nexit 7\n";
  chmod(program.c_str(), 0644);
  EXPECT_EQ(ks::RunProgramWithin({ks::ToUtf16(program)}, 1000).error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
  ASSERT_EQ(ks::MakeRunnableByOwner(ks::ToUtf16(program)), static_cast<DWORD>(ERROR_SUCCESS));
  struct stat st {};
  ASSERT_EQ(stat(program.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  int turns = 0;
  const ks::ProgramRun run = ks::RunProgramWithin({ks::ToUtf16(program)}, 5000, [&] { ++turns; });
  EXPECT_EQ(run.exitCode, 7);
  EXPECT_GT(turns, 5);
  EXPECT_EQ(ks::MakeRunnableByOwner(dir.Wide("missing")), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(ks::MakeRunnableByOwner(u"relative/setup.bin"), static_cast<DWORD>(ERROR_BAD_PATHNAME));
}

}  // namespace
