// The program's exe module: which switch of the command line decides, the
// registration into the registry and its removal, the two run modes, the
// monitor that ends an automation run, and a library error that escapes
// the start.
#include <signal.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/kestrane_ids.h"
#include "app/src/exe/kestrane_pro_module.h"
#include "app/src/exe/registry_script.h"
#include "app/tests/app_fixture.h"
#include "platform/base/clock.h"
#include "platform/com/activation.h"
#include "testing/environment_guard.h"
#include "testing/registry_dump.h"
#include "utility/vel_error.h"

namespace {

using kestrane::KestraneProModule;
using kestrane_test::AppTest;
using MonitorState = KestraneProModule::MonitorState;

// The path has a blank in it, and the tests expect it in the registry exactly as written here,
// without quotes.
constexpr const char16_t* kProgram = u"/opt/Kestrane Professional/bin/kestrane";

// The module reads its command line once, when made: each case makes one.
KestraneProModule MakeModule(std::vector<ks::wstring> arguments, ks::wstring program = kProgram) {
  // The empty third argument leaves the making of the application to the module. The test of an
  // error out of the start passes a function of its own there.
  return KestraneProModule(nullptr, std::move(arguments), {}, std::move(program));
}

// True only when the server's path is exactly kProgram, so a registration made for another path
// reads as none.
bool Registered() {
  return ks::testing::ReadClassesRoot(u"CLSID\\{92E25CB7-0FB2-4815-8EEB-B2D2EFDBFE01}\\LocalServer32") == kProgram;
}

// Waits in real time on the steady clock, also where a test has put a TestClock in place. True
// comes as soon as the quit is there; false costs the whole wait. The loop looks at least once,
// even for 0 milliseconds.
bool QuitPosted(DWORD milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  MSG msg;
  do {
    // PM_REMOVE takes the quit off the queue, so one quit answers true once and a later call needs
    // a new one. The filter leaves other messages where they are.
    if (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

class ExeModuleTest : public AppTest {};

TEST_F(ExeModuleTest, TheFirstSwitchOfTheCommandLineDecides) {
  struct Case {
    std::vector<ks::wstring> arguments;
    bool registeredBefore;
    // What ParseCommandLine has to return: true when the run goes on, false when the switch was
    // the whole job and the program is done.
    bool starts;
    bool embedded;
    bool registeredAfter;
  };
  // The cases fix these rules: "-" and "/" both begin a switch, case does not matter, and the name
  // must match as a whole, so "-RegServerX" is none. In {"-unregserver", "-regserver"} the first
  // wins and the class ends unregistered; after "-Embedding" a "-RegServer" writes nothing.
  const Case cases[] = {
      {{u"/REGSERVER"}, false, false, false, true},
      {{u"-regServer"}, false, false, false, true},
      {{u"-unregserver", u"-regserver"}, true, false, false, false},
      {{u"-Embedding", u"-RegServer"}, false, true, true, false},
      {{u"-Embedding", u"/home/u/Plate.3D"}, false, true, true, false},
      {{u"-RegServerX"}, false, true, false, false},
      {{u"RegServer"}, false, true, false, false},
      // A path is no switch, whatever its last folder is called.
      {{u"/home/u/RegServer"}, false, true, false, false},
      {{u"-p", u"/home/u/Plate.3D"}, false, true, false, false},
      {{}, false, true, false, false},
  };
  for (const Case& c : cases) {
    const std::string line = ks::ToUtf8(kestrane::JoinArguments(c.arguments));
    // Written by the script directly and not through a module, so that a removal has something to
    // remove.
    if (c.registeredBefore) ASSERT_EQ(kestrane::RunRegistryScript(true, kProgram), S_OK);
    KestraneProModule module = MakeModule(c.arguments);
    // Begins as a failure, so the S_OK expected below must have been written by ParseCommandLine,
    // also in the cases where the program goes on to start.
    HRESULT result = E_UNEXPECTED;
    EXPECT_EQ(module.ParseCommandLine(module.CommandLine().c_str(), &result), c.starts) << line;
    EXPECT_EQ(result, S_OK) << line;
    EXPECT_EQ(module.Embedded(), c.embedded) << line;
    EXPECT_EQ(Registered(), c.registeredAfter) << line;
    // The cases share one registry. Without this removal a class registered by one case would
    // still be there when the next one checks registeredAfter.
    kestrane::RunRegistryScript(false, kProgram);
  }
}

TEST_F(ExeModuleTest, AnAutomationRunMakesNoApplicationAndServesItsClassesWhileItRuns) {
  KestraneProModule module = MakeModule({u"-Embedding", u"/home/u/Plate.3D"});
  HRESULT result = S_OK;
  ASSERT_TRUE(module.ParseCommandLine(module.CommandLine().c_str(), &result));
  ASSERT_EQ(module.PreMessageLoop(SW_SHOW), S_OK);
  // The path after "-Embedding" makes no difference: an automation run has no application of its
  // own.
  EXPECT_EQ(module.App(), nullptr);
  // The pointer is local to the lambda, so the object made is released on return and does not go
  // on holding the module. Only the result of the call is kept.
  const auto make = [] {
    ks::ComPtr<IUnknown> frame;
    return CoCreateInstance(CLSID_KS_MainFramePrivate, nullptr, CLSCTX_LOCAL_SERVER, ks::IidOf<IUnknown>(),
                            frame.PutVoid());
  };
  EXPECT_EQ(make(), S_OK);
  // This ends the serving: the same call that gave S_OK just above has to fail afterwards, and the
  // monitor has to be at its end state.
  EXPECT_EQ(module.PostMessageLoop(), S_OK);
  EXPECT_EQ(module.Monitor(), MonitorState::kEnded);
  EXPECT_NE(make(), S_OK) << "no other process serves the class";
}

TEST_F(ExeModuleTest, TheMonitorEndsAnAutomationRunFiveSecondsAfterTheLastActivity) {
  ks::TestClock clock;
  // Put in place before the module is made, and so taken away after the module is gone: the
  // monitor reads this clock for its five seconds as long as it runs.
  ks::ScopedClock use(clock);
  KestraneProModule module = MakeModule({u"-Embedding"});
  HRESULT result = S_OK;
  ASSERT_TRUE(module.ParseCommandLine(module.CommandLine().c_str(), &result));
  ASSERT_EQ(module.PreMessageLoop(SW_SHOW), S_OK);
  // The start counts as activity: its wait runs from the start.
  ASSERT_TRUE(module.WaitForMonitor(MonitorState::kTiming, 1, 5000));
  // One millisecond short of the five seconds. The clock moves only after WaitForMonitor has seen
  // the timing begin; moved earlier, the time could pass before the monitor had started to count.
  clock.Advance(4999);
  EXPECT_FALSE(QuitPosted(50));

  // A client that comes and goes starts the five seconds again.
  module.Lock();
  module.Unlock();
  // The second argument counts the timings begun: 1 from the start, 2 after this client, still 2
  // while the monitor waits for a holder, and 3 once that holder lets go.
  ASSERT_TRUE(module.WaitForMonitor(MonitorState::kTiming, 2, 5000));
  // The clock now stands at 4999 + 4999 = 9998, well past the first limit of 5000. No quit here
  // shows that the client's visit replaced that limit.
  clock.Advance(4999);
  EXPECT_FALSE(QuitPosted(50));

  // A client still holding the module when the time is out keeps it running.
  module.Lock();
  // 4999 + 1 = 5000: the second timing runs out while the lock is held, so the monitor goes to
  // kWaiting and posts nothing, however much time follows.
  clock.Advance(1);
  ASSERT_TRUE(module.WaitForMonitor(MonitorState::kWaiting, 2, 5000));
  clock.Advance(60000);
  EXPECT_FALSE(QuitPosted(50));
  // Letting go does not end the run at once; it begins a third timing of the full five seconds.
  module.Unlock();
  ASSERT_TRUE(module.WaitForMonitor(MonitorState::kTiming, 3, 5000));
  clock.Advance(5000);
  // These 5000 are real milliseconds, a generous limit for the monitor to notice the moved clock
  // and not part of the five seconds measured.
  EXPECT_TRUE(QuitPosted(5000));
  EXPECT_TRUE(module.WaitForMonitor(MonitorState::kEnded, 3, 5000));
  EXPECT_EQ(module.PostMessageLoop(), S_OK);
}

TEST_F(ExeModuleTest, AnInteractiveRunIsEndedByItsApplicationNotByTheMonitor) {
  RegisterSample(u"Home", u"0");
  ks::TestClock clock;
  ks::ScopedClock use(clock);
  KestraneProModule module = MakeModule({});
  HRESULT result = S_OK;
  ASSERT_TRUE(module.ParseCommandLine(module.CommandLine().c_str(), &result));
  ASSERT_EQ(module.PreMessageLoop(SW_SHOW), S_OK);
  ASSERT_NE(module.App(), nullptr);
  EXPECT_EQ(module.GetLockCount(), 1) << "the application holds the module";
  // The class objects are for this process only.
  ks::ComPtr<IUnknown> frame;
  // An interactive run answers for CLSCTX_INPROC_SERVER, where the automation run above is asked
  // with CLSCTX_LOCAL_SERVER.
  EXPECT_EQ(CoCreateInstance(CLSID_KS_MainFramePrivate, nullptr, CLSCTX_INPROC_SERVER,
                             ks::IidOf<IUnknown>(), frame.PutVoid()),
            S_OK);
  // Released before the clock moves, so that the application alone holds the module during the
  // minute that follows.
  frame.Reset();
  clock.Advance(60000);
  EXPECT_FALSE(QuitPosted(50));
  EXPECT_EQ(module.PostMessageLoop(), S_OK);
  // PostMessageLoop lets the application go, and the one lock it held goes with it: the count
  // falls from 1 to 0.
  EXPECT_EQ(module.App(), nullptr);
  EXPECT_EQ(module.GetLockCount(), 0);
}

// The crash handler the run installs, put back as it was for the tests
// that follow.
class SavedFaultHandlers {
 public:
  SavedFaultHandlers() {
    // With no new action given, sigaction only reads the present handler.
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], nullptr, &saved_[i]);
  }
  ~SavedFaultHandlers() {
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &saved_[i], nullptr);
  }

 private:
  // The index ties each signal to its place in saved_, so both arrays must keep the same length.
  static constexpr std::array<int, 5> kSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
  std::array<struct sigaction, 5> saved_{};
};

TEST_F(ExeModuleTest, ALibraryErrorOutOfTheStartIsShownReportedAndEndsWithOne) {
  // The crash report's files go to the temporary folder. Pointing it at the scratch folder lets
  // the test look for them there and keeps them out of the real one.
  const ks::testing::EnvironmentGuard temporary("TMPDIR", scratch_.path().c_str());
  // Declared before the module, so the handlers are put back only after the module is gone.
  SavedFaultHandlers handlers;
  // The function throws where it should hand back an application, so the error has to travel out
  // of the start and be caught inside WinMain.
  KestraneProModule module(
      nullptr, {}, [](HINSTANCE, const WCHAR*, int) -> std::unique_ptr<kestrane::KS3_App> {
        throw VelError(u"The frame cannot be made.");
      },
      kProgram);
  EXPECT_EQ(module.WinMain(SW_SHOW), 1);
  // The error's box, then the crash report's question (no text of a box).
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0], u"The frame cannot be made.");
  // No processor exception behind it: the diagnostic file only.
  EXPECT_TRUE(std::filesystem::is_regular_file(scratch_.File("KSDG_1347.xml")));
  EXPECT_FALSE(std::filesystem::exists(scratch_.File("KSDG_1347.mdmp")));
}

