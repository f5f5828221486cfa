// The automatic update check: the component list through a version-reader
// seam, and the monthly check at start-up with stub update clients on a
// test clock.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/base/date_format.h"
#include "platform/net/download_settings.h"
#include "platform/ui/modal_script.h"
#include "testing/environment_guard.h"
#include "testing/file_bytes.h"
#include "testing/fresh_registry.h"
#include "viewer3d/src/periphery/orbis_update_check.h"
#include "viewer3d/src/settings/orbis_settings_key.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

// The cast is needed because the value has its top bit set and does not fit a signed 32-bit LONG
// as written. The tests compare these codes with what the fixture's recorded events return from
// ErrorCodes().
constexpr LONG kNoComponentList = static_cast<LONG>(0xC00407F8);
constexpr LONG kUnreachable = static_cast<LONG>(0xC004080C);
constexpr LONG kNoClient = static_cast<LONG>(0xC0040802);

// Opening the stream truncates the file, so a second call replaces the whole list and leaves
// nothing of the earlier body.
void WriteList(const std::string& root, const std::string& body) {
  std::filesystem::create_directories(root + "/Kernel");
  std::ofstream(root + "/Kernel/OrvComp.xml") << body;
}

// The values go into single-quoted attributes unescaped, so they must not contain a quote or
// markup. REFFILE is fixed: however many components a list has, they all refer to the same file
// and share its installed version.
std::string Component(const std::string& version, const std::string& recommend, const std::string& autoUpdate) {
  return "<COMPONENT NAME='Viewer' VERSION='" + version + "' RECOMMEND='" + recommend +
         "'><FEATURES AUTOUPDATE='" + autoUpdate + "'/><REFFILE>bin/viewer.so</REFFILE></COMPONENT>";
}

