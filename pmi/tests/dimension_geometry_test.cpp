// The dimension's layout from its leaders (extension lines, dimension line,
// outer points, where the text and the arrows sit, the text leader and the
// turn of the text), and its lines, arrow heads and arc drawn through the
// real renderer of a 3D control in a headless host.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "pmi/src/annotations/ks_leader.h"
#include "pmi/src/kinds/ks_dimension.h"
#include "pmi/src/planes/ks_annotation_plane.h"
#include "pmi/tests/control_host.h"
#include "pmi/tests/note_fixture.h"
#include "pmi/tests/red_frame.h"

namespace {

using DimensionGeometry = pmi_test::ComTest;
using pmi::KS_Dimension;
using pmi::Point;
using pmi::Vector;
using Dimension = ks::ComPtr<KS_Dimension>;
using Leader = std::vector<_KS_PointStruct>;

// One dimension described as plain data, so a test states just what it varies. The defaults give a
// regular distance dimension with no blanking or overrun, reversal 0 and a shown value of 1. The
// default position (5, 1, 0) lies over the middle of the line from (0, 0, 0) to (10, 0, 0), which
// puts the text inside. Make passes position to put_Position, and the layout call receives it a
// second time.
struct Case {
  std::vector<Leader> leaders;
  DimensionType type = DimTypeDistance;
  double blanking = 0, overrun = 0;
  short reversal = 0;
  DimensionOrientation orientation = NoOrientation;
  DimLineGraphRep representation = GraphRepRegular;
  _KS_PointStruct position{5, 1, 0};
  double offset = 0;
  TextBoxDispMode textBox = Show;
  double value = 1;
};

// The order of adding matters: a distance takes its ends A and B from leaders 1 and 2, an angle
// its vertex, A and B from leaders 1, 2 and 3. An empty Leader is passed on with a count of 0,
// which the invalid-geometry cases need. A failed ASSERT leaves just this helper, so Make goes on
// without that leader.
void AddLeader(KS_Dimension& dimension, Leader points) {
  ks::ComPtr<IKS_Leaders> leaders;
  dimension.get_Leaders(leaders.Put());
  ASSERT_TRUE(leaders);
  auto leader = ks::MakeComObject<pmi::KS_Leader>();
  leader->AddLeader(points.data(), int(points.size()));
  ASSERT_EQ(leaders->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_Leader*>(leader.Get())))), S_OK);
}

// Both extremities get the same blanking and overrun, so a Case can't describe two different ends.
// Nothing is laid out here: LaidOut or the drawing fixture's Place does that through
// InitializeRendering, and the tests read Layout and FirstCell after it.
Dimension Make(const Case& s) {
  Dimension dimension = ks::MakeComObject<KS_Dimension>();
  for (const Leader& leader : s.leaders) AddLeader(*dimension, leader);
  dimension->put_type(s.type);
  dimension->put_Value(s.value);
  dimension->put_ExtremityData1({VARIANT_TRUE, s.blanking, s.overrun});
  dimension->put_ExtremityData2({VARIANT_TRUE, s.blanking, s.overrun});
  DimLineData line{};
  line.m_usReversal = s.reversal;
  line.m_eGraphRepresentation = s.representation;
  line.m_Symbol1 = line.m_Symbol2 = LineSymbFilledArrow;
  dimension->put_LineData(line);
  dimension->put_Orientation(s.orientation);
  dimension->put_Position(s.position);
  dimension->put_Offset(s.offset);
  dimension->put_TextBoxMode(s.textBox);
  return dimension;
}

// Lays the dimension out with no annotation plane and no control, so the expected points are in
// the units of the leaders. EXPECT stands here because gtest's ASSERT macros can't be used in a
// function that returns a value; a failed layout is reported and the dimension is returned all the
// same.
Dimension LaidOut(const Case& s) {
  Dimension dimension = Make(s);
  EXPECT_EQ(dimension->InitializeRendering(s.position, {1, 0, 0}, {0, 1, 0}, PMIAlignCenter, PMIAlignCenter), S_OK);
  return dimension;
}

// The horizontal dimension of (0, 0, 0) to (10, 0, 0), its features 5 below.
const std::vector<Leader> kHorizontal = {{{0, 0, 0}, {0, -5, 0}}, {{10, 0, 0}, {10, -5, 0}}};

