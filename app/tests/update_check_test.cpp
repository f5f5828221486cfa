// The update check: the schedule on a test clock, the server rule, both
// lists fetched from a loopback server and put in place, a failed download
// and a failed copy, and the importer names the list is asked about.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/src/shell/app_texts.h"
#include "app/src/shell/update_check.h"
#include "platform/base/clock.h"
#include "testing/fresh_registry.h"
#include "testing/loopback_http_server.h"
#include "utility/vel_time.h"

namespace {

using ks::testing::HttpRoute;

// Used under two roots: the server address is read from the machine's hive, the schedule and last
// date from the user's.
constexpr const char16_t* kUpdateProductKey = u"Software\\Orvane\\InstallApps\\Kestrane Professional";
constexpr int64_t kDay = 86400;

// FILETIME units of a local calendar time.
int64_t FileTimeOf(int year, int month, int day, int hour) {
  // Moves seconds since 1970 to the 1601 epoch, then to 100-nanosecond units: 0 becomes
  // 116444736000000000.
  return (VelTime(year, month, day, hour, 0, 0, -1).Value() + 11644473600LL) * 10000000LL;
}

// A missing file gives an empty text, so a comparison fails without an exception.
std::string ListContents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test two empty folders, a loopback server with both lists and a fixed day. No
// schedule or date is recorded at the start, so a first Check is due.
class UpdateCheck : public ks::testing::FreshRegistry {
 protected:
  UpdateCheck() {
    std::filesystem::create_directories(commonApp_);
    std::filesystem::create_directories(common_);
    // Set explicitly because the umask limits what create_directories grants; the mode test below
    // depends on these bits.
    chmod(commonApp_.c_str(), 02775);
    server_.Add("/Importers/ksimporters1329.xml", HttpRoute::Ok("<importers/>"));
    server_.Add("/plugins/ksplugins1003.xml", HttpRoute::Ok("<plugins/>"));
    ks::testing::PutText(HKEY_LOCAL_MACHINE, kUpdateProductKey, u"UpdateServer", ks::ToUtf16(server_.Url("/")).c_str());
  }

  // A null argument leaves that value as it is; it does not delete it.
  void Schedule(const char16_t* schedule, const char16_t* date) {
    if (schedule) ks::testing::PutText(HKEY_CURRENT_USER, kUpdateProductKey, u"CheckForUpdates", schedule);
    if (date) ks::testing::PutText(HKEY_CURRENT_USER, kUpdateProductKey, u"DateLastCheckUpdate", date);
  }
  // Waits for the background jobs, so files and registry can be examined straight away. The result
  // counts jobs started, not jobs that succeeded.
  int Check() {
    const int started = kestrane::StartUpdateCheck(ks::ToUtf16(commonApp_), ks::ToUtf16(common_), texts_);
    EXPECT_TRUE(kestrane::WaitForUpdateJobs(20000));
    return started;
  }
  std::optional<ks::wstring> RecordedDate() {
    return ks::testing::ReadText(HKEY_CURRENT_USER, kUpdateProductKey, u"DateLastCheckUpdate");
  }

