// The vertex markup: its label in every decimal count and in an attached
// frame, placing on the host with a kernel pick (the leader drawn from the
// first pick on), the print, limits and the element.
#include <cmath>
#include <functional>

#include "markups/iks_markup_vertex.h"
#include "markups/src/kinds/markup_vertex.h"
#include "markups/tests/markup_fixture.h"

namespace {

class MarkupVertexTest : public MarkupTest {
 protected:
  ks::ComPtr<IKS_MarkupVertex> NewVertex() { return NewKind<IKS_MarkupVertex>(u"vertex"); }
  // Completeness is asked through IKS_Markup, and the flag starts as false, so a call that writes
  // nothing counts as incomplete.
  static bool Complete(IUnknown* m) {
    VARIANT_BOOL complete = VARIANT_FALSE;
    As<IKS_Markup>(m)->CheckComplete(&complete);
    return complete == VARIANT_TRUE;
  }
  // Projects a model point to the window and rounds to the nearest pixel instead of truncating, so
  // 99.6 becomes 100. Mouse and pick calls take these whole pixels.
  std::pair<int, int> At(const GP_Point<double>& p) {
    double x = 0, y = 0;
    EXPECT_TRUE(host->Project(p, x, y));
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
  }
  // Whether a pixel within 2 pixels of (x, y) passes the test.
  bool PixelNear(int x, int y, const std::function<bool(int r, int g, int b)>& test) const {
    // The search covers 5 by 5 pixels, which absorbs the rounding of projected points and of
    // integer fractions along a line.
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        // The pixel is packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so
        // 0xFF8000 reads as 255, 128, 0.
        const uint32_t c = host->PixelAt(x + dx, y + dy);
        if (test((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF)) return true;
      }
    return false;
  }
};

TEST_F(MarkupVertexTest, TheLabelPrintsTheCoordinatesWithTheDecimalsAndTheUnit) {
  ks::ComPtr<IKS_MarkupVertex> v = NewVertex();
  ASSERT_TRUE(v);
  v->SetPoint(1.5, -2.25, 300);
  v->SetPosition(5, 5, 5);
  struct Case {
    int decimals;
    bool unit;
    const char16_t* text;
  };
  // Each number is padded to at least four characters, which shows with 0 decimals: 1.5 prints as
  // three spaces and a 2. A request for 9 decimals is held to 6.
  const Case cases[] = {
      {2, true, u"[1.50,-2.25,300.00] mm"},
      {0, true, u"[   2,  -2, 300] mm"},
      {3, false, u"[1.500,-2.250,300.000]"},
      {9, true, u"[1.500000,-2.250000,300.000000] mm"},
  };
  ks::ComPtr<IKS_MarkupMeasure> measure = As<IKS_MarkupMeasure>(v.Get());
  ASSERT_TRUE(measure);
  for (const Case& c : cases) {
    measure->SetDecimalPlaces(c.decimals);
    measure->SetShowUnit(c.unit ? VARIANT_TRUE : VARIANT_FALSE);
    EXPECT_EQ(TextOf(v.Get()), c.text) << c.decimals;
  }
  measure->SetShowUnit(VARIANT_TRUE);
  measure->SetDecimalPlaces(1);
  // Changing the unit converts the values: 1.5 / 25.4 = 0.059 prints as 0.1, -2.25 / 25.4 = -0.089
  // as -0.1 and 300 / 25.4 = 11.81 as 11.8. The first is padded to four characters, hence the
  // space after the bracket.
  v->put_unit(ks::Bstr(u"in"));
  EXPECT_EQ(TextOf(v.Get()), u"[ 0.1,-0.1,11.8] in");
  ks::Bstr type;
  v->GetType(type.Out());
  EXPECT_EQ(type.Str(), u"vertex");
  EXPECT_TRUE(Complete(v.Get()));
}

TEST_F(MarkupVertexTest, AFrameShowsThePointInItsCoordinatesWhilePointXKeepsTheModelPoint) {
  ks::ComPtr<IKS_MarkupVertex> v = NewVertex();
  v->SetPoint(1, 5, 4);
  v->SetPosition(0, 0, 0);
  // The frame's origin is 1 2 3, its X axis is the model's Y and its Y axis the model's -X, which
  // leaves Z as it was. The point 1 5 4 lies 0 3 1 from the origin, so it reads 3 along X, 0 along
  // Y and 1 along Z.
  ks::ComPtr<IKS_ReferenceFrame> turned = host->AddReferenceFrame(u"T", {1, 2, 3}, {0, 1, 0}, {-1, 0, 0});
  VARIANT_BOOL ok = VARIANT_FALSE;
  v->SetReferenceFrame(As<IDispatch>(turned.Get()).Get(), &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  EXPECT_EQ(TextOf(v.Get()), u"[3.00,0.00,1.00] mm");
  double x = 0, y = 0;
  // The getters answer in model coordinates, so code that saves or moves the point need not know
  // about the frame.
  v->get_PointX(&x), v->get_PointY(&y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 5);
  // A point set later is shown in the frame too.
  v->SetPoint(1, 2, 3);
  // This point is the frame's own origin, hence the zeros.
  EXPECT_EQ(TextOf(v.Get()), u"[0.00,0.00,0.00] mm");
}

TEST_F(MarkupVertexTest, APositionBeforeThePointLeavesItIncompleteAtTheOrigin) {
  ks::ComPtr<IKS_MarkupVertex> v = NewVertex();
  v->SetPosition(4, 4, 4);
  EXPECT_FALSE(Complete(v.Get()));
  // The label still has a text without a point, so the text cannot be used to tell whether a point
  // was given; CheckComplete can.
  EXPECT_EQ(TextOf(v.Get()), u"[0.00,0.00,0.00] mm");
  EXPECT_TRUE(Printed(v.Get()).empty()) << "nothing without a point";
  ks::ComPtr<IKS_MarkupVertex> copy = NewVertex();
  // Reading is stricter than building step by step: an element with a position but no point is
  // refused outright.
  EXPECT_EQ(copy->loadXML(ks::Bstr(u"<ks:MARKUP TYPE=\"vertex\"><ks:POSITION>1 2 3</ks:POSITION></ks:MARKUP>")),
            E_FAIL);
}

TEST_F(MarkupVertexTest, PlacedByOnePickTheLeaderIsDrawnWhileTheLabelFollowsTheRay) {
  ASSERT_TRUE(host->AddBox({0, 0, 0}, {10, 10, 10}));
  host->FitView({-2, -2, -2}, {12, 12, 12}, false);
  ASSERT_TRUE(host->Render());
  ks::ComPtr<IKS_MarkupVertex> v = NewVertex();
  VARIANT_BOOL res = VARIANT_FALSE;
  graph->InsertMarkup(v.Get(), &res);
  ASSERT_EQ(res, 1);
  ASSERT_FALSE(host->PickingTypes().empty());
  EXPECT_EQ(host->PickingTypes().back(), u"Points");
  // This is a corner of the box, so a pick of the kind "Points" has a vertex to find at that
  // pixel.
  const auto [cx, cy] = At({10, 0, 10});
  ASSERT_TRUE(host->PickAt(cx, cy));
  double px = 0, pz = 0;
  v->get_PointX(&px), v->get_PointZ(&pz);
  // The pick should give the corner's exact model coordinates, not merely a place on the box near
  // the pixel.
  EXPECT_NEAR(px, 10, 1e-3);
  EXPECT_NEAR(pz, 10, 1e-3);
  EXPECT_TRUE(Called("CaptureUserEvents(sink)")) << "the label follows the mouse";
  // Far to the left and up: the leader crosses the background.
  const int mx = cx - 90, my = cy + 60;
  // The move only carries the label along. The markup stays incomplete until the button is pressed
  // and released.
  ASSERT_TRUE(host->MouseMoveRay(mx, my));
  // The control draws the markup being placed on its own, forced (here
  // over a black background without the model).
  host->SetBackground(0, 0, 0);
  ASSERT_TRUE(host->BeginFrame(false));
  graph->DrawInEditing(0, 0, kWidth, kHeight);
  host->EndFrame();
  EXPECT_FALSE(Complete(v.Get()));
  // Two thirds of the way from the point to the mouse: the offset -90, 60 becomes -60, 40, which
  // is on the leader.
  const int qx = cx + (mx - cx) * 2 / 3, qy = cy + (my - cy) * 2 / 3;
  // The background is black, so a sum of the three channels above 150 means something was drawn
  // there, whatever its colour.
  const auto lit = [](int r, int g, int b) { return r + g + b > 150; };
  EXPECT_TRUE(PixelNear(qx, qy, lit)) << "the leader, before the release";
  // Integer division turns -90 / 14 and 60 / 14 into -6 and 4, about 7 pixels from the point and
  // so within the arrowhead.
  const int ax = cx + (mx - cx) / 14, ay = cy + (my - cy) / 14;
  EXPECT_TRUE(PixelNear(ax, ay, lit)) << "the arrowhead at the point";
  // The middle of the stretch up to the two-thirds point is at -30, 20; shifted by 40 each way it
  // is at 10, 60, roughly 55 pixels from the leader's line. Even the faintest colour there fails
  // the test.
  EXPECT_FALSE(PixelNear((cx + qx) / 2 + 40, (cy + qy) / 2 + 40, [](int r, int g, int b) { return r + g + b > 0; }))
      << "nothing off the leader";
  // Pressing and releasing at the place of the last move fixes the label there and ends the
  // placing, after which the graph counts the markup.
  host->LButtonDown(mx, my);
  host->LButtonUp(mx, my);
  EXPECT_TRUE(Complete(v.Get()));
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(TextOf(v.Get()), u"[10.00,0.00,10.00] mm");
  double wx = 0, wy = 0, x = 0, y = 0, z = 0;
  v->get_PositionX(&x), v->get_PositionY(&y), v->get_PositionZ(&z);
  // The label's model position is projected back to the window and must land on the pixel of the
  // release, since a mouse position fixes only a ray and not a depth.
  host->Project({x, y, z}, wx, wy);
  EXPECT_NEAR(wx, mx, 1.0);
  EXPECT_NEAR(wy, my, 1.0);
  // The markup answers a pick on its point, strictly within 2 pixels.
  ks::ComPtr<IKS_Markup2> m2 = As<IKS_Markup2>(v.Get());
  VARIANT_BOOL hit = VARIANT_FALSE;
  double hx = 0, hy = 0, hz = 0;
  double sx = 0, sy = 0;
  host->Project({px, 0, pz}, sx, sy);
  m2->PickPoint(LONG(std::lround(sx)), LONG(std::lround(sy)), &hx, &hy, &hz, &hit);
  ASSERT_TRUE(host->Render());
  EXPECT_EQ(hit, VARIANT_TRUE);
  // Three pixels to the side is outside the tolerance, so the same call now answers false.
  m2->PickPoint(LONG(std::lround(sx)) + 3, LONG(std::lround(sy)), &hx, &hy, &hz, &hit);
  EXPECT_EQ(hit, VARIANT_FALSE);
}

TEST_F(MarkupVertexTest, PrintedAsArrowheadAndLeaderWithLimitsAndElement) {
  ks::ComPtr<IKS_MarkupVertex> v = NewVertex();
  v->SetPoint(0, 0, 0);
  v->SetPosition(30, 0, 0);
  const std::vector<KindPrintRecorder::Line> lines = Printed(v.Get());
  // One stroke of the arrowhead and the leader are the least there can be; this also guards the
  // access to the last line.
  ASSERT_GE(lines.size(), 2u);
  // The taper's strokes first, then the black leader from its end.
  const KindPrintRecorder::Line& leader = lines.back();
  ASSERT_EQ(leader.points.size(), 2u);
  // The expression comes to 2.8, so the leader covers 2.8 to 30 and the arrowhead takes the part
  // from the point to 2.8. The loop below checks that no stroke of the taper goes beyond it.
  EXPECT_NEAR(leader.points[0].x, 30 * 0.7 / 30 * 4, 1e-9) << "the arrowhead's end";
  EXPECT_EQ(leader.points[1].x, 30);
  EXPECT_EQ(leader.width, 1);
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    for (const GP_Point<double>& p : lines[i].points) EXPECT_LE(p.x, leader.points[0].x + 1e-9);

  // The box is filled with values that match neither expected limit, so the 0 and the 30 must come
  // from the call: the point gives one end and the label's position the other.
  double box[6] = {1, 1, 1, 2, 2, 2};
  As<IKS_Markup>(v.Get())->GetLimits(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5]);
  EXPECT_EQ(box[0], 0);
  EXPECT_EQ(box[3], 30);

  // Four decimals change the label but not the element, whose coordinates keep eight. The copy's
  // text further down shows that the count itself is saved and read back.
  As<IKS_MarkupMeasure>(v.Get())->SetDecimalPlaces(4);
  ks::Bstr xml;
  v->GetXML(xml.Out());
  EXPECT_NE(xml.Str().find(u"<ks:POINT>0.00000000 0.00000000 0.00000000</ks:POINT>"), std::u16string::npos)
      << ks::ToUtf8(xml.View());
  ks::ComPtr<IKS_MarkupVertex> copy = RoundTrip(v.Get(), u"vertex");
  ASSERT_TRUE(copy);
  EXPECT_TRUE(Complete(copy.Get()));
  EXPECT_EQ(TextOf(copy.Get()), u"[0.0000,0.0000,0.0000] mm");
  double x = 0;
  copy->get_PositionX(&x);
  EXPECT_EQ(x, 30);

  // Between two saved views the label moves from the first's position to the second's.
  ks::ComPtr<IKsXmlDocument> doc;
  KsXmlCreateDocument(&doc);
  VARIANT_BOOL ok = VARIANT_FALSE;
  doc->loadXML(ks::Bstr(u"<r><MARKUP><POSITION>10 0 0</POSITION></MARKUP><MARKUP><POSITION>20 0 0</POSITION>"
                        u"</MARKUP></r>"),
               &ok);
  ks::ComPtr<IKsXmlElement> root;
  doc->get_documentElement(&root);
  ks::ComPtr<IKsXmlNode> a, b;
  // The two states are neighbouring children of the root; the text has no white space between
  // them, so the next sibling is the second state.
  root->get_firstChild(&a);
  a->get_nextSibling(&b);
  As<IKS_Markup>(copy.Get())->xmlMixParse(0.75, a.Get(), b.Get(), &ok);
  EXPECT_EQ(ok, VARIANT_TRUE);
  copy->get_PositionX(&x);
  // 10 + 0.75 * (20 - 10) = 17.5. The copy's own position of 30 plays no part, as both states have
  // one.
  EXPECT_DOUBLE_EQ(x, 17.5);
}

}  // namespace
