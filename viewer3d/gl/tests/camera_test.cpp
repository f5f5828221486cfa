/*
 * Checks the camera and its frame-relative variant through their public methods: standard views,
 * moves, fitting, zooming, interpolation and observers. Expected values are worked out by hand
 * from the default camera, whose eye is at (10, 10, 10) and whose target is the origin, so a
 * change of those defaults breaks many tests at once. Where a direction's sign does not matter,
 * the tests compare absolute values. Several tests carry one camera through successive steps, so
 * their later numbers depend on the earlier moves.
 */
#include "viewer3d/gl/gl_camera.h"

#include <gtest/gtest.h>

#include "platform/base/wstr.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "viewer3d/gl/gl_relative_camera.h"
#include "viewer3d/gl/gl_space_window.h"

namespace {

using Point = GP_Point<double>;
using Unit = GP_UnitVector<double>;

// Compares with an absolute tolerance of 1e-9, which suits coordinates of ordinary size. It takes
// the common base type, so points, vectors and unit vectors can all be passed.
void ExpectPoint(const GP_3Dimensional<double>& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

// The distance follows from the eye: sqrt(10² + 10² + 10²) = sqrt(300), about 17.32. The space
// window is half as wide as that.
TEST(GLCamera, Defaults) {
  const GL_Camera camera;
  EXPECT_EQ(ks::WView(camera.GetName()), u"NoName");
  ExpectPoint(camera.GetEye(), 10, 10, 10);
  ExpectPoint(camera.GetTarget(), 0, 0, 0);
  ExpectPoint(camera.GetUp(), 0, 0, 1);
  EXPECT_EQ(camera.GetProjection(), GL_Camera::kPerspective);
  EXPECT_EQ(camera.GetFieldOfView(), 40.0);
  EXPECT_EQ(camera.GetZoom(), 1.0);
  EXPECT_NEAR(camera.GetDistance(), std::sqrt(300.0), 1e-12);
  // The frame looks from the eye at the target; the space window sits there.
  ExpectPoint(camera.GetFrame().zAxis, -1 / std::sqrt(3.0), -1 / std::sqrt(3.0), -1 / std::sqrt(3.0));
  EXPECT_NEAR(camera.GetSpaceWindow().GetWidth(), std::sqrt(300.0) / 2, 1e-12);
  EXPECT_FALSE(camera.IsRelative());
}

// 300 characters must come back as 240, and a null name must restore the default name instead of
// leaving the old one.
TEST(GLCamera, NamesAreCutAt240Characters) {
  GL_Camera camera(std::u16string(300, u'n').c_str());
  EXPECT_EQ(ks::WView(camera.GetName()).size(), 240u);
  camera.SetName(nullptr);
  EXPECT_EQ(ks::WView(camera.GetName()), u"NoName");
}

// The eye must keep the default distance d from the target while the view changes its direction.
// Code 13 keeps perspective, and code 20 reports a free view but remembers 20 as the previous one.
// Code 9 changes the projection and type without moving the eye, and the unknown code 7 changes
// nothing. Codes 23 and 24 lie on the opposite z side from the same codes in GL_RelativeCamera.
TEST(GLCamera, StandardViews) {
  const double d = std::sqrt(300.0);
  struct Case {
    int16_t code;
    double eye[3];
    double up[3];
    // 1 is parallel and 0 is perspective, the projection a new camera starts with.
    uint16_t projection;
    int16_t viewType, previous;
  } cases[] = {
      {1, {0, 0, d}, {0, 1, 0}, 1, 1, 1},
      {2, {0, 0, -d}, {0, 1, 0}, 1, 2, 2},
      {3, {0, d, 0}, {0, 0, -1}, 1, 3, 3},
      {6, {-d, 0, 0}, {0, 1, 0}, 1, 6, 6},
      {13, {0, d, 0}, {0, 0, -1}, 0, 13, 13},
      {20, {-0.6 * d, -0.6 * d, 0.6 * d}, {0, 0, 1}, 1, 0, 20},
      {23, {0, 0, -d}, {0, 1, 0}, 1, 23, 23},
      {24, {0, 0, d}, {0, -1, 0}, 1, 24, 24},
      {9, {10, 10, 10}, {0, 0, 1}, 1, 9, 9},
      {7, {10, 10, 10}, {0, 0, 1}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // A new camera per case, so that the eye, projection and previous view type do not carry over
    // from the case before.
    GL_Camera camera;
    camera.SetViewType(c.code);
    ExpectPoint(camera.GetEye(), c.eye[0], c.eye[1], c.eye[2]);
    ExpectPoint(camera.GetUp(), c.up[0], c.up[1], c.up[2]);
    EXPECT_EQ(camera.GetProjection(), c.projection);
    EXPECT_EQ(camera.GetViewType(), c.viewType);
    EXPECT_EQ(camera.GetPreviousViewType(), c.previous);
  }
}

// The offsets are target coordinates with a sign that depends on the view. For the target (1, 2,
// 3), view 1 gives (-1, -2), view 2 looks from behind and turns x to 1, and view 26 takes y and z
// to give (2, -3).
TEST(GLCamera, ViewOffsetsOfStandardViews) {
  GL_Camera camera;
  camera.SetTarget(Point(1, 2, 3));
  struct Case {
    int16_t code;
    double x, y;
  } cases[] = {{1, -1, -2}, {2, 1, -2}, {4, -1, -3}, {5, -2, -2}, {6, 2, -2}, {24, -1, 2}, {26, 2, -3}};
  for (const Case& c : cases) {
    camera.SetViewType(c.code);
    EXPECT_DOUBLE_EQ(camera.GetViewX(), c.x) << c.code;
    EXPECT_DOUBLE_EQ(camera.GetViewY(), c.y) << c.code;
  }
  camera.SetViewType(GL_Camera::kCrossSection);
  // The pan has to come after the change to cross section: this view reports the stored offset,
  // whereas the standard views above derive theirs from the target.
  camera.PanX(2.5);
  EXPECT_DOUBLE_EQ(camera.GetViewX(), camera.GetStoredViewX()) << "other views keep the stored offset";
}

// A moved eye no longer matches view 5, so the type falls back to 0. A cross section has no fixed
// eye and keeps its type when the target moves.
TEST(GLCamera, MovingEyeOrTargetLeavesStandardViews) {
  GL_Camera camera;
  camera.SetViewType(5);
  camera.SetEye(Point(20, 0, 0));
  EXPECT_EQ(camera.GetViewType(), 0);
  camera.SetViewType(GL_Camera::kCrossSection);
  camera.SetTarget(Point(1, 0, 0));
  EXPECT_EQ(camera.GetViewType(), GL_Camera::kCrossSection);
}

// An eye at 2e9 still fits a float and must stay. 1e31 is pulled back along the same direction to
// 10 units from the target.
TEST(GLCamera, OnlyAnEyeBeyondSinglePrecisionIsBroughtBack) {
  GL_Camera camera;
  camera.SetEye(Point(0, 0, 2e9));  // a model a billion units across is seen from here
  ExpectPoint(camera.GetEye(), 0, 0, 2e9);
  camera.SetEye(Point(0, 0, 1e31));
  ExpectPoint(camera.GetEye(), 0, 0, 10);
  EXPECT_EQ(camera.GetDistance(), 10.0);
}

// With the eye on the target there is no viewing direction to normalise. The frame must still have
// a unit z axis, because later moves rely on it.
TEST(GLCamera, EyeOnTheTargetKeepsAUsableFrame) {
  GL_Camera camera;
  camera.SetEye(Point(0, 0, 0));
  EXPECT_EQ(camera.GetDistance(), 0.0);
  EXPECT_NEAR(camera.GetFrame().zAxis.Length(), 1.0, 1e-12);
}

// In a parallel view the smaller side is zoom times distance, 2 * 5 = 10, and the aspect enlarges
// the other side: 2.0 widens it to 20, 0.5 raises the height to 20. In perspective the height is
// 40 * 0.018 * 2 * 5 = 7.2, and the width follows as 10.8.
TEST(GLCamera, ViewExtent) {
  GL_Camera camera;
  camera.SetViewType(GL_Camera::kFront);
  camera.SetDistance(5);
  camera.SetZoom(2);
  struct Case {
    double aspect, width, height;
  } cases[] = {{2.0, 20, 10}, {0.5, 10, 20}, {1.0, 10, 10}};
  for (const Case& c : cases) {
    camera.SetAspect(c.aspect);
    double w = 0, h = 0;
    camera.GetViewExtent(w, h);
    EXPECT_DOUBLE_EQ(w, c.width) << c.aspect;
    EXPECT_DOUBLE_EQ(h, c.height) << c.aspect;
  }
  camera.SetProjection(GL_Camera::kPerspective);
  camera.SetAspect(1.5);
  double w = 0, h = 0;
  camera.GetViewExtent(w, h);
  EXPECT_DOUBLE_EQ(h, 40 * 0.018 * 2 * 5);
  EXPECT_DOUBLE_EQ(w, h * 1.5);
}

// View 3 is parallel, so switching to perspective leaves it and clears both view types. View 13 is
// already in perspective; setting the same projection again must not clear its type.
TEST(GLCamera, ProjectionChangesResetTheViewType) {
  GL_Camera camera;
  camera.SetViewType(3);
  camera.SetProjection(GL_Camera::kPerspective);
  EXPECT_EQ(camera.GetViewType(), 0);
  EXPECT_EQ(camera.GetPreviousViewType(), 0);
  camera.SetViewType(13);  // keeps perspective
  camera.SetProjection(GL_Camera::kPerspective);
  EXPECT_EQ(camera.GetViewType(), 13);
}

// The target moves to the box's centre, (5, 2, 1). Seen from the front the box measures 10 by 4,
// so the smaller side of the view must reach 10. Fitting resets the zoom to 1 but keeps the old
// value 3 as the previous zoom.
TEST(GLCamera, FitBoxFillsTheSmallerExtent) {
  const Point low(0, 0, 0), high(10, 4, 2);
  GL_Camera parallel;
  parallel.SetViewType(GL_Camera::kFront);
  parallel.SetZoom(3);
  parallel.FitBox(low, high, true);
  ExpectPoint(parallel.GetTarget(), 5, 2, 1);
  EXPECT_EQ(parallel.GetZoom(), 1.0);
  EXPECT_EQ(parallel.GetPreviousZoom(), 3.0);
  double w = 0, h = 0;
  parallel.GetViewExtent(w, h);
  EXPECT_NEAR(std::min(w, h), 10.0, 1e-9) << "front view fits the larger of x and y";

  GL_Camera perspective;
  perspective.FitBox(low, high, true);
  const double k = -1 / std::sqrt(3.0);
  ExpectPoint(Unit(perspective.GetTarget() - perspective.GetEye()), k, k, k);  // direction kept
  // A box without size gives no length to derive a distance from; a distance of 0 would put the
  // eye on the target.
  perspective.FitBox(Point(1, 1, 1), Point(1, 1, 1), true);
  EXPECT_GT(perspective.GetDistance(), 0.0) << "an empty box keeps the distance";
}

// Where a point lands in a perspective view of the camera, as gluLookAt and
// gluPerspective place it: x and y from -1 to 1 across the view, and the
// depth in front of the eye.
struct Projected {
  double x, y, depth;
};
// Works the projection out independently of FitBox, so an error there cannot hide here. Dividing
// by 360 instead of 180 takes half the field of view: for 40 degrees, tan(20°) is about 0.364, so
// at depth 10 the view reaches 3.64 up and down. The sideways reach is that times the aspect. A
// point level with the eye has depth 0 and no usable x or y.
Projected Project(const GL_Camera& camera, const Point& p) {
  const GP_Frame<double> f =
      GP_Frame<double>::FromZAndUp(camera.GetTarget(), camera.GetTarget() - camera.GetEye(), camera.GetUp());
  const GP_Vector<double> r = p - camera.GetEye();
  const double depth = r.Dot(f.zAxis), tanUp = std::tan(camera.GetFieldOfView() * std::numbers::pi / 360);
  return {r.Dot(f.xAxis) / (depth * tanUp * camera.GetAspect()), r.Dot(f.yAxis) / (depth * tanUp), depth};
}

// Every corner of the box inside the view with a margin, at every shape of
// view and size of model, and the box filling the view along one side.
TEST(GLCamera, PerspectiveFitHoldsEveryCornerAtAnyAspect) {
  struct Box {
    const char* what;
    Point low, high;
  } boxes[] = {{"unit cube", {0, 0, 0}, {1, 1, 1}},
               {"tall box", {0, 0, 0}, {10, 10, 100}},
               {"flat slab", {-50, -20, 0}, {50, 20, 1}},
               {"tiny", {1, 1, 1}, {1.0001, 1.0001, 1.0001}},
               {"huge, off the origin", {0, 0, 0}, {1e9, 1e9, 1e9}}};
  const double aspects[] = {1024.0 / 768, 768.0 / 1024, 200.0 / 1200, 1.0, 3.0};
  const int16_t views[] = {GL_Camera::kIsometric, 11, 13, 15};
  for (const Box& b : boxes) {
    for (const double aspect : aspects) {
      for (const int16_t view : views) {
        SCOPED_TRACE(std::string(b.what) + " aspect " + std::to_string(aspect) + " view " + std::to_string(view));
        GL_Camera camera;
        camera.SetViewType(view);
        // Needed after SetViewType because the isometric view switches to parallel; the other
        // three views keep perspective.
        camera.SetProjection(GL_Camera::kPerspective);
        camera.SetAspect(aspect);
        camera.FitBox(b.low, b.high, true);
        double widest = 0;
        // The bits of c choose the low or high side per axis: c = 5 is high x, low y, high z. The
        // values 0 to 7 cover the eight corners.
        for (int c = 0; c < 8; ++c) {
          const Point p(c & 1 ? b.high.x : b.low.x, c & 2 ? b.high.y : b.low.y, c & 4 ? b.high.z : b.low.z);
          const Projected q = Project(camera, p);
          // The limit grows with the box's diagonal, so the same check serves the tiny and the
          // huge box.
          EXPECT_GT(q.depth, 0.04 * (b.high - b.low).Length()) << "corner " << c << " at or behind the eye";
          EXPECT_LE(std::abs(q.x), 0.951) << "corner " << c;
          EXPECT_LE(std::abs(q.y), 0.951) << "corner " << c;
          widest = std::max({widest, std::abs(q.x), std::abs(q.y)});
        }
        // The upper bounds alone would pass with a camera much too far away. This lower bound
        // makes at least one corner come close to the margin.
        EXPECT_GT(widest, 0.94) << "the box does not fill the view";
      }
    }
  }
}

// A two-dimensional view must ignore orbits and turns altogether. In the front view a quarter
// orbit about y carries the eye from the z axis to the x axis at the same distance. The up vector
// must stay unit length and perpendicular to the line of sight.
TEST(GLCamera, OrbitsAndTurns) {
  GL_Camera flat;
  flat.SetViewType(GL_Camera::kStandard2D);
  const Point eye = flat.GetEye();
  flat.OrbitX(30);
  flat.TurnY(30);
  EXPECT_TRUE(flat.GetEye().IsEqual(eye));
  EXPECT_EQ(flat.GetViewType(), GL_Camera::kStandard2D);

  GL_Camera camera;
  camera.SetViewType(GL_Camera::kFront);
  const double d = camera.GetDistance();
  camera.OrbitY(90);
  EXPECT_EQ(camera.GetViewType(), 0);
  EXPECT_NEAR((camera.GetEye() - camera.GetTarget()).Length(), d, 1e-9);
  EXPECT_NEAR(std::fabs(camera.GetEye().x), d, 1e-9) << "a quarter turn about y";
  EXPECT_NEAR(camera.GetUp().Length(), 1.0, 1e-9) << "the up vector survives a quarter turn";
  EXPECT_NEAR(camera.GetUp().Dot(camera.GetEye() - camera.GetTarget()), 0.0, 1e-9);
  camera.UpdateFrame();
  camera.TurnX(10);
  EXPECT_NEAR(camera.GetDistance(), d, 1e-9) << "a turn keeps the distance";
}

// Dolly moves the eye toward the target: 50 percent of 10 leaves 5, and one unit more leaves 4.
// Truck moves the eye and the target together: 50 percent of 4 takes the target to z = -2 and the
// eye to 2, and two more units bring the eye to the origin. The distance stays 4, which the
// percentage pan then uses.
TEST(GLCamera, DollyTruckAndPan) {
  GL_Camera camera;
  camera.SetViewType(GL_Camera::kFront);  // eye on +z at sqrt(300)
  camera.SetDistance(10);
  camera.Dolly(50);
  EXPECT_NEAR(camera.GetDistance(), 5, 1e-12);
  camera.DollyBy(1);
  EXPECT_NEAR(camera.GetDistance(), 4, 1e-12);
  camera.Truck(50);
  ExpectPoint(camera.GetTarget(), 0, 0, -2);
  camera.TruckBy(2);
  ExpectPoint(camera.GetEye(), 0, 0, 0);
  camera.PanX(3);
  EXPECT_NEAR(std::fabs(camera.GetTarget().x), 3, 1e-12);
  EXPECT_NEAR(camera.GetEye().x, camera.GetTarget().x, 1e-12) << "parallel pans move the eye too";
  camera.PanYPercent(50);  // zoom 1 x distance 4 x 0.5
  EXPECT_NEAR(std::fabs(camera.GetTarget().y), 2, 1e-12);
  camera.Roll(std::numbers::pi / 2);
  EXPECT_NEAR(std::fabs(camera.GetUp().x), 1, 1e-12);
}

// The window from 0.5 to 1 has its centre at 0.75, a quarter of the extent from the middle, so the
// pan is 0.25 * 10 = 2.5 both ways. The target moves by sqrt(2.5² + 2.5²) = sqrt(12.5).
TEST(GLCamera, ZoomWindowPansToTheWindowCentre) {
  GL_Camera camera;
  camera.SetViewType(GL_Camera::kFront);
  camera.SetDistance(10);  // extent 10 x 10
  camera.ZoomWindow(0.5, 1.0, 0.5, 1.0);
  EXPECT_DOUBLE_EQ(camera.GetPanX(), 2.5);
  EXPECT_DOUBLE_EQ(camera.GetPanY(), 2.5);
  EXPECT_NEAR((camera.GetTarget() - Point(0, 0, 0)).Length(), std::sqrt(12.5), 1e-12);
  EXPECT_NEAR(camera.GetZoom(), std::sqrt(0.5), 1e-12);
  camera.ZoomWindow(0.5, 0.5, 0.5, 0.5);  // a click: no zoom to nothing
  EXPECT_NEAR(camera.GetZoom(), std::sqrt(0.5), 1e-12);
  // Getting 1 back also shows that the click did not overwrite the previous zoom.
  camera.SwapZoom();
  EXPECT_EQ(camera.GetZoom(), 1.0);
}

// Halfway, the numbers are averages: target x is 5, the field of view (40 + 60) / 2 = 50, the zoom
// (1 + 3) / 2 = 2. The up vector is averaged and brought back to unit length. View type and
// projection cannot be averaged, so they come from one of the two cameras. At t = 1 the result
// must equal b, whatever it held before.
TEST(GLCamera, InterpolatesBetweenTwoCameras) {
  GL_Camera a(u"a"), b(u"b");
  a.SetViewType(GL_Camera::kFront);  // parallel, view type 1
  b.SetTarget(Point(10, 0, 0));
  b.SetEye(Point(10, 0, 20));
  b.SetUp(Unit(1, 0, 0));  // perspective, free view
  b.SetFieldOfView(60);
  b.SetZoom(3);
  GL_Camera mid;
  mid.Interpolate(0.5, a, b);
  EXPECT_EQ(ks::WView(mid.GetName()), u"Interpolated");
  ExpectPoint(mid.GetTarget(), 5, 0, 0);
  EXPECT_EQ(mid.GetViewType(), 1) << "a's view type up to t = 0.5";
  ExpectPoint(mid.GetUp(), std::sqrt(0.5), std::sqrt(0.5), 0);
  EXPECT_DOUBLE_EQ(mid.GetFieldOfView(), 50);
  EXPECT_DOUBLE_EQ(mid.GetZoom(), 2);
  EXPECT_EQ(mid.GetProjection(), GL_Camera::kPerspective) << "b's projection";
  mid.Interpolate(0.75, a, b);
  EXPECT_EQ(mid.GetViewType(), 0);
  mid.Interpolate(1.0, a, b);
  EXPECT_TRUE(mid.Equals(b));
  EXPECT_FALSE(mid.Equals(a));
}

// Halfway between (0, 0, 1) and (0, 0, -1) the average is the zero vector, which has no direction
// to normalise.
TEST(GLCamera, OppositeUpVectorsStayUnit) {
  GL_Camera a, b;
  b.SetUp(Unit(0, 0, -1));
  GL_Camera mid;
  mid.Interpolate(0.5, a, b);
  EXPECT_NEAR(mid.GetUp().Length(), 1.0, 1e-12);
}

// Counts the notifications and keeps a copy of the latest window, so a test can examine it after
// the call.
class WindowRecorder : public VelObserver<GL_SpaceWindow> {
 public:
  bool Update(const GL_SpaceWindow& window) override {
    ++calls;
    last = window;
    return true;
  }
  int calls = 0;
  GL_SpaceWindow last;
};

// Observers belong to the object they were added to. A copied camera starts with none, so it does
// not notify the original's listeners, and CopyFrom keeps those already registered on the
// receiving camera.
TEST(GLCamera, PublishesItsSpaceWindowAndCopiesDoNot) {
  GL_Camera camera;
  WindowRecorder recorder;
  camera.AddObserver(&recorder);
  camera.SetTarget(Point(1, 2, 3));
  EXPECT_EQ(recorder.calls, 1);
  ExpectPoint(recorder.last.GetFrame().origin, 1, 2, 3);
  const GL_Camera copy(camera);
  EXPECT_EQ(copy.ObserverCount(), 0u);
  GL_Camera other;
  camera.CopyFrom(other);
  EXPECT_EQ(camera.ObserverCount(), 1u);
}

TEST(GLCamera, FollowsAnObservedSpaceWindow) {
  GL_SpaceWindow window;
  // Up is a - b = (0, 2, 0) and across is d - c = (3, 0, 0), hence the height of 2 and the width
  // of 3.
  window.Set(Point(0, 0, 5), Unit(0, 0, -1), Point(0, 2, 5), Point(0, 0, 5), Point(0, 0, 5),
             Point(3, 0, 5));
  EXPECT_DOUBLE_EQ(window.GetWidth(), 3);
  EXPECT_DOUBLE_EQ(window.GetHeight(), 2);
  ExpectPoint(window.GetFrame().xAxis, 1, 0, 0);
  ExpectPoint(window.GetFrame().yAxis, 0, 1, 0);

  VelObservable<GL_SpaceWindow> widget;
  GL_Camera camera;
  widget.AddObserver(&camera);
  // State 1 makes the next window place the eye afresh, after which the state becomes 2. The eye
  // goes to (0, 0, 5) - (0, 0, -1) * 5 = (0, 0, 10). In state 2 a window moved by 1 in x takes the
  // eye along by the same step.
  camera.SetSpaceWindowState(1);
  widget.NotifyObservers(window);
  ExpectPoint(camera.GetTarget(), 0, 0, 5);
  ExpectPoint(camera.GetEye(), 0, 0, 10);  // origin - z x (3 + 2)
  EXPECT_EQ(camera.GetSpaceWindowState(), 2);
  EXPECT_EQ(camera.GetViewType(), GL_Camera::kCrossSection);
  EXPECT_TRUE(camera.IsParallel());
  window.MoveTo(Point(1, 0, 5));
  widget.NotifyObservers(window);
  ExpectPoint(camera.GetEye(), 1, 0, 10);  // later windows move the eye with the origin
}

// With the default frame both kinds of camera must agree on view 1. The turned frame has its x
// axis along world y, so view 5, which looks from frame x, puts the eye on world y. Its z axis is
// unchanged, so view 23 still looks from world z.
TEST(GLRelativeCamera, StandardViewsFollowItsFrame) {
  GL_Camera world;
  GL_RelativeCamera relative(&world);
  EXPECT_TRUE(relative.IsRelative());
  world.SetViewType(1);
  relative.SetViewType(1);
  EXPECT_TRUE(relative.Equals(world)) << "the default frame is the world frame";

  GP_Frame<double> turned;
  turned.Set(Point(0, 0, 0), Unit(0, 1, 0), Unit(-1, 0, 0), Unit(0, 0, 1));
  relative.SetFrame(turned);
  relative.SetViewType(5);
  const double d = relative.GetDistance();
  ExpectPoint(relative.GetEye() - relative.GetTarget(), 0, d, 0);
  relative.SetViewType(23);
  ExpectPoint(relative.GetEye() - relative.GetTarget(), 0, 0, d);
  relative.SetViewType(42);
  EXPECT_EQ(relative.GetViewType(), 23) << "unknown codes change nothing";
}

TEST(GLRelativeCamera, OffsetsAreTargetCoordinatesInTheFrame) {
  GL_RelativeCamera camera(u"rel");
  GP_Frame<double> frame;
  frame.Set(Point(1, 1, 1), Unit(0, 1, 0), Unit(-1, 0, 0), Unit(0, 0, 1));
  camera.SetFrame(frame);
  // The difference from the frame's origin is (2, 4, 6). Along the frame's x axis (0, 1, 0) that
  // is 4, along its y axis (-1, 0, 0) it is -2, and z stays 6.
  camera.SetTarget(Point(3, 5, 7));  // in the frame: (4, -2, 6)
  struct Case {
    int16_t code;
    double x, y;
  } cases[] = {{1, -4, 2}, {2, 4, 2}, {4, -4, -6}, {5, 2, 2}, {26, -2, -6}, {24, -4, -2}};
  for (const Case& c : cases) {
    camera.SetViewType(c.code);
    EXPECT_NEAR(camera.GetViewX(), c.x, 1e-12) << c.code;
    EXPECT_NEAR(camera.GetViewY(), c.y, 1e-12) << c.code;
  }
}

// The reference frame is not part of what Assign takes over. A camera constructed from another
// therefore has the world frame, while an existing one keeps the frame it was given.
TEST(GLRelativeCamera, CopiesStartWithTheWorldFrame) {
  GL_RelativeCamera source(u"src");
  GP_Frame<double> frame;
  frame.Set(Point(5, 0, 0), Unit(0, 1, 0), Unit(-1, 0, 0), Unit(0, 0, 1));
  source.SetFrame(frame);
  const GL_RelativeCamera copy(&source);
  ExpectPoint(copy.GetReferenceFrame().origin, 0, 0, 0);
  ExpectPoint(copy.GetReferenceFrame().xAxis, 1, 0, 0);
  GL_RelativeCamera target(u"t");
  target.SetFrame(frame);
  target.Assign(&source);
  ExpectPoint(target.GetReferenceFrame().origin, 5, 0, 0);  // Assign keeps the frame
}

}  // namespace
