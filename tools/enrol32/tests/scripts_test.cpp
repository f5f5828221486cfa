// Registration scripts run as Enrol32 runs them, in a program folder of the
// test's own: each kind of line and what the log says of it, the default
// order of the scripts, silent runs and their pauses, the exit codes, and
// what is left when the run is over.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "testing/argument_recorder.h"
#include "testing/environment_guard.h"
#include "testing/file_bytes.h"
#include "testing/fresh_registry.h"
#include "tools/enrol32/src/enrol_command_line.h"
#include "tools/enrol32/tests/enrol32_fixture.h"

namespace {

// Compared byte for byte, so the run of blanks and the blank before the line break are part of
// what a failed registration must log.
constexpr char kFailureHere[] = "LOG  >                                 <<<<<<<<<<<<<<< FAILURE HERE !!!!!!!!! \n";
constexpr char kFailed[] = "LOG  > Component Registration Failed \nLOG  > ----------------------------- \n";
constexpr char kRegistered[] = "LOG  > Component Registration OK! \nLOG  > ----------------------------- \n";

using Enrol32Scripts = Enrol32Folder;

// The cases share one program folder and one registry and run in the order listed. What an earlier
// module registered is still there for the later cases, and the check after the loop relies on
// that.
TEST_F(Enrol32Scripts, EachKindOfLineIsLoggedAsItRuns) {
  CopyIn("enrol32_test_plain.so", "plain.so");
  CopyIn("enrol32_test_registers.so", "registers.so");
  CopyIn("libKSErr.so", "libKSErr.so");
  Put("notes.txt", "not a module");
  // 306 characters in all. The case expects the log to repeat every one of them twice, so a line
  // that was cut before being logged would fail to match.
  const std::string longLine = "#NOTE " + std::string(300, 'x');
  const struct {
    const char* name;
    std::string script;
    // Each text must turn up somewhere in the log, in no particular order between texts. Where
    // lines must follow each other directly, they are joined into one text.
    std::vector<std::string> present;
    // Empty by default, so that a case with nothing to forbid can leave it out.
    std::vector<std::string> absent = {};
  } cases[] = {
      {"the last line without a line break", "#CD Drivers",
       {"LOG  > Executing command: #CD Drivers \nLOG  > Command execution Successfull! \nLOG  > #CD Drivers Succeed \n"}},
      {"an empty line ends the script", "#NOTE first\n\n#NOTE second\n", {"#NOTE first Succeed"}, {"#NOTE second"}},
      {"a line of one character ends it too", "#NOTE first\nx\n#NOTE second\n", {"#NOTE first Succeed"}, {"second"}},
      {"#CD without a folder", "#CD\n",
       {"LOG  > Executing command: #CD \nLOG  > Error parsing command line: #CD\n \nLOG  > #CD Failed! \n"}},
      {"#CD into a missing folder", "#CD Nowhere\n", {"LOG  > Command execution failed! \n", "#CD Nowhere Failed!"}},
      {"#RUN of a missing path", "#RUN missing-setup\n", {"LOG  > #RUN missing-setup Succeed \n"}},
      {"other commands", "#NOTE anything at all\n", {"LOG  > #NOTE anything at all Succeed \n"}},
      {"a module without DllRegisterServer goes to the registrar", "plain.so\n",
       {"LOG  > \t" + program_ + "plain.so \t File is not available  \n",
        "LOG  > regsvr32 FAILED!!!  \n" + std::string(kFailureHere) + kFailed, "LOG  > plain.so Failed! \n"},
       {"DllRegisterServer"}},
      {"a module only the registrar registers", "registers.so\n",
       {"LOG  > DllRegisterServer FAILED! \nLOG  > regsvr32 Succeed on the File \n" + std::string(kRegistered),
        "LOG  > registers.so Succeed \n"}},
      {"a module that registers itself", "libKSErr.so\n",
       {"LOG  > DllRegisterServer SUCCEED! \n" + std::string(kRegistered), "LOG  > libKSErr.so Succeed \n"},
       {"regsvr32"}},
      {"a file that is no module", "notes.txt\n",
       {"MSG3 > The file is not a valid component \n", "LOG  > regsvr32 FAILED!!!  \n", "notes.txt Failed!"}},
      {"a missing module", "absent.so\n",
       {"MSG3 > Cannot open file: " + program_ + "absent.so \n" + kFailureHere + kFailed,
        "LOG  > absent.so Failed! \n"},
       {"File is not available"}},
      {"a line too long is refused whole", longLine + "\n",
       {"LOG  > Line too long: " + longLine + " \nLOG  > " + longLine + " Failed! \n"},
       {"Executing command"}},
      {"Windows line breaks", "#CD Drivers\r\n#NOTE x\r\n", {"LOG  > #CD Drivers Succeed \n", "LOG  > #NOTE x Succeed \n"},
       {"\r"}},
      {"two failures", "#CD\nabsent.so\n#NOTE fine\n",
       {"MSG3 > Number of failure = 2  \n", "LOG  > #NOTE fine Succeed \n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put("Test.cmp", c.script);
    // The exit code is 0 even for the cases whose lines fail. A failed line shows in the log and
    // in the count of failures, not in the code.
    EXPECT_EQ(Run("Test.cmp"), 0);
    // The forbidden texts need the steps of the latest run alone: the plain.so case logs "File is
    // not available", which the later absent.so case must not find.
    const std::string steps = Steps();
    EXPECT_NE(steps.find("MSG1 > Orvane Components Registration \n"), std::string::npos);
    EXPECT_NE(steps.find("LOG  > Processing file: Test.cmp \n"), std::string::npos);
    for (const std::string& text : c.present) EXPECT_NE(steps.find(text), std::string::npos) << text << "\n" << steps;
    for (const std::string& text : c.absent) EXPECT_EQ(steps.find(text), std::string::npos) << text << "\n" << steps;
  }
  // The module that registered itself did so into this registry, from here.
  const ks::wstring clsid = ks::testing::ReadClassesRoot(u"KSErr.KSResult\\CLSID");
  // The class id read from the program id's key leads to the module's path, which must be that of
  // the copy in the program folder, not of the file it was copied from.
  EXPECT_EQ(ks::testing::ReadClassesRoot((u"CLSID\\" + clsid + u"\\InprocServer32").c_str()),
            ks::ToUtf16(program_ + "libKSErr.so"));
}

TEST_F(Enrol32Scripts, RunAndOpenStartTheirTargetsWithoutAShell) {
  // The blank in the name is deliberate: everything after "#RUN " has to be taken as one path.
  ks::testing::WriteArgumentRecorder(program_ + "my setup.sh", program_ + "ran.txt");
  ks::testing::WriteArgumentRecorder(program_ + "xdg-open", program_ + "opened.txt");
  // The program folder comes first in the search path, so the recorder named xdg-open is found
  // ahead of a real one in /usr/bin.
  const ks::testing::EnvironmentGuard path("PATH", (program_ + ":/usr/bin:/bin").c_str());
  Put("Test.cmp", "#RUN my setup.sh\n#OPENHTML https://h/read me.html?a=1;b=$HOME\n");
  EXPECT_EQ(Run("Test.cmp"), 0);
  // The target writes its file in its own time, possibly after Run has returned, so the test waits
  // before reading.
  ASSERT_TRUE(ks::testing::WaitForFile(program_ + "ran.txt"));
  // Empty means that no argument arrived. Had the line been split at its blank, "setup.sh" would
  // have been passed as one.
  EXPECT_EQ(ks::testing::FileBytes(program_ + "ran.txt"), "");
  ASSERT_TRUE(ks::testing::WaitForFile(program_ + "opened.txt"));
  // One pair of brackets is one argument: the blank did not split it, the semicolon ended nothing
  // and $HOME was not expanded, as a shell would have done.
  EXPECT_EQ(ks::testing::FileBytes(program_ + "opened.txt"), "[https://h/read me.html?a=1;b=$HOME]");
}

TEST_F(Enrol32Scripts, KernelFirstFinalLastAndEachScriptFoundInTheProgramFolder) {
  Put("Kernel.cmp", "#CD Drivers\n");
  Put("Final.cmp", "#NOTE final\n");
  Put("A.cmp", "#NOTE a\n");
  Put("B.cmp", "#NOTE b\n");
  Put("readme.txt", "#NOTE not a script\n");
  EXPECT_EQ(Run(""), 0);
  const std::string steps = Steps();
  // Offsets in the log stand for the order of the runs: a smaller one means the script was started
  // earlier.
  const size_t kernel = steps.find("Processing file: Kernel.cmp"), a = steps.find("Processing file: A.cmp"),
               b = steps.find("Processing file: B.cmp"), final = steps.find("Processing file: Final.cmp");
  ASSERT_NE(kernel, std::string::npos);
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  ASSERT_NE(final, std::string::npos);
  // Comparing with the smaller and the larger of the two offsets leaves the order of A and B
  // themselves open.
  EXPECT_LT(kernel, std::min(a, b));
  EXPECT_GT(final, std::max(a, b));
  // Searching on from just past the first match shows that Kernel.cmp is not run a second time
  // along with the other scripts.
  EXPECT_EQ(steps.find("Processing file: Kernel.cmp", kernel + 1), std::string::npos);
  EXPECT_EQ(steps.find("readme"), std::string::npos);
  EXPECT_NE(steps.find("LOG  > #NOTE a Succeed"), std::string::npos);
}

// The window stays hidden and nothing pauses in a silent run, but for the
// first half second, taken before the option is read.
TEST_F(Enrol32Scripts, SilentRunsPauseOnlyAtTheStart) {
  Put("Test.cmp", "#NOTE one\n#NOTE two\n");
  Put("Other.cmp", "#NOTE three\n");
  const struct {
    const char* commandLine;
    // In milliseconds: 500 at the start, and 200 for each script line unless the run is silent.
    // The two lines of Test.cmp make 900, and with the one line of Other.cmp a full run makes
    // 1100.
    uint64_t paused;
    // True where the command line names no script, so that Other.cmp has to run as well.
    bool everyScript;
  } cases[] = {
      {"-s", 500, true},
      {"/S Test.cmp", 500, false},
      {"-x Test.cmp", 500 + 2 * 200, false},
      {"Test.cmp", 500 + 2 * 200, false},
      {"", 500 + 3 * 200, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commandLine);
    // The pauses add up over the runs, so each case is measured against the total just before it.
    const uint64_t before = PausedMs();
    EXPECT_EQ(Run(c.commandLine), 0);
    EXPECT_EQ(PausedMs() - before, c.paused);
    EXPECT_NE(Steps().find("#NOTE two Succeed"), std::string::npos);
    // Comparing the two truth values checks both ways: Other.cmp must run when it should and must
    // stay out when a script is named.
    EXPECT_EQ(Steps().find("#NOTE three Succeed") != std::string::npos, c.everyScript);
  }
}

TEST_F(Enrol32Scripts, AMissingScriptAbortsItAloneAndTheRunEntryGoes) {
  // The null name is the key's default value, the one the run has to remove. The named value
  // beside it must survive.
  ks::testing::PutText(HKEY_LOCAL_MACHINE, enrol32::kRunKey, nullptr, u"enrol32 -s");
  ks::testing::PutText(HKEY_LOCAL_MACHINE, enrol32::kRunKey, u"Other", u"other.sh");
  EXPECT_EQ(Run("Missing.cmp"), 1);
  EXPECT_NE(Steps().find("MSG2 > Component Info File Not found \nMSG3 >  \nMSG3 > Aborting ... \n"), std::string::npos);
  // The entry is gone although the run was aborted, so the removal does not depend on a script
  // being found.
  EXPECT_EQ(ks::testing::ReadText(HKEY_LOCAL_MACHINE, enrol32::kRunKey), std::nullopt);
  EXPECT_EQ(ks::testing::ReadText(HKEY_LOCAL_MACHINE, enrol32::kRunKey, u"Other"), u"other.sh");
  // In default mode the exit code stays 0; the log grows by a run each time.
  EXPECT_EQ(Run("-s"), 0);
  const std::string log = Log();
  // The first and the last heading lie at different places only if the log holds at least two
  // runs.
  EXPECT_NE(log.find("Enrol32 8.0 Execution Log"), log.rfind("Enrol32 8.0 Execution Log"));
  char current[4096];
  ASSERT_NE(getcwd(current, sizeof current), nullptr);
  // getcwd gives no trailing slash, while program_ ends in one.
  EXPECT_EQ(std::string(current) + "/", program_);
}

// An option is a dash or slash and one character, whichever it is, and the blanks after it are
// skipped: "-xDrivers.cmp" leaves "Drivers.cmp" without being silent. The rest is kept as typed,
// quotes and outer blanks included.
TEST(Enrol32CommandLine, TheOptionAndTheScriptNameComeFromTheRawText) {
  const struct {
    const char* text;
    bool silent;
    const char* script;
  } cases[] = {
      {"", false, ""},
      {"-s", true, ""},
      {"/S", true, ""},
      {"-", false, ""},
      {"-s   Drivers.cmp", true, "Drivers.cmp"},
      {"-xDrivers.cmp", false, "Drivers.cmp"},
      {"my scripts.cmp", false, "my scripts.cmp"},
      {" \"quoted.cmp\" ", false, " \"quoted.cmp\" "},
  };
  for (const auto& c : cases) {
    const enrol32::EnrolCommand command = enrol32::ParseEnrolCommandLine(c.text);
    EXPECT_EQ(command.silent, c.silent) << c.text;
    EXPECT_EQ(command.script, c.script) << c.text;
  }
  const char* argv[] = {"enrol32", "-s", "my scripts.cmp"};
  // The program name is dropped and no quotes are added around the argument with a blank, since
  // the script name is taken as the whole rest of the text.
  EXPECT_EQ(enrol32::JoinArguments(3, argv), "-s my scripts.cmp");
  // The slash stays at the end, so a file name can be appended directly.
  EXPECT_EQ(enrol32::ProgramFolderOf("/opt/kestrane/bin/enrol32"), "/opt/kestrane/bin/");
}

}  // namespace