// A fresh registry holding only the product's root (the process's product
// folders, which every test of the program shares).
class ExeRegistrationTest : public ::testing::Test {
 protected:
  // The body runs after the members are made, so this value already goes into the scratch registry
  // set up by registry_.
  ExeRegistrationTest() {
    kestrane_test::PutValue(HKEY_LOCAL_MACHINE, u"Software\\Orvane", nullptr,
                            ks::ToUtf16(kestrane_test::ProductFolders::Get().install));
  }
  // The registry's lines under both roots, HKLM's with its name.
  static ks::testing::RegistryLines Everything() {
    // A class key shows up twice, under HKCR and under HKLM\Software\Classes. That is why the
    // leftovers expected after a removal name CLSID and TypeLib under both roots.
    ks::testing::RegistryLines lines = ks::testing::DumpRegistry(HKEY_CLASSES_ROOT, "HKCR");
    for (const std::string& line : ks::testing::DumpRegistry(HKEY_LOCAL_MACHINE, "HKLM")) lines.insert(line);
    return lines;
  }

  ks::testing::ScratchFolder scratch_;
  // Must stay below scratch_: members are made in the order declared, and this one takes its file
  // from the scratch folder.
  ks::testing::ScopedRegistryRoot registry_{scratch_.File("registry")};
  ks::ComInit com_;
  kestrane_test::RecordingAnswerer answers_;
};

