// The PMI document of a 3D space through the importer model: planes with
// part links, views and scale factors, and their notes, written by
// GetPMIMSXMLFragment and read by AddPMIFromMSXML into a new space give the
// same text, in memory and through a file; every document written is valid
// for the format's grammar (tests/data/pmi.rng, checked by xmllint).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "import/sdk3d/sdk3d_ids.h"
#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/com/variant.h"
#include "pmi/pmi_ids.h"
#include "pmi/src/annotations/ks_leader.h"
#include "pmi/src/kinds/ks_datum.h"
#include "pmi/src/kinds/ks_dimension.h"
#include "pmi/src/kinds/ks_feature_control_frame.h"
#include "pmi/src/kinds/ks_surface_finish.h"
#include "pmi/tests/control_host.h"
#include "pmi/tests/note_fixture.h"
#include "pmi/tests/pmi_xml_fixture.h"
#include "testing/scratch_folder.h"
#include "testing/test_data_dir.h"

namespace {

using pmi_test::AsSlot;
using pmi_test::ParseElement;

// Fixture for the round trips. A test builds a space, links it with SetUp(space) and takes its
// markup with Fragment as the reference. It then reads that markup into a NewSpace, links the copy
// to the same control and compares the two strings whole. Both spaces have to be linked the same
// way before Fragment is called, or the comparison is not like with like.
class PmiXml : public pmi_test::ComTest {
 protected:
  // Two views are made and only the second one's id is kept. Planes tied to topView must therefore
  // be written as "Top"; a writer that took the control's first view would write "Front" and fail
  // the search in the round trip test.
  void SetUp() override {
    ASSERT_TRUE(host.Start());
    LONG id = -1;
    ASSERT_EQ(host.control->NewViewXMLText(ks::Bstr(u"<ks:PSTATE xmlns:ks='urn:k' ID='Front'/>"), &id), S_OK);
    ASSERT_EQ(host.control->NewViewXMLText(ks::Bstr(u"<ks:PSTATE xmlns:ks='urn:k' ID='Top'/>"), &topView), S_OK);
  }

