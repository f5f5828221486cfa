// Custom line caps: the player draws the adjustable arrows and the path
// caps of files from anywhere, and the suite's own recordings draw an
// arrow as what it is (a flat-ended line and a filled head), which every
// reader opens.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/emf_player.h"
#include "platform/gdi/emf_reader.h"
#include "platform/gdiplus/graphics.h"
#include "testing/file_bytes.h"
#include "testing/metafile_fixtures.h"
#include "testing/outside_readers.h"
#include "testing/scratch_folder.h"

namespace {

using ks::testing::Bytes;
using ks::testing::EmfBuilder;
using namespace ks::emfplus;

constexpr int kW = 200, kH = 150;

// The metafile played onto white, as ARGB rows.
std::vector<uint32_t> Played(const std::vector<uint8_t>& bytes) {
  ks::MetafileDoc doc;
  std::string error;
  EXPECT_TRUE(ks::ReadMetafile(bytes, doc, error)) << error;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  ks::PlayMetafile(cr, doc, {0, 0, kW, kH});
  cairo_destroy(cr);
  cairo_surface_flush(s);
  std::vector<uint32_t> pixels(size_t(kW) * kH);
  for (int y = 0; y < kH; ++y)
    std::memcpy(&pixels[size_t(y) * kW], cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s),
                4 * kW);
  cairo_surface_destroy(s);
  return pixels;
}

bool Ink(const std::vector<uint32_t>& p, int x, int y) { return (p[size_t(y) * kW + x] & 0xFFFFFF) != 0xFFFFFF; }

// A pen of `width` in opaque black with the custom cap object `cap` at the
// end the flag names.
Bytes CapPen(float width, uint32_t flag, const Bytes& cap) {
  return Bytes()
      .Put(kVersion)
      .Put(uint32_t{0})
      .Put(uint32_t(flag))
      .Put(uint32_t{0})
      .F({width})
      .Put(uint32_t(cap.data.size()))
      .Append(cap.data)
      .Put(kVersion)
      .Put(uint32_t{0})
      .Put(0xFF000000u);
}

TEST(ArrowCaps, ThePlayerDrawsCustomCapsOfOtherFiles) {
  ArrowCapData arrow;
  arrow.width = 4, arrow.height = 4;
  const Bytes arrowCap = Bytes().Put(kVersion).Put(uint32_t{kCapAdjustableArrow}).Put(arrow);
  // A cap of its own shape: a filled triangle 4 pen widths across, pointing
  // on past the line's start.
  Bytes path = Bytes().Put(kVersion).Put(uint32_t{3}).Put(uint32_t{0}).F({-2, -3, 2, -3, 0, 1});
  path.Raw("\x00\x01\x81\x00", 4);
  const Bytes pathCap = Bytes()
                            .Put(kVersion)
                            .Put(uint32_t{kCapDefault})
                            .Put(uint32_t{kCapFillPath})
                            .Put(uint32_t{0})
                            .F({0})
                            .Put(uint32_t{0})
                            .Put(uint32_t{0})
                            .Put(uint32_t{0})
                            .F({10, 1, 0, 0, 0, 0})
                            .Put(int32_t(path.data.size()))
                            .Append(path.data);
  EmfBuilder b(kW, kH);
  b.Plus(kHeader, 0, Bytes().Put(kVersion).Put(kHeaderVideoDisplay).Put(96u).Put(96u));
  b.Plus(kObject, uint16_t(kObjectPen << 8 | 0), CapPen(2, kPenCustomEndCap, arrowCap));
  b.Plus(kDrawLines, 0, Bytes().Put(uint32_t{2}).F({20, 40, 180, 40}));
  b.Plus(kObject, uint16_t(kObjectPen << 8 | 1), CapPen(2, kPenCustomStartCap, pathCap));
  b.Plus(kDrawLines, 1, Bytes().Put(uint32_t{2}).F({180, 110, 20, 110}));
  b.Plus(kEndOfFile, 0, Bytes());
  const std::vector<uint32_t> p = Played(b.Finish());
  // The arrow's head, 8 pixels across, beside the line's end; none beside
  // its middle.
  EXPECT_TRUE(Ink(p, 174, 38) && Ink(p, 174, 42));
  EXPECT_FALSE(Ink(p, 100, 37) || Ink(p, 100, 43));
  // The path cap at the second line's start (180, 110): 3 pen widths back
  // along the line, 4 across there.
  EXPECT_TRUE(Ink(p, 176, 108) && Ink(p, 176, 112));
  EXPECT_FALSE(Ink(p, 100, 107) || Ink(p, 100, 113));
}