  ks::TestClock clock_{1000000, FileTimeOf(2009, 3, 5, 12)};
  // Must follow clock_: members are destroyed in reverse order, so the clock outlives its use
  // here.
  ks::ScopedClock useClock_{clock_};
  ks::testing::ScratchFolder folders_;
  // Built from folders_, so it has to be declared after it.
  const std::string commonApp_ = folders_.File("Orvane/Kestrane Professional");
  const std::string common_ = folders_.File("Orvane/Common");
  ks::testing::LoopbackHttpServer server_;
  kestrane::AppTexts texts_;
};

TEST_F(UpdateCheck, TheScheduleDecidesOnTheClock) {
  struct Case {
    const char16_t* schedule;  // null: not set ("Weekly")
    int daysAgo;               // the recorded date; 1000: none recorded
    const char16_t* dateText;  // a text in place of the date, when not null
    bool due;
  };
  // Weekly falls due at exactly 7 days, and a date in the future is not due. Never is still due
  // when no readable date exists. The lower-case "weekly" is due even on the same day, so schedule
  // names are case-sensitive and an unknown one does not hold the check back.
  const Case cases[] = {
      {u"Weekly", 6, nullptr, false}, {u"Weekly", 7, nullptr, true}, {nullptr, 6, nullptr, false},
      {nullptr, 7, nullptr, true},     {u"Never", 1000, nullptr, true}, {u"Never", 400, nullptr, false},
      {u"Daily", 0, nullptr, true},    {u"weekly", 0, nullptr, true},   {u"Weekly", -3, nullptr, false},
      {u"Weekly", 0, u"not a date", true}, {u"Never", 0, u"5-3", true}, {u"Never", 0, u"12", true},
  };
  for (const Case& c : cases) {
    ks::wstring date;
    if (c.dateText) {
      date = c.dateText;
    } else if (c.daysAgo != 1000) {
      int year, month, day, hour, minute, second;
      ASSERT_TRUE(VelTime(VelTime::Now().Value() - c.daysAgo * kDay).GetLocal(year, month, day, hour, minute, second));
      // Day, month and year without leading zeros: 6 days before 5 March 2009 is "27-2-2009".
      date = ks::ToUtf16(std::to_string(day) + "-" + std::to_string(month) + "-" + std::to_string(year));
    }
    EXPECT_EQ(kestrane::UpdateCheckDue(c.schedule ? c.schedule : u"Weekly", date), c.due)
        << ks::ToUtf8(c.schedule ? c.schedule : u"(default)") << " " << ks::ToUtf8(date);
  }
}

TEST_F(UpdateCheck, BothListsArrivePutInPlaceAndTheDayIsRecorded) {
  // Only the importer list exists beforehand, so the test covers both replacing a file and
  // creating one.
  std::ofstream(common_ + "/KSImporters.xml") << "<old/>";
  EXPECT_EQ(Check(), 2);
  EXPECT_EQ(ListContents(common_ + "/KSImporters.xml"), "<importers/>");
  EXPECT_EQ(ListContents(commonApp_ + "/KSPlugins.xml"), "<plugins/>");
  // The downloads arrive under these names first and must be gone once copied.
  EXPECT_FALSE(std::filesystem::exists(commonApp_ + "/KSImportersNew.xml"));
  EXPECT_FALSE(std::filesystem::exists(commonApp_ + "/KSPluginsNew.xml"));
  // The lists take the mode of the all-users folder's files, not the
  // downloader's private one.
  struct stat info{};
  ASSERT_EQ(stat((commonApp_ + "/KSPlugins.xml").c_str(), &info), 0);
  // The folder's 0775 without the execute bits.
  EXPECT_EQ(info.st_mode & 0777, 0664u);
  EXPECT_EQ(RecordedDate(), ks::wstring(u"5-3-2009"));
  // The next start within the week checks nothing.
  EXPECT_EQ(Check(), 0);
  EXPECT_EQ(server_.Hits("/plugins/ksplugins1003.xml"), 1);
}

TEST_F(UpdateCheck, NeverChecksOnceAndThenNoMore) {
  Schedule(u"Never", nullptr);
  EXPECT_EQ(Check(), 2);
  EXPECT_EQ(RecordedDate(), ks::wstring(u"5-3-2009"));
  // Milliseconds: 2,592,000,000 would overflow a 32-bit int, but kDay is 64-bit.
  clock_.Advance(30 * kDay * 1000);
  EXPECT_EQ(Check(), 0);
  EXPECT_EQ(server_.Hits("/Importers/ksimporters1329.xml"), 1);
}

TEST_F(UpdateCheck, AFailedDownloadRecordsNothingAndKeepsTheList) {
  // This server has no routes, so both jobs start and both downloads fail.
  ks::testing::LoopbackHttpServer missing;
  ks::testing::PutText(HKEY_LOCAL_MACHINE, kUpdateProductKey, u"UpdateServer", ks::ToUtf16(missing.Url("")).c_str());
  std::ofstream(commonApp_ + "/KSPlugins.xml") << "<old/>";
  EXPECT_EQ(Check(), 2);
  EXPECT_EQ(ListContents(commonApp_ + "/KSPlugins.xml"), "<old/>");
  // With no date recorded, the next start is due again.
  EXPECT_FALSE(RecordedDate());
}

TEST_F(UpdateCheck, AFailedCopyStillRecordsTheDayAndDropsTheDownload) {
  // Takes away the importer list's destination only; the plugin list goes to the other folder and
  // still arrives.
  std::filesystem::remove_all(common_);
  EXPECT_EQ(Check(), 2);
  EXPECT_FALSE(std::filesystem::exists(commonApp_ + "/KSImportersNew.xml"));
  EXPECT_EQ(ListContents(commonApp_ + "/KSPlugins.xml"), "<plugins/>");
  EXPECT_EQ(RecordedDate(), ks::wstring(u"5-3-2009"));
}

TEST_F(UpdateCheck, OnlyAnHttpsOrLoopbackServerIsAsked) {
  // The last address merely begins like a loopback one, so the whole host name has to be compared.
  for (const char16_t* server : {u"", u"http://updates.example.com", u"ftp://127.0.0.1/", u"file:///tmp",
                                 u"http://127.0.0.1.example.com/"}) {
    ks::testing::PutText(HKEY_LOCAL_MACHINE, kUpdateProductKey, u"UpdateServer", server);
    EXPECT_EQ(Check(), 0) << ks::ToUtf8(server);
  }
  EXPECT_FALSE(RecordedDate());
  // Asked of the rule alone, so the test sends nothing to an outside server.
  for (const char16_t* server : {u"https://updates.example.com", u"http://localhost:8080", u"http://[::1]/u"})
    EXPECT_TRUE(kestrane::IsAllowedUpdateServer(server)) << ks::ToUtf8(server);
}

TEST(UpdateCheckNames, TheBuiltInImporterKindsAreNotListed) {
  // Case is ignored, but the whole name must match: "qvm2" and "Orv Vector" below count as listed.
  for (const char16_t* name : {u"qvm", u"QVM", u"OrvVector", u"ImporterSDK", u"importersdk"})
    EXPECT_FALSE(kestrane::IsListedImporterName(name)) << ks::ToUtf8(name);
  for (const char16_t* name : {u"STEP", u"qvm2", u"", u"Orv Vector"})
    EXPECT_TRUE(kestrane::IsListedImporterName(name)) << ks::ToUtf8(name);
}

}  // namespace