TEST(UpdateCheckList, ListedVersionsAgainstInstalledOnes) {
  ks::testing::ScratchFolder dir;
  const std::string root = dir.File("root");
  // Stands in for the files on disk: a path without an entry makes the reader return false, which
  // is how a case shows a file that has no version.
  std::map<std::u16string, orbis3d::FileVersion> installed;
  const orbis3d::VersionReader reader = [&](const ks::wstring& path, orbis3d::FileVersion& version) {
    const auto found = installed.find(path);
    if (found == installed.end()) return false;
    version = found->second;
    return true;
  };
  // The map lookup is exact, so this must be the very string the reader is handed: the root, one
  // backslash, then REFFILE with its forward slash untouched. A path joined in another way would
  // read as having no version.
  const std::u16string reference = ks::ToUtf16(root) + u"\\bin/viewer.so";
  using orbis3d::ComponentListAnswer;
  // With an installed version the fields are compared from the left: 5,0,1,0 beats 5,0,0,9 at the
  // third field, and the short 5,1 beats 5,0,9,9 at the second. Without one RECOMMEND decides,
  // where TRUE counts and yes does not. AUTOUPDATE false silences even 9 against 1. A list with no
  // content at all means an update, while one holding only foreign elements does not.
  const struct {
    std::string list;
    bool hasVersion;
    orbis3d::FileVersion version;
    ComponentListAnswer expected;
  } cases[] = {
      {Component("5,0,1,0", "0", "true"), true, {{5, 0, 0, 9}}, ComponentListAnswer::kUpdate},
      {Component("5,0,1,0", "0", "true"), true, {{5, 0, 1, 0}}, ComponentListAnswer::kNoUpdate},
      {Component("5,1", "0", "1"), true, {{5, 0, 9, 9}}, ComponentListAnswer::kUpdate},
      {Component("5,0,1,0", "TRUE", "true"), false, {}, ComponentListAnswer::kUpdate},
      {Component("5,0,1,0", "yes", "true"), false, {}, ComponentListAnswer::kNoUpdate},
      {Component("9,0,0,0", "true", "false"), true, {{1, 0, 0, 0}}, ComponentListAnswer::kNoUpdate},
      {"<!-- none --><OTHER/>", true, {{1, 0, 0, 0}}, ComponentListAnswer::kNoUpdate},
      {"", true, {}, ComponentListAnswer::kUpdate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    WriteList(root, "<ORVANE_COMPONENT_LIST>" + c.list + "</ORVANE_COMPONENT_LIST>");
    // Dropping the previous case's entry keeps its version from answering for a case that has
    // none.
    installed.clear();
    if (c.hasVersion) installed[reference] = c.version;
    EXPECT_EQ(orbis3d::ReadComponentList(ks::ToUtf16(root), reader), c.expected);
  }
  WriteList(root, "<SOMETHING_ELSE/>");
  EXPECT_EQ(orbis3d::ReadComponentList(ks::ToUtf16(root), reader), ComponentListAnswer::kNotAComponentList);
  // The root element is left open, so this is not well-formed XML. It is answered like the absent
  // file below, and not like the well-formed document with another root above.
  WriteList(root, "<ORVANE_COMPONENT_LIST>");
  EXPECT_EQ(orbis3d::ReadComponentList(ks::ToUtf16(root), reader), ComponentListAnswer::kNoUpdate);
  EXPECT_EQ(orbis3d::ReadComponentList(ks::ToUtf16(dir.File("absent")), reader), ComponentListAnswer::kNoUpdate);
}

TEST(UpdateCheckList, TheMarksAndTheClientsArguments) {
  SYSTEMTIME date{};
  date.wYear = 2026;
  date.wMonth = 12;
  date.wDay = 7;
  date.wDayOfWeek = 1;
  // Months are counted from December 1999, which gives 0 below. Here 24312 + 12 - 24000 is 324,
  // and the fixture's January 2024 gives 24288 + 1 - 24000 = 289.
  EXPECT_EQ(orbis3d::UpdateMonthNumber(date), 2026 * 12 + 12 - 24000);
  date.wYear = 1999;
  EXPECT_EQ(orbis3d::UpdateMonthNumber(date), 0);
  EXPECT_EQ(orbis3d::UpdateClientArguments(u"/k/OrvUL.exe", 7),
            (std::vector<std::u16string>{u"/k/OrvUL.exe", u"/s", u"/u", u"/f"}));
  EXPECT_EQ(orbis3d::UpdateClientArguments(u"/k/OrvUL.exe", 9),
            (std::vector<std::u16string>{u"/k/OrvUL.exe", u"/s", u"/t"}));
}

// The control started with its update check on, in a registry copy whose
// kernel root is a scratch folder holding a stub client.
class UpdateCheck : public orbis_test::OrbisFixture {
 protected:
  // The order matters: the registry root is redirected before the first PutText, so the kernel
  // path is written to the copy. The flags are shared by the whole process and are cleared so that
  // an earlier test's check does not carry over.
  UpdateCheck() {
    if (const char* root = std::getenv("KESTRANE_REGISTRY_ROOT"))
      ks::testing::CopyRegistry(root, dir.File("registry"));
    registry_ = std::make_unique<ks::testing::ScopedRegistryRoot>(dir.File("registry"));
    ks::testing::PutText(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\Kernel", nullptr, dir.Wide("root").c_str());
    std::filesystem::create_directories(dir.File("root/Kernel"));
    ks::DownloadSettings online = saved_;
    online.connected = true;
    ks::SetDownloadSettings(online);
    orbis3d::UpdateCheckFlags::Process().checkDone = false;
    orbis3d::UpdateCheckFlags::Process().updateAccepted = false;
    UseTestClock();  // 2024-01-01 00:00 UTC, a Monday: month number 289
    // The lambda reads limitMs when it runs, not here, so a test can still change the limit before
    // it calls StartChecking.
    prepare = [this](Orbis& control) {
      orbis3d::OrbisPeripherySettings s = control.PeripherySettings();
      s.updateCheck = true;
      s.updateProgramLimitMs = limitMs;
      control.SetPeripherySettings(s);
    };
  }
  // saved_ was read before the constructor body changed the settings, so this puts back the state
  // from before the test.
  ~UpdateCheck() override { ks::SetDownloadSettings(saved_); }

  // A stub client logging its switches, writing `list` and exiting with `code`.
  void Client(const std::string& body) {
    const std::string path = dir.File("root/Kernel/OrvUL.exe");
    // The log line is appended before `body` runs, so a client that then fails or hangs has still
    // left its mark, and repeated runs show up as successive lines. "$@" leaves out the program's
    // own path.
    std::ofstream(path) << "#!/bin/sh\necho \"$@\" >> '" << dir.File("runs") << "'\n" << body << "\n";
    ::chmod(path.c_str(), 0755);
  }
  // Both values are text, the month number included. Passing "0" for both matches neither today's
  // text nor the current month, so a check is due.
  void Registry(const char16_t* day, const char16_t* month) {
    ks::testing::PutText(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Orvane\\AutoUpdate", u"DayCheck", day);
    ks::testing::PutText(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Orvane\\AutoUpdate", u"LastCheck", month);
  }
  // The log first appears when a client runs, so a missing file reads as an empty string and means
  // that nothing was started.
  std::string Runs() const {
    return std::filesystem::exists(dir.File("runs")) ? ks::testing::FileBytes(dir.File("runs")) : std::string();
  }
  Orbis* StartChecking() { return Start(u"autoupdate:on;errorevent:on"); }
  // The day's text as the check writes it, in the locale the tests run in.
  static std::u16string DayText(WORD year, WORD month, WORD day, WORD dayOfWeek) {
    SYSTEMTIME date{};
    date.wYear = year;
    date.wMonth = month;
    date.wDay = day;
    date.wDayOfWeek = dayOfWeek;
    WCHAR text[64] = {};
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string. If formatting fails, the zeroed buffer yields an empty text.
    EXPECT_GT(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &date, u"ddd',' MMM dd yyyy", text, 64), 0);
    return text;
  }
  static bool TemporarySettingsSaved() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, orbis3d::kOrbisTemporaryKeyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
      return false;
    // With no buffers passed, the query only asks whether the value exists. The result is held in
    // a local so that the key is closed before returning.
    const bool saved = RegQueryValueExW(key, u"Zoom Fit On Import", nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return saved;
  }

  // Declared before registry_ and therefore destroyed after it, so the scoped registry root ends
  // while the folder it names still exists.
  ks::testing::ScratchFolder dir;
  std::unique_ptr<ks::testing::ScopedRegistryRoot> registry_;
  ks::DownloadSettings saved_ = ks::GetDownloadSettings();
  ks::testing::EnvironmentGuard tz_{"TZ", "UTC"};
  DWORD limitMs = 60000;
};

TEST_F(UpdateCheck, TodaysDayCheckOrThisMonthsLastCheckStartsNothing) {
  Client("exit 0");
  const std::u16string today = DayText(2024, 1, 1, 1);
  Registry(today.c_str(), u"0");
  StartChecking();
  EXPECT_EQ(Runs(), "");
  // A second start-up in the same process needs the flag cleared. This round isolates the month:
  // DayCheck holds yesterday's text, and only 289 matches the test clock.
  orbis3d::UpdateCheckFlags::Process().checkDone = false;
  Registry(DayText(2023, 12, 31, 0).c_str(), u"289");
  StartChecking();
  EXPECT_EQ(Runs(), "");
  // The start that stopped at the month has still replaced yesterday's text with today's.
  EXPECT_EQ(ks::testing::ReadText(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Orvane\\AutoUpdate", u"DayCheck"), today);
}

TEST_F(UpdateCheck, AnEmptyListAsksAndAYesRunsTheClientAgain) {
  // The client itself writes the list, so an update can be found only if the list is read after
  // the client has run.
  Client("echo '<ORVANE_COMPONENT_LIST/>' > '" + dir.File("root/Kernel/OrvComp.xml") + "'");
  Registry(u"0", u"288");
  ks::ui::ModalScript script;
  script.AnswerMessageBox(IDYES);
  // Without this precondition, the later check that the settings were saved would prove nothing.
  ASSERT_FALSE(TemporarySettingsSaved());
  StartChecking();
  EXPECT_EQ(Runs(), "/s /u /f\n/s /t\n");
  EXPECT_TRUE(TemporarySettingsSaved());  // the client reads them there
  ASSERT_EQ(script.MessageBoxes().size(), 1u);
  EXPECT_EQ(script.MessageBoxes()[0].caption, u"Upgrade Available");
  EXPECT_TRUE(orbis3d::UpdateCheckFlags::Process().updateAccepted.load());
  EXPECT_TRUE(events.ErrorCodes().empty());
}

TEST_F(UpdateCheck, ARecommendedComponentWithoutAVersionIsAnUpdateAndQuietAsksNothing) {
  // The first component alone makes the update: its file exists but has no readable version, and
  // it is recommended. The second, with RECOMMEND false, would not count without a version.
  WriteList(dir.File("root"), "<ORVANE_COMPONENT_LIST>" + Component("5,0,1,0", "true", "true") +
                                  Component("6,0,0,0", "false", "true") + "</ORVANE_COMPONENT_LIST>");
  std::filesystem::create_directories(dir.File("root/bin"));
  std::ofstream(dir.File("root/bin/viewer.so")) << "no version resource";
  Client("exit 0");
  Registry(u"0", u"0");
  ks::ui::ModalScript script;
  script.AnswerMessageBox(IDNO);
  Orbis* control = StartChecking();
  EXPECT_EQ(Runs(), "/s /u /f\n");
  EXPECT_EQ(script.MessageBoxes().size(), 1u);
  // Answering No leaves the update reported as available; it only keeps the client from running a
  // second time.
  EXPECT_TRUE(control->IsUpdateAvailable());
  EXPECT_FALSE(orbis3d::UpdateCheckFlags::Process().updateAccepted.load());
}

TEST_F(UpdateCheck, FailingAndHangingClientsAreReportedAndAnotherRootElementToo) {
  WriteList(dir.File("root"), "<NOT_THE_LIST/>");
  Client("exit 3");
  Registry(u"0", u"0");
  StartChecking();
  // Two codes in this order show that a client's failing exit does not end the check: the list
  // already on disk is still read, and its root element is then rejected.
  EXPECT_EQ(events.ErrorCodes(), (std::vector<LONG>{kUnreachable, kNoComponentList}));

  events.events.clear();
  orbis3d::UpdateCheckFlags::Process().checkDone = false;
  // An earlier start can have written today's text to DayCheck, which would stop this one, so both
  // values are put back.
  Registry(u"0", u"0");
  Client("exec sleep 30");  // exec: the kill must reach the sleeper, or it keeps the test's output open
  limitMs = 300;
  StartChecking();
  EXPECT_EQ(events.ErrorCodes().at(0), kUnreachable);

  events.events.clear();
  orbis3d::UpdateCheckFlags::Process().checkDone = false;
  Registry(u"0", u"0");
  std::filesystem::remove(dir.File("root/Kernel/OrvUL.exe"));
  StartChecking();
  EXPECT_EQ(events.ErrorCodes().at(0), kNoClient);
}

TEST_F(UpdateCheck, ARelativeKernelRootStartsNoProgram) {
  ks::testing::PutText(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\Kernel", nullptr, u"root");
  Client("exit 0");
  Registry(u"0", u"0");
  Orbis* control = StartChecking();
  EXPECT_EQ(Runs(), "");
  EXPECT_FALSE(control->RunUpdateInstaller(u"a", u""));
  // A relative root is refused silently, unlike the missing client above, which is reported with
  // kNoClient.
  EXPECT_TRUE(events.ErrorCodes().empty());
}

}  // namespace
