// Picking by type through clicks on the control with the kernel's box
// (4 x 2 x 1 from the origin, seen from the front): which names pick what,
// the Pick events and the slots they fill, the pending view commands a
// pick completes, the arc and hover rules, and the exclusive-or highlight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/com/bstr.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/picking/pick_geometry.h"
#include "viewer3d/tests/orbis_input_fixture.h"

namespace {

// The middle of the 400 by 300 picture, where the box is drawn. kEmpty lies near the top left
// corner, clear of it.
constexpr POINT kOnBox{200, 150};
constexpr POINT kEmpty{10, 10};

class OrbisPick : public orbis_test::OrbisInputFixture {
 protected:
  // Loads the box, draws it and lets the queued messages run before clearing the recorded events,
  // so that a test counts only the events it causes itself.
  Orbis* StartWithBox() {
    Orbis* control = StartInput();
    EXPECT_GE(LoadBox(control), 0);
    control->Redraw(true, 0);
    Pump();
    events.events.clear();
    return control;
  }
  // Resets the input state first, so that nothing held over from an earlier click or move takes
  // part in this one. The button-up carries no MK_LBUTTON because its flags give the state after
  // the release.
  void Click(POINT at) {
    ks::ui::ResetInputState();
    Mouse(WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, at.x, at.y);
  }
  std::vector<LONG> PickIds() {
    std::vector<LONG> ids;
    // Keeps the order of firing. The at(0) throws on a Pick event without arguments instead of
    // reading past the end.
    for (const auto& e : events.events)
      if (e.id == kOrbisEventPick) ids.push_back(e.args.at(0).lVal);
    return ids;
  }
  // Goes by the object returned, not by the HRESULT. When no point is there it returns false and
  // leaves out unset, so the caller must test the result before reading the coordinates.
  static bool PointOf(Orbis* control, double out[3]) {
    ks::ComPtr<IUnknown> picked;
    control->PickGetPoint(picked.Put());
    ks::ComPtr<IKS_Point> point = picked.As<IKS_Point>();
    if (!point) return false;
    point->get_x(&out[0]), point->get_y(&out[1]), point->get_z(&out[2]);
    return true;
  }
};

enum Where { kBox, kNowhere };

struct ClickCase {
  const char16_t* type;
  Where at;
  int pickEvents;     // how many Pick events the click fires
  bool nodeId;        // the event names a node (else -1)
  bool point;         // PickGetPoint gives a point afterwards
  bool normal;        // PickGetNormal gives a normal afterwards
};

// The outcomes are checked separately because they don't go together: screenpoints off the box
// fires one event with id -1 and still gives a point, Parts off the box fires the same event
// without a point, and Edges in the middle of the face fires nothing.
TEST_F(OrbisPick, EachNameReachesItsOwnHandler) {
  const ClickCase cases[] = {
      {u"Edges", kBox, 0, false, false, false},
      {u"screenpoints", kBox, 1, false, true, false},
      {u"screenpoints", kNowhere, 1, false, true, false},
      {u"Points", kNowhere, 0, false, false, false},
      {u"partpoints", kBox, 1, true, true, true},
      {u"Parts", kBox, 1, true, true, true},
      {u"Parts", kNowhere, 1, false, false, false},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(testing::Message() << ks::ToUtf8(c.type) << " at " << c.at);
    Orbis* control = StartWithBox();
    ASSERT_EQ(control->PickingType(ks::Bstr(c.type)), S_OK);
    // Drops whatever the type change recorded, so that the count below is the click's alone.
    events.events.clear();
    Click(c.at == kBox ? kOnBox : kEmpty);
    const std::vector<LONG> ids = PickIds();
    ASSERT_EQ(static_cast<int>(ids.size()), c.pickEvents);
    if (!ids.empty()) {
      if (c.nodeId) EXPECT_GE(ids[0], 0);
      else EXPECT_EQ(ids[0], -1);
    }
    double p[3];
    EXPECT_EQ(PointOf(control, p), c.point);
    ks::ComPtr<IUnknown> normal;
    control->PickGetNormal(normal.Put());
    EXPECT_EQ(static_cast<bool>(normal), c.normal);
    // Gives each row a fresh fixture by hand. TearDown must come first, control is not to be used
    // after it, and the SetUp of the last row is matched by the TearDown that the framework runs
    // itself. A failed ASSERT above leaves the test before this pair, which keeps the two balanced
    // as well.
    TearDown();
    SetUp();
  }
}

TEST_F(OrbisPick, APartPointLiesOnTheFrontFaceAndJoinsThePickedGeometry) {
  Orbis* control = StartWithBox();
  control->PickingType(ks::Bstr(u"partpoints"));
  Click(kOnBox);
  double p[3];
  ASSERT_TRUE(PointOf(control, p));
  // The box is 1 deep from the origin, so its front face lies at z = 1. The strict x and y bounds
  // then place the point inside the 4 by 2 face, not on its border.
  EXPECT_NEAR(p[2], 1.0, 1e-3) << "the box's front face";
  EXPECT_GT(p[0], 0.0);
  EXPECT_LT(p[0], 4.0);
  EXPECT_GT(p[1], 0.0);
  EXPECT_LT(p[1], 2.0);
  EXPECT_EQ(control->PickState().geometry.size(), 1u);
  // Fatal, because front() on an empty highlight is undefined.
  ASSERT_FALSE(control->PickState().highlight.empty());
  EXPECT_NEAR(control->PickState().highlight.front().z, 1.0, 1e-3);
}

TEST_F(OrbisPick, GeneratePickingOnCountsYFromTheTop) {
  Orbis* control = StartWithBox();
  control->PickingType(ks::Bstr(u"Parts"));
  events.events.clear();
  // Picks directly at the pixels that Click sends as mouse messages, so the ids must agree with
  // the Parts rows above: a node on the box, -1 off it.
  EXPECT_EQ(control->GeneratePickingOn(kOnBox.x, kOnBox.y), S_OK);
  ASSERT_EQ(PickIds().size(), 1u);
  EXPECT_GE(PickIds()[0], 0);
  events.events.clear();
  control->GeneratePickingOn(kEmpty.x, kEmpty.y);
  EXPECT_EQ(PickIds(), std::vector<LONG>{-1});
}

// No picking type is set here, so the Pick events show that the command starts the picking itself.
// The miss fires -1 and leaves 540 pending. The hit then sends the completion text once and puts
// the pending command back to 0.
TEST_F(OrbisPick, LookAtAfterAMissWaitsForTheNextHit) {
  Orbis* control = StartWithBox();
  LONG vid = 0;
  ASSERT_EQ(control->ViewLookAtSurfaceNormal(0, nullptr, nullptr, &vid), S_OK);
  EXPECT_EQ(vid, -1);
  EXPECT_EQ(control->PendingPickCommand(), 540);
  // Throws away the texts so far, so that the counts below cover the clicks only.
  TakeTexts();
  Click(kEmpty);
  EXPECT_EQ(PickIds(), std::vector<LONG>{-1});
  EXPECT_EQ(control->PendingPickCommand(), 540) << "a miss keeps the command";
  std::vector<ks::wstring> texts = TakeTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), u"LOOK_AT_COMMAND_COMPLETE"), 0);
  Click(kOnBox);
  texts = TakeTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), u"LOOK_AT_COMMAND_COMPLETE"), 1);
  EXPECT_EQ(control->PendingPickCommand(), 0);
}

