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

class PackageHostileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(dir_.File("out"));
    fs::create_directory(dir_.File("outside"));
  }

  // Extracts the archive into out/; the result, the reason in `error`.
  bool Extract(const std::vector<RawEntry>& entries, std::string* error = nullptr,
               const Package3D::Limits& limits = {}) {
    EXPECT_TRUE(testing::WriteRawZip(dir_.File("h.3D"), entries));
    return ExtractFile(dir_.File("h.3D"), error, limits);
  }

  bool ExtractFile(const std::string& package, std::string* error = nullptr, const Package3D::Limits& limits = {}) {
    Package3D read(ks::ToUtf16(package).c_str(), Package3D::kRead);
    read.SetLimits(limits);
    read.SetScratchTarget(scratch_);
    const bool ok = read.IsOpen() && read.ExtractAll(dir_.Wide("out").c_str());
    if (error) *error = ks::ToUtf8(read.LastError());
    return ok;
  }

  bool OutIsEmpty() const { return fs::is_empty(dir_.File("out")) && fs::is_empty(dir_.File("outside")); }

  ks::testing::ScratchFolder dir_;
  bool scratch_ = false;
};

TEST_F(PackageHostileTest, NamesThatLeaveTheTargetRefuseTheWholeArchive) {
  const std::string names[] = {"..\\x", "../outside/x", "C:\\x", "a\\..\\..\\x", "a\\\\x", "\\..\\outside\\x"};
  for (const std::string& name : names) {
    std::string error;
    EXPECT_FALSE(Extract({{"ok.txt", "fine"}, {name, "escaped"}}, &error)) << name;
    EXPECT_NE(error.find("entry \""), std::string::npos) << error;
    EXPECT_TRUE(OutIsEmpty()) << name;  // checked before anything is written
    EXPECT_FALSE(fs::exists(dir_.File("x")));
  }
  // A leading separator means the top of the target, not the root.
  EXPECT_TRUE(Extract({{"/x", "top"}}));
  EXPECT_EQ(FileBytes(dir_.File("out/x")), "top");
}

TEST_F(PackageHostileTest, PlantedLinksAreNeverFollowed) {
  fs::create_directory_symlink(dir_.File("outside"), dir_.File("out/sub"));
  std::string error;
  EXPECT_FALSE(Extract({{"\\sub\\x.txt", "through the link"}}, &error));
  EXPECT_NE(error.find("is a link"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_empty(dir_.File("outside")));

  fs::remove(dir_.File("out/sub"));
  std::ofstream(dir_.File("outside/victim.txt")) << "keep me";
  fs::create_symlink(dir_.File("outside/victim.txt"), dir_.File("out/a.txt"));
  EXPECT_TRUE(Extract({{"a.txt", "entry data"}}));
  EXPECT_EQ(FileBytes(dir_.File("outside/victim.txt")), "keep me");
  EXPECT_FALSE(fs::is_symlink(dir_.File("out/a.txt")));  // the file took the link's place
  EXPECT_EQ(FileBytes(dir_.File("out/a.txt")), "entry data");
}

TEST_F(PackageHostileTest, LimitsHoldOnDeclaredAndOnInflatedSizes) {
  Package3D::Limits small;
  small.maxEntryBytes = 64 * 1024;
  small.maxTotalBytes = 100 * 1024;
  struct Case {
    const char* what;
    std::vector<RawEntry> entries;
    const char* reason;
  };
  const std::string zeros(1 << 20, '\0');  // 1 MiB in about 1 KiB
  const std::string chunk(40 * 1024, 'z');
  RawEntry shortSize{"bomb.bin", zeros, 1000};                 // declares 1000 bytes, inflates to 1 MiB
  RawEntry longSize{"short.bin", "ten bytes.", 50000};         // declares more than it holds
  RawEntry badCrc{"crc.bin", "some data", std::nullopt, 0x12345678ul};
  const Case cases[] = {
      {"bomb", {{"bomb.bin", zeros}}, "more than the limit"},
      {"total", {{"a", chunk}, {"b", chunk}, {"c", chunk}}, "more than the limit"},
      {"size lies low", {shortSize}, "CRC"},
      {"size lies high", {longSize}, "not the 50000"},
      {"crc", {badCrc}, "CRC"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Extract(c.entries, &error, small)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    for (const auto& e : fs::directory_iterator(dir_.File("out"))) ADD_FAILURE() << c.what << " left " << e.path();
  }
}

TEST_F(PackageHostileTest, DamagedEntryLeavesTheFileItWouldReplaceIntact) {
  std::ofstream(dir_.File("out/crc.bin")) << "the good file";
  std::string error;
  EXPECT_FALSE(Extract({{"crc.bin", "damaged", std::nullopt, 1ul}}, &error));
  EXPECT_EQ(FileBytes(dir_.File("out/crc.bin")), "the good file");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.File("out")), fs::directory_iterator()), 1);
}

