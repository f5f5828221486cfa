// The surface finish: its properties and fields, which fields show, the
// text height, the symbol's layout and orientation, the hit tests, the XML
// content, the extra images, and the symbol drawn through the real
// renderer of a 3D control in place of leader lines.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/com/variant.h"
#include "pmi/pmi_ids.h"
#include "pmi/src/annotations/ks_leader.h"
#include "pmi/src/kinds/ks_surface_finish.h"
#include "pmi/src/planes/ks_annotation_plane.h"
#include "pmi/tests/control_host.h"
#include "pmi/tests/note_fixture.h"
#include "pmi/tests/pmi_xml_fixture.h"
#include "pmi/tests/red_frame.h"
#include "testing/scratch_folder.h"

namespace {

using SurfaceFinishFields = pmi_test::ComTest;
using SurfaceFinishLayout = pmi_test::ComTest;
using SurfaceFinishXml = pmi_test::ComTest;
using pmi::KS_SurfaceFinish;
using pmi::Point;
using pmi::Vector;
using pmi_test::ControlHost;
using pmi_test::Take;

// A text of one run per string, each of that height in millimetres.
ks::ComPtr<IKS_PMIText> Text(const std::vector<std::u16string>& runs, double height = 3.527) {
  // Each run goes through the public Append, so a text made here has the same shape a client would
  // build; an empty list gives a text with no runs.
  auto text = ks::MakeComObject<pmi::KS_PMIText>();
  for (const std::u16string& run : runs) {
    // Append reports the new run's index through this argument; the tests have no use for it, so
    // it is dropped after each call.
    int index = 0;
    text->Append(ks::Bstr(run), ks::Bstr(u"Arial"), height, &index);
  }
  // The interface pointer returned holds its own reference, so the text outlives the local pointer
  // it was built with.
  return ks::ComPtr<IKS_PMIText>(text.Get());
}

using FieldPut = HRESULT (STDMETHODCALLTYPE IKS_SurfaceFinish::*)(IKS_PMIText*);
using FieldGet = HRESULT (STDMETHODCALLTYPE IKS_SurfaceFinish::*)(IKS_PMIText**);
// Entry 0 is Field1 and entry 5 is Field6, so a one-based field number is reduced by one before
// indexing. The order here must match kGets, or a value put in one field would be looked for in
// another.
constexpr FieldPut kPuts[] = {&IKS_SurfaceFinish::put_Field1, &IKS_SurfaceFinish::put_Field2,
                              &IKS_SurfaceFinish::put_Field3, &IKS_SurfaceFinish::put_Field4,
                              &IKS_SurfaceFinish::put_Field5, &IKS_SurfaceFinish::put_Field6};
// The getters answer through an out pointer, which is why they need a member pointer type of their
// own.
constexpr FieldGet kGets[] = {&IKS_SurfaceFinish::get_Field1, &IKS_SurfaceFinish::get_Field2,
                              &IKS_SurfaceFinish::get_Field3, &IKS_SurfaceFinish::get_Field4,
                              &IKS_SurfaceFinish::get_Field5, &IKS_SurfaceFinish::get_Field6};

// The field must be 1 to 6; there is no range test, and the tables below hold nothing for 0. The
// assertion leaves this helper only, so a failed put is reported and the calling test still goes
// on.
void PutField(KS_SurfaceFinish& finish, int field, IKS_PMIText* text) {
  // The member pointers are typed on IKS_SurfaceFinish, so the call is made through that face, as
  // a client's call would be.
  IKS_SurfaceFinish& face = finish;
  ASSERT_EQ((face.*kPuts[field - 1])(text), S_OK);
}

// An unset field answers S_OK with a null pointer, so callers test the returned pointer. The check
// is an EXPECT because a fatal assertion cannot be used in a function that returns a value.
ks::ComPtr<IKS_PMIText> GetField(KS_SurfaceFinish& finish, int field) {
  IKS_SurfaceFinish& face = finish;
  ks::ComPtr<IKS_PMIText> text;
  EXPECT_EQ((face.*kGets[field - 1])(text.Put()), S_OK);
  return text;
}

// Lays the finish out on the x-y plane at its own position, which builds the points and cells that
// the tests read afterwards. Properties and fields have to be set before this call to show in that
// layout.
void LayOut(KS_SurfaceFinish& finish) {
  _KS_PointStruct position{};
  finish.get_Position(&position);
  ASSERT_EQ(finish.InitializeRendering(position, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop), S_OK);
}

// Looks at the first byte of each four-byte pixel. A cell can have pixels and still no ink, as a
// blank one does, so this says more than HasPixels; a cell with an empty buffer gives false.
bool HasInk(const pmi::KS_AnnotationLabel& cell) {
  for (size_t i = 0; i < cell.Pixels().size(); i += 4)
    if (cell.Pixels()[i] != 0) return true;
  return false;
}

// The finish exposes its unit lengths as floats while the expected points are computed in doubles,
// so the points are compared within 1e-5 instead of exactly.
void ExpectNear(const Point& got, const Point& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-5) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5) << what;
  EXPECT_NEAR(got.z, want.z, 1e-5) << what;
}