// The argument p is evaluated three times, once per coordinate, so a call such as LaidOut(s)
// inside it lays out three dimensions. The do-while makes the macro a single statement that takes
// a semicolon.
#define EXPECT_POINT(p, X, Y, Z)  \
  do {                            \
    EXPECT_NEAR((p).x, X, 1e-9);  \
    EXPECT_NEAR((p).y, Y, 1e-9);  \
    EXPECT_NEAR((p).z, Z, 1e-9);  \
  } while (0)

TEST_F(DimensionGeometry, ExtensionAndDimensionLinesFromTheLeaders) {
  Case s;
  s.leaders = kHorizontal;
  s.blanking = 1;
  s.overrun = 2;
  Dimension laidOut = LaidOut(s);
  const auto& L = laidOut->Layout();
  ASSERT_FALSE(L.geometryInvalid);
  EXPECT_POINT(L.d, 0, -4, 0);
  EXPECT_POINT(L.e, 0, 2, 0);
  EXPECT_POINT(L.g, 10, -4, 0);
  EXPECT_POINT(L.h, 10, 2, 0);
  EXPECT_POINT(L.a, 0, 0, 0);
  EXPECT_POINT(L.b, 10, 0, 0);
  EXPECT_POINT(L.v3, -1, 0, 0);
  EXPECT_POINT(L.n, 1, 0, 0);
  // The outer points lie two arrow lengths beyond the ends: 2 × 2.4 = 4.8, so T1 is at 0 - 4.8 and
  // T2 at 10 + 4.8.
  EXPECT_POINT(L.t1, -4.8, 0, 0);
  EXPECT_POINT(L.t2, 14.8, 0, 0);
  EXPECT_EQ(L.arrowLengthFactor, 2.4);
  EXPECT_EQ(L.arrowWidthFactor, 1.0);
  EXPECT_TRUE(L.textInside);
  EXPECT_TRUE(L.arrowsInside);

  // A far point is replaced by the other point of its leader: that
  // extension is degenerate and gets neither blanking nor overrun.
  s.leaders = {{{0, 0, 0}, {0, 20000, 0}}, {{10, 0, 0}, {10, -5, 0}}};
  Dimension farOne = LaidOut(s);
  const auto& far = farOne->Layout();
  EXPECT_POINT(far.d, 0, 0, 0);
  EXPECT_POINT(far.e, 0, 0, 0);
  EXPECT_POINT(far.g, 10, -4, 0);

  // Single points: both extensions degenerate, their directions the line's.
  s.leaders = {{{0, 0, 0}}, {{10, 0, 0}}};
  Dimension singleOne = LaidOut(s);
  const auto& single = singleOne->Layout();
  EXPECT_POINT(single.v1, -1, 0, 0);
  EXPECT_POINT(single.v2, -1, 0, 0);
  EXPECT_POINT(single.d, 0, 0, 0);
}

TEST_F(DimensionGeometry, TooFewLeadersOrPointsMakeTheGeometryInvalid) {
  // A distance needs two leaders with at least one point each. An angle needs three, and a single
  // point is enough for leader 1 but not for leader 3.
  const struct {
    const char* name;
    DimensionType type;
    std::vector<Leader> leaders;
    bool invalid;
  } cases[] = {
      {"one leader", DimTypeDistance, {{{0, 0, 0}, {0, -5, 0}}}, true},
      {"a leader without points", DimTypeDistance, {{{0, 0, 0}, {0, -5, 0}}, {}}, true},
      {"two leaders", DimTypeDistance, kHorizontal, false},
      {"an angle of two leaders", DimTypeAngle, kHorizontal, true},
      {"an angle whose leader 3 has one point", DimTypeAngle, {{{0, 0, 0}}, {{0, 0, 0}, {10, 0, 0}}, {{0, 10, 0}}},
       true},
      {"an angle of three leaders", DimTypeAngle, {{{0, 0, 0}}, {{0, 0, 0}, {10, 0, 0}}, {{0, 0, 0}, {0, 10, 0}}},
       false},
  };
  for (const auto& c : cases) {
    Case s;
    s.type = c.type;
    s.leaders = c.leaders;
    EXPECT_EQ(LaidOut(s)->Layout().geometryInvalid, c.invalid) << c.name;
  }
  Case angle;
  angle.type = DimTypeAngle;
  // Leaders 2 and 3 start at (0, 0, 0) while leader 1 holds (1, 1, 0), so the expected vertex can
  // come from leader 1 alone. A and B are the second points of the other two.
  angle.leaders = {{{1, 1, 0}}, {{0, 0, 0}, {11, 1, 0}}, {{0, 0, 0}, {1, 11, 0}}};
  angle.position = {20, 20, 0};
  Dimension laidOut = LaidOut(angle);
  const auto& L = laidOut->Layout();
  EXPECT_POINT(L.c, 1, 1, 0);
  EXPECT_POINT(L.a, 11, 1, 0);
  EXPECT_POINT(L.b, 1, 11, 0);
}

