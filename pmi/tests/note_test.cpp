// The note: its texts, its layout into cells (widths, heights, grids), its
// drawing (frame around a one-cell note, the misread diameter sign) and the
// point its leaders attach at.
#include <gtest/gtest.h>

#include <algorithm>

#include "pmi/tests/note_fixture.h"

namespace {

using NoteTexts = pmi_test::ComTest;
using NoteLayout = pmi_test::ComTest;
using NoteDrawing = pmi_test::ComTest;
using NoteLeaders = pmi_test::ComTest;

using pmi_test::LayOut;
using pmi_test::MakeNote;
using pmi_test::MakeText;

// Measures with no Graphics at size 24, regular style. The expected widths below are built from
// this result, so they follow the font in use instead of fixed numbers.
float Advance(const std::u16string& text, const char16_t* font = u"Arial") {
  Gdiplus::FontFamily family(font);
  return pmi::KS_Annotation::MeasureTextAdvance(nullptr, family, Gdiplus::FontStyleRegular, 24, text);
}

// White pixels of a cell (red byte not 0).
int Ink(const pmi::KS_AnnotationLabel& cell) {
  int n = 0;
  // A pixel takes four bytes, so the step of 4 looks at its first byte only and counts each pixel
  // once.
  for (size_t i = 0; i < cell.Pixels().size(); i += 4) n += cell.Pixels()[i] != 0;
  return n;
}

TEST_F(NoteTexts, TextAndDownTextAreHeldAndHandedOut) {
  auto note = MakeNote({});
  ks::ComPtr<IKS_PMIText> got;
  // A note without text answers S_OK with a null pointer: having no text is a valid state, not a
  // failure.
  EXPECT_EQ(note->get_Text(got.Put()), S_OK);
  EXPECT_EQ(got, nullptr);
  auto text = MakeText({u"A"});
  auto down = MakeText({u"B"});
  note->put_Text(text.Get());
  note->put_DownText(down.Get());
  note->get_Text(got.Put());
  EXPECT_EQ(got.Get(), text.Get());
  note->get_DownText(got.Put());
  EXPECT_EQ(got.Get(), down.Get());
  // Putting null clears the text, and the getter then answers null again.
  note->put_Text(nullptr);
  note->get_Text(got.Put());
  EXPECT_EQ(got, nullptr);
  // The annotation face is asked of the private note face, not of the note itself, so this also
  // checks that one interface leads on to the other.
  ks::ComPtr<IKS_NotePrivate> inner;
  EXPECT_EQ(note->QueryInterface(ks::IidOf<IKS_NotePrivate>(), inner.PutVoid()), S_OK);
  ks::ComPtr<IKS_AnnotationPrivate> annotation;
  EXPECT_EQ(inner->QueryInterface(ks::IidOf<IKS_AnnotationPrivate>(), annotation.PutVoid()), S_OK);
  BSTR name = nullptr;
  note->GetTypeName(&name);
  EXPECT_EQ(ks::BstrView(name), u"Note");
  SysFreeString(name);
}

TEST_F(NoteLayout, WidthsHeightsAndGrids) {
  const std::u16string line = u"Hole 12 thru";
  const float a = Advance(line);
  std::vector<std::u16string> twelve(12, u"x");
  const std::u16string wide(40, u'M');
  const float wideAdvance = Advance(wide);
  ASSERT_GT(wideAdvance * 1.1f, 512.0f) << "the wide line must need two columns";
  // Width and height carry a factor of 1.1. Lines are 24 apart and the last counts 23, so twelve
  // lines give (11 * 24 + 23) * 1.1 = 315.7, which takes two rows, while one line gives 25.3 and
  // takes one. A frame adds 12 to the width before the factor and nothing to the height. Without
  // text the width is 0 and there are no columns, yet still one row; a frame alone gives 13.2 and
  // one column.
  const struct {
    const char* name;
    std::vector<std::u16string> lines;
    FrameType frame;
    float width, height;
    int columns, rows;
  } cases[] = {
      {"one line", {line}, PMINoFrame, a * 1.1f, 23 * 1.1f, 1, 1},
      {"framed", {line}, PMISquareFrame, (12 + a) * 1.1f, 23 * 1.1f, 1, 1},
      {"twelve lines", twelve, PMINoFrame, Advance(u"x") * 1.1f, (11 * 24 + 23) * 1.1f, 1, 2},
      {"two columns", {wide}, PMINoFrame, wideAdvance * 1.1f, 23 * 1.1f, 2, 1},
      {"no text", {}, PMINoFrame, 0, 23 * 1.1f, 0, 1},
      {"no text, framed", {}, PMISquareFrame, 12 * 1.1f, 23 * 1.1f, 1, 1},
  };
  for (const auto& c : cases) {
    auto note = MakeNote(c.lines, c.frame);
    note->LayoutCells();
    // Compared as floats within a few units in the last place, so the expected values are computed
    // in float as well.
    EXPECT_FLOAT_EQ(note->LayoutWidth(), c.width) << c.name;
    EXPECT_FLOAT_EQ(note->LayoutHeight(), c.height) << c.name;
    EXPECT_EQ(note->Columns(), c.columns) << c.name;
    EXPECT_EQ(note->Rows(), c.rows) << c.name;
  }
}

TEST_F(NoteDrawing, AOneCellNoteIsFramedAndAWiderOneIsNot) {
  auto plain = MakeNote({u"Hole"});
  auto framed = MakeNote({u"Hole"}, PMISquareFrame);
  LayOut(*plain);
  LayOut(*framed);
  ASSERT_TRUE(plain->FirstCell()->HasPixels());
  EXPECT_GT(Ink(*framed->FirstCell()), Ink(*plain->FirstCell()) + 50) << "the frame adds its outline";
  // The frame lies 12 pixels outside the ink: the framed image is larger.
  EXPECT_GE(framed->FirstCell()->Ink().width, plain->FirstCell()->Ink().width + 20);

  auto wide = MakeNote({std::u16string(40, u'M')}, PMISquareFrame);
  LayOut(*wide);
  ASSERT_EQ(wide->CellCount(), 2);
  const auto& pixels = wide->Cell(0)->Pixels();
  int leftColumn = 0;  // a frame would draw a vertical line near column 0
  // Pixel column 1 of row y starts at byte (y * 512 + 1) * 4. The row length of 512 holds because
  // a grid cell keeps its whole tile; a one-cell note has an image of its own size and would need
  // ImageWidth here.
  for (int y = 0; y < 256; ++y) leftColumn += pixels[(size_t(y) * 512 + 1) * 4] != 0;
  EXPECT_LT(leftColumn, 30);
  EXPECT_EQ(wide->Cell(0)->ImageWidth(), 512) << "grid cells keep the whole tile";
  EXPECT_EQ(wide->Cell(0)->TextureCoordinates(), (std::array<float, 4>{0, 1, 0, 1}));
}

TEST_F(NoteDrawing, AnEmptyFramedNoteDrawsOnlyItsFrame) {
  auto note = MakeNote({}, PMISquareFrame);
  LayOut(*note);
  ASSERT_EQ(note->CellCount(), 1);
  EXPECT_GT(Ink(*note->FirstCell()), 20);
  auto bare = MakeNote({});
  LayOut(*bare);
  EXPECT_EQ(bare->CellCount(), 0) << "zero columns: no cell";
}

TEST_F(NoteDrawing, TheMisreadDiameterAloneIsDrawnAsTheSymbolSign) {
  const std::u16string misread = u"\u00E2\u0152\u20AC";
  auto alone = MakeNote({misread});
  auto sign = ks::MakeComObject<pmi::KS_Note>();
  // Built by hand because MakeNote takes no font and would write this character in Arial.
  sign->put_Text(MakeText({u"\u00C6"}, u"Symbol").Get());
  auto inside = MakeNote({misread + u"12"});
  for (auto* n : {alone.Get(), sign.Get(), inside.Get()}) LayOut(*n);
  // Equal pixel arrays mean the same size and the same bytes, so the replacement has to change
  // both the character and the font.
  EXPECT_EQ(alone->FirstCell()->Pixels(), sign->FirstCell()->Pixels());
  EXPECT_NE(inside->FirstCell()->Pixels().size(), 0u);
  EXPECT_GT(inside->FirstCell()->Ink().width, alone->FirstCell()->Ink().width);
}

TEST_F(NoteLeaders, TheNearestAttachPointWins) {
  auto note = MakeNote({u"Hole"});
  note->put_Position({0, 0, 0});
  LayOut(*note, PMIAlignCenter, PMIAlignCenter);
  pmi::KS_AnnotationLabel& cell = *note->FirstCell();
  // The distance must be the one GetLeaderAttachPoint uses itself, 0.4 of the text height, since
  // the points are compared to within 1e-12.
  const double d = note->GetTextHeight() * 0.4;
  const pmi::Point left = cell.GetAttachPoint(0, d), right = cell.GetAttachPoint(1, d);
  const pmi::Point top = cell.GetAttachPoint(2, d);
  // The note is centred on the origin, so a target 1000 away along one axis is clearly nearest to
  // one side: index 0 for -x, 1 for +x and 2 for +y.
  EXPECT_NEAR((note->GetLeaderAttachPoint({-1000, 0, 0}) - left).Length(), 0, 1e-12);
  EXPECT_NEAR((note->GetLeaderAttachPoint({1000, 0, 0}) - right).Length(), 0, 1e-12);
  EXPECT_NEAR((note->GetLeaderAttachPoint({0, 1000, 0}) - top).Length(), 0, 1e-12);
  // Without cells the position is the attach point.
  auto bare = MakeNote({});
  // This note is never laid out, so it has no cells to choose from.
  bare->put_Position({7, 8, 9});
  EXPECT_NEAR((bare->GetLeaderAttachPoint({0, 0, 0}) - pmi::Point(7, 8, 9)).Length(), 0, 1e-12);
}

}  // namespace