TEST_F(SurfaceFinishFields, ANewFinishAndItsProperties) {
  auto finish = ks::MakeComObject<KS_SurfaceFinish>();
  LayType lay{};
  // These two start from values other than the expected defaults, so a getter that returned
  // without writing would fail the test.
  RoughnessType roughness = MachiningRequired;
  ContactAreaType contact = SurfaceTexture;
  finish->get_LayType(&lay);
  finish->get_RoughnessType(&roughness);
  finish->get_ContactAreaType(&contact);
  EXPECT_EQ(lay, NonDirectionalLay);
  EXPECT_EQ(roughness, BasicRoughness);
  EXPECT_EQ(contact, BasicContact);
  // The field number is streamed into the message because the same check runs six times.
  for (int field = 1; field <= 6; ++field) EXPECT_FALSE(GetField(*finish, field)) << field;
  BSTR s = nullptr;
  finish->GetTypeName(&s);
  EXPECT_EQ(Take(s), u"Surface Finish");
  finish->GetDescription(&s);
  EXPECT_EQ(Take(s), u"Surface Finish");
  // The layout's lengths are multiples of this factor: the symbol's unit is 28 × 0.155 = 4.34 at
  // text height 1.
  EXPECT_EQ(finish->GetSizeFactor(), 0.155);

  // Values are stored without a range test; a field is held until replaced.
  finish->put_LayType(LayType(99));
  finish->get_LayType(&lay);
  EXPECT_EQ(lay, LayType(99));
  // One text object goes into all six fields and the pointers are compared, so the test fails if a
  // put stores a copy instead of the object it was given.
  auto text = Text({u"Ra 1.6"});
  for (int field = 1; field <= 6; ++field) {
    PutField(*finish, field, text.Get());
    EXPECT_EQ(GetField(*finish, field).Get(), text.Get()) << field;
  }
  // Putting null is the way to clear a field; it succeeds and the next get answers null.
  PutField(*finish, 3, nullptr);
  EXPECT_FALSE(GetField(*finish, 3));
  // A null out pointer is refused with E_POINTER, for an enumeration and for an object property
  // alike.
  EXPECT_EQ(finish->get_LayType(nullptr), E_POINTER);
  EXPECT_EQ(finish->get_Field1(nullptr), E_POINTER);
}

// Made by class id, a finish answers scripts by name through its default
// interface.
TEST_F(SurfaceFinishFields, ScriptsReachThePropertiesByName) {
  ks::ComPtr<IDispatch> finish;
  ASSERT_EQ(CoCreateInstance(CLSID_KS_SurfaceFinish, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, finish.PutVoid()),
            S_OK);
  // Looks up one name at a time. If the lookup fails, the name is printed and 0 is returned, so
  // the comparison that follows fails as well.
  auto id = [&](const char16_t* name) {
    DISPID dispid = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    EXPECT_EQ(finish->GetIDsOfNames(IID_NULL, names, 1, 0, &dispid), S_OK) << ks::ToUtf8(name);
    return dispid;
  };
  // The ids are fixed numbers that a client may have compiled in, so renumbering a property breaks
  // such a client even while lookup by name still works.
  EXPECT_EQ(id(u"LayType"), 4);
  EXPECT_EQ(id(u"ContactAreaType"), 6);
  EXPECT_EQ(id(u"Field1"), 7);
  EXPECT_EQ(id(u"Field6"), 12);
  // The 7 is stored as it stands, like the 99 in the test above, so it can be told from a default
  // when it is read back.
  ks::Variant value(7);
  // IDispatch wants the new value of a property put as a named argument with this id; DISPPARAMS
  // therefore counts one argument and one named argument.
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS putParams{&value, &put, 1, 1};
  ASSERT_EQ(finish->Invoke(id(u"RoughnessType"), IID_NULL, 0, DISPATCH_PROPERTYPUT, &putParams, nullptr, nullptr,
                           nullptr),
            S_OK);
  // Reading back through the vtable interface shows that the late-bound put reached the same
  // object state.
  ks::ComPtr<IKS_SurfaceFinish> face = finish.As<IKS_SurfaceFinish>();
  RoughnessType roughness{};
  face->get_RoughnessType(&roughness);
  EXPECT_EQ(roughness, RoughnessType(7));
  ks::ComPtr<IKS_Annotation> annotation = finish.As<IKS_Annotation>();
  ASSERT_TRUE(annotation) << "the base's faces";
  EXPECT_TRUE(finish.As<IKS_AnnotationPrivate>());
}

