// Frames per second of a 1024 x 768 off-screen frame (memory bitmap) with
// 100 000 flat triangles sent through the immediate-mode members, the way
// the scene graph draws without vertex buffers. Run in a Release build.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/com/comptr.h"
#include "platform/gl/device_context.h"
#include "renderer/src/renderer.h"
#include "viewer3d/gl/gl_viewport.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// A grid of small triangles filling the 20 x 15 unit view.
std::vector<float> TriangleGrid(int count) {
  std::vector<float> xyz;
  xyz.reserve(static_cast<size_t>(count) * 9);
  const int columns = 400;
  const int rows = (count + columns - 1) / columns;
  const float w = 20.0f / columns, h = 15.0f / rows;
  for (int i = 0; i < count; ++i) {
    const float x = -10 + (i % columns) * w, y = -7.5f + (i / columns) * h, z = (i % 7) * 0.01f;
    const float corners[9] = {x, y, z, x + w, y, z, x, y + h, z};
    xyz.insert(xyz.end(), corners, corners + 9);
  }
  return xyz;
}

void OffscreenFrame(benchmark::State& state) {
  const int triangles = static_cast<int>(state.range(0));
  HWND window = ks::gl::CreateHeadlessWindow(kWidth, kHeight);
  std::vector<uint32_t> bits(static_cast<size_t>(kWidth) * kHeight);
  HDC memory = ks::gl::CreateBitmapDC(bits.data(), kWidth, kHeight);
  ks::ComPtr<Renderer> renderer = ks::MakeComObject<Renderer>();
  IKSGraphics* graphics = renderer.Get();
  VARIANT_BOOL ok = VARIANT_FALSE;
  graphics->Initialize(window, &ok);
  graphics->SetViewportSize(kWidth, kHeight);
  graphics->StartAlternateRenderingContext(memory, kWidth, kHeight, -10, -8, -1, 10, 8, 1, VARIANT_TRUE);

  GL_Camera camera;
  camera.SetTarget(GP_Point<double>(0, 0, 0));
  camera.SetEye(GP_Point<double>(0, 0, 15));
  camera.SetUp(GP_UnitVector<double>(0, 1, 0));
  camera.SetProjection(GL_Camera::kParallel);
  GL_Viewport viewport(0, 0, kWidth, kHeight, &camera, 0);
  LONG* vp = reinterpret_cast<LONG*>(&viewport);
  const std::vector<float> xyz = TriangleGrid(triangles);

  for (auto _ : state) {
    graphics->BeginScene(VARIANT_FALSE, &ok);
    graphics->SetupWorld(vp, VARIANT_FALSE, &ok);
    graphics->SetColor(0.8f, 0.3f, 0.2f, 1.0f);
    graphics->BeginPrimitives(KSG_TRIANGLES);
    for (size_t i = 0; i < xyz.size(); i += 3) {
      if (i % 9 == 0) graphics->AddNormal(0, 0, 1);
      graphics->AddVertex(xyz[i], xyz[i + 1], xyz[i + 2]);
    }
    graphics->EndPrimitives();
    graphics->CloseWorld(vp, VARIANT_FALSE, VARIANT_FALSE);
    graphics->EndScene(VARIANT_FALSE);  // releases the context: the bitmap receives the frame
    benchmark::DoNotOptimize(bits.data());
  }
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
  state.counters["triangles_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * triangles, benchmark::Counter::kIsRate);

  graphics->StopAlternateRenderingContext();
  renderer = nullptr;
  ks::gl::DeleteDC(memory);
  ks::gl::DestroyHeadlessWindow(window);
}
BENCHMARK(OffscreenFrame)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
