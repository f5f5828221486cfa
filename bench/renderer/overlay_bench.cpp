// The renderer's text layer. Run in a Release build.
//
// BM_SnapshotWorld: one 256 x 256 snapshot as thumbnails, image export and
// batch conversion make it: StartAlternateRenderingContext (a new world:
// context and lights; its glyph lists wait for its first texts), an empty
// frame, StopAlternateRenderingContext. The counter first_world_ms is the
// first world of the process.
// BM_GlyphLists: what the texts of a world that shows every glyph build:
// the 5 x 256 bitmap glyph lists (and with 1 the 256 outline glyph lists)
// into a current context; the first pass rasterises and tessellates the
// glyphs, later ones replay them.
// BM_OverlayFrame: a 1024 x 768 off-screen frame with 1,000 boxed raster
// texts, 100 stroke texts and 200 bitmap labels.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/gl/device_context.h"
#include "renderer/src/renderer.h"
#include "renderer/src/text/gl_stroke_text.h"
#include "renderer/src/text/text_lists.h"
#include "viewer3d/gl/gl_bitmap_label.h"
#include "viewer3d/gl/gl_raster_text.h"
#include "viewer3d/gl/gl_viewport.h"

namespace {

// Holds what a renderer needs for drawing without a visible window. It can't be copied or moved:
// the unique_ptr bars copies and the declared destructor suppresses moves, so the camera address
// given to the viewport stays valid.
struct Scene {
  explicit Scene(int width, int height)
      : width(width), height(height), window(ks::gl::CreateHeadlessWindow(width, height)),
        bits(static_cast<size_t>(width) * height) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    renderer->Initialize(window, &ok);
    renderer->SetViewportSize(width, height);
    camera.SetTarget(GP_Point<double>(0, 0, 0));
    camera.SetEye(GP_Point<double>(0, 0, 15));
    camera.SetUp(GP_UnitVector<double>(0, 1, 0));
    // With a parallel projection along z, depth does not shift or scale anything on screen, so the
    // labels at z = 0.5 keep the same x and y layout as the texts at z = 0.
    camera.SetProjection(GL_Camera::kParallel);
    // Built last because it takes the camera's address. The camera is declared before the
    // viewport, so it is also destroyed after it.
    viewport = std::make_unique<GL_Viewport>(0, 0, width, height, &camera, 0);
  }
  ~Scene() {
    // Drops this reference while the window still exists. Left to the member's own destructor, the
    // release would come after DestroyHeadlessWindow.
    renderer = nullptr;
    ks::gl::DestroyHeadlessWindow(window);
  }
  LONG* Viewport() { return reinterpret_cast<LONG*>(viewport.get()); }

  int width, height;
  HWND window;
  std::vector<uint32_t> bits;
  ks::ComPtr<Renderer> renderer = ks::MakeComObject<Renderer>();
  GL_Camera camera;
  std::unique_ptr<GL_Viewport> viewport;
};

// Negative means not measured yet, which no elapsed time can be.
double g_firstWorldMs = -1;

// Runs one complete world: the scene calls must nest inside the start and stop of the alternate
// context.
void Snapshot(Scene& scene, HDC memory) {
  VARIANT_BOOL ok = VARIANT_FALSE;
  scene.renderer->StartAlternateRenderingContext(memory, 256, 256, -1, -1, -1, 1, 1, 1, VARIANT_TRUE);
  scene.renderer->BeginScene(VARIANT_FALSE, &ok);
  scene.renderer->SetupWorld(scene.Viewport(), VARIANT_FALSE, &ok);
  scene.renderer->CloseWorld(scene.Viewport(), VARIANT_FALSE, VARIANT_FALSE);
  scene.renderer->EndScene(VARIANT_FALSE);
  scene.renderer->StopAlternateRenderingContext();
}