namespace {

using NoteFrames = pmi_test::ComTest;

// The rightmost white column of row y of a drawn cell surface.
int RightmostInk(const pmi::KS_AnnotationLabel& cell, int y) {
  // Stays -1 for a row without ink.
  int right = -1;
  for (int x = 0; x < cell.ImageWidth(); ++x)
    if (cell.Pixels()[(size_t(y) * cell.ImageWidth() + x) * 4] != 0) right = x;
  return right;
}

TEST_F(NoteFrames, TheFlagTipIsAFifthOfTheWidthWithinTenToFifteen) {
  // A fifth of 30 is 6 and is raised to 10, a fifth of 60 is 12 and stands, a fifth of 100 is 20
  // and is cut to 15. One width for each branch of the range.
  const struct {
    int width;
    int tip;
  } cases[] = {{30, 10}, {60, 12}, {100, 15}};
  for (const auto& c : cases) {
    auto note = pmi_test::MakeNote({}, PMIRightFlagFrame);
    pmi::KS_AnnotationLabel cell;
    Gdiplus::Graphics* g = cell.GetDrawingSurface();
    ASSERT_NE(g, nullptr);
    // A frame of width W and height 40 from (20, 20), margins 0.
    note->DrawFrameShape(g, 0, 0, 20, 20, c.width, 40);
    // Drawing has to be finished before the cell's pixels are read.
    cell.FinishDrawing();
    // Row 40 is the middle of a frame that runs from 20 to 60, the height of the tip. For width 60
    // the ink should end near 20 + 60 + 12 = 92, give or take one pixel.
    EXPECT_NEAR(RightmostInk(cell, 40), 20 + c.width + c.tip, 1) << c.width;
  }
}

}  // namespace
