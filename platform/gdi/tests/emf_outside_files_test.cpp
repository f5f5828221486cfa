// Metafiles as other programs write them: header counts that disagree with
// the records (one record fewer, bytes past the end-of-file record) are
// read, played and noted, while the records themselves stay checked.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/emf_player.h"
#include "platform/gdi/emf_reader.h"
#include "platform/gdi/emf_writer.h"
#include "platform/gdi/enh_metafile.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"

namespace {

// A red diagonal across a 40 x 40 pixel picture.
std::vector<uint8_t> Diagonal() {
  ks::testing::ScratchFolder dir;
  ks::EmfWriter out;
  EXPECT_TRUE(out.Open(dir.File("d.emf"), {1280, 1024}, {339, 271}));
  out.SelectObject(out.CreatePen(ks::emf::kPenSolid, 3, RGB(255, 0, 0)));
  out.MoveTo(0, 0);
  out.LineTo(39, 39);
  EXPECT_TRUE(out.Close());
  const std::string s = ks::testing::FileBytes(dir.File("d.emf"));
  return {s.begin(), s.end()};
}

void SetU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
uint32_t U32(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t v;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

constexpr size_t kBytesAt = offsetof(ks::emf::Header, bytes);
constexpr size_t kRecordsAt = offsetof(ks::emf::Header, records);

// Red pixels the file draws onto a 40 x 40 surface.
int RedPixels(const std::vector<uint8_t>& bytes) {
  ks::MetafileDoc doc;
  std::string error;
  if (!ks::ReadMetafile(bytes, doc, error)) return -1;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
  cairo_t* cr = cairo_create(s);
  ks::PlayMetafile(cr, doc, {0, 0, 40, 40});
  cairo_destroy(cr);
  cairo_surface_flush(s);
  int red = 0;
  const auto* p = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
  for (int i = 0; i < 40 * 40; ++i) red += (p[i] & 0x00FF0000u) > 0x00800000u && (p[i] & 0xFFu) < 0x80u;
  cairo_surface_destroy(s);
  return red;
}

TEST(EmfOutsideFiles, MiscountingHeadersAreReadPlayedAndNoted) {
  const std::vector<uint8_t> good = Diagonal();
  auto oneFewer = good;  // what LibreOffice writes
  SetU32(oneFewer, kRecordsAt, U32(good, kRecordsAt) - 1);
  auto noCount = good;
  SetU32(noCount, kRecordsAt, 0);
  auto trailing = good;  // padding after the end-of-file record, counted or not
  trailing.insert(trailing.end(), 64, 0xEE);
  auto trailingCounted = trailing;
  SetU32(trailingCounted, kBytesAt, uint32_t(trailing.size()));
  auto shortBytes = good;
  SetU32(shortBytes, kBytesAt, 108);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* note;  // empty: nothing to note
  };
  const Case cases[] = {
      {"as written", good, ""},
      {"one record fewer", oneFewer, "records"},
      {"no record count", noCount, "records"},
      {"bytes after the end", trailing, ""},
      {"bytes after the end, counted", trailingCounted, "bytes"},
      {"byte count short", shortBytes, "bytes"},
  };
  for (const Case& c : cases) {
    std::vector<ks::EmfRecord> records;
    std::string error, note;
    ASSERT_TRUE(ks::ReadEmfRecords(c.bytes, records, error, &note)) << c.what << ": " << error;
    EXPECT_EQ(records.back().type, ks::emf::kEof) << c.what;
    EXPECT_EQ(records.size(), U32(good, kRecordsAt)) << c.what;
    if (*c.note)
      EXPECT_NE(note.find(c.note), std::string::npos) << c.what << ": " << note;
    else
      EXPECT_EQ(note, "") << c.what;
    EXPECT_GT(RedPixels(c.bytes), 20) << c.what;
    HENHMETAFILE h = SetEnhMetaFileBits(UINT(c.bytes.size()), c.bytes.data());
    EXPECT_NE(h, nullptr) << c.what;
    if (h) DeleteEnhMetaFile(h);
  }
}

TEST(EmfOutsideFiles, RecordsPastTheDataAreStillRefused) {
  const std::vector<uint8_t> good = Diagonal();
  auto overrun = good;  // the last line's size reaches past the file
  const size_t eof = good.size() - 20;
  SetU32(overrun, eof + 4, 400);
  auto cut = good;  // the end-of-file record lost, the header counting it
  cut.resize(eof);
  for (const auto& bytes : {overrun, cut}) {
    std::vector<ks::EmfRecord> records;
    std::string error;
    EXPECT_FALSE(ks::ReadEmfRecords(bytes, records, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(SetEnhMetaFileBits(UINT(bytes.size()), bytes.data()), nullptr);
  }
}

}  // namespace