TEST_F(SurfaceFinishFields, TheFirstFieldThatShowsGivesTheTextHeight) {
  // A height is cut to whole points of 0.3527 mm and then scaled. 3.5 mm gives 9 points, or 3.1743
  // mm, and the factor 0.31503 turns that into 1.0. 7 mm gives 19 points, so the result is 19/9,
  // about 2.11. A blank field of 7 mm that was wrongly counted would therefore show up as 2.11
  // instead of 1.0.
  const struct {
    const char* name;
    int field;
    std::vector<std::u16string> runs;
    double height;
    int secondField;  // 0: none
    std::vector<std::u16string> secondRuns;
    double expected;
  } cases[] = {
      {"no field", 0, {}, 0, 0, {}, 1.0},
      {"3.5 mm in whole points", 2, {u"Ra 1.6"}, 3.5, 0, {}, 1.0},
      {"a blank field is passed over", 1, {u" "}, 7.0, 2, {u"N6"}, 1.0},
      {"an empty run is passed over", 1, {u""}, 7.0, 0, {}, 1.0},
      {"a blank then a letter shows", 1, {u" ", u"a"}, 7.0, 0, {}, 19 * 0.3527 * 0.31503008537315313},
      {"field 6 after a blank field 5", 5, {u" "}, 7.0, 6, {u"x"}, 1.0},
  };
  for (const auto& c : cases) {
    auto finish = ks::MakeComObject<KS_SurfaceFinish>();
    // Field 0 in a row means that nothing is put, which also keeps PutField within its range.
    if (c.field) PutField(*finish, c.field, Text(c.runs, c.height).Get());
    // The second text is at 3.5 mm in every row, so whenever it is the one that counts the
    // expected height is 1.0.
    if (c.secondField) PutField(*finish, c.secondField, Text(c.secondRuns, 3.5).Get());
    // The expected value of one row is itself a product of doubles, so the comparison allows the
    // last few bits to differ.
    EXPECT_DOUBLE_EQ(finish->GetTextHeight(), c.expected) << c.name;
  }
  // The field holds a text here, yet one of a single space: showing depends on the characters, not
  // on whether the field is set.
  auto blank = ks::MakeComObject<KS_SurfaceFinish>();
  PutField(*blank, 4, Text({u" "}).Get());
  EXPECT_FALSE(blank->FieldShows(4));
  EXPECT_FALSE(blank->ExtraShows(KS_SurfaceFinish::kField4Cell));
  EXPECT_TRUE(blank->ExtraShows(KS_SurfaceFinish::kLayCell)) << "a new finish's lay shows";
}

// At text height 1 on the x-y plane: r = 28 × 0.155, the legs 30 degrees
// either side of y, the long one leaning toward x.
TEST_F(SurfaceFinishLayout, TheSymbolAndItsCellsAtOrientationZero) {
  // Only Field3 and Field5 are set, which gives one extra cell, the base cell and the default lay,
  // while the other cells stay empty.
  auto finish = ks::MakeComObject<KS_SurfaceFinish>();
  finish->put_Position({10, 20, 0});
  PutField(*finish, 3, Text({u"3"}, 3.5).Get());
  PutField(*finish, 5, Text({u"5"}, 3.5).Get());
  LayOut(*finish);
  // With r = 4.34, q is 1.085. The casts follow the float precision of Unit and QuarterUnit; s is
  // the text height, 1.0 because Field3 is 3.5 mm high.
  const double r = float(28 * 0.155), q = float(r / 4), s = 1.0;
  EXPECT_FLOAT_EQ(finish->Unit(), float(r));
  EXPECT_FLOAT_EQ(finish->QuarterUnit(), float(q));
  // 0.523598775 is 30 degrees in radians.
  const double c30 = std::cos(0.523598775), s30 = std::sin(0.523598775);
  const Point v{10, 20, 0};
  ExpectNear(finish->V(), v, "V");
  // The short leg is r long: S is at about (7.83, 23.76).
  ExpectNear(finish->S(), v + Vector{-s30, c30, 0} * r, "S");
  // The long leg is 2.5 r = 10.85 long, which puts P at about (15.43, 29.40).
  ExpectNear(finish->P(), v + Vector{s30, c30, 0} * (2.5 * r), "P");
  // C lies on the long leg at the distance r, the same height as S, so the bar from S to C is
  // level at orientation 0.
  ExpectNear(finish->C(), v + Vector{s30, c30, 0} * r, "C");
  // The extension bar is 100 × 0.155 = 15.5 long and starts at P.
  ExpectNear(finish->B(), finish->P() + Vector{100 * 0.155, 0, 0}, "B");
  // The gap from the vertex is (0.4 + 2) × 1.085 = 2.604 on either side, so Field3 is anchored at
  // x = 7.396 and the lay at x = 12.604.
  ExpectNear(finish->Extra(KS_SurfaceFinish::kField3Cell).Origin(), v - Vector{(0.4 * s + 2) * q, 0, 0}, "Field3");
  ExpectNear(finish->Extra(KS_SurfaceFinish::kLayCell).Origin(), v + Vector{(0.4 * s + 2) * q, 0, 0}, "lay");
  // Field5 starts 1.085 + 0.4 = 1.485 to the right of P and 0.4 below it.
  ExpectNear(finish->FirstCell()->Origin(), finish->P() + Vector{q + 0.4 * s, -0.4 * s, 0}, "Field5, the base cell");
  // Field3 stands left of its anchor, the lay right of its own; both sit on it.
  const auto& field3 = finish->Extra(KS_SurfaceFinish::kField3Cell).Corners();
  // Corner 1 is the bottom right one, so a cell that is placed to the left of its anchor touches
  // the anchor with it.
  EXPECT_NEAR(field3[1].x, v.x - (0.4 * s + 2) * q, 1e-5) << "bottom-right corner on the anchor";
  EXPECT_NEAR(field3[1].y, v.y, 1e-5);
  EXPECT_TRUE(HasInk(finish->Extra(KS_SurfaceFinish::kField3Cell)));
  EXPECT_TRUE(HasInk(finish->Extra(KS_SurfaceFinish::kLayCell))) << "P for a non-directional lay";
  EXPECT_TRUE(HasInk(*finish->FirstCell()));
  // An unset field has no pixels at all, unlike a field or lay that is drawn blank.
  EXPECT_FALSE(finish->Extra(KS_SurfaceFinish::kField1Cell).HasPixels()) << "a field not set draws nothing";
}

