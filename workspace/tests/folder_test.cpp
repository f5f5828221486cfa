// The working folder: numbers, the age rule on the platform clock, the
// lock a live folder holds against other processes, links left in an old
// folder, and the file operations the workspace relies on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/clock.h"
#include "platform/base/filelock.h"
#include "platform/base/wintime.h"
#include "testing/scratch_folder.h"
#include "viewer3d/package/package_3d.h"
#include "workspace/src/work_folder.h"

namespace {

namespace fs = std::filesystem;

// Fixture for working folders whose names end in a number. The helpers predict the next folder's
// name, plant a leftover there and supply real time, from which the tests set a clock forward. All
// of it happens under a scratch root.
class Atelier3DFolder : public ::testing::Test {
 protected:
  // Works out the name that follows a folder's own: drops the closing slash, splits off the
  // trailing digits and adds one, so ".../ksws9/" gives ".../ksws10". Digits elsewhere in the path
  // are not touched. The result has no closing slash, which is why callers add "/" or ".lock".
  std::string Next(const atelier3d::WorkFolder& previous) {
    const std::string path = ks::ToUtf8(previous.Path());
    const std::string stem = path.substr(0, path.size() - 1);
    const size_t digits = stem.find_last_not_of("0123456789") + 1;
    return stem.substr(0, digits) + std::to_string(std::stoi(stem.substr(digits)) + 1);
  }
  // A folder left behind by an ended process, with one file inside.
  std::string Leftover(const atelier3d::WorkFolder& previous) {
    const std::string folder = Next(previous);
    // Accepts a folder that already exists, such as one an earlier case left. No lock file is
    // made, as no process holds this folder.
    fs::create_directories(folder);
    std::ofstream(folder + "/old.xml") << "old";
    return folder;
  }
  static int64_t Now() {
    FILETIME ft{};
    GetSystemTimeAsFileTime(&ft);
    return ks::FileTimeValue(ft);
  }
  // One day in the 100-nanosecond units of FILETIME: 86,400 seconds times 10,000,000.
  static constexpr int64_t kDay = 24LL * 3600 * 10000000;

