// The control's drawing through the renderer into its window, read back
// from the host's window: the start-up background, two viewports with a
// bar between them each showing a box loaded through the scene link, the
// saved picture and the partial paints; and the rules the passes keep.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/vantre_ids.h"
#include "markups/iks_markup_distance.h"
#include "platform/com/storage.h"
#include "platform/com/view_object.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "testing/box_model.h"
#include "testing/dib_pixels.h"
#include "testing/scratch_folder.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/drawing/orbis_pmi_display.h"
#include "viewer3d/src/viewing/orbis_view_label.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis_test::BgrOf;
using orbis_test::OrbisFixture;
using orbis_test::RegistryWithout;

ks::ComPtr<IStorage> DrawTestStorageWith(const std::string& path, const WCHAR* name) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ks::ComPtr<IStorage> storage;
  ks::ComPtr<IStream> stream;
  ks::CreateMemoryStorage(storage.Put());
  storage->CreateStream(name, STGM_CREATE | STGM_READWRITE, 0, 0, stream.Put());
  ULONG written = 0;
  stream->Write(bytes.data(), ULONG(bytes.size()), &written);
  return storage;
}

class OrbisDraw : public OrbisFixture {
 protected:
  OrbisDraw() { prepare = PlainDisplay; }
  HWND WindowOf(Orbis* control) {
    HWND window = nullptr;
    control->GetWindow(&window);
    return window;
  }
  // Paints the control now (a full redraw when asked) and reads a pixel of
  // its window, (x, y) from the top left.
  void Paint(Orbis* control, bool full) {
    if (full) control->RequestFullRedraw();
    RedrawWindow(WindowOf(control), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  Bgr PixelAt(Orbis* control, int x, int y) {
    HDC dc = GetDC(WindowOf(control));
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(WindowOf(control), dc);
    return BgrOf(c);
  }
  // The box imported through the control's scene link, every viewport
  // fitted to it in an isometric perspective view.
  void LoadBox(Orbis* control) {
    const std::string file = folder_.path() + "/box.qvm";
    ASSERT_TRUE(ks::testing::WriteBoxQvm(file));
    OX_SceneGraph3& link = *control->SceneLink();
    const int parent = link.CreateNamedAssembly(u"Holder");
    ASSERT_GT(parent, 0);
    ASSERT_GT(link.ImportFile(u"box.qvm", DrawTestStorageWith(file, u"box.qvm").Get(), parent), 0);
    GP_Point<double> low, high;
    link.GetSceneBoundBox(low, high);
    for (const auto& viewport : control->Viewports()) {
      GL_Camera* camera = viewport->GetCamera();
      camera->SetViewType(GL_Camera::kIsometric);
      camera->SetProjection(GL_Camera::kPerspective);
      camera->SetAspect(double(viewport->GetWidth()) / viewport->GetHeight());
      viewport->FitBox(low, high);
    }
  }
  // A control whose frames show no logo over the middle of the window.
  Orbis* StartPlain() {
    Orbis* control = Start();
    control->Renderer()->DisableRendererPreference(RendererPreferenceDisplayLogo);
    return control;
  }
  // A second viewport right of a vertical bar at 0.5.
  void SplitVertically(Orbis* control) {
    OX_Viewport& left = *control->ActiveViewport();
    auto right = std::make_unique<OX_Viewport>(left);
    OX_SplitterBar& bar = control->VerticalBar();
    bar.SetPosition(0.5f);
    bar.Show(true);
    left.SetRightSplitter(&bar);
    right->SetLeftSplitter(&bar);
    control->InsertViewport(std::move(right));
    control->SetViewportLayout(320);
    control->ResizeViewports(400, 300);
  }

  // Pixels of the window's rectangle [x0, x1) x [y0, y1) farther than
  // `tolerance` from `colour`.
  int PixelsAwayFrom(Orbis* control, const Bgr& colour, int x0, int y0, int x1, int y1, int tolerance = 40) {
    HDC dc = GetDC(WindowOf(control));
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) count += !Near(BgrOf(GetPixel(dc, x, y)), colour, tolerance);
    ReleaseDC(WindowOf(control), dc);
    return count;
  }
  // The window's pixels, row by row from the top.
  std::vector<COLORREF> WindowPixels(Orbis* control) {
    HDC dc = GetDC(WindowOf(control));
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(WindowOf(control), dc);
    return pixels;
  }

  ks::testing::ScratchFolder folder_;
};

TEST_F(OrbisDraw, StartUpPaintsTheSettingsBackgroundOverTheWindow) {
  Orbis* control = Start();
  Paint(control, true);
  // A fresh user's "Background Color", 120 120 255.
  const Bgr menu{255, 120, 120};
  // The logo stands in the middle.
  for (const auto& [x, y] : {std::pair{1, 1}, std::pair{30, 150}, std::pair{398, 298}})
    EXPECT_TRUE(Near(PixelAt(control, x, y), menu)) << x << ", " << y;
  EXPECT_FALSE(control->FullRedrawPending());
}

TEST_F(OrbisDraw, TwoViewportsEachShowTheBoxWithTheBarBetweenThem) {
  Orbis* control = StartPlain();
  ASSERT_NO_FATAL_FAILURE(LoadBox(control));
  SplitVertically(control);
  ASSERT_EQ(control->Viewports().size(), 2u);
  EXPECT_EQ(control->Viewports()[0]->GetWidth(), 198);
  EXPECT_EQ(control->Viewports()[1]->GetX(), 202);
  Paint(control, true);
  const Bgr background = BgrOf(control->BackgroundColor());
  const Bgr bar = BgrOf(control->VerticalBar().GetLightColor());
  for (int x = 198; x <= 201; ++x) EXPECT_TRUE(Near(PixelAt(control, x, 150), bar)) << x;
  // The box fills the middle of each viewport; their corners keep the background.
  EXPECT_FALSE(Near(PixelAt(control, 99, 150), background, 12));
  EXPECT_FALSE(Near(PixelAt(control, 301, 150), background, 12));
  EXPECT_TRUE(Near(PixelAt(control, 3, 3), background));
  EXPECT_TRUE(Near(PixelAt(control, 396, 296), background));
}

TEST_F(OrbisDraw, ASecondViewportRepaintsOnlyOnAFullRedraw) {
  Orbis* control = StartPlain();
  SplitVertically(control);
  Paint(control, true);
  const Bgr before = PixelAt(control, 300, 150);
  const GL_Color red(1, 0, 0);
  control->SetBackgroundColor(red);
  control->SetTopColors(red);
  control->SetBottomColors(red);
  control->SetBackgroundColor(red);
  Paint(control, false);
  EXPECT_TRUE(Near(PixelAt(control, 100, 150), BgrOf(red)));
  EXPECT_TRUE(Near(PixelAt(control, 300, 150), before)) << "the second viewport keeps its picture";
  Paint(control, true);
  EXPECT_TRUE(Near(PixelAt(control, 300, 150), BgrOf(red)));
}

TEST_F(OrbisDraw, TheSavedPictureIsPutBackUnchanged) {
  Orbis* control = StartPlain();
  ASSERT_NO_FATAL_FAILURE(LoadBox(control));
  // Without a picture the flag changes nothing: the scene is drawn.
  control->SetUseSavedPicture(true);
  Paint(control, true);
  const Bgr box = PixelAt(control, 200, 150);
  const Bgr corner = PixelAt(control, 3, 3);
  EXPECT_FALSE(Near(box, BgrOf(control->BackgroundColor()), 12));

  ASSERT_EQ(control->SaveBackground(0), S_OK);
  EXPECT_TRUE(control->UsingSavedPicture());
  ASSERT_TRUE(control->SavedPicture().Present());
  const orbis3d::PictureRegion& region = control->SavedPicture().Region();
  EXPECT_EQ((std::array{region.x, region.y, region.width, region.height}), (std::array{2, 2, 396, 296}));
  // The scene moves away; the picture stands in for it.
  control->SceneLink()->drawingEnabled = false;
  Paint(control, true);
  EXPECT_TRUE(Near(PixelAt(control, 200, 150), box));
  EXPECT_TRUE(Near(PixelAt(control, 3, 3), corner));
  // As a bitmap the picture shows what the window showed (its rows from
  // the bottom, 2 pixels in from each side).
  HDC memory = CreateCompatibleDC(nullptr);
  int width = 0, height = 0;
  HBITMAP bitmap = control->SavedPicture().ToCompatibleBitmap(memory, &width, &height);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(width, 396);
  EXPECT_EQ(height, 296);
  HGDIOBJ old = SelectObject(memory, bitmap);
  EXPECT_TRUE(Near(BgrOf(GetPixel(memory, 198, 148)), box));
  EXPECT_TRUE(Near(BgrOf(GetPixel(memory, 1, 1)), corner));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  // As a DIB section: the same picture in its bits, bottom row first,
  // rows of 396 x 3 bytes (already a multiple of 4).
  BITMAPINFO info{};
  void* bits = nullptr;
  HBITMAP section = control->SavedPicture().ToDibSection(memory, &info, &bits, &width, &height);
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(info.bmiHeader.biBitCount, 24);
  EXPECT_EQ(info.bmiHeader.biHeight, 296);
  const auto* row = static_cast<const BYTE*>(bits) + size_t(295 - 148) * 396 * 3 + 198 * 3;
  EXPECT_TRUE(Near(Bgr{row[0], row[1], row[2]}, box));
  old = SelectObject(memory, section);
  EXPECT_TRUE(Near(BgrOf(GetPixel(memory, 1, 1)), corner));
  SelectObject(memory, old);
  DeleteObject(section);
  DeleteDC(memory);

  control->SetUseSavedPicture(false);
  Paint(control, true);
  EXPECT_TRUE(Near(PixelAt(control, 200, 150), BgrOf(control->BackgroundColor())));
}

TEST_F(OrbisDraw, CapturesAlignTheirWidthGrowTwiceAndSkipEmptyRegions) {
  Orbis* control = Start();
  orbis3d::OrbisSavedPicture& picture = control->SavedPicture();
  picture.SetAlignWidth(true);
  control->CaptureFrontBuffer(0, 0, 101, 50);
  EXPECT_EQ(picture.Region().width, 100);
  EXPECT_EQ(picture.Capacity(), 30000u);  // twice the 15000 bytes needed
  EXPECT_FALSE(picture.AlignWidth()) << "every capture clears the request";
  control->CaptureFrontBuffer(0, 0, 101, 50);
  EXPECT_EQ(picture.Region().width, 101);
  EXPECT_EQ(picture.Capacity(), 30000u);

  struct Case {
    int width, height;
  } empty[] = {{0, 10}, {10, 0}, {-4, 10}};
  for (const Case& c : empty) {
    control->CaptureFrontBuffer(0, 0, c.width, c.height);
    EXPECT_FALSE(picture.Present()) << c.width << " x " << c.height;
  }
}

TEST_F(OrbisDraw, TheWholeWindowCaptureOfATinyWindowTakesNothing) {
  Orbis* control = Start(nullptr, RECT{0, 0, 4, 4});
  control->CaptureViewportFrontBuffer(nullptr);
  EXPECT_FALSE(control->SavedPicture().Present());
  EXPECT_EQ(control->SaveBackground(0), S_OK);
  EXPECT_FALSE(control->SavedPicture().Present());
}

TEST_F(OrbisDraw, RedrawAllViewportsKeepsTheWindowAsTheSavedPicture) {
  Orbis* control = Start();
  control->RedrawAllViewports();
  ASSERT_TRUE(control->SavedPicture().Present());
  EXPECT_EQ(control->SavedPicture().Region().width, 396);
  // The information display comes back as it was, on or off.
  for (const bool on : {true, false}) {
    if (on) control->Renderer()->EnableRendererPreference(RendererPreferenceDisplayInfo);
    if (!on) control->Renderer()->DisableRendererPreference(RendererPreferenceDisplayInfo);
    control->RedrawAllViewports();
    VARIANT_BOOL info = VARIANT_FALSE;
    control->Renderer()->GetRendererPreference(RendererPreferenceDisplayInfo, &info);
    EXPECT_EQ(info, on ? VARIANT_TRUE : VARIANT_FALSE);
  }
}

// The label stands 20 pixels in from the viewport's left and 14 below its
// top, in the background's top colour: white on a black one-colour
// background here.
TEST_F(OrbisDraw, TheViewLabelIsLeftOutWithoutTheInformationDisplayAndInFrameOnlyRedraws) {
  struct Case {
    const char* name;
    bool information;
    bool frameOnly;
    bool label;
  } cases[] = {
      {"information on", true, false, true},
      {"information off", false, false, false},
      {"frame-only redraw", true, true, false},
  };
  size_t started = 0;
  for (const Case& c : cases) {
    Orbis* control = StartPlain();
    control->SetTopColors(GL_Color(1, 1, 1));
    control->SetBackgroundColor(GL_Color(0, 0, 0));
    const Bgr black{0, 0, 0};
    // A first frame without the label, so a frame-only redraw has the
    // window as it was to draw over.
    control->Renderer()->DisableRendererPreference(RendererPreferenceDisplayInfo);
    Paint(control, true);
    ASSERT_EQ(PixelsAwayFrom(control, black, 10, 0, 120, 30), 0) << c.name;
    if (c.information) control->Renderer()->EnableRendererPreference(RendererPreferenceDisplayInfo);
    control->SetInteractiveDrawing(c.frameOnly);
    Paint(control, !c.frameOnly);
    EXPECT_EQ(PixelsAwayFrom(control, black, 10, 0, 120, 30) > 0, c.label) << c.name;
    EXPECT_FALSE(control->InteractiveDrawing()) << "every paint clears the interactive flag";
    // (The renderer's axes stand in the bottom right corner.)
    EXPECT_EQ(PixelsAwayFrom(control, black, 10, 40, 340, 290), 0) << c.name << ": nothing but the label";
    Stop(started++);
  }
}

// A distance between two corners of the box with its label beside it,
// made by the control's markup graph (Ombra): the overlay passes draw it.
TEST_F(OrbisDraw, TheMarkupGraphsMarkupsAreDrawnByTheOverlayPasses) {
  Orbis* control = StartPlain();
  ASSERT_NO_FATAL_FAILURE(LoadBox(control));
  Paint(control, true);
  const std::vector<COLORREF> without = WindowPixels(control);

  ks::ComPtr<IUnknown> markups;
  ASSERT_EQ(control->get_Markups(markups.Put()), S_OK);
  ASSERT_TRUE(markups);
  ASSERT_NE(control->MarkupGraph(), nullptr);
  ks::ComPtr<IUnknown> again;
  control->get_Markups(again.Put());
  EXPECT_EQ(again.Get(), markups.Get()) << "one graph per control";
  ks::ComPtr<IUnknown> made;
  ASSERT_EQ(control->MarkupGraph()->CreateMarkup(ks::Bstr(u"distance"), made.Put()), S_OK);
  ks::ComPtr<IKS_MarkupDistance> distance;
  ASSERT_EQ(made->QueryInterface(ks::IidOf<IKS_MarkupDistance>(), distance.PutVoid()), S_OK);
  distance->SetFirstPoint(0, 0, 0);
  distance->SetSecondPoint(4, 0, 0);
  distance->SetPosition(2, -1.5, 0);
  VARIANT_BOOL inserted = VARIANT_FALSE;
  control->MarkupGraph()->InsertMarkup(distance.Get(), &inserted);
  ASSERT_EQ(inserted, 1);

  Paint(control, true);
  const std::vector<COLORREF> with = WindowPixels(control);
  int changed = 0;
  for (size_t i = 0; i < with.size(); ++i) changed += !Near(BgrOf(with[i]), BgrOf(without[i]), 24);
  EXPECT_GT(changed, 30) << "the distance and its label";

  // One frame of the first viewport's world and the overlay pass alone:
  // mask 0 draws nothing; bits 1 and 4 the markups behind and in front.
  struct Mask {
    int mask;
    bool drawn;
  } masks[] = {{0, false}, {Orbis::kOverlayMarkupsBehind | Orbis::kOverlayMarkupsInFront, true}};
  const Bgr background = BgrOf(control->BackgroundColor());
  for (const Mask& m : masks) {
    VARIANT_BOOL begun = VARIANT_FALSE;
    control->Renderer()->BeginScene(VARIANT_TRUE, &begun);
    ASSERT_EQ(begun, VARIANT_TRUE);
    OX_Viewport& viewport = *control->ActiveViewport();
    ASSERT_TRUE(control->BeginViewportWorld(viewport, false));
    control->DrawViewportOverlays(&viewport, m.mask, nullptr);
    control->EndViewportWorld(viewport, false, true);
    control->Renderer()->EndScene(VARIANT_TRUE);
    EXPECT_EQ(PixelsAwayFrom(control, background, 40, 40, 360, 260, 24) > 0, m.drawn) << "mask " << m.mask;
  }
  // Markups hold the control they were made for, and the recorded
  // MarkupComplete event holds the markup: both go before the control.
  LONG removed = 0;
  control->MarkupGraph()->ClearMarkup(ks::Bstr(u"all"), &removed);
  EXPECT_EQ(removed, 1);
  events.events.clear();
}

TEST_F(OrbisDraw, WithoutTheMarkupModuleTheControlHasNoMarkupGraph) {
  RegistryWithout registry("libOmbra.so");
  ASSERT_TRUE(registry.Ready());
  Orbis* control = StartPlain();
  ks::ComPtr<IUnknown> markups;
  EXPECT_EQ(control->get_Markups(markups.Put()), E_FAIL);
  EXPECT_FALSE(markups);
  EXPECT_EQ(control->MarkupGraph(), nullptr);
  Paint(control, true);  // the passes run without it
  EXPECT_FALSE(control->FullRedrawPending());
}

// The message pair stands at the lower left, 25 pixels in: the start-up
// banner goes there when the host takes no message events.
TEST_F(OrbisDraw, TheOverlayMessagesAreDrawnAtTheLowerLeft) {
  struct Case {
    const OLECHAR* style;
    bool shown;
  } cases[] = {{nullptr, true}, {u"messageevent:on", false}};
  size_t started = 0;
  for (const Case& c : cases) {
    Orbis* control = Start(c.style);
    control->Renderer()->DisableRendererPreference(RendererPreferenceDisplayLogo);
    control->Renderer()->DisableRendererPreference(RendererPreferenceDisplayInfo);
    const GL_Color blue(0.1f, 0.2f, 0.6f);
    control->SetBackgroundColor(blue);
    ASSERT_EQ(control->Overlay().ErrorText().GetTextView().empty(), !c.shown);
    Paint(control, true);
    EXPECT_EQ(PixelsAwayFrom(control, BgrOf(blue), 20, 255, 220, 298) > 0, c.shown) << (c.style ? "events" : "overlay");
    Stop(started++);
  }
}

// A host that asks for the picture through IViewObject::Draw of a control
// without a kernel (never ready) gets the background colour and the name.
TEST_F(OrbisDraw, ANotReadyControlDrawsItsBackgroundAndNameIntoTheHostsDc) {
  RegistryWithout registry("libVantre.so");
  ASSERT_TRUE(registry.Ready());
  Orbis* control = Start();
  ASSERT_FALSE(control->IsSceneReady());
  control->SetBackgroundColor(GL_Color(0, 0.5f, 0));
  ks::ComPtr<IViewObject> view;
  ASSERT_EQ(control->QueryInterface(ks::IidOf<IViewObject>(), view.PutVoid()), S_OK);
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(memory, 200, 60);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const RECTL bounds{0, 0, 200, 60};
  ASSERT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, memory, &bounds, nullptr, nullptr, 0), S_OK);
  const Bgr green{0, 127, 0};
  EXPECT_TRUE(Near(BgrOf(GetPixel(memory, 150, 5)), green));
  int text = 0;
  for (int y = 20; y < 40; ++y)
    for (int x = 0; x < 80; ++x) text += !Near(BgrOf(GetPixel(memory, x, y)), green, 40);
  EXPECT_GT(text, 20) << "the product name, vertically centred";
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

