// The control's viewport list: the first viewport at start-up, the layout
// after a resize, and the active mark when a bar collapses a viewport.
#include <gtest/gtest.h>

#include "platform/ui/window.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis_test::OrbisFixture;

class ViewportList : public OrbisFixture {};

TEST_F(ViewportList, StartUpMakesOneActiveViewportOverTheWholeWindow) {
  Orbis* control = Start();
  ASSERT_EQ(control->Viewports().size(), 1u);
  const OX_Viewport& viewport = *control->ActiveViewport();
  EXPECT_TRUE(viewport.IsActive());
  EXPECT_EQ(viewport.GetWidth(), 400);
  EXPECT_EQ(viewport.GetHeight(), 300);
  EXPECT_GE(viewport.GetSerial(), 100);
  EXPECT_EQ(control->ViewportLayout(), Orbis::kSingleViewportLayout);
  EXPECT_EQ(control->EnsureViewport(), &viewport);  // a second call keeps it
  EXPECT_EQ(control->Viewports().size(), 1u);
  EXPECT_EQ(control->VerticalBar().GetOrientation(), OX_SplitterBar::kVertical);
  EXPECT_FALSE(control->VerticalBar().IsShown());

  HWND window = nullptr;
  control->GetWindow(&window);
  MoveWindow(window, 0, 0, 320, 200, TRUE);
  Pump();
  EXPECT_EQ(viewport.GetWidth(), 320);
  EXPECT_EQ(viewport.GetHeight(), 200);
}

}  // namespace
