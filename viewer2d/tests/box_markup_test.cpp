// The framed-box layer through a text note with a fixed box (page
// millimetres, a camera of 4 pixels a millimetre with the page origin at
// the window's corner): the angle rule and its snaps, the strict handle
// test, the body of a turned box and the resize steps that keep the
// opposite side where it is on the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawings/plv_creators.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/markups/plv_box_markup.h"
#include "viewer2d/src/markups/plv_text_markup.h"
#include "viewer2d/tests/document_host.h"

namespace plover_test {
namespace {

using plover::PlvTextMarkup;

class PlvBoxMarkupTest : public DocumentHost {
 protected:
  void SetUp() override {
    DocumentHost::SetUp();
    control_->SetUnit(1);
    ASSERT_EQ(control_->CreatePage(page_.Put()), S_OK);
    ks::ComPtr<IPlvDocPages> pages;
    control_->get_Pages(pages.Put());
    ASSERT_EQ(pages->Add(plover::PlvDispatchVariant(page_.Get())), S_OK);
    ASSERT_EQ(control_->DisplayPageNumber(1), S_OK);
    plover::PlvCamera& camera = control_->Camera();
    camera.SetDpm(4);
    camera.SetAngle(0);
    camera.SetPosition(camera.WindowWidth() / 8, camera.WindowHeight() / 8);
    camera.ComputeViewMatrix();
  }
  // A complete note whose box is fixed at (x0, y0)-(x1, y1), turned by angle.
  ks::ComPtr<PlvTextMarkup> Box(float x0, float y0, float x1, float y1, float angle = 0) {
    ks::ComPtr<IDispatch> made = plover::PlvCreateMarkup(control_.Get(), u"textbox");
    ks::ComPtr<PlvTextMarkup> box(static_cast<PlvTextMarkup*>(plover::PlvQuery<IPlvTextMarkup>(made.Get()).Get()));
    const std::u16string xml = u"<ks:MARKUP xmlns:ks='urn:k' TYPE='TextMarkup'><ks:TEXT SIZE='12'>x</ks:TEXT>"
                               u"<ks:POINTS><ks:PT>" +
                               Pair(x0, y0) + u"</ks:PT><ks:PT>" + Pair(x1, y1) + u"</ks:PT></ks:POINTS></ks:MARKUP>";
    EXPECT_TRUE(box->ReadKindXml(ParsedRoot(xml).Get(), nullptr));
    box->angle_ = angle;
    box->DrawBoxHandles();
    return box;
  }
  static std::u16string Pair(float x, float y) {
    const std::string s = std::to_string(x) + " " + std::to_string(y);
    return std::u16string(s.begin(), s.end());
  }
  static void ExpectBox(PlvTextMarkup& m, float x0, float y0, float x1, float y1) {
    plover::PlvBoundBox2D* b = m.Bounds();
    EXPECT_NEAR(b->MinX(), x0, 1e-3f);
    EXPECT_NEAR(b->MinY(), y0, 1e-3f);
    EXPECT_NEAR(b->MaxX(), x1, 1e-3f);
    EXPECT_NEAR(b->MaxY(), y1, 1e-3f);
  }
  ks::ComPtr<IPlvDocPage> page_;
};

TEST(PlvBoxMarkupAngle, AngleBetweenIsClockwiseOnTheScreenAndSnapsStepByStep) {
  struct Case {
    float px, py, degrees;
  };
  for (const Case& c : {Case{10, 0, 0}, Case{0, 10, 90}, Case{0, -10, -90}, Case{-10, 0, 180},
                        Case{-10, 10, 135}, Case{-10, -10, -135}, Case{0.3f, 5, 90}}) {
    EXPECT_NEAR(plover::PlvAngleBetween(0, 0, c.px, c.py), c.degrees, 1e-3f) << c.px << "," << c.py;
  }
  struct Snap {
    float in, out;
  };
  for (const Snap& s : {Snap{1.5f, 0}, Snap{89, 90}, Snap{183, -177}, Snap{-183, 177}, Snap{-89, -90},
                        Snap{179, 180}, Snap{-181, -180}, Snap{2.5f, 2.5f}, Snap{92, 92}}) {
    EXPECT_FLOAT_EQ(plover::PlvSnapBoxAngle(s.in), s.out) << s.in;
  }
}

TEST_F(PlvBoxMarkupTest, HandlesHitStrictlyAndTheTurnedBodyAnswers1000) {
  ks::ComPtr<PlvTextMarkup> m = Box(20, 20, 60, 40);
  // Handle 1 (south-east) at window (240, 160): 3 pixels off hits, 4 does not.
  EXPECT_EQ(m->BoxHandleAt(243, 160), 1);
  EXPECT_EQ(m->BoxHandleAt(244, 160), -1);
  EXPECT_EQ(m->BoxHandleAt(160, 120), 1000);
  // The rotation handle is 20 pixels above the north edge's middle.
  EXPECT_EQ(m->BoxHandleAt(160, 60), 8);
  EXPECT_EQ(m->HoveredHandle(), 8);

  // Turned by 90 degrees the 40 x 20 box stands 20 wide and 40 high about (40, 30).
  ks::ComPtr<PlvTextMarkup> turned = Box(20, 20, 60, 40, 90);
  EXPECT_EQ(turned->BoxHandleAt(4 * 40, 4 * 48), 1000);
  EXPECT_EQ(turned->BoxHandleAt(4 * 55, 4 * 45), -1);
  m->SetVisibleQuietly(false);
  EXPECT_EQ(m->BoxHandleAt(243, 160), -1);
}

TEST_F(PlvBoxMarkupTest, ResizeStepsKeepTheOppositeSideOnTheScreen) {
  // Angle 0, south-east by (+10, +5): the north-west corner stays.
  ks::ComPtr<PlvTextMarkup> se = Box(20, 20, 60, 40);
  EXPECT_TRUE(se->ResizeSE({70, 45}));
  ExpectBox(*se, 20, 20, 70, 45);

  // Each edge and corner at angle 0.
  struct Case {
    int handle;
    Gdiplus::PointF to;
    float x0, y0, x1, y1;
  };
  for (const Case& c : {Case{0, {10, 15}, 10, 15, 60, 40}, Case{2, {70, 10}, 20, 10, 70, 40},
                        Case{3, {15, 50}, 15, 20, 60, 50}, Case{4, {30, 99}, 30, 20, 60, 40},
                        Case{5, {50, 0}, 20, 20, 50, 40}, Case{6, {0, 25}, 20, 25, 60, 40},
                        Case{7, {0, 35}, 20, 20, 60, 35}}) {
    ks::ComPtr<PlvTextMarkup> m = Box(20, 20, 60, 40);
    m->SetActiveHandle(c.handle);
    m->DragHandle(c.to.X, c.to.Y);
    ExpectBox(*m, c.x0, c.y0, c.x1, c.y1);
  }

  // Angle 90: the east handle sits at the screen's bottom middle (40, 50);
  // dragging it 10 mm down widens the box by 10 in its own x, and the west
  // side, shown at the top (y 10), stays there.
  ks::ComPtr<PlvTextMarkup> turned = Box(20, 20, 60, 40, 90);
  EXPECT_TRUE(turned->ResizeE({40, 60}));
  plover::PlvBoundBox2D* b = turned->Bounds();
  EXPECT_NEAR(b->MaxX() - b->MinX(), 50, 1e-3f);
  EXPECT_NEAR(b->MaxY() - b->MinY(), 20, 1e-3f);
  const float cy = (b->MinY() + b->MaxY()) / 2, cx = (b->MinX() + b->MaxX()) / 2;
  EXPECT_NEAR(cx, 40, 1e-3f);
  EXPECT_NEAR(cy - (b->MaxX() - b->MinX()) / 2, 10, 1e-3f);  // the west side's screen row
}

TEST_F(PlvBoxMarkupTest, TheAspectLockHoldsOnlyForTheNorthWestHandle) {
  ks::ComPtr<PlvTextMarkup> nw = Box(20, 20, 60, 40);
  nw->SetAspectLock(true, 2);
  EXPECT_TRUE(nw->ResizeNW({10, 35}));
  plover::PlvBoundBox2D* b = nw->Bounds();
  EXPECT_NEAR((b->MaxX() - b->MinX()) / (b->MaxY() - b->MinY()), 2, 1e-3f);
  ks::ComPtr<PlvTextMarkup> ne = Box(20, 20, 60, 40);
  ne->SetAspectLock(true, 2);
  ne->ResizeNE({70, 10});
  ExpectBox(*ne, 20, 10, 70, 40);
}

TEST_F(PlvBoxMarkupTest, RotationDragsSnapAndNothingMovesWithoutADocument) {
  ks::ComPtr<PlvTextMarkup> m = Box(20, 20, 60, 40);
  // About the centre (40, 30): from straight up to 1.5 degrees further.
  const float r = 20, a = 1.5f * 3.1415927f / 180;
  EXPECT_TRUE(m->RotateByDrag({40, 10}, {40 + r * std::sin(a), 30 - r * std::cos(a)}));
  EXPECT_FLOAT_EQ(m->angle_, 0);
  const float b = -1 * 3.1415927f / 180;
  m->RotateByDrag({40, 10}, {40 + r * std::cos(b), 30 + r * std::sin(b)});
  EXPECT_FLOAT_EQ(m->angle_, 90);  // 89 degrees, then the snap

  ks::ComPtr<PlvTextMarkup> loose = Box(20, 20, 60, 40);
  control_->ClearDocument();
  EXPECT_FALSE(loose->ResizeSE({70, 45}));
  EXPECT_FALSE(loose->RotateByDrag({40, 10}, {60, 30}));
  ExpectBox(*loose, 20, 20, 60, 40);
}

}  // namespace
}  // namespace plover_test
