/*
 * Checks where a viewport lies in its window, which camera it shows and what a copy takes along,
 * using neither a window nor a renderer. The layout tests attach splitter bars or a relative
 * rectangle first and then call Layout with a window size, and RectOf turns the four getters into
 * one comparable value. Rectangles are in pixels with y counted upward, so the viewport above a
 * bar has the larger y. The camera tests compare the live camera with the one kept in State().
 */
#include <gtest/gtest.h>

#include "viewer3d/views/ox_viewport.h"

namespace {

struct ViewportRect {
  int x, y, width, height;
  bool operator==(const ViewportRect&) const = default;
};

ViewportRect RectOf(const OX_Viewport& viewport) {
  return {viewport.GetX(), viewport.GetY(), viewport.GetWidth(), viewport.GetHeight()};
}

// Lets gtest print the four numbers when a comparison fails; it is found through the argument's
// namespace, so it has to stay beside ViewportRect.
std::ostream& operator<<(std::ostream& out, const ViewportRect& r) {
  return out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

TEST(ViewportLayout, WithoutSplittersFillsTheWindow) {
  GL_Camera camera;
  OX_Viewport viewport(5, 6, 7, 8, &camera, 2);
  viewport.Layout(800, 600);
  EXPECT_EQ(RectOf(viewport), (ViewportRect{0, 0, 800, 600}));
}

TEST(ViewportLayout, FollowsTheBarsAroundIt) {
  GL_Camera camera;
  // Neither bar is given a position, so both stand in the middle, and the horizontal one relies on
  // its default orientation. Two pixels go to the bar on each side of the middle: 800 / 2 - 2 =
  // 398 and 600 / 2 + 2 = 302.
  OX_SplitterBar vertical, horizontal;
  vertical.Init(GL_Color(), GL_Color(), OX_SplitterBar::kVertical);
  OX_Viewport left(0, 0, 1, 1, &camera, 2), right(0, 0, 1, 1, &camera, 2);
  OX_Viewport top(0, 0, 1, 1, &camera, 2), bottom(0, 0, 1, 1, &camera, 2);
  left.SetRightSplitter(&vertical);
  right.SetLeftSplitter(&vertical);
  top.SetBottomSplitter(&horizontal);
  bottom.SetTopSplitter(&horizontal);
  struct Case {
    OX_Viewport* viewport;
    ViewportRect expected;
  } cases[] = {{&left, {0, 0, 398, 600}},
               {&right, {402, 0, 398, 600}},
               {&top, {0, 302, 800, 298}},
               {&bottom, {0, 0, 800, 298}}};
  for (const Case& c : cases) {
    c.viewport->Layout(800, 600);
    EXPECT_EQ(RectOf(*c.viewport), c.expected);
  }
}

TEST(ViewportLayout, RelativeRectanglesRoundAndStayInTheWindow) {
  GL_Camera camera;
  OX_Viewport row(0, 0, 1, 1, &camera, 2);
  row.SetRelativeRect(0.0f, 2.0f / 3.0f, 1.0f, 1.0f / 3.0f);
  // 601 * 2/3 = 400.67 rounds to 401 and 601 / 3 = 200.33 to 200, which together still fill the
  // 601 pixels.
  row.Layout(800, 601);
  EXPECT_EQ(RectOf(row), (ViewportRect{0, 401, 800, 200}));
  row.SetRelativeRect(0.5f, 0.5f, 1.0f, 1.0f);  // cut at the window's edge
  row.Layout(800, 600);
  EXPECT_EQ(RectOf(row), (ViewportRect{400, 300, 400, 300}));
  row.ResetLayout();
  row.Layout(640, 480);
  EXPECT_EQ(RectOf(row), (ViewportRect{0, 0, 640, 480}));
}

TEST(ViewportLayout, BarAtTheEdgeCollapsesItsNeighbourToNothing) {
  GL_Camera camera;
  OX_SplitterBar vertical;
  vertical.Init(GL_Color(), GL_Color(), OX_SplitterBar::kVertical);
  // The left viewport would end two pixels before the bar's middle, at -2; its width must stop at
  // 0 while the height is untouched.
  vertical.SetPosition(0.0f);
  OX_Viewport left(0, 0, 1, 1, &camera, 2);
  left.SetRightSplitter(&vertical);
  left.Layout(800, 600);
  EXPECT_EQ(left.GetWidth(), 0);
  EXPECT_EQ(left.GetHeight(), 600);
}

TEST(ViewportCamera, SwappingThePreviousCameraTwiceRestoresIt) {
  GL_Camera camera;
  camera.SetEye(GP_Point<double>(0, 0, 50));
  OX_Viewport viewport(0, 0, 400, 300, &camera, 2);
  viewport.FitBox(GP_Point<double>(-1, -1, -1), GP_Point<double>(1, 1, 1));
  // A copy, because GetCamera() points at the live camera, which the swaps below change. The local
  // camera keeps its values through FitBox and so serves as the expected previous view.
  GL_Camera fitted(*viewport.GetCamera());
  // Without a real difference between the two cameras the swap checks below would prove nothing.
  ASSERT_FALSE(fitted.Equals(camera));

  viewport.SwapPreviousCamera();
  EXPECT_TRUE(viewport.GetCamera()->Equals(camera));
  EXPECT_TRUE(viewport.State().GetCamera()->Equals(fitted));
  viewport.SwapPreviousCamera();
  EXPECT_TRUE(viewport.GetCamera()->Equals(fitted));
}

TEST(ViewportCamera, SwapLocksStandardViewsOnly) {
  struct Case {
    int16_t view;
    bool locked;
  } cases[] = {{0, false}, {1, true}, {10, true}, {21, false}};
  for (const Case& c : cases) {
    GL_Camera camera;
    camera.SetViewType(c.view);
    OX_Viewport viewport(0, 0, 400, 300, &camera, 2);
    // Starts from the opposite of the expected flag, so a swap that leaves the lock alone fails in
    // every case.
    viewport.SetLocked(!c.locked);
    viewport.SwapPreviousCamera();
    EXPECT_EQ(viewport.IsLocked(), c.locked) << c.view;
  }
}

TEST(ViewportCamera, SetRectAndCenterOn) {
  GL_Camera camera;
  OX_Viewport viewport(0, 0, 400, 300, &camera, 2);
  viewport.CenterOn(GP_Point<double>(3, 4, 5));
  EXPECT_DOUBLE_EQ(viewport.GetCamera()->GetTarget().x, 3.0);
  viewport.SetRect(10, 20, 30, 40);
  EXPECT_EQ(RectOf(viewport), (ViewportRect{10, 20, 30, 40}));
  EXPECT_TRUE(viewport.State().GetCamera()->Equals(*viewport.GetCamera()));
}

TEST(ViewportCopy, CopiesLayoutAndStateButNotTheActiveMark) {
  GL_Camera camera;
  OX_SplitterBar bar;
  OX_Viewport viewport(0, 0, 400, 300, 10, &camera, 2);
  viewport.AssignSerial();
  viewport.SetViewCode(6);
  viewport.SetTopSplitter(&bar);
  viewport.SetActive(true);
  viewport.State().SetName(u"front");
  OX_Viewport copy(viewport);
  EXPECT_EQ(copy.GetSerial(), viewport.GetSerial());
  EXPECT_EQ(copy.GetLayoutValue(), 10);
  EXPECT_EQ(copy.GetViewCode(), 6);
  EXPECT_FALSE(copy.IsActive());
  // The copy owns a camera of its own, whereas the splitter bar below is shared by pointer.
  EXPECT_NE(copy.GetCamera(), viewport.GetCamera());
  EXPECT_EQ(ks::wstring(copy.State().GetName()), u"front");
  copy.Layout(800, 600);  // below the shared bar
  EXPECT_EQ(copy.GetHeight(), 298);
}

TEST(ViewportMouse, WithoutRendererNothingHandlesTheEvent) {
  GL_Camera camera;
  OX_Viewport viewport(0, 0, 400, 300, &camera, 2);
  EXPECT_FALSE(viewport.OnClick(nullptr, 1, 1));
  EXPECT_FALSE(viewport.OnRightClick(nullptr, 1, 1));
  EXPECT_FALSE(viewport.OnMouseMove(nullptr, 1, 1));
}

}  // namespace
