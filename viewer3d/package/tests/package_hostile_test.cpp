// Package3D against archives made to break out of the target, exhaust the
// disk or pass off damaged data: each fails with a clear reason and leaves
// no file it should not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"
#include "viewer3d/package/package_3d.h"
#include "viewer3d/package/tests/zip_fixture.h"

namespace orbis3d {
namespace {

namespace fs = std::filesystem;
using testing::RawEntry;
using ks::testing::FileBytes;

// Gives the tests a target, out/, and a neighbour, outside/, where an escaping entry could land.
// Extract packs hand-made entries into h.3D and passes it to ExtractFile, which tests also call
// directly when they build the archive's bytes themselves.
class PackageHostileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(dir_.File("out"));
    fs::create_directory(dir_.File("outside"));
  }

  // Extracts the archive into out/; the result, the reason in `error`.
  bool Extract(const std::vector<RawEntry>& entries, std::string* error = nullptr,
               const Package3D::Limits& limits = {}) {
    // h.3D is created anew on each call, so a test can extract several archives in a loop.
    EXPECT_TRUE(testing::WriteRawZip(dir_.File("h.3D"), entries));
    return ExtractFile(dir_.File("h.3D"), error, limits);
  }

  bool ExtractFile(const std::string& package, std::string* error = nullptr, const Package3D::Limits& limits = {}) {
    // A new Package3D for each call keeps an earlier case's error text out of this one.
    Package3D read(ks::ToUtf16(package).c_str(), Package3D::kRead);
    read.SetLimits(limits);
    read.SetScratchTarget(scratch_);
    // A package that did not open is not extracted, so LastError still gives the reason the
    // opening failed.
    const bool ok = read.IsOpen() && read.ExtractAll(dir_.Wide("out").c_str());
    if (error) *error = ks::ToUtf8(read.LastError());
    return ok;
  }

  // Both folders are checked, since an entry that escaped into outside/ would leave out/ empty.
  bool OutIsEmpty() const { return fs::is_empty(dir_.File("out")) && fs::is_empty(dir_.File("outside")); }

  ks::testing::ScratchFolder dir_;
  // Read when ExtractFile runs, so a test has to set it before it extracts.
  bool scratch_ = false;
};

TEST_F(PackageHostileTest, NamesThatLeaveTheTargetRefuseTheWholeArchive) {
  const std::string names[] = {"..\\x", "../outside/x", "C:\\x", "a\\..\\..\\x", "a\\\\x", "\\..\\outside\\x"};
  for (const std::string& name : names) {
    std::string error;
    // The harmless entry comes first: if names were checked one by one while extracting, ok.txt
    // would already be in out/ when the bad name was met.
    EXPECT_FALSE(Extract({{"ok.txt", "fine"}, {name, "escaped"}}, &error)) << name;
    EXPECT_NE(error.find("entry \""), std::string::npos) << error;
    EXPECT_TRUE(OutIsEmpty()) << name;  // checked before anything is written
    // This is where "..\x" would land, one level above out/, which OutIsEmpty does not look at.
    EXPECT_FALSE(fs::exists(dir_.File("x")));
  }
  // A leading separator means the top of the target, not the root.
  EXPECT_TRUE(Extract({{"/x", "top"}}));
  EXPECT_EQ(FileBytes(dir_.File("out/x")), "top");
}