// Orientation turns the whole symbol with its cells about the position,
// against the legs' turn: a quarter turn takes x to y.
TEST_F(SurfaceFinishLayout, OrientationTurnsTheSymbolAndEveryCellTogether) {
  // The position is away from the origin, so a turn about the origin instead of the position would
  // move every point wrongly. All properties are set before the layout is made.
  auto make = [](double degrees, RoughnessType roughness) {
    auto finish = ks::MakeComObject<KS_SurfaceFinish>();
    finish->put_Position({10, 20, 0});
    finish->put_Orientation(degrees);
    finish->put_RoughnessType(roughness);
    PutField(*finish, 1, Text({u"1"}, 3.5).Get());
    PutField(*finish, 5, Text({u"5"}, 3.5).Get());
    LayOut(*finish);
    return finish;
  };
  const Point o{10, 20, 0};
  // The expected point is computed from the flat layout alone: about o, the offset (x, y) becomes
  // (-y, x), so (11, 20) goes to (10, 21).
  auto quarter = [&](const Point& p) { return o + Vector{-(p - o).y, (p - o).x, 0}; };
  // One of these has a closing bar and the other a circle inside the V, so the turn is checked for
  // both forms of the symbol.
  for (RoughnessType roughness : {MachiningRequired, MachiningProhibited}) {
    auto flat = make(0, roughness);
    auto turned = make(90, roughness);
    ExpectNear(turned->S(), quarter(flat->S()), "S");
    ExpectNear(turned->V(), quarter(flat->V()), "V");
    ExpectNear(turned->P(), quarter(flat->P()), "P");
    ExpectNear(turned->B(), quarter(flat->B()), "B");
    ExpectNear(turned->C(), quarter(flat->C()), "C");
    // The closing bar still ends on the long leg, at r from the vertex.
    const Vector leg = turned->P() - turned->V();
    // The long leg is 2.5 r, so 0.4 of it is r. This is checked on the turned points themselves,
    // without the flat layout.
    ExpectNear(turned->C(), turned->V() + leg * 0.4, "C on the long leg");
    ExpectNear(turned->FirstCell()->Origin(), quarter(flat->FirstCell()->Origin()), "the base cell");
    // Cells that do not show are compared too; their anchors have to turn with the rest.
    for (int i = 0; i < KS_SurfaceFinish::kExtraCells; ++i) {
      const auto cell = KS_SurfaceFinish::ExtraCell(i);
      ExpectNear(turned->Extra(cell).Origin(), quarter(flat->Extra(cell).Origin()), "an extra cell");
      // An origin alone would still match if the cell were moved but not turned, so one corner is
      // compared as well.
      ExpectNear(turned->Extra(cell).Corners()[1], quarter(flat->Extra(cell).Corners()[1]), "its corner");
    }
  }
}

// The plane's outline and the scene's box take in the whole symbol and
// every cell that shows, not only Field5's.
TEST_F(SurfaceFinishLayout, ExtentsHoldTheSymbolAndEveryCellThatShows) {
  auto finish = ks::MakeComObject<KS_SurfaceFinish>();
  // This contact area brings both the extension bar and the all-around circle, so both must widen
  // the box.
  finish->put_ContactAreaType(SurfTextureAllSurfAround);
  PutField(*finish, 1, Text({u"Ra 1.6"}, 3.5).Get());
  LayOut(*finish);
  // The box starts inverted, so a call that only widens the given values still ends with the
  // finish's own extents.
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  ASSERT_EQ(finish->GetExtentsOnPlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, &minX, &minY, &maxX, &maxY), S_OK);
  EXPECT_GE(maxX, finish->B().x) << "the extension bar's end";
  // The circle reaches a quarter unit above P; the 1e-6 leaves room for rounding.
  EXPECT_GE(maxY, finish->P().y + finish->QuarterUnit() - 1e-6) << "the all-around circle's top";
  const auto& field1 = finish->Extra(KS_SurfaceFinish::kField1Cell).Corners();
  EXPECT_LE(minX, field1[0].x) << "Field1's cell";
  EXPECT_GE(maxY, field1[2].y);
  EXPECT_LE(minY, 0.0) << "the vertex";
}

