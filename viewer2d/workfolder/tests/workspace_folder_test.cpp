// VelWorkspaceFolder on real folders: numbering, the age and lock rules of
// reuse, deletion that stays inside the folder, and packages in and out.
#include "viewer2d/workfolder/vel_workspace_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/base/clock.h"
#include "platform/base/filelock.h"
#include "platform/base/tempfile.h"
#include "platform/base/wintime.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"
#include "utility/vel_error.h"
#include "viewer3d/package/package_3d.h"

namespace {

namespace fs = std::filesystem;

// The folder numbers come from one counter for the whole process, so a test cannot know the
// absolute number it will get. Each test reads a number first and states its expectations relative
// to it.
class WorkspaceFolder : public ::testing::Test {
 protected:
  std::string Local(const VelWorkspaceFolder& w) { return ks::ToUtf8(w.Folder()); }
  // Searches from the end, so an earlier "ksws" in the scratch path does no harm, and stoi stops
  // at the final separator: ".../Kestrane/ksws12/" gives 12. The path must contain "ksws".
  static int NumberOf(const VelWorkspaceFolder& w) {
    const std::string path = ks::ToUtf8(w.Folder());
    const size_t at = path.rfind("ksws");
    return std::stoi(path.substr(at + 4));
  }
  // The number the next folder will take.
  int NextNumber() {
    // The probe itself uses up a number, and its folder is deleted on return. Each call therefore
    // moves the counter on, and the answer holds only until the next VelWorkspaceFolder is built.
    VelWorkspaceFolder probe(Base().c_str());
    return NumberOf(probe) + 1;
  }
  ks::wstring Base() const { return dir_.Wide("base"); }
  std::string Numbered(int n) const { return dir_.File("base/Kestrane/ksws" + std::to_string(n)); }
  // Creates the missing parent folders first. The stream is a temporary, so the file is written
  // and closed before the next statement runs.
  static void Put(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  // The real time of day moved by whole days, for a test clock.
  static int64_t DaysFromNow(int days) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // The high half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined.
    const int64_t value = (static_cast<int64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    // FILETIME counts units of 100 ns: 86,400 seconds x 10,000,000 make one day.
    return value + static_cast<int64_t>(days) * 864000000000LL;
  }
  // The base has to exist before any object is built, or the constructor would fall back to the
  // temporary folder and the paths from Numbered would not match.
  void SetUp() override { fs::create_directories(dir_.File("base")); }

  ks::testing::ScratchFolder dir_;
};

TEST_F(WorkspaceFolder, EachObjectTakesTheNextNumberEvenAfterADeletion) {
  // Declared outside the block so that the number outlives the object, whose destructor runs at
  // the closing brace.
  int first = 0;
  {
    VelWorkspaceFolder a(Base().c_str());
    first = NumberOf(a);
    EXPECT_EQ(Local(a), Numbered(first) + "/");
    EXPECT_TRUE(fs::is_directory(Numbered(first)));
    EXPECT_TRUE(fs::exists(Numbered(first) + ".lock"));  // beside the folder, as a 3D control's
  }
  EXPECT_FALSE(fs::exists(Numbered(first)));
  EXPECT_FALSE(fs::exists(Numbered(first) + ".lock"));
  VelWorkspaceFolder b(Base().c_str());
  EXPECT_EQ(NumberOf(b), first + 1);
}

TEST_F(WorkspaceFolder, AMissingBaseGivesAFolderUnderTheTemporaryFolder) {
  VelWorkspaceFolder w(dir_.Wide("no/such/folder").c_str());
  // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
  // test.
  EXPECT_EQ(Local(w).rfind(ks::TempFolder() + "Kestrane/ksws", 0), 0u) << Local(w);
  VelWorkspaceFolder none(nullptr);
  EXPECT_EQ(Local(none).rfind(ks::TempFolder(), 0), 0u);
}

TEST_F(WorkspaceFolder, TheChoiceGivesUpWhenNoFolderCanBeMade) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  fs::create_directories(dir_.File("locked"));
  // Read and search permission without write: the base is found, so there is no fallback, but
  // nothing can be created in it.
  chmod(dir_.File("locked").c_str(), 0500);
  const int before = NextNumber();
  try {
    VelWorkspaceFolder w(dir_.Wide("locked").c_str());
    ADD_FAILURE() << "placed " << Local(w);
  } catch (const VelError& e) {
    EXPECT_EQ(std::u16string(e.GetMessage()), u"Folder for workspace cannot be created");
  }
  chmod(dir_.File("locked").c_str(), 0700);
  // If `before` is 50, the failed constructor uses 50 to 1049, the probe inside NextNumber takes
  // 1050, and the result is 1051 = 50 + 1000 + 1.
  EXPECT_EQ(NextNumber(), before + VelWorkspaceFolder::kMaxAttempts + 1);  // every attempt took a number
}

TEST_F(WorkspaceFolder, TheAgeRuleComparesYearsThenMonthTimesThirtyPlusDay) {
  struct Row {
    WORD year, month, day;
    bool old;
  };
  // 16 December counts as 12 x 30 + 16 = 376. The 18th gives 378, a difference of 2 and not yet
  // old; the 19th gives 379 and is old. 1 January 2027 counts only 31 but is old by its year.
  const Row rows[] = {{2026, 12, 16, false}, {2026, 12, 17, false}, {2026, 12, 18, false},
                      {2026, 12, 19, true},  {2027, 1, 1, true},    {2026, 11, 30, false}};  // a clock behind makes nothing old
  SYSTEMTIME made{};
  made.wYear = 2026, made.wMonth = 12, made.wDay = 16;
  for (const Row& r : rows) {
    SYSTEMTIME now{};
    now.wYear = r.year, now.wMonth = r.month, now.wDay = r.day;
    EXPECT_EQ(VelWorkspaceFolder::IsOld(made, now), r.old) << r.year << "-" << r.month << "-" << r.day;
  }
}

TEST_F(WorkspaceFolder, ALeftoverIsSkippedAtOneDayAndReusedAtThreeDaysOrInALaterYear) {
  struct Row {
    int days;
    bool reused;
  };
  // 400 days is longer than any year, so the last row always reaches the rule for a later year.
  for (const Row& r : {Row{1, false}, Row{3, true}, Row{400, true}}) {
    const int n = NextNumber();
    Put(Numbered(n) + "/old.txt", "left behind");
    // The leftover was created just now in real time, so the platform clock is moved forward
    // instead of the folder being dated back.
    ks::TestClock clock(1000000, DaysFromNow(r.days));
    ks::ScopedClock use(clock);
    VelWorkspaceFolder w(Base().c_str());
    EXPECT_EQ(NumberOf(w), r.reused ? n : n + 1) << r.days << " days";
    // Reuse empties the folder, so the old file is gone exactly when the number was taken again.
    EXPECT_EQ(fs::exists(Numbered(n) + "/old.txt"), !r.reused);
  }
}

TEST_F(WorkspaceFolder, AnOldFolderLockedByAnotherProcessIsNeverReused) {
  const int n = NextNumber();
  Put(Numbered(n) + "/live.txt", "in use");
  // `ready` carries the child's report that it holds the lock; `release` carries the parent's
  // permission to end. Without this handshake the parent could build its object before the lock is
  // taken.
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ks::FileLock held(ks::ToUtf16(Numbered(n) + ".lock"), 0600);
    const char c = held.Held() ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    char wait = 0;
    (void)!read(release[0], &wait, 1);
    // _exit leaves without running the destructors and exit handlers the child inherited through
    // fork, which belong to the parent's test run.
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  {
    // Thirty days satisfies the age rule, so only the lock can keep folder n from being reused.
    ks::TestClock clock(1000000, DaysFromNow(30));
    ks::ScopedClock use(clock);
    VelWorkspaceFolder w(Base().c_str());
    EXPECT_EQ(NumberOf(w), n + 1);
  }
  EXPECT_TRUE(fs::exists(Numbered(n) + "/live.txt"));
  (void)!write(release[1], "x", 1);
  int status = 0;
  waitpid(child, &status, 0);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

TEST_F(WorkspaceFolder, DeletingRemovesLinksAsLinksAndKeepsTheirTargets) {
  Put(dir_.File("outside/keep.txt"), "precious");
  // Held by pointer so that the destructor can be run in mid-test with reset(), while the link
  // targets can still be checked.
  auto w = std::make_unique<VelWorkspaceFolder>(Base().c_str());
  const std::string folder = Local(*w);
  fs::create_symlink(dir_.File("outside"), folder + "link");
  fs::create_directories(folder + "sub");
  fs::create_symlink(dir_.File("outside/keep.txt"), folder + "sub/file-link");
  Put(folder + "sub/deeper/a.txt", "a");
  EXPECT_TRUE(w->Clear());
  // symlink_status looks at the link itself; a plain exists() would follow it and report on the
  // target.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder + "link")));
  EXPECT_FALSE(fs::exists(folder + "sub"));
  // Folder() ends with a separator, which must go before ".lock" is added, or the path would point
  // inside the folder.
  const std::string lock = folder.substr(0, folder.size() - 1) + ".lock";
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_FALSE(ks::FileLock::TryLock(ks::ToUtf16(lock), 0600).Held());  // the lock stays held
  // New content after Clear, including another link, makes the destructor prove the same rule on
  // its own.
  fs::create_symlink(dir_.File("outside"), folder + "again");
  Put(folder + "added/by/others.bin", "x");
  w.reset();
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
  EXPECT_EQ(ks::testing::FileBytes(dir_.File("outside/keep.txt")), "precious");

  Put(dir_.File("tree/x/y.txt"), "y");
  fs::create_symlink(dir_.File("outside"), dir_.File("tree/l"));
  EXPECT_TRUE(VelDeleteTree(ks::ToUtf16(dir_.File("tree/")).c_str()));
  EXPECT_TRUE(fs::is_empty(dir_.File("tree")));
  EXPECT_TRUE(fs::exists(dir_.File("outside/keep.txt")));
}

TEST_F(WorkspaceFolder, ImportUnpacksPackagesAndCopiesEverythingElse) {
  Put(dir_.File("src/plv_plan.xml"), "<ks:PLVDOC/>");
  Put(dir_.File("src/img/a.png"), "png");
  {
    Package3D pack(dir_.Wide("plan.3d").c_str(), Package3D::kCreate);
    ASSERT_TRUE(pack.AddFolder(dir_.Wide("src").c_str()));
  }
  Put(dir_.File("plan.dwg"), "drawing");
  VelWorkspaceFolder w(Base().c_str());
  EXPECT_TRUE(w.Import(dir_.Wide("plan.3d").c_str()));
  EXPECT_TRUE(w.Contains(u"plv_plan.xml"));
  EXPECT_EQ(ks::testing::FileBytes(Local(w) + "img/a.png"), "png");
  EXPECT_TRUE(w.Import(dir_.Wide("plan.dwg").c_str()));
  EXPECT_EQ(ks::testing::FileBytes(Local(w) + "plan.dwg"), "drawing");
  // Only the last part of the second argument counts: "/elsewhere" need not exist, and the copy
  // lands at the folder's top.
  EXPECT_TRUE(w.CopyInto(dir_.Wide("plan.dwg").c_str(), u"/elsewhere/renamed.dwg"));
  EXPECT_TRUE(w.Contains(u"renamed.dwg"));
  // Read straight after the successful Contains, whose find record it is.
  EXPECT_EQ(ks::ToUtf8(w.FindData().cFileName), "renamed.dwg");
  EXPECT_FALSE(w.Contains(u"missing.txt"));
  EXPECT_FALSE(w.Import(dir_.Wide("missing.3D").c_str()));
  Put(dir_.File("broken.3D"), "no zip here");
  EXPECT_FALSE(w.Unpack(dir_.Wide("broken.3D").c_str()));
}

TEST_F(WorkspaceFolder, PackWritesTheTree) {
  VelWorkspaceFolder w(Base().c_str());
  Put(Local(w) + "ks_catalog.xml", "<ks:CATALOG/>");
  Put(Local(w) + "images/p.jpg", "jpeg");
  ASSERT_TRUE(w.Pack(dir_.Wide("out.3D").c_str()));
  const std::string script = dir_.File("names.py");
  Put(script,
      "import sys, zipfile\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "print(' '.join(sorted(i.filename for i in z.infolist())), z.comment.decode())\n");
  // Error output is merged in, so a Python failure shows up in the comparison of `out`.
  const std::string command = "python3 '" + script + "' '" + dir_.File("out.3D") + "' 2>&1";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  // Entries in sub-folders are stored with a leading backslash and backslash separators, top files
  // with the bare name. The backslash sorts before "k", and the archive comment comes last.
  EXPECT_EQ(out, "\\images\\p.jpg ks_catalog.xml 3Dv1.0\n");
  EXPECT_FALSE(w.Pack(dir_.Wide("no/such/dir/out.3D").c_str()));
}

}  // namespace

namespace {

TEST_F(WorkspaceFolder, RemoveMatchingDeletesTopFilesOnly) {
  VelWorkspaceFolder work(Base().c_str());
  EXPECT_FALSE(work.RemoveMatching(u"*.bmp"));  // nothing to delete
  for (const char* name : {"a.bmp", "B.BMP", "keep.xml", "sub/deep.bmp"}) Put(Local(work) + name, name);
  // A folder whose name fits the pattern, to show that the match alone does not decide.
  fs::create_directories(Local(work) + "folder.bmp");
  EXPECT_TRUE(work.RemoveMatching(u"*.bmp"));
  EXPECT_FALSE(fs::exists(Local(work) + "a.bmp"));
  EXPECT_FALSE(fs::exists(Local(work) + "B.BMP"));
  EXPECT_TRUE(fs::exists(Local(work) + "keep.xml"));
  EXPECT_TRUE(fs::exists(Local(work) + "sub/deep.bmp"));  // not searched in sub-folders
  EXPECT_TRUE(fs::exists(Local(work) + "folder.bmp"));    // folders stay
  EXPECT_TRUE(work.RemoveMatching(u"KEEP.XML"));           // a plain name, any case
  // "*" does match "sub" and "folder.bmp", but since no file was deleted the result is false.
  EXPECT_FALSE(work.RemoveMatching(u"*"));                 // only folders are left
}

}  // namespace