// A scratch target removes what is in the way instead of renaming over it;
// what lands and what stays is the same.
TEST_F(PackageHostileTest, AScratchTargetReplacesFilesAndLinksAndKeepsThemOnFailure) {
  scratch_ = true;
  std::ofstream(dir_.File("outside/victim.txt")) << "keep me";
  fs::create_symlink(dir_.File("outside/victim.txt"), dir_.File("out/a.txt"));
  std::ofstream(dir_.File("out/b.txt")) << "the earlier package's";
  EXPECT_TRUE(Extract({{"a.txt", "entry a"}, {"b.txt", "entry b"}}));
  EXPECT_EQ(FileBytes(dir_.File("outside/victim.txt")), "keep me");
  EXPECT_FALSE(fs::is_symlink(dir_.File("out/a.txt")));
  EXPECT_EQ(FileBytes(dir_.File("out/a.txt")), "entry a");
  EXPECT_EQ(FileBytes(dir_.File("out/b.txt")), "entry b");

  std::string error;
  EXPECT_FALSE(Extract({{"b.txt", "damaged", std::nullopt, 1ul}}, &error));
  EXPECT_EQ(FileBytes(dir_.File("out/b.txt")), "entry b");
  fs::create_directory(dir_.File("out/c.txt"));
  EXPECT_FALSE(Extract({{"c.txt", "over a folder"}}, &error));
  EXPECT_NE(error.find("cannot put entry \"c.txt\" in place"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(dir_.File("out/c.txt")));
}

TEST_F(PackageHostileTest, MoreEntriesThanTheLimitAreRefusedUpFront) {
  std::ofstream(dir_.File("many.3D"), std::ios::binary) << testing::ManyEntriesZip(100001);
  std::string error;
  EXPECT_FALSE(ExtractFile(dir_.File("many.3D"), &error));
  EXPECT_NE(error.find("100001 entries, more than the limit of 100000"), std::string::npos) << error;
  EXPECT_TRUE(OutIsEmpty());
}

TEST_F(PackageHostileTest, NameLongerThan259BytesIsRefused) {
  std::string error;
  EXPECT_FALSE(Extract({{std::string(300, 'n'), "x"}}, &error));
  EXPECT_NE(error.find("300 bytes long"), std::string::npos) << error;
  EXPECT_TRUE(OutIsEmpty());
}

TEST_F(PackageHostileTest, CutOrDamagedDirectoryFailsCleanly) {
  ASSERT_TRUE(testing::WriteRawZip(dir_.File("good.3D"),
                                   std::vector<RawEntry>{{"a.txt", "first"}, {"b.txt", "second"}}));
  const std::string good = FileBytes(dir_.File("good.3D"));
  const size_t directory = good.find("PK\x01\x02");
  ASSERT_NE(directory, std::string::npos);
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string secondHeader = good;
  secondHeader[good.find("PK\x01\x02", directory + 4) + 2] = 'X';  // the second central header's signature
  const Case cases[] = {
      {"cut in the directory", good.substr(0, directory + 20)},
      {"cut before the end record", good.substr(0, good.size() - 10)},
      {"damaged header", secondHeader},
  };
  for (const Case& c : cases) {
    std::ofstream(dir_.File("bad.3D"), std::ios::binary | std::ios::trunc) << c.bytes;
    std::string error;
    EXPECT_FALSE(ExtractFile(dir_.File("bad.3D"), &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_TRUE(OutIsEmpty()) << c.what;
  }
}

}  // namespace
}  // namespace orbis3d
