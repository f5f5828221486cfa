// The camera's rules: zoom steps and clamps, angle normalisation, resizing,
// fitting, the matrix and its conversions, the frame-rate ring; and the
// control's view members on it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/com/control_site.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/fresh_registry.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/viewing/plv_camera.h"
#include "viewer3d/gl/gl_interp_engine.h"

namespace {

// A positive step zooms out and a negative one zooms in. From 3 a step of 1 takes off a whole 1,
// but from 0.5 it moves only 0.25 either way, so small scales change gently. Ten steps from 2
// would pass the floor, so the result is the lower clamp.
TEST(PlvCamera, ZoomStepsAndClamp) {
  struct Case {
    float start, step, expected;
  };
  const Case cases[] = {{3, 1, 2}, {0.5f, 1, 0.25f}, {0.5f, -1, 0.75f}, {2, 10, plover::PlvCamera::kMinDpm}};
  for (const Case& c : cases) {
    plover::PlvCamera camera;
    camera.SetDpm(c.start);
    camera.StepZoom(c.step);
    EXPECT_FLOAT_EQ(camera.Dpm(), c.expected) << c.start << " " << c.step;
  }
  plover::PlvCamera camera;
  camera.SetDpm(1e30f);
  EXPECT_EQ(camera.Dpm(), plover::PlvCamera::kMaxDpm);
  // NaN compares false with every bound, so a clamp has to catch it on purpose. It must end at the
  // minimum, because a NaN scale would spread into every later matrix.
  camera.SetDpm(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(camera.Dpm(), plover::PlvCamera::kMinDpm);
}

TEST(PlvCamera, AngleNormalisation) {
  const float cases[][2] = {{89.5f, 90}, {1.9f, 0}, {2, 2}, {183, -177}, {181, 180}, {-90.5f, -90}, {-185, 175}};
  for (const auto& c : cases) {
    plover::PlvCamera camera;
    camera.SetAngle(c[0]);
    EXPECT_FLOAT_EQ(camera.Angle(), c[1]) << c[0];
  }
  plover::PlvCamera camera;
  camera.SetAngle(10);
  // 10 - 9 leaves 1, which is inside the snap range, so RotateBy must normalise its result just as
  // SetAngle does.
  camera.RotateBy(9);  // Angle - degrees
  EXPECT_FLOAT_EQ(camera.Angle(), 0);
}

// From 100 x 100, both sizes grow one side by 2 and the other by 1.5, and the scale takes the
// factor 2 whichever side it is. A zero side must leave scale and window untouched, as a minimised
// window would otherwise destroy the zoom.
TEST(PlvCamera, ResizeFollowsTheLargerChangeAndIgnoresAZeroSide) {
  const float sizes[][2] = {{200, 150}, {150, 200}};
  for (const auto& s : sizes) {
    plover::PlvCamera camera;  // 100 x 100, Dpm 1
    camera.Resize(s[0], s[1]);
    EXPECT_FLOAT_EQ(camera.Dpm(), 2) << s[0] << "x" << s[1];
  }
  plover::PlvCamera camera;
  camera.Resize(0, 300);
  EXPECT_FLOAT_EQ(camera.Dpm(), 1);
  EXPECT_FLOAT_EQ(camera.WindowWidth(), 100);
}

TEST(PlvCamera, FitExtentAlsoFitsTheExtentTurned) {
  plover::PlvCamera camera;
  camera.Resize(200, 100);
  camera.SetExtentAndFit(200, 100);
  // Upright, 200 x 100 fits the window at 1. Turned, its 200 stands against the height of 100 and
  // needs 0.5, and the smaller scale wins. At 0.5 the 200 pixel width shows 200 / 0.5 = 400 units
  // of paper.
  EXPECT_FLOAT_EQ(camera.Dpm(), 0.5f);
  EXPECT_FLOAT_EQ(camera.ExtentWidth(), 400);
}

TEST(PlvCamera, MatrixMapsThePageAndConversionsAreIdentityBeforeIt) {
  plover::PlvCamera camera;
  const Gdiplus::PointF before = camera.ScreenToPaper({7, 9});
  EXPECT_EQ(before.X, 7);
  EXPECT_EQ(before.Y, 9);
  camera.Resize(200, 100);  // Dpm 2
  camera.SetPosition(10, 20);
  camera.SetAngle(90);
  // The conversions read the stored matrix, so the setters above take effect on them only after
  // this call.
  camera.ComputeViewMatrix();
  // The offset (1, 0) scaled by 2 is (2, 0), and a quarter turn with y pointing down makes it (0,
  // 2). Added to the window centre (100, 50), that gives (100, 52).
  const Gdiplus::PointF w = camera.PaperToScreen({11, 20});  // one mm right of the centre, turned down
  EXPECT_NEAR(w.X, 100, 1e-4);
  EXPECT_NEAR(w.Y, 52, 1e-4);
  const Gdiplus::PointF p = camera.ScreenPointToPaper(100, 52);
  EXPECT_NEAR(p.X, 11, 1e-4);
  EXPECT_NEAR(p.Y, 20, 1e-4);

  camera.loadScale = true;  // the frame after a load scales by 20, once
  camera.ComputeViewMatrix();
  EXPECT_FALSE(camera.loadScale);
  // 70 is 50 + 20: the 20 is the whole scale of this frame. Multiplied by the Dpm of 2 it would
  // give 90.
  EXPECT_NEAR(camera.PaperToScreen({11, 20}).Y, 70, 1e-3);
}

// One infinite or NaN sample in the ring would make the average infinite or NaN, so such samples
// must not be stored. The average of 25 comes from 20 and 30 alone.
TEST(PlvCamera, RingSkipsNonFiniteSamplesAndHoldsWhileSlow) {
  plover::PlvCamera camera;
  camera.RecordFrameRate(20);
  camera.RecordFrameRate(std::numeric_limits<double>::infinity());
  camera.RecordFrameRate(std::numeric_limits<double>::quiet_NaN());
  camera.RecordFrameRate(30);
  EXPECT_FALSE(camera.IsSlow());
  EXPECT_DOUBLE_EQ(camera.AverageFrameRate(), 25);
  for (int i = 0; i < 5; ++i) camera.RecordFrameRate(2);
  EXPECT_TRUE(camera.IsSlow());
  camera.RecordFrameRate(100);  // held back while slow
  EXPECT_TRUE(camera.IsSlow());  // IsSlow clears the flag before it averages
  // The flag is cleared before the fast samples go in, since the 100 above shows that a sample
  // recorded while slow does not lift the average.
  camera.ClearSlow();
  for (int i = 0; i < 5; ++i) camera.RecordFrameRate(50);
  EXPECT_FALSE(camera.IsSlow());
}

// Runs the camera inside a real control sited in a hidden-free popup host. The site rectangle of
// 400 x 300 is the window size behind the expected numbers in the tests below.
class PlvCameraControl : public ks::testing::FreshRegistryWithCom {
 protected:
  // Runs once for the whole suite, because a window class name can be registered only once per
  // process while each test creates its own window.
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"PlvCameraHost";
    RegisterClassExW(&wc);
  }
  void SetUp() override {
    host_ = CreateWindowExW(0, u"PlvCameraHost", u"host", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                            nullptr, nullptr);
    control_ = ks::MakeComObject<plover::CPlover>();
    site_ = ks::MakeComObject<ks::ControlSite>(host_, RECT{0, 0, 400, 300});
    ASSERT_EQ(site_->Attach(static_cast<IPlover*>(control_.Get())), S_OK);
  }
  void TearDown() override {
    // The control leaves its site while the host window still exists; destroying the window first
    // would take it away under an attached control.
    site_->Detach();
    DestroyWindow(host_);
  }
  HWND host_ = nullptr;
  ks::ComPtr<plover::CPlover> control_;
  ks::ComPtr<ks::ControlSite> site_;
};

TEST_F(PlvCameraControl, ZoomFitPageShowsThePageAndMovesByTheRuler) {
  control_->put_AnimateTransitions(VARIANT_FALSE);
  control_->SetUnit(1);
  control_->put_PageWidth(200);
  control_->put_PageHeight(100);
  const int frames = control_->Frames();
  ASSERT_EQ(control_->ZoomFitPage(), S_OK);
  EXPECT_EQ(control_->Frames(), frames + 1);  // one redraw when not animated
  plover::PlvCamera& camera = control_->Camera();
  // At the fitted Dpm 0.9375 the page's height overflows the window more
  // (0.9375 * 100 - 300 > 0.9375 * 200 - 400): the height decides.
  const float zoom = 0.9f * (300 - 22) / 100;
  EXPECT_NEAR(camera.Dpm(), zoom, 1e-5);
  // The ruler strip is in pixels, so it is divided by the scale to shift the centre in paper
  // units: 22 / 2.502 is about 8.79, which puts X near 91.21.
  EXPECT_NEAR(camera.GetPosition().X, 100 - 22 / zoom, 1e-3);
  EXPECT_NEAR(camera.GetPosition().Y, 50 - 22 / zoom, 1e-3);

  control_->put_ShowRuler(VARIANT_FALSE);
  control_->ZoomFitPage();
  EXPECT_NEAR(camera.GetPosition().X, 100, 1e-4);
}

TEST_F(PlvCameraControl, AnAnimatedFitRedrawsOncePerInterpolatorStepAndOnceMore) {
  GL_InterpEngine steps(0, 1);
  steps.SetTransitionSpeed(3);
  int expected = 0;
  // Counts the interpolator values below 1, the starting 0 included, at the same speed the
  // control's animation is expected to use. A change of speed there must be made here too.
  for (double t = 0; t < 1; t = steps.Next()) ++expected;
  // Read before Rotate, so the difference covers the redraws of both calls. Animation is not
  // switched on here; the test relies on the control's default.
  const int frames = control_->Frames();
  control_->Rotate(30);
  ASSERT_EQ(control_->ZoomFitPage(), S_OK);
  EXPECT_EQ(control_->Frames() - frames, expected + 1);
  EXPECT_EQ(control_->Camera().Angle(), 0);
  EXPECT_FALSE(control_->Camera().transition);
}

TEST_F(PlvCameraControl, ScreenToPaperAnswersInTheEnvironmentUnit) {
  control_->Refresh();  // a frame makes the matrix
  control_->SetUnit(2);  // centimetres
  float x = 0, y = 0;
  ASSERT_EQ(control_->ScreenToPaper(200, 150, &x, &y), S_OK);  // the window centre
  const Gdiplus::PointF centre = control_->Camera().GetPosition();
  EXPECT_NEAR(x, centre.X / 10, 1e-3);
  EXPECT_NEAR(y, centre.Y / 10, 1e-3);
}

}  // namespace

