// The metafile generator: files written through it and read back with the
// EMF and EMF+ record reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "import/sdkapp/src/model/metafile_generator.h"
#include "import/sdkapp/src/model/model_server.h"
#include "platform/base/path.h"
#include "platform/base/wstr.h"
#include "platform/gdi/emf_reader.h"
#include "testing/file_bytes.h"
#include "testing/outside_readers.h"
#include "testing/scratch_folder.h"

namespace {

using namespace sdkapp;
namespace emf = ks::emf;
namespace emfplus = ks::emfplus;

// A metafile read back: its EMF records and the EMF+ records inside them.
struct EmfFile {
  // The raw file, then the records read from it, then the EMF+ records read from those.
  std::vector<uint8_t> bytes;
  std::vector<ks::EmfRecord> emf;
  std::vector<ks::EmfPlusRecord> plus;

  // The order of the reads matters, since the EMF+ records are taken out of the EMF ones. gtest's
  // ASSERT macros cannot be used in a constructor, so a failed read is reported and the test goes
  // on with whatever was read.
  explicit EmfFile(const std::string& path) {
    const std::string content = ks::testing::FileBytes(path);
    bytes.assign(content.begin(), content.end());
    std::string error;
    EXPECT_TRUE(ks::ReadEmfRecords(bytes, emf, error)) << error;
    EXPECT_TRUE(ks::ReadEmfPlusRecords(emf, plus, error)) << error;
  }
  EmfFile(const EmfFile&) = delete;

  // Keeps the file's order, so index i is the i-th call of that type. The corner marks made at the
  // start of a page are included, which matters when ellipses are counted.
  std::vector<ks::EmfPlusRecord> Plus(uint16_t type) const {
    std::vector<ks::EmfPlusRecord> out;
    for (const auto& r : plus)
      if (r.type == type) out.push_back(r);
    return out;
  }
  // Pens, brushes, fonts, paths and images share one record type, and the kind has to be taken
  // from the record by EmfPlusObjectType.
  std::vector<ks::EmfPlusRecord> Objects(uint16_t objectType) const {
    std::vector<ks::EmfPlusRecord> out;
    for (const auto& r : plus)
      if (r.type == emfplus::kObject && ks::EmfPlusObjectType(r) == objectType) out.push_back(r);
    return out;
  }
  // The EMF+ types in order, without objects.
  std::vector<uint16_t> Drawing() const {
    std::vector<uint16_t> out;
    for (const auto& r : plus)
      if (r.type != emfplus::kObject) out.push_back(r.type);
    return out;
  }
  // Counts plain EMF records, the fallback for readers that do not know EMF+. Each match adds 1
  // because the comparison converts to a number.
  size_t CountEmf(uint32_t type) const {
    size_t n = 0;
    for (const auto& r : emf) n += r.type == type;
    return n;
  }
  // An EMF file begins with its header record, so the first one is read as such. There must be at
  // least one record.
  emf::Header Header() const {
    emf::Header h;
    emf.front().As(h);
    return h;
  }
};

// Reads a field at a byte offset in the record's data. Copying avoids alignment trouble, and a
// read that would pass the end gives zeros, so a short record shows up as a wrong value and not as
// a stray read.
template <class T>
T At(const ks::EmfPlusRecord& r, size_t offset) {
  T v{};
  if (offset + sizeof(T) <= r.data.size()) std::memcpy(&v, r.data.data() + offset, sizeof(T));
  return v;
}

// The corner marks write a pen of their own first, so the last pen in the file is the one the
// test's drawing used. Without any pen the failure is recorded and a default one returned.
ks::EmfPlusPen LastPen(const EmfFile& f) {
  ks::EmfPlusPen pen;
  const auto pens = f.Objects(emfplus::kObjectPen);
  EXPECT_FALSE(pens.empty());
  if (!pens.empty()) {
    EXPECT_TRUE(ks::ParseEmfPlusPen(pens.back().data, pen));
  }
  return pen;
}

class EmfGeneratorTest : public ::testing::Test {
 protected:
  ks::testing::ScratchFolder folder_;
  // Path and Utf8 name the same file, in UTF-16 for the generator and in UTF-8 for the readers.
  std::u16string Path(const char* name) const { return ks::ToUtf16(folder_.File(name)); }
  std::string Utf8(const char* name) const { return folder_.File(name); }