  static ks::ComPtr<IKS_3DSpace> NewSpace() {
    ks::ComPtr<IKS_3DSpace> space;
    // EXPECT, not ASSERT: the ASSERT macros return without a value and so cannot stand in a
    // function that returns one.
    EXPECT_EQ(CoCreateInstance(CLSID_KS_3DSpace, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_3DSpace>(),
                               space.PutVoid()),
              S_OK);
    return space;
  }
  static ks::ComPtr<IKS_AnnotationPlanes> PlanesOf(IKS_3DSpace* space) {
    ks::ComPtr<IKS_AnnotationPlanes> planes;
    EXPECT_EQ(space->get_AnnotationPlanes(planes.Put()), S_OK);
    return planes;
  }
  // Links every plane to the control and lays the notes out.
  void SetUp(IKS_3DSpace* space) {
    // A failed ASSERT leaves only this helper. The calling test runs on and compares text from a
    // space that was not linked.
    ASSERT_EQ(PlanesOf(space)->InitializePMIData(host.control.Get(), nullptr), S_OK);
  }
  // Makes a plane, gives it its geometry and scale, and only then adds it to the space. The two
  // vectors are fixed, so planes from here differ only in origin and scale. The caller may go on
  // changing the returned plane: Sample sets its view and visibility afterwards and expects the
  // view in the markup.
  static ks::ComPtr<IKS_AnnotationPlane> AddPlane(IKS_3DSpace* space, _KS_PointStruct origin, double scale) {
    ks::ComPtr<IKS_AnnotationPlane> plane;
    EXPECT_EQ(CoCreateInstance(CLSID_KS_AnnotationPlane, nullptr, CLSCTX_INPROC_SERVER,
                               ks::IidOf<IKS_AnnotationPlane>(), plane.PutVoid()),
              S_OK);
    // Geometry and scale are set through the private interface; the public pointer is the one
    // handed back to the caller.
    auto inner = plane.As<IKS_AnnotationPlanePrivate>();
    inner->CreatePlane(origin, {1, 0, 0}, {0, 1, 0});
    inner->SetScaleFactor(scale);
    PlanesOf(space)->Add(ks::Variant(static_cast<IUnknown*>(plane.Get())));
    return plane;
  }
  // Each note carries two entries, the given text and a fixed second line, so notes with more than
  // one entry are part of the round trip.
  static void AddNote(IKS_AnnotationPlane* plane, const std::u16string& text, _KS_PointStruct at) {
    auto note = pmi_test::MakeNote({text, u"second line"}, PMIRectangleFrame);
    note->put_Position(at);
    ks::ComPtr<IKS_Annotations> list;
    plane->get_Annotations(list.Put());
    ASSERT_EQ(list->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_Note*>(note.Get()))), plane), S_OK);
  }
  // TakeMarkup releases the slot, so nothing is left to free here. A null slot comes back as an
  // empty string.
  static std::string Fragment(IKS_3DSpace* space) {
    IDispatch* slot = nullptr;
    EXPECT_EQ(space->GetPMIMSXMLFragment(&slot), S_OK);
    return pmi_test::TakeMarkup(slot);
  }
  // A space with two planes, one on a part and tied to a view, and three notes.
  ks::ComPtr<IKS_3DSpace> Sample() {
    auto space = NewSpace();
    space->put_Name(ks::Bstr(u"Bracket"));
    // The two planes differ on purpose: this one has scale 2.0, a geometry proxy and a view, the
    // other has scale 0.25, neither link, and is hidden.
    auto onPart = AddPlane(space.Get(), {0, 0, 0}, 2.0);
    auto proxy = ks::ComPtr<IKS_GeoProxy>();
    CoCreateInstance(CLSID_KS_GeoProxy, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_GeoProxy>(), proxy.PutVoid());
    proxy->PutSGGeometryID(ks::Bstr(u"{5D7B1C7E-9A3B-4C1D-8E2F-0123456789AB}"), 0);
    onPart.As<IKS_AnnotationPlanePrivate>()->put_GeometryProxy(proxy.Get());
    // The view is set by the control's id but appears in the document by name, as ORBISVIEW="Top".
    onPart->put_AssociatedView(topView);
    // The note texts cover a character outside ASCII and the markup characters, which have to be
    // escaped on writing and restored on reading.
    AddNote(onPart.Get(), u"\u00D8 12 H7", {1, 2.5, -3});
    AddNote(onPart.Get(), u"<&> \"quoted\"", {20, 0, 0});
    auto loose = AddPlane(space.Get(), {0, 0, 50}, 0.25);
    loose->put_Visible(VARIANT_FALSE);
    AddNote(loose.Get(), u"Break edges", {0, 0, 50});
    // Linking comes last because it also lays out the notes, which must already be on their
    // planes.
    SetUp(space.Get());
    return space;
  }
  bool Validates(const std::string& xml) {
    const std::string file = dir.File("pmi.xml");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before xmllint opens it. A second call in the same test overwrites the file.
    std::ofstream(file) << xml;
    // The single quotes keep paths with spaces together. The error stream is redirected after the
    // output, so both end up in the report file.
    const std::string command = "xmllint --noout --relaxng '" + std::string(KESTRANE_TEST_DATA_DIR) + "/pmi.rng' '" +
                                file + "' > '" + dir.File("xmllint.txt") + "' 2>&1";
    // Any non-zero status counts as invalid, including the shell's own when xmllint cannot be run.
    const bool ok = std::system(command.c_str()) == 0;
    if (!ok) {
      std::ifstream report(dir.File("xmllint.txt"));
      // The report is added as a failure of its own, so a bad document shows xmllint's messages
      // besides the caller's failed EXPECT_TRUE.
      ADD_FAILURE() << std::string(std::istreambuf_iterator<char>(report), {});
    }
    return ok;
  }

  pmi_test::ControlHost host;
  LONG topView = -1;
  ks::testing::ScratchFolder dir;
};