TEST_F(OrbisPick, FocusOnPointCompletesWithAPartPointPick) {
  Orbis* control = StartWithBox();
  LONG vid = 0;
  control->ViewFocusOnPoint(0, nullptr, &vid);
  EXPECT_EQ(control->PendingPickCommand(), 530);
  control->PickingType(ks::Bstr(u"partpoints"));
  // Set again after the type change, so that 530 is pending at the click whatever PickingType did
  // with it.
  control->SetPendingPickCommand(530);
  TakeTexts();
  Click(kOnBox);
  const std::vector<ks::wstring> texts = TakeTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), u"FOCUS_ON_POINT_COMPLETE"), 1);
  EXPECT_EQ(control->PendingPickCommand(), 0);
  EXPECT_EQ(control->Input().pickingType, 0) << "the command ends the picking";
}

// Exclusive-or undoes itself: a byte 0x3C drawn over with 0xFF becomes 0xC3, and drawn over again
// becomes 0x3C. All three captures are taken within one scene, so that no redraw can come between
// them and hide a difference.
TEST_F(OrbisPick, TheHighlightDrawnTwiceRestoresThePicture) {
  Orbis* control = StartWithBox();
  IKSGraphics* renderer = control->Renderer();
  ASSERT_TRUE(renderer);
  const std::vector<GP_Point<double>> line = {{-2, -1, 0.5}, {2, 1, 0.5}, {2, -1, 0.5}};
  orbis3d::OrbisSavedPicture before, after;
  control->RedrawAllViewports();
  VARIANT_BOOL begun = VARIANT_FALSE;
  renderer->BeginScene(VARIANT_FALSE, &begun);  // straight onto the shown picture
  ASSERT_EQ(begun, VARIANT_TRUE);
  before.Capture(renderer, 0, 0, 400, 300);
  control->DrawPickHighlight(&line);
  orbis3d::OrbisSavedPicture once;
  once.Capture(renderer, 0, 0, 400, 300);
  control->DrawPickHighlight(&line);
  after.Capture(renderer, 0, 0, 400, 300);
  renderer->EndScene(VARIANT_FALSE);
  ASSERT_TRUE(before.Present() && after.Present() && once.Present());
  // One size serves both comparisons because the captures share a rectangle: 400 * 300 * 3 =
  // 360000 bytes when all of it is captured.
  const size_t bytes = size_t(before.Region().width) * before.Region().height * 3;
  EXPECT_NE(std::memcmp(before.Bytes(), once.Bytes(), bytes), 0) << "the line shows";
  EXPECT_EQ(std::memcmp(before.Bytes(), after.Bytes(), bytes), 0) << "and goes again byte for byte";
}

