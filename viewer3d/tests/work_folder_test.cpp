/*
 * Checks OX_3DDirectory against real files: a folder object claims a numbered directory under a
 * base, and its destructor removes it again. The fixture gives the tests a scratch base and
 * helpers that leave folders behind or report a constructor's error text. Age is simulated by
 * installing a clock that runs ahead, and a live owner by a forked process. The remaining tests
 * use one folder object to delete, import, pack and build paths, then compare the results on disk.
 */
#include "viewer3d/src/ox_3d_directory.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/base/clock.h"
#include "platform/base/tempfile.h"
#include "platform/base/wintime.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"
#include "utility/vel_error.h"
#include "viewer3d/package/package_3d.h"

namespace {

namespace fs = std::filesystem;
using ks::testing::FileBytes;

// 86,400 seconds times 10,000,000 ticks of 100 nanoseconds.
constexpr int64_t kDay = 864000000000LL;  // FILETIME units

class WorkFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(dir_.File("base")); }
  ks::wstring Base() const { return dir_.Wide("base/"); }
  std::string Folder(int n) const { return dir_.File("base/Kestrane/ksws" + std::to_string(n)); }

  // The error text of constructing folder `n`, or "" when it was made (and
  // is gone again).
  std::string Construct(int n, bool mustBeNew) const {
    try {
      OX_3DDirectory folder(n, mustBeNew, Base().c_str());
      return "";
    } catch (const VelError& e) {
      return ks::ToUtf8(e.GetMessage());
    }
  }

  // A folder left behind by another control, with one file in it.
  void LeaveFolder(int n) const {
    // No lock is taken here, so for these folders the age and mustBeNew alone decide whether they
    // can be taken over.
    fs::create_directories(Folder(n));
    std::ofstream(Folder(n) + "/left.txt") << "left behind";
  }

  // As a fixture member it is destroyed after the folder objects local to a test body, so the base
  // is still there when they clean up.
  ks::testing::ScratchFolder dir_;
};

// The zero after the month is SYSTEMTIME's day of the week. Both dates of a case are at noon, so
// the time of day can't sway the result.
SYSTEMTIME Day(WORD year, WORD month, WORD day) { return SYSTEMTIME{year, month, 0, day, 12, 0, 0, 0}; }

TEST(WorkFolderAge, FolderCountsAsInUseForAboutTwoDaysYearsFirst) {
  struct Case {
    SYSTEMTIME folder, now;
    bool inUse;
  };
  // The expected values fit a count of month * 30 + day once the years have been compared. 5 to 8
  // March is 95 against 98, three days and stale, while 6 March gives two and is in use. 31
  // January and 1 February both count 61, so the age is 0. 1 January 2025 seen from 31 December
  // 2024 is 31 against 391, hence stale.
  const Case cases[] = {
      {Day(2024, 12, 31), Day(2025, 1, 1), false},  // a change of year: stale at once
      {Day(2024, 3, 1), Day(2024, 3, 8), false},    // a week old
      {Day(2024, 3, 7), Day(2024, 3, 8), true},     // yesterday
      {Day(2024, 3, 8), Day(2024, 3, 8), true},
      {Day(2024, 3, 6), Day(2024, 3, 8), true},     // two days: still in use
      {Day(2024, 3, 5), Day(2024, 3, 8), false},
      {Day(2024, 1, 31), Day(2024, 2, 1), true},    // months count as 30 days
      {Day(2025, 1, 1), Day(2024, 12, 31), false},  // from next year, but month and day decide
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OX_3DDirectory::IsFolderInUse(c.folder, c.now), c.inUse)
        << c.folder.wYear << "-" << c.folder.wMonth << "-" << c.folder.wDay << " at " << c.now.wYear << "-"
        << c.now.wMonth << "-" << c.now.wDay;
  }
}

TEST_F(WorkFolderTest, NamesItsFolderUnderTheBaseAndRemovesItWhenGone) {
  {
    // The inner scope ends the folder's life before the checks that directory and lock file are
    // gone.
    OX_3DDirectory folder(7, true, Base().c_str());
    EXPECT_EQ(folder.GetPath(), Base() + u"Kestrane/ksws7/");
    EXPECT_TRUE(fs::is_directory(Folder(7)));
    std::ofstream(Folder(7) + "/scene.qvm") << "q";
    // A subfolder makes the removal recursive; deleting plain files would not be enough.
    fs::create_directories(Folder(7) + "/P_PMI");
    EXPECT_GT(folder.GetFreeSpace(), 0u);
  }
  EXPECT_FALSE(fs::exists(Folder(7)));
  EXPECT_FALSE(fs::exists(Folder(7) + ".lock"));
  // A base of one or two characters is ignored; one without a separator gets one.
  WCHAR temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // This folder lands in the system's temp directory, not the scratch one. As mustBeNew is true,
  // an existing ksws900001 there would make the constructor throw, hence the unusual number.
  OX_3DDirectory short_(900001, true, u"ab");
  EXPECT_EQ(short_.GetPath(), ks::wstring(temp) + u"Kestrane/ksws900001/");
  OX_3DDirectory bare(3, true, dir_.Wide("base").c_str());
  EXPECT_EQ(bare.GetPath(), Base() + u"Kestrane/ksws3/");
}