TEST_F(ExeRegistrationTest, RegistrationWritesTheProgramsKeysAndRemovalLeavesTheNeighbours) {
  // Neighbours: a component's subkey, the language and another class.
  kestrane_test::AppEnvironment::Register(u"Home", {{u"ID", u"0"}});
  kestrane_test::PutValue(HKEY_LOCAL_MACHINE, kestrane_test::kProductKey, u"LanguageID", u"1033");
  // Taken after the neighbours are written, so they belong to the state that a removal has to
  // leave alone.
  const ks::testing::RegistryLines before = Everything();

  KestraneProModule module = MakeModule({u"-RegServer"});
  HRESULT result = E_UNEXPECTED;
  EXPECT_FALSE(module.ParseCommandLine(module.CommandLine().c_str(), &result));
  EXPECT_EQ(result, S_OK);
  const std::string clsid = "HKCR\\CLSID\\{92E25CB7-0FB2-4815-8EEB-B2D2EFDBFE01}";
  const std::string product = "HKLM\\Software\\Orvane\\InstallApps\\Kestrane Professional";
  // Only the lines listed below are looked for; further lines the registration adds do not fail
  // the test.
  const ks::testing::RegistryLines added = ks::testing::Added(before, Everything());
  for (const std::string& line : {
           clsid + "|@=Orvane Kestrane Professional MainFrame Class",
           clsid + "\\LocalServer32|@=/opt/Kestrane Professional/bin/kestrane",
           clsid + "\\ProgID|@=KestranePro.MainFrame.8",
           clsid + "\\VersionIndependentProgID|@=KestranePro.MainFrame",
           clsid + "\\TypeLib|@={58CA6DF4-3387-49CD-B395-8BD7DD8EE96D}",
           std::string("HKCR\\KestranePro.MainFrame.8|@=Orvane Kestrane Professional MainFrame Class"),
           std::string("HKCR\\KestranePro.MainFrame.8\\CLSID|@={92E25CB7-0FB2-4815-8EEB-B2D2EFDBFE01}"),
           std::string("HKCR\\KestranePro.MainFrame|@=Orvane Kestrane Professional MainFrame Class"),
           std::string("HKCR\\KestranePro.MainFrame\\CLSID|@={92E25CB7-0FB2-4815-8EEB-B2D2EFDBFE01}"),
           std::string("HKCR\\TypeLib\\{58CA6DF4-3387-49CD-B395-8BD7DD8EE96D}\\1.0|@=KestranePro 1.0 Type Library"),
           product + "|@=Kestrane Professional V8.3",
           product + "|Version=10.0",
           product + "|.3D=Kestrane.exe",
           product + "|Class=Kestrane.Document",
           product + "|Build=1347",
       })
    EXPECT_EQ(added.count(line), 1u) << line << "\nadded:\n" << ks::testing::Joined(added);

  KestraneProModule removal = MakeModule({u"/unregserver"});
  EXPECT_FALSE(removal.ParseCommandLine(removal.CommandLine().c_str(), &result));
  EXPECT_EQ(result, S_OK);
  // What stays: the neighbours, the product key with its name and build,
  // and the parents the keys were made under.
  EXPECT_EQ(ks::testing::Joined(ks::testing::Added(before, Everything())),
            ks::testing::Joined({"HKCR\\CLSID", "HKCR\\TypeLib", "HKLM\\Software\\Classes",
                                 "HKLM\\Software\\Classes\\CLSID", "HKLM\\Software\\Classes\\TypeLib",
                                 product + "|@=Kestrane Professional V8.3", product + "|Build=1347"}));
  // The arguments are swapped here: what was there before and is missing now. The comparison above
  // finds only what is new.
  EXPECT_TRUE(ks::testing::Added(Everything(), before).empty()) << "a neighbour went";
}

TEST_F(ExeRegistrationTest, AProgramPathLongerThan260UnitsIsRefusedNotCut) {
  const ks::testing::RegistryLines before = Everything();
  // One slash and 260 letters make 261 units, one more than is allowed. The first 260 of them,
  // used below, are the longest path accepted.
  const ks::wstring longPath = u"/" + ks::wstring(260, u'k');
  KestraneProModule module = MakeModule({u"-RegServer"}, longPath);
  HRESULT result = S_OK;
  EXPECT_FALSE(module.ParseCommandLine(module.CommandLine().c_str(), &result));
  EXPECT_EQ(result, HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE));
  // The length must be checked before the first key is written, or a refusal would leave half a
  // registration.
  EXPECT_EQ(Everything(), before) << "nothing written";
  // 260 units still register.
  KestraneProModule fits = MakeModule({u"-RegServer"}, longPath.substr(0, 260));
  EXPECT_FALSE(fits.ParseCommandLine(fits.CommandLine().c_str(), &result));
  EXPECT_EQ(result, S_OK);
}

}  // namespace