TEST_F(PmiXml, ASpaceReadsBackIntoTheSameTextInMemoryAndThroughAFile) {
  auto space = Sample();
  const std::string first = Fragment(space.Get());
  EXPECT_NE(first.find(R"(ORBISVIEW="Top")"), std::string::npos) << first;
  EXPECT_NE(first.find("<PARTLINK GUID=\"{5D7B1C7E-9A3B-4C1D-8E2F-0123456789AB}\""), std::string::npos);
  EXPECT_NE(first.find(">Break edges</RTFFRAGMENT>"), std::string::npos);
  EXPECT_NE(first.find("&lt;&amp;&gt;"), std::string::npos);
  EXPECT_TRUE(Validates(first));

  // In memory, straight from the writer's element, which reading parses:
  // its tree then serialises to the very text the writer wrote.
  auto copy = NewSpace();
  IDispatch* slot = nullptr;
  ASSERT_EQ(space->GetPMIMSXMLFragment(&slot), S_OK);
  ASSERT_EQ(copy->AddPMIFromMSXML(slot), S_OK);
  // The slot is serialised after the copy has read it, which shows that reading leaves the
  // element's text unchanged. TakeMarkup also releases the slot, so it must not be used below.
  EXPECT_EQ(pmi_test::TakeMarkup(slot), first);
  SetUp(copy.Get());
  EXPECT_EQ(Fragment(copy.Get()), first);

  // Through a file, read with and without its white space.
  for (bool keep : {true, false}) {
    auto element = ParseElement(first, keep);
    auto again = NewSpace();
    ASSERT_EQ(again->AddPMIFromMSXML(AsSlot(element.Get())), S_OK);
    SetUp(again.Get());
    EXPECT_EQ(Fragment(again.Get()), first) << "white space kept: " << keep;
  }
}

TEST_F(PmiXml, DatumsAndFramesReadBackIntoTheSameText) {
  auto space = NewSpace();
  space->put_Name(ks::Bstr(u"Datums"));
  auto plane = AddPlane(space.Get(), {0, 0, 0}, 1.0);
  ks::ComPtr<IKS_Annotations> list;
  plane->get_Annotations(list.Put());
  // Takes IUnknown so that one lambda serves datums and frames; callers first cast to the object's
  // own interface to say which IUnknown they pass.
  auto add = [&](IUnknown* annotation) { ASSERT_EQ(list->Add(ks::Variant(annotation), plane.Get()), S_OK); };
  auto datum = ks::MakeComObject<pmi::KS_Datum>();
  datum->put_DatumType(TargetDatum);
  datum->put_Target(TargetDiameter);
  // The temporary text drops its reference at the end of the statement, so the datum must keep its
  // own hold on it until the fragment is written.
  datum->put_UpText(pmi_test::MakeText({u"10"}).Get());
  datum->put_DownText(pmi_test::MakeText({u"A1"}).Get());
  add(static_cast<IKS_Datum*>(datum.Get()));
  auto reference = ks::MakeComObject<pmi::KS_Datum>();
  reference->put_DatumType(ReferenceDatum);
  reference->put_UpText(pmi_test::MakeText({u"B"}).Get());
  add(static_cast<IKS_Datum*>(reference.Get()));
  auto frame = ks::MakeComObject<pmi::KS_FeatureControlFrame>();
  frame->put_AboveText(pmi_test::MakeText({u"2X"}).Get());
  int row = 0;
  // AddRow stores the new row's index in row, and the setters below address that row until the
  // next AddRow overwrites it.
  frame->AddRow(&row);
  frame->put_type(row, FCFPosition);
  frame->put_ValueType(row, FCFDiameter);
  frame->put_Value(row, pmi_test::MakeText({u"0.05"}).Get());
  frame->put_Modifier(row, FCFMODMax);
  frame->put_PrimaryRefDat(row, pmi_test::MakeText({u"A"}).Get());
  frame->put_SecondaryRefDat(row, pmi_test::MakeText({u"B"}).Get());
  // The row's modifier is Max and this one is Min, while the primary reference has none, so a
  // reader that mixed them up would change the text.
  frame->put_SecondaryRefMod(row, FCFMODMin);
  frame->AddRow(&row);
  // The second row gets a type and nothing else, the case where value, modifier and references are
  // all absent.
  frame->put_type(row, FCFFlatness);
  add(static_cast<IKS_FeatureControlFrame*>(frame.Get()));
  SetUp(space.Get());
  const std::string first = Fragment(space.Get());
  EXPECT_NE(first.find(R"(TYPE="DATUM")"), std::string::npos) << first;
  EXPECT_NE(first.find(R"(<ROW TYPE="Position" VALUETYPE="Diameter" MODIFIER="MAX">)"), std::string::npos) << first;
  EXPECT_TRUE(Validates(first));
  auto element = ParseElement(first);
  auto again = NewSpace();
  ASSERT_EQ(again->AddPMIFromMSXML(AsSlot(element.Get())), S_OK);
  SetUp(again.Get());
  EXPECT_EQ(Fragment(again.Get()), first);
}

