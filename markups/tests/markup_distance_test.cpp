// The distance markup: placing on the host with kernel picks, its types and
// labels, drawing into the off-screen frame, and printing.
#include <algorithm>
#include <cmath>

#include "markups/tests/markup_fixture.h"
#include "testing/fake_unknown.h"
#include "viewer3d/ivel_vector_callback.h"

namespace {

// Places distance markups on a host showing a 10-unit cube and follows them through picking,
// dragging, cancelling, labelling, drawing and printing. Inserting an incomplete distance starts
// its placement: two picks set the ends, mouse rays then move the label, and a left click files
// it. Other tests insert a complete distance, which is filed at once. The host records the calls
// it receives, and tests clear that record before the step they examine. Window positions come
// from the last rendered frame, so a render has to precede any projection or click on a label.
class MarkupDistanceTest : public MarkupTest {
 protected:
  void SetUp() override {
    MarkupTest::SetUp();
    ASSERT_TRUE(host->AddBox({0, 0, 0}, {10, 10, 10}));
    host->FitView({-2, -2, -2}, {12, 12, 12}, false);
    ASSERT_TRUE(host->Render());
  }
  // Window position of a model point in the last frame.
  std::pair<int, int> At(const GP_Point<double>& p) {
    double x = 0, y = 0;
    EXPECT_TRUE(host->Project(p, x, y));
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
  }
  // Starts placing a new distance; the graph then waits for two picks.
  ks::ComPtr<IKS_MarkupDistance> StartPlacing() {
    ks::ComPtr<IKS_MarkupDistance> d = NewDistance();
    VARIANT_BOOL res = VARIANT_FALSE;
    // The markup has no points yet, so inserting it starts the placement instead of filing it. The
    // result is 1 in either case and does not tell the two apart.
    graph->InsertMarkup(d.Get(), &res);
    EXPECT_EQ(res, 1);
    return d;
  }
  // Picks the ends of the top edge at x = 10, which are 10 apart along y. An ASSERT that fails
  // here leaves only this helper, so the calling test goes on with fewer picks.
  void PickCorners() {
    const auto [x1, y1] = At({10, 0, 10});
    const auto [x2, y2] = At({10, 10, 10});
    ASSERT_TRUE(host->PickAt(x1, y1));
    ASSERT_TRUE(host->PickAt(x2, y2));
  }
};

TEST_F(MarkupDistanceTest, TwoPicksThenTheLabelFollowsTheRayAndTheReleaseFilesIt) {
  ks::ComPtr<IKS_MarkupDistance> d = StartPlacing();
  ASSERT_FALSE(host->PickingTypes().empty());
  EXPECT_EQ(host->PickingTypes().back(), u"Points");
  // Drops the calls made while placing began, so the ones checked below must come from the two
  // picks.
  host->ClearCalls();
  PickCorners();
  double fy = -1, sy = -1;
  d->get_FirstY(&fy);
  d->get_SecondY(&sy);
  // The cube fills a 240-pixel-high frame, so one pixel covers several hundredths of a unit. An
  // error below 1e-3 means the pick snapped to the corner instead of using the pixel's own place.
  EXPECT_NEAR(fy, 0, 1e-3);
  EXPECT_NEAR(sy, 10, 1e-3);
  // The label now follows the mouse: the three placing steps told the control.
  const std::vector<std::string> started = {"GoInEditing(true)", "SaveBackVport(33)", "CaptureUserEvents(sink)",
                                            "CaptureKSEvents(sink)"};
  for (const std::string& call : started) EXPECT_TRUE(Called(call)) << call;
  const auto [mx, my] = At({10, 5, 14});
  EXPECT_TRUE(host->MouseMoveRay(mx, my));
  double px = 0, py = 0;
  d->get_PositionX(&px), d->get_PositionY(&py);
  // The label stays on the ray at the depth it started from.
  GP_Point<double> onRay(0, 0, 0);
  d->get_PositionZ(&onRay.z);
  double wx = 0, wy = 0;
  host->Project(GP_Point<double>(px, py, onRay.z), wx, wy);
  EXPECT_NEAR(wx, mx, 1.0);
  EXPECT_NEAR(wy, my, 1.0);
  VARIANT_BOOL complete = VARIANT_TRUE;
  As<IKS_Markup>(d.Get())->CheckComplete(&complete);
  // Moving the label is not enough to finish: the markup already has both ends and a label place,
  // but stays incomplete until the button is clicked.
  EXPECT_EQ(complete, VARIANT_FALSE);
  host->ClearCalls();
  host->LButtonDown(mx, my);
  host->LButtonUp(mx, my);
  As<IKS_Markup>(d.Get())->CheckComplete(&complete);
  EXPECT_EQ(complete, VARIANT_TRUE);
  EXPECT_TRUE(Called("StopMarkupEditing()"));
  // The sink captured after the second pick must be given back, or the control would go on sending
  // its events to a finished placement.
  EXPECT_TRUE(Called("CaptureUserEvents(null)"));
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Text(d.Get()), u"D=10.00 mm");
  VARIANT_BOOL flag = VARIANT_FALSE;
  graph->GetCompleteFlag(&flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  EXPECT_FALSE(host->HasCapture());
}

TEST_F(MarkupDistanceTest, HundredRaysRenderTheLabelTextOnce) {
  ks::ComPtr<IKS_MarkupDistance> d = StartPlacing();
  PickCorners();
  // The count is taken after the picks, because starting the label may itself render the text.
  const int before = Impl(d.Get())->Label()->RenderCount();
  for (int i = 0; i < 100; ++i) host->MouseMoveRay(100 + i, 120);
  // A drag changes the label's place but not its words, so a hundred moves may cost one new
  // rendering at most. Rendering the text on every mouse move would break this.
  EXPECT_LE(Impl(d.Get())->Label()->RenderCount() - before, 1);
}

TEST_F(MarkupDistanceTest, EscapeDropsAnIncompleteMarkupAndKeepsACompleteOne) {
  ks::ComPtr<IKS_MarkupDistance> d = StartPlacing();
  const auto [x1, y1] = At({10, 0, 10});
  ASSERT_TRUE(host->PickAt(x1, y1));
  host->ClearCalls();
  // Key 27 is Escape. With one point picked the markup is incomplete, so the edit is aborted and
  // nothing remains in the tree.
  EXPECT_TRUE(host->Key(27));
  EXPECT_TRUE(Called("AbortMarkupEditing()"));
  EXPECT_EQ(Count(), 0);

  ks::ComPtr<IKS_MarkupDistance> kept = AddDistance({0, 0, 0}, {10, 0, 0}, {5, 2, 0});
  ASSERT_TRUE(host->Render());
  ombra::Ombra_Label* label = Impl(kept.Get())->Label();
  // The window position is a corner of the label, so half the box size is added to click its
  // middle.
  const int lx = static_cast<int>(label->GetWindowPosition().x) + label->GetBoxWidth() / 2;
  const int ly = static_cast<int>(label->GetWindowPosition().y) + label->GetBoxHeight() / 2;
  VARIANT_BOOL res = VARIANT_FALSE;
  graph->GoEditByMouse(lx, ly, &res);
  ASSERT_EQ(res, VARIANT_TRUE);
  host->ClearCalls();
  host->Key(27);
  // For a markup that was already complete, Escape ends the drag with a stop rather than an abort,
  // and the markup stays filed.
  EXPECT_TRUE(Called("StopMarkupEditing()"));
  EXPECT_EQ(Count(), 1);
}

TEST_F(MarkupDistanceTest, ALockedMarkupIsNotDraggedAndPlacingIsNotInterrupted) {
  ks::ComPtr<IKS_MarkupDistance> d = AddDistance({0, 0, 0}, {10, 0, 0}, {5, 2, 0});
  As<IKS_Markup2>(d.Get())->SetLockPosition(VARIANT_TRUE);
  ASSERT_TRUE(host->Render());
  ombra::Ombra_Label* label = Impl(d.Get())->Label();
  const int lx = static_cast<int>(label->GetWindowPosition().x) + label->GetBoxWidth() / 2;
  const int ly = static_cast<int>(label->GetWindowPosition().y) + label->GetBoxHeight() / 2;
  host->ClearCalls();
  // Starts as true so that the false below has to come from the call.
  VARIANT_BOOL res = VARIANT_TRUE;
  graph->GoEditByMouse(lx, ly, &res);
  EXPECT_EQ(res, VARIANT_FALSE);
  // Even a refused drag tells the control that editing has stopped, so the caller is not left in
  // an editing state.
  EXPECT_TRUE(Called("StopMarkupEditing()"));
  EXPECT_EQ(Count(), 1);

  // While one is being placed, dragging is refused and a new incomplete
  // markup waits in the tree to be placed next.
  As<IKS_Markup2>(d.Get())->SetLockPosition(VARIANT_FALSE);
  ks::ComPtr<IKS_MarkupDistance> placing = StartPlacing();
  graph->GoEditByMouse(lx, ly, &res);
  EXPECT_EQ(res, VARIANT_FALSE);
  ks::ComPtr<IKS_MarkupDistance> waiting = NewDistance();
  graph->InsertMarkup(waiting.Get(), &res);
  EXPECT_EQ(res, 1);
  // Three markups have been inserted but two are counted: the complete one and the waiting one.
  // The one being placed does not count until it is finished.
  EXPECT_EQ(Count(), 2);
  host->Key(27);  // the first placement ends; the waiting one is placed next
  VARIANT_BOOL editing = VARIANT_FALSE;
  graph->IsInEditing(&editing);
  EXPECT_EQ(editing, VARIANT_TRUE);
  // Escape dropped the unfinished markup, and the waiting one left the count as its own placement
  // began. Only the complete distance remains.
  EXPECT_EQ(Count(), 1);
}

TEST_F(MarkupDistanceTest, RightClicksBeforePlacingCycleTheTypes) {
  ks::ComPtr<IKS_MarkupDistance> d = StartPlacing();
  PickCorners();
  // A new distance starts as Normal, so the first click gives AlongX. The fifth entry shows the
  // cycle starting over.
  const char16_t* expected[] = {u"AlongX", u"AlongY", u"AlongZ", u"Normal", u"AlongX"};
  for (const char16_t* name : expected) {
    EXPECT_TRUE(host->RButtonDown(5, 5));
    host->RButtonUp(5, 5);
    ks::Bstr type;
    d->get_DistanceType(type.Out());
    EXPECT_EQ(type.View(), name);
  }
}

TEST_F(MarkupDistanceTest, TypesLabelsAndTheCentreLine) {
  ks::ComPtr<IKS_MarkupDistance> d = AddDistance({0, 0, 0}, {3, -4, 12}, {1, 1, 1});
  struct Case {
    LONG type;
    const char16_t* text;
    // The raw value is signed, first point minus second: 0 - 3 is -3 along x and 0 - (-4) is 4
    // along y. The label shows the size without the sign. The normal type gives the full length,
    // the root of 9 + 16 + 144, which is 13.
    double raw;
  };
  for (const Case& c : {Case{0, u"D=13.00 mm", 13}, Case{1, u"Dx=3.00 mm", -3}, Case{2, u"Dy=4.00 mm", 4},
                        Case{3, u"Dz=12.00 mm", -12}}) {
    d->SetDType(c.type);
    EXPECT_EQ(Text(d.Get()), c.text);
    double raw = 0;
    d->ComputeDistance(&raw);
    EXPECT_DOUBLE_EQ(raw, c.raw);
  }
  d->put_DistanceType(ks::Bstr(u"CenterLine"));
  LONG type = -1;
  d->GetDType(&type);
  // Asking for a centre line before a direction is set leaves the previous type, 3, in force.
  EXPECT_EQ(type, 3) << "no centre line without a direction";
  d->SetCenterLineDirection(0, 0, 5);
  d->put_DistanceType(ks::Bstr(u"CenterLine"));
  d->GetDType(&type);
  EXPECT_EQ(type, 4);
  // The distance is measured square to the direction. Along z that leaves the offsets 3 and -4,
  // hence 5; the direction's own length, also 5, plays no part, as any vector along z would give
  // the same.
  EXPECT_EQ(Text(d.Get()), u"Dc=5.00 mm");
  d->put_DistanceType(ks::Bstr(u"alongx"));
  d->GetDType(&type);
  // Type names are matched by exact case, and a name that does not match selects type 0, the
  // normal distance, rather than keeping the centre line.
  EXPECT_EQ(type, 0);
}

TEST_F(MarkupDistanceTest, MeasuresInTheAttachedFrame) {
  ks::ComPtr<IKS_MarkupDistance> d = AddDistance({0, 0, 0}, {3, 4, 0}, {1, 1, 0});
  // The frame shares the world origin and only turns the axes, its X lying along world y. The
  // offset of 4 in y therefore becomes the Dx value.
  ks::ComPtr<IKS_ReferenceFrame> turned = host->AddReferenceFrame(u"T", {0, 0, 0}, {0, 1, 0}, {-1, 0, 0});
  VARIANT_BOOL ok = VARIANT_FALSE;
  d->SetReferenceFrame(turned.Get(), &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  d->SetDType(1);
  EXPECT_EQ(Text(d.Get()), u"Dx=4.00 mm") << "along the frame's X, the model's Y";
  ks::Bstr xml;
  d->GetXML(xml.Out());
  EXPECT_NE(xml.Str().find(u"<ks:REF_FRAME ID=\"T\""), std::u16string::npos);
}

TEST_F(MarkupDistanceTest, TheDimensionIsDrawnWhereItIsProjectedAndNotWhenTransparent) {
  ks::ComPtr<IKS_MarkupDistance> d = AddDistance({-1, 0, 11}, {-1, 10, 11}, {-1.5, 5, 11});
  d->SetColor(1, 0, 1);
  ASSERT_TRUE(host->Render());
  ombra::Ombra_Label* label = Impl(d.Get())->Label();
  const int lx = static_cast<int>(label->GetWindowPosition().x) + label->GetBoxWidth() / 2;
  // Two pixels inside the label's edge the background is expected, whereas the middle could land
  // on a character.
  const int ly = static_cast<int>(label->GetWindowPosition().y) + 2;
  double px = 0, py = 0;
  host->Project({-1.5, 5, 11}, px, py);
  EXPECT_NEAR(label->GetWindowPosition().x + label->GetBoxWidth() / 2.0, px, 2.0);
  // The mask drops the top byte and keeps the three colour bytes. Magenta has equal red and blue,
  // so the check holds whichever of the two comes first.
  const uint32_t fill = host->PixelAt(lx, ly) & 0xFFFFFF;
  EXPECT_EQ(fill, 0xFF00FFu) << std::hex << fill;
  // The label stays in front of the box behind it.
  As<IKS_Markup2>(d.Get())->SetTransparency(1.0);
  ASSERT_TRUE(host->Render());
  EXPECT_NE(host->PixelAt(lx, ly) & 0xFFFFFF, 0xFF00FFu);
}

// Keeps the count, style, width and colour of what is printed but not the coordinates. The colour
// is copied as three doubles, so the record does not rely on the caller's array afterwards.
class RecordingPrintEngine : public ks::ComObject<RecordingPrintEngine, IVel_VectorCallback> {
 public:
  struct Line {
    int count, style, width;
    double colour[3];
  };
  HRESULT STDMETHODCALLTYPE AddPolyline(int n, const double*, const double* colour, int style, int width) override {
    lines.push_back({n, style, width, {colour[0], colour[1], colour[2]}});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddText(const WCHAR*, const WCHAR*, int, const double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetScale(float) override { return E_NOTIMPL; }
  std::vector<Line> lines;
};

TEST_F(MarkupDistanceTest, PrintingSendsSixBlackSegmentsAndTheTapers) {
  ks::ComPtr<IKS_MarkupDistance> d = AddDistance({0, 0, 0}, {10, 0, 0}, {5, 3, 0});
  d->SetFirstConnector(0, -2, 0);
  d->SetSecondConnector(10, -2, 0);
  ks::ComPtr<RecordingPrintEngine> engine = ks::MakeComObject<RecordingPrintEngine>();
  EXPECT_EQ(graph->ScanGraphicData(1, 0, 0, kWidth, kHeight, static_cast<IVel_VectorCallback*>(engine.Get())), S_OK);
  // Six line segments come first, then two tapers of four segments, 14 in total. The widths below
  // are read from index 6 on, so the order matters as well as the number.
  ASSERT_EQ(engine->lines.size(), 6u + 8u);
  for (const auto& line : engine->lines) {
    EXPECT_EQ(line.count, 2);
    EXPECT_EQ(line.style, 0);
    EXPECT_EQ(line.colour[0] + line.colour[1] + line.colour[2], 0);
  }
  std::vector<int> widths;
  for (size_t i = 6; i < engine->lines.size(); ++i) widths.push_back(engine->lines[i].width);
  // A taper is built from four short segments whose widths grow by 2, which draws an arrowhead out
  // of plain lines.
  EXPECT_EQ(widths, (std::vector<int>{1, 3, 5, 7, 1, 3, 5, 7}));
  // A transparent markup prints nothing.
  engine->lines.clear();
  // The recorder only appends, so it was emptied first; otherwise the 14 earlier segments would
  // hide whether this second print sent anything.
  As<IKS_Markup2>(d.Get())->SetTransparency(1.0);
  graph->ScanGraphicData(1, 0, 0, kWidth, kHeight, static_cast<IVel_VectorCallback*>(engine.Get()));
  EXPECT_TRUE(engine->lines.empty());
}

TEST_F(MarkupDistanceTest, PicksOnMarkupPointsAndLimits) {
  ks::ComPtr<IKS_MarkupDistance> d = AddDistance({-1, 0, 11}, {-1, 10, 11}, {-3, 5, 11});
  ASSERT_TRUE(host->Render());
  double wx = 0, wy = 0;
  host->Project({-1, 10, 11}, wx, wy);
  double x = 0, y = 0, z = 0;
  VARIANT_BOOL hit = VARIANT_FALSE;
  graph->PickPoint(static_cast<LONG>(std::lround(wx)), static_cast<LONG>(std::lround(wy)), &x, &y, &z, &hit);
  EXPECT_EQ(hit, VARIANT_TRUE);
  // The comparison is exact although the click was rounded to a pixel, so the pick must return the
  // markup's stored end point.
  EXPECT_EQ(y, 10);
  double box[6] = {0, 0, 0, 0, 0, 0};
  graph->GetLimits(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5]);
  // The values come as three minima, then three maxima. The ends lie at x = -1, so -3 shows that
  // the label's place counts towards the limits.
  EXPECT_EQ(box[0], -3);
  EXPECT_EQ(box[4], 10);
  EXPECT_EQ(box[5], 11);
}

}  // namespace