TEST_F(SurfaceFinishLayout, HitTestsTryOnlyTheCellsThatShow) {
  auto finish = ks::MakeComObject<KS_SurfaceFinish>();
  PutField(*finish, 1, Text({u"Ra 1.6"}, 3.5).Get());
  // Field5 is set to a blank, so its cell has a place in the layout but must not answer a hit.
  PutField(*finish, 5, Text({u" "}, 3.5).Get());
  finish->put_LayType(ParallelLay);
  LayOut(*finish);
  // The segment runs from 5 above the plane to 5 below it, straight through p, so a hit on a cell
  // there gives back p itself.
  auto through = [&](const Point& p, Point* hit) {
    return finish->HitTest(p + Vector{0, 0, 5}, p - Vector{0, 0, 5}, hit);
  };
  Point hit;
  const Point field1 = finish->Extra(KS_SurfaceFinish::kField1Cell).Centre();
  // This one is fatal, because the point compared next has a meaning only after a hit.
  ASSERT_TRUE(through(field1, &hit));
  ExpectNear(hit, field1, "the intersection point");
  EXPECT_TRUE(through(finish->Extra(KS_SurfaceFinish::kLayCell).Centre(), &hit));
  EXPECT_FALSE(through(finish->FirstCell()->Centre(), &hit)) << "Field5 of one blank: its cell is not tried";
  // Field2 is not set, and 50 units below its place is far from a symbol whose unit is 4.34, so
  // the segment meets nothing.
  EXPECT_FALSE(through(finish->Extra(KS_SurfaceFinish::kField2Cell).Centre() + Vector{0, -50, 0}, &hit));
}

// The load result is checked without ending the test, and the markup is printed with a failure;
// the finish is returned in either case.
ks::ComPtr<KS_SurfaceFinish> ReadFinish(const std::string& markup) {
  auto element = pmi_test::ParseElement(markup);
  auto finish = ks::MakeComObject<KS_SurfaceFinish>();
  EXPECT_EQ(finish->LoadFromMSXML(pmi_test::AsSlot(element.Get())), S_OK) << markup;
  return finish;
}

TEST_F(SurfaceFinishXml, NamesCompareExactlyAndAMissingLayIsNone) {
  // A name in the wrong case is treated as unknown: "parallel" gives no lay, and an unknown
  // roughness or contact area gives the basic one. An absent LAY also gives no lay, although a new
  // finish starts non-directional, so loading must overwrite that default.
  const struct {
    const char* attributes;
    LayType lay;
    RoughnessType roughness;
    ContactAreaType contact;
  } cases[] = {
      {R"(LAY="Perpendicular" ROUGHNESS="MachiningProhibited" CONTACTAREA="SurfTextureAllSurfAround")",
       PerpendicularLay, MachiningProhibited, SurfTextureAllSurfAround},
      {R"(LAY="MultiDirectional" ROUGHNESS="MachiningRequired" CONTACTAREA="AllSurfacesAround")",
       MultiDirectionalLay, MachiningRequired, AllSurfacesAround},
      {R"(LAY="parallel" ROUGHNESS="machiningRequired" CONTACTAREA="SURFACETEXTURE")", NoSpecifiedLay,
       BasicRoughness, BasicContact},
      {R"(LAY="None" CONTACTAREA="SurfaceTexture")", NoSpecifiedLay, BasicRoughness, SurfaceTexture},
      {"", NoSpecifiedLay, BasicRoughness, BasicContact},
  };
  for (const auto& c : cases) {
    // The row's attributes are put after TYPE in one empty element; the last row leaves TYPE
    // alone.
    auto finish = ReadFinish(std::string(R"(<PMIMARKUP TYPE="SURFACEFINISH" )") + c.attributes + "/>");
    LayType lay{};
    RoughnessType roughness{};
    ContactAreaType contact{};
    finish->get_LayType(&lay);
    finish->get_RoughnessType(&roughness);
    finish->get_ContactAreaType(&contact);
    EXPECT_EQ(lay, c.lay) << c.attributes;
    EXPECT_EQ(roughness, c.roughness) << c.attributes;
    EXPECT_EQ(contact, c.contact) << c.attributes;
  }
  // Read without "LAY": no lay character is drawn.
  auto finish = ReadFinish(
      R"(<PMIMARKUP TYPE="SURFACEFINISH"><FIELD2><RTFFRAGMENT HEIGHT="3.5" FONT="Arial" EOL="false">)"
      R"(N7</RTFFRAGMENT></FIELD2></PMIMARKUP>)");
  LayOut(*finish);
  EXPECT_FALSE(finish->Extra(KS_SurfaceFinish::kLayCell).HasPixels());
  EXPECT_TRUE(HasInk(finish->Extra(KS_SurfaceFinish::kField2Cell)));
  // FIELD2 is present in this markup, so the loader must not fill its neighbours with empty texts.
  EXPECT_FALSE(GetField(*finish, 1)) << "an absent FIELD1 leaves the field null";
}