TEST_F(PmiXml, DimensionsReadBackIntoTheSameText) {
  auto space = NewSpace();
  space->put_Name(ks::Bstr(u"Dimensions"));
  auto plane = AddPlane(space.Get(), {0, 0, 0}, 1.0);
  ks::ComPtr<IKS_Annotations> list;
  plane->get_Annotations(list.Put());
  auto dimension = [&](DimensionType type, std::vector<std::vector<_KS_PointStruct>> leaders) {
    auto made = ks::MakeComObject<pmi::KS_Dimension>();
    made->put_type(type);
    made->put_Value(type == DimTypeAngle ? 0.5 : 12.5);
    made->put_Orientation(DimParallel);
    // The two extremities differ in every member, so swapping them on reading would show in the
    // text.
    made->put_ExtremityData1({VARIANT_TRUE, 1.0, 2.0});
    made->put_ExtremityData2({VARIANT_FALSE, 0.5, 1.5});
    // The braces zero the members that are not set here.
    DimValueData data{};
    data.accuracy = 2;
    made->put_MainValueData(data);
    ks::ComPtr<IKS_Leaders> collection;
    made->get_Leaders(collection.Put());
    for (auto& points : leaders) {
      auto leader = ks::MakeComObject<pmi::KS_Leader>();
      leader->AddLeader(points.data(), int(points.size()));
      collection->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_Leader*>(leader.Get()))));
    }
    ASSERT_EQ(list->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_Dimension*>(made.Get()))), plane.Get()),
              S_OK);
  };
  // Two leaders of two points each, 10 apart in x. The value 12.5 is put separately and not taken
  // from these points.
  dimension(DimTypeDistance, {{{0, 0, 0}, {0, -5, 0}}, {{10, 0, 0}, {10, -5, 0}}});
  // Three leaders: a single point at the origin, passed with a count of 1, then two lines from it
  // along x and y.
  dimension(DimTypeAngle, {{{0, 0, 0}}, {{0, 0, 0}, {10, 0, 0}}, {{0, 0, 0}, {0, 10, 0}}});
  SetUp(space.Get());
  const std::string first = Fragment(space.Get());
  EXPECT_NE(first.find(R"(TYPE="DIMENSION")"), std::string::npos) << first;
  EXPECT_NE(first.find(R"(DIMTYPE="Angle")"), std::string::npos) << first;
  EXPECT_TRUE(Validates(first));
  auto element = ParseElement(first);
  auto again = NewSpace();
  ASSERT_EQ(again->AddPMIFromMSXML(AsSlot(element.Get())), S_OK);
  SetUp(again.Get());
  EXPECT_EQ(Fragment(again.Get()), first);
}