  ks::testing::ScratchFolder root;
};

TEST_F(Atelier3DFolder, NumbersAndRemoval) {
  // Both objects are alive at once, so the second must pick another number.
  atelier3d::WorkFolder a(root.Wide()), b(root.Wide());
  EXPECT_NE(a.Path(), b.Path());
  // rfind with position 0 matches only at the start, so this tests a prefix.
  EXPECT_EQ(ks::ToUtf8(a.Path()).rfind(root.File("Kestrane/ksws"), 0), 0u);
  const std::string kept = ks::ToUtf8(b.Path());
  // The lock file stands beside the folder, not in it: the path without its closing slash, plus
  // ".lock".
  EXPECT_TRUE(fs::exists(kept.substr(0, kept.size() - 1) + ".lock"));
  // Held by pointer so that it can be destroyed in mid-test; the destructor removes the folder,
  // its contents and the lock file.
  auto c = std::make_unique<atelier3d::WorkFolder>(root.Wide());
  std::ofstream(ks::ToUtf8(c->Path()) + "x.txt") << "x";
  const std::string gone = ks::ToUtf8(c->Path());
  c.reset();
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_FALSE(fs::exists(gone.substr(0, gone.size() - 1) + ".lock"));
  // A root that does not exist: the system temporary folder.
  atelier3d::WorkFolder d(root.Wide("missing"));
  EXPECT_EQ(ks::ToUtf8(d.Path()).find(root.File("missing")), std::string::npos);
}

TEST_F(Atelier3DFolder, AgeRule) {
  struct Case {
    int64_t later;
    bool reused;
  } cases[] = {{kDay, false}, {3 * kDay, true}, {400 * kDay, true}};
  // One day keeps the leftover, three days free it. The exact limit in between is not pinned here.
  for (const auto& c : cases) {
    // Stays alive through the round, so its number is taken and the next folder meets the
    // leftover.
    auto previous = std::make_unique<atelier3d::WorkFolder>(root.Wide());
    const std::string left = Leftover(*previous);
    // Moves the clock forward instead of ageing the files, which carry real timestamps.
    ks::TestClock clock(1000000, Now() + c.later);
    ks::ScopedClock use(clock);
    atelier3d::WorkFolder next(root.Wide());
    EXPECT_EQ(ks::ToUtf8(next.Path()) == left + "/", c.reused) << c.later / kDay << " days";
    EXPECT_EQ(fs::exists(left + "/old.xml"), !c.reused);
  }
}

TEST_F(Atelier3DFolder, LiveFolderOfAnotherProcessIsNeverEmptied) {
  auto previous = std::make_unique<atelier3d::WorkFolder>(root.Wide());
  const std::string left = Leftover(*previous);
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  // The lock has to be held by a second process. The child reports through one pipe and keeps the
  // lock until the other one releases it.
  const pid_t child = fork();
  if (child == 0) {
    ks::FileLock lock(ks::ToUtf16(left + ".lock"), 0600);
    char c = lock.Held() ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    (void)!read(release[0], &c, 1);
    // Ends the child without running destructors, so its inherited copy of the previous folder
    // removes nothing on disk.
    _exit(0);
  }
  char held = 0;
  // Waits until the child has tried for the lock; without this the new folder could be made too
  // early.
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  {
    // Ten days is well past the three at which AgeRule sees reuse, so only the lock can protect
    // the folder.
    ks::TestClock clock(1000000, Now() + 10 * kDay);
    ks::ScopedClock use(clock);
    atelier3d::WorkFolder next(root.Wide());
    EXPECT_NE(ks::ToUtf8(next.Path()), left + "/");
  }
  // Checked after the inner scope, so the removal of the new folder is covered too.
  EXPECT_TRUE(fs::exists(left + "/old.xml"));
  (void)!write(release[1], "x", 1);
  int status = 0;
  waitpid(child, &status, 0);
}

TEST_F(Atelier3DFolder, ReusingNeverFollowsALink) {
  auto previous = std::make_unique<atelier3d::WorkFolder>(root.Wide());
  const std::string left = Leftover(*previous);
  fs::create_directories(root.File("outside"));
  std::ofstream(root.File("outside/keep.txt")) << "keep";
  fs::create_directory_symlink(root.File("outside"), left + "/link");
  ks::TestClock clock(1000000, Now() + 3 * kDay);
  ks::ScopedClock use(clock);
  atelier3d::WorkFolder next(root.Wide());
  // The folder must really be reused, or the two checks below would prove nothing.
  ASSERT_EQ(ks::ToUtf8(next.Path()), left + "/");
  // exists follows links, so false means the link itself is gone while its target remains.
  EXPECT_FALSE(fs::exists(left + "/link"));
  EXPECT_TRUE(fs::exists(root.File("outside/keep.txt")));
}

TEST_F(Atelier3DFolder, FileOperations) {
  atelier3d::WorkFolder folder(root.Wide());
  const std::string path = ks::ToUtf8(folder.Path());
  // Nothing matches yet, and that is reported as false.
  EXPECT_FALSE(folder.RemoveMatching(u"*.bmp"));
  for (const char* name : {"a.bmp", "B.BMP", "c.xml"}) std::ofstream(path + name) << name;
  fs::create_directories(path + "d.bmp");
  EXPECT_TRUE(folder.RemoveMatching(u"*.bmp"));
  EXPECT_FALSE(fs::exists(path + "a.bmp"));
  EXPECT_FALSE(fs::exists(path + "B.BMP"));
  EXPECT_TRUE(fs::exists(path + "c.xml"));
  EXPECT_TRUE(fs::exists(path + "d.bmp"));  // folders stay
  // The search ignores case but returns the name as it is on disk.
  EXPECT_EQ(folder.Find(u"C.XML").value_or(u""), u"c.xml");

  // A package unpacks; any other file is copied under the target's name.
  fs::create_directories(root.File("pack"));
  std::ofstream(root.File("pack/inside.xml")) << "in";
  {
    // The scope closes the package before AddFile reads it.
    Package3D pack(root.Wide("plan.3d").c_str(), Package3D::kCreate);
    ASSERT_TRUE(pack.AddFolder(root.Wide("pack/").c_str()));
  }
  EXPECT_TRUE(folder.AddFile(root.Wide("plan.3d").c_str(), nullptr));
  EXPECT_TRUE(fs::exists(path + "inside.xml"));
  std::ofstream(root.File("plan.dwg")) << "dwg";
  // Only the last part of the target counts: the file lands in the working folder as copy.dwg.
  EXPECT_TRUE(folder.AddFile(root.Wide("plan.dwg").c_str(), u"/elsewhere/copy.dwg"));
  EXPECT_TRUE(fs::exists(path + "copy.dwg"));
  // Clear empties the folder but keeps it in place for further use.
  folder.Clear();
  EXPECT_TRUE(fs::exists(path));
  EXPECT_TRUE(fs::is_empty(path));
}

}  // namespace
