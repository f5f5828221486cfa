// The XOR overlays on the real renderer, off-screen, read back from the
// control's window: the rubber band drawn, redrawn and erased, a zoom-window
// click, both splitter bars dragged at once and the picked-point marker.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/ui/paint.h"
#include "testing/dib_pixels.h"
#include "viewer3d/tests/orbis_input_fixture.h"

namespace {

using orbis_test::OrbisInputFixture;

// Draws the control's overlays into its window and compares pixels read back before, during and
// after. Drawing with XOR twice at one place restores what was there, so tests keep reference
// pixels from a finished frame and expect a difference while an overlay stands and the old pixels
// once it is gone. StartPlain comes first, to take the logos out of the picture and paint a full
// frame. Window pixels and mouse positions count y from the top, whereas the band's stored corner,
// the zoom box and screen space count it from the bottom.
class OrbisOverlay : public OrbisInputFixture {
 protected:
  Orbis* StartPlain() {
    Orbis* control = StartInput(u"buttonlogo:off");
    control->Renderer()->DisableRendererPreference(RendererPreferenceDisplayLogo);
    control->RequestFullRedraw();
    // Switching the logo off affects frames drawn later, so a full one is requested and painted
    // here; RDW_UPDATENOW finishes it before the call returns.
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return control;
  }
  Bgr PixelAt(int x, int y) {
    HDC dc = GetDC(window_);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window_, dc);
    return {GetBValue(c), GetGValue(c), GetRValue(c)};
  }
  // The 3 x 3 pixels around (x, y).
  std::vector<Bgr> Around(int x, int y) {
    std::vector<Bgr> pixels;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) pixels.push_back(PixelAt(x + dx, y + dy));
    return pixels;
  }
  // Compares exactly, without the tolerance of Near, because an erased XOR overlay has to give
  // back the very same values.
  static bool Same(const std::vector<Bgr>& a, const std::vector<Bgr>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].b != b[i].b || a[i].g != b[i].g || a[i].r != b[i].r) return false;
    return true;
  }
  // Whether a pixel within one of (x, y) differs from `plain`: the band is
  // two pixels wide on a pixel boundary the rasteriser may round either way.
  bool MarkedNear(int x, int y, const Bgr& plain) {
    // One differing pixel among the nine is enough; false means that all nine are within the
    // tolerance of 12.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (!Near(PixelAt(x + dx, y + dy), plain, 12)) return true;
    return false;
  }
};

TEST_F(OrbisOverlay, ARubberBandDrawnTwiceStaysAndErasedLeavesTheFrame) {
  Orbis* control = StartPlain();
  ASSERT_GE(LoadBox(control), 0);
  control->RequestFullRedraw();
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_FALSE(Near(PixelAt(280, 150), PixelAt(2, 2), 12)) << "the band's right edge crosses the box";
  // The first band runs from (120, 120) to (280, 180), so (280, 150) is on its right edge and
  // (200, 150) inside it. The second ends at (330, 250), which puts (330, 200) on its right edge.
  const std::vector<Bgr> oldEdge = Around(280, 150), newEdge = Around(330, 200), inside = Around(200, 150);
  control->StartRubberBand(120, 120);
  control->DrawRubberBand(280, 180);
  EXPECT_FALSE(Same(Around(280, 150), oldEdge)) << "the right edge over the box";
  EXPECT_TRUE(Same(Around(200, 150), inside)) << "inside it the frame shows";
  // A bare second XOR would wipe the band out, so drawing at an unchanged corner has to leave it
  // standing.
  control->DrawRubberBand(280, 180);
  EXPECT_FALSE(Same(Around(280, 150), oldEdge)) << "redrawn at one place it stays";
  control->DrawRubberBand(330, 250);
  EXPECT_TRUE(Same(Around(280, 150), oldEdge)) << "erased, the scene's own pixels are back";
  EXPECT_FALSE(Same(Around(330, 200), newEdge)) << "the new edge stands";
  EXPECT_EQ(control->Input().bandLastY, 300 - 250) << "the last corner counts y from the bottom";
}

TEST_F(OrbisOverlay, AZoomWindowClickZoomsOntoTenByTenAroundIt) {
  Orbis* control = StartPlain();
  GL_Camera& camera = Camera(control);
  camera.SetZoom(1.0);
  const OX_Viewport& viewport = *control->ActiveViewport();
  const double width = viewport.GetWidth(), height = viewport.GetHeight();
  control->SetZoomWindowMode(true);
  TakeTexts();
  Mouse(WM_LBUTTONDOWN, 200, 150, MK_LBUTTON);
  EXPECT_TRUE(control->Input().bandActive);
  Mouse(WM_LBUTTONUP, 200, 150);
  const int* box = control->Input().lastZoomBox;
  // The box holds left, right, bottom, top. The click at (200, 150) is 300 - 150 = 150 from the
  // bottom, and five pixels either way give 195 to 205 and 145 to 155.
  EXPECT_EQ((std::vector<int>{box[0], box[1], box[2], box[3]}), (std::vector<int>{195, 205, 145, 155}));
  // The new zoom is the diagonal of the box's shares of the viewport. For 400 x 300 that is the
  // root of 0.025² + 0.0333², about 0.0417.
  EXPECT_NEAR(camera.GetZoom(), std::sqrt(std::pow(10 / width, 2) + std::pow(10 / height, 2)), 1e-9);
  EXPECT_FALSE(control->ZoomWindowMode());
  EXPECT_FALSE(control->Input().bandActive);
  EXPECT_EQ(TakeTexts(), (std::vector<ks::wstring>{u"ZOOM_WINDOW_COMPLETE", u"ROTATE_MODE"}));
  EXPECT_EQ(GetCapture(), nullptr);
  // The viewport remembers the camera from before.
  ASSERT_NE(control->ActiveViewport()->State().GetCamera(), nullptr);
  EXPECT_DOUBLE_EQ(control->ActiveViewport()->State().GetCamera()->GetZoom(), 1.0);
}