  // The default page is 100 high and the generator turns y round, so the tests expect 100 - y in
  // the file: a point at y = 20 is written at 80.
  ks::ComPtr<EMFGenerator> Begun(const char* name, double w = 100, double h = 100) {
    ks::ComPtr<EMFGenerator> g = ks::MakeComObject<EMFGenerator>();
    EXPECT_TRUE(g->Begin(0, 0, w, h, Path(name).c_str()));
    return g;
  }
};

// Serves as an open line of three points and, given to DrawPolygon, as a triangle.
const GenPoint kLine[] = {{0, 0}, {10, 5}, {20, 0}};

TEST_F(EmfGeneratorTest, FrameDescriptionAndCornerMarks) {
  // The margin is how far outside the page the corner marks are expected: none for the large page,
  // 15 for the one only 5 wide.
  struct Case {
    double w, h;
    float margin;
  } cases[] = {{210.57, 297.25, 0}, {5, 40, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    ks::ComPtr<EMFGenerator> g = Begun("page.emf", c.w, c.h);
    // The file is read only after End, which completes it.
    g->End();
    EmfFile f(Utf8("page.emf"));
    const emf::Header h = f.Header();
    EXPECT_EQ(h.frame.left, 0);
    // The frame of an EMF header is in hundredths of a millimetre, hence the factor of 100. The
    // product is cut, not rounded.
    EXPECT_EQ(h.frame.right, static_cast<int32_t>(std::trunc(c.w * 100)));
    EXPECT_EQ(h.frame.bottom, static_cast<int32_t>(std::trunc(c.h * 100)));
    EXPECT_EQ(ks::EmfDescription(f.emf.front()), u"EMFGenerator");
    // The EMF+ header first, its end of file last.
    ASSERT_GE(f.plus.size(), 2u);
    EXPECT_EQ(f.plus.front().type, emfplus::kHeader);
    // A dual file carries the drawing twice, as EMF+ records and as plain EMF records, which is
    // why later tests check both.
    EXPECT_EQ(f.plus.front().flags & emfplus::kFlagDual, emfplus::kFlagDual);
    // Index 0 is the EMF header, so the EMF+ header sits in the record straight after it.
    EXPECT_EQ(f.plus.front().emfIndex, 1u);
    EXPECT_EQ(f.plus.back().type, emfplus::kEndOfFile);
    const auto marks = f.Plus(emfplus::kDrawEllipse);
    ASSERT_EQ(marks.size(), 4u);
    const float m = c.margin, w = float(c.w), hh = float(c.h);
    // Clockwise from the top left. For the page of 5 by 40 with margin 15 these are (-15,-15),
    // (20,-15), (20,55) and (-15,55).
    const float corners[4][2] = {{-m, -m}, {w + m, -m}, {w + m, hh + m}, {-m, hh + m}};
    for (int i = 0; i < 4; ++i) {
      const auto box = At<emfplus::RectF>(marks[i], 0);
      EXPECT_FLOAT_EQ(box.x, corners[i][0]);
      EXPECT_FLOAT_EQ(box.y, corners[i][1]);
      // The marks scale with the shorter side: 5 by 40 gives 0.0005, too small to see.
      EXPECT_NEAR(box.width, std::min(c.w, c.h) * 0.0001, 1e-6);
    }
    ks::EmfPlusPen pen;
    ASSERT_TRUE(ks::ParseEmfPlusPen(f.Objects(emfplus::kObjectPen).front().data, pen));
    // ARGB with an alpha of 2 out of 255: white that is almost fully transparent, so the marks are
    // in the file without showing.
    EXPECT_EQ(pen.brush.color, 0x02FFFFFFu);
    EXPECT_EQ(pen.width, 0.0f);
  }
  // An empty page records a metafile without the given frame.
  ks::ComPtr<EMFGenerator> g = Begun("empty.emf", 0, 0);
  g->End();
  EmfFile f(Utf8("empty.emf"));
  EXPECT_EQ(ks::EmfDescription(f.emf.front()), u"");
  EXPECT_EQ(f.plus.front().type, emfplus::kHeader);
}

TEST_F(EmfGeneratorTest, PenWidthsDashesAndCaps) {
  // Caps are not mapped alike at both ends: 0 becomes 0x10 at the start but 0 at the end, whereas
  // 3 becomes 0x13 at both. A dash text overrides the style's pattern unless it is empty, and an
  // entry that is no number counts as 1, so "4,x,0.5" gives 4, 1, 0.5.
  struct Case {
    int style;
    float width;
    int startCap, endCap;
    const char16_t* dash;
    std::vector<float> dashes;
    int32_t start, end;  // GDI+ caps
    uint32_t colour;
  } cases[] = {
      {0, 1.0f, 0, 0, nullptr, {}, 0x10, 0, 0xFF102030},
      {1, 2.0f, 1, 2, nullptr, {10, 10}, 0x11, 0x12, 0xFF102030},
      {3, 1.0f, 3, 3, nullptr, {10, 3, 2, 3}, 0x13, 0x13, 0xFF102030},
      {8, 1.0f, 0, 0, nullptr, {30, 6, 2, 6, 2, 6, 2, 6}, 0x10, 0, 0xFF102030},
      // Every line appearance hands out a text: an empty one keeps the style.
      {2, 1.0f, 0, 0, u"", {2, 2}, 0x10, 0, 0xFF102030},
      {0, 1.0f, 0, 0, u"4,x,0.5", {4, 1, 0.5f}, 0x10, 0, 0xFF102030},
      {5, 1.0f, 0, 0, nullptr, {}, 0x10, 0, 0x00FFFFFF},  // hidden: invisible
      // Arrow caps: the line ends flat, each head is a filled polygon.
      {0, 1.0f, 4, 4, nullptr, {}, 0, 0, 0xFF102030},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    ks::ComPtr<EMFGenerator> g = Begun("pen.emf");
    g->SetColor(0x10, 0x20, 0x30);
    ASSERT_TRUE(g->SetPen(c.style, c.width, c.startCap, c.endCap, c.dash));
    ASSERT_TRUE(g->DrawPolyline(kLine, 3));
    g->End();
    EmfFile f(Utf8("pen.emf"));
    const ks::EmfPlusPen pen = LastPen(f);
    // The width is divided by 2.54 (1 / 2.54 = 0.39370078), so 2.0 is written as about 0.787.
    EXPECT_FLOAT_EQ(pen.width, c.width * 0.39370078f);
    // GDI+ measures dashes in multiples of the pen width, so the values are compared without the
    // width's factor.
    EXPECT_EQ(pen.dashes, c.dashes);
    EXPECT_EQ(pen.startCap, c.start);
    EXPECT_EQ(pen.endCap, c.end);
    EXPECT_EQ(pen.brush.color, c.colour);
    // Even the arrow heads are not custom caps of the pen; they are separate shapes, counted next.
    EXPECT_FALSE(pen.startCustom || pen.endCustom);
    // The one arrow case has the cap at both ends, which makes two polygons. The other cases fill
    // nothing.
    EXPECT_EQ(f.Plus(emfplus::kFillPolygon).size(), c.startCap == 4 ? 2u : 0u);
    // The fallback after the drawing: a polyline with the same points.
    ASSERT_EQ(f.Plus(emfplus::kDrawLines).size(), 1u);
    EXPECT_EQ(f.CountEmf(emf::kPolyline), 1u);
  }
}

TEST_F(EmfGeneratorTest, SettingsAreCachedAsWritten) {
  ks::ComPtr<EMFGenerator> g = Begun("cache.emf");
  ASSERT_TRUE(g->SetPen(1, 1.0f, 0, 0, nullptr));
  // PenWidth gives back the converted width, not the 1.0 handed in.
  EXPECT_FLOAT_EQ(g->PenWidth(), 0.39370078f);
  ASSERT_TRUE(g->SetPen(1, 1.001f, 0, 0, u"3,3"));  // within 0.001: unchanged, dash text not looked at
  EXPECT_FLOAT_EQ(g->PenWidth(), 0.39370078f);
  EXPECT_EQ(g->LineStyle(), 1);
  // Two drawings after the repeated settings: had either SetPen or SetFont counted as a change, a
  // further pen could appear between them.
  g->DrawPolyline(kLine, 3);
  g->DrawPolyline(kLine, 3);
  g->SetFont(u"Arial", 10, 0, 1);  // the defaults: no change
  g->SetFont(u"Arial", 10, 0, 2);  // the width scale alone is no change
  g->End();
  EmfFile f(Utf8("cache.emf"));
  // One pen for the corner marks, one for the drawing: no rebuild between.
  EXPECT_EQ(f.Objects(emfplus::kObjectPen).size(), 2u);
  // The pattern of style 1, which shows that the text "3,3" from the second SetPen was dropped
  // together with its width.
  EXPECT_EQ(LastPen(f).dashes, (std::vector<float>{10, 10}));
}

TEST_F(EmfGeneratorTest, DashTextIsCutNotOverrun) {
  std::u16string text;
  // Forty entries and a last one of 100 digits make 41 values, more than the 32 that are kept.
  for (int i = 0; i < 40; ++i) text += u"2.5,";
  text += std::u16string(100, u'7');
  std::vector<float> values = ParseDashText(text);
  ASSERT_EQ(values.size(), 32u);
  EXPECT_FLOAT_EQ(values.front(), 2.5f);
  // The digits past the 31st are dropped and do not start another value, so two values come back.
  // All 100 would overflow a float to infinity; 31 stay within its range.
  values = ParseDashText(u"1," + std::u16string(100, u'9'));
  ASSERT_EQ(values.size(), 2u);
  EXPECT_FLOAT_EQ(values[1], 9999999999999999999999999999999.0f);  // the first 31 digits
  EXPECT_TRUE(ParseDashText(u"").empty());
}

TEST_F(EmfGeneratorTest, HatchStyles) {
  // Styles 3 and 13 do not follow one common offset: 3 goes to hatch 31, which style 38 gives as
  // well, while 13 is simply 7 less.
  EXPECT_EQ(EMFGenerator::HatchOf(3), 31);
  EXPECT_EQ(EMFGenerator::HatchOf(13), 6);
  // Plain GDI has just six hatches, 0 to 5, so those fall back to an ordinary brush record and
  // higher ones to a bitmap pattern. Fill styles 6, 7 and 9 are 6 above their hatch, 12 and the
  // higher ones 7 above, and 2 shares hatch 3 with 9.
  struct Case {
    int fill;
    uint32_t hatch;
    uint32_t fallback;  // the EMF brush record
  } cases[] = {{6, 0, emf::kCreateBrushIndirect},   {7, 1, emf::kCreateBrushIndirect},
               {12, 5, emf::kCreateBrushIndirect},  {9, 3, emf::kCreateBrushIndirect},
               {2, 3, emf::kCreateBrushIndirect},   {14, 7, emf::kCreateDibPatternBrushPt},
               {36, 29, emf::kCreateDibPatternBrushPt}, {39, 32, emf::kCreateDibPatternBrushPt},
               {59, 52, emf::kCreateDibPatternBrushPt}, {38, 31, emf::kCreateDibPatternBrushPt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    ks::ComPtr<EMFGenerator> g = Begun("hatch.emf");
    g->SetColor(200, 0, 0);
    ASSERT_TRUE(g->SetFillStyle(c.fill));
    ASSERT_TRUE(g->DrawPolygon(kLine, 3));
    g->End();
    EmfFile f(Utf8("hatch.emf"));
    const auto brushes = f.Objects(emfplus::kObjectBrush);
    // The corner marks are only stroked, so the single brush belongs to the polygon.
    ASSERT_EQ(brushes.size(), 1u);
    ks::EmfPlusBrush b;
    ASSERT_TRUE(ks::ParseEmfPlusBrush(brushes[0].data, b));
    EXPECT_EQ(b.type, emfplus::kBrushHatch);
    EXPECT_EQ(b.hatch, c.hatch);
    // The colour 200, 0, 0 with full alpha, as 200 is 0xC8. The background has alpha 0, so what
    // lies beneath shows between the hatch lines.
    EXPECT_EQ(b.color, 0xFFC80000u);
    EXPECT_EQ(b.background, 0x00FFFFFFu);
    EXPECT_EQ(f.CountEmf(c.fallback), 1u);
    EXPECT_EQ(f.Plus(emfplus::kFillPolygon).size(), 1u);
  }
}

TEST_F(EmfGeneratorTest, ArcAngles) {
  // The arguments are centre, start and end, with y upwards. The arc runs anticlockwise from (1,0)
  // to (0,1), 90 degrees. GDI+ counts clockwise with y downwards, so drawing begins at the end
  // point: 360 - 90 = 270, and 270 + 90 arrives back at the start.
  const auto a = EMFGenerator::Angles(0, 0, 1, 0, 0, 1);
  EXPECT_DOUBLE_EQ(a.sweep, 90);
  EXPECT_DOUBLE_EQ(a.start, 270);
  // Swapping start and end gives the rest of the circle, 360 - 90 = 270, beginning at angle 0
  // where the end point now lies.
  const auto b = EMFGenerator::Angles(0, 0, 0, 1, 1, 0);  // the other way round
  EXPECT_NEAR(b.sweep, 270, 1e-9);
  EXPECT_DOUBLE_EQ(b.start, 0);
  EXPECT_DOUBLE_EQ(EMFGenerator::Angles(0, 0, 1, 0, -1, 0).sweep, 180);
  EXPECT_DOUBLE_EQ(EMFGenerator::Angles(0, 0, 1, 0, 0, -1).start, 90);  // E straight below C

  ks::ComPtr<EMFGenerator> g = Begun("arc.emf");
  ASSERT_TRUE(g->DrawArc(0, 0, 1, 1, 0, 0, 1));
  g->End();
  EmfFile f(Utf8("arc.emf"));
  const auto arcs = f.Plus(emfplus::kDrawArc);
  ASSERT_EQ(arcs.size(), 1u);
  // The record holds the start angle, the sweep and then the box, at offsets 0, 4 and 8.
  EXPECT_FLOAT_EQ(At<float>(arcs[0], 0), 270);
  EXPECT_FLOAT_EQ(At<float>(arcs[0], 4), 90);
  const auto box = At<emfplus::RectF>(arcs[0], 8);
  EXPECT_FLOAT_EQ(box.x, -1);
  EXPECT_FLOAT_EQ(box.y, 99);  // flipped: 100 - 0 - 1
  EXPECT_EQ(f.CountEmf(emf::kArc), 1u);
}

TEST_F(EmfGeneratorTest, FullCircleAndEllipseTransform) {
  ks::ComPtr<EMFGenerator> g = Begun("ellipse.emf");
  g->SetFillStyle(1);
  ASSERT_TRUE(g->DrawArc(50, 50, 10, 60, 50, 60, 50));  // start = end: the whole circle, filled
  // Centre, both radii, the rotation, then start and end. These two are equal again, so the whole
  // ellipse is drawn and no arc.
  ASSERT_TRUE(g->DrawEllipse(10, 20, 5, 2, 30, 15, 20, 15, 20));
  g->End();
  EmfFile f(Utf8("ellipse.emf"));
  const std::vector<uint16_t> drawing = f.Drawing();
  // The order is the point here: the transform is set before the fill and the outline and reset
  // after them, or the circle's would still apply to the ellipse. The circle takes the same route
  // as the ellipse, and the first four ellipses are the corner marks.
  const std::vector<uint16_t> expected = {
      emfplus::kHeader,           emfplus::kSetAntiAliasMode,    emfplus::kSetTextRenderingHint,
      emfplus::kDrawEllipse,      emfplus::kDrawEllipse,         emfplus::kDrawEllipse,
      emfplus::kDrawEllipse,
      // the circle
      emfplus::kTranslateWorldTransform, emfplus::kRotateWorldTransform, emfplus::kTranslateWorldTransform,
      emfplus::kFillEllipse,      emfplus::kDrawEllipse,         emfplus::kResetWorldTransform,
      // the ellipse
      emfplus::kTranslateWorldTransform, emfplus::kRotateWorldTransform, emfplus::kTranslateWorldTransform,
      emfplus::kFillEllipse,      emfplus::kDrawEllipse,         emfplus::kResetWorldTransform,
      emfplus::kEndOfFile};
  EXPECT_EQ(drawing, expected);
  const auto translations = f.Plus(emfplus::kTranslateWorldTransform);
  ASSERT_EQ(translations.size(), 4u);
  // Each shape has two translations, so index 2 is the ellipse's first. It moves the centre, (10,
  // 100 - 20), to the origin, where the rotation turns about it; the next one moves it back.
  EXPECT_FLOAT_EQ(At<float>(translations[2], 0), -10);
  EXPECT_FLOAT_EQ(At<float>(translations[2], 4), -80);
  // Appended transforms take effect in the order they are written, which the move, turn, move back
  // sequence depends on.
  EXPECT_EQ(translations[2].flags & emfplus::kFlagAppend, emfplus::kFlagAppend);
  // 30 degrees anticlockwise becomes 360 - 30 because y is turned round.
  EXPECT_FLOAT_EQ(At<float>(f.Plus(emfplus::kRotateWorldTransform)[1], 0), 330);
  const auto box = At<emfplus::RectF>(f.Plus(emfplus::kDrawEllipse).back(), 0);
  // The box is the unrotated one: 10 - 5 = 5 and 80 - 2 = 78, sized twice the radii.
  EXPECT_FLOAT_EQ(box.x, 5);
  EXPECT_FLOAT_EQ(box.y, 78);
  EXPECT_FLOAT_EQ(box.width, 10);
  EXPECT_FLOAT_EQ(box.height, 4);
}

TEST_F(EmfGeneratorTest, TextOnItsBaselineWithItsTransform) {
  ks::ComPtr<EMFGenerator> g = Begun("text.emf");
  g->SetColor(0, 0, 255);
  ASSERT_TRUE(g->SetFont(u"Arial", 12, 90, 0.5));
  ASSERT_TRUE(g->DrawText(10, 20, u"Ab"));
  g->End();
  EmfFile f(Utf8("text.emf"));
  const auto strings = f.Plus(emfplus::kDrawString);
  ASSERT_EQ(strings.size(), 1u);
  const auto& s = strings[0];
  // With this flag the first field is the colour itself and not the number of a brush object.
  EXPECT_EQ(s.flags & emfplus::kFlagBrushIsColor, emfplus::kFlagBrushIsColor);
  EXPECT_EQ(At<uint32_t>(s, 0), 0xFF0000FFu);
  // The number of characters stands at offset 8 and the layout box at 12.
  EXPECT_EQ(At<uint32_t>(s, 8), 2u);
  const auto layout = At<emfplus::RectF>(s, 12);
  EXPECT_FLOAT_EQ(layout.x, 10);
  ks::EmfPlusFont font;
  ASSERT_TRUE(ks::ParseEmfPlusFont(f.Objects(emfplus::kObjectFont).back().data, font));
  EXPECT_EQ(font.unit, 6u);  // millimetres
  EXPECT_GT(font.emSize, 0);
  // The cell top lies one ascent above the baseline at 100 - 20.
  EXPECT_LT(layout.y, 80);
  // The em size is in millimetres and is converted at 96 units to 25.4 mm. An ascent is taken to
  // be under 1.2 em, which bounds how far the top can lie above 80 whichever font stands in for
  // Arial.
  EXPECT_GT(layout.y, 80 - font.emSize * 96 / 25.4 * 1.2);
  // Scale then rotate about the baseline's left end.
  const auto scale = f.Plus(emfplus::kScaleWorldTransform);
  ASSERT_EQ(scale.size(), 1u);
  EXPECT_FLOAT_EQ(At<float>(scale[0], 0), 0.5f);
  // The angle of 90 is written as 360 - 90, as for the ellipse.
  EXPECT_FLOAT_EQ(At<float>(f.Plus(emfplus::kRotateWorldTransform).back(), 0), 270);
  EXPECT_EQ(f.CountEmf(emf::kExtTextOutW), 1u);
}

TEST_F(EmfGeneratorTest, CompositeIsOnePath) {
  ks::ComPtr<EMFGenerator> g = Begun("path.emf");
  g->SetFillStyle(1);
  // Paths nest: the second BeginPath joins the open path, and the first EndPath only undoes that
  // one. The line drawn after it therefore still belongs to the composite, which is written at the
  // last EndPath.
  ASSERT_TRUE(g->BeginPath());
  ASSERT_TRUE(g->DrawPolyline(kLine, 3));
  ASSERT_TRUE(g->BeginPath());
  ASSERT_TRUE(g->DrawArc(50, 50, 10, 60, 50, 40, 50));
  ASSERT_TRUE(g->DrawEllipse(20, 20, 4, 2, 45, 24, 20, 24, 20));
  ASSERT_TRUE(g->EndPath());
  ASSERT_TRUE(g->DrawLine(0, 0, 5, 5));
  ASSERT_TRUE(g->EndPath());
  g->End();
  EmfFile f(Utf8("path.emf"));
  // Nothing drawn between the calls may appear as a record of its own.
  EXPECT_TRUE(f.Plus(emfplus::kDrawLines).empty());
  EXPECT_TRUE(f.Plus(emfplus::kDrawArc).empty());
  EXPECT_EQ(f.Plus(emfplus::kFillPath).size(), 1u);
  EXPECT_EQ(f.Plus(emfplus::kDrawPath).size(), 1u);
  const auto paths = f.Objects(emfplus::kObjectPath);
  ASSERT_EQ(paths.size(), 1u);
  ks::EmfPlusPath path;
  ASSERT_TRUE(ks::ParseEmfPlusPath(paths[0].data, path));
  EXPECT_EQ(path.points.front().x, 0);
  // The turned ellipse: its points lie around (20, 80) within its major radius.
  size_t near = 0;
  // The centre (20, 20) lands at (20, 80). The limit is a little above the major radius of 4
  // because curve control points lie outside the ellipse: one at about (4, 1.1) from the centre is
  // 4.15 away. The other shapes lie farther off, so the 12 points must be the ellipse's.
  for (const auto& p : path.points) near += std::hypot(p.x - 20, p.y - 80) <= 4.5;
  EXPECT_GE(near, 12u);
  // The fallback: the path filled once and stroked once.
  EXPECT_EQ(f.CountEmf(emf::kStrokeAndFillPath), 1u);
  EXPECT_EQ(f.CountEmf(emf::kStrokePath), 1u);
}

// A 2 by 1 BMP: blue, red.
std::vector<uint8_t> TinyBmp() {
  std::vector<uint8_t> b = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,
                            1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            255, 0, 0, 0, 0, 255, 0, 0};
  return b;
}

TEST_F(EmfGeneratorTest, ImagesAndEmbeddedMetafiles) {
  const std::string bmp = Utf8("tiny.bmp");
  {
    // The block closes the bitmap before the generator opens it; unwritten bytes could otherwise
    // still be in the stream's buffer.
    FILE* out = std::fopen(bmp.c_str(), "wb");
    ASSERT_TRUE(out);
    const auto bytes = TinyBmp();
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  {
    ks::ComPtr<EMFGenerator> inner = Begun("inner.emf", 50, 50);
    inner->DrawPolyline(kLine, 3);
    // End has to come before the outer page embeds this file, as the whole finished file is
    // expected inside it.
    inner->End();
  }
  ks::ComPtr<EMFGenerator> g = Begun("outer.emf");
  ASSERT_TRUE(g->DrawPolyline(kLine, 3));
  // With true as the last argument the image keeps its natural size and the zeros are not used as
  // one.
  ASSERT_TRUE(g->DrawImage(ks::ToUtf16(bmp).c_str(), 5, 6, 0, 0, 0, true));
  // The size is given as height, then width: 30 and 40 come back as height 30 and width 40.
  ASSERT_TRUE(g->DrawImage(Path("inner.emf").c_str(), 1, 2, 30, 40, 0, false));
  ASSERT_TRUE(g->DrawPolyline(kLine, 3));  // still drawing after the metafile
  g->End();
  EmfFile f(Utf8("outer.emf"));
  EXPECT_EQ(f.Plus(emfplus::kDrawLines).size(), 2u);
  const auto images = f.Objects(emfplus::kObjectImage);
  ASSERT_EQ(images.size(), 2u);
  ks::EmfPlusImage bitmap, metafile;
  ASSERT_TRUE(ks::ParseEmfPlusImage(images[0].data, bitmap));
  ASSERT_TRUE(ks::ParseEmfPlusImage(images[1].data, metafile));
  EXPECT_EQ(bitmap.type, emfplus::kImageBitmap);
  EXPECT_EQ(bitmap.width, 2);
  EXPECT_EQ(metafile.type, emfplus::kImageMetafile);
  EXPECT_EQ(metafile.metafileType, emfplus::kMetafileEmfPlusDual);
  // Same length as the file on disk, so the metafile is embedded whole and not redrawn record by
  // record.
  EXPECT_EQ(metafile.metafile.size(), ks::testing::FileBytes(Utf8("inner.emf")).size());
  const auto draws = f.Plus(emfplus::kDrawImage);
  ASSERT_EQ(draws.size(), 2u);
  // The target box follows 24 bytes: the attributes' number, the source unit and the source box of
  // four floats.
  const auto natural = At<emfplus::RectF>(draws[0], 24), stretched = At<emfplus::RectF>(draws[1], 24);
  EXPECT_FLOAT_EQ(natural.x, 5);
  EXPECT_FLOAT_EQ(natural.width, 2);  // no resolution recorded: 96 dpi
  EXPECT_FLOAT_EQ(stretched.width, 40);
  EXPECT_FLOAT_EQ(stretched.height, 30);
  EXPECT_EQ(f.CountEmf(emf::kStretchDiBits), 1u);
}

TEST_F(EmfGeneratorTest, ErrorsAreRecorded) {
  ks::ComPtr<EMFGenerator> idle = ks::MakeComObject<EMFGenerator>();
  // Without a successful Begin there is nothing to draw on, and calls return false without
  // crashing.
  EXPECT_FALSE(idle->DrawLine(0, 0, 1, 1));  // no Graphics
  EXPECT_FALSE(idle->SetColor(1, 2, 3));
  EXPECT_FALSE(idle->Begin(0, 0, 10, 10, u"/no/such/folder/x.emf"));
  EXPECT_EQ(idle->LastError(), u"Could not create Graphics object");
  EXPECT_EQ(idle->LastErrorCode(), 13);

  ks::ComPtr<EMFGenerator> g = Begun("errors.emf");
  // One point makes no line. Each failing call sets its own text and code, which stay until the
  // next call changes them.
  EXPECT_FALSE(g->DrawPolyline(kLine, 1));
  EXPECT_EQ(g->LastError(), u"Could not draw Ployline");
  EXPECT_EQ(g->LastErrorCode(), 17);
  // A coordinate that is not a number is refused before it can reach the file.
  const GenPoint bad[] = {{0, 0}, {NAN, 1}};
  EXPECT_FALSE(g->DrawPolygon(bad, 2));
  EXPECT_EQ(g->LastError(), u"Could not draw Polygon");
  EXPECT_FALSE(g->DrawEllipse(NAN, 0, 1, 1, 0, 1, 0, 0, 1));
  EXPECT_EQ(g->LastErrorCode(), 22);
  EXPECT_TRUE(g->DrawPolyline(kLine, 3));
  // A drawing that succeeds clears the error, so LastError has to be read right after the call it
  // concerns.
  EXPECT_EQ(g->LastError(), u"No Error");
  // Refused drawings do not spoil the page: it can still be finished.
  EXPECT_TRUE(g->End());
}

// One file of every kind of drawing (an arrow-capped pen among them), read
// by the outside EMF readers that are installed (LibreOffice converting it
// to a picture).
TEST_F(EmfGeneratorTest, OutsideReadersOpenTheFile) {
  {
    // The generator is finished and released inside this block, before other programs open the
    // file.
    ks::ComPtr<EMFGenerator> g = Begun("all.emf", 200, 100);
    g->SetColor(200, 10, 10);
    g->SetPen(3, 1.5f, 2, 4, nullptr);
    g->DrawPolyline(kLine, 3);
    g->SetFillStyle(30);
    g->DrawPolygon(kLine, 3);
    g->DrawArc(50, 50, 10, 60, 50, 40, 50);
    g->DrawEllipse(120, 50, 20, 10, 30, 140, 50, 140, 50);
    g->SetFont(u"Arial", 8, 15, 1);
    // The line break is included so that the readers also meet text of more than one line.
    g->DrawText(20, 80, u"Kestrane\nsheet");
    g->BeginPath();
    g->DrawPolygon(kLine, 3);
    g->EndPath();
    g->End();
  }
  const std::string file = Utf8("all.emf"), log = Utf8("log.txt");
  // Set by each reader found. The test is reported as skipped only if none is installed, and a
  // failure of one does not keep the others from running.
  bool ran = false;
  if (ks::testing::HaveTool("printemf")) {
    ran = true;
    EXPECT_TRUE(ks::testing::RunReader("printemf '" + file + "'", log)) << ks::testing::FileBytes(log);
  }
  if (ks::testing::HaveTool("emf2svg-conv")) {
    ran = true;
    const ks::testing::ReaderRun svg = ks::testing::Emf2Svg(file, Utf8("all.svg"));
    EXPECT_TRUE(svg.ok) << svg.log;
    // A converter can report success and yet write nothing useful, so the output itself is checked
    // for an svg element.
    EXPECT_NE(ks::testing::FileBytes(svg.output).find("<svg"), std::string::npos);
  }
  if (ks::testing::HaveTool("soffice")) {
    ran = true;
    const ks::testing::ReaderRun png = ks::testing::OfficeConvert(file, "png", folder_.File());
    EXPECT_TRUE(png.ok) << png.log;
  }
  if (!ran) GTEST_SKIP() << "no outside EMF reader is installed";
}

}  // namespace
