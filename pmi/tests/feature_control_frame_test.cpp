// The feature control frame: its rows and their range rules, the composed
// row strings, descriptions, datum letters, its XML content and picture.
#include <gtest/gtest.h>

#include <string>

#include "pmi/src/kinds/ks_feature_control_frame.h"
#include "pmi/tests/note_fixture.h"

namespace {

using FeatureControlFrameRows = pmi_test::ComTest;
using FeatureControlFrameDrawing = pmi_test::ComTest;
using FeatureControlFrameXml = pmi_test::ComTest;
using pmi_test::MakeText;
using pmi_test::Take;

using Frame = ks::ComPtr<pmi::KS_FeatureControlFrame>;

// Adds one row per listed type and sets that type on the index AddRow reports, so the order of the
// list is the order of the rows. An empty list gives a frame with no rows.
Frame MakeFrame(std::initializer_list<FCFType> types) {
  Frame frame = ks::MakeComObject<pmi::KS_FeatureControlFrame>();
  for (FCFType type : types) {
    int row = 0;
    frame->AddRow(&row);
    frame->put_type(row, type);
  }
  return frame;
}

// The Position row: diameter, "0,05", maximum material, primary datum A.
Frame PositionFrame() {
  // The value has a decimal comma on purpose: the composed row shows a point instead, so "0,05"
  // becomes "0.05".
  Frame frame = MakeFrame({FCFPosition});
  frame->put_ValueType(0, FCFDiameter);
  frame->put_Value(0, MakeText({u"0,05"}).Get());
  frame->put_Modifier(0, FCFMODMax);
  frame->put_PrimaryRefDat(0, MakeText({u"A"}).Get());
  return frame;
}

TEST_F(FeatureControlFrameRows, AddDeleteAndOutOfRangeRows) {
  Frame frame = MakeFrame({});
  // Outputs start at -1 here and below, so a call that left them untouched would not pass for a
  // count or index of 0.
  int count = -1;
  frame->GetRowCount(&count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(frame->GetTextHeight(), 1.0);
  int first = -1, second = -1;
  EXPECT_EQ(frame->AddRow(&first), S_OK);
  frame->AddRow(&second);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  frame->put_type(1, FCFFlatness);
  // Row 7 of two: a get gives 0 or null, a put does nothing.
  EXPECT_EQ(frame->put_type(7, FCFPosition), S_OK);
  FCFType type = FCFPosition;
  EXPECT_EQ(frame->get_type(7, &type), S_OK);
  EXPECT_EQ(type, FCFNoType);
  // A non-null junk pointer shows that the getter itself writes null. It is only compared, never
  // followed.
  IKS_PMIText* text = reinterpret_cast<IKS_PMIText*>(1);
  EXPECT_EQ(frame->get_PrimaryRefDat(7, &text), S_OK);
  EXPECT_EQ(text, nullptr);
  BSTR letter = nullptr;
  EXPECT_EQ(frame->GetPrimaryReferenceDatumLetter(7, &letter), S_OK);
  EXPECT_EQ(Take(letter), u"");
  // One index past the end and one below zero: both deletions report success and leave the two
  // rows alone.
  for (int bad : {5, -1}) {
    EXPECT_EQ(frame->DeleteRow(bad), S_OK);
    frame->GetRowCount(&count);
    EXPECT_EQ(count, 2) << bad;
  }
  // Only row 1 was given a type, so finding FCFFlatness at index 0 proves that the other row went.
  // Row indices are positions, not identities: one kept from before a deletion may name another
  // row or none.
  frame->DeleteRow(0);
  frame->GetRowCount(&count);
  EXPECT_EQ(count, 1);
  frame->get_type(0, &type);
  EXPECT_EQ(type, FCFFlatness) << "row 1 moved up";
}

TEST_F(FeatureControlFrameRows, ComposedRows) {
  // Read from the left: "n" for the position type, a backslash, "w" for the diameter sign, the
  // value, "m" for maximum material, the divider "``|`", datum A and the closing "]".
  EXPECT_EQ(PositionFrame()->ComposedRow(0), u"n\\w0.05m``|`A]");
  const struct {
    const char* name;
    std::u16string value;
    std::u16string composed;
  } cases[] = {
      {"diameter sign mapped", u"\u2300 1", u"[`w1]"},
      {"circled letters mapped", u"\u24C2\u24C1\u24C5\u24C8\u24C9\u24CA\u24BB\uF055\uF056", u"[`mlp\u00DFtUf=)]"},
      {"spaces removed", u" 0 .1 ", u"[`0.1]"},
  };
  for (const auto& c : cases) {
    // With FCFNoType the string opens with "[`" instead of a type letter and a backslash, so what
    // follows is just the mapped value.
    Frame frame = MakeFrame({FCFNoType});
    frame->put_Value(0, MakeText({c.value}).Get());
    EXPECT_EQ(frame->ComposedRow(0), c.composed) << c.name;
  }
  Frame datums = MakeFrame({FCFFlatness});
  datums->put_ValueType(0, FCFRadius);
  datums->put_SecondaryRefDat(0, MakeText({u"B ", u"C"}).Get());
  datums->put_SecondaryRefMod(0, FCFMODRFS);
  datums->put_TertiaryRefDat(0, MakeText({u"D"}).Get());
  EXPECT_EQ(datums->ComposedRow(0), u"b\\r``|`BC\u00DF``|`D]") << "datum texts are not mapped; a null one is left out";
  Frame longRow = MakeFrame({FCFNoType});
  longRow->put_Value(0, MakeText({std::u16string(400, u'1')}).Get());
  // The limit of 255 holds for the whole composed string, so the opening characters use up part of
  // it and the 400 digits are cut.
  EXPECT_EQ(longRow->ComposedRow(0).size(), 255u);
}

TEST_F(FeatureControlFrameRows, DescriptionsAndDatumLetters) {
  // The description depends on all the rows together: rows that agree give the name of their type,
  // differing ones the general name, and no rows or a type without a name, such as 40, give
  // "Unknown".
  const struct {
    std::initializer_list<FCFType> types;
    std::u16string description;
  } cases[] = {
      {{}, u"Unknown"},
      {{FCFFlatness}, u"Flatness"},
      {{FCFFlatness, FCFFlatness}, u"Flatness"},
      {{FCFFlatness, FCFParallelism}, u"Geometrical Tolerance"},
      {{FCFType(40)}, u"Unknown"},
  };
  for (const auto& c : cases) {
    BSTR s = nullptr;
    // The temporary frame is released at the end of this statement, so the returned string has to
    // outlive the frame that made it.
    MakeFrame(c.types)->GetDescription(&s);
    EXPECT_EQ(Take(s), c.description);
  }
  Frame frame = MakeFrame({FCFPosition});
  // Two letters show that only the first character of the datum text is handed out.
  frame->put_PrimaryRefDat(0, MakeText({u"AB"}).Get());
  BSTR letter = nullptr;
  frame->GetPrimaryReferenceDatumLetter(0, &letter);
  EXPECT_EQ(Take(letter), u"A");
  frame->GetSecondaryReferenceDatumLetter(0, &letter);
  EXPECT_EQ(Take(letter), u"");
  BSTR name = nullptr;
  frame->GetTypeName(&name);
  EXPECT_EQ(Take(name), u"Geometric Tolerance");
  ks::ComPtr<IKS_Datums> datums(frame->Datums());
  ASSERT_TRUE(datums) << "made with the frame";
  LONG count = -1;
  datums->get_Count(&count);
  EXPECT_EQ(count, 0);
}

TEST_F(FeatureControlFrameXml, RowsReadBackAndRfsBecomesNone) {
  Frame frame = PositionFrame();
  // RFS is the modifier that does not survive saving, so row 0 is checked against a literal: the
  // source frame still composes it with the RFS letter. Row 1 carries FCFMODProj, which does
  // survive, and can be compared with the source directly.
  frame->put_PrimaryRefMod(0, FCFMODRFS);
  frame->put_AboveText(MakeText({u"2X"}).Get());
  int row = 0;
  frame->AddRow(&row);
  frame->put_type(row, FCFTotalRunout);
  frame->put_TertiaryRefDat(row, MakeText({u"C"}).Get());
  frame->put_TertiaryRefMod(row, FCFMODProj);
  ks::ComPtr<IDispatch> fragment;
  ASSERT_EQ(frame->GetMSXMLFragment(fragment.Put()), S_OK);
  // The copy starts with no rows, so both rows counted below come from the XML.
  Frame copy = MakeFrame({});
  ASSERT_EQ(copy->LoadFromMSXML(fragment.Get()), S_OK);
  int count = 0;
  copy->GetRowCount(&count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(copy->ComposedRow(0), u"n\\w0.05m``|`A]") << "RFS is saved as None";
  EXPECT_EQ(copy->ComposedRow(1), frame->ComposedRow(1));
  // Starts from a modifier other than the expected one, so None must have been written by the
  // getter.
  FCFModifier modifier = FCFMODMax;
  copy->get_PrimaryRefMod(0, &modifier);
  EXPECT_EQ(modifier, FCFMODNone);
  ks::ComPtr<IKS_PMIText> above;
  copy->get_AboveText(above.Put());
  ASSERT_TRUE(above);
  // A text that was never set reads back as null after loading, not as an empty text object.
  ks::ComPtr<IKS_PMIText> before;
  copy->get_BeforeText(before.Put());
  EXPECT_EQ(before, nullptr);
}

// White pixels of a cell (red byte not 0) per row.
std::vector<int> InkRows(const pmi::KS_AnnotationLabel& cell) {
  std::vector<int> rows(size_t(cell.ImageHeight()));
  for (int y = 0; y < cell.ImageHeight(); ++y)
    for (int x = 0; x < cell.ImageWidth(); ++x) rows[size_t(y)] += cell.Pixels()[(size_t(y) * cell.ImageWidth() + x) * 4] != 0;
  return rows;
}

int LastInkRow(const pmi::KS_AnnotationLabel& cell) {
  const std::vector<int> rows = InkRows(cell);
  // Searches from the bottom up. A blank cell gives -1, which the check for a drawn row relies on
  // to fail.
  for (int y = int(rows.size()) - 1; y >= 0; --y)
    if (rows[size_t(y)]) return y;
  return -1;
}

TEST_F(FeatureControlFrameDrawing, ThePositionRowIsOneFrameOfThreeCompartments) {
  Frame frame = PositionFrame();
  ASSERT_EQ(frame->InitializeRendering({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop), S_OK);
  ASSERT_EQ(frame->CellCount(), 1);
  EXPECT_EQ(pmi_test::InkedColumnRuns(*frame->FirstCell(), 29), 4) << "open, after the sign, before the datum, close";
  // Rows a row height apart meet: their openings make one wall.
  Frame two = PositionFrame();
  int row = 0;
  two->AddRow(&row);
  two->put_type(row, FCFFlatness);
  two->put_Value(row, MakeText({u"0.1"}).Get());
  ASSERT_EQ(two->InitializeRendering({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop), S_OK);
  // The same picture is measured twice: with 60 only the wall shared by both rows counts, while
  // with 29 the walls of the single rows count as well.
  EXPECT_EQ(pmi_test::InkedColumnRuns(*two->FirstCell(), 60), 1) << "the rows' common opening";
  EXPECT_GE(pmi_test::InkedColumnRuns(*two->FirstCell(), 29), 6) << "each row its own compartments";
}

TEST_F(FeatureControlFrameDrawing, RowsDrawAndTextsAboveAndBelowAddHeight) {
  Frame plain = PositionFrame();
  ASSERT_EQ(plain->InitializeRendering({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop), S_OK);
  ASSERT_EQ(plain->CellCount(), 1);
  const int plainBottom = LastInkRow(*plain->FirstCell());
  ASSERT_GT(plainBottom, 0) << "the row draws";
  Frame texts = PositionFrame();
  texts->put_AboveText(MakeText({u"2X"}).Get());
  texts->put_BelowText(MakeText({u"ALL AROUND"}).Get());
  ASSERT_EQ(texts->InitializeRendering({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop), S_OK);
  // The text above pushes the row down and the text below draws under it, so both move the last
  // inked line. Were it 40 for the plain row, it would have to be at least 63 here.
  EXPECT_GT(LastInkRow(*texts->FirstCell()), plainBottom + 22) << "taller by the text lines";
  EXPECT_EQ(texts->Columns(), 1);
}

}  // namespace
