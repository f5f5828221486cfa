// The datum: its letter, description and picture for each type, its XML
// content, and its association with feature control frames.
#include <gtest/gtest.h>

#include <string>

#include "pmi/src/annotations/ks_geo_proxy.h"
#include "pmi/src/kinds/ks_datum.h"
#include "pmi/src/kinds/ks_feature_control_frame.h"
#include "pmi/src/planes/ks_annotation_plane.h"
#include "pmi/tests/note_fixture.h"
#include "pmi/tests/pmi_xml_fixture.h"

namespace {

using DatumKinds = pmi_test::ComTest;
using DatumPictures = pmi_test::ComTest;
using DatumAssociation = pmi_test::ComTest;
using pmi_test::MakeText;
using pmi_test::Take;

// An empty list leaves the text unset instead of putting a text without runs. The two are
// different states of a datum, and a test that wants the second has to put it itself.
ks::ComPtr<pmi::KS_Datum> MakeDatum(DatumTyp type, const std::vector<std::u16string>& up = {},
                                    const std::vector<std::u16string>& down = {},
                                    TargetModifier modifier = NoModifier) {
  ks::ComPtr<pmi::KS_Datum> datum = ks::MakeComObject<pmi::KS_Datum>();
  datum->put_DatumType(type);
  datum->put_Target(modifier);
  if (!up.empty()) datum->put_UpText(MakeText(up).Get());
  if (!down.empty()) datum->put_DownText(MakeText(down).Get());
  return datum;
}

void LayOutAtOrigin(pmi::KS_Annotation& annotation) {
  ASSERT_EQ(annotation.InitializeRendering({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop), S_OK);
}

// A pixel takes four bytes and counts once, by its first byte alone. The cell must have been laid
// out first, since that is when it is drawn.
int DatumInk(const pmi::KS_AnnotationLabel& cell) {
  int n = 0;
  for (size_t i = 0; i < cell.Pixels().size(); i += 4) n += cell.Pixels()[i] != 0;
  return n;
}

// A point beyond the right or bottom edge reads as no ink; x and y must not be negative. In an
// image 128 wide, (20, 48) is pixel 48 * 128 + 20 = 6164, at byte 24656.
bool InkAt(const pmi::KS_AnnotationLabel& cell, int x, int y) {
  if (x >= cell.ImageWidth() || y >= cell.ImageHeight()) return false;
  return cell.Pixels()[(size_t(y) * cell.ImageWidth() + x) * 4] != 0;
}

// The label is the up text of a reference datum and the down text of a target. The letter is its
// first character, the description holds all of it: "A1" gives "A" and "Datum Target (A1)". A
// target's up text "10" plays no part in either, so without a down text the letter is empty. An
// out-of-range type is worded like a simple datum but draws nothing.
TEST_F(DatumKinds, LettersDescriptionsAndPicturesByType) {
  const struct {
    const char* name;
    DatumTyp type;
    std::vector<std::u16string> up, down;
    TargetModifier modifier;
    std::u16string letter, description;
    bool ink;
  } cases[] = {
      {"new", NoType, {}, {}, NoModifier, u"", u"Simple Datum", false},
      {"reference AB", ReferenceDatum, {u"AB"}, {}, NoModifier, u"A", u"Simple Datum (AB)", true},
      {"target 10 / A1", TargetDatum, {u"10"}, {u"A1"}, TargetDiameter, u"A", u"Datum Target (A1)", true},
      {"target without label", TargetDatum, {u"10"}, {}, NoModifier, u"", u"Datum Target", true},
      {"a type out of range", DatumTyp(7), {u"C"}, {}, NoModifier, u"C", u"Simple Datum (C)", false},
  };
  for (const auto& c : cases) {
    auto datum = MakeDatum(c.type, c.up, c.down, c.modifier);
    BSTR s = nullptr;
    EXPECT_EQ(datum->GetLetter(&s), S_OK);
    EXPECT_EQ(Take(s), c.letter) << c.name;
    datum->GetDescription(&s);
    EXPECT_EQ(Take(s), c.description) << c.name;
    datum->GetTypeName(&s);
    EXPECT_EQ(Take(s), u"Datum") << c.name;
    LayOutAtOrigin(*datum);
    // One cell exists even where nothing is drawn, so the ink count below has a cell to read.
    ASSERT_EQ(datum->CellCount(), 1) << c.name;
    EXPECT_EQ(DatumInk(*datum->FirstCell()) > 0, c.ink) << c.name;
  }
  // A down text without runs describes a target as one without a label.
  auto empty = MakeDatum(TargetDatum);
  empty->put_DownText(ks::MakeComObject<pmi::KS_PMIText>().Get());
  BSTR s = nullptr;
  empty->GetDescription(&s);
  EXPECT_EQ(Take(s), u"Datum Target");
  empty->GetLetter(&s);
  EXPECT_EQ(Take(s), u"");
}

TEST_F(DatumKinds, SizeFactorsAndTextHeights) {
  // The literal is a double just below 0.125, and EXPECT_EQ compares exactly, so a calculation
  // that comes to 0.125 itself fails.
  EXPECT_EQ(MakeDatum(TargetDatum)->GetSizeFactor(), 0.12499999999999999);
  EXPECT_EQ(MakeDatum(ReferenceDatum)->GetSizeFactor(), 0.205);
  // A datum without texts has no fragment to measure and reports a height of 1.
  EXPECT_EQ(MakeDatum(NoType)->GetTextHeight(), 1.0);
  const double h = pmi::KS_Annotation::GetFirstFragmentHeight(MakeText({u"A"}).Get());
  EXPECT_EQ(MakeDatum(TargetDatum, {}, {u"A1"})->GetTextHeight(), h) << "the down text without an up text";
}

TEST_F(DatumPictures, TheTargetsCircleAndLineStayInsideItsBox) {
  auto datum = MakeDatum(TargetDatum);
  LayOutAtOrigin(*datum);
  const pmi::KS_AnnotationLabel& cell = *datum->FirstCell();
  ASSERT_GT(DatumInk(cell), 0);
  EXPECT_LE(cell.ImageWidth(), 128);
  EXPECT_LE(cell.ImageHeight(), 128);
  // The circle is centred near (48, 48) with its top at row 3 or 4, so its radius is about 45. The
  // point (20, 30) is some 33 pixels from the centre: clear of the rim, and 18 rows above the
  // dividing line.
  EXPECT_TRUE(InkAt(cell, 20, 48)) << "the dividing line";
  EXPECT_TRUE(InkAt(cell, 48, 3) || InkAt(cell, 48, 4)) << "the circle's top";
  EXPECT_FALSE(InkAt(cell, 20, 30)) << "inside the circle, off the line";
  auto labelled = MakeDatum(TargetDatum, {u"10"}, {u"A1"}, TargetDiameter);
  LayOutAtOrigin(*labelled);
  EXPECT_GT(DatumInk(*labelled->FirstCell()), DatumInk(cell)) << "the texts above and below";
}

TEST_F(DatumPictures, TheReferenceIsABoxedLetter) {
  auto datum = MakeDatum(ReferenceDatum, {u"A"});
  LayOutAtOrigin(*datum);
  const pmi::KS_AnnotationLabel& cell = *datum->FirstCell();
  // Row 29 lies under the letter and just above the bottom rule at row 30, so only the two side
  // walls cross it.
  EXPECT_EQ(pmi_test::InkedColumnRuns(cell, 29), 2) << "the box's walls";
  int left = -1, right = -1;
  // The first inked pixel of row 15 sets left and each later one overwrites right, so right ends
  // on the far wall even if the letter crosses the row too. A single inked pixel would leave right
  // at -1 and fail the check below.
  for (int x = 0; x < cell.ImageWidth(); ++x)
    if (InkAt(cell, x, 15)) (left < 0 ? left : right) = x;
  ASSERT_GT(right, left + 20);
  int inside = 0;
  // The margins keep the walls and rules out of the count, so that the ink found is the letter's.
  for (int y = 4; y < 27; ++y)
    for (int x = left + 4; x < right - 3; ++x) inside += InkAt(cell, x, y);
  EXPECT_GT(inside, 40) << "the letter inside";
  EXPECT_TRUE(InkAt(cell, (left + right) / 2, 0) && InkAt(cell, (left + right) / 2, 30)) << "top and bottom rules";
}

TEST_F(DatumKinds, XmlContentReadsBackAndUnknownNamesGiveNone) {
  auto datum = MakeDatum(TargetDatum, {u"10"}, {u"A1"}, TargetDiameter);
  ks::ComPtr<IDispatch> fragment;
  ASSERT_EQ(datum->GetMSXMLFragment(fragment.Put()), S_OK);
  auto copy = ks::MakeComObject<pmi::KS_Datum>();
  ASSERT_EQ(copy->LoadFromMSXML(fragment.Get()), S_OK);
  DatumTyp type{};
  TargetModifier modifier{};
  copy->get_DatumType(&type);
  copy->get_Target(&modifier);
  EXPECT_EQ(type, TargetDatum);
  EXPECT_EQ(modifier, TargetDiameter);
  BSTR s = nullptr;
  copy->GetDescription(&s);
  // The description is built from the down text, so this also shows that the down text made the
  // trip.
  EXPECT_EQ(Take(s), u"Datum Target (A1)");
}

TEST_F(DatumKinds, XmlNamesCompareExactly) {
  const struct {
    const char* markup;
    DatumTyp type;
    TargetModifier modifier;
  } cases[] = {
      {R"(<PMIMARKUP TYPE="DATUM" DATUMTYPE="Reference" MODIFIER="Diameter"/>)", ReferenceDatum, TargetDiameter},
      {R"(<PMIMARKUP TYPE="DATUM" DATUMTYPE="reference" MODIFIER="diameter"/>)", NoType, NoModifier},
      {R"(<PMIMARKUP TYPE="DATUM" DATUMTYPE="TARGET"/>)", NoType, NoModifier},
      {R"(<PMIMARKUP TYPE="DATUM"/>)", NoType, NoModifier},
  };
  for (const auto& c : cases) {
    auto element = pmi_test::ParseElement(c.markup);
    // The datum starts as a target with a diameter, so NoType and NoModifier show that reading
    // resets a missing or unknown name and does not keep the earlier value.
    auto datum = MakeDatum(TargetDatum, {}, {}, TargetDiameter);
    ASSERT_EQ(datum->LoadFromMSXML(pmi_test::AsSlot(element.Get())), S_OK) << c.markup;
    DatumTyp type{};
    TargetModifier modifier{};
    datum->get_DatumType(&type);
    datum->get_Target(&modifier);
    EXPECT_EQ(type, c.type) << c.markup;
    EXPECT_EQ(modifier, c.modifier) << c.markup;
  }
}

TEST_F(DatumAssociation, ALetterMatchesAnyDatumOfAnyRow) {
  auto datum = MakeDatum(ReferenceDatum, {u"A"});
  auto frame = ks::MakeComObject<pmi::KS_FeatureControlFrame>();
  int row = 0;
  frame->AddRow(&row);
  frame->AddRow(&row);
  // Rows count from 0, so this is the second row. The other datums stay unset, so a search that
  // stopped at the first row or at the primary datum would find nothing.
  frame->put_TertiaryRefDat(1, MakeText({u"A"}).Get());
  VARIANT_BOOL both[2] = {VARIANT_FALSE, VARIANT_FALSE};
  EXPECT_EQ(datum->AreAnnotationsAssociated(static_cast<IKS_FeatureControlFrame*>(frame.Get()), &both[0]), S_OK);
  frame->AreAnnotationsAssociated(static_cast<IKS_Datum*>(datum.Get()), &both[1]);
  EXPECT_EQ(both[0], VARIANT_TRUE);
  EXPECT_EQ(both[1], VARIANT_TRUE);
  VARIANT_BOOL withNote = VARIANT_TRUE;
  auto note = pmi_test::MakeNote({u"A"});
  datum->AreAnnotationsAssociated(static_cast<IKS_Note*>(note.Get()), &withNote);
  EXPECT_EQ(withNote, VARIANT_FALSE);
  VARIANT_BOOL other = VARIANT_TRUE;
  MakeDatum(ReferenceDatum, {u"B"})->AreAnnotationsAssociated(static_cast<IKS_FeatureControlFrame*>(frame.Get()),
                                                               &other);
  EXPECT_EQ(other, VARIANT_FALSE);
  // Planes of different parts: never associated, whatever the letters.
  auto planeOn = [](const char16_t* guid) {
    auto plane = ks::MakeComObject<pmi::KS_AnnotationPlane>();
    auto proxy = ks::MakeComObject<pmi::KS_GeoProxy>();
    proxy->PutSGGeometryID(ks::Bstr(guid), 0);
    plane->put_GeometryProxy(proxy.Get());
    return plane;
  };
  auto left = planeOn(u"{00000000-0000-0000-0000-00000000000A}");
  auto right = planeOn(u"{00000000-0000-0000-0000-00000000000B}");
  datum->put_AnnotationPlane(left.Get());
  frame->put_AnnotationPlane(right.Get());
  VARIANT_BOOL apart = VARIANT_TRUE;
  datum->AreAnnotationsAssociated(static_cast<IKS_FeatureControlFrame*>(frame.Get()), &apart);
  EXPECT_EQ(apart, VARIANT_FALSE);
  frame->put_AnnotationPlane(left.Get());
  datum->AreAnnotationsAssociated(static_cast<IKS_FeatureControlFrame*>(frame.Get()), &apart);
  EXPECT_EQ(apart, VARIANT_TRUE) << "planes of one part";
  datum->put_AnnotationPlane(nullptr);
  frame->put_AnnotationPlane(nullptr);
  VARIANT_BOOL noLetter = VARIANT_TRUE;
  // A datum without text has an empty letter, which must not match the unset datums of the two
  // rows. The frame's plane was cleared first, so that the letter alone decides.
  frame->AreAnnotationsAssociated(static_cast<IKS_Datum*>(MakeDatum(ReferenceDatum).Get()), &noLetter);
  EXPECT_EQ(noLetter, VARIANT_FALSE);
}

}  // namespace