TEST_F(DimensionGeometry, WhereTheArrowsSit) {
  const struct {
    const char* name;
    double length;
    short reversal;
    double value;
    TextBoxDispMode textBox;
    bool inside;
  } cases[] = {
      {"room enough", 20, 0, 1, Show, true},
      {"a line shorter than 7.2", 5, 0, 1, Show, false},
      {"reversal 3 keeps them inside", 5, 3, 1, Show, true},
      {"reversal 4 puts them outside", 40, 4, 1, Show, false},
      {"a wide text pushes them out", 20, 0, 123456.789, Show, false},
      {"a hidden text takes no room", 20, 0, 123456.789, Hide, true},
  };
  for (const auto& c : cases) {
    Case s;
    s.leaders = {{{0, 0, 0}, {0, -5, 0}}, {{c.length, 0, 0}, {c.length, -5, 0}}};
    s.reversal = c.reversal;
    s.value = c.value;
    s.textBox = c.textBox;
    // The text is centred on the line in each case, so textInside stays true and the arrows alone
    // change sides. The limit of 7.2 is three arrow lengths, 3 × 2.4; a line of 5 falls below it
    // unless reversal 3 keeps the heads inside.
    s.position = {c.length / 2, 0, 0};
    Dimension laidOut = LaidOut(s);
  const auto& L = laidOut->Layout();
    EXPECT_TRUE(L.textInside) << c.name;
    EXPECT_EQ(L.arrowsInside, c.inside) << c.name;
  }
}

TEST_F(DimensionGeometry, ATextOutsideGetsALeaderFromTheNearestEnd) {
  Case s;
  s.leaders = kHorizontal;
  // The line ends at x = 10 and the text sits at x = 30, so B is the nearest end and the leader
  // starts there. The same Case is then changed step by step, which is why reversal has to go back
  // to 0 before the offset is tried.
  s.position = {30, 0, 0};
  Dimension dimension = LaidOut(s);
  const auto& L = dimension->Layout();
  EXPECT_FALSE(L.textInside);
  ASSERT_TRUE(L.arrowsInside);
  EXPECT_POINT(L.textLeaderStart, 10, 0, 0);
  const Point left = dimension->FirstCell()->GetAttachPoint(0, -0.4);
  EXPECT_POINT(L.textLeaderEnd, left.x, left.y, left.z);

  s.reversal = 4;  // from the outer point T2 instead
  EXPECT_POINT(LaidOut(s)->Layout().textLeaderStart, 14.8, 0, 0);

  s.reversal = 0;
  s.offset = 0.5;  // the text moves up 1.5 × offset; the leader ends at the position
  Dimension moved = LaidOut(s);
  EXPECT_POINT(moved->Layout().textLeaderEnd, 30, 0, 0);
  EXPECT_NEAR(moved->FirstCell()->Centre().y, 0.75, 1e-6);
}

// The direction of the label's bottom edge.
Vector Baseline(KS_Dimension& dimension) {
  const auto& corners = dimension.FirstCell()->Corners();
  return pmi::NormalizedOrZero(corners[1] - corners[0]);
}

