// Camera navigation: the action table, drag and wheel steps, arrows, the
// flick that starts a spin, the rotation lock and the cross-section drag.
// Each case moves a camera through the manipulator and an expected camera
// through the camera operations the action stands for; the two must agree.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/views/ox_view_manipulator.h"

namespace {

using Map = OX_MouseActionMap;

// A camera looking at the origin from an oblique point, its up square to
// the view (as every orbit leaves it) and its frame current.
void ManipulatorTestPlace(GL_Camera& camera) {
  camera.SetTarget(GP_Point<double>(0, 0, 0));
  camera.SetEye(GP_Point<double>(3, 4, 12));
  camera.SetUp(GP_UnitVector<double>(0, 1, 0));
  camera.UpdateFrame();
  // The first up (0, 1, 0) is not square to the oblique view direction, so it serves only to build
  // a frame, whose y axis then becomes the real up. The second UpdateFrame brings the frame in
  // line with it.
  camera.SetUp(camera.GetFrame().yAxis);
  camera.UpdateFrame();
}

// Holds two cameras that start equal: the manipulator drives camera_, and the test applies plain
// camera operations to expected_. Cases can run in a loop because ExpectMoved puts both back at
// the start after comparing them.
class ViewManipulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ManipulatorTestPlace(camera_);
    ManipulatorTestPlace(expected_);
    navigation_.SetCamera(&camera_);
    // At 400 by 300, 4 pixels across or 3 pixels down make one percent of the view, which the pan
    // cases rely on.
    navigation_.SetViewportSize(400, 300);
  }
  // A drag from (100, 100) by (dx, dy) with these flags.
  bool DragBy(uint32_t flags, int dx, int dy) {
    // The flags go in before the press, as they choose the action. The result tells whether the
    // move was taken, not whether the camera changed: a locked rotation returns true as well.
    navigation_.SetFlags(flags);
    navigation_.ButtonDown(100, 100);
    return navigation_.MouseMove(100 + dx, 100 + dy);
  }
  // The camera went where `moves` takes the expected camera.
  void ExpectMoved(const std::function<void(GL_Camera&)>& moves, const std::string& what) {
    // Also use this with an empty function to prove that the camera stayed where it was.
    moves(expected_);
    EXPECT_TRUE(camera_.Equals(expected_)) << what;
    ManipulatorTestPlace(camera_);
    ManipulatorTestPlace(expected_);
  }

  // The manipulator works on camera_ through a pointer; declared first, the camera is destroyed
  // after it.
  GL_Camera camera_, expected_;
  OX_ViewManipulator navigation_;
};

// The action is looked up from the flags alone, with no press needed. A modifier without a button
// gives no action.
TEST_F(ViewManipulatorTest, DefaultTableByButtonAndModifier) {
  struct Case {
    uint32_t flags;
    int action;
  } cases[] = {
      {0, kOxActionNone},
      {Map::kLeft, kOxActionRotate},
      {Map::kLeft | Map::kCtrl, kOxActionZoom},
      {Map::kLeft | Map::kShift, kOxActionPan},
      {Map::kLeft | Map::kAlt, kOxActionTruck},
      {Map::kMiddle, kOxActionPan},
      {Map::kMiddle | Map::kCtrl, kOxActionRotateX},
      {Map::kMiddle | Map::kShift, kOxActionRotateY},
      {Map::kMiddle | Map::kAlt, kOxActionPan},
      {Map::kRight | Map::kShift, kOxActionMenu},
      // Left before middle before right; Ctrl before Shift before Alt.
      {Map::kLeft | Map::kRight, kOxActionRotate},
      {Map::kMiddle | Map::kRight | Map::kCtrl, kOxActionRotateX},
      {Map::kLeft | Map::kShift | Map::kAlt | Map::kCtrl, kOxActionZoom},
      {Map::kCtrl, kOxActionNone},
  };
  for (const Case& c : cases) {
    navigation_.SetFlags(c.flags);
    EXPECT_EQ(navigation_.GetAction(), c.action) << std::hex << c.flags;
  }
  // The columns of a row run plain, Ctrl, Shift, Alt; the wheel is the last of the four rows.
  const int wheel[4] = {kOxActionZoom, kOxActionTruck, kOxActionRotateZ, kOxActionRotateX};
  for (int m = 0; m < 4; ++m) EXPECT_EQ(navigation_.Map().Entry(Map::kButtonWheel, m), wheel[m]);
}