TEST_F(WorkFolderTest, ExistingFolderIsTakenOverOnlyWhenOldAndUnlocked) {
  struct Case {
    int64_t age;  // how far the clock runs ahead of the folder's birth
    bool mustBeNew;
    const char* error;
  };
  const Case cases[] = {
      {7 * kDay, false, ""},
      {1 * kDay, false, "Folder for workspace already exists"},
      {7 * kDay, true, "Folder for workspace already exists"},
  };
  int n = 10;
  for (const Case& c : cases) {
    LeaveFolder(++n);
    // The folder was created just now in real time, so it is made old by moving the clock forward,
    // not by changing its birth time.
    ks::TestClock clock(1000, ks::RealClock().Now() + c.age);
    ks::ScopedClock use(clock);
    if (!*c.error) {
      // Built directly and not through Construct, because the folder must still exist while its
      // contents are checked.
      OX_3DDirectory folder(n, c.mustBeNew, Base().c_str());
      EXPECT_FALSE(fs::exists(Folder(n) + "/left.txt"));  // emptied and reused
      EXPECT_TRUE(fs::is_directory(Folder(n)));
      continue;
    }
    EXPECT_EQ(Construct(n, c.mustBeNew), c.error) << c.age / kDay << " days";
    // A refused takeover must leave the other owner's files untouched.
    EXPECT_EQ(FileBytes(Folder(n) + "/left.txt"), "left behind");
  }
}

TEST_F(WorkFolderTest, FolderOfALiveControlInAnotherProcessIsNeverTakenOver) {
  // The child writes to ready once it holds the folder, then blocks on done until the parent has
  // finished its checks.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    // With its own copy of this write end closed, the child's read ends if the parent dies, so it
    // can't linger.
    close(done[1]);
    OX_3DDirectory* folder = new OX_3DDirectory(5, true, Base().c_str());
    std::ofstream(ks::ToUtf8(folder->GetPath()) + "work.xml") << "in use";
    char c = 1;
    (void)!write(ready[1], &c, 1);
    (void)!read(done[0], &c, 1);
    _exit(0);  // dies without cleaning up, as a crashed control would
  }
  // If the parent kept this write end open, its read would block forever, not return 0, when the
  // child dies early.
  close(ready[1]);
  close(done[0]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);  // fails at once if the child died first
  // At 30 days the folder is well past the age limit, so only the child's lock can cause the
  // refusal.
  ks::TestClock clock(1000, ks::RealClock().Now() + 30 * kDay);
  ks::ScopedClock use(clock);
  EXPECT_EQ(Construct(5, false), "Folder for workspace already exists");
  EXPECT_EQ(FileBytes(Folder(5) + "/work.xml"), "in use");
  (void)!write(done[1], &c, 1);
  int status = 0;
  // The child must have ended before the next attempt, since its lock lasts as long as the
  // process.
  waitpid(child, &status, 0);
  EXPECT_EQ(Construct(5, false), "");  // its lock died with it
  close(ready[0]);
  close(done[1]);
}

TEST_F(WorkFolderTest, DeletingNeverFollowsALink) {
  fs::create_directories(dir_.File("outside/kept"));
  std::ofstream(dir_.File("outside/kept/file.txt")) << "kept";
  std::ofstream(dir_.File("outside/target.txt")) << "target";
  OX_3DDirectory folder(1, true, Base().c_str());
  fs::create_directories(Folder(1) + "/sub/deeper");
  std::ofstream(Folder(1) + "/sub/deeper/a.txt") << "a";
  // One link lies deep in the tree and points to a directory, the other lies at the top and points
  // to a file, so both kinds are met during the deletion.
  fs::create_directory_symlink(dir_.File("outside/kept"), Folder(1) + "/sub/dirlink");
  fs::create_symlink(dir_.File("outside/target.txt"), Folder(1) + "/filelink");
  folder.DeleteTree(folder.GetPath().c_str());
  // is_empty throws for a missing path, so this also shows that DeleteTree keeps the folder
  // itself.
  EXPECT_TRUE(fs::is_empty(Folder(1)));
  EXPECT_EQ(FileBytes(dir_.File("outside/kept/file.txt")), "kept");
  EXPECT_EQ(FileBytes(dir_.File("outside/target.txt")), "target");
  std::ofstream(Folder(1) + "/again.txt") << "x";
  EXPECT_TRUE(folder.Clear());
  EXPECT_TRUE(fs::is_directory(Folder(1)));
  EXPECT_TRUE(fs::is_empty(Folder(1)));
}

