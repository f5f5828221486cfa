// The scene's cross section: the walk's side and edge rules, the plane
// frame, the profile's length and its point pick.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kernel/src/sections/vantre_section_walk.h"
#include "kernel/tests/mesh_scene_fixture.h"
#include "platform/gdi/emf_reader.h"
#include "testing/file_bytes.h"
#include "testing/outside_readers.h"
#include "testing/scratch_folder.h"

namespace {

// An open cylinder of radius r around z from z = 0 to z = h, n sides.
std::vector<Triangle> Cylinder(int n, float r, float h) {
  // The wall is open at both ends, with no cap triangles, so a cut across z gives the outline of
  // the wall and nothing else.
  std::vector<Triangle> out;
  for (int i = 0; i < n; ++i) {
    const double a0 = 2 * std::numbers::pi * i / n, a1 = 2 * std::numbers::pi * (i + 1) / n;
    const float x0 = float(r * std::cos(a0)), y0 = float(r * std::sin(a0));
    const float x1 = float(r * std::cos(a1)), y1 = float(r * std::sin(a1));
    // Each side is a quad split by the diagonal from the bottom at a0 to the top at a1. A cut
    // strictly between z = 0 and z = h therefore crosses both triangles and gives two segments per
    // side.
    out.push_back({x0, y0, 0, x1, y1, 0, x1, y1, h});
    out.push_back({x0, y0, 0, x1, y1, h, x0, y0, h});
  }
  return out;
}

// The two triangles share the diagonal from (0, 0) to (1, 1). A cut at x = 0.5 meets the first
// from y = 0 to 0.5 and the second from 0.5 to 1, so a length of 1 is the sum of two pieces.
const std::vector<Triangle> kUnitSquare = {{0, 0, 0, 1, 0, 0, 1, 1, 0}, {0, 0, 0, 1, 1, 0, 0, 1, 0}};

// The helpers expect err to be 1, which these calls give on success. A test that wants another
// code has to make the call itself.
class SectionTest : public MeshSceneTest {
 protected:
  // ASSERT_EQ returns from this helper only: after a failed call the failure is recorded but the
  // calling test goes on.
  void SetPlane(const ks::wstring& node, std::array<float, 3> point, std::array<float, 3> normal) {
    int err = 0;
    sg->SetCrossSectionPlane(ks::Bstr(node), point.data(), normal.data(), &err);
    ASSERT_EQ(err, 1);
  }
  float Length(const ks::wstring& node) {
    // -1 is no length, so an output left unwritten cannot pass for the zero that several checks
    // expect. The checks below are EXPECT because ASSERT needs a function that returns void.
    float len = -1;
    int err = 0;
    EXPECT_EQ(sg->GetCrossSectionLength(ks::Bstr(node), &len, &err), S_OK);
    EXPECT_EQ(err, 1);
    return len;
  }
};

// In each row the expected v is the first axis on which the normal is zero, and u x v is the
// normal at length 1: (0, -1, 0) x (1, 0, 0) = (0, 0, 1). The third normal has length 2, so that
// row also shows that the axes come out at unit length.
TEST(SectionFrame, AxesFollowTheSmallestNormalComponent) {
  struct Case {
    VantreVector n, u, v;
  };
  const Case cases[] = {
      {VantreVector::Point(0, 0, 1), VantreVector::Point(0, -1, 0), VantreVector::Point(1, 0, 0)},
      {VantreVector::Point(1, 0, 0), VantreVector::Point(0, 0, -1), VantreVector::Point(0, 1, 0)},
      {VantreVector::Point(0, 2, 0), VantreVector::Point(0, 0, 1), VantreVector::Point(1, 0, 0)},
  };
  for (const Case& c : cases) {
    // The origin (1, 2, 3) has no effect on the axes; it only counts when a point is turned into
    // plane coordinates, as at the end of this test.
    const VantreSectionFrame frame(VantreVector::Point(1, 2, 3), c.n);
    EXPECT_NEAR(frame.u().x, c.u.x, 1e-6);
    EXPECT_NEAR(frame.u().y, c.u.y, 1e-6);
    EXPECT_NEAR(frame.u().z, c.u.z, 1e-6);
    EXPECT_NEAR(frame.v().x, c.v.x, 1e-6);
    EXPECT_NEAR(frame.v().y, c.v.y, 1e-6);
    EXPECT_NEAR(frame.v().z, c.v.z, 1e-6);
  }
  // Normal along z: (x, y, z) lies at (-(y - O.y), x - O.x).
  float u = 0, v = 0;
  VantreSectionFrame(VantreVector::Point(1, 2, 3), VantreVector::Point(0, 0, 1))
      .PlaneCoordinates(VantreVector::Point(5, 7, 9), u, v);
  // 7 - 2 = 5, negated, is the first coordinate and 5 - 1 = 4 the second. The distance from the
  // plane, 9 - 3 = 6, drops out.
  EXPECT_FLOAT_EQ(u, -5.0f);
  EXPECT_FLOAT_EQ(v, 4.0f);
}

// A corner exactly on the plane has to be given to one side, and the two rules choose differently:
// strict counts it with the corners below, closed with those above. With the other two corners
// below, strict sees a single side and gives nothing, while closed gives a segment. With the other
// two above it is the reverse.
TEST(SectionWalk, CornersOnThePlaneFollowTheSideRule) {
  VantreNormalTable table;
  struct Case {
    const char* what;
    Triangle t;
    int strictSegments, closedSegments;
    bool strictPoint;  // the strict segment has length 0
  };
  // Plane z = 0.
  const Case cases[] = {
      {"one corner on, two below", {0, 0, 0, 1, 0, -1, 0, 1, -1}, 0, 1, false},
      {"one corner on, two above", {0, 0, 0, 1, 0, 1, 0, 1, 1}, 1, 0, true},
      {"straddling", {0, 0, -1, 1, 0, 1, 0, 1, 1}, 1, 1, false},
      {"all below", {0, 0, -1, 1, 0, -1, 0, 1, -2}, 0, 0, false},
  };
  // Only the normal is set; the rows rely on the plane's defaults to make it pass through the
  // origin.
  VantreMeshPlane plane;
  plane.n = VantreVector::Point(0, 0, 1);
  for (const Case& c : cases) {
    VantreTriMeshData mesh(&table);
    mesh.BeginMesh();
    mesh.AddTriangle3P(c.t.data());
    mesh.Finish(1e-6f);
    int strict = 0, closed = 0;
    // -1 stays if the strict walk never calls back, so a row with strictPoint set cannot pass
    // without a segment.
    double strictLength = -1;
    vantre::WalkSection(mesh, plane, VantreSectionSide::kStrict, VantreSectionEdges::kNormalized,
                        [&](const VantreMeshVector& a, const VantreMeshVector& b) {
                          ++strict;
                          strictLength = VantreMeshVector::Distance(a, b);
                        });
    vantre::WalkSection(mesh, plane, VantreSectionSide::kClosed, VantreSectionEdges::kPlain,
                        [&](const VantreMeshVector&, const VantreMeshVector&) { ++closed; });
    EXPECT_EQ(strict, c.strictSegments) << c.what;
    EXPECT_EQ(closed, c.closedSegments) << c.what;
    // Both cut edges start at the corner on the plane and meet the plane right there, so the two
    // ends of the segment coincide.
    if (c.strictPoint) {
      EXPECT_NEAR(strictLength, 0.0, 1e-6) << c.what;
    }
  }
}

TEST_F(SectionTest, LengthOfTheProfileNeedsTheSectionOnAndFollowsTheInstance) {
  const ks::wstring square = MeshInstance(kUnitSquare);
  SetPlane(square, {0.5f, 0, 0}, {1, 0, 0});
  EXPECT_EQ(Length(square), 0.0f);  // section off
  sg->EnableSceneCrossSection(VARIANT_TRUE);
  EXPECT_NEAR(Length(square), 1.0f, 1e-6);
  int err = 0;
  // A move in y and z runs along the plane x = 0.5, so neither the cut nor its length changes.
  sg->Translate(ks::Bstr(square), 0, 3, 4, &err);
  EXPECT_NEAR(Length(square), 1.0f, 1e-6);
  sg->Scale(ks::Bstr(square), 2, 2, 2, &err);
  SetPlane(square, {7, 0, 0}, {1, 0, 0});
  EXPECT_NEAR(Length(u"0"), 0.0f, 1e-6);  // the scaled square spans x 0..2 only
  // x = 1 is the middle of the scaled square, whose cut has grown from 1 to 2. The length is asked
  // of node 0 this time and still gives the square's profile, the only one in the scene so far.
  SetPlane(square, {1, 0, 0}, {1, 0, 0});
  EXPECT_NEAR(Length(u"0"), 2.0f, 1e-5);
  // Bit 0x800 clear: the section shows but does not measure.
  sg->RemoveEntityRenderMode(ks::Bstr(square), 1, 0x800, &err);
  // Length() still expects err 1 here, so the zero is a valid answer and not a refusal.
  EXPECT_EQ(Length(square), 0.0f);

  const ks::wstring cylinder = MeshInstance(Cylinder(32, 1, 2));
  SetPlane(cylinder, {0, 0, 1}, {0, 0, 1});
  sg->EnableSceneCrossSection(VARIANT_TRUE);
  // The cut is a regular 32-gon of radius 1 with sides of 2 sin(pi / 32), so its length is about
  // 6.2731, a little under the circle's 6.2832.
  EXPECT_NEAR(Length(cylinder), 64 * std::sin(std::numbers::pi / 32), 1e-4);
  float len = 0;
  // Called directly, because Length() would report any err other than 1 as a failure.
  sg->GetCrossSectionLength(ks::Bstr(kMissing), &len, &err);
  EXPECT_EQ(err, -1);
}

TEST_F(SectionTest, PickOfAProfilePointTakesTheNearestEndUnderThePick) {
  const ks::wstring cube = MeshInstance(BoxTriangles({0, 0, 0}, {1, 1, 1}));
  SetPlane(cube, {0.5f, 0.5f, 0.5f}, {0, 0, 1});
  double screen[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // screen = world x, y
  float eye[3] = {0, 0, 10}, view[3] = {0, 0, -1}, point[3] = {9, 9, 9};
  long picked = 7;
  ks::Bstr node;
  int entity = 0, err = 0;
  // picked is set back to 7 before each call, so a 0 afterwards was written by the call. A miss
  // also has to give err 1.
  const auto pick = [&](float x, float y) {
    picked = 7;
    sg->PickCrossSectionPoint(eye, view, screen, x, y, 90.0f, &picked, point, node.Out(), &entity, &err);
    EXPECT_EQ(err, 1);
  };
  pick(1.02f, 0.03f);
  EXPECT_EQ(picked, 0);  // section off
  sg->EnableSceneCrossSection(VARIANT_TRUE);
  // The aim is about 0.036 from the corner (1, 0) of the profile. The answer is the corner itself,
  // at the plane's height of 0.5, and not the aimed position.
  pick(1.02f, 0.03f);
  ASSERT_NE(picked, 0);
  EXPECT_EQ(node.Str(), cube);
  EXPECT_EQ(entity, 1);
  EXPECT_FLOAT_EQ(point[0], 1.0f);
  EXPECT_FLOAT_EQ(point[1], 0.0f);
  EXPECT_FLOAT_EQ(point[2], 0.5f);
  // The side diagonals split the outline, so its segments end at the corners and at the middles of
  // the sides. The nearest of these is 0.5 away.
  pick(0.5f, 0.5f);  // inside the profile, no end point near
  EXPECT_EQ(picked, 0);
  int ignored = 0;
  sg->SetEntityColors(ks::Bstr(cube), 1, 0, 0, 0, 0, 0, 0.005f, 0x20, &ignored);
  // This is the aim that hit the corner before, so the lowered opacity alone makes it miss.
  pick(1.02f, 0.03f);
  EXPECT_EQ(picked, 0);  // almost transparent
}

}  // namespace

namespace {

// Adds a scratch folder for the saved files: the scene gets the wide path to write to, and the
// test reads the bytes back from the same file.
class SectionFileTest : public SectionTest {
 protected:
  std::string SaveXml() {
    VARIANT_BOOL done = VARIANT_FALSE;
    EXPECT_EQ(sg->SaveXSectionXML(ks::Bstr(dir.Wide("x.xml")), &done), S_OK);
    EXPECT_EQ(done, VARIANT_TRUE);
    return ks::testing::FileBytes(dir.File("x.xml"));
  }
  ks::testing::ScratchFolder dir;
};

// The outline of the unit cube cut at z = 0.5: plane coordinates
// (-(y - 0.5), x - 0.5), one segment per cut side triangle.
constexpr const char* kCubeSegments =
    "\t\t<ks:segment>0.50000000 0.50000000 0.50000000 0.00000000</ks:segment>\n"
    "\t\t<ks:segment>0.50000000 -0.50000000 0.50000000 -0.00000003</ks:segment>\n"
    "\t\t<ks:segment>-0.50000000 0.00000000 -0.50000000 -0.50000000</ks:segment>\n"
    "\t\t<ks:segment>-0.50000000 -0.00000003 -0.50000000 0.50000000</ks:segment>\n"
    "\t\t<ks:segment>0.00000000 -0.50000000 0.50000000 -0.50000000</ks:segment>\n"
    "\t\t<ks:segment>0.00000003 -0.50000000 -0.50000000 -0.50000000</ks:segment>\n"
    "\t\t<ks:segment>-0.50000000 0.50000000 0.00000000 0.50000000</ks:segment>\n"
    "\t\t<ks:segment>0.50000000 0.50000000 0.00000003 0.50000000</ks:segment>";

TEST_F(SectionFileTest, XmlHoldsEveryInstanceAndTheCubeSegmentsInThePlaneFrame) {
  const ks::wstring assembly = Assembly(u"0");
  // One instance sits below an assembly and the other directly below node 0, so the export has to
  // go through the tree to list both.
  const ks::wstring cube = MeshInstance(BoxTriangles({0, 0, 0}, {1, 1, 1}), assembly);
  const ks::wstring hidden = MeshInstance(BoxTriangles({0, 0, 0}, {1, 1, 1}));
  for (const auto& node : {cube, hidden}) SetPlane(node, {0.5f, 0.5f, 0.5f}, {0, 0, 1});
  int err = 0;
  // Without bit 0x1000 the instance is still listed in the file, but as an empty element with no
  // segments.
  sg->RemoveEntityRenderMode(ks::Bstr(hidden), 1, 0x1000, &err);
  const std::string xml = SaveXml();  // the scene section need not be on
  const std::string expected = "<ks:xSec xmlns:ks=\"http://www.orvane.com/kestrane\" INFO=\"Vantre\">\n"
                               "\t<ks:xSecPart uid=\"" + ks::ToUtf8(cube) + "\" name=\"No Name\">\n" +
                               kCubeSegments + "</ks:xSecPart>\n"
                               "\t<ks:xSecPart uid=\"" + ks::ToUtf8(hidden) + "\" name=\"No Name\"/>\n"
                               "</ks:xSec>\n";
  // This has to hold before the substr below, which would throw if the root element were not
  // found.
  ASSERT_NE(xml.find("<ks:xSec "), std::string::npos) << xml;
  // The text is compared byte for byte from the root element on. Rounding residue such as
  // -0.00000003 is part of it, so even reordering the float arithmetic of the cut can change the
  // result.
  EXPECT_EQ(xml.substr(xml.find("<ks:xSec ")), expected);

  // A second instance moved along z by 0.25 cuts its cube at 0.25 of its own
  // height: the same square in the same frame.
  sg->Translate(ks::Bstr(hidden), 0, 0, 0.25f, &err);
  sg->ApplyEntityRenderMode(ks::Bstr(hidden), 1, 0x1000, &err);
  // The plane stays where it was set when the instance moves, so the second coordinate, x - 0.5,
  // grows by 2: the first segment goes from 0.5 0.5 0.5 0 to 0.5 2.5 0.5 2.
  sg->Translate(ks::Bstr(cube), 2, 0, 0, &err);
  const std::string moved = SaveXml();
  EXPECT_NE(moved.find("<ks:segment>0.50000000 2.50000000 "), std::string::npos) << moved;  // x shifted by 2
  // The other cube does not give the old text either. It is now cut at a quarter of its height,
  // where the side diagonals are crossed a quarter of the way along and not in the middle, so the
  // segments end at other points.
  EXPECT_EQ(moved.find(kCubeSegments), std::string::npos);

  // done starts as true so that the false has to come from the call. A file that cannot be written
  // is reported through done alone, while the return value stays S_OK.
  VARIANT_BOOL done = VARIANT_TRUE;
  EXPECT_EQ(sg->SaveXSectionXML(ks::Bstr(dir.Wide("no/such/x.xml")), &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
}

TEST_F(SectionFileTest, MetafileDrawsTheSameSegmentsInTheProfileColour) {
  const ks::wstring cube = MeshInstance(BoxTriangles({0, 0, 0}, {1, 1, 1}));
  SetPlane(cube, {0.5f, 0.5f, 0.5f}, {0, 0, 1});
  const auto save = [&] {
    VARIANT_BOOL done = VARIANT_FALSE;
    EXPECT_EQ(sg->SaveXSectionEMF(ks::Bstr(dir.Wide("x.emf")), &done), S_OK);
    EXPECT_EQ(done, VARIANT_TRUE);
    const std::string s = ks::testing::FileBytes(dir.File("x.emf"));
    return std::vector<uint8_t>(s.begin(), s.end());
  };
  // The points are kept in file order, two for each segment: the move to its start and the line to
  // its end.
  struct Drawn {
    std::vector<uint32_t> colours;
    std::vector<std::array<double, 2>> points;
  };
  const auto read = [](const std::vector<uint8_t>& bytes) {
    std::vector<ks::EmfRecord> records;
    std::string error;
    EXPECT_TRUE(ks::ReadEmfRecords(bytes, records, error)) << error;
    Drawn d;
    // Device units: the outline, at most 0.5 from the centre, scaled by 2^15.
    for (const auto& r : records) {
      ks::emf::CreatePen pen;
      ks::emf::PointRecord p;
      if (r.type == ks::emf::kCreatePen && r.As(pen)) d.colours.push_back(pen.pen.colour);
      if ((r.type == ks::emf::kMoveToEx || r.type == ks::emf::kLineTo) && r.As(p))
        d.points.push_back({p.point.x / 32768.0, p.point.y / 32768.0});
    }
    return d;
  };
  const Drawn external = read(save());
  // The list has exactly one entry, so a single pen draws all the segments of the instance.
  EXPECT_EQ(external.colours, std::vector<uint32_t>{0xD7D700});  // COLORREF: red 0, green and blue 215
  // The cube's eight segments give 8 x 2 = 16 points. The check stops the test on failure because
  // the lines below index into the list.
  ASSERT_EQ(external.points.size(), 16u);
  EXPECT_NEAR(external.points[0][0], 0.5, 1e-4);  // the first XML segment, 0.5 0.5 0.5 0
  EXPECT_NEAR(external.points[0][1], 0.5, 1e-4);
  EXPECT_NEAR(external.points[1][1], 0.0, 1e-4);
  int err = 0;
  // With bit 0x10000 set the pen takes the border colour in place of the external one, and there
  // is still just one pen.
  sg->ApplyEntityRenderMode(ks::Bstr(cube), 1, 0x10000, &err);
  EXPECT_EQ(read(save()).colours, std::vector<uint32_t>{0x0202FF});  // Border: red 255, green and blue 2

  // Clearing 0x1000 leaves the metafile valid: save() still expects done to be true, and the
  // records can still be read.
  sg->RemoveEntityRenderMode(ks::Bstr(cube), 1, 0x1000, &err);
  const Drawn hidden = read(save());
  EXPECT_TRUE(hidden.colours.empty());  // no pen for a hidden instance
  VARIANT_BOOL done = VARIANT_TRUE;
  EXPECT_EQ(sg->SaveXSectionEMF(ks::Bstr(dir.Wide("no/such/x.emf")), &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
}

// Outlines of parts in metres and in kilometres are written in device
// units without a world transform, which outside readers draw as emf-play
// does; emf2svg dropped the old 2^-19 transform and drew nothing.
class SectionEmfRange : public SectionFileTest {
 protected:
  // The outline of a cube of `size` cut through its middle, checked in the
  // file and in the outside readers that are installed.
  void CheckCube(float size) {
    const ks::wstring cube = MeshInstance(BoxTriangles({0, 0, 0}, {size, size, size}));
    // The plane goes through the cube's centre, which makes the centre the origin of the outline,
    // so no coordinate is larger than size / 2.
    SetPlane(cube, {size / 2, size / 2, size / 2}, {0, 0, 1});
    VARIANT_BOOL done = VARIANT_FALSE;
    ASSERT_EQ(sg->SaveXSectionEMF(ks::Bstr(dir.Wide("x.emf")), &done), S_OK);
    ASSERT_EQ(done, VARIANT_TRUE);
    const std::string s = ks::testing::FileBytes(dir.File("x.emf"));
    const std::vector<uint8_t> bytes(s.begin(), s.end());
    std::vector<ks::EmfRecord> records;
    std::string error;
    ASSERT_TRUE(ks::ReadEmfRecords(bytes, records, error)) << error;
    int32_t largest = 0;
    for (const auto& r : records) {
      ks::emf::PointRecord p;
      EXPECT_NE(r.type, ks::emf::kSetWorldTransform);
      if ((r.type == ks::emf::kMoveToEx || r.type == ks::emf::kLineTo) && r.As(p))
        largest = std::max({largest, std::abs(p.point.x), std::abs(p.point.y)});
    }
    // The limits are a factor of four apart, so some power of two brings any outline size between
    // them.
    EXPECT_GT(largest, 4096);  // the outline's detail kept
    EXPECT_LE(largest, 16384);
    // The outside readers are optional. Without them the test rests on the record checks above.
    if (ks::testing::HaveTool("emf2svg-conv")) {
      const ks::testing::ReaderRun svg = ks::testing::Emf2Svg(dir.File("x.emf"), dir.File("x.svg"));
      ASSERT_TRUE(svg.ok) << svg.log;
      const std::string text = ks::testing::FileBytes(svg.output);
      EXPECT_NE(text.find("<path"), std::string::npos);
      // Printed with four decimals, a scale of 2^-19, about 0.0000019, becomes 0.0000, and a
      // matrix of such zeros shrinks the whole drawing to nothing.
      EXPECT_EQ(text.find("matrix(0.0000 0.0000 0.0000 0.0000"), std::string::npos) << "a transform emf2svg lost";
    }
    // This only asks that the conversion succeeds; the picture itself is not looked at.
    if (ks::testing::HaveTool("soffice")) {
      const ks::testing::ReaderRun png = ks::testing::OfficeConvert(dir.File("x.emf"), "png", dir.File());
      EXPECT_TRUE(png.ok) << png.log;
    }
  }
};

// The farthest coordinate is 0.001, which has to be scaled up: times 2^23 it is about 8389, inside
// the limits.
TEST_F(SectionEmfRange, AnOutlineInMillimetresOfMetresIsInDeviceUnits) { CheckCube(0.002f); }
// The farthest coordinate is 25000, which has to be scaled down: halved it is 12500, inside the
// limits.
TEST_F(SectionEmfRange, AnOutlineOfKilometresIsInDeviceUnits) { CheckCube(50000.0f); }

TEST_F(SectionFileTest, TheOutlineListHoldsHeaderAndTrailer) {
  // The scene holds a cube but no plane was set for it, and the list stays empty, so the whole
  // file can be compared.
  MeshInstance(BoxTriangles({0, 0, 0}, {1, 1, 1}));
  int err = 0;
  EXPECT_EQ(sg->SaveCrossSection(ks::Bstr(dir.Wide("c.xml")), &err), S_OK);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(ks::testing::FileBytes(dir.File("c.xml")), "<?xml version=\"1.0\" ?>\n<CrossSection>\n</CrossSection>\n");
  // err still holds 1 from the call before, so the 0 has to be written by this one.
  EXPECT_EQ(sg->SaveCrossSection(ks::Bstr(dir.Wide("no/such/c.xml")), &err), S_OK);
  EXPECT_EQ(err, 0);  // not written
}

}  // namespace