void BM_SnapshotWorld(benchmark::State& state) {
  Scene scene(256, 256);
  std::vector<uint32_t> bits(256 * 256);
  HDC memory = ks::gl::CreateBitmapDC(bits.data(), 256, 256);
  // The library may enter this function several times while it settles the iteration count. The
  // check keeps the first measurement, and taking it before the loop keeps that slower run out of
  // the timed iterations.
  if (g_firstWorldMs < 0) {
    const auto start = std::chrono::steady_clock::now();
    Snapshot(scene, memory);
    g_firstWorldMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  for (auto _ : state) {
    Snapshot(scene, memory);
    benchmark::DoNotOptimize(bits.data());
  }
  state.counters["first_world_ms"] = g_firstWorldMs;
  ks::gl::DeleteDC(memory);
}
// Registered ahead of BM_OverlayFrame, which also starts a world. In the default run order this
// keeps first_world_ms the first one of the process.
BENCHMARK(BM_SnapshotWorld)->Unit(benchmark::kMillisecond);

void BM_GlyphLists(benchmark::State& state) {
  std::vector<uint32_t> bits(256 * 256);
  HDC memory = ks::gl::CreateBitmapDC(bits.data(), 256, 256);
  PIXELFORMATDESCRIPTOR wanted{};
  wanted.nSize = sizeof wanted;
  wanted.nVersion = 1;
  wanted.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL;
  wanted.cColorBits = 24;
  wanted.cDepthBits = 24;
  // The pixel format has to be set before wglCreateContext, which makes a context for the format
  // the device context already has.
  SetPixelFormat(memory, ChoosePixelFormat(memory, &wanted), &wanted);
  HGLRC context = wglCreateContext(memory);
  wglMakeCurrent(memory, context);
  // Holds each code once, starting with 0. The string therefore has a zero byte at its front, and
  // its length is passed explicitly to Ensure.
  std::string every(ksg::kGlyphListCount, '\0');
  for (int code = 0; code < ksg::kGlyphListCount; ++code) every[code] = static_cast<char>(code);
  for (auto _ : state) {
    // Constructed inside the loop, so each pass starts with a new object in the same context, and
    // its construction and destruction are timed too.
    ksg::RasterGlyphLists lists;
    for (int size = 0; size < ksg::kRasterFontCount; ++size)
      benchmark::DoNotOptimize(lists.Ensure(memory, size, every.data(), ksg::kGlyphListCount));
    if (state.range(0)) benchmark::DoNotOptimize(ksg::BuildOutlineFontList(memory));
  }
  state.counters["lists"] = ksg::kRasterFontCount * ksg::kGlyphListCount + ksg::kGlyphListCount;
  // Teardown runs in reverse: the context is released from the thread, then deleted, then its
  // device context goes.
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(context);
  ks::gl::DeleteDC(memory);
}
BENCHMARK(BM_GlyphLists)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OverlayFrame(benchmark::State& state) {
  constexpr int kWidth = 1024, kHeight = 768;
  Scene scene(kWidth, kHeight);
  HDC memory = ks::gl::CreateBitmapDC(scene.bits.data(), kWidth, kHeight);
  // Started once, outside the loop, so the iterations time frames alone and not the making of a
  // world as Snapshot does.
  scene.renderer->StartAlternateRenderingContext(memory, kWidth, kHeight, -10, -8, -1, 10, 8, 1, VARIANT_FALSE);
  std::vector<GL_RasterText> boxed(1000);
  for (size_t i = 0; i < boxed.size(); ++i) {
    GL_RasterText& t = boxed[i];
    t.SetBox(true);
    t.SetFont(static_cast<uint16_t>(i % 5));
    t.SetColors(GL_Color(0.1f, 0.1f, 0.1f), GL_Color(0.8f, 0.8f, 0.8f));
    // Lays out 40 texts a row in 25 rows: i = 999 is column 39, row 24, at x = -10 + 19.5 = 9.5
    // and y = -7 + 13.2 = 6.2. The row comes from integer division.
    t.SetPositionAndText(GP_Point<double>(-10 + (i % 40) * 0.5, -7 + (i / 40) * 0.55, 0),
                         ks::Bstr(u"Note 12.5 mm"));
    t.SetContentSize(70, 14);
  }
  std::vector<GL_StrokeText> strokes(100);
  for (size_t i = 0; i < strokes.size(); ++i) {
    // A 10 x 10 grid: i = 99 lands at x = -9 + 16.2 = 7.2 and y = -6 + 11.7 = 5.7.
    strokes[i].SetPositionAndText(GP_Point<double>(-9 + (i % 10) * 1.8, -6 + (i / 10) * 1.3, 0), ks::Bstr(u"125.00"));
    strokes[i].SetColors(GL_Color(0.9f, 0.9f, 0.2f), GL_Color(0.2f, 0.2f, 0.2f));
    strokes[i].SetShadowOffset(1);
    strokes[i].SetSize(10);
  }
  // One block of 60 * 14 * 4 = 3,360 bytes, four per pixel, serves all the labels. Declared before
  // them, it outlives them.
  std::vector<BYTE> picture(60 * 14 * 4, 200);
  std::vector<std::unique_ptr<GL_BitmapLabel>> labels;
  for (int i = 0; i < 200; ++i) {
    labels.push_back(std::make_unique<GL_BitmapLabel>(nullptr, 0.9f, 0.9f, 0.6f));
    labels.back()->SetBitmap(picture.data(), 60, 14);
    // Ten rows of 20: i = 199 gives x = 9.5 and y = -7 + 12.6 = 5.6. At z = 0.5 the labels lie
    // nearer the eye than the texts.
    labels.back()->SetAnchor(GP_Point<double>(-9.5 + (i % 20), -7 + (i / 20) * 1.4, 0.5));
  }
  VARIANT_BOOL ok = VARIANT_FALSE;
  for (auto _ : state) {
    scene.renderer->BeginScene(VARIANT_FALSE, &ok);
    scene.renderer->SetupWorld(scene.Viewport(), VARIANT_FALSE, &ok);
    // Texts are drawn inside the markup pair and labels inside the label pair, one after the
    // other, both within SetupWorld and CloseWorld.
    scene.renderer->StartMarkupTextRendering(VARIANT_FALSE);
    for (GL_RasterText& t : boxed) scene.renderer->DrawRasterText(reinterpret_cast<LONG*>(&t), 1.0f);
    for (GL_StrokeText& t : strokes) scene.renderer->DrawStrokeText(reinterpret_cast<LONG*>(&t));
    scene.renderer->EndMarkupTextRendering();
    scene.renderer->BeginDrawLabel();
    for (auto& label : labels) scene.renderer->DrawBitmapLabel(reinterpret_cast<LONG*>(label.get()), 1.0f);
    scene.renderer->EndDrawLabel();
    scene.renderer->CloseWorld(scene.Viewport(), VARIANT_FALSE, VARIANT_FALSE);
    scene.renderer->EndScene(VARIANT_FALSE);
    benchmark::DoNotOptimize(scene.bits.data());
  }
  // Ends the alternate context before its device context is deleted and before the Scene
  // destructor releases the renderer.
  scene.renderer->StopAlternateRenderingContext();
  ks::gl::DeleteDC(memory);
  // kIsRate divides the count by the measured time: 50 iterations in 2 s would show as 25.
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OverlayFrame)->Unit(benchmark::kMillisecond);

}  // namespace
