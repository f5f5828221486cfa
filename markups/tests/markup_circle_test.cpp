// The three-point circle: the solver at every scale, its labels, N/A,
// display types, placing with kernel picks, the figure it prints and its
// markup element.
#include <cmath>

#include "markups/iks_markup_3pt_circle.h"
#include "markups/src/kinds/circle_solver.h"
#include "markups/src/kinds/markup_3pt_circle.h"
#include "markups/tests/markup_fixture.h"

namespace {

using Circle = IKS_Markup3PtCircle;
// Checks the circle through three points, first as bare geometry and then as a markup on the host.
// The solver test needs neither COM nor a graph; the others build a markup from three points, have
// it solve, and read its label, printed lines or element. Setting points and solving are separate
// steps: centre, radius and the N/A state change when ComputeRadius runs, not when a point is set.
// The last test leaves the points to kernel picks and the label to mouse rays. The constant serves
// the expected arc lengths.
constexpr double kCirclePi = 3.14159265358979323846;

TEST(MarkupCircleSolver, FitsCirclesAtEveryScaleAndRefusesLinesAndRepeats) {
  struct Case {
    GP_Point<double> p1, p2, p3;
    bool found;
    GP_Point<double> centre;
    // The arc runs from p1 through p2 to p3, not the shorter way round. With p3 at (0, -10, 0) it
    // covers 270 degrees, which is the full 20 pi less 5 pi, about 47.12.
    double radius, arc;
  } cases[] = {
      {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, true, {0, 0, 0}, 10, kCirclePi * 10},
      {{10, 0, 0}, {0, 10, 0}, {0, -10, 0}, true, {0, 0, 0}, 10, 2 * kCirclePi * 10 - kCirclePi * 5},
      {{10, 0, 0}, {0, 10, 0}, {10, 0, 0}, false, {}, 0, 0},  // P3 on P1: P1P2 and P2P3 bisect alike
      {{1e-5, 0, 0}, {0, 1e-5, 0}, {-1e-5, 0, 0}, true, {0, 0, 0}, 1e-5, kCirclePi * 1e-5},
      {{1e6 + 1, 5, 3}, {1e6, 6, 3}, {1e6 - 1, 5, 3}, true, {1e6, 5, 3}, 1, kCirclePi},
      {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, false, {}, 0, 0},
      {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, false, {}, 0, 0},
      {{0, 0, 0}, {1, 1e-12, 0}, {2, 0, 0}, false, {}, 0, 0},
  };
  for (const Case& c : cases) {
    ombra::CircleThroughPoints out;
    ASSERT_EQ(ombra::CircleThrough3Points(c.p1, c.p2, c.p3, out), c.found) << c.p1.x << " " << c.radius;
    // A refused triple has no expected circle, so its output is not looked at.
    if (!c.found) continue;
    // The centre gets an absolute allowance as well, because at a coordinate of 1e6 neighbouring
    // doubles are already about 1e-10 apart.
    EXPECT_NEAR((out.centre - c.centre).Length(), 0, 1e-9 * (1 + c.radius));
    // The tolerance is purely relative, so the circle of radius 1e-5 is held to 1e-14. A fixed
    // 1e-9 would let a visibly wrong tiny radius through.
    EXPECT_NEAR(out.radius, c.radius, 1e-9 * c.radius);
    EXPECT_NEAR(out.arcLength, c.arc, 1e-9 * c.arc);
  }
}

class MarkupCircleTest : public MarkupTest {
 protected:
  // Builds a markup that is solved but not inserted in the graph. The display type is passed on
  // unchecked, which lets tests try unknown values such as 5.
  ks::ComPtr<Circle> Make(const GP_Point<double>& p1, const GP_Point<double>& p2, const GP_Point<double>& p3,
                          LONG displayType) {
    ks::ComPtr<Circle> c = NewKind<Circle>(u"3ptcircle");
    if (!c) return c;
    c->SetPoint1(p1.x, p1.y, p1.z);
    c->SetPoint2(p2.x, p2.y, p2.z);
    c->SetPoint3(p3.x, p3.y, p3.z);
    double r = 0;
    // Without this call the three points would be stored but the label would not show their
    // circle. The result is dropped, since collinear points are a wanted input too.
    c->ComputeRadius(&r);
    c->put_DisplayType(displayType);
    c->SetPosition(0, 0, 20);
    return c;
  }
};

TEST_F(MarkupCircleTest, LabelsByDisplayTypeUnitAndArc) {
  struct Case {
    GP_Point<double> p3;
    LONG displayType;
    bool arc;
    const char16_t* unit;
    const char16_t* text;
  } cases[] = {
      {{-10, 0, 0}, ombraRadius, false, u"mm", u"[0.00,0.00,0.00]\nR=10.00 mm"},
      {{-10, 0, 0}, ombraDiameter, false, u"mm", u"[0.00,0.00,0.00]\nØ=20.00 mm"},
      {{-10, 0, 0}, ombraArcLength, false, u"mm", u"[0.00,0.00,0.00]\nLength=62.83 mm"},
      {{-10, 0, 0}, ombraArcLength, true, u"mm", u"[0.00,0.00,0.00]\nArc Length=31.42 mm"},
      {{0, -10, 0}, ombraArcLength, true, u"mm", u"[0.00,0.00,0.00]\nArc Length=47.12 mm"},
      {{-10, 0, 0}, 5, false, u"mm", u"[0.00,0.00,0.00]\nR=10.00 mm"},  // unknown: a radius
      {{-10, 0, 0}, ombraRadius, false, u"in", u"[0.00,0.00,0.00]\nR=0.39 in"},
  };
  for (const Case& c : cases) {
    ks::ComPtr<Circle> circle = Make({10, 0, 0}, {0, 10, 0}, c.p3, c.displayType);
    ASSERT_TRUE(circle);
    circle->put_unit(ks::Bstr(c.unit));
    // The circle type decides what an arc-length display measures: 0 gives the whole
    // circumference, 62.83 for radius 10, and 1 gives only the part through the three points,
    // 31.42 for a half circle.
    circle->SetCType(c.arc ? 1 : 0);
    EXPECT_EQ(TextOf(circle.Get()), c.text) << c.displayType << " " << c.arc;
  }
  // The centre in inches too.
  ks::ComPtr<Circle> off = Make({35.4, 0, 0}, {25.4, 10, 0}, {15.4, 0, 0}, ombraRadius);
  // The centre lies at x = 25.4 mm, exactly one inch, and the radius of 10 mm is 0.3937 inches,
  // shown as 0.39.
  off->put_unit(ks::Bstr(u"in"));
  EXPECT_EQ(TextOf(off.Get()), u"[1.00,0.00,0.00]\nR=0.39 in");
  // The unit text is empty while the unit is hidden.
  As<IKS_MarkupMeasure>(off.Get())->SetShowUnit(VARIANT_FALSE);
  ks::Bstr unit;
  off->get_unit(unit.Out());
  EXPECT_EQ(unit.View(), u"");
  EXPECT_EQ(TextOf(off.Get()), u"[1.00,0.00,0.00]\nR=0.39");
}

TEST_F(MarkupCircleTest, TheCentreReadsInAnAttachedFrameAndPicksComeCentreFirst) {
  ks::ComPtr<Circle> c = Make({10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, ombraRadius);
  ks::ComPtr<IKS_ReferenceFrame> moved = host->AddReferenceFrame(u"M", {10, 0, 0}, {1, 0, 0}, {0, 1, 0});
  VARIANT_BOOL ok = VARIANT_FALSE;
  c->SetReferenceFrame(moved.Get(), &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  // The frame's origin is 10 along x with unturned axes, so the centre at the world origin reads
  // -10. The radius does not depend on the frame.
  EXPECT_EQ(TextOf(c.Get()), u"[-10.00,0.00,0.00]\nR=10.00 mm");
  VARIANT_BOOL relative = VARIANT_FALSE;
  c->get_Relative(&relative);
  EXPECT_EQ(relative, VARIANT_TRUE);
  // A pick on the centre's projection answers the centre.
  VARIANT_BOOL res = VARIANT_FALSE;
  graph->InsertMarkup(c.Get(), &res);
  host->FitView({-12, -12, -12}, {12, 12, 12}, false);
  ASSERT_TRUE(host->Render());
  double sx = 0, sy = 0;
  host->Project({0, 0, 0}, sx, sy);
  // Starting at 1 makes the squared sum 3, so a pick that left the outputs untouched would fail
  // the check below.
  double x = 1, y = 1, z = 1;
  VARIANT_BOOL found = VARIANT_FALSE;
  graph->PickPoint(LONG(std::lround(sx)), LONG(std::lround(sy)), &x, &y, &z, &found);
  EXPECT_EQ(found, VARIANT_TRUE);
  // The click was rounded to whole pixels, yet the answer must lie within 1e-6 of the centre. Only
  // the markup's own point, not one worked out from the pixel, is that close.
  EXPECT_NEAR(x * x + y * y + z * z, 0, 1e-12);
}

TEST_F(MarkupCircleTest, CollinearPointsReadNotAvailableAndKeepTheRadius) {
  ks::ComPtr<Circle> c = Make({1, 0, 0}, {2, 0, 0}, {3, 0, 0}, ombraRadius);
  // While unsolved, the label shows the first point in place of the centre and the diameter sign,
  // even though a radius display was asked for.
  EXPECT_EQ(TextOf(c.Get()), u"[1.00,0.00,0.00]\nØ=N/A mm");
  double r = -1;
  c->ComputeRadius(&r);
  EXPECT_EQ(r, 0);  // a new markup's radius
  c->SetPoint2(1, 1, 0);
  c->SetPoint3(0, 0, 0);  // the points alone do not solve
  EXPECT_EQ(TextOf(c.Get()), u"[1.00,0.00,0.00]\nØ=N/A mm");
  c->ComputeRadius(&r);
  // The points (1, 0), (1, 1) and (0, 0) form a right angle at the first, so the other two span a
  // diameter of sqrt(2). That gives radius sqrt(0.5) and centre (0.5, 0.5).
  EXPECT_NEAR(r, std::sqrt(0.5), 1e-12);
  c->put_DisplayType(ombraRadius);  // the label follows at the next refresh
  EXPECT_EQ(TextOf(c.Get()), u"[0.50,0.50,0.00]\nR=0.71 mm");
  c->SetPoint3(3, 1, 0);
  c->SetPoint2(2, 1, 0);
  c->SetPoint1(1, 1, 0);
  c->ComputeRadius(&r);
  EXPECT_NEAR(r, std::sqrt(0.5), 1e-12);  // the previous radius stays
  // A kept radius is not a sign of a valid circle: after the failed solve the old value is still
  // returned, and only this flag tells the difference.
  EXPECT_TRUE(ImplOf<ombra::KS_Markup3PtCircle>(c.Get())->NotAvailable());
  // N/A prints the leader to the first point and its taper only.
  const std::vector<KindPrintRecorder::Line> lines = Printed(c.Get());
  ASSERT_EQ(lines.size(), 1u + 4u);
  EXPECT_EQ(lines[0].points.size(), 2u);
}

TEST_F(MarkupCircleTest, PrintedCircleAndArc) {
  ks::ComPtr<Circle> c = Make({10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, ombraRadius);
  std::vector<KindPrintRecorder::Line> lines = Printed(c.Get());
  // Six arcs close the circle, then the diameter and two tapers.
  ASSERT_EQ(lines.size(), 6u + 1u + 8u);
  // The centre is the world origin, so a point's vector length is its distance from the centre.
  for (int i = 0; i < 6; ++i)
    for (const GP_Point<double>& p : lines[i].points) EXPECT_NEAR(p.AsVector().Length(), 10, 1e-9);
  // Twenty steps of 4.5 degrees need 21 points: the two ends and 19 between them.
  EXPECT_EQ(lines[0].points.size(), 2u + 19u);  // 90 degrees in steps of 4.5 degrees
  EXPECT_EQ(lines[6].points.size(), 4u);
  // The diameter line runs past the circle: its second point is 2 beyond the first picked point at
  // x = 10.
  EXPECT_NEAR((lines[6].points[1] - GP_Point<double>(12, 0, 0)).Length(), 0, 1e-9);
  c->SetCType(1);
  lines = Printed(c.Get());
  // An arc prints two curve pieces, then one leader and a single taper of four segments, where the
  // full circle had two tapers.
  ASSERT_EQ(lines.size(), 2u + 1u + 4u);
  EXPECT_EQ(lines[2].points.size(), 3u);
}

TEST_F(MarkupCircleTest, ElementDisplayAndCircleTypes) {
  ks::ComPtr<Circle> c = Make({10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, 5);
  ks::Bstr xml;
  c->GetXML(xml.Out());
  EXPECT_NE(xml.Str().find(u"DTYPE=\"Diameter\""), std::u16string::npos);
  EXPECT_NE(xml.Str().find(u"CTYPE=\"Circle\""), std::u16string::npos);
  EXPECT_NE(xml.Str().find(u"UNITS="), std::u16string::npos);
  ks::ComPtr<Circle> copy = RoundTrip(c.Get(), u"3ptcircle");
  ASSERT_TRUE(copy);
  LONG type = -1;
  copy->get_DisplayType(&type);
  // The unknown type 5 is labelled as a radius but written as Diameter, so the copy reads 20.00
  // where the source read 10.00.
  EXPECT_EQ(type, ombraDiameter);
  double y = 0;
  copy->get_Point2Y(&y);
  EXPECT_EQ(y, 10);
  EXPECT_EQ(TextOf(copy.Get()), u"[0.00,0.00,0.00]\nØ=20.00 mm");
  // The text begins by closing the opening tag, so a row's attributes can be put in front of it.
  const char16_t* body = u"><ks:POINT1>10 0 0</ks:POINT1><ks:POINT2>0 10 0</ks:POINT2><ks:POINT3>-10 0 0</ks:POINT3>"
                         u"<ks:POSITION>0 0 1</ks:POSITION></ks:MARKUP>";
  struct Case {
    const char16_t* attributes;
    LONG ctype, dtype;
  } cases[] = {
      {u" CTYPE=\"Arc\"", 1, ombraRadius},
      {u" CTYPE=\"Arc\" DTYPE=\"ArcLength\"", 1, ombraArcLength},
      {u" CTYPE=\"Circle\"", 0, ombraArcLength},  // the display type is kept
      {u" CTYPE=\"arc\" DTYPE=\"diameter\"", 0, ombraArcLength},
  };
  ks::ComPtr<Circle> target = NewKind<Circle>(u"3ptcircle");
  target->put_DisplayType(ombraArcLength);
  // One markup is reused, so the display type carries over between rows. The first row shows that
  // an arc without DTYPE falls back to radius; the third keeps the ArcLength of the second; the
  // last shows that lower-case names are not recognised and leave that type alone.
  for (const Case& k : cases) {
    const std::u16string text = std::u16string(u"<ks:MARKUP xmlns:ks=\"u\" TYPE=\"3ptcircle\"") + k.attributes + body;
    EXPECT_EQ(target->loadXML(ks::Bstr(text.c_str())), S_OK);
    LONG ctype = -1, dtype = -1;
    target->GetCType(&ctype);
    target->get_DisplayType(&dtype);
    EXPECT_EQ(ctype, k.ctype) << ks::ToUtf8(k.attributes);
    EXPECT_EQ(dtype, k.dtype) << ks::ToUtf8(k.attributes);
  }
}

TEST_F(MarkupCircleTest, ThreePicksThenTheLabelStartsAtTheThirdAndFollowsTheRay) {
  ASSERT_TRUE(host->AddBox({0, 0, 0}, {10, 10, 10}));
  host->FitView({-2, -2, -2}, {12, 12, 12}, false);
  ASSERT_TRUE(host->Render());
  ks::ComPtr<Circle> c = NewKind<Circle>(u"3ptcircle");
  VARIANT_BOOL res = VARIANT_FALSE;
  graph->InsertMarkup(c.Get(), &res);
  EXPECT_TRUE(host->PickPoint({10, 5, 10}));
  EXPECT_TRUE(host->PickPoint({5, 10, 10}));
  // The picks are the middles of three top edges, giving centre (5, 5, 10) and radius 5. The third
  // answers false, as no further point is needed and the label takes over.
  EXPECT_FALSE(host->PickPoint({0, 5, 10}));
  double px = 0;
  c->get_PositionX(&px);
  EXPECT_EQ(px, 0);  // at P3
  EXPECT_EQ(TextOf(c.Get()), u"[5.00,5.00,10.00]\nØ=10.00 mm");
  // The drag depth is 0.9 of the distance to the label.
  ASSERT_TRUE(host->MouseMoveRay(40, 40));
  double x = 0, y = 0, z = 0;
  c->get_PositionX(&x), c->get_PositionY(&y), c->get_PositionZ(&z);
  double wx = 0, wy = 0;
  // Projecting the label back onto the window tests that it lies on the mouse ray without relying
  // on its depth.
  host->Project({x, y, z}, wx, wy);
  EXPECT_NEAR(wx, 40, 1.0);
  EXPECT_NEAR(wy, 40, 1.0);
  EXPECT_TRUE(host->RButtonDown(40, 40));  // while placing: the arc only
  LONG ctype = 0;
  c->GetCType(&ctype);
  EXPECT_EQ(ctype, 1);
  host->LButtonDown(40, 40);
  host->LButtonUp(40, 40);
  VARIANT_BOOL complete = VARIANT_FALSE;
  As<IKS_Markup>(c.Get())->CheckComplete(&complete);
  EXPECT_EQ(complete, VARIANT_TRUE);
}

}  // namespace
