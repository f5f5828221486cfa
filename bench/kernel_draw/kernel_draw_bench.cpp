// The kernel's drawing against a null renderer (RecordingGraphics with
// recording off: every call answers at once), one thread.
//   BM_Replay/N            a cached full replay of N part entries (Draw2).
//   BM_InteractiveReplay/N the size-limited replay of Draw2Dynamic.
//   BM_CollectFrame        a collecting Draw2 of 1,000 parts of 1k triangles
//                          each (vertex buffers uploaded before timing).
//   BM_Upload/1000000      UploadRenderArrays of the 1M-triangle grid of
//                          bench/qvm; peak_bytes_per_triangle is the heap
//                          high-water mark of the upload over the triangle
//                          count, kept_bytes_per_triangle what stays.
//   BM_EdgeStyles/1000000  silhouette and all-edge lines of that grid.
//   BM_RendererReplay/N/dynamic  frames of the real renderer in a headless
//                          window replaying N part entries: the full replay
//                          (0) or the size-limited one (1), which adds eight
//                          GetScreenCoordinates per entry (answered from the
//                          renderer's matrix cache) and the level choice;
//                          its full_frame_ms is the full replay timed
//                          between its own frames, the difference their
//                          cost.
// allocs_per_call counts heap allocations per renderer call in the timed
// loop (this program's operator new).
#include <benchmark/benchmark.h>


#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/common/brief_run.h"
#include "bench/common/heap_counter.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/gl/device_context.h"
#include "renderer/src/renderer.h"
#include "testing/recording_graphics.h"
#include "viewer3d/gl/gl_viewport.h"

namespace {

auto& liveBytes = ks::bench::liveHeapBytes;
auto& peakBytes = ks::bench::peakHeapBytes;
auto& allocations = ks::bench::heapAllocations;

struct Scene {
  ks::ComPtr<CSceneGraph3> sg = ks::MakeComObject<CSceneGraph3>();
  ks::testing::RecordingGraphics g;
  Scene() {
    g.record = false;
    g.screenScale = 100;
  }
  ~Scene() { sg->SetKSGraphics(nullptr); }
  // A part instance with its own part of a size x size grid (2 size^2
  // triangles) at offset (x, y).
  void AddGrid(int size, float x, float y) {
    ks::Bstr instance;
    int err = 0, part = 0, element = 0;
    sg->CreatePartInstance(ks::Bstr(u"0"), instance.Out(), &err);
    sg->CreatePart(instance.Get(), &part, &err);
    const int n = size + 1;
    std::vector<float> xyz;
    xyz.reserve(3 * n * n);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) xyz.insert(xyz.end(), {x + float(i), y + float(j), 0.01f * float((i * 7 + j * 3) % 50)});
    std::vector<ULONG> corners;
    corners.reserve(6 * size * size);
    for (int j = 0; j < size; ++j)
      for (int i = 0; i < size; ++i) {
        const ULONG a = 3 * (j * n + i), b = a + 3, c = a + 3 * n, d = c + 3;
        corners.insert(corners.end(), {a, b, d, a, d, c});
      }
    sg->BeginTriMesh(part, &err);
    sg->AddTriangles3P3NFloat(part, xyz.data(), ULONG(xyz.size() / 3), corners.data(), nullptr, 0, nullptr, nullptr,
                              0, nullptr, ULONG(corners.size() / 3), VARIANT_FALSE, &err);
    sg->EndTriMesh(part, &element, &err);
    // Opaque and plain: one indexed draw per part.
    sg->SetEntityColors(instance.Get(), 0, 0x0000FF, 0x0000FF, 0, 0, 0, 1.0f, 0x21, &err);
  }
  void Mode(ULONG bits) {
    int err = 0;
    sg->SetEntityRenderMode(ks::Bstr(u"0"), 0, bits, &err);
  }
  void Use() { sg->SetKSGraphics(static_cast<IKSGraphics*>(&g)); }
  void Draw() {
    int err = 0;
    sg->Draw2(ks::Bstr(u"0"), &err);
  }
};

void Report(benchmark::State& state, ks::testing::RecordingGraphics& g, size_t calls0, size_t allocs0) {
  const double calls = double(g.callCount - calls0);
  state.counters["allocs_per_call"] = calls > 0 ? double(allocations - allocs0) / calls : 0;
  state.counters["calls_per_frame"] = calls / double(state.iterations());
}

void Replay(benchmark::State& state, bool interactive) {
  Scene s;
  const int n = int(state.range(0));
  for (int k = 0; k < n; ++k) s.AddGrid(1, float(k % 1000) * 2, float(k / 1000) * 2);
  s.Mode(0x701002);
  s.Use();
  s.Draw();  // collects the lists and uploads the buffers
  const size_t calls0 = s.g.callCount, allocs0 = allocations;
  for (auto _ : state) {
    if (interactive)
      s.sg->Draw2Dynamic(1);
    else
      s.Draw();
  }
  Report(state, s.g, calls0, allocs0);
  state.counters["entries"] = double(s.sg->drawLists().Count(VantreDrawLists::kOpaque));
}

void BM_Replay(benchmark::State& state) { Replay(state, false); }
void BM_InteractiveReplay(benchmark::State& state) { Replay(state, true); }