// Moves without a button show the Points hover: the marker on the box's
// corner under the pointer, moved to the next corner, taken away off the
// model.
TEST_F(OrbisPick, PointsHoverFollowsTheMouse) {
  Orbis* control = StartWithBox();
  ASSERT_EQ(control->PickingType(ks::Bstr(u"Points")), S_OK);
  // The corners' window pixels (y from the top), projected in the active
  // viewport's world.
  POINT corners[2] = {};
  VARIANT_BOOL begun = VARIANT_FALSE;
  control->Renderer()->BeginScene(VARIANT_TRUE, &begun);
  ASSERT_EQ(begun, VARIANT_TRUE);
  ASSERT_TRUE(control->BeginViewportWorld(*control->ActiveViewport(), true));
  // Two opposite corners of the front face, so both x and y must change when the marker moves.
  const double at[2][3] = {{0, 0, 1}, {4, 2, 1}};
  for (int i = 0; i < 2; ++i) {
    double sx = 0, sy = 0, sz = 0;
    control->Renderer()->GetScreenCoordinates(at[i][0], at[i][1], at[i][2], &sx, &sy, &sz);
    // Screen y counts from the bottom and mouse y from the top, so a projected y of 100 becomes
    // 200 in the window 300 high.
    corners[i] = POINT{static_cast<LONG>(std::lround(sx)), 300 - static_cast<LONG>(std::lround(sy))};
  }
  control->EndViewportWorld(*control->ActiveViewport(), true, false);
  control->Renderer()->EndScene(VARIANT_TRUE);
  ks::ui::ResetInputState();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    Mouse(WM_MOUSEMOVE, corners[i].x, corners[i].y);
    ASSERT_TRUE(control->PickState().hoverShown);
    // The mouse is on a whole pixel, yet the hover point must match the model's corner to 1e-3, so
    // it has to be the corner itself and not the place under the pointer.
    EXPECT_NEAR(control->PickState().hoverPoint.x, at[i][0], 1e-3);
    EXPECT_NEAR(control->PickState().hoverPoint.y, at[i][1], 1e-3);
  }
  Mouse(WM_MOUSEMOVE, kEmpty.x, kEmpty.y);
  EXPECT_FALSE(control->PickState().hoverShown);
  EXPECT_TRUE(PickIds().empty()) << "hovering picks nothing";
}