TEST_F(SurfaceFinishXml, ValuesWithoutANameWriteTheFirstNameAndALayWithoutASymbolIsBlank) {
  auto finish = ks::MakeComObject<KS_SurfaceFinish>();
  // The markup of an untouched finish shows the real defaults. Its lay is written as
  // NonDirectional, so the None further down comes from the unknown value and not from the
  // default.
  const std::string fresh = pmi_test::FragmentOf(finish.Get());
  EXPECT_NE(fresh.find(R"(LAY="NonDirectional" ROUGHNESS="Basic" CONTACTAREA="Basic")"), std::string::npos) << fresh;
  EXPECT_EQ(fresh.find("<FIELD"), std::string::npos) << "null fields write nothing";
  finish->put_LayType(LayType(99));
  finish->put_RoughnessType(RoughnessType(5));
  finish->put_ContactAreaType(ContactAreaType(-1));
  PutField(*finish, 6, Text({u"0.8"}).Get());
  const std::string xml = pmi_test::FragmentOf(finish.Get());
  EXPECT_NE(xml.find(R"(LAY="None" ROUGHNESS="Basic" CONTACTAREA="Basic")"), std::string::npos) << xml;
  // The run is searched for from this position on, so a match ahead of FIELD6 would not count.
  const size_t field6 = xml.find("<FIELD6>");
  ASSERT_NE(field6, std::string::npos) << xml;
  // The text was made with the helper's default height of 3.527, and the height is written with
  // eight decimals.
  EXPECT_NE(xml.find(R"(<RTFFRAGMENT HEIGHT="3.52700000" FONT="Arial" EOL="false">0.8</RTFFRAGMENT>)", field6),
            std::string::npos)
      << xml;
  LayOut(*finish);
  // Two cases differ here: no specified lay has no pixels at all, while an unknown value gets a
  // cell of blank pixels.
  const pmi::KS_AnnotationLabel& lay = finish->Extra(KS_SurfaceFinish::kLayCell);
  EXPECT_TRUE(lay.HasPixels()) << "lay 99 draws its cell";
  EXPECT_FALSE(HasInk(lay)) << "blank";
}

class SurfaceFinishImagesTest : public pmi_test::ComTest {
 protected:
  // The checks on written and absent files rest on this: a stat that fails for whatever reason
  // counts as absent.
  static bool Exists(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0;
  }
  // Builds the file name an image is expected under. With id 12 and infix "L" it is
  // SURFACEFINISHL_12.png; an empty infix names the base's image, which holds Field5.
  static std::string Name(KS_SurfaceFinish& finish, const char* infix) {
    LONG id = 0;
    finish.get_ID(&id);
    return std::string("SURFACEFINISH") + infix + "_" + std::to_string(id) + ".png";
  }
  // The test framework makes a new fixture for each test, so each test has a folder object of its
  // own.
  ks::testing::ScratchFolder dir;
};

TEST_F(SurfaceFinishImagesTest, OnlyFieldsThatShowAreWrittenAndReadBack) {
  // The fields cover the three situations: 1, 4 and 5 show, 2 is blank, 3 and 6 are null.
  auto finish = ks::MakeComObject<KS_SurfaceFinish>();
  PutField(*finish, 1, Text({u"Ra 1.6"}, 3.5).Get());
  PutField(*finish, 2, Text({u" "}, 3.5).Get());
  PutField(*finish, 4, Text({u"2.5"}, 3.5).Get());
  PutField(*finish, 5, Text({u"milled"}, 3.5).Get());
  finish->put_LayType(PerpendicularLay);
  LayOut(*finish);
  // The folder is given with a trailing slash here, and without one in the load below.
  ASSERT_EQ(finish->SaveBinaries(ks::Bstr(dir.Wide() + u"/")), S_OK);
  // Field5 goes into the file without an infix, which is why "5" is expected among the absent
  // ones.
  for (const char* written : {"", "1", "4", "L"}) EXPECT_TRUE(Exists(dir.File(Name(*finish, written)))) << written;
  for (const char* absent : {"2", "3", "5", "6"}) EXPECT_FALSE(Exists(dir.File(Name(*finish, absent)))) << absent;

  // An outside reader takes each file; the drawn size is the file's size.
  for (const auto& [infix, cell] : {std::pair{"1", KS_SurfaceFinish::kField1Cell},
                                    std::pair{"4", KS_SurfaceFinish::kField4Cell},
                                    std::pair{"L", KS_SurfaceFinish::kLayCell}}) {
    const std::string file = dir.File(Name(*finish, infix));
    const std::string command = "/usr/bin/python3 -c \"from PIL import Image; im = Image.open('" + file +
                                "'); print(im.size[0], im.size[1], im.mode)\"";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char line[64] = {};
    // The line must be read before pclose, which ends the pipe and waits for the reader to exit.
    const bool read = fgets(line, sizeof line, pipe) != nullptr;
    EXPECT_EQ(pclose(pipe), 0) << file;
    ASSERT_TRUE(read) << file;
    const auto& drawn = finish->Extra(cell);
    // The reader's print ends its line with a newline and fgets keeps it, so the expected text has
    // one too.
    EXPECT_EQ(std::string(line),
              std::to_string(drawn.ImageWidth()) + " " + std::to_string(drawn.ImageHeight()) + " RGBA\n")
        << infix;
  }

  // A copy read from the XML loads its cells from the files and keeps them.
  auto copy = ks::MakeComObject<KS_SurfaceFinish>();
  {
    // The copy reads the finish's markup before it looks for images, because the file names carry
    // the id.
    IDispatch* slot = nullptr;
    ASSERT_EQ(finish->GetMSXMLFragment(&slot), S_OK);
    ASSERT_EQ(copy->LoadFromMSXML(slot), S_OK);
    // The fragment comes with a reference that the caller must give back. The release goes through
    // IUnknown, whose methods come first in every COM vtable.
    reinterpret_cast<IUnknown*>(slot)->Release();
  }
  ASSERT_EQ(copy->LoadBinaries(ks::Bstr(dir.Wide())), S_OK);
  // Pixels are compared whole, so saving and loading must lose nothing.
  for (auto cell : {KS_SurfaceFinish::kField1Cell, KS_SurfaceFinish::kField4Cell, KS_SurfaceFinish::kLayCell})
    EXPECT_EQ(copy->Extra(cell).Pixels(), finish->Extra(cell).Pixels()) << cell;
  EXPECT_FALSE(copy->Extra(KS_SurfaceFinish::kField2Cell).HasPixels());
  EXPECT_EQ(copy->FirstCell()->Pixels(), finish->FirstCell()->Pixels()) << "Field5 is the base's image";
}