namespace {

TEST(PlvCamera, TheViewMatrixIsBuiltOnTheSurfaceTransform) {
  Gdiplus::Bitmap bitmap(4, 4);
  Gdiplus::Graphics surface(&bitmap);
  surface.TranslateTransform(5, 0);  // a surface already offset
  surface.SetPageScale(2);
  // The camera puts its position at the window centre (50, 50), so its own offset is 0 and the 5
  // found at the end can come only from the surface.
  plover::PlvCamera camera;  // 100 x 100, Dpm 1
  camera.SetPosition(50, 50);
  camera.ComputeViewMatrix(surface);
  EXPECT_FLOAT_EQ(surface.GetPageScale(), 1);
  Gdiplus::Matrix world;
  surface.GetTransform(&world);
  Gdiplus::PointF p{50, 50};
  world.TransformPoints(&p);
  EXPECT_FLOAT_EQ(p.X, 55);  // the page centre at the window centre, then the surface's offset
  EXPECT_FLOAT_EQ(p.Y, 50);
  surface.ResetTransform();
  // After the reset, the 5 can return only from the matrix kept by ComputeViewMatrix, which
  // already includes the surface's offset.
  camera.ApplyView(surface);
  surface.GetTransform(&world);
  EXPECT_FLOAT_EQ(world.OffsetX(), 5);
}

}  // namespace