TEST_F(OrbisOverlay, APressOnTheCrossingDragsBothBarsTogether) {
  Orbis* control = StartPlain();
  // With both bars at 0.5 they cross at (200, 150), where the press lands.
  for (OX_SplitterBar* bar : {&control->HorizontalBar(), &control->VerticalBar()}) {
    bar->SetPosition(0.5f);
    bar->Show(true);
  }
  Mouse(WM_LBUTTONDOWN, 200, 150, MK_LBUTTON);
  ASSERT_TRUE(control->Input().horizontalDrag && control->Input().verticalDrag);
  Mouse(WM_MOUSEMOVE, 240, 120, MK_LBUTTON);
  // 240 / 400 = 0.6 for the vertical bar, and (300 - 120) / 300 = 0.6 for the horizontal one,
  // whose position counts from the bottom.
  EXPECT_FLOAT_EQ(control->VerticalBar().GetPosition(), 0.6f);
  EXPECT_FLOAT_EQ(control->HorizontalBar().GetPosition(), 0.6f);
  Mouse(WM_LBUTTONUP, 240, 120);
  EXPECT_FALSE(control->Input().horizontalDrag || control->Input().verticalDrag);
  EXPECT_EQ(control->Input().splitterDrawingMode, 0);
  // One bar alone follows only its own axis.
  Mouse(WM_LBUTTONDOWN, 100, 300 - 180, MK_LBUTTON);  // on the horizontal bar at 0.6
  ASSERT_TRUE(control->Input().horizontalDrag);
  ASSERT_FALSE(control->Input().verticalDrag);
  // The pointer also moves 20 pixels sideways, which the vertical bar has to ignore; y = 150 puts
  // the horizontal one back at 0.5.
  Mouse(WM_MOUSEMOVE, 120, 150, MK_LBUTTON);
  EXPECT_FLOAT_EQ(control->HorizontalBar().GetPosition(), 0.5f);
  EXPECT_FLOAT_EQ(control->VerticalBar().GetPosition(), 0.6f);
  Mouse(WM_LBUTTONUP, 120, 150);
}

TEST_F(OrbisOverlay, ThePointMarkerDrawnTwiceLeavesTheFrame) {
  Orbis* control = StartPlain();
  IKSGraphics* renderer = control->Renderer();
  OX_Viewport& viewport = *control->ActiveViewport();
  const GP_Point<double> target = viewport.GetCamera()->GetTarget();  // the middle of the view
  const Bgr plain = PixelAt(200 - 5, 150 - 5);
  // The marker needs an open scene and the viewport's world around it, closed in reverse order.
  // ASSERT_TRUE leaves just this lambda, not the test.
  auto marker = [&] {
    VARIANT_BOOL begun = VARIANT_FALSE;
    renderer->BeginScene(VARIANT_TRUE, &begun);
    ASSERT_TRUE(begun);
    VARIANT_BOOL world = VARIANT_FALSE;
    renderer->SetupWorld(viewport.RecordHandle(), VARIANT_TRUE, &world);
    control->DrawPointMarker(true, target, false, target);
    renderer->CloseWorld(viewport.RecordHandle(), VARIANT_TRUE, VARIANT_FALSE);
    renderer->EndScene(VARIANT_TRUE);
  };
  marker();
  EXPECT_TRUE(MarkedNear(200 - 5, 150 - 5, plain)) << "an arm of the cross";
  marker();
  EXPECT_FALSE(MarkedNear(200 - 5, 150 - 5, plain)) << "the second drawing removes it";
}

TEST_F(OrbisOverlay, ThePickedPointShowsOnlyWhereSmoothPointsAre) {
  Orbis* control = StartPlain();
  IKSGraphics* renderer = control->Renderer();
  VARIANT_BOOL smooth = VARIANT_FALSE;
  renderer->SmoothPointSupported(&smooth);
  const Bgr plain = PixelAt(100, 200);
  VARIANT_BOOL begun = VARIANT_FALSE;
  renderer->BeginScene(VARIANT_TRUE, &begun);
  ASSERT_TRUE(begun);
  renderer->EnableScreenSpace(VARIANT_FALSE);
  control->Input().pointHighlight = GL_Color(0.0f, 1.0f, 0.0f);
  // (100.5, 100.5) is the centre of a pixel; counted from the top, 300 - 100.5 = 199.5 falls in
  // row 199, the one read below.
  control->DrawPickedPoint(GP_Point<double>(100.5, 100.5, -1.0));  // screen pixels, y up
  renderer->DisableScreenSpace();
  renderer->EndScene(VARIANT_TRUE);
  // Both outcomes are valid, depending on the renderer, so the test asks it instead of assuming
  // smooth points.
  if (smooth) {
    EXPECT_TRUE(Near(PixelAt(100, 199), Bgr{0, 255, 0}, 40)) << "the highlight colour at the point";
  } else {
    EXPECT_TRUE(Near(PixelAt(100, 199), plain)) << "nothing without smooth points";
  }
}

}  // namespace