TEST_F(SurfaceFinishImagesTest, ExtraImagesLoadFromADocumentsStorage) {
  auto finish = ks::MakeComObject<KS_SurfaceFinish>();
  PutField(*finish, 6, Text({u"0.8"}, 3.5).Get());
  // Without a lay there is no "L" file, so the two files copied below are the whole set this
  // finish needs.
  finish->put_LayType(NoSpecifiedLay);
  LayOut(*finish);
  ASSERT_EQ(finish->SaveBinaries(ks::Bstr(dir.Wide() + u"/")), S_OK);
  ks::ComPtr<IStorage> storage;
  ASSERT_EQ(ks::CreateMemoryStorage(storage.Put()), S_OK);
  // The base's image is expected on disk even though Field5 is not set in this test.
  for (const char* infix : {"", "6"}) {
    FILE* in = std::fopen(dir.File(Name(*finish, infix)).c_str(), "rb");
    ASSERT_TRUE(in) << infix;
    std::vector<char> bytes(1 << 20);
    const size_t n = std::fread(bytes.data(), 1, bytes.size(), in);
    std::fclose(in);
    ks::ComPtr<IStream> stream;
    // The stream is named with the document name, then _PMI, a backslash and the file name. The
    // load below is given only "part", so the rest of that prefix is added by the finish.
    const ks::wstring name = u"part_PMI\\" + ks::ToUtf16(Name(*finish, infix));
    ASSERT_EQ(storage->CreateStream(name.c_str(), STGM_CREATE | STGM_READWRITE, 0, 0, stream.Put()), S_OK);
    stream->Write(bytes.data(), ULONG(n), nullptr);
  }
  auto copy = ks::MakeComObject<KS_SurfaceFinish>();
  {
    IDispatch* slot = nullptr;
    ASSERT_EQ(finish->GetMSXMLFragment(&slot), S_OK);
    ASSERT_EQ(copy->LoadFromMSXML(slot), S_OK);
    reinterpret_cast<IUnknown*>(slot)->Release();
  }
  ASSERT_EQ(copy->LoadBinariesFromStorage(storage.Get(), ks::Bstr(u"part")), S_OK);
  EXPECT_EQ(copy->Extra(KS_SurfaceFinish::kField6Cell).Pixels(), finish->Extra(KS_SurfaceFinish::kField6Cell).Pixels());
}

// ---- the symbol through the real renderer ----


class SurfaceFinishRender : public pmi_test::ComTest {
 protected:
  // A fatal failure here keeps the test body from running, so the tests may use the renderer
  // without testing it again.
  void SetUp() override {
    ASSERT_TRUE(host_.Start());
    ks::ComPtr<IDispatch> graphics;
    host_.control->get_KSGraphics(graphics.Put());
    ASSERT_TRUE(graphics);
    graphics->QueryInterface(ks::IidOf<IKSGraphics>(), renderer_.PutVoid());
    ASSERT_TRUE(renderer_);
    // A plane scale of 0.1 makes the symbol ten times its size: r ≈ 43 window pixels.
    plane_->SetScaleFactor(0.1);
  }
  // The renderer is let go while the control that handed it out is still running.
  void TearDown() override { renderer_.Reset(); }

