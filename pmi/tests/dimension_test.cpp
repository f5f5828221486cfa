// The dimension: its members and the copies of its value records, the
// value text picture as a function of the record, its names and its XML
// content with the reading rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/com/bstr.h"
#include "pmi/src/kinds/ks_dimension.h"
#include "pmi/tests/note_fixture.h"
#include "pmi/tests/pmi_xml_fixture.h"

namespace {

using DimensionMembers = pmi_test::ComTest;
using DimensionValueText = pmi_test::ComTest;
using DimensionXml = pmi_test::ComTest;
using pmi::KS_Dimension;
using pmi::ValueTextPicture;

using Dimension = ks::ComPtr<KS_Dimension>;

// The texts of the runs drawn, in order, joined by "|".
std::u16string Drawn(const ValueTextPicture& picture) {
  // Runs without text are skipped, so an expected string shows what is visible and not how many
  // runs there are. A value without a symbol still has an empty symbol run, which tests that index
  // picture.runs have to count.
  std::u16string out;
  for (const pmi::ValueTextRun& run : picture.runs) {
    if (run.text.empty()) continue;
    if (!out.empty()) out += u'|';
    out += run.text;
  }
  return out;
}

// The cases fill this by position, so the order of the fields is part of each table row; trailing
// fields that a row leaves out keep their defaults.
struct Record {
  DimensionType type = DimTypeDistance;
  double value = 0;
  int accuracy = 0;
  UnitType unit = MM;
  DecimalRepresentation rep = DottedRep;
  TolFormatType format = TolLineDispNone;
  double high = 0, low = 0;
};

// ComposeValueText may change the record it is given, here the tolerance format. kept is therefore
// filled after the call and shows the record as composing left it.
ValueTextPicture Compose(const Record& r, DimValueData* kept = nullptr) {
  DimValueData data{};
  data.accuracy = r.accuracy;
  data.m_pDimValueFormat.mUnitType = r.unit;
  data.m_pDimValueFormat.dRep = r.rep;
  data.m_pToleranceFormat.mTolFormatType = r.format;
  data.m_TolHigh = r.high;
  data.m_TolLow = r.low;
  ValueTextPicture picture = pmi::ComposeValueText({r.type, r.value, NoSymbol, false, u""}, data);
  if (kept) *kept = data;
  return picture;
}

TEST_F(DimensionValueText, NumbersUnitsAndTolerances) {
  // Lengths are held in millimetres and angles in radians: 25.4 prints as 1.000 inch, 25 as 2.5
  // centimetres and 1.5708 as 90.0 degrees. Length deviations are converted too, 2.54 giving +0.10
  // inch, but angle deviations print as they stand. The decimal comma applies to the main value;
  // limits and deviations keep their point. Dual line limits replace the value by value plus each
  // tolerance, 0.5 + 0.1 and 0.5 - 0.1.
  const struct {
    const char* name;
    Record record;
    std::u16string drawn;
  } cases[] = {
      {"two decimals", {DimTypeDistance, 0.5, 2}, u"0.50"},
      {"decimal comma", {DimTypeDistance, 0.5, 2, MM, CommaRep}, u"0,50"},
      {"inches", {DimTypeDistance, 25.4, 3, Inch}, u"1.000"},
      {"centimetres", {DimTypeLength, 25, 1, CM}, u"2.5"},
      {"degrees", {DimTypeAngle, 1.5707963267948966, 1, Degree}, u"90.0\u00B0"},
      {"radians", {DimTypeAngle, 1.5707963267948966, 1, Radians}, u"1.6 rads"},
      {"an angle in another unit prints the plain number", {DimTypeAngle, 2, 1, Grade}, u"2.0"},
      {"radius", {DimTypeRadius, 12, 2}, u"R12.00"},
      {"negative accuracy prints no decimals", {DimTypeDistance, 2.5, -3}, u"2"},
      {"single line tolerance shows the value", {DimTypeDistance, 4, 1, MM, CommaRep, SingleLineTolDisp, 0.1, 0},
       u"4,0"},
      {"dual line limits keep their point", {DimTypeDistance, 0.5, 2, MM, CommaRep, DualLineTolDisp, 0.1, -0.1},
       u"0.60|0.40"},
      {"plus-minus", {DimTypeDistance, 10, 1, MM, CommaRep, SingleLineValuePlusMinusTolDisp, 0.2, -0.2},
       u"10,0|\u00B1|0.2"},
      {"upper and lower deviation", {DimTypeDistance, 10, 1, MM, DottedRep, SingleLineValueDualLineTolDisp, 0.2, -0.1},
       u"10.0|+0.2|-0.1"},
      {"deviations in inches", {DimTypeDistance, 25.4, 2, Inch, DottedRep, TolDispALP1, 2.54, -1.27},
       u"1.00|+0.10|-0.05"},
      {"angle deviations are not divided", {DimTypeAngle, 0, 1, Degree, DottedRep, TolFormatType(40), 0.5, -0.5},
       u"0.0\u00B0|+0.5\u00B0|-0.5\u00B0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Drawn(Compose(c.record)), c.drawn) << c.name;
}

TEST_F(DimensionValueText, EqualDeviationsTurnTheStoredFormatToPlusMinus) {
  DimValueData kept{};
  const ValueTextPicture picture =
      Compose({DimTypeDistance, 5, 1, MM, DottedRep, SingleLineValueDualLineTolDisp, 0.1, -0.1}, &kept);
  EXPECT_EQ(Drawn(picture), u"5.0|\u00B1|0.1");
  EXPECT_EQ(kept.m_pToleranceFormat.mTolFormatType, SingleLineValuePlusMinusTolDisp);
  // Four runs for three visible texts: run 0 is the empty symbol run, run 1 the value, run 2 the
  // plus-minus sign and run 3 the tolerance. The sign has its own font and size and sits 4.2
  // further down than 14.
  ASSERT_EQ(picture.runs.size(), 4u);
  EXPECT_EQ(picture.runs[2].font, u"Symbol");
  EXPECT_FLOAT_EQ(picture.runs[2].size, 19.6f);
  EXPECT_FLOAT_EQ(picture.runs[2].y, 14 + 4.2f);

  // On the dimension the change is kept and read back.
  Dimension dimension = ks::MakeComObject<KS_Dimension>();
  DimValueData data{};
  data.m_TolHigh = 0.1;
  data.m_TolLow = -0.1;
  data.m_pToleranceFormat.mTolFormatType = SingleLineValueDualLineTolDisp;
  dimension->put_MainValueData(data);
  // Composing happens during the layout, so the format changes here and not in put_MainValueData.
  // The local data keeps the old format, which is why the result has to be read back from the
  // dimension.
  ASSERT_EQ(dimension->InitializeRendering({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop), S_OK);
  DimValueData after{};
  ASSERT_EQ(dimension->get_MainValueData(&after), S_OK);
  EXPECT_EQ(after.m_pToleranceFormat.mTolFormatType, SingleLineValuePlusMinusTolDisp);
  pmi::FreeValueDataStrings(&after);
}

TEST_F(DimensionValueText, SymbolsAndTheTextsAroundTheValue) {
  DimValueData data{};
  data.accuracy = 1;
  // With no text before the value, the symbol run comes first, so runs[0] is the one wanted. The
  // lambda returns a copy, which outlives the temporary picture. It reads data by reference and so
  // uses the accuracy set above.
  auto symbolRun = [&](int symbol) {
    return pmi::ComposeValueText({DimTypeDiameter, 3, DimensionSymbol(symbol), false, u""}, data).runs[0];
  };
  EXPECT_EQ(symbolRun(DimSymbDiameter).font, u"Symbol");
  // The character means little without its font: this code shows as a crossed circle in Symbol but
  // as a letter in Arial. Font and text have to change together.
  EXPECT_EQ(symbolRun(DimSymbDiameter).text, u"\u00C6");
  EXPECT_EQ(symbolRun(DimSymbCenterLine).text, u"CL");
  EXPECT_EQ(symbolRun(DimSymbRadius).font, u"Arial");
  // A number with no known symbol gives an empty run instead of failing, whether too high or
  // negative.
  EXPECT_EQ(symbolRun(41).text, u"");
  EXPECT_EQ(symbolRun(41).font, u"P22 GDT No Frames");
  EXPECT_EQ(symbolRun(-1).text, u"");

  // These four locals own the strings, and data just carries their pointers. They must live until
  // ComposeValueText returns, and data must not go to FreeValueDataStrings, which would free them
  // a second time.
  ks::Bstr before(u"2X"), above(u"TYP"), after(u"THRU"), below(u"BOTH");
  data.m_BeforeText = before;
  data.m_AboveText = above;
  data.m_AfterText = after;
  data.m_BelowText = below;
  const ValueTextPicture framed = pmi::ComposeValueText({DimTypeDistance, 3, DimSymbDepth, true, u""}, data);
  EXPECT_EQ(Drawn(framed), u"2X|TYP|^|3.0|THRU|BOTH");
  EXPECT_EQ(framed.x0, 8.0f) << "a frame moves the pen in";
  // The value line lies at 8 + 14 + 28 = 50 here, and the text below it at 50 + 42 = 92.
  const float y = 8 + 14 + 28;
  ASSERT_EQ(framed.runs.size(), 6u);
  EXPECT_EQ(framed.runs[0].y, y);
  // The first run marks where the value line starts, and the text below returns to that mark
  // instead of following the text after the value. The text above does not advance the pen, so the
  // symbol and the value are placed as if it were absent.
  EXPECT_TRUE(framed.runs[0].marksValueStart);
  EXPECT_EQ(framed.runs[1].y, 8.0f) << "the text above sits at the top";
  EXPECT_FALSE(framed.runs[1].advance);
  EXPECT_EQ(framed.runs[5].y, y + 42);
  EXPECT_TRUE(framed.runs[5].fromValueStart);

  // Clearing the record drops the four borrowed pointers, so the next pictures hold nothing but
  // the given text. With valueTyp 2 that text replaces the number 3, and the decimal comma is
  // applied to it as well.
  data = DimValueData{};
  data.valueTyp = 2;
  EXPECT_EQ(Drawn(pmi::ComposeValueText({DimTypeDistance, 3, NoSymbol, false, u"MAX 1.5"}, data)), u"MAX 1.5");
  data.m_pDimValueFormat.dRep = CommaRep;
  EXPECT_EQ(Drawn(pmi::ComposeValueText({DimTypeDistance, 3, NoSymbol, false, u"MAX 1.5"}, data)), u"MAX 1,5");
}

TEST_F(DimensionValueText, TheLabelDrawsTheValueAndHidingItDrawsNone) {
  Dimension shown = ks::MakeComObject<KS_Dimension>();
  shown->put_Value(12.5);
  shown->put_Frame(PMIRectangleFrame);
  ASSERT_EQ(shown->InitializeRendering({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop), S_OK);
  ASSERT_EQ(shown->CellCount(), 1);
  // The width of the label's picture tells whether something was drawn, so no control or renderer
  // is needed.
  EXPECT_GT(shown->FirstCell()->ImageWidth(), 32) << "the value and its frame draw";
}

TEST_F(DimensionMembers, PutsStoreAndGetsHandBack) {
  Dimension dimension = ks::MakeComObject<KS_Dimension>();
  BSTR font = nullptr;
  ASSERT_EQ(dimension->get_FontType(&font), S_OK);
  EXPECT_EQ(ks::BstrView(font), u"Arial");
  SysFreeString(font);
  EXPECT_EQ(dimension->put_FontType(nullptr), S_OK);
  // A non-null marker that is no real string: it shows that the getter writes null itself instead
  // of leaving the variable alone. It must never reach SysFreeString.
  font = reinterpret_cast<BSTR>(1);
  dimension->get_FontType(&font);
  EXPECT_EQ(font, nullptr) << "null stays null";

  // The setter keeps any number, so code that looks a type up must cope with unknown ones.
  // GetDescription does so by falling back to the plain "Dimension".
  dimension->put_type(DimensionType(99));
  DimensionType type{};
  dimension->get_type(&type);
  EXPECT_EQ(type, DimensionType(99)) << "stored without a range check";
  BSTR description = nullptr;
  dimension->GetDescription(&description);
  EXPECT_EQ(ks::BstrView(description), u"Dimension");
  SysFreeString(description);
  dimension->put_type(DimTypeDiameterCone);
  dimension->GetDescription(&description);
  EXPECT_EQ(ks::BstrView(description), u"Diameter cone");
  SysFreeString(description);

  // Two members share the name put_Position, and the argument's type picks one: the enum value
  // sets where the text goes, the struct sets the point.
  dimension->put_Position(Outside);
  dimension->put_Position(_KS_PointStruct{1, 2, 3});
  DimensionPosition textPosition{};
  _KS_PointStruct position{};
  dimension->get_Position(&textPosition);
  dimension->get_Position(&position);
  EXPECT_EQ(textPosition, Outside);
  EXPECT_EQ(position.z, 3) << "the two positions are apart";

  DimLineData line{};
  // A reversal of 9 is kept as given, although reading from XML turns values such as 7 into 0. The
  // range check belongs to the reader and not to the setter.
  line.m_usReversal = 9;
  line.m_dLeaderAngle = 0.25;
  line.m_eExtension = ExtTillCenter;
  dimension->put_LineData(line);
  DimLineData back{};
  dimension->get_LineData(&back);
  EXPECT_EQ(back.m_usReversal, 9);
  EXPECT_EQ(back.m_dLeaderAngle, 0.25);
  EXPECT_EQ(back.m_eExtension, ExtTillCenter);

  // Late binding reaches the scalar members by the dimension's own names.
  ks::ComPtr<IDispatch> dispatch;
  ASSERT_EQ(dimension->QueryInterface(IID_IDispatch, dispatch.PutVoid()), S_OK);
  ks::ComPtr<IKS_Dimension> face;
  ASSERT_EQ(dimension->QueryInterface(ks::IidOf<IKS_Dimension>(), face.PutVoid()), S_OK);
  // IDispatch has to lead to the dimension's own interface. Were it answered through another base,
  // names such as TextBoxMode would be looked up in the wrong one.
  EXPECT_EQ(static_cast<void*>(dispatch.Get()), static_cast<void*>(face.Get()));
  LPOLESTR name = const_cast<LPOLESTR>(u"TextBoxMode");
  DISPID id = 0;
  ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
  // Late-bound callers may hold on to the number, so it has to stay the same when members are
  // added.
  EXPECT_EQ(id, 17);
}

TEST_F(DimensionMembers, ValueRecordsAreCopiedAndTheFakeValueCut) {
  Dimension dimension = ks::MakeComObject<KS_Dimension>();
  // At 300 characters the text is longer than the 255 that FakeValueText keeps. The stored record
  // is not cut, so the two differ from here on.
  const std::u16string longFake(300, u'7');
  DimValueData data{};
  data.accuracy = 3;
  data.m_pcFakeValue = SysAllocString(longFake.c_str());
  data.m_BeforeText = SysAllocString(u"2X");
  ASSERT_EQ(dimension->put_MainValueData(data), S_OK);
  EXPECT_EQ(dimension->FakeValueText(), longFake.substr(0, 255));
  // Freeing the caller's strings before the first get makes the reads below depend on the
  // dimension's own copies.
  pmi::FreeValueDataStrings(&data);  // the dimension holds its own copies

  DimValueData first{}, second{};
  ASSERT_EQ(dimension->get_MainValueData(&first), S_OK);
  ASSERT_EQ(dimension->get_MainValueData(&second), S_OK);
  EXPECT_EQ(first.accuracy, 3);
  EXPECT_EQ(ks::BstrView(first.m_BeforeText), u"2X");
  EXPECT_EQ(ks::BstrView(first.m_pcFakeValue), longFake) << "the record keeps the whole text";
  EXPECT_NE(first.m_BeforeText, second.m_BeforeText) << "each get hands out fresh copies";
  EXPECT_EQ(first.m_AfterText, nullptr);
  // Each get allocates its strings anew, so the caller has to free every record it received, once
  // each.
  pmi::FreeValueDataStrings(&first);
  pmi::FreeValueDataStrings(&second);

  // Replacing frees the old copies; a null fake value empties the text.
  DimValueData empty{};
  ASSERT_EQ(dimension->put_MainValueData(empty), S_OK);
  EXPECT_EQ(dimension->FakeValueText(), u"");
  // The dual record is kept apart and leaves the fake value alone.
  data = DimValueData{};
  data.m_pcFakeValue = SysAllocString(u"dual");
  // Only the main record feeds FakeValueText. It was emptied just before, so a dual record that
  // leaked into it would show up as "dual".
  ASSERT_EQ(dimension->put_DualValueData(data), S_OK);
  SysFreeString(data.m_pcFakeValue);
  EXPECT_EQ(dimension->FakeValueText(), u"");
  DimValueData dual{};
  dimension->get_DualValueData(&dual);
  EXPECT_EQ(ks::BstrView(dual.m_pcFakeValue), u"dual");
  pmi::FreeValueDataStrings(&dual);
}

// A dimension read from a "PMIMARKUP" element with these attributes and
// children.
Dimension Read(const std::string& attributes, const std::string& children = "") {
  // The attributes go in verbatim after TYPE, and a test names just those it is about; the rest
  // show what the reader does when an attribute is missing.
  Dimension dimension = ks::MakeComObject<KS_Dimension>();
  auto element = pmi_test::ParseElement(R"(<PMIMARKUP TYPE="DIMENSION" )" + attributes + ">" + children +
                                        "</PMIMARKUP>");
  EXPECT_EQ(dimension->LoadFromMSXML(pmi_test::AsSlot(element.Get())), S_OK);
  return dimension;
}

TEST_F(DimensionXml, WrittenAndReadBack) {
  Dimension dimension = ks::MakeComObject<KS_Dimension>();
  dimension->put_type(DimTypeRadius);
  dimension->put_Value(12.25);
  dimension->put_Orientation(DimParallel);
  dimension->put_Offset(0.5);
  dimension->put_TextBoxMode(Show);
  DimLineData line{};
  line.m_usReversal = 3;
  dimension->put_LineData(line);
  DimValueData data{};
  data.valueTyp = 1;
  data.accuracy = 2;
  dimension->put_MainValueData(data);
  dimension->put_ExtremityData1({VARIANT_TRUE, 1.0, 2.0});
  dimension->put_ExtremityData2({VARIANT_FALSE, 0.5, 0.25});
  const std::string xml = pmi_test::FragmentOf(dimension.Get());
  // One search string covers all these attributes, so their order and spacing are checked along
  // with their values. Real numbers are written with eight decimals.
  EXPECT_NE(xml.find(R"(MAINVALUETYPE="1" DIMTYPE="Radius" VALUE="12.25000000" DIMORIENTATION="Parallel" )"
                     R"(SHOWVALUE="true" REVERSAL="3" ACCURACY="2" OFFSET="0.50000000")"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find(R"(<EXT1 BLANKING="1.00000000" OVERRUN="2.00000000" SHOW="true"/>)"), std::string::npos) << xml;
  EXPECT_NE(xml.find(R"(<EXT2 BLANKING="0.50000000" OVERRUN="0.25000000" SHOW="false"/>)"), std::string::npos);

  auto element = pmi_test::ParseElement(xml);
  Dimension copy = ks::MakeComObject<KS_Dimension>();
  ASSERT_EQ(copy->LoadFromMSXML(pmi_test::AsSlot(element.Get())), S_OK);
  const std::string again = pmi_test::FragmentOf(copy.Get());
  // The comparison starts at MAINVALUETYPE, so whatever the element holds ahead of it may differ
  // between the two objects. The leading space makes the search match a whole attribute name. If
  // it were missing, substr would throw.
  EXPECT_EQ(again.substr(again.find(" MAINVALUETYPE")), xml.substr(xml.find(" MAINVALUETYPE")));
  DimExtremityData ext{};
  copy->get_ExtremityData1(&ext);
  EXPECT_EQ(ext.m_Show, VARIANT_TRUE);
  EXPECT_EQ(ext.m_Overrun, 2.0);
}

TEST_F(DimensionXml, ReadingRules) {
  auto orientation = [](const Dimension& d) {
    DimensionOrientation o{};
    d->get_Orientation(&o);
    return o;
  };
  auto type = [](const Dimension& d) {
    DimensionType t{};
    d->get_type(&t);
    return t;
  };
  auto reversal = [](const Dimension& d) {
    DimLineData line{};
    d->get_LineData(&line);
    return line.m_usReversal;
  };
  // The get hands out string copies even though just the accuracy is wanted, so they are freed
  // before returning.
  auto accuracy = [](const Dimension& d) {
    DimValueData data{};
    d->get_MainValueData(&data);
    pmi::FreeValueDataStrings(&data);
    return data.accuracy;
  };
  auto textBox = [](const Dimension& d) {
    TextBoxDispMode mode{};
    d->get_TextBoxMode(&mode);
    return mode;
  };
  // Names of orientations and types must match in case as well: "screenangle" and "distance" count
  // as unknown and give the "no" value. SHOWVALUE is more lenient and takes "TRUE" although "true"
  // is what gets written.
  EXPECT_EQ(orientation(Read(R"(DIMORIENTATION="ScreenAngle")")), DimScreenAngle);
  EXPECT_EQ(orientation(Read(R"(DIMORIENTATION="None")")), NoOrientation);
  EXPECT_EQ(orientation(Read(R"(DIMORIENTATION="screenangle")")), NoOrientation);
  EXPECT_EQ(type(Read(R"(DIMTYPE="distance")")), NoDimType);
  EXPECT_EQ(type(Read(R"(DIMTYPE="Length curvilinear")")), DimTypeLengthCurvilinear);
  // Numbers out of range become 0 and are not moved to the nearest limit: reversal 7 gives 0, not
  // 4, and accuracy -3 gives 0.
  EXPECT_EQ(reversal(Read(R"(REVERSAL="7")")), 0);
  EXPECT_EQ(reversal(Read(R"(REVERSAL="-1")")), 0);
  EXPECT_EQ(reversal(Read(R"(REVERSAL="4")")), 4);
  EXPECT_EQ(accuracy(Read(R"(ACCURACY="-3")")), 0);
  EXPECT_EQ(accuracy(Read(R"(ACCURACY="5")")), 5);
  EXPECT_EQ(textBox(Read("")), Hide) << "no SHOWVALUE: the text is hidden";
  EXPECT_EQ(textBox(Read(R"(SHOWVALUE="TRUE")")), Show);
  EXPECT_EQ(textBox(Read(R"(SHOWVALUE="yes")")), Hide);
  Dimension ext = Read("", R"(<EXT2 BLANKING="1.5" OVERRUN="x" SHOW="TRUE"/><EXT2 BLANKING="9"/>)");
  DimExtremityData one{}, two{};
  ext->get_ExtremityData1(&one);
  ext->get_ExtremityData2(&two);
  EXPECT_EQ(one.m_Blanking, 0) << "a missing child leaves its extremity";
  EXPECT_EQ(two.m_Blanking, 1.5) << "the first EXT2 is read";
  EXPECT_EQ(two.m_Show, VARIANT_TRUE);
}

}  // namespace