TEST_F(OrbisDraw, BackgroundStylesOfOneTwoAndFourColours) {
  Orbis* control = Start();
  const GL_Color red(1, 0, 0), blue(0, 0, 1), white(1, 1, 1), black(0, 0, 0);
  const auto same = [](const GL_Color& a, const GL_Color& b) {
    return std::abs(a.Red() - b.Red()) < 1e-6f && std::abs(a.Green() - b.Green()) < 1e-6f &&
           std::abs(a.Blue() - b.Blue()) < 1e-6f;
  };
  const GL_Color one[] = {red};
  control->ApplyBackgroundStyle(one, 1);
  EXPECT_TRUE(control->OneColorBackground());
  EXPECT_TRUE(same(control->BackgroundColor(), red));

  const GL_Color two[] = {red, blue};
  control->ApplyBackgroundStyle(two, 2);
  EXPECT_FALSE(control->OneColorBackground());
  EXPECT_TRUE(same(control->TopColor(), red));
  EXPECT_TRUE(same(control->BottomColor(), blue));
  EXPECT_TRUE(same(control->BackgroundColor(), GL_Color(0.5f, 0, 0.5f))) << "the average stands for both";

  const GL_Color four[] = {red, blue, white, black};
  control->ApplyBackgroundStyle(four, 4);
  EXPECT_FALSE(control->OneColorBackground());
  EXPECT_TRUE(same(control->BackgroundColor(), GL_Color(0.5f, 0.25f, 0.5f)));

  const GL_Color three[] = {white, white, white};
  control->ApplyBackgroundStyle(three, 3);
  EXPECT_TRUE(same(control->BackgroundColor(), GL_Color(0.5f, 0.25f, 0.5f))) << "three colours change nothing";
  control->SetBackgroundColor(blue);
  EXPECT_TRUE(control->OneColorBackground()) << "the single colour switches the gradient off";
  EXPECT_TRUE(same(control->TopColor(), red)) << "and keeps the gradient's colours";
}