TEST_F(PmiXml, AnEmptySpaceAndAPlaneWithoutAnnotationsAreValid) {
  auto space = NewSpace();
  // Neither document in this test comes from a linked space: writing must work without
  // InitializePMIData.
  EXPECT_TRUE(Validates(Fragment(space.Get())));
  AddPlane(space.Get(), {1, 2, 3}, 1.0);
  const std::string xml = Fragment(space.Get());
  EXPECT_EQ(xml.find("ORBISVIEW"), std::string::npos) << "no control link: no view";
  EXPECT_TRUE(Validates(xml));
}

// Surface finishes with every field and enumeration written, and a leader
// that is kept though not drawn.
using SurfaceFinishDocument = PmiXml;

TEST_F(SurfaceFinishDocument, SurfaceFinishesReadBackIntoTheSameText) {
  auto space = NewSpace();
  space->put_Name(ks::Bstr(u"Finishes"));
  auto plane = AddPlane(space.Get(), {0, 0, 0}, 1.0);
  ks::ComPtr<IKS_Annotations> list;
  plane->get_Annotations(list.Put());
  // The last row holds a lay value of 99, cast from a plain number. It is expected in the markup
  // as LAY="None", and the copy read from that must write "None" again.
  const struct {
    LayType lay;
    RoughnessType roughness;
    ContactAreaType contact;
  } kinds[] = {{PerpendicularLay, MachiningRequired, SurfTextureAllSurfAround},
               {NoSpecifiedLay, MachiningProhibited, AllSurfacesAround},
               {LayType(99), BasicRoughness, SurfaceTexture}};
  double x = 0;
  for (const auto& kind : kinds) {
    auto finish = ks::MakeComObject<pmi::KS_SurfaceFinish>();
    finish->put_LayType(kind.lay);
    finish->put_RoughnessType(kind.roughness);
    finish->put_ContactAreaType(kind.contact);
    finish->put_Position({x, 0, 0});
    finish->put_Orientation(30);
    // x moves on before the leader is built: the first finish sits at 0 and its leader runs from
    // 40 to 50.
    x += 40;
    IKS_SurfaceFinish& face = *finish;
    face.put_Field1(pmi_test::MakeText({u"Ra 1.6"}).Get());
    // A text of one space is where the white space setting matters: a parser that does not
    // preserve white space may drop it, yet both passes of the loop below must give the same
    // document.
    face.put_Field2(pmi_test::MakeText({u" "}).Get());
    face.put_Field5(pmi_test::MakeText({u"milled", u"\u00B1 0.1"}).Get());
    face.put_Field6(pmi_test::MakeText({u"0.8"}).Get());
    ks::ComPtr<IKS_Leaders> leaders;
    finish->get_Leaders(leaders.Put());
    auto leader = ks::MakeComObject<pmi::KS_Leader>();
    _KS_PointStruct points[] = {{x, 0, 0}, {x + 10, -5, 0}};
    leader->AddLeader(points, 2);
    leaders->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_Leader*>(leader.Get()))));
    ASSERT_EQ(list->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_SurfaceFinish*>(finish.Get()))),
                        plane.Get()),
              S_OK);
  }
  SetUp(space.Get());
  const std::string first = Fragment(space.Get());
  EXPECT_NE(first.find(R"(TYPE="SURFACEFINISH")"), std::string::npos) << first;
  EXPECT_NE(first.find(R"(LAY="None" ROUGHNESS="Basic" CONTACTAREA="SurfaceTexture")"), std::string::npos) << first;
  EXPECT_NE(first.find("<POINT>"), std::string::npos) << "the leaders are written";
  EXPECT_TRUE(Validates(first));
  for (bool keep : {true, false}) {
    auto element = ParseElement(first, keep);
    auto again = NewSpace();
    ASSERT_EQ(again->AddPMIFromMSXML(AsSlot(element.Get())), S_OK);
    SetUp(again.Get());
    EXPECT_EQ(Fragment(again.Get()), first) << "white space kept: " << keep;
  }
}

}  // namespace