namespace {

TEST_F(PlvCameraControl, ZoomToARectangleFitsItsWidthAndIgnoresASubPixelOne) {
  control_->put_AnimateTransitions(VARIANT_FALSE);
  control_->put_ShowRuler(VARIANT_FALSE);
  plover::PlvCamera& camera = control_->Camera();
  camera.SetDpm(2);
  // The pixel width is 0.2 * 2 = 0.4, so the scale set just above decides that this rectangle is
  // ignored.
  control_->ZoomToRectangle(10, 10, 10.2f, 50);  // 0.4 pixels wide
  EXPECT_FLOAT_EQ(camera.Dpm(), 2);
  control_->ZoomToRectangle(30, 0, 10, 500);  // corners in any order; the height plays no part
  // The width is |10 - 30| = 20 and fills the 400 pixels completely, without the 0.9 margin of the
  // page fit. The centre is the middle of both sides, (20, 250).
  EXPECT_FLOAT_EQ(camera.Dpm(), 400.0f / 20);
  EXPECT_FLOAT_EQ(camera.GetPosition().X, 20);
  EXPECT_FLOAT_EQ(camera.GetPosition().Y, 250);
}

// A zero side would give an infinite scale, so it is left out and the width alone decides: 0.9 *
// 400 / 100 = 3.6. With no side left there is nothing to fit, and the 3 set beforehand, distinct
// from 3.6, must survive.
TEST_F(PlvCameraControl, AFitBoxWithOneZeroSideFitsByTheOtherAndWithTwoChangesNothing) {
  control_->put_AnimateTransitions(VARIANT_FALSE);
  control_->put_ShowRuler(VARIANT_FALSE);
  control_->SetUnit(1);
  control_->put_PageWidth(100);
  control_->put_PageHeight(0);
  control_->ZoomFitPage();
  plover::PlvCamera& camera = control_->Camera();
  EXPECT_FLOAT_EQ(camera.Dpm(), 0.9f * 400 / 100);
  control_->put_PageWidth(0);
  camera.SetDpm(3);
  control_->ZoomFitPage();
  EXPECT_FLOAT_EQ(camera.Dpm(), 3);
}

}  // namespace