TEST(OrbisDrawPmi, ThePlaneColourPacksRedGreenAndBlueIntoOneOpaqueValue) {
  EXPECT_EQ(orbis3d::PmiPlaneColour(orbis3d::PmiDisplay{}.planeColour), LONG(0xFF000000u + 30719));
  EXPECT_EQ(orbis3d::PmiPlaneColour(GL_Color(0, 0, 1)), LONG(0xFFFF0000u));
  EXPECT_EQ(orbis3d::PmiPlaneColour(GL_Color(0.5f, 0, 0)), LONG(0xFF00007Fu)) << "each channel cut, not rounded";
}

TEST(OrbisDrawLabel, TextsByCodeAndProjection) {
  struct Case {
    int code;
    uint16_t projection;
    const char16_t* text;
  } cases[] = {
      {0, 0, u"Persp."},        {1, 0, u"Persp. Front"},  {5, 0, u"Persp. Left"},   {6, 0, u"Persp. Right"},
      {11, 0, u"Persp."},       {0, 1, u"Isometric"},     {21, 1, u"Front"},        {5, 1, u"Right"},
      {16, 1, u"Left"},         {24, 1, u"Bottom"},       {9, 1, u"Cross-Section"}, {10, 1, u"2D Mode"},
      {20, 1, u"Isometric"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ks::wstring(orbis3d::ViewLabelText(c.code, c.projection)), c.text) << c.code << "/" << c.projection;
  EXPECT_EQ(orbis3d::ViewLabelText(1, 2), nullptr);
}

TEST(OrbisDrawLabel, ShadowDarkensChannelsThatStayAbovePointZeroFive) {
  const GL_Color shadow = orbis3d::ViewLabelShadow(GL_Color(0.08f, 0.5f, 1.0f));
  EXPECT_FLOAT_EQ(shadow.Red(), 0.08f);
  EXPECT_FLOAT_EQ(shadow.Green(), 0.4f);
  EXPECT_FLOAT_EQ(shadow.Blue(), 0.9f);
}

TEST(OrbisDrawErrors, OnlyTheFirstDrawingErrorIsReported) {
  orbis3d::DrawingErrorLatch latch;
  const VelError error(u"out of memory");
  EXPECT_EQ(orbis3d::DrawingErrorText(latch, false, error).value(), u"Exception: Drawing error, out of memory ");
  EXPECT_FALSE(orbis3d::DrawingErrorText(latch, false, error));
  EXPECT_FALSE(orbis3d::DrawingErrorText(latch, true, error)) << "one flag for both passes";
  orbis3d::DrawingErrorLatch other;
  EXPECT_EQ(orbis3d::DrawingErrorText(other, true, error).value(), u"Exception: Drawing background error, out of memory");
}

}  // namespace
