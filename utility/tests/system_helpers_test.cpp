/*
 * Checks small system helpers: time conversion and formatting, flags drawn from a system version,
 * file version and existence queries, and a bounded path buffer. The tests share no state. Many
 * cases concern failure, where a helper must report it and not leave an old or partial result
 * behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/base/wintime.h"
#include "utility/file_or_folder_exists.h"
#include "utility/vel_file_version.h"
#include "utility/vel_os_version.h"
#include "utility/vel_path_buffer.h"
#include "utility/vel_time.h"
#include "testing/scratch_folder.h"

namespace {

TEST(VelTime, LocalFieldsDifferenceAndRoundTrip) {
  const VelTime later(2009, 11, 17, 18, 49, 7, 0);
  const VelTime earlier(2009, 11, 17, 18, 48, 7, 0);
  EXPECT_EQ(later.Difference(earlier), 60);
  int y, mo, d, h, mi, s;
  ASSERT_TRUE(later.GetLocal(y, mo, d, h, mi, s));
  EXPECT_EQ(std::tie(y, mo, d, h, mi, s), std::make_tuple(2009, 11, 17, 18, 49, 7));
  VelTime copy;
  copy.Assign(later);
  EXPECT_EQ(copy.Value(), later.Value());
  EXPECT_EQ(VelTime().Value(), 0);
  WCHAR text[32];
  ASSERT_TRUE(later.Format(text, 32, u"%Y-%m-%d %H:%M:%S"));
  EXPECT_EQ(ks::WView(text), u"2009-11-17 18:49:07");
  // The date needs ten characters and a terminator. On failure the buffer is emptied, so the text
  // formatted above does not remain.
  EXPECT_FALSE(later.Format(text, 5, u"%Y-%m-%d"));
  EXPECT_EQ(text[0], u'\0');
}

// A year or month read from a document may be any int; one the conversion
// cannot take is -1, as other fields it cannot represent are.
TEST(VelTime, AYearOrMonthPastTheConversionCannotBeRepresented) {
  constexpr int kLeast = std::numeric_limits<int>::min();
  EXPECT_EQ(VelTime(kLeast, 1, 1, 0, 0, 0, -1).Value(), -1);
  // The C library counts years from 1900, and this year less 1900 is one below the smallest int.
  // The smallest month fails likewise, since months count from 0.
  EXPECT_EQ(VelTime(kLeast + 1899, 1, 1, 0, 0, 0, -1).Value(), -1);
  EXPECT_EQ(VelTime(2009, kLeast, 1, 0, 0, 0, -1).Value(), -1);
  VelTime set(2009, 11, 17, 18, 49, 7, 0);
  // A failed Set replaces the valid time held before with -1.
  EXPECT_EQ(set.Set(kLeast, kLeast, 1, 0, 0, 0, 0), -1);
  EXPECT_EQ(set.Value(), -1);
}

TEST(VelTime, FileTimeIsoTextAndTooSmallBuffer) {
  // The third field is the day of the week, 6 for Saturday; the day of the month is the 1 after
  // it.
  SYSTEMTIME s{2000, 1, 6, 1, 0, 0, 0, 0};
  FILETIME f;
  ASSERT_TRUE(SystemTimeToFileTime(&s, &f));
  WCHAR text[32];
  // The count leaves out the terminator, so the text needs 21 characters of buffer.
  EXPECT_EQ(VelFormatFileTimeIso(f, text, 32), 20);
  EXPECT_EQ(ks::WView(text), u"2000-01-01T00:00:00Z");
  WCHAR small[10];
  EXPECT_LT(VelFormatFileTimeIso(f, small, 10), 0);
}

TEST(VelOsVersion, FlagsFollowTheVersionRecord) {
  struct Case {
    DWORD platform, major, minor;
    bool win98OrMe, xp;
  } cases[] = {
      {kVelPlatformNt, 5, 1, false, true},   {kVelPlatformWin9x, 4, 10, true, false},
      {kVelPlatformWin9x, 4, 0, false, false}, {kVelPlatformWin9x, 4, 90, true, false},
      {kVelPlatformNt, 6, 0, false, false},
  };
  for (const auto& c : cases) {
    const VelOsVersionFlags f = VelComputeOsVersionFlags(c.platform, c.major, c.minor);
    EXPECT_EQ(f.win98OrMe, c.win98OrMe) << c.major << "." << c.minor;
    EXPECT_EQ(f.xpOr2003, c.xp) << c.major << "." << c.minor;
  }
  EXPECT_TRUE(VelIsOldSystemForAssociations(4, 10));
  // 4.90 counts as old in the flags above but not for associations, where 4.10 does.
  EXPECT_FALSE(VelIsOldSystemForAssociations(4, 90));
  EXPECT_FALSE(VelIsOldSystemForAssociations(5, 1));
  EXPECT_FALSE(VelIsWin98OrMe());
}

TEST(FileHelpers, VersionOfAFileWithoutResourceAndExistence) {
  const ks::testing::ScratchFolder folder;
  const std::filesystem::path path = folder.File("ks_version_probe.txt");
  std::ofstream(path) << "text";
  const ks::wstring wide = ks::ToUtf16(path.string());
  // Started at 9, so the zeros below show that the failing call clears its outputs.
  WORD a = 9, b = 9, c = 9, d = 9;
  EXPECT_FALSE(VelGetFileVersion(wide.c_str(), a, b, c, d));
  EXPECT_EQ(a | b | c | d, 0);
  EXPECT_TRUE(FileOrFolderExists(wide.c_str()));
  EXPECT_TRUE(FileOrFolderExists(ks::ToUtf16(path.parent_path().string()).c_str()));
  std::filesystem::remove(path);
  EXPECT_FALSE(FileOrFolderExists(wide.c_str()));
  EXPECT_FALSE(FileOrFolderExists(nullptr));
}

TEST(VelPathBuffer, HoldsExactly260AndRefusesLonger) {
  VelPathBuffer buffer;
  EXPECT_TRUE(buffer.Assign(ks::wstring(260, u'a')));
  EXPECT_EQ(buffer.Length(), 260u);
  // The refused text also clears the 260 characters held before.
  EXPECT_FALSE(buffer.Assign(ks::wstring(261, u'a')));
  EXPECT_TRUE(buffer.IsEmpty());
}

}  // namespace
