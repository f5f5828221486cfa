// The viewport members: the layouts, activation by id and by a click, the
// lock and the left mouse action, and standard views put into a viewport.
#include <gtest/gtest.h>

#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis_test::OrbisFixture;

// Drives a started control through its viewport members and checks the viewport list, the camera
// types, the locks and the MouseAction texts that result. The members answer through an out id,
// which holds -1 when a request is refused, and the tests then read the state back from the
// control itself. Fired events gather in the base fixture's list, so a test that cares only about
// later ones clears it first.
class OrbisLayout : public OrbisFixture {
 protected:
  // Leaves the event list as it is, so the result covers everything since the start or the last
  // clear.
  std::vector<ks::wstring> MouseActions() const {
    std::vector<ks::wstring> texts;
    for (const auto& e : events.events)
      if (e.id == kOrbisEventMouseAction) texts.emplace_back(ks::BstrView(e.args.at(0).bstrVal));
    return texts;
  }
  // The types come in the order of the viewport list, so comparing them also pins which place each
  // view takes.
  std::vector<int> ViewTypes(Orbis* control) {
    std::vector<int> types;
    for (const auto& viewport : control->Viewports()) types.push_back(viewport->GetCamera()->GetViewType());
    return types;
  }
};

TEST_F(OrbisLayout, FourViewsOnceThenRefusedAndBackToOne) {
  Orbis* control = Start();
  ASSERT_NE(control->Renderer(), nullptr);
  const LONG user = control->ActiveViewport()->GetSerial();
  LONG id = 0;
  control->New4ViewsViewport(&id);
  ASSERT_EQ(control->Viewports().size(), 4u);
  // The id is that of the first new viewport; the user's own stays at index 0.
  EXPECT_EQ(id, control->Viewports()[1]->GetSerial());
  EXPECT_EQ(control->ActiveViewport()->GetSerial(), user);  // the user's view stays first and active
  EXPECT_EQ(ViewTypes(control), (std::vector<int>{0, 21, 25, 24}));  // third angle by default
  EXPECT_TRUE(control->VerticalBar().IsShown());
  EXPECT_TRUE(control->HorizontalBar().IsShown());
  // The bottom-right user's view lies right of and below the bars.
  EXPECT_EQ(control->ActiveViewport()->GetY(), 0);
  EXPECT_GT(control->ActiveViewport()->GetX(), 0);

  // A second request while four viewports exist changes nothing and fires no text, which is why
  // one 4VPORT_MODE is expected below.
  control->New4ViewsViewport(&id);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(control->Viewports().size(), 4u);

  control->ViewportDeleteAll(&id);
  EXPECT_EQ(control->Viewports().size(), 1u);
  EXPECT_EQ(id, user);
  EXPECT_FALSE(control->VerticalBar().IsShown());
  EXPECT_EQ(MouseActions(), (std::vector<ks::wstring>{u"4VPORT_MODE", u"1VPORT_MODE"}));
}

TEST_F(OrbisLayout, FirstAngleMovesTheSideAndTopViews) {
  Orbis* control = Start();
  control->put_SceneProjectionMode(ksFirstAngle);
  LONG id = 0;
  control->New4ViewsViewport(&id);
  // Against the third angle list, 25 becomes 26 and 24 becomes 23; the front entry 21 stays.
  EXPECT_EQ(ViewTypes(control), (std::vector<int>{0, 21, 26, 23}));
  // Back to one viewport first, so that the next list holds the other layout alone.
  control->ViewportDeleteAll(&id);
  control->New31ViewsViewport(&id);
  EXPECT_EQ(ViewTypes(control), (std::vector<int>{0, 24, 21, 23}));
}