TEST(ArrowCaps, RecordingsDrawTheHeadAsAFilledShapeEveryReaderOpens) {
  ks::testing::ScratchFolder dir;
  HDC dc = CreateCompatibleDC(nullptr);
  const Gdiplus::Color blue(255, 0, 0, 200);
  {
    Gdiplus::Metafile file(dir.Wide("arrow.emf").c_str(), dc, Gdiplus::EmfTypeEmfPlusDual, nullptr,
                           Gdiplus::MetafileFrameUnitGdi, nullptr);
    Gdiplus::Graphics g(&file);
    const Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
    g.FillRectangle(&white, 0.0f, 0.0f, float(kW), float(kH));  // the bounds: the whole picture
    Gdiplus::Pen pen(blue, 2);
    Gdiplus::AdjustableArrowCap filled(4, 4, TRUE), open(4, 4, FALSE);
    pen.SetCustomEndCap(&filled);
    ASSERT_EQ(g.DrawLine(&pen, 20.0f, 40.0f, 180.0f, 40.0f), Gdiplus::Ok);
    pen.SetCustomStartCap(&open);
    pen.SetEndCap(Gdiplus::LineCapFlat);
    Gdiplus::GraphicsPath path;
    path.AddLine(180.0f, 110.0f, 20.0f, 110.0f);
    ASSERT_EQ(g.DrawPath(&pen, &path), Gdiplus::Ok);
  }
  DeleteDC(dc);
  const std::string s = ks::testing::FileBytes(dir.File("arrow.emf"));
  const std::vector<uint8_t> bytes(s.begin(), s.end());
  std::vector<ks::EmfRecord> records;
  std::vector<ks::EmfPlusRecord> plus;
  std::string error;
  ASSERT_TRUE(ks::ReadEmfRecords(bytes, records, error) && ks::ReadEmfPlusRecords(records, plus, error)) << error;
  size_t heads = 0, outlines = 0;
  for (const auto& r : plus) {
    ks::EmfPlusPen pen;
    if (r.type == kObject && ks::EmfPlusObjectType(r) == kObjectPen && ks::ParseEmfPlusPen(r.data, pen)) {
      EXPECT_FALSE(pen.startCustom || pen.endCustom);
      EXPECT_NE(pen.endCap, 0xFF);
    }
    uint32_t colour = 0;
    if (r.type == kFillPolygon && (r.flags & kFlagBrushIsColor) && r.As(colour)) heads += colour == blue.GetValue();
    outlines += r.type == kDrawLines && (r.flags & kFlagClosed);
  }
  EXPECT_EQ(heads, 1u);
  EXPECT_EQ(outlines, 1u);
  const std::vector<uint32_t> p = Played(bytes);
  EXPECT_TRUE(Ink(p, 174, 38) && Ink(p, 174, 42));    // the filled head
  EXPECT_TRUE(Ink(p, 172, 107) && Ink(p, 172, 113));  // the outlined one's base
  if (!ks::testing::HaveTool("soffice")) GTEST_SKIP() << "LibreOffice (scripts/install-deps) is not installed";
  const ks::testing::ReaderRun png = ks::testing::OfficeConvert(dir.File("arrow.emf"), "png", dir.File());
  EXPECT_TRUE(png.ok) << png.log;
}

// The measurement markups' labels are strings drawn at a point, centred
// on it: played from a print's metafile they stand where the screen has
// them, not a text height lower.
TEST(ArrowCaps, LabelsAnchoredAtAPointAreCentredThereWhenPlayed) {
  const std::u16string text = u"HH";
  Bytes font = Bytes().Put(kVersion).F({20}).Put(uint32_t{2}).Put(int32_t{0}).Put(uint32_t{0});
  font.Put(uint32_t{9});
  for (char16_t c : std::u16string(u"Liberation Sans").substr(0, 9)) font.Put(c);
  font.Put(char16_t{0});
  StringFormatData format;
  format.alignment = 1, format.lineAlign = 1;  // centre, centre
  Bytes draw = Bytes().Put(0xFF000000u).Put(uint32_t{1}).Put(uint32_t(text.size())).F({100, 75, 0, 0});
  for (char16_t c : text) draw.Put(c);
  EmfBuilder b(kW, kH);
  b.Plus(kHeader, 0, Bytes().Put(kVersion).Put(kHeaderVideoDisplay).Put(96u).Put(96u));
  b.Plus(kObject, uint16_t(kObjectFont << 8 | 0), font);
  b.Plus(kObject, uint16_t(kObjectStringFormat << 8 | 1), Bytes().Put(format));
  b.Plus(kDrawString, uint16_t(kFlagBrushIsColor | 0), draw);
  b.Plus(kEndOfFile, 0, Bytes());
  const std::vector<uint32_t> p = Played(b.Finish());
  int top = kH, bottom = -1, left = kW, right = -1;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (Ink(p, x, y)) top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
  ASSERT_GE(bottom, 0) << "no text drawn";
  EXPECT_NEAR((left + right) / 2.0, 100, 3);
  EXPECT_LT(top, 75);
  EXPECT_GT(bottom, 75);
}

}  // namespace