// Seven open points give index 3 as the middle and the last as the end. On a closed run the last
// point equals the first and can't help to fix a circle, so ten points give indices 3 and 6, about
// a third and two thirds of the way round.
TEST(OrbisPickGeometry, ArcPointsByKind) {
  std::vector<GP_Point<double>> open;
  for (int i = 0; i < 7; ++i) open.emplace_back(i, 0, 0);
  orbis3d::ArcPoints arc;
  ASSERT_TRUE(orbis3d::ChooseArcPoints(open, arc));
  EXPECT_FALSE(arc.fullCircle);
  EXPECT_EQ(arc.middle.x, 3);
  EXPECT_EQ(arc.end.x, 6);

  std::vector<GP_Point<double>> circle;
  // The step is a little under an eighth of a turn, so the ninth point falls just short of the
  // first. Only the copy pushed below closes the run exactly.
  for (int i = 0; i < 9; ++i) circle.emplace_back(std::cos(i * 0.785), std::sin(i * 0.785), 0);
  circle.push_back(circle.front());  // n = 10, closed
  ASSERT_TRUE(orbis3d::ChooseArcPoints(circle, arc));
  EXPECT_TRUE(arc.fullCircle);
  EXPECT_TRUE(arc.middle.IsEqual(circle[3]));
  EXPECT_TRUE(arc.end.IsEqual(circle[6]));

  for (size_t n : {0u, 1u, 2u})
    EXPECT_FALSE(orbis3d::ChooseArcPoints(std::vector<GP_Point<double>>(open.begin(), open.begin() + n), arc))
        << n << " points are no arc";
}

TEST(OrbisPickGeometry, AStraightEdgeNeedsTwoPoints) {
  std::vector<GP_Point<double>> line;
  // With x equal to the index, the expected end is n - 1: 1 for two points, 4 for five.
  for (int i = 0; i < 5; ++i) line.emplace_back(i, 2 * i, 0);
  const struct {
    size_t n;
    bool hit;
    double endX;
  } cases[] = {{0, false, 0}, {1, false, 0}, {2, true, 1}, {5, true, 4}};
  for (const auto& c : cases) {
    orbis3d::SegmentEnds ends;
    const std::vector<GP_Point<double>> points(line.begin(), line.begin() + c.n);
    ASSERT_EQ(orbis3d::ChooseSegmentEnds(points, ends), c.hit) << c.n << " points";
    if (!c.hit) continue;
    EXPECT_EQ(ends.start.x, 0) << c.n;
    EXPECT_EQ(ends.end.x, c.endX) << c.n << ": the last point ends it";
  }
}

// The limit holds for each axis by itself, in both directions: (4, 4) is still near although it is
// about 5.7 pixels away, while (-5, 2) is not.
TEST(OrbisPickGeometry, HoverRunsAgainFromFivePixels) {
  const struct {
    int dx, dy;
    bool near;
  } cases[] = {{0, 0, true}, {4, 0, true}, {0, -4, true}, {4, 4, true}, {5, 0, false}, {0, 5, false}, {-5, 2, false}};
  for (const auto& c : cases)
    EXPECT_EQ(orbis3d::StillNear(100, 100, 100 + c.dx, 100 + c.dy), c.near) << c.dx << "," << c.dy;
}

}  // namespace
