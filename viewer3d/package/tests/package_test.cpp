// Package3D on well-formed packages: packing and unpacking trees, the
// archive's form as other zip readers see it, the modes and their files.
#include "viewer3d/package/package_3d.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <filesystem>
#include <fstream>
#include <random>

#include "testing/environment_guard.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"
#include "viewer3d/package/tests/zip_fixture.h"

namespace orbis3d {
namespace {

namespace fs = std::filesystem;
using ks::testing::FileBytes;
using testing::PythonZipInfo;
using testing::RunCommand;

// Builds source trees and packages inside one scratch folder and reads them back, so paths in the
// tests are relative to it. Pack covers the plain case; tests that need a mode, a reserved name or
// the error text make their own Package3D.
class PackageTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& rel) const { return dir_.File(rel); }
  ks::wstring Wide(const std::string& rel) const { return dir_.Wide(rel); }

  // Writes a file (making its folders) with an optional last-write time.
  void Put(const std::string& rel, const std::string& content, time_t mtime = 0) const {
    fs::create_directories(fs::path(Path(rel)).parent_path());
    // The temporary stream is closed at the end of this statement. That has to happen before
    // utimensat, because a later flush would set the time again.
    std::ofstream(Path(rel), std::ios::binary) << content;
    // Zero means that the current time is kept.
    if (mtime) {
      const timespec times[2] = {{mtime, 0}, {mtime, 0}};
      utimensat(AT_FDCWD, Path(rel).c_str(), times, 0);
    }
  }

  // The tree below a folder: relative path -> content.
  static std::map<std::string, std::string> Tree(const std::string& root) {
    std::map<std::string, std::string> tree;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      // Folders are not recorded, so comparing two trees does not notice an empty folder.
      if (e.is_regular_file()) tree[fs::relative(e.path(), root).string()] = FileBytes(e.path().string());
    }
    return tree;
  }

  bool Pack(const std::string& folder, const std::string& package) const {
    Package3D pack(Wide(package).c_str(), Package3D::kCreate);
    // The error text is lost with the object, so a test that checks the reason cannot use this
    // helper.
    if (!pack.IsOpen() || !pack.AddFolder(Wide(folder).c_str())) return false;
    pack.Close();
    return true;
  }

  static std::vector<std::string> Names(Package3D& package) {
    std::vector<Package3D::EntryInfo> entries;
    EXPECT_TRUE(package.ListEntries(entries));
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    // Sorting makes the expected lists independent of the order in which the folder was read. The
    // order is by bytes: a backslash comes after capitals and before small letters, so
    // "\P_PMI\a.xml" stands between "Gr..." and "empty.bin".
    std::sort(names.begin(), names.end());
    return names;
  }

  static std::string RandomBytes(size_t n, unsigned seed) {
    // The fixed seed gives the same bytes on every run, and random bytes hardly compress.
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
  }

  ks::testing::ScratchFolder dir_;
};