TEST_F(PackageHostileTest, PlantedLinksAreNeverFollowed) {
  // Here the link stands where the entry needs a folder, so writing sub/x.txt would land in
  // outside/. Such an entry is refused.
  fs::create_directory_symlink(dir_.File("outside"), dir_.File("out/sub"));
  std::string error;
  EXPECT_FALSE(Extract({{"\\sub\\x.txt", "through the link"}}, &error));
  EXPECT_NE(error.find("is a link"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_empty(dir_.File("outside")));

  // The second half puts the link where the file itself goes. That is not refused: the link is
  // replaced and its target keeps its content.
  fs::remove(dir_.File("out/sub"));
  std::ofstream(dir_.File("outside/victim.txt")) << "keep me";
  fs::create_symlink(dir_.File("outside/victim.txt"), dir_.File("out/a.txt"));
  EXPECT_TRUE(Extract({{"a.txt", "entry data"}}));
  EXPECT_EQ(FileBytes(dir_.File("outside/victim.txt")), "keep me");
  EXPECT_FALSE(fs::is_symlink(dir_.File("out/a.txt")));  // the file took the link's place
  EXPECT_EQ(FileBytes(dir_.File("out/a.txt")), "entry data");
}

// Each case is built to get past the other checks, so that the expected reason can come from one
// check alone.
TEST_F(PackageHostileTest, LimitsHoldOnDeclaredAndOnInflatedSizes) {
  Package3D::Limits small;
  small.maxEntryBytes = 64 * 1024;
  // Three chunks of 40 KiB each fit the 64 KiB entry limit, but together make 120 KiB against 100
  // KiB; two of them, at 80 KiB, would still pass.
  small.maxTotalBytes = 100 * 1024;
  struct Case {
    const char* what;
    std::vector<RawEntry> entries;
    const char* reason;
  };
  const std::string zeros(1 << 20, '\0');  // 1 MiB in about 1 KiB
  const std::string chunk(40 * 1024, 'z');
  // The declared 1000 bytes are within both limits, so only counting the bytes as they inflate can
  // stop this entry.
  RawEntry shortSize{"bomb.bin", zeros, 1000};                 // declares 1000 bytes, inflates to 1 MiB
  // 50000 is below the 65536 allowed, so the lie shows only when the data ends after ten bytes.
  RawEntry longSize{"short.bin", "ten bytes.", 50000};         // declares more than it holds
  // nullopt keeps the true size, which leaves the CRC as the only thing wrong.
  RawEntry badCrc{"crc.bin", "some data", std::nullopt, 0x12345678ul};
  const Case cases[] = {
      {"bomb", {{"bomb.bin", zeros}}, "more than the limit"},
      {"total", {{"a", chunk}, {"b", chunk}, {"c", chunk}}, "more than the limit"},
      {"size lies low", {shortSize}, "past its declared size"},
      {"size lies high", {longSize}, "not the 50000"},
      {"crc", {badCrc}, "CRC"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Extract(c.entries, &error, small)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    // Some of these entries fail only after data has been inflated, so a partly written file must
    // be gone too, under whatever name it had.
    for (const auto& e : fs::directory_iterator(dir_.File("out"))) ADD_FAILURE() << c.what << " left " << e.path();
  }
}

TEST_F(PackageHostileTest, DamagedEntryLeavesTheFileItWouldReplaceIntact) {
  std::ofstream(dir_.File("out/crc.bin")) << "the good file";
  std::string error;
  // The CRC can be judged only once all the data has been inflated, so the existing file has to
  // stay untouched until then.
  EXPECT_FALSE(Extract({{"crc.bin", "damaged", std::nullopt, 1ul}}, &error));
  EXPECT_EQ(FileBytes(dir_.File("out/crc.bin")), "the good file");
  // A count of one means that no temporary file is left beside the good one.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.File("out")), fs::directory_iterator()), 1);
}

// A scratch target removes what is in the way instead of renaming over it;
// what lands and what stays is the same.
TEST_F(PackageHostileTest, AScratchTargetReplacesFilesAndLinksAndKeepsThemOnFailure) {
  // Has to come before the first Extract, which passes it on to SetScratchTarget.
  scratch_ = true;
  std::ofstream(dir_.File("outside/victim.txt")) << "keep me";
  fs::create_symlink(dir_.File("outside/victim.txt"), dir_.File("out/a.txt"));
  std::ofstream(dir_.File("out/b.txt")) << "the earlier package's";
  // One archive meets both obstacles, a link at a.txt and an ordinary file at b.txt.
  EXPECT_TRUE(Extract({{"a.txt", "entry a"}, {"b.txt", "entry b"}}));
  EXPECT_EQ(FileBytes(dir_.File("outside/victim.txt")), "keep me");
  EXPECT_FALSE(fs::is_symlink(dir_.File("out/a.txt")));
  EXPECT_EQ(FileBytes(dir_.File("out/a.txt")), "entry a");
  EXPECT_EQ(FileBytes(dir_.File("out/b.txt")), "entry b");

  std::string error;
  // The wrong CRC must be noticed before b.txt is removed, since this mode does not rename over
  // the old file.
  EXPECT_FALSE(Extract({{"b.txt", "damaged", std::nullopt, 1ul}}, &error));
  EXPECT_EQ(FileBytes(dir_.File("out/b.txt")), "entry b");
  // A folder in the way of a file is neither removed nor replaced; the entry fails and the folder
  // stays.
  fs::create_directory(dir_.File("out/c.txt"));
  EXPECT_FALSE(Extract({{"c.txt", "over a folder"}}, &error));
  EXPECT_NE(error.find("cannot put entry \"c.txt\" in place"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(dir_.File("out/c.txt")));
}

TEST_F(PackageHostileTest, MoreEntriesThanTheLimitAreRefusedUpFront) {
  // One entry past the default limit of 100000. The count is also above 65535, so it has to be
  // read from the zip64 end record, as the plain end record holds only the 0xFFFF marker.
  std::ofstream(dir_.File("many.3D"), std::ios::binary) << testing::ManyEntriesZip(100001);
  std::string error;
  EXPECT_FALSE(ExtractFile(dir_.File("many.3D"), &error));
  EXPECT_NE(error.find("100001 entries, more than the limit of 100000"), std::string::npos) << error;
  EXPECT_TRUE(OutIsEmpty());
}

TEST_F(PackageHostileTest, NameLongerThan259BytesIsRefused) {
  std::string error;
  // 300 is past the 259 allowed, and the reason gives the length found.
  EXPECT_FALSE(Extract({{std::string(300, 'n'), "x"}}, &error));
  EXPECT_NE(error.find("300 bytes long"), std::string::npos) << error;
  EXPECT_TRUE(OutIsEmpty());
}

TEST_F(PackageHostileTest, CutOrDamagedDirectoryFailsCleanly) {
  ASSERT_TRUE(testing::WriteRawZip(dir_.File("good.3D"),
                                   std::vector<RawEntry>{{"a.txt", "first"}, {"b.txt", "second"}}));
  const std::string good = FileBytes(dir_.File("good.3D"));
  // The signature of a central header. Neither the names nor the short contents contain these
  // bytes, so the first match is where the directory begins.
  const size_t directory = good.find("PK\x01\x02");
  ASSERT_NE(directory, std::string::npos);
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string secondHeader = good;
  // Searching from directory + 4 skips the first header's signature, and + 2 lands on the \x01
  // byte of the second. The first header stays valid, so the damage is met only on going through
  // the directory.
  secondHeader[good.find("PK\x01\x02", directory + 4) + 2] = 'X';  // the second central header's signature
  // A central header has 46 fixed bytes, so 20 bytes end inside the first one. The end record is
  // 22 bytes when there is no archive comment, as here, so dropping 10 leaves it incomplete.
  const Case cases[] = {
      {"cut in the directory", good.substr(0, directory + 20)},
      {"cut before the end record", good.substr(0, good.size() - 10)},
      {"damaged header", secondHeader},
  };
  for (const Case& c : cases) {
    std::ofstream(dir_.File("bad.3D"), std::ios::binary | std::ios::trunc) << c.bytes;
    std::string error;
    EXPECT_FALSE(ExtractFile(dir_.File("bad.3D"), &error)) << c.what;
    // A refusal without a reason would count as a failure too.
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_TRUE(OutIsEmpty()) << c.what;
  }
}

// Stored entries (another archiver's, packed without deflate) read as they
// stand, their CRC checked as a deflated entry's is.
TEST_F(PackageHostileTest, StoredEntriesReadWholeAndCheckTheirCrc) {
  RawEntry stored{"stored.txt", std::string(40000, 's')};
  // Makes WriteRawZip write the bytes as they are, with method 0 in place of deflate.
  stored.stored = true;
  ASSERT_TRUE(Extract({stored}));
  EXPECT_EQ(FileBytes(dir_.File("out/stored.txt")), stored.data);
  // The good copy has to go first, or OutIsEmpty below could not show that the second try left
  // nothing.
  fs::remove(dir_.File("out/stored.txt"));
  stored.declaredCrc = 1;
  std::string error;
  EXPECT_FALSE(Extract({stored}, &error));
  EXPECT_NE(error.find("fails its CRC check"), std::string::npos) << error;
  EXPECT_TRUE(OutIsEmpty());
}

// Entries that would fill the disk: refused by their declared sizes before
// a byte is written, or as they inflate, each naming the entry; an entry a
// model makes, past the ratio's floor, still reads.
class PackageBomb : public PackageHostileTest {};

TEST_F(PackageBomb, AnEntryPastTheRatioOrTheFreeSpaceIsRefusedByName) {
  // The case declares 4000000000 bytes for about 16384 packed ones, a ratio near 244000, far past
  // the 1000 that the reason names.
  const std::string someZeros(16 << 20, '\0');  // packed in 16 KiB
  std::string block;  // a model's text, a few times smaller packed; 65 MiB of it
  // The product is taken first, then the remainder: i = 13 gives 102947 % 100003 = 2944. The
  // changing number keeps the text from shrinking as far as one repeated line would.
  for (uint64_t i = 0; block.size() < (1u << 20); ++i) block += "v " + std::to_string(i * 7919 % 100003) + " 0.25 -3\n";
  std::string mesh;
  for (int i = 0; i < 65; ++i) mesh += block;
  Package3D::Limits noRoom;
  // More than any disk has free, so even the four bytes of "tiny" are refused. Half the range
  // leaves room to add an entry's size without wrapping round.
  noRoom.freeMarginBytes = UINT64_MAX / 2;
  struct Case {
    const char* what;
    RawEntry entry;
    Package3D::Limits limits;
    const char* reason;  // nullptr: it reads
  };
  const Case cases[] = {
      {"declares 4 GB from 16 KiB", {"bomb.bin", someZeros, 4000000000ull}, {}, "1000 or more times its packed size"},
      {"no room beside the margin", {"a.txt", "tiny"}, noRoom, "free and keeps"},
      {"a model's text", {"mesh.txt", mesh}, {}, nullptr},
  };
  for (const Case& c : cases) {
    std::string error;
    const bool read = Extract({c.entry}, &error, c.limits);
    if (!c.reason) {
      EXPECT_TRUE(read) << c.what << ": " << error;
      EXPECT_EQ(fs::file_size(dir_.File("out/" + c.entry.name)), c.entry.data.size());
      // Clears out/ so that a case added after this one can still check that it is empty.
      fs::remove(dir_.File("out/" + c.entry.name));
      continue;
    }
    EXPECT_FALSE(read) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    // The case with the changed margin is left out here; its reason is checked only for the free
    // space wording.
    if (c.limits.freeMarginBytes == Package3D::Limits{}.freeMarginBytes)
      EXPECT_NE(error.find("\"" + c.entry.name + "\""), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(OutIsEmpty()) << c.what;
  }
}

// An entry whose sizes are in its zip64 field reads whole; the field's
// declared size meets the limits before anything inflates.
class PackageZip64 : public PackageHostileTest {};

TEST_F(PackageZip64, TheSizesOfTheZip64FieldAreTheEntrysSizes) {
  const std::string data(100000, 'q');
  struct Case {
    const char* what;
    std::string zip;
    const char* reason;  // nullptr: it reads
  };
  // 1ull << 40 is the 1099511627776 in the second reason. In the third case the headers say
  // 0xFFFFFFFF but no field gives the real sizes, so the entry is refused instead of taking the
  // marker as a size.
  const Case cases[] = {
      {"sizes in the field", testing::Zip64EntryZip("view3D.xml", data), nullptr},
      {"declares 1 TiB", testing::Zip64EntryZip("huge.bin", data, 1ull << 40), "would inflate to 1099511627776 bytes"},
      {"the marker without the field", testing::Zip64EntryZip("lost.bin", data, {}, false), "zip64 field"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir_.File("z.3D"), std::ios::binary | std::ios::trunc) << c.zip;
    // Two independent readers look at the archive first, so a later failure points at Package3D
    // and not at the hand-built bytes.
    if (!c.reason) {
      // Stays -1 if the command cannot be started, which the check below then reports.
      int status = -1;
      testing::RunCommand("unzip -tq '" + dir_.File("z.3D") + "' > /dev/null 2>&1", &status);
      EXPECT_EQ(status, 0) << "unzip reads it";
      EXPECT_NE(testing::PythonZipInfo(dir_.File("z.3D")).find("view3D.xml"), std::string::npos);
    }
    // ExtractFile is not used here because ListEntries needs the same object afterwards.
    Package3D read(dir_.Wide("z.3D").c_str(), Package3D::kRead);
    std::vector<Package3D::EntryInfo> entries;
    std::string error;
    const bool ok = read.IsOpen() && read.ExtractAll(dir_.Wide("out").c_str());
    error = ks::ToUtf8(read.LastError());
    if (!c.reason) {
      ASSERT_TRUE(ok) << c.what << ": " << error;
      EXPECT_EQ(FileBytes(dir_.File("out/view3D.xml")), data);
      ASSERT_TRUE(read.ListEntries(entries));
      ASSERT_EQ(entries.size(), 1u);
      // Expects 100000 from the zip64 field, not the 4294967295 of the marker in the header.
      EXPECT_EQ(entries[0].size, data.size());
      fs::remove(dir_.File("out/view3D.xml"));
    } else {
      EXPECT_FALSE(ok) << c.what;
      EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
      EXPECT_TRUE(OutIsEmpty()) << c.what;
    }
  }
}

}  // namespace
}  // namespace orbis3d
