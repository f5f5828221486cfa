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

// A scan of 8192 x 8193 pixels (more than 2^26, within what the image
// decoders take) as one STRETCHDIBITS of a 1-bit DIB, all red, onto 40 x 40
// pixels: the player draws it rather than leaving the frame empty.
TEST(PictureLimits, TheLargestPictureTheDecodersTakeIsPlayed) {
  constexpr int32_t kWide = 8192, kHigh = 8193;
  ks::emf::Header h;
  h.bounds = {0, 0, 39, 39};
  h.frame = {0, 0, 1058, 1058};
  h.device = {1920, 1080};
  h.millimeters = {508, 286};
  ks::emf::StretchDiBits r;
  r.bounds = h.bounds;
  r.cxSrc = kWide, r.cySrc = kHigh, r.cxDest = 40, r.cyDest = 40;
  ks::emf::BitmapInfoHeader info;
  info.width = kWide, info.height = kHigh, info.bitCount = 1;
  const uint8_t palette[8] = {0, 0, 255, 0, 0, 0, 255, 0};  // both entries red
  const size_t bits = size_t(kWide / 8) * kHigh;
  r.offBmi = sizeof r, r.cbBmi = sizeof info + sizeof palette;
  r.offBits = r.offBmi + r.cbBmi, r.cbBits = uint32_t(bits);
  r.head.size = uint32_t(r.offBits + bits);
  const ks::emf::Eof eof;
  h.records = 3;
  h.bytes = uint32_t(sizeof h + r.head.size + sizeof eof);
  std::vector<uint8_t> file(h.bytes, 0);
  std::memcpy(file.data(), &h, sizeof h);
  std::memcpy(file.data() + sizeof h, &r, sizeof r);
  std::memcpy(file.data() + sizeof h + r.offBmi, &info, sizeof info);
  std::memcpy(file.data() + sizeof h + r.offBmi + sizeof info, palette, sizeof palette);
  std::memcpy(file.data() + sizeof h + r.head.size, &eof, sizeof eof);
  EXPECT_GT(RedPixels(file), 40 * 40 * 9 / 10);
}

}  // namespace