TEST_F(PackageTest, TreeRoundTripsWithBackslashNamesAtAnyDepth) {
  Put("in/view3D.xml", "<ks:OXSCENE/>\n");
  Put("in/P_PMI/a.xml", "<PMI/>");
  Put("in/S/T/grid.qvm", RandomBytes(100000, 1));
  Put("in/Gr\xC3\xBC\xC3\x9F" "e.txt", "non-ASCII name");
  Put("in/empty.bin", "");
  ASSERT_TRUE(Pack("in", "p.3D"));

  Package3D read(Wide("p.3D").c_str(), Package3D::kRead);
  ASSERT_TRUE(read.IsOpen());
  EXPECT_EQ(Names(read), (std::vector<std::string>{"Gr\xC3\xBC\xC3\x9F" "e.txt", "\\P_PMI\\a.xml",
                                                    "\\S\\T\\grid.qvm", "empty.bin", "view3D.xml"}));
  fs::create_directory(Path("out"));
  ASSERT_TRUE(read.ExtractAll(Wide("out").c_str())) << ks::ToUtf8(read.LastError());
  EXPECT_EQ(Tree(Path("out")), Tree(Path("in")));
  int status = -1;
  // A second reader checks the archive, since a mistake made alike in packing and extracting would
  // cancel out in the comparison above.
  const std::string test = RunCommand("unzip -t '" + Path("p.3D") + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << test;
  EXPECT_NE(test.find("No errors detected"), std::string::npos) << test;
}

TEST_F(PackageTest, AReservedNameIsNeitherPackedNorExtractedAtTheTop) {
  Put("in/.lock", "held");
  Put("in/plan.xml", "<a/>");
  Put("in/sub/.lock", "packed: not at the top");
  {
    // The block ends the object's life, which closes the package and puts it in place before it is
    // read below.
    Package3D pack(Wide("p.3D").c_str(), Package3D::kCreate);
    pack.SetReservedName(u".lock");
    ASSERT_TRUE(pack.AddFolder(Wide("in").c_str()));
  }
  Package3D read(Wide("p.3D").c_str(), Package3D::kRead);
  EXPECT_EQ(Names(read), (std::vector<std::string>{"\\sub\\.lock", "plan.xml"}));
  // A package that carries the name at its top leaves the owner's file alone.
  Put("all/.lock", "theirs");
  // Pack sets no reserved name, so this package does hold .lock at its top.
  ASSERT_TRUE(Pack("all", "q.3D"));
  Put("out/.lock", "mine");
  Package3D other(Wide("q.3D").c_str(), Package3D::kRead);
  other.SetReservedName(u".lock");
  ASSERT_TRUE(other.ExtractAll(Wide("out").c_str()));
  // The entry is skipped without an error: ExtractAll succeeds and the file there keeps its
  // content.
  EXPECT_EQ(FileBytes(Path("out/.lock")), "mine");
}

TEST_F(PackageTest, EntriesCarryOnlyWhatTheFormatNamesInTwoTimeZones) {
  // 2021-03-14 15:09:27 UTC: an odd second, which DOS time drops.
  const time_t when = 1615734567;
  struct Zone {
    const char* tz;
    const char* stamp;
  };
  // In a POSIX TZ string the sign is reversed: "IST-5:30" lies ahead of UTC, so 15:09:27 becomes
  // 20:39:27 and is stored as 20:39:26, as DOS time counts in steps of two seconds.
  for (const Zone& zone : {Zone{"UTC0", "2021-03-14 15:09:26"}, Zone{"IST-5:30", "2021-03-14 20:39:26"}}) {
    SCOPED_TRACE(zone.tz);
    ks::testing::EnvironmentGuard tz("TZ", zone.tz);
    // The C library has to be told to read the changed TZ.
    tzset();
    fs::remove_all(Path("in"));
    Put("in/notes.txt", std::string(5000, 'a') + "plain text that zlib would call text\n", when);
    Put("in/P_PMI/old.xml", "<x/>", 86400 * 365 * 5);  // 1975: before DOS time begins
    ASSERT_TRUE(Pack("in", "z.3D"));
    // Method 8 is deflate, and the other numbers must be 0. The internal attribute is the one at
    // risk, as minizip can record there zlib's guess that the data is text.
    EXPECT_EQ(PythonZipInfo(Path("z.3D")),
              std::string("3Dv1.0\n") + "\\P_PMI\\old.xml 0 0 0 8 0 1980-01-01 00:00:00 0 0\n" +
                  "notes.txt 0 0 0 8 0 " + zone.stamp + " 0 0\n");
  }
  // The guard's scope has ended, so the zone is read once more for the code that follows.
  tzset();
  // zipinfo aligns its values in columns; one blank stands for any run.
  std::string info;
  for (char c : RunCommand("zipinfo -v '" + Path("z.3D") + "' notes.txt 2>&1"))
    if (c != ' ' || info.empty() || info.back() != ' ') info += c;
  for (const char* line : {"apparent file type: binary", "extended local header: no",
                           "file security status: not encrypted", "length of extra field: 0 bytes",
                           "length of file comment: 0 characters", "compression method: deflated"})
    EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;
}

TEST_F(PackageTest, EmptyFolderPacksToAnArchiveWithOnlyTheComment) {
  fs::create_directory(Path("in"));
  ASSERT_TRUE(Pack("in", "e.3D"));
  // The comment is the whole output, with no entry line after it.
  EXPECT_EQ(PythonZipInfo(Path("e.3D")), "3Dv1.0\n");
  Package3D read(Wide("e.3D").c_str(), Package3D::kRead);
  fs::create_directory(Path("out"));
  EXPECT_TRUE(read.ExtractAll(Wide("out").c_str())) << ks::ToUtf8(read.LastError());
  EXPECT_TRUE(fs::is_empty(Path("out")));
}

TEST_F(PackageTest, ExtractFileWritesOneEntryWhereTheDestinationSays) {
  Put("in/BirdEye.bmp", "BM picture");
  Put("in/P_PMI/a.xml", "<a/>");
  ASSERT_TRUE(Pack("in", "t.3D"));
  Package3D read(Wide("t.3D").c_str(), Package3D::kRead);
  ASSERT_TRUE(read.ExtractFile(u"BirdEye.bmp", Wide("x/m.bmp").c_str()));  // the parent is made, one level
  EXPECT_EQ(FileBytes(Path("x/m.bmp")), "BM picture");
  // With a slash at the end the destination is a folder and the entry keeps its own name below it;
  // without one, as above, it is the file to write.
  ASSERT_TRUE(read.ExtractFile(u"BirdEye.bmp", Wide("y/").c_str()));
  EXPECT_EQ(FileBytes(Path("y/BirdEye.bmp")), "BM picture");
  // The entry's folders are kept below the destination as well, so the file lands in z/P_PMI/.
  ASSERT_TRUE(read.ExtractFile(u"\\P_PMI\\a.xml", Wide("z/").c_str()));
  EXPECT_EQ(FileBytes(Path("z/P_PMI/a.xml")), "<a/>");
  EXPECT_FALSE(read.ExtractFile(u"Missing.bmp", Wide("x/n.bmp").c_str()));
  // A name that is not in the package must not leave an empty file behind.
  EXPECT_FALSE(fs::exists(Path("x/n.bmp")));
  EXPECT_FALSE(read.LastError().empty());
}

TEST_F(PackageTest, ReadModeOnWhatIsNoZipLeavesTheObjectClosed) {
  // Starts with a true local header signature, so looking at the first bytes alone would take it
  // for a zip; there is no directory or end record.
  Put("not.3D", "PK\x03\x04 but nothing after it");
  for (const char* name : {"not.3D", "missing.3D"}) {
    Package3D read(Wide(name).c_str(), Package3D::kRead);
    EXPECT_FALSE(read.IsOpen()) << name;
    EXPECT_FALSE(read.LastError().empty()) << name;
  }
  WORD date = 0, time = 0;
  EXPECT_FALSE(Package3D::GetFileDosTime(Wide("missing.3D").c_str(), &date, &time));
}

TEST_F(PackageTest, CreateReplacesTheTargetOnlyWhenClosed) {
  Put("in/a.txt", "new content");
  Put("good.3D", "the good package");
  {
    Package3D pack(Wide("good.3D").c_str(), Package3D::kCreate);
    ASSERT_TRUE(pack.AddFolder(Wide("in").c_str()));
    // Checked while the pack is still open: the entries are written, but the target still has its
    // old bytes.
    EXPECT_EQ(FileBytes(Path("good.3D")), "the good package");
  }  // the destructor closes
  Package3D read(Wide("good.3D").c_str(), Package3D::kRead);
  EXPECT_EQ(Names(read), std::vector<std::string>{"a.txt"});

  // A pack that never closes (its process dies) leaves the package as it was.
  const std::string before = FileBytes(Path("good.3D"));
  const pid_t child = fork();
  if (child == 0) {
    Package3D pack(Wide("good.3D").c_str(), Package3D::kCreate);
    pack.AddFolder(Wide("in").c_str());
    // _exit runs no destructors, so the pack is left unclosed, as when a process is killed. It
    // also keeps the child from carrying on with the remaining tests.
    _exit(0);
  }
  int status = 0;
  // The child has to be finished before the comparison means anything.
  waitpid(child, &status, 0);
  EXPECT_EQ(FileBytes(Path("good.3D")), before);
}

TEST_F(PackageTest, AppendAndWriteBackKeepSubFolderEntries) {
  Put("in/top.xml", "<top/>");
  Put("in/P_PMI/a.xml", "<a/>");
  ASSERT_TRUE(Pack("in", "p.3D"));
  Put("new.txt", "added");
  {
    Package3D append(Wide("p.3D").c_str(), Package3D::kAppend);
    ASSERT_TRUE(append.IsOpen()) << ks::ToUtf8(append.LastError());
    // Once open for appending, the object reports the create mode.
    EXPECT_EQ(append.GetMode(), Package3D::kCreate);
    EXPECT_TRUE(append.AddFile(Wide("new.txt").c_str()));
  }
  {
    Package3D read(Wide("p.3D").c_str(), Package3D::kRead);
    EXPECT_EQ(Names(read), (std::vector<std::string>{"\\P_PMI\\a.xml", "new.txt", "top.xml"}));
  }
  Put("replacement.xml", "<top changed='1'/>");
  ks::wstring work;
  {
    Package3D extract(Wide("p.3D").c_str(), Package3D::kExtract);
    // This mode does not keep the archive open; it unpacks into a work folder, so success shows in
    // WorkFolder and not in IsOpen.
    EXPECT_FALSE(extract.IsOpen());
    work = extract.WorkFolder();
    ASSERT_FALSE(work.empty()) << ks::ToUtf8(extract.LastError());
    // The path is joined without a slash, so WorkFolder has to end with one.
    EXPECT_EQ(FileBytes(ks::ToUtf8(work) + "P_PMI/a.xml"), "<a/>");
    ASSERT_TRUE(extract.ReplaceInWorkFolder(u"top.xml", Wide("replacement.xml").c_str()));
    ASSERT_TRUE(extract.WriteBack()) << ks::ToUtf8(extract.LastError());
  }
  EXPECT_FALSE(fs::exists(ks::ToUtf8(work)));  // the object's own folder goes with it
  // 13 is the length of that comment with its line break. Write-back sets this comment, where a
  // plain pack writes "3Dv1.0".
  EXPECT_EQ(PythonZipInfo(Path("p.3D")).substr(0, 13), "Kestrane .3D\n");
  Package3D read(Wide("p.3D").c_str(), Package3D::kRead);
  EXPECT_EQ(Names(read), (std::vector<std::string>{"\\P_PMI\\a.xml", "new.txt", "top.xml"}));
  fs::create_directory(Path("out"));
  ASSERT_TRUE(read.ExtractAll(Wide("out").c_str()));
  EXPECT_EQ(FileBytes(Path("out/top.xml")), "<top changed='1'/>");
}

TEST_F(PackageTest, PackingRefusesLinksAndNamesPast259Bytes) {
  Put("outside.txt", "secret");
  Put("in/a.txt", "a");
  fs::create_symlink(Path("outside.txt"), Path("in/link.txt"));
  EXPECT_FALSE(Pack("in", "l.3D"));
  // With the link gone, the next refusal can come only from the long name.
  fs::remove(Path("in/link.txt"));
  // Each part alone is within the 255 bytes a file system usually allows, so the files can be
  // created; only the joined entry name is too long.
  const std::string longFolder(150, 'd'), longFile(120, 'f');  // "\ddd...\fff..." is 272 bytes
  Put("in/" + longFolder + "/" + longFile, "x");
  Package3D pack(Wide("n.3D").c_str(), Package3D::kCreate);
  EXPECT_FALSE(pack.AddFolder(Wide("in").c_str()));
  EXPECT_NE(ks::ToUtf8(pack.LastError()).find("more than 259"), std::string::npos) << ks::ToUtf8(pack.LastError());
}

}  // namespace
}  // namespace orbis3d
