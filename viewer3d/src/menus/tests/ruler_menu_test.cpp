// The ruler options menu: shown on a ruler band, brought up to date for
// the viewport clicked, and its commands run at once on it.
#include <gtest/gtest.h>

#include "platform/ui/menu.h"
#include "platform/ui/modal_script.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/gl/gl_drawable.h"
#include "viewer3d/src/menus/orbis_menu_ids.h"
#include "viewer3d/src/menus/tests/menu_outline.h"
#include "viewer3d/tests/orbis_input_fixture.h"
#include "viewer3d/tests/orbis_markups.h"

namespace orbis_test {
namespace {

// Unlike the context menu's choices, a command picked here runs within the click, so these tests
// need no test clock and no timer step.
class RulerMenu : public OrbisInputFixture {
 protected:
  // The unit tests leave a factor such as 0.001 behind, and a later test in the same process would
  // then measure in microns. The factor goes back to 1 before the base class takes the control
  // down.
  void TearDown() override {
    GL_SetUnitScale(1.0f);  // the unit is the process's
    OrbisInputFixture::TearDown();
  }
  // A right click on the active viewport's left ruler band, answered with
  // `command`.
  void ClickBand(Orbis* control, int command) {
    // Switches the ruler on at each call, since there is no band to hit without it. The answer 0
    // closes the menu without a command.
    OX_Viewport& active = *control->ActiveViewport();
    active.Record().SetRulerVisible(true);
    ks::ui::ModalScript script;
    script.ChooseMenuItem(command);
    const int x = active.GetX() + 3, y = control->ClientSize().cy / 2;
    Mouse(WM_RBUTTONDOWN, x, y, MK_RBUTTON);
    Mouse(WM_RBUTTONUP, x, y);
    // Replaced by each click, not summed, so it tells how many menus the last click opened.
    shown_ = script.MenuPositions().size();
  }
  static UINT State(HMENU menu, UINT id) { return GetMenuState(menu, id, MF_BYCOMMAND); }
  size_t shown_ = 0;
};

TEST_F(RulerMenu, HoldsItsItemsAndGreysTheViewItemsOutsideTheStandardViews) {
  Orbis* control = StartInput();
  EXPECT_EQ(MenuOutline(control->Menus().ruler), R"(100 "Ruler Options" default
-
300 "Hide Ruler"
350 "Hide Grid"
400 "Lock"
500 "Tracking"
-
> "Units"
  601 "Millimeters" checked
  602 "Inches"
  -
  603 "Microns"
  604 "Centimeters"
  605 "Meters"
  606 "Kilometers"
  -
  607 "Microinches"
  608 "Mils"
  609 "Feet"
  610 "Miles"
700 "Exit This Mode"
)");
  // A perspective view: the four view items greyed, Units and Exit usable.
  ClickBand(control, 0);
  EXPECT_EQ(shown_, 1u);
  EXPECT_EQ(events.Count(kOrbisEventRClickOnRuler), 1);
  HMENU ruler = control->Menus().ruler;
  // The mask result is compared with MF_GRAYED itself, as the state word may carry other flags
  // too.
  for (UINT id : {300u, 350u, 400u, 500u}) EXPECT_EQ(State(ruler, id) & MF_GRAYED, MF_GRAYED) << id;
  EXPECT_EQ(State(ruler, orbis3d::kRulerExitMode) & MF_GRAYED, 0u);
  EXPECT_EQ(State(ruler, 603) & MF_GRAYED, 0u);
  // A standard view: usable, with the texts of the viewport's state.
  control->ActiveViewport()->GetCamera()->SetViewType(1);
  control->ActiveViewport()->Record().SetGridVisible(false);
  control->SyncRulerMenu(*control->ActiveViewport());
  for (UINT id : {300u, 350u, 400u, 500u}) EXPECT_EQ(State(ruler, id) & MF_GRAYED, 0u) << id;
  WCHAR text[32] = {};
  GetMenuStringW(ruler, orbis3d::kRulerGrid, text, 32, MF_BYCOMMAND);
  // The item names what a click would do, so it turns from "Hide Grid" to "Show Grid" once the
  // grid is off.
  EXPECT_EQ(ks::WView(text), u"Show Grid");
}

TEST_F(RulerMenu, OtherMenusOffLeavesOnlyTheEvent) {
  Orbis* control = StartInput(u"othermenus:off");
  ClickBand(control, 0);
  EXPECT_EQ(shown_, 0u);
  // The event is fired even though no menu follows, so a host can put up its own.
  EXPECT_EQ(events.Count(kOrbisEventRClickOnRuler), 1);
}

TEST_F(RulerMenu, TheRulerTogglesAndANarrowViewportKeepsItHidden) {
  // The two widths lie on either side of the limit: a ruler shows at 400 pixels and stays hidden
  // at 250.
  for (const RECT& size : {RECT{0, 0, 400, 300}, RECT{0, 0, 250, 300}}) {
    SCOPED_TRACE(size.right);
    Orbis* control = Start(nullptr, size);
    Pump();
    OX_Viewport& active = *control->ActiveViewport();
    active.GetCamera()->SetViewType(1);
    // Hidden to begin with, so that the toggle command asks for it to be shown.
    active.Record().SetRulerVisible(false);
    control->RunRulerCommand(active, orbis3d::kRulerShow);
    VARIANT_BOOL shown = VARIANT_FALSE;
    control->get_DisplayRuler(&shown);
    // The bound itself counts as narrow: 250 is not above 250, so both the viewport and
    // DisplayRuler answer hidden.
    const bool wide = size.right > 250;
    EXPECT_EQ(active.Record().IsRulerShown(), wide);
    EXPECT_EQ(shown, wide ? VARIANT_TRUE : VARIANT_FALSE) << "the default follows the viewport";
    control->RunRulerCommand(active, orbis3d::kRulerLock);
    EXPECT_TRUE(active.IsLocked());
  }
}

// The factor is the unit's length in millimetres: 0.001 for a micron, 25.4 for an inch and 1609344
// for a mile.
TEST_F(RulerMenu, AUnitSetsTheProcessFactorAndTheMarkupsMeasureInIt) {
  Orbis* control = StartInput();
  IMarkupGraph* graph = MarkupGraphOf(control);
  ASSERT_TRUE(graph);
  OX_Viewport& active = *control->ActiveViewport();
  struct Case {
    int command;
    double factor;
    const char16_t* shown;  // a distance of 2 factors, measured by the graph
  };
  for (const Case& c : {Case{603, 0.001, u"D=2.00 \u00b5"}, Case{610, 1609344.0, u"D=2.00 miles"},
                        Case{602, 25.4, u"D=2.00 in"}}) {
    SCOPED_TRACE(c.command);
    control->RunRulerCommand(active, c.command);
    double factor = 0.0;
    control->GetUnitMultiplier(&factor);
    EXPECT_DOUBLE_EQ(factor, c.factor);
    // The graph divides by the factor for display: for inches a distance of 2 * 25.4 = 50.8 mm has
    // to read 2.00.
    EXPECT_EQ(FreshDistanceText(graph, 2 * c.factor), c.shown);
    const std::string units = MenuOutline(control->Menus().units);
    EXPECT_NE(units.find(std::to_string(c.command) + " \""), std::string::npos);
    // The unit ids run from 601 to 610 without a gap, so this proves that the chosen unit is
    // checked and the other nine are not.
    for (int other = 601; other <= 610; ++other)
      EXPECT_EQ((GetMenuState(control->Menus().units, other, MF_BYCOMMAND) & MF_CHECKED) != 0, other == c.command);
  }
  // Microns: a length of 1 mm shows as 1000 of them.
  control->RunRulerCommand(active, 603);
  double factor = 0.0;
  control->GetUnitMultiplier(&factor);
  // Compared with a tolerance, because 0.001 has no exact binary form.
  EXPECT_NEAR(1.0 / factor, 1000.0, 1e-9);
}

TEST_F(RulerMenu, ExitThisModeLeavesThe2DViewForThePerspective) {
  Orbis* control = StartInput();
  const orbis3d::OrbisMenus& m = control->Menus();
  LONG ignored = 0;
  // The first pass leaves the 2D view, the second an ordinary standard view; they differ just in
  // what happens to the menu marks.
  for (bool plane : {true, false}) {
    SCOPED_TRACE(plane ? "2D view" : "another view");
    control->ViewportSetView(-1, plane ? GL_Camera::kStandard2D : 1, &ignored);
    // Makes both passes start from a parallel camera, so the perspective found afterwards is the
    // command's work.
    control->ActiveViewport()->GetCamera()->SetProjection(GL_Camera::kParallel);
    // Zoom is checked and Rotate cleared by hand, a state that shows afterwards whether the
    // command touched the marks.
    CheckMenuItem(m.full, orbis3d::kMenuZoom, MF_BYCOMMAND | MF_CHECKED);
    CheckMenuItem(m.full, orbis3d::kMenuRotate, MF_BYCOMMAND | MF_UNCHECKED);
    TakeTexts();
    control->RunRulerCommand(*control->ActiveViewport(), orbis3d::kRulerExitMode);
    const std::vector<ks::wstring> texts = TakeTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), ks::wstring(u"ROTATE_MODE")), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), ks::wstring(u"PERSPECTIVE_MODE")), texts.end());
    EXPECT_FALSE(control->ActiveViewport()->GetCamera()->IsParallel());
    EXPECT_FALSE(control->ActiveViewport()->IsLocked());
    EXPECT_EQ(GetMenuState(m.views, orbis3d::kMenuPerspective, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    // Only the way out of the 2D view puts the rotate mark back.
    EXPECT_EQ((GetMenuState(m.full, orbis3d::kMenuRotate, MF_BYCOMMAND) & MF_CHECKED) != 0, plane);
    // After the 2D view Zoom has lost its mark to Rotate; after the other view the marks set by
    // hand are still there.
    EXPECT_EQ((GetMenuState(m.full, orbis3d::kMenuZoom, MF_BYCOMMAND) & MF_CHECKED) != 0, !plane);
  }
}

}  // namespace
}  // namespace orbis_test