TEST_F(DimensionGeometry, TheTextTurnsByOrientationAndRepresentation) {
  const std::vector<Leader> vertical = {{{0, 0, 0}, {-5, 0, 0}}, {{0, 10, 0}, {-5, 10, 0}}};
  // A turn by an angle t takes the baseline to (cos t, -sin t): -90 degrees gives (0, 1, 0) and 90
  // degrees gives (0, -1, 0). For the horizontal line the two-part representation swaps the roles,
  // so view-horizontal turns the text and view-vertical leaves it alone.
  const struct {
    const char* name;
    std::vector<Leader> leaders;
    DimensionOrientation orientation;
    DimLineGraphRep representation;
    Vector baseline;
  } cases[] = {
      {"parallel along x: 0 degrees", kHorizontal, DimParallel, GraphRepRegular, {1, 0, 0}},
      {"parallel along y: -90 degrees", vertical, DimParallel, GraphRepRegular, {0, 1, 0}},
      {"view-vertical: 90 degrees", kHorizontal, DimViewVertical, GraphRepRegular, {0, -1, 0}},
      {"view-vertical in two parts: none", kHorizontal, DimViewVertical, GraphRepTwoParts, {1, 0, 0}},
      {"view-horizontal in two parts: 90 degrees", kHorizontal, DimViewHorizontal, GraphRepTwoParts, {0, -1, 0}},
      {"no orientation", kHorizontal, NoOrientation, GraphRepRegular, {1, 0, 0}},
      {"no extension line to turn about: none", {{{0, 0, 0}}, {{10, 0, 0}}}, DimViewVertical, GraphRepRegular,
       {1, 0, 0}},
  };
  for (const auto& c : cases) {
    Case s;
    s.leaders = c.leaders;
    s.orientation = c.orientation;
    s.representation = c.representation;
    Dimension dimension = LaidOut(s);
    const Vector baseline = Baseline(*dimension);
    EXPECT_NEAR(baseline.x, c.baseline.x, 1e-6) << c.name;
    EXPECT_NEAR(baseline.y, c.baseline.y, 1e-6) << c.name;
  }
}

// Drawn on the real renderer: plane scale 0.1 makes the arrow heads 24
// window pixels long and 10 wide.
class DimensionGeometryDrawing : public pmi_test::ComTest {
 protected:
  static constexpr int kWidth = 320, kHeight = 240;
  // The host has to run before its control can hand out the renderer. If an ASSERT fails here,
  // gtest skips the test body, so the tests may use renderer_ and plane_ without checking them.
  void SetUp() override {
    ASSERT_TRUE(host_.Start());
    ks::ComPtr<IDispatch> graphics;
    host_.control->get_KSGraphics(graphics.Put());
    ASSERT_TRUE(graphics);
    graphics->QueryInterface(ks::IidOf<IKSGraphics>(), renderer_.PutVoid());
    ASSERT_TRUE(renderer_);
    plane_ = ks::MakeComObject<pmi::KS_AnnotationPlane>();
    plane_->CreatePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    plane_->SetScaleFactor(0.1);
  }
  void TearDown() override { renderer_.Reset(); }

  // Unlike LaidOut, this gives the dimension its plane and control first and then lays it out. The
  // plane's scale of 0.1 turns the arrow factors 2.4 and 1.0 into 24 and 10 pixels. Frame is
  // called after this.
  void Place(KS_Dimension& dimension, const Case& s) {
    dimension.put_AnnotationPlane(plane_.Get());
    dimension.SetOrbisLink(host_.control.Get());
    ASSERT_EQ(dimension.InitializeRendering(s.position, {1, 0, 0}, {0, 1, 0}, PMIAlignCenter, PMIAlignCenter), S_OK);
  }
  // One frame in red; rows from the bottom.
  std::vector<uint8_t> Frame(KS_Dimension& dimension) {
    return pmi_test::RedFrame(renderer_.Get(), dimension, kWidth, kHeight, false);
  }
  // The box is in window pixels with y counted from the bottom, as Frame delivers its rows. The
  // tests take a result above 100 as a line within the box and 0 as an empty box, so a box must
  // keep clear of neighbouring lines.
  static int Red(const std::vector<uint8_t>& frame, double x0, double y0, double x1, double y1) {
    return pmi_test::PeakRed(frame, kWidth, kHeight, x0, y0, x1, y1);
  }

  // Members are destroyed in reverse order, so host_ stands first to outlive the renderer and the
  // plane.
  pmi_test::ControlHost host_;
  ks::ComPtr<IKSGraphics> renderer_;
  ks::ComPtr<pmi::KS_AnnotationPlane> plane_;
};

