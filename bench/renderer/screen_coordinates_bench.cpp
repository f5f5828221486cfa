// BM_ScreenCoordinates/N: N GetScreenCoordinates in a frame of the window
// world (1024 x 768), as the kernel's size-limited replay calls it (eight
// corners per draw-list entry: 80,000 for 10k entries). The renderer
// answers from its matrix cache; readback_ratio is the time of the same
// projections made the way an uncached renderer must (model-view,
// projection and viewport read back from the context for each point, then
// gluProject), measured in the same run, over the cached time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/com/comptr.h"
#include "platform/gl/device_context.h"
#include "renderer/src/renderer.h"
#include "viewer3d/gl/gl_viewport.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

double Project(IKSGraphics& r, int n) {
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    double sx = 0, sy = 0, sz = 0;
    r.GetScreenCoordinates(i % 97 * 0.1, i % 89 * 0.1, i % 7 * 0.1, &sx, &sy, &sz);
    sum += sx + sy;
  }
  return sum;
}

double ProjectReadingBack(int n) {
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    double modelView[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    double sx = 0, sy = 0, sz = 0;
    gluProject(i % 97 * 0.1, i % 89 * 0.1, i % 7 * 0.1, modelView, projection, viewport, &sx, &sy, &sz);
    sum += sx + sy;
  }
  return sum;
}

void BM_ScreenCoordinates(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  HWND window = ks::gl::CreateHeadlessWindow(kScreenWidth, kScreenHeight);
  ks::ComPtr<Renderer> renderer = ks::MakeComObject<Renderer>();
  IKSGraphics* graphics = renderer.Get();
  VARIANT_BOOL ok = VARIANT_FALSE;
  graphics->Initialize(window, &ok);
  graphics->SetViewportSize(kScreenWidth, kScreenHeight);
  GL_Camera camera;
  camera.SetTarget(GP_Point<double>(0, 0, 0));
  camera.SetEye(GP_Point<double>(0, 0, 15));
  camera.SetUp(GP_UnitVector<double>(0, 1, 0));
  camera.SetProjection(GL_Camera::kParallel);
  GL_Viewport viewport(0, 0, kScreenWidth, kScreenHeight, &camera, 0);
  LONG* vp = reinterpret_cast<LONG*>(&viewport);
  graphics->BeginScene(VARIANT_FALSE, &ok);
  graphics->SetupWorld(vp, VARIANT_FALSE, &ok);

  double cachedSeconds = 0, readBackSeconds = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(Project(*graphics, n));
    const auto t1 = Clock::now();
    state.PauseTiming();
    benchmark::DoNotOptimize(ProjectReadingBack(n));
    readBackSeconds += std::chrono::duration<double>(Clock::now() - t1).count();
    state.ResumeTiming();
    cachedSeconds += std::chrono::duration<double>(t1 - t0).count();
  }
  state.counters["ns_per_call"] = 1e9 * cachedSeconds / (double(state.iterations()) * n);
  state.counters["readback_ratio"] = cachedSeconds > 0 ? readBackSeconds / cachedSeconds : 0;

  graphics->CloseWorld(vp, VARIANT_FALSE, VARIANT_FALSE);
  graphics->EndScene(VARIANT_FALSE);
  renderer = nullptr;
  ks::gl::DestroyHeadlessWindow(window);
}

}  // namespace

BENCHMARK(BM_ScreenCoordinates)->Arg(80000)->Unit(benchmark::kMillisecond);
