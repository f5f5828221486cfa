// The EMF writer's files read back with the record walker: header counts,
// bounds under the world transform, object indexes, comments; and the
// walker's refusal of damaged data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/gdi/emf_reader.h"
#include "platform/gdi/emf_writer.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"

namespace {

// Writes small metafiles into a scratch folder, reads the bytes back through ReadEmfRecords and
// compares header and records with what was drawn. An EmfWriter goes through Open, drawing calls
// and Close, and the target file changes only when Close succeeds. Listing the folder afterwards
// shows whether a temporary file was left behind. The damage cases pair broken bytes with a piece
// of text their error must contain.
std::vector<uint8_t> Bytes(const std::string& path) {
  const std::string s = ks::testing::FileBytes(path);
  return std::vector<uint8_t>(s.begin(), s.end());
}

TEST(EmfWriter, HeaderCountsBoundsAndObjectsMatchTheRecords) {
  ks::testing::ScratchFolder dir;
  ks::EmfWriter out;
  ASSERT_TRUE(out.Open(dir.File("a.emf"), {1280, 1024}, {339, 271}));
  // Quarter size, then 10 to the right, so the bounds must be taken after the transform: -4 / 4 +
  // 10 = 9 and 8 / 4 = 2.
  out.SetWorldTransform({0.25f, 0, 0, 0.25f, 10, 0});
  const uint32_t red = out.CreatePen(ks::emf::kPenSolid, 0, RGB(255, 0, 0));
  out.SelectObject(red);
  out.MoveTo(-4, 8);
  out.LineTo(40, 402);  // page (9, 2) to (20, 100.5)
  const uint8_t plus[5] = {'E', 'M', 'F', '+', 1};
  out.Comment(plus);
  // A stock pen takes over first, so that red is no longer selected when it is deleted.
  out.SelectObject(ks::emf::kStockBlackPen);
  out.DeleteObject(red);
  const uint32_t again = out.CreatePen(ks::emf::kPenSolid, 0, RGB(0, 0, 255));
  EXPECT_EQ(red, 1u);
  EXPECT_EQ(again, 1u);  // the deleted index is free again
  out.DeleteObject(again);
  ASSERT_TRUE(out.Close());

  const std::vector<uint8_t> bytes = Bytes(dir.File("a.emf"));
  std::vector<ks::EmfRecord> records;
  std::string error;
  ASSERT_TRUE(ks::ReadEmfRecords(bytes, records, error)) << error;
  const std::vector<uint32_t> types = {ks::emf::kHeader,     ks::emf::kSetWorldTransform, ks::emf::kCreatePen,
                                       ks::emf::kSelectObject, ks::emf::kMoveToEx,        ks::emf::kLineTo,
                                       ks::emf::kComment,    ks::emf::kSelectObject,      ks::emf::kDeleteObject,
                                       ks::emf::kCreatePen,  ks::emf::kDeleteObject,      ks::emf::kEof};
  std::vector<uint32_t> seen;
  for (const auto& r : records) seen.push_back(r.type);
  EXPECT_EQ(seen, types);

  ks::emf::Header h;
  ASSERT_TRUE(records[0].As(h));
  EXPECT_EQ(h.bytes, bytes.size());
  EXPECT_EQ(h.records, records.size());
  // Two pens were made, but both had index 1, and index 0 is reserved in an EMF handle table.
  EXPECT_EQ(h.handles, 2);
  EXPECT_EQ(h.bounds.left, 9);
  EXPECT_EQ(h.bounds.top, 2);
  EXPECT_EQ(h.bounds.right, 20);
  EXPECT_EQ(h.bounds.bottom, 101);  // rounded outwards
  // 339 mm is 33,900 units, and 20 * 33,900 / 1280 = 529.7, rounded to 530.
  EXPECT_EQ(h.frame.right, 530);    // 20 px of 1280 over 339 mm, in 0.01 mm
  // EMF record sizes are multiples of four, so five data bytes take eight; type, size and data
  // length make up the 12.
  EXPECT_EQ(records[6].bytes.size(), 20u);  // 12 + the data padded to 8

  ks::emf::CreatePen pen;
  ASSERT_TRUE(records[2].As(pen));
  EXPECT_EQ(pen.pen.colour, RGB(255, 0, 0));
  EXPECT_EQ(pen.pen.width.x, 0);
}

TEST(EmfWriter, AnEmptyDrawingHasEmptyBounds) {
  ks::testing::ScratchFolder dir;
  ks::EmfWriter out;
  ASSERT_TRUE(out.Open(dir.File("e.emf"), {1280, 1024}, {339, 271}));
  ASSERT_TRUE(out.Close());
  const auto bytes = Bytes(dir.File("e.emf"));
  std::vector<ks::EmfRecord> records;
  std::string error;
  ASSERT_TRUE(ks::ReadEmfRecords(bytes, records, error)) << error;
  ks::emf::Header h;
  records[0].As(h);
  // With inclusive bounds from 0, a right edge of 0 would already mean one column, so -1 stands
  // for none.
  EXPECT_EQ(h.bounds.right, -1);
  // Only the header and the end-of-file record.
  EXPECT_EQ(records.size(), 2u);
  // A missing folder is reported by Open already, not put off until Close.
  EXPECT_FALSE(out.Open(dir.File("missing/x.emf"), {1, 1}, {1, 1}));
}

// The folder's entries, by name.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // The directory iterator promises no order, so the names are sorted to compare with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(EmfWriter, TheTargetChangesOnlyWhenTheWholeFileIsWritten) {
  ks::testing::ScratchFolder dir;
  std::ofstream(dir.File("kept.emf")) << "old";
  {
    ks::EmfWriter out;  // destroyed before Close: the old file stays
    ASSERT_TRUE(out.Open(dir.File("kept.emf"), {1, 1}, {1, 1}));
    out.MoveTo(0, 0);
    out.LineTo(5, 5);
    EXPECT_EQ(ks::testing::FileBytes(dir.File("kept.emf")), "old") << "written in place";
  }
  EXPECT_EQ(ks::testing::FileBytes(dir.File("kept.emf")), "old");