// A dimension line at y = 120 from x = 60 to x = 260, its features at y = 80.
Case Linear(short reversal) {
  // Leader coordinates fall on the same window pixels, so the boxes in the tests can be read
  // straight from these points. Hiding the text keeps the line whole and leaves the 200 units
  // between the ends free for the heads.
  Case s;
  s.leaders = {{{60, 120, 0}, {60, 80, 0}}, {{260, 120, 0}, {260, 80, 0}}};
  s.reversal = reversal;
  s.textBox = Hide;
  s.position = {160, 160, 0};
  return s;
}

TEST_F(DimensionGeometryDrawing, LinesAndArrowHeadsInsideAndOutside) {
  Case inside = Linear(0);
  Dimension dimension = Make(inside);
  Place(*dimension, inside);
  const auto frame = Frame(*dimension);
  EXPECT_GT(Red(frame, 58, 90, 63, 110), 100) << "extension line 1";
  EXPECT_GT(Red(frame, 258, 90, 263, 110), 100) << "extension line 2";
  EXPECT_GT(Red(frame, 150, 118, 170, 123), 100) << "the dimension line, whole under a hidden text";
  // The head has its tip at A (x = 60) and its base at x = 84, 5 to each side. Between x = 75 and
  // 80 it reaches about 3 to 4 from the line, so it shows at y = 122 to 124, where the line itself
  // does not.
  EXPECT_GT(Red(frame, 75, 122, 80, 124), 100) << "the head at A, off the line, pointing out";
  EXPECT_EQ(Red(frame, 20, 110, 55, 130), 0) << "no outer line";

  Case outside = Linear(4);
  Dimension out = Make(outside);
  Place(*out, outside);
  const auto outFrame = Frame(*out);
  // T1 is two heads left of A, at 60 - 48 = 12, and the head now covers x = 36 to 60. The box from
  // 20 to 40 therefore catches the outer line, and the one from 42 to 47 the side of the head.
  EXPECT_GT(Red(outFrame, 20, 118, 40, 123), 100) << "the outer line from T1";
  EXPECT_GT(Red(outFrame, 42, 122, 47, 124), 100) << "the head at A points in";
  EXPECT_EQ(Red(outFrame, 75, 122, 80, 124), 0);
}

TEST_F(DimensionGeometryDrawing, AShownTextInsideSplitsTheDimensionLine) {
  Case s = Linear(0);
  s.textBox = Show;
  s.position = {160, 120, 0};
  Dimension dimension = Make(s);
  Place(*dimension, s);
  const auto& L = dimension->Layout();
  ASSERT_TRUE(L.textInside);
  ASSERT_TRUE(L.arrowsInside);
  const double right = dimension->FirstCell()->Centre().x + L.labelWidth / 2;  // the gap's end less 4
  // The head at B begins at 260 - 24 = 236. The box that looks for the resumed line must end
  // before it, or the head could pass for the line.
  ASSERT_LT(right + 12, 235.0);
  const auto frame = Frame(*dimension);
  EXPECT_EQ(Red(frame, right + 1, 118, right + 3, 123), 0) << "the gap past the label";
  EXPECT_GT(Red(frame, right + 6, 118, right + 12, 123), 100) << "the line resumes";
}

TEST_F(DimensionGeometryDrawing, AnAngleDrawsItsArcAndTwoLeadersDrawNothing) {
  Case s;
  s.type = DimTypeAngle;
  s.textBox = Hide;
  s.position = {250, 200, 0};
  // Both sides are 140 long from the vertex (60, 60), so the arc has radius 140.
  s.leaders = {{{60, 60, 0}}, {{60, 60, 0}, {200, 60, 0}}, {{60, 60, 0}, {60, 200, 0}}};
  Dimension angle = Make(s);
  Place(*angle, s);
  const auto frame = Frame(*angle);
  // The arc's middle lies near (60 + 140 cos 45°, 60 + 140 sin 45°); its
  // chord's middle, (130, 130), is off it.
  EXPECT_GT(Red(frame, 155, 155, 163, 163), 100) << "on the arc";
  EXPECT_EQ(Red(frame, 126, 126, 134, 134), 0) << "inside the arc";
  // The type is still an angle, so with two leaders its geometry is invalid and the whole window
  // stays empty.
  s.leaders.pop_back();
  Dimension two = Make(s);
  Place(*two, s);
  const auto none = Frame(*two);
  EXPECT_EQ(Red(none, 0, 0, kWidth, kHeight), 0) << "two leaders: no lines";
}

}  // namespace
