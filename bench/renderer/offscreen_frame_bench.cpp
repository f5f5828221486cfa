// Frames of the renderer at 1024 x 768. Run in a Release build.
//
// OffscreenFrame: an off-screen frame (memory bitmap) with 100 000 flat
// triangles sent through the immediate-mode members.
// BM_Frame/parts/triangles/offscreen/cached: meshes drawn through render
// handles, as the kernel draws its parts: one part of 1M triangles or 1,000
// parts of 968, each an index list over a grid; in the window world
// (vertex buffers, presented by a swap) or off-screen (client arrays, read
// back into the bitmap); the first frame (the handles are created in it)
// or a cached one (they exist already).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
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

// One part's mesh: an n x n grid of squares in 0..1 (two triangles each)
// with its normals and the index list.
struct GridMesh {
  std::vector<float> vertices, normals;
  std::vector<int> indices;
};

GridMesh MakeGrid(int n) {
  GridMesh mesh;
  const int points = n + 1;
  for (int j = 0; j < points; ++j) {
    for (int i = 0; i < points; ++i) {
      const float x = float(i) / n, y = float(j) / n;
      mesh.vertices.insert(mesh.vertices.end(), {x, y, 0.05f * std::sin(9 * x) * std::cos(7 * y)});
      mesh.normals.insert(mesh.normals.end(), {0, 0, 1});
    }
  }
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const int a = j * points + i, b = a + 1, c = a + points, d = c + 1;
      mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
    }
  }
  return mesh;
}

// A renderer drawing into the window or a memory bitmap, with a free view
// of the square the parts fill (-20..20 by -15..15).
class FrameRig {
 public:
  explicit FrameRig(bool offscreen) : bits_(static_cast<size_t>(kWidth) * kHeight) {
    window_ = ks::gl::CreateHeadlessWindow(kWidth, kHeight);
    renderer_ = ks::MakeComObject<Renderer>();
    VARIANT_BOOL ok = VARIANT_FALSE;
    renderer_->Initialize(window_, &ok);
    renderer_->SetViewportSize(kWidth, kHeight);
    if (offscreen) {
      memory_ = ks::gl::CreateBitmapDC(bits_.data(), kWidth, kHeight);
      renderer_->StartAlternateRenderingContext(memory_, kWidth, kHeight, -20, -15, -1, 20, 15, 1, VARIANT_TRUE);
    }
    GL_Camera camera;
    camera.SetTarget(GP_Point<double>(0, 0, 0));
    camera.SetEye(GP_Point<double>(10, -20, 40));
    camera.SetUp(GP_UnitVector<double>(0, 1, 0));
    viewport_ = std::make_unique<GL_Viewport>(0, 0, kWidth, kHeight, &camera, 0);
  }
  ~FrameRig() {
    if (memory_) renderer_->StopAlternateRenderingContext();
    renderer_ = nullptr;
    if (memory_) ks::gl::DeleteDC(memory_);
    ks::gl::DestroyHeadlessWindow(window_);
  }

  // One frame of `parts` copies of the mesh in a 40 x 25 arrangement,
  // creating their render handles first when `create` is set.
  void Frame(const GridMesh& mesh, int parts, bool create) {
    IKSGraphics* g = renderer_.Get();
    VARIANT_BOOL ok = VARIANT_FALSE;
    LONG* vp = reinterpret_cast<LONG*>(viewport_.get());
    g->BeginScene(VARIANT_TRUE, &ok);
    g->SetupWorld(vp, VARIANT_FALSE, &ok);
    g->SetMaterialProperty(KSG_FRONT_AND_BACK, KSG_DIFFUSE, 0.8f, 0.3f, 0.2f, 1.0f, 0);
    const int n = static_cast<int>(mesh.vertices.size() / 3);
    if (create) {
      handles_.clear();
      for (int p = 0; p < parts; ++p) {
        ULONG h = 0;
        g->CreateRenderHandle(0, n, const_cast<float*>(mesh.vertices.data()), n,
                              const_cast<float*>(mesh.normals.data()), &h);
        handles_.push_back(h);
      }
    }
    const float scale = parts == 1 ? 30.0f : 0.9f;
    for (int p = 0; p < parts; ++p) {
      g->PushTranslation(KSG_MODELVIEW, parts == 1 ? -15.0f : float(p % 40) - 20, parts == 1 ? -15.0f : float(p / 40) - 12.5f, 0);
      float m[16] = {scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
      g->PushMatrix(KSG_MODELVIEW, m);
      g->LoadRenderHandle(handles_[p]);
      g->DrawTriangles(static_cast<int>(mesh.indices.size()), const_cast<int*>(mesh.indices.data()));
      g->PopMatrix(KSG_MODELVIEW);
      g->PopMatrix(KSG_MODELVIEW);
    }
    g->CloseWorld(vp, VARIANT_FALSE, VARIANT_FALSE);
    // The window presents by a swap (which finishes the frame); the bitmap
    // receives the frame when the context is released.
    g->EndScene(memory_ ? VARIANT_FALSE : VARIANT_TRUE);
    benchmark::DoNotOptimize(bits_.data());
  }

 private:
  std::vector<uint32_t> bits_;
  HWND window_ = nullptr;
  HDC memory_ = nullptr;
  ks::ComPtr<Renderer> renderer_;
  std::unique_ptr<GL_Viewport> viewport_;
  std::vector<ULONG> handles_;
};

void BM_Frame(benchmark::State& state) {
  const int parts = static_cast<int>(state.range(0));
  const bool offscreen = state.range(1) != 0;
  const bool cached = state.range(2) != 0;
  // 2 x 708^2 = 1,002,528 triangles; 2 x 22^2 = 968.
  const GridMesh mesh = MakeGrid(parts == 1 ? 708 : 22);
  std::unique_ptr<FrameRig> rig = std::make_unique<FrameRig>(offscreen);
  rig->Frame(mesh, parts, true);
  for (auto _ : state) {
    if (!cached) {
      // Each first frame gets a fresh renderer, made outside the timing.
      state.PauseTiming();
      rig.reset();
      rig = std::make_unique<FrameRig>(offscreen);
      state.ResumeTiming();
    }
    rig->Frame(mesh, parts, !cached);
  }
  state.counters["triangles"] = double(mesh.indices.size() / 3) * parts;
  state.SetLabel(std::string(offscreen ? "off-screen" : "window") + (cached ? ", cached" : ", first"));
}
BENCHMARK(BM_Frame)
    ->ArgNames({"parts", "offscreen", "cached"})
    ->ArgsProduct({{1, 1000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
