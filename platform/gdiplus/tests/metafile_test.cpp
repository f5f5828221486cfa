// Metafiles recorded through GDI+ calls: the records written, the scale
// that keeps sub-unit detail, the failures reported, and the files read by
// outside EMF readers where they are installed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/base/screen_metrics.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/emf_reader.h"
#include "platform/gdi/enh_metafile.h"
#include "platform/gdiplus/graphics.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"

namespace {

using namespace Gdiplus;

// The raw file stays beside the records parsed from it because parsed data points into these
// bytes, as the pointer arithmetic in the dual test relies on. Returning or moving the struct
// keeps the vector's buffer in place. A copy would hold records that still point into the source's
// bytes.
struct Recorded {
  std::vector<uint8_t> bytes;
  std::vector<ks::EmfRecord> records;
};

// Runs a program of the system when it is installed: false when not.
bool Installed(const char* program) {
  // The shell exits with 0 only when it finds the program, and both output streams are discarded
  // to keep the test log readable. The name reaches the shell unquoted, so pass plain program
  // names.
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

class MetafileTest : public ::testing::Test {
 protected:
  void SetUp() override { dc = CreateCompatibleDC(nullptr); }
  void TearDown() override { DeleteDC(dc); }

  // The lines (x1, y1, x2, y2) in one pen, recorded and read back.
  Recorded Record(const std::string& name, const std::vector<std::array<float, 4>>& lines,
                  Color colour = Color(255, 255, 2, 2)) {
    {
      // The scopes set the order: the Graphics ends first, which finishes the recording, then the
      // status is read, and the Metafile is gone before the file is read back.
      Metafile file(dir.Wide(name).c_str(), dc, EmfTypeEmfOnly, nullptr, MetafileFrameUnitGdi, nullptr);
      EXPECT_EQ(file.GetLastStatus(), Ok);
      {
        Graphics g(&file);
        EXPECT_EQ(g.SetSmoothingMode(SmoothingModeAntiAlias), Ok);
        Pen pen(colour, 0.0f);
        for (const auto& l : lines) EXPECT_EQ(g.DrawLine(&pen, l[0], l[1], l[2], l[3]), Ok);
      }
      // Checked after the Graphics has ended, so that a failure in finishing the recording shows
      // here too.
      EXPECT_EQ(file.GetLastStatus(), Ok);
    }
    Recorded r;
    const std::string s = ks::testing::FileBytes(dir.File(name));
    r.bytes.assign(s.begin(), s.end());
    std::string error;
    EXPECT_TRUE(ks::ReadEmfRecords(r.bytes, r.records, error)) << error;
    return r;
  }

  ks::testing::ScratchFolder dir;
  HDC dc = nullptr;
};

TEST_F(MetafileTest, LinesKeepTheirSubUnitDetailInDeviceUnits) {
  const Recorded r = Record("m.emf", {{0.125f, -0.5f, 0.75f, 0.001f}, {0.75f, 0.001f, 0.0f, 0.0f}});
  // No world transform: the largest coordinate, 0.75, scaled by 2^14 to
  // 12288 device units, within what every reader handles.
  constexpr double kScale = 16384;
  std::vector<std::array<double, 2>> points;  // world coordinates of every end point
  for (const auto& rec : r.records) {
    ks::emf::PointRecord p;
    // The division by kScale below gives world coordinates only while no record changes the
    // transform, so finding one fails the test.
    EXPECT_NE(rec.type, ks::emf::kSetWorldTransform);
    // Each line yields its own move and its own end point, even where the second line starts at
    // the end of the first. That is why (0.75, 0.001) is expected twice.
    if ((rec.type == ks::emf::kMoveToEx || rec.type == ks::emf::kLineTo) && rec.As(p)) {
      EXPECT_LE(std::abs(p.point.x), 32767);
      points.push_back({p.point.x / kScale, p.point.y / kScale});
    }
  }
  const double expected[4][2] = {{0.125, -0.5}, {0.75, 0.001}, {0.75, 0.001}, {0, 0}};
  // Fatal on a mismatch, as the loop below indexes four points.
  ASSERT_EQ(points.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    // Half a device unit is the most that rounding may cost: 0.001 * 16384 = 16.384 is stored as
    // 16, which is 0.384 of a unit off.
    EXPECT_NEAR(points[i][0], expected[i][0], 0.5 / kScale) << i;
    EXPECT_NEAR(points[i][1], expected[i][1], 0.5 / kScale) << i;
  }
  ks::emf::CreatePen pen;
  // Record 0 is the header, so the pen must be created directly after it, before anything is
  // drawn.
  ASSERT_TRUE(r.records[1].As(pen));
  EXPECT_EQ(pen.pen.colour, RGB(255, 2, 2));  // alpha dropped
  ks::emf::Header h;
  r.records[0].As(h);
  // Bounds are in device units, so the scale applies to them: -0.5 * 16384 = -8192 and 0.75 *
  // 16384 = 12288. The left edge is 0 from the last end point.
  EXPECT_EQ(h.bounds.left, 0);
  EXPECT_EQ(h.bounds.top, -8192);
  EXPECT_EQ(h.bounds.right, 12288);
  // The frame: the drawing in world units as pixels of the reference screen.
  const double hundredths = 100.0 / ks::ScreenPixelsPerMillimetre();
  EXPECT_EQ(h.frame.top, std::lround(-0.5 * hundredths));
  EXPECT_EQ(h.frame.right, std::lround(0.75 * hundredths));
  // One pen plus index 0, which the EMF format reserves in its handle table.
  EXPECT_EQ(h.handles, 2);
}

TEST_F(MetafileTest, FailuresAreReportedNotWritten) {
  EXPECT_EQ(Metafile(dir.Wide("a.emf").c_str(), nullptr, EmfTypeEmfOnly).GetLastStatus(), InvalidParameter);
  const RectF frame{0, 0, 10, 10};
  EXPECT_EQ(Metafile(dir.Wide("b.emf").c_str(), dc, EmfTypeEmfPlusDual, &frame, MetafileFrameUnitPixel).GetLastStatus(),
            NotImplemented);
  // The folder does not exist, so the constructor fails. A Graphics on such a Metafile can still
  // be built, and its drawing calls return the same status.
  Metafile missing(dir.Wide("no/such/c.emf").c_str(), dc, EmfTypeEmfOnly);
  EXPECT_EQ(missing.GetLastStatus(), Win32Error);
  Graphics onMissing(&missing);
  Pen pen(Color(255, 0, 0, 0), 0.0f);
  EXPECT_EQ(onMissing.DrawLine(&pen, 0, 0, 1, 1), Win32Error);

  Metafile file(dir.Wide("d.emf").c_str(), dc, EmfTypeEmfOnly);
  Graphics g(&file);
  EXPECT_EQ(g.DrawLine(&pen, 0, NAN, 1, 1), InvalidParameter);
  EXPECT_EQ(g.GetLastStatus(), InvalidParameter);
  // The negative width is reported by the drawing call that uses the pen.
  Pen bad(Color(255, 0, 0, 0), -1.0f);
  EXPECT_EQ(g.DrawLine(&bad, 0, 0, 1, 1), InvalidParameter);
  // The first Graphics is still alive and recording into this Metafile, which takes one at a time.
  Graphics second(&file);
  EXPECT_EQ(second.GetLastStatus(), WrongState);
  // An EMF-only recording keeps lines only.
  const PointF points[2] = {{0, 0}, {1, 1}};
  EXPECT_EQ(g.DrawLines(&pen, points, 2), NotImplemented);
}

// A dual recording: each EMF+ drawing followed by its fallback, in logical
// sixteenths under the world transform; damaged EMF+ data refused.
TEST_F(MetafileTest, DualRecordsCarryEmfPlusAndTheirFallback) {
  // In hundredths of a millimetre, as MetafileFrameUnitGdi says: 50 by 40 mm.
  const RectF frame{0, 0, 5000, 4000};
  {
    Metafile file(dir.Wide("dual.emf").c_str(), dc, EmfTypeEmfPlusDual, &frame, MetafileFrameUnitGdi, u"Test");
    ASSERT_EQ(file.GetLastStatus(), Ok);
    Graphics g(&file);
    Pen pen(Color(255, 1, 2, 3), 0.5f);
    const PointF points[3] = {{0.5f, 1}, {2, 3.25f}, {4, 0}};
    EXPECT_EQ(g.TranslateTransform(10, 20), Ok);
    EXPECT_EQ(g.DrawLines(&pen, points, 3), Ok);
    REAL m[6];
    g.GetTransform(m);
    EXPECT_FLOAT_EQ(m[4], 10);
    // One point makes no line. The count of a single DrawLines record further down also shows that
    // the refused call wrote nothing.
    EXPECT_EQ(g.DrawLines(&pen, points, 1), InvalidParameter);
  }
  const std::string s = ks::testing::FileBytes(dir.File("dual.emf"));
  std::vector<uint8_t> bytes(s.begin(), s.end());
  std::vector<ks::EmfRecord> records;
  std::vector<ks::EmfPlusRecord> plus;
  std::string error;
  ASSERT_TRUE(ks::ReadEmfRecords(bytes, records, error)) << error;
  // EMF+ records travel inside EMF comment records, so this second pass works on the result of the
  // first.
  ASSERT_TRUE(ks::ReadEmfPlusRecords(records, plus, error)) << error;
  ks::emf::Header h;
  records[0].As(h);
  EXPECT_EQ(h.frame.right, 5000);
  EXPECT_EQ(h.frame.bottom, 4000);
  EXPECT_EQ(ks::EmfDescription(records[0]), u"Test");
  size_t lines = 0;
  for (const auto& r : plus) {
    if (r.type != ks::emfplus::kDrawLines) continue;
    ++lines;
    std::vector<ks::emfplus::PointF> p;
    // The points start after the four-byte count that opens the record's data.
    ASSERT_TRUE(ks::EmfPlusPoints(r, 4, 3, p));
    EXPECT_FLOAT_EQ(p[1].y, 3.25f);
    // The next EMF record is its fallback.
    const ks::EmfRecord& fallback = records[r.emfIndex + 1];
    ASSERT_EQ(fallback.type, ks::emf::kExtCreatePen);
    const ks::EmfRecord* poly = nullptr;
    for (size_t i = r.emfIndex + 1; i < records.size() && !poly; ++i)
      if (records[i].type == ks::emf::kPolyline) poly = &records[i];
    ASSERT_TRUE(poly);
    std::vector<ks::emf::PointL> logical;
    ASSERT_TRUE(ks::EmfPolyPoints(*poly, logical));
    ASSERT_EQ(logical.size(), 3u);
    // Sixteen logical units to one world unit: 2 * 16 = 32 and 3.25 * 16 = 52. The translation is
    // left to the world transform; had it been added to the points, y would be 23.25 * 16 = 372.
    EXPECT_EQ(logical[1].x, 32);
    EXPECT_EQ(logical[1].y, 52);
  }
  EXPECT_EQ(lines, 1u);
  // An EMF+ record that claims more than its comment holds.
  for (const auto& r : plus) {
    if (r.type != ks::emfplus::kDrawLines) continue;
    // The data points into the byte buffer, so the difference is its offset in the file. Twelve
    // bytes back starts the EMF+ record header: type and flags in two bytes each, then the size at
    // offset 4, which is overwritten. The buffer must not be reallocated before this.
    const size_t at = static_cast<size_t>(r.data.data() - bytes.data()) - 12;
    const uint32_t huge = 1u << 20;
    std::memcpy(bytes.data() + at + 4, &huge, 4);
  }
  // The sizes of the enclosing EMF records are untouched, so the outer pass still succeeds and the
  // refusal comes from the EMF+ pass alone.
  ASSERT_TRUE(ks::ReadEmfRecords(bytes, records, error));
  EXPECT_FALSE(ks::ReadEmfPlusRecords(records, plus, error));
  EXPECT_NE(error.find("bad size"), std::string::npos) << error;
}

TEST_F(MetafileTest, OutsideReadersAcceptTheFileAndRefuseATruncatedOne) {
  Record("good.emf", {{0.5f, 0.5f, 2.0f, 1.0f}, {-1e-3f, 3.0f, 1e3f, -7.25f}});
  const std::string good = dir.File("good.emf"), cut = dir.File("cut.emf");
  const std::string bytes = ks::testing::FileBytes(good);
  FILE* half = std::fopen(cut.c_str(), "wb");
  ASSERT_NE(half, nullptr);
  // Half the file loses the closing end-of-file record, which a reader can notice.
  std::fwrite(bytes.data(), 1, bytes.size() / 2, half);
  // Closing flushes the bytes before another process opens the file.
  std::fclose(half);
  bool ran = false;
  if (Installed("printemf")) {
    ran = true;
    EXPECT_EQ(std::system(("printemf '" + good + "' > '" + dir.File("p.txt") + "' 2>&1").c_str()), 0)
        << ks::testing::FileBytes(dir.File("p.txt"));
    EXPECT_NE(ks::testing::FileBytes(dir.File("p.txt")).find("LINETO"), std::string::npos);
    EXPECT_NE(std::system(("printemf '" + cut + "' > /dev/null 2>&1").c_str()), 0);
  }
  if (Installed("emf2svg-conv")) {
    ran = true;
    const std::string svg = dir.File("good.svg");
    EXPECT_EQ(std::system(("emf2svg-conv -i '" + good + "' -o '" + svg + "' > /dev/null 2>&1").c_str()), 0);
    EXPECT_NE(ks::testing::FileBytes(svg).find("<svg"), std::string::npos);
    EXPECT_NE(std::system(("emf2svg-conv -i '" + cut + "' -o '" + dir.File("cut.svg") + "' > /dev/null 2>&1").c_str()),
              0);
  }
  // Skips only when no reader ran, so that a machine without them does not report a pass.
  if (!ran) GTEST_SKIP() << "neither printemf nor emf2svg-conv is installed";
}

// A device context starts with the white brush: the plain fallback of an
// outline-only ellipse or polygon must select the null brush first, or a
// reader of the plain records fills what the EMF+ records only outline.
TEST_F(MetafileTest, TheFallbackOfOutlinesSelectsTheNullBrush) {
  const RectF frame{0, 0, 5000, 4000};
  const std::string path = dir.File("outlines.emf");
  {
    Metafile file(dir.Wide("outlines.emf").c_str(), dc, EmfTypeEmfPlusDual, &frame, MetafileFrameUnitGdi, u"Test");
    ASSERT_EQ(file.GetLastStatus(), Ok);
    Graphics g(&file);
    Pen pen(Color(255, 0, 0, 0), 0.5f);
    EXPECT_EQ(g.DrawEllipse(&pen, 5, 5, 20, 10), Ok);
    const PointF triangle[3] = {{30, 5}, {45, 5}, {38, 15}};
    EXPECT_EQ(g.DrawPolygon(&pen, triangle, 3), Ok);
  }
  const std::string s = ks::testing::FileBytes(path);
  std::vector<uint8_t> bytes(s.begin(), s.end());
  std::vector<ks::EmfRecord> records;
  std::string error;
  ASSERT_TRUE(ks::ReadEmfRecords(bytes, records, error)) << error;
  uint32_t brush = ks::emf::kStockWhiteBrush;  // what playback starts with
  size_t shapes = 0;
  for (const auto& r : records) {
    ks::emf::ObjectIndex select;
    // Stock pens and fonts share the select record with brushes. The low byte tells them apart:
    // 0x80000005 gives 5, the null brush, while a stock pen such as 0x80000007 gives 7 and leaves
    // the tracked brush alone.
    if (r.type == ks::emf::kSelectObject && r.As(select) && ks::emf::IsStockObject(select.index) &&
        (select.index & 0xFF) <= 5)  // the stock brushes
      brush = select.index;
    if (r.type == ks::emf::kEllipse || r.type == ks::emf::kPolygon) {
      ++shapes;
      EXPECT_EQ(brush, ks::emf::kStockNullBrush) << "record type " << r.type << " is filled";
    }
  }
  // Without this count, a file holding neither shape would pass the loop unchecked.
  EXPECT_EQ(shapes, 2u);

  bool ran = false;
  if (Installed("printemf")) {
    ran = true;
    const std::string log = dir.File("printemf.txt");
    ASSERT_EQ(std::system(("printemf '" + path + "' > '" + log + "' 2>&1").c_str()), 0);
    const std::string text = ks::testing::FileBytes(log);
    const size_t ellipse = text.find("ELLIPSE");
    ASSERT_NE(ellipse, std::string::npos) << text;
    // The last object selected before the ellipse is the null brush.
    const size_t select = text.rfind("SELECTOBJECT", ellipse);
    ASSERT_NE(select, std::string::npos) << text;
    // Only the text from that selection up to the ellipse is searched, so an earlier null brush
    // does not count, and selecting the pen after the brush would fail here.
    EXPECT_NE(text.substr(select, ellipse - select).find("0x80000005"), std::string::npos) << text;
  }
  if (Installed("emf2svg-conv")) {
    ran = true;
    const std::string svg = dir.File("outlines.svg");
    ASSERT_EQ(std::system(("emf2svg-conv -i '" + path + "' -o '" + svg + "' > /dev/null 2>&1").c_str()), 0);
    const std::string text = ks::testing::FileBytes(svg);
    const size_t ellipse = text.find("<ellipse");
    ASSERT_NE(ellipse, std::string::npos) << text;
    // Cut at the end of the opening tag, so a fill on another element cannot satisfy the check.
    const std::string element = text.substr(ellipse, text.find('>', ellipse) - ellipse);
    EXPECT_NE(element.find("fill=\"none\""), std::string::npos) << element;
  }
  if (!ran) GTEST_SKIP() << "neither printemf nor emf2svg-conv is installed";
}

// Recorded in memory: EMF+ only keeps no plain drawing but the bounds of
// what it draws; dual keeps both. Each ends in a handle the caller owns,
// handed out once and only after the recording ended.
TEST_F(MetafileTest, MemoryRecordingsEndInAHandle) {
  for (EmfType type : {EmfTypeEmfPlusOnly, EmfTypeEmfPlusDual}) {
    SCOPED_TRACE(type);
    Metafile picture(dc, type);
    ASSERT_EQ(picture.GetLastStatus(), Ok);
    {
      Graphics g(&picture);
      Pen pen(Color(255, 0, 0, 255), 1.0f);
      ASSERT_EQ(g.DrawRectangle(&pen, 10, 20, 100, 50), Ok);
      EXPECT_EQ(picture.GetHENHMETAFILE(), nullptr);  // still recording
    }
    ASSERT_EQ(picture.GetLastStatus(), Ok);
    HENHMETAFILE h = picture.GetHENHMETAFILE();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(picture.GetHENHMETAFILE(), nullptr);  // detached
    // The first call, with no buffer, returns the size needed; the second fills the buffer. The
    // bits are then a copy, so the handle can be deleted before they are parsed.
    std::vector<uint8_t> bytes(GetEnhMetaFileBits(h, 0, nullptr));
    ASSERT_EQ(GetEnhMetaFileBits(h, UINT(bytes.size()), bytes.data()), bytes.size());
    DeleteEnhMetaFile(h);
    std::vector<ks::EmfRecord> records;
    std::vector<ks::EmfPlusRecord> plus;
    std::string error;
    ASSERT_TRUE(ks::ReadEmfRecords(bytes, records, error)) << error;
    ASSERT_TRUE(ks::ReadEmfPlusRecords(records, plus, error)) << error;
    ASSERT_FALSE(plus.empty());
    EXPECT_EQ(plus.front().type, ks::emfplus::kHeader);
    EXPECT_EQ((plus.front().flags & ks::emfplus::kFlagDual) != 0, type == EmfTypeEmfPlusDual);
    size_t plain = 0;
    // The rectangle's plain fallback is a polygon record, present once in a dual recording and
    // absent from an EMF+ only one.
    for (const auto& r : records) plain += r.type == ks::emf::kPolygon;
    EXPECT_EQ(plain, type == EmfTypeEmfPlusDual ? 1u : 0u);
    ks::emf::Header header;
    records[0].As(header);
    EXPECT_EQ(header.bounds.left, 10);
    // 20 + 50 = 70, the rectangle's own edge with no allowance for the pen's width. Both types
    // must give it, although one has no plain drawing to derive it from.
    EXPECT_EQ(header.bounds.bottom, 70);
  }
  EXPECT_EQ(Metafile(nullptr, EmfTypeEmfPlusDual).GetLastStatus(), InvalidParameter);
  EXPECT_EQ(Metafile(dc, EmfTypeEmfOnly).GetLastStatus(), NotImplemented);
}

}  // namespace