  std::filesystem::create_directory(dir.File("folder.emf"));
  ks::EmfWriter out;  // a folder as target cannot be replaced
  // Open succeeds because the target is not touched until Close, which then fails, keeps the
  // folder and removes its temporary file.
  ASSERT_TRUE(out.Open(dir.File("folder.emf"), {1, 1}, {1, 1}));
  EXPECT_FALSE(out.Close());
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.emf")));
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"folder.emf", "kept.emf"})) << "a temporary file stayed";

  // The same writer goes on after its failed Close, so a failure must leave it ready for another
  // Open.
  ASSERT_TRUE(out.Open(dir.File("kept.emf"), {1, 1}, {1, 1}));
  ASSERT_TRUE(out.Close());
  std::vector<ks::EmfRecord> records;
  std::string error;
  EXPECT_TRUE(ks::ReadEmfRecords(Bytes(dir.File("kept.emf")), records, error)) << error;
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"folder.emf", "kept.emf"}));
}

TEST(EmfReader, DamagedDataIsRefusedWithItsReason) {
  ks::testing::ScratchFolder dir;
  ks::EmfWriter out;
  ASSERT_TRUE(out.Open(dir.File("g.emf"), {1280, 1024}, {339, 271}));
  out.MoveTo(0, 0);
  out.LineTo(5, 5);
  ASSERT_TRUE(out.Close());
  const auto good = Bytes(dir.File("g.emf"));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  auto truncated = good;
  // The end-of-file record is the last 20 bytes; without it the header counts more bytes than
  // there are.
  truncated.resize(good.size() - 20);
  auto badSignature = good;
  // Offset 40 is where an EMF header keeps its signature.
  badSignature[40] = 'X';
  auto badSize = good;
  // The header ends at 108 and a record's size follows its four-byte type. Six is less than the
  // eight bytes those two fields take.
  badSize[108 + 4] = 6;  // the first record after the header
  auto noEof = good;
  // Changes the last record's type but not its size, so the walk gets to the end of the data
  // without meeting an end-of-file record.
  noEof[good.size() - 20] = ks::emf::kLineTo;
  const Case cases[] = {
      {"truncated", truncated, "data hold"},
      {"signature", badSignature, "signature"},
      {"record size", badSize, "bad size"},
      {"last record", noEof, "end-of-file"},
      {"tiny", {1, 0, 0, 0}, "shorter"},
  };
  for (const Case& c : cases) {
    std::vector<ks::EmfRecord> records;
    std::string error;
    EXPECT_FALSE(ks::ReadEmfRecords(c.bytes, records, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
