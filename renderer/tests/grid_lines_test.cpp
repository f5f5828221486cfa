#include <GL/gl.h>

#include <algorithm>

#include "renderer/tests/renderer_fixture.h"

namespace {

// A front view (parallel, from +z, 24 x 12 units) of 200 x 100 pixels on a
// black background. Its grid has lines every unit (finest, dotted), every
// 10 units (solid) and every 100 units (two pixels wide): x = 0 is a line
// of the coarsest level, x = 10 of the middle one, x = 5 of the finest.
struct GridLines : ::testing::Test {
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 100;

  GridLines() {
    camera.SetTarget(GP_Point<double>(0, 0, 0));
    camera.SetEye(GP_Point<double>(0, 0, 12));
    camera.SetUp(GP_UnitVector<double>(0, 1, 0));
    camera.SetViewType(GL_Camera::kFront);
    viewport = std::make_unique<GL_Viewport>(0, 0, kWidth, kHeight, &camera, 0);
    VARIANT_BOOL ok = VARIANT_FALSE;
    renderer->Initialize(window, &ok);
    EXPECT_EQ(ok, VARIANT_TRUE);
    renderer->SetViewportSize(kWidth, kHeight);
    renderer->SetBackgroundProperties(0, 0, 0, 0, 0, 0, 0, 0, 0, VARIANT_TRUE, VARIANT_FALSE);
  }
  ~GridLines() override {
    renderer = nullptr;
    ks::gl::DestroyHeadlessWindow(window);
  }

  // One frame up to SetupWorld; keeps its red channel.
  void Frame(VARIANT_BOOL onlyFrame = VARIANT_FALSE) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    renderer->BeginScene(VARIANT_TRUE, &ok);
    ASSERT_EQ(ok, VARIANT_TRUE);
    // Cleared, so that a frame without background shows nothing.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    renderer->SetupWorld(reinterpret_cast<LONG*>(viewport.get()), onlyFrame, &ok);
    ASSERT_EQ(ok, VARIANT_TRUE);
    GLint mask = GL_FALSE;
    glGetIntegerv(GL_DEPTH_WRITEMASK, &mask);
    depthWritesAfter = mask == GL_TRUE;
    stippleAfter = glIsEnabled(GL_LINE_STIPPLE);
    red.assign(kWidth * kHeight, 0);
    glReadPixels(0, 0, kWidth, kHeight, GL_RED, GL_UNSIGNED_BYTE, red.data());
    renderer->EndScene(VARIANT_FALSE);
  }
  bool Lit(int x, int y) const { return red[y * kWidth + x] > 100; }
  // Lit pixels of the row through the middle over columns [from, to].
  int LitInRow(int from, int to) const {
    int n = 0;
    for (int x = from; x <= to; ++x) n += Lit(x, kHeight / 2 + 3);
    return n;
  }
  // Lit pixels of the column through eye-space x (the brighter of the two
  // columns a line on a pixel border may fall on).
  int LitInColumn(double x) const {
    const int c = static_cast<int>((x + 12) / 24 * kWidth);
    int best = 0;
    for (int column : {c - 1, c}) {
      int n = 0;
      for (int y = 0; y < kHeight; ++y) n += Lit(column, y);
      best = std::max(best, n);
    }
    return best;
  }

  HWND window = ks::gl::CreateHeadlessWindow(kWidth, kHeight);
  ks::ComPtr<Renderer> renderer = ks::MakeComObject<Renderer>();
  GL_Camera camera;
  std::unique_ptr<GL_Viewport> viewport;
  std::vector<uint8_t> red;
  bool depthWritesAfter = false;
  bool stippleAfter = true;
};

TEST_F(GridLines, APlanViewDrawsThreeLevels) {
  renderer->EnableRendererPreference(RendererPreference3DGrid);
  Frame();
  const GL_Grid& grid = viewport->GetGrid();
  ASSERT_TRUE(grid.AreLevelsReady());
  ASSERT_DOUBLE_EQ(grid.GetStep(0), 1);
  EXPECT_EQ(LitInRow(95, 105), 2) << "the coarsest level is two pixels wide";
  EXPECT_EQ(LitInRow(180, 187), 1) << "the middle level is one pixel wide";
  EXPECT_GE(LitInColumn(10), kHeight - 2) << "the middle level is solid";
  const int dotted = LitInColumn(5);
  EXPECT_GT(dotted, kHeight / 3) << "the finest level is dotted";
  EXPECT_LT(dotted, kHeight * 3 / 4) << "the finest level is dotted";
  EXPECT_EQ(LitInRow(2, 6), 0) << "between lines the background shows";
  EXPECT_TRUE(depthWritesAfter);
  EXPECT_FALSE(stippleAfter);
  VARIANT_BOOL drawn = VARIANT_FALSE;
  renderer->GetRendererPreference(RendererPreference3DGrid, &drawn);
  EXPECT_EQ(drawn, VARIANT_TRUE) << "the 3D grid preference follows the drawn grid";
}

TEST_F(GridLines, AreNotDrawnWhenSwitchedOffOrOnlyTheFrameIsRedrawn) {
  renderer->EnableRendererPreference(RendererPreference3DGrid);
  Frame(VARIANT_TRUE);
  EXPECT_EQ(LitInRow(0, kWidth - 1), 0) << "a frame-only redraw";
  EXPECT_TRUE(viewport->IsGridShown()) << "the flags are still set";
  renderer->SetRulerAndGridProperties(VARIANT_TRUE, VARIANT_FALSE, VARIANT_TRUE, VARIANT_TRUE);
  Frame();
  EXPECT_EQ(LitInRow(0, kWidth - 1), 0) << "the grid switch off";
  VARIANT_BOOL drawn = VARIANT_TRUE;
  renderer->GetRendererPreference(RendererPreference3DGrid, &drawn);
  EXPECT_EQ(drawn, VARIANT_FALSE);
}

}  // namespace