// Each refusal has one argument out of range: the action, then the button, then the modifier. An
// action of -1 is accepted and switches the entry off.
TEST_F(ViewManipulatorTest, SetActionRefusesWhatLiesOutsideTheTable) {
  EXPECT_FALSE(navigation_.SetAction(3, 2, 10));
  EXPECT_FALSE(navigation_.SetAction(4, 0, 1));
  EXPECT_FALSE(navigation_.SetAction(0, -1, 1));
  EXPECT_EQ(navigation_.Map().Entry(3, 2), kOxActionRotateZ) << "a refusal changes nothing";
  ASSERT_TRUE(navigation_.SetAction(0, 0, -1));
  EXPECT_FALSE(DragBy(Map::kLeft, 10, 10)) << "the plain left button does nothing now";
  ExpectMoved([](GL_Camera&) {}, "no move");
}

TEST_F(ViewManipulatorTest, EachDragActionMovesTheCameraItsWay) {
  using std::numbers::pi;
  struct Case {
    uint32_t flags;
    int dx, dy;
    std::function<void(GL_Camera&)> moves;
    const char* what;
  };
  // Rotation turns half a degree per pixel, with vertical movement about x and horizontal about y:
  // (6, 4) gives 3 about y and 2 about x. Zoom and truck take a quarter unit per vertical pixel,
  // so 8 gives 2. A pan is a percentage of the view, 40 / 400 and 30 / 300 both being 10, with the
  // vertical sign turned.
  const Case cases[] = {
      {Map::kLeft, 6, 4, [](GL_Camera& c) { c.UpdateFrame(); c.OrbitX(2); c.OrbitY(3); }, "rotate"},
      {Map::kLeft | Map::kCtrl, 0, 8, [](GL_Camera& c) { c.Dolly(2); }, "zoom"},
      {Map::kLeft | Map::kShift, 40, 30,
       [](GL_Camera& c) { c.UpdateFrame(); c.PanXPercent(10); c.PanYPercent(-10); }, "pan"},
      {Map::kLeft | Map::kAlt, 0, -8, [](GL_Camera& c) { c.Truck(-2); }, "truck"},
      {Map::kMiddle | Map::kShift, 6, 4, [](GL_Camera& c) { c.UpdateFrame(); c.OrbitY(3); }, "rotate about y"},
      {Map::kMiddle | Map::kCtrl, 6, 4, [](GL_Camera& c) { c.UpdateFrame(); c.OrbitX(2); }, "rotate about x"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(DragBy(c.flags, c.dx, c.dy)) << c.what;
    EXPECT_TRUE(navigation_.Moved()) << c.what;
    ExpectMoved(c.moves, c.what);
  }
  // Roll has no button in the default table, so it borrows the plain left one; it turns a full
  // degree per pixel. The entry stays changed for the rest of this test.
  ASSERT_TRUE(navigation_.SetAction(0, 0, kOxActionRotateZ));
  EXPECT_TRUE(DragBy(Map::kLeft, 0, 10));
  ExpectMoved([](GL_Camera& c) { c.Roll(10 * pi / 180); }, "roll");
  // ROTATEX discards horizontal movement: (10, 0) changes nothing but is taken.
  EXPECT_TRUE(DragBy(Map::kMiddle | Map::kCtrl, 10, 0));
  ExpectMoved([](GL_Camera&) {}, "rotate about x, sideways");
  // A move to where the pointer is does nothing; menu and event take no drag.
  navigation_.SetFlags(Map::kLeft);
  navigation_.ButtonDown(50, 50);
  EXPECT_FALSE(navigation_.MouseMove(50, 50));
  // Refused moves return false, unlike the sideways drag above, which is taken without effect.
  EXPECT_FALSE(DragBy(Map::kRight, 10, 10));
  ASSERT_TRUE(navigation_.SetAction(1, 0, kOxActionEvent));
  EXPECT_FALSE(DragBy(Map::kMiddle, 10, 10));
  ExpectMoved([](GL_Camera&) {}, "menu and event");
}

// The lock swallows rotations instead of refusing them: drag and wheel still return true, but the
// camera stays and Moved() is false. Actions that do not rotate work as before.
TEST_F(ViewManipulatorTest, TheRotationLockKeepsTheCameraButStillPans) {
  navigation_.SetRotationLock(true);
  EXPECT_TRUE(DragBy(Map::kLeft, 12, 7)) << "taken, without effect";
  EXPECT_FALSE(navigation_.Moved());
  navigation_.SetFlags(Map::kAlt);
  EXPECT_TRUE(navigation_.Wheel(2)) << "ROTATEX by the wheel, locked";
  // One comparison covers both the drag and the wheel, since neither may leave a trace.
  ExpectMoved([](GL_Camera&) {}, "locked rotation");
  EXPECT_FALSE(navigation_.StartSpinFromDrag(150, 100)) << "no spin while locked";
  EXPECT_TRUE(DragBy(Map::kLeft | Map::kShift, 40, 0));
  ExpectMoved([](GL_Camera& c) { c.UpdateFrame(); c.PanXPercent(10); c.PanYPercent(0); }, "a locked pan");
}

TEST_F(ViewManipulatorTest, WheelStepsByModifier) {
  using std::numbers::pi;
  struct Case {
    uint32_t flags;
    int notches;
    std::function<void(GL_Camera&)> moves;
    const char* what;
  };
  // One notch is 5 units of zoom or truck, 4 degrees of roll or 5 degrees about x. The sign is
  // turned for all but the roll, so -2 notches truck by +10.
  const Case cases[] = {
      {0, 1, [](GL_Camera& c) { c.Dolly(-5); }, "zoom"},
      {Map::kCtrl, -2, [](GL_Camera& c) { c.Truck(10); }, "truck"},
      {Map::kShift, 1, [](GL_Camera& c) { c.Roll(4 * pi / 180); }, "roll"},
      {Map::kAlt, 1, [](GL_Camera& c) { c.UpdateFrame(); c.OrbitX(-5); }, "rotate about x"},
  };
  for (const Case& c : cases) {
    navigation_.SetFlags(c.flags);
    EXPECT_TRUE(navigation_.Wheel(c.notches)) << c.what;
    ExpectMoved(c.moves, c.what);
  }
  ASSERT_TRUE(navigation_.SetAction(3, 0, kOxActionPan));
  navigation_.SetFlags(0);
  EXPECT_TRUE(navigation_.Wheel(1));
  // A notch pans like a drag of -2 pixels: -2 * 100 / 400 = -0.5 percent.
  ExpectMoved([](GL_Camera& c) { c.UpdateFrame(); c.PanXPercent(-2 * 100.0 / 400); }, "pan");
  // The table accepts these actions for the wheel; it is Wheel that turns them down by returning
  // false.
  for (int refused : {kOxActionNone, kOxActionMenu, kOxActionEvent, kOxActionXSection}) {
    ASSERT_TRUE(navigation_.SetAction(3, 0, refused));
    EXPECT_FALSE(navigation_.Wheel(1)) << refused;
  }
  ExpectMoved([](GL_Camera&) {}, "refused wheel actions");
}

TEST_F(ViewManipulatorTest, ArrowKeysByScanCodeAndModifier) {
  struct Case {
    uint32_t flags;
    int key;
    std::function<void(GL_Camera&)> moves;
  };
  // An arrow turns the camera by 1 degree, Ctrl with up or down dollies by 10, and Shift pans by
  // 0.02 percent. Ctrl has no meaning of its own for left, which orbits as without it. No
  // UpdateFrame is needed here, as the placed camera's frame is current.
  const Case cases[] = {
      {0, OX_ViewManipulator::kKeyUp, [](GL_Camera& c) { c.OrbitX(1); }},
      {Map::kCtrl, OX_ViewManipulator::kKeyUp, [](GL_Camera& c) { c.Dolly(-10); }},
      {Map::kShift, OX_ViewManipulator::kKeyUp, [](GL_Camera& c) { c.PanYPercent(0.02); }},
      {0, OX_ViewManipulator::kKeyDown, [](GL_Camera& c) { c.OrbitX(-1); }},
      {Map::kCtrl, OX_ViewManipulator::kKeyDown, [](GL_Camera& c) { c.Dolly(10); }},
      {Map::kShift, OX_ViewManipulator::kKeyDown, [](GL_Camera& c) { c.PanYPercent(-0.02); }},
      {0, OX_ViewManipulator::kKeyLeft, [](GL_Camera& c) { c.OrbitY(-1); }},
      {Map::kCtrl, OX_ViewManipulator::kKeyLeft, [](GL_Camera& c) { c.OrbitY(-1); }},
      {Map::kShift, OX_ViewManipulator::kKeyRight, [](GL_Camera& c) { c.PanXPercent(0.02); }},
      {0, OX_ViewManipulator::kKeyRight, [](GL_Camera& c) { c.OrbitY(1); }},
  };
  for (const Case& c : cases) {
    navigation_.SetFlags(c.flags);
    EXPECT_TRUE(navigation_.KeyDown(c.key)) << std::hex << c.key;
    ExpectMoved(c.moves, "arrow " + std::to_string(c.key) + " flags " + std::to_string(c.flags));
  }
  EXPECT_FALSE(navigation_.KeyDown(0x1E)) << "not an arrow";
}

TEST_F(ViewManipulatorTest, AFlickOfMoreThanFivePixelsSpins) {
  navigation_.SetFlags(Map::kLeft);
  navigation_.ButtonDown(100, 100);
  navigation_.MouseMove(110, 100);
  navigation_.MouseMove(113, 100);  // the last movement: 3 pixels
  navigation_.SetFlags(0);          // the control clears the button before the release
  // The pointer is 13 pixels from the press, yet only the last movement of 3 counts, so a drag
  // that slows down before the release does not spin.
  EXPECT_FALSE(navigation_.StartSpinFromDrag(113, 100));
  EXPECT_FALSE(navigation_.Spinning());

  navigation_.SetFlags(Map::kLeft);
  navigation_.ButtonDown(100, 100);
  navigation_.MouseMove(112, 100);  // 12 pixels to the right
  navigation_.SetFlags(0);
  // The drag itself has already turned camera_ but not expected_, so it is put back to let the
  // comparison below see the spin step alone.
  ManipulatorTestPlace(camera_);
  ASSERT_TRUE(navigation_.StartSpinFromDrag(112, 100));
  // The rate is half the pixels of the last movement, 12 / 2 = 6, and horizontal movement goes to
  // the y rate. Each step then turns by a third of it, 2 degrees.
  EXPECT_DOUBLE_EQ(navigation_.SpinRates()[1], 6.0);
  EXPECT_DOUBLE_EQ(navigation_.SpinRates()[0], 0.0);
  EXPECT_TRUE(navigation_.SpinStep());
  ExpectMoved([](GL_Camera& c) { c.UpdateFrame(); c.OrbitX(0); c.OrbitY(2); c.Roll(0); }, "2 degrees a step");
  // A new press stops it; so does a flick of another action or a refused spin.
  navigation_.ButtonDown(0, 0);
  EXPECT_FALSE(navigation_.SpinStep());
  navigation_.SetFlags(Map::kLeft | Map::kShift);
  navigation_.ButtonDown(100, 100);
  navigation_.MouseMove(130, 100);
  EXPECT_FALSE(navigation_.StartSpinFromDrag(130, 100)) << "panning does not spin";
  // The same 30-pixel movement, now with the rotating button, is long enough to spin, so the
  // refusal comes from this switch.
  navigation_.SetSpinAllowed(false);
  navigation_.SetFlags(Map::kLeft);
  navigation_.ButtonDown(100, 100);
  navigation_.MouseMove(130, 100);
  EXPECT_FALSE(navigation_.StartSpinFromDrag(130, 100));
  navigation_.SetSpin(1, 2, 3);
  // The third rate is stored with its sign turned, and it is stored even while spins are not
  // allowed.
  EXPECT_DOUBLE_EQ(navigation_.SpinRates()[2], -3.0);
}

TEST_F(ViewManipulatorTest, TheCrossSectionActionDragsTheAttachedPlane) {
  // Records the calls in order with their coordinates, so that a missing, doubled or misplaced
  // call shows up in one comparison.
  struct PlaneRecorder : OX_XSectionDrag {
    std::vector<std::string> calls;
    void BeginPlaneDrag(int x, int y) override { calls.push_back("begin " + std::to_string(x) + "," + std::to_string(y)); }
    void DragPlane(int x, int y) override { calls.push_back("drag " + std::to_string(x) + "," + std::to_string(y)); }
    void EndPlaneDrag(int x, int y) override { calls.push_back("end " + std::to_string(x) + "," + std::to_string(y)); }
  } plane;
  ASSERT_TRUE(navigation_.SetAction(0, 0, kOxActionXSection));
  // With no plane attached the drag must still count as taken and must not fall back to moving the
  // camera.
  EXPECT_TRUE(DragBy(Map::kLeft, 5, 5)) << "without a widget: taken, nothing moves";
  navigation_.SetXSectionDrag(&plane);
  EXPECT_TRUE(DragBy(Map::kLeft, 5, 6));
  // The button flag is gone before the release, as in the flick test, so the end call has to
  // follow from the drag under way and not from the current flags.
  navigation_.SetFlags(0);
  navigation_.ButtonUp(105, 106);
  EXPECT_EQ(plane.calls, (std::vector<std::string>{"begin 100,100", "drag 105,106", "end 105,106"}));
  ExpectMoved([](GL_Camera&) {}, "the camera stays");
  // Sizes below 1 count as 1, which keeps the percentage from dividing by zero: one pixel is then
  // 100 percent.
  navigation_.SetViewportSize(0, -4);
  navigation_.SetFlags(Map::kLeft | Map::kShift);
  EXPECT_TRUE(DragBy(Map::kLeft | Map::kShift, 1, 0));
  ExpectMoved([](GL_Camera& c) { c.UpdateFrame(); c.PanXPercent(100); c.PanYPercent(0); }, "a size of 1");
}

}  // namespace