void BM_CollectFrame(benchmark::State& state) {
  Scene s;
  for (int k = 0; k < 1000; ++k) s.AddGrid(22, float(k % 40) * 30, float(k / 40) * 30);  // 968 triangles
  s.Mode(0x701002);
  s.Use();
  s.Draw();
  const size_t calls0 = s.g.callCount, allocs0 = allocations;
  for (auto _ : state) {
    state.PauseTiming();
    s.Mode(0x701002);  // empties the lists
    state.ResumeTiming();
    s.Draw();
  }
  Report(state, s.g, calls0, allocs0);
}

Scene& Grid() {
  static Scene* s = [] {
    auto* scene = new Scene;
    scene->AddGrid(708, 0, 0);  // 1,002,528 triangles, as bench/qvm
    return scene;
  }();
  return *s;
}

VantrePart& GridPart() {
  VantrePart* part = nullptr;
  Grid().sg->root().ForEachNode([&](VantreNode& n) {
    if (VantrePart* p = PartOf(&n)) part = p;
  });
  return *part;
}

void BM_Upload(benchmark::State& state) {
  VantrePart& part = GridPart();
  ks::testing::RecordingGraphics g;
  g.record = false;
  size_t peak = 0, kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    part.DropRenderData();
    const size_t before = liveBytes;
    peakBytes = before;
    state.ResumeTiming();
    part.UploadRenderArrays(g);
    peak = std::max(peak, peakBytes.load() - before);
    kept = liveBytes - before;
  }
  const double triangles = 1002528.0;
  state.counters["peak_bytes_per_triangle"] = double(peak) / triangles;
  state.counters["kept_bytes_per_triangle"] = double(kept) / triangles;
}

void BM_EdgeStyles(benchmark::State& state) {
  Scene& s = Grid();
  s.Mode(0x701000 | 0x4 | 0x8);
  float eye[3] = {354, 354, 1000}, target[3] = {354, 354, 0}, up[3] = {0, 1, 0};
  s.sg->SetCameraParameters(eye, target, up, 1, 40, 1, 1, 2000);
  s.sg->UpdateAll();
  s.Use();
  s.Draw();
  const size_t calls0 = s.g.callCount, allocs0 = allocations;
  for (auto _ : state) s.Draw();
  Report(state, s.g, calls0, allocs0);
  s.sg->SetKSGraphics(nullptr);
}

void BM_RendererReplay(benchmark::State& state) {
  constexpr int kWidth = 1024, kHeight = 768;
  HWND window = ks::gl::CreateHeadlessWindow(kWidth, kHeight);
  ks::ComPtr<Renderer> renderer = ks::MakeComObject<Renderer>();
  VARIANT_BOOL ok = VARIANT_FALSE;
  renderer->Initialize(window, &ok);
  renderer->SetViewportSize(kWidth, kHeight);
  {
    Scene s;
    const int n = int(state.range(0));
    for (int k = 0; k < n; ++k) s.AddGrid(1, float(k % 100) * 2, float(k / 100) * 2);
    s.Mode(0x701002);
    s.sg->UpdateAll();
    // Parallel view from 10 units: a unit is about 77 pixels, each part's
    // diagonal about 108, above the size limit (58 at 96 dpi), so the
    // size-limited replay draws what the full one does; most parts lie
    // outside the window.
    GL_Camera camera;
    camera.SetTarget(GP_Point<double>(6, 6, 0));
    camera.SetEye(GP_Point<double>(6, 6, 10));
    camera.SetUp(GP_UnitVector<double>(0, 1, 0));
    camera.SetProjection(GL_Camera::kParallel);
    GL_Viewport viewport(0, 0, kWidth, kHeight, &camera, 0);
    LONG* vp = reinterpret_cast<LONG*>(&viewport);
    renderer->SetSceneExtents(0, 0, -1, 12, 12, 1);
    s.sg->SetKSGraphics(renderer.Get());
    const bool dynamic = state.range(1) != 0;
    auto frame = [&](bool sizeLimited) {
      renderer->BeginScene(VARIANT_FALSE, &ok);
      renderer->SetupWorld(vp, VARIANT_FALSE, &ok);
      if (sizeLimited)
        s.sg->Draw2Dynamic(1);
      else
        s.Draw();
      renderer->CloseWorld(vp, VARIANT_FALSE, VARIANT_FALSE);
      renderer->EndScene(VARIANT_FALSE);
    };
    frame(false);  // collects the lists and creates the render handles
    // The size-limited run draws a full frame after each of its own, out of
    // the timing: both kinds meet the same load.
    double fullSeconds = 0;
    for (auto _ : state) {
      frame(dynamic);
      if (!dynamic) continue;
      state.PauseTiming();
      const auto t0 = std::chrono::steady_clock::now();
      frame(false);
      fullSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      state.ResumeTiming();
    }
    if (dynamic) state.counters["full_frame_ms"] = 1e3 * fullSeconds / double(state.iterations());
    state.counters["entries"] = double(s.sg->drawLists().Count(VantreDrawLists::kOpaque));
  }
  renderer = nullptr;
  ks::gl::DestroyHeadlessWindow(window);
}

}  // namespace

BENCHMARK(BM_Replay)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InteractiveReplay)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Upload)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3));
BENCHMARK(BM_EdgeStyles)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RendererReplay)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