TEST_F(OrbisLayout, ActivationByIdAndByClick) {
  Orbis* control = Start();
  LONG id = 0;
  control->New2ViewsVertViewport(&id);  // the new viewport on the left half
  ASSERT_EQ(control->Viewports().size(), 2u);
  const LONG user = control->ActiveViewport()->GetSerial();
  LONG result = 0;
  control->ViewportActive(user, &result);
  EXPECT_EQ(result, -1);  // already active

  events.events.clear();
  // x 390 falls in the user's right half, x 10 in the new left half.
  EXPECT_FALSE(control->ActivateViewportAt(390, 150));  // the active one: no change
  EXPECT_TRUE(control->ActivateViewportAt(10, 150));
  EXPECT_EQ(control->ActiveViewport()->GetSerial(), id);
  EXPECT_TRUE(control->ActiveViewport()->IsActive());
  // The clicked viewport now stands at index 0 and the user's at index 1.
  EXPECT_FALSE(control->Viewports()[1]->IsActive());
  EXPECT_EQ(events.Count(kOrbisEventViewportActiveChanged), 1);

  control->ViewportActive(user, &result);
  EXPECT_EQ(result, user);
  EXPECT_EQ(control->ActiveViewport()->GetSerial(), user);
}

TEST_F(OrbisLayout, TheLockOfTheActiveViewportSwitchesTheLeftAction) {
  Orbis* control = Start();
  const LONG active = control->ActiveViewport()->GetSerial();
  LONG id = 0;
  control->ViewportSetLock(active, VARIANT_TRUE, &id);
  EXPECT_EQ(id, active);
  // Action 2 goes with PAN_MODE and 0 with ROTATE_MODE.
  EXPECT_EQ(control->LeftMouseAction(), 2);
  VARIANT_BOOL locked = VARIANT_FALSE;
  control->get_ViewportLock(&locked);
  EXPECT_EQ(locked, VARIANT_TRUE);
  control->ViewportSetLock(active, VARIANT_FALSE, &id);
  EXPECT_EQ(control->LeftMouseAction(), 0);
  EXPECT_EQ(MouseActions(), (std::vector<ks::wstring>{u"PAN_MODE", u"ROTATE_MODE"}));

  control->New2ViewsHorizViewport(&id);
  // Drops the texts of the layout change, so that the empty list below speaks for the lock alone.
  events.events.clear();
  control->ViewportSetLock(id, VARIANT_TRUE, &id);  // not the active one: only its flag
  EXPECT_TRUE(MouseActions().empty());
  control->ViewportSetLock(12345, VARIANT_TRUE, &id);
  EXPECT_EQ(id, -1);
}

TEST_F(OrbisLayout, StandardViewsFinishByTheirType) {
  Orbis* control = Start();
  const LONG vp = control->ActiveViewport()->GetSerial();
  LONG id = 0;
  control->ViewportSetView(vp, 10, &id);
  EXPECT_EQ(id, vp);
  EXPECT_TRUE(control->ActiveViewport()->IsLocked());
  EXPECT_EQ(MouseActions().back(), u"2D_MODE");
  LONG type = 0;
  control->ViewportGetView(-1, &type);
  EXPECT_EQ(type, 10);
  VARIANT_BOOL flat = VARIANT_FALSE;
  control->ViewGet2DMode(&flat);
  EXPECT_EQ(flat, VARIANT_TRUE);

  // Leaving view 10 for view 20 has to release the lock that view 10 set; view 3 sets it again.
  control->ViewportSetView(vp, 20, &id);
  EXPECT_FALSE(control->ActiveViewport()->IsLocked());
  control->ViewportSetView(vp, 3, &id);
  EXPECT_TRUE(control->ActiveViewport()->IsLocked());
  control->ViewportSetView(vp, 150, &id);  // no such saved view
  EXPECT_EQ(id, -1);
}

TEST_F(OrbisLayout, ZoomWindowModeOnlyForTheActiveViewport) {
  Orbis* control = Start();
  LONG vid = 0;
  control->ViewZoomWindow(5, &vid);
  EXPECT_EQ(vid, -1);
  EXPECT_FALSE(control->ZoomWindowMode());
  control->ViewZoomWindow(0, &vid);
  EXPECT_EQ(vid, 0);
  EXPECT_TRUE(control->ZoomWindowMode());
  // The refused call fires the text too, so only the id and the mode tell whether the zoom window
  // began.
  EXPECT_EQ(MouseActions(), (std::vector<ks::wstring>{u"ZOOM_WINDOW_START", u"ZOOM_WINDOW_START"}));
}

}  // namespace