TEST_F(WorkFolderTest, ImportUnpacksPackagesAndCopiesEverythingElse) {
  fs::create_directories(dir_.File("in/P_PMI"));
  std::ofstream(dir_.File("in/view3D.xml")) << "<ks:OXSCENE/>";
  std::ofstream(dir_.File("in/P_PMI/a.xml")) << "<a/>";
  std::ofstream(dir_.File("part.qvm")) << "qvm";
  for (const char* name : {"m.3D", "m.3d"}) {
    Package3D pack(dir_.Wide(name).c_str(), Package3D::kCreate);
    ASSERT_TRUE(pack.AddFolder(dir_.Wide("in").c_str()));
  }
  // The same bytes under another extension: Import must copy this file whole, although its content
  // is a package.
  fs::copy_file(dir_.File("m.3D"), dir_.File("m.3Dx"));
  OX_3DDirectory folder(2, true, Base().c_str());
  const std::string path = ks::ToUtf8(folder.GetPath());
  EXPECT_TRUE(folder.Import(dir_.Wide("m.3D").c_str(), nullptr));
  EXPECT_EQ(FileBytes(path + "P_PMI/a.xml"), "<a/>");
  // Emptied so that the files found next can only come from m.3d.
  EXPECT_TRUE(folder.Clear());
  EXPECT_TRUE(folder.Import(dir_.Wide("m.3d").c_str(), nullptr));
  EXPECT_EQ(FileBytes(path + "view3D.xml"), "<ks:OXSCENE/>");
  EXPECT_TRUE(folder.Import(dir_.Wide("m.3Dx").c_str(), nullptr));  // not a package by its extension
  EXPECT_EQ(FileBytes(path + "m.3Dx"), FileBytes(dir_.File("m.3D")));
  // Only the last part of the second argument is used as the new name; its directory is ignored.
  EXPECT_TRUE(folder.Import(dir_.Wide("part.qvm").c_str(), u"/elsewhere/renamed.qvm"));
  EXPECT_EQ(FileBytes(path + "renamed.qvm"), "qvm");
  EXPECT_FALSE(folder.ExtractPackage(dir_.Wide("part.qvm").c_str()));

  ASSERT_TRUE(folder.Pack(dir_.Wide("saved.3D").c_str()));
  Package3D read(dir_.Wide("saved.3D").c_str(), Package3D::kRead);
  std::vector<Package3D::EntryInfo> entries;
  ASSERT_TRUE(read.ListEntries(entries));
  // The failed ExtractPackage added nothing, and the P_PMI folder does not count as an entry of
  // its own.
  EXPECT_EQ(entries.size(), 4u);  // view3D.xml, \P_PMI\a.xml, m.3Dx, renamed.qvm
}

TEST_F(WorkFolderTest, MakePathUsesTheNameAloneAndNeverOverrunsTheBuffer) {
  OX_3DDirectory folder(4, true, Base().c_str());
  std::ofstream(Folder(4) + "/view3D.xml") << "x";
  WCHAR buffer[MAX_PATH];
  EXPECT_TRUE(folder.MakePath(u"/some/where/view3D.xml", buffer, MAX_PATH));
  EXPECT_EQ(ks::wstring(buffer), folder.GetPath() + u"view3D.xml");
  // The result tells whether the file exists; the path is written to the buffer even when it does
  // not.
  EXPECT_FALSE(folder.MakePath(u"properties.xml", buffer, MAX_PATH));
  EXPECT_EQ(ks::wstring(buffer), folder.GetPath() + u"properties.xml");
  const DWORD exact = static_cast<DWORD>(folder.GetPath().size() + 10 + 1);  // "view3D.xml" and its end
  WCHAR small[MAX_PATH];
  // The filler makes any character written past the given length visible.
  std::fill(std::begin(small), std::end(small), u'#');
  EXPECT_TRUE(folder.MakePath(u"view3D.xml", small, exact));
  std::fill(std::begin(small), std::end(small), u'#');
  // One character too few for the terminator: the call fails and leaves an empty string, not a
  // truncated path.
  EXPECT_FALSE(folder.MakePath(u"view3D.xml", small, exact - 1));
  EXPECT_EQ(small[0], 0);
  EXPECT_EQ(small[exact - 1], u'#');  // nothing past the given length
}

}  // namespace
