/*
 * Checks the exact bytes VelLog writes, the open flags, and the registry values that name or
 * switch off the log. The fixture fixes the clock and the time zone and stores the log path in the
 * registry, so it must be set up before a VelLog is built. Messages then go through the log to the
 * file, which Read returns whole for comparison.
 */
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "platform/base/clock.h"
#include "platform/base/wintime.h"
#include "utility/vel_log.h"
#include "utility/vel_reg_key.h"
#include "utility/tests/fresh_registry.h"
#include "testing/environment_guard.h"
#include "testing/file_bytes.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) { return ks::testing::FileBytes(path.string()); }

class VelLogTest : public FreshRegistryTest {
 protected:
  void SetUp() override {
    FreshRegistryTest::SetUp();
    tz_.emplace("TZ", "UTC");
    // The C library reads TZ again here, so the call must follow the change of the variable.
    tzset();
    // 12 November 2008, 10:45:07 UTC.
    SYSTEMTIME s{2008, 11, 3, 12, 10, 45, 7, 0};
    FILETIME f;
    SystemTimeToFileTime(&s, &f);
    clock_ = std::make_unique<ks::TestClock>(1000, ks::FileTimeValue(f));
    ks::SetClock(clock_.get());
    log_ = root_ / "logs" / "Orvane.log";
    fs::create_directories(log_.parent_path());
    PutString(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Orvane", u"LogFileName", ks::ToUtf16(log_.string()).c_str());
  }
  // Detaches the clock first, because clock_ is destroyed with the fixture. TZ is released before
  // tzset so that the library picks up the value then in force.
  void TearDown() override {
    ks::SetClock(nullptr);
    tz_.reset();
    tzset();
    FreshRegistryTest::TearDown();
  }
  std::unique_ptr<ks::TestClock> clock_;
  fs::path log_;
  std::optional<ks::testing::EnvironmentGuard> tz_;
};

TEST_F(VelLogTest, FatalLineHasTheExactFormAndFillsTheLastErrorFile) {
  VelLog log(2);
  ASSERT_TRUE(log.IsEnabled());
  EXPECT_TRUE(log.Fatal(u"Exception Error", u"Disk full"));
  // Three days less ten hours is 62 hours, given in milliseconds.
  clock_->Advance(3 * 24 * 3600 * 1000ull - 10 * 3600 * 1000ull);  // 15 Nov 2008, 00:45:07
  // The percent signs must reach the file as they are, so the text may not be used as a format.
  EXPECT_TRUE(log.Warning(u"Viewer", u"100%s done %d"));
  // The line break comes before an entry, not after it, and a one-digit hour is padded with a
  // blank.
  EXPECT_EQ(Read(log_),
            "\n11/12/2008 * 10:45.07 * Exception Error * Fatal Error * Disk full"
            "\n11/15/2008 *  0:45.07 * Viewer * Warning * 100%s done %d");
  EXPECT_EQ(Read(log_.parent_path() / "KestraneLastError.log"), "Disk full\n");
  WCHAR text[64];
  ASSERT_TRUE(log.ReadLastErrorFile(text, 64));
  EXPECT_EQ(ks::WView(text), u"Disk full");
  ASSERT_TRUE(VelLog::GetLastErrorText(text, 64));
  EXPECT_EQ(ks::WView(text), u"Disk full");  // the warning does not replace it
  ASSERT_TRUE(VelLog::GetLastMessageText(text, 64));
  EXPECT_EQ(ks::WView(text), u"100%s done %d");
}

TEST_F(VelLogTest, SpaceAndZeroPaddingAndLongLinesAreCut) {
  clock_->Advance(-0);  // keep 10:45:07
  // The third field is the day of the week, which SystemTimeToFileTime ignores. Month, day, hour
  // and minute have one digit to show the blank padding, while the seconds are padded with a zero.
  SYSTEMTIME s{2009, 3, 0, 4, 5, 6, 8, 0};
  FILETIME f;
  SystemTimeToFileTime(&s, &f);
  ks::TestClock early(1000, ks::FileTimeValue(f));
  ks::SetClock(&early);
  VelLog log(1);  // truncate now
  EXPECT_TRUE(log.Information(u"S", ks::wstring(400, u'x').c_str()));
  const std::string text = Read(log_);
  EXPECT_EQ(text.substr(0, 38), "\n 3/ 4/2009 *  5: 6.08 * S * Informati");
  // The limit of 255 covers the whole entry, including the leading line break.
  EXPECT_EQ(text.size(), 255u);
  // early is a local object, so the fixture's clock must be back before it goes out of scope.
  ks::SetClock(clock_.get());
}

TEST_F(VelLogTest, FlagThreeEmptiesTheFileThenAppends) {
  { std::ofstream(log_) << "old"; }
  VelLog log(3);
  // The file is emptied by the constructor, before a first entry is written.
  EXPECT_EQ(Read(log_), "");
  log.Error(u"a", u"one");
  log.Error(u"b", u"two");
  EXPECT_EQ(Read(log_), "\n11/12/2008 * 10:45.07 * a * Error * one\n11/12/2008 * 10:45.07 * b * Error * two");
}

TEST_F(VelLogTest, UseLogValueAndMissingKey) {
  // Letter case counts and the start of the word is enough: "yes" leaves the log off, while
  // "YESTERDAY" turns it on.
  struct Case {
    const char16_t* value;
    bool enabled;
  } cases[] = {{u"yes", false}, {u"YESTERDAY", true}, {u"NO", false}};
  for (const auto& c : cases) {
    PutString(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Orvane", u"Use Log", c.value);
    VelLog log;
    EXPECT_EQ(log.IsEnabled(), c.enabled) << ks::ToUtf8(c.value);
    EXPECT_EQ(log.Write(u"s", u"t"), c.enabled);
  }
  // A key that was never opened gives a disabled log whose Write reports false.
  VelRegKey closed;
  VelLog off(closed, 0);
  EXPECT_FALSE(off.IsEnabled());
  EXPECT_FALSE(off.Write(u"s", u"t"));
}

TEST_F(VelLogTest, DefaultPathFromRootFolder) {
  VelRegKey key(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Orvane", KEY_ALL_ACCESS);
  // The fixture stored an explicit path, which has to go before the default applies. The unnamed
  // value set next holds the folder to which both file names are added.
  key.DeleteValue(u"LogFileName");
  key.SetString(nullptr, ks::ToUtf16((root_ / "logs").string()).c_str());
  VelLog log;
  EXPECT_EQ(log.LogPath(), ks::ToUtf16((root_ / "logs").string()) + u"\\Orvane.log");
  EXPECT_EQ(log.LastErrorPath(), ks::ToUtf16((root_ / "logs").string()) + u"\\KestraneLastError.log");
  EXPECT_TRUE(log.Fatal(u"s", u"t"));
  EXPECT_TRUE(fs::exists(root_ / "logs" / "Orvane.log"));
}

}  // namespace