  std::vector<uint8_t> Frame(pmi::KS_Annotation& annotation) {
    return pmi_test::RedFrame(renderer_.Get(), annotation, ControlHost::kWidth, ControlHost::kHeight, true);
  }
  // Whether some red shows within 2 pixels of p (y up).
  static bool Lit(const std::vector<uint8_t>& frame, const Point& p) {
    // Covers up to 5 × 5 pixels, clipped to the frame: p at (160.7, 60.2) looks at x 158 to 162
    // and y 58 to 62. Red is the first of the three bytes of a pixel, and row 0 is the bottom row,
    // so y needs no flip.
    int peak = 0;
    for (int y = std::max(int(p.y) - 2, 0); y <= std::min(int(p.y) + 2, ControlHost::kHeight - 1); ++y)
      for (int x = std::max(int(p.x) - 2, 0); x <= std::min(int(p.x) + 2, ControlHost::kWidth - 1); ++x)
        peak = std::max<int>(peak, frame[(size_t(y) * ControlHost::kWidth + x) * 3]);
    // The background is black, so 60 out of 255 tells a line from nothing while still accepting
    // one whose pixels are only partly covered.
    return peak > 60;
  }

  // Members are destroyed in reverse order, so the host, declared first, goes last.
  pmi_test::ControlHost host_;
  ks::ComPtr<IKSGraphics> renderer_;
  ks::ComPtr<pmi::KS_AnnotationPlane> plane_ = ks::MakeComObject<pmi::KS_AnnotationPlane>();
};

TEST_F(SurfaceFinishRender, TheSymbolIsDrawnInPlaceOfLeaderLines) {
  // The four flags say which optional parts must be lit. The bar belongs to required machining and
  // the inner circle to prohibited machining; the contact area decides the extension bar and the
  // all-around circle independently of that.
  const struct {
    RoughnessType roughness;
    ContactAreaType contact;
    double orientation;
    bool bar, innerCircle, extension, allAround;
  } cases[] = {
      {BasicRoughness, BasicContact, 0, false, false, false, false},
      {MachiningRequired, SurfaceTexture, 90, true, false, true, false},
      {MachiningProhibited, SurfTextureAllSurfAround, 0, false, true, true, true},
      {MachiningProhibited, AllSurfacesAround, 90, false, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "roughness " << c.roughness << " contact " << c.contact << " orientation "
                                    << c.orientation);
    auto finish = ks::MakeComObject<KS_SurfaceFinish>();
    // No lay and no fields are set, so no character can light a probe that is meant for a line.
    finish->put_LayType(NoSpecifiedLay);
    finish->put_RoughnessType(c.roughness);
    finish->put_ContactAreaType(c.contact);
    finish->put_Orientation(c.orientation);
    finish->put_Position({160, 60, 0});
    finish->put_AnnotationPlane(plane_.Get());
    // A leader is kept but not drawn.
    ks::ComPtr<IKS_Leaders> leaders;
    finish->get_Leaders(leaders.Put());
    auto leader = ks::MakeComObject<pmi::KS_Leader>();
    // The leader would run level from x = 250 to 310 at y = 20; its midpoint (280, 20) is the
    // point that must stay dark at the end.
    _KS_PointStruct points[] = {{250, 20, 0}, {310, 20, 0}};
    leader->AddLeader(points, 2);
    leaders->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_Leader*>(leader.Get()))));
    finish->SetOrbisLink(host_.control.Get());
    ASSERT_EQ(finish->InitializeRendering({160, 60, 0}, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop), S_OK);
    // At the plane scale of 0.1 the unit is 43.4 pixels. The probes below are a few pixels wide,
    // so a much smaller symbol would let them overlap.
    ASSERT_GT(finish->Unit(), 40.0f);
    const auto frame = Frame(*finish);
    const Point v = finish->V(), s = finish->S(), p = finish->P();
    const double r = finish->Unit(), q = finish->QuarterUnit();
    // Each leg is divided by its own length, so the two unit vectors add up to the direction
    // midway between them: (0, 1) at orientation 0 and (-1, 0) at 90.
    const Vector up = pmi::NormalizedOrZero((s - v) / r + (p - v) / (2.5 * r));  // the legs' bisector
    EXPECT_TRUE(Lit(frame, v + (p - v) * 0.5)) << "the long leg";
    EXPECT_TRUE(Lit(frame, v + (s - v) * 0.5)) << "the short leg";
    EXPECT_EQ(Lit(frame, s + (finish->C() - s) * 0.5), c.bar) << "the closing bar";
    // This probe is r/2 + q, about 32.6 pixels from the vertex. The closing bar crosses the same
    // direction at 0.866 r, about 37.6, so the 2 pixel window does not mistake one for the other.
    EXPECT_EQ(Lit(frame, v + up * (r / 2 + q)), c.innerCircle) << "the circle inside the V";
    EXPECT_EQ(Lit(frame, p + (finish->B() - p) * 0.5), c.extension) << "the extension bar";
    EXPECT_EQ(Lit(frame, p + up * q), c.allAround) << "the all-around circle";
    EXPECT_FALSE(Lit(frame, {280, 20, 0})) << "no leader line";
    // The fixture's plane is shared by all cases, so each finish lets go of it before the next one
    // is made.
    finish->put_AnnotationPlane(nullptr);
  }
}

}  // namespace
