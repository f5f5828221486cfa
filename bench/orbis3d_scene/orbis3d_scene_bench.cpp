// The scene link of the 3D control against the same kernel work done
// directly, measured alternately in the same run on the 1,002,528-triangle
// grid (qvm-dump --write-grid 708), a perspective camera fitted to it in a
// 1024 x 768 viewport and a started renderer:
//   BM_LinkPick/0  point pick with its occlusion pick (PickPoint, then
//                  PickPartInstance), /1 part-instance pick, /2 segment
//                  pick at the viewport's centre; the link builds the pick
//                  frame each time, the direct calls reuse one. Goal:
//                  direct_ratio at most 1.10.
//   BM_DrawStep    one whole frame (begin, world, camera, draw, end) with
//                  the link's draw step against the same frame drawing with
//                  Draw2. Goal: direct_ratio at most 1.05.
//   BM_ImportThroughBridge  ImportFile: Tarnel's choice, then Quillon;
//                  beside it the direct import (Quillon alone): goal
//                  direct_ratio at most 1.05 plus 5 ms (overhead_ms).
//   BM_ImportDirect         Quillon alone, for reference.
// qvm-dump is taken from this program's folder; the registry and the
// importer catalogue from the build tree it runs in, unless the run names
// others (KESTRANE_REGISTRY_ROOT, KESTRANE_COMMON_APPDATA).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/build_tree_environment.h"
#include "bench/common/sibling_program.h"
#include "import/ipanoptic_import.h"
#include "import/quillon/quillon_ids.h"
#include "platform/com/apartment.h"
#include "platform/com/variant.h"
#include "platform/gl/device_context.h"
#include "renderer/ksgraphics_ids.h"
#include "utility/vel_error.h"
#include "viewer3d/scene/ox_importer_manager.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/scene/src/pick_frame.h"
#include "viewer3d/scene/src/renderer_link.h"

namespace {

constexpr int kGrid = 708;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The control as the scene link sees it: IOrbis gives the renderer.
// It lives as long as the session, so its references are not counted.
class BenchControl : public IDispatch {
 public:
  ks::ComPtr<IDispatch> renderer;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IOrbis && riid != IID_IUnknown && riid != IID_IDispatch) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                   UINT*) override {
    ks::Variant(renderer.Get()).Detach(result);
    return S_OK;
  }
};

// One process-wide set-up: the grid imported through the link, the
// renderer started on a window of the viewport's size, the view drawn once.
struct Session {
  Session() {
    const std::filesystem::path bin = ks::bench::OwnFolder();
    grid = ks::ToUtf16(folder.File("grid-708.qvm"));
    if (!ks::bench::RunQuietly({(bin / "qvm-dump").string(), "--write-grid", std::to_string(kGrid), ks::ToUtf8(grid)})) {
      failure = "the grid could not be written (qvm-dump beside this program?)";
      return;
    }
    CoCreateInstance(CLSID_Renderer, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, control.renderer.PutVoid());
    graphics = control.renderer.As<IKSGraphics>();
    VARIANT_BOOL started = VARIANT_FALSE;
    if (graphics) graphics->Initialize(window, &started);
    if (!link->IsCreated() || !importers.IsCreated() || started != VARIANT_TRUE) {
      failure = "kernel, Tarnel or renderer missing from the registry";
      return;
    }
    graphics->SetViewportSize(kWidth, kHeight);
    link->SetImporterManager(&importers);
    link->AttachControl(&control);
    try {
      if (link->ImportFile(grid.c_str(), nullptr, 0) < 0) {
        failure = "the grid could not be imported";
        return;
      }
    } catch (const VelError& error) {
      failure = "the grid could not be imported: " + ks::ToUtf8(error.GetMessage());
      return;
    }
    link->lodMode = false;
    GP_Point<double> low, high;
    link->GetBoundBox(u"0", low, high);
    camera.SetViewType(GL_Camera::kIsometric);
    camera.SetProjection(GL_Camera::kPerspective);
    camera.FitBox(low, high, true);
    viewport = std::make_unique<GL_Viewport>(0, 0, kWidth, kHeight, &camera, 0);
    Frame(true);
    orbis3d::BuildPickFrame(*graphics, *viewport, kWidth / 2, kHeight / 2, pick);
  }

  // One frame, drawn by the link's draw step or by Draw2 itself.
  void Frame(bool throughLink) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    LONG* vp = reinterpret_cast<LONG*>(viewport.get());
    graphics->BeginScene(VARIANT_FALSE, &ok);
    graphics->SetupWorld(vp, VARIANT_FALSE, &ok);
    float nearClip = 0, farClip = 0;
    graphics->GetNearClip(&nearClip);
    graphics->GetFarClip(&farClip);
    link->SetCameraParameters(*viewport, nearClip, farClip);
    if (throughLink) {
      link->Draw(0, nullptr);
    } else {
      int err = 0;
      link->Kernel3()->Draw2(ks::Bstr(u"0"), &err);
    }
    graphics->CloseWorld(vp, VARIANT_FALSE, VARIANT_FALSE);
    graphics->EndScene(VARIANT_TRUE);
  }

  // Before anything below starts a server: each reads both once a process.
  bool environment = (ks::bench::UseBuildTreeEnvironment(), true);
  ks::ComInit com;
  ks::bench::BenchFolder folder;
  std::u16string grid;
  std::string failure;
  HWND window = ks::gl::CreateHeadlessWindow(kWidth, kHeight);
  BenchControl control;
  ks::ComPtr<IKSGraphics> graphics;
  OX_ImporterManager importers;
  std::unique_ptr<OX_SceneGraph3> link = std::make_unique<OX_SceneGraph3>();
  GL_Camera camera;
  std::unique_ptr<GL_Viewport> viewport;
  orbis3d::PickFrame pick;
};

Session& TheSession() {
  static Session* session = new Session;   // outlives the benchmarks; the process ends with it
  return *session;
}

// Runs `throughLink` and `direct` alternately, each once beforehand (the
// kernel builds its pick index and draw lists on first use) and in turn
// first in a pair; the iteration time is the link's, direct_ratio the
// link's total over the direct total.
template <class Link, class Direct>
void Alternate(benchmark::State& state, Link throughLink, Direct direct) {
  throughLink();
  direct();
  double linkSeconds = 0, directSeconds = 0;
  bool linkFirst = true;
  auto timed = [](auto& work) {
    const Clock::time_point start = Clock::now();
    work();
    return Since(start);
  };
  for (auto _ : state) {
    double one = 0;
    if (linkFirst) {
      one = timed(throughLink);
      directSeconds += timed(direct);
    } else {
      directSeconds += timed(direct);
      one = timed(throughLink);
    }
    linkFirst = !linkFirst;
    linkSeconds += one;
    state.SetIterationTime(one);
  }
  state.counters["direct_ratio"] = directSeconds > 0 ? linkSeconds / directSeconds : 0;
  state.counters["direct_ms"] = 1000 * directSeconds / double(state.iterations());
}

void BM_LinkPick(benchmark::State& state) {
  Session& s = TheSession();
  if (!s.failure.empty()) return state.SkipWithError(s.failure.c_str());
  orbis3d::PickFrame& f = s.pick;
  ISceneGraph3& kernel = *s.link->Kernel3();
  const int x = kWidth / 2, y = kHeight / 2;
  const GL_Viewport& viewport = *s.viewport;
  ks::Bstr node;
  int entity = 0, err = 0;
  long hit = 0;
  float p[3], q[3], n[3], start[3], end[3];
  GP_Point<double> point;
  GP_UnitVector<double> normal;
  OX_PointList points;
  switch (state.range(0)) {
    case 0:
      Alternate(
          state, [&] { s.link->PickPoint(x, y, viewport, node.Out(), entity, point); },
          [&] {
            kernel.PickPoint(f.eye, f.screen, f.xs, f.ys, f.diagonal, &hit, p, node.Out(), &entity, &err);
            kernel.PickPartInstance(f.eye, f.direction, f.screen, f.xs, f.ys, f.diagonal, &hit, q, node.Out(),
                                    &entity, &err);
          });
      break;
    case 1:
      Alternate(
          state, [&] { s.link->PickPartInstance(x, y, viewport, node.Out(), entity, point, normal); },
          [&] {
            kernel.PickPartInstance2(f.rayStart, f.direction, f.screen, f.xs, f.ys, f.diagonal, &hit, p, n,
                                     node.Out(), &entity, &err);
          });
      break;
    default:
      Alternate(
          state,
          [&] {
            points.clear();
            s.link->PickSegment(x, y, viewport, node.Out(), entity, points);
          },
          [&] {
            kernel.PickSegment(f.eye, f.direction, f.screen, f.xs, f.ys, f.diagonal, &hit, p, start, end, node.Out(),
                               &entity, &err);
          });
  }
}
BENCHMARK(BM_LinkPick)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DrawStep(benchmark::State& state) {
  Session& s = TheSession();
  if (!s.failure.empty()) return state.SkipWithError(s.failure.c_str());
  s.link->drawState = 0;
  Alternate(state, [&] { s.Frame(true); }, [&] { s.Frame(false); });
}
BENCHMARK(BM_DrawStep)->UseManualTime()->Unit(benchmark::kMillisecond);

// Quillon alone: created by class id, handed the scene, importing the file.
void ImportDirect(Session& s) {
  ks::ComPtr<IPanopticImport> quillon;
  CoCreateInstance(CLSID_QVMParser, nullptr, CLSCTX_INPROC_SERVER, IID_IPanopticImport, quillon.PutVoid());
  int err = 0, root = 0;
  quillon->SetPtr2SG(s.link->Kernel2(), &err);
  quillon->Import(ks::Bstr(s.grid), &root, &err);
}

void BM_ImportThroughBridge(benchmark::State& state) {
  Session& s = TheSession();
  if (!s.failure.empty()) return state.SkipWithError(s.failure.c_str());
  double linkSeconds = 0, directSeconds = 0;
  for (auto _ : state) {
    s.link->ResetScene();
    Clock::time_point start = Clock::now();
    s.link->ImportFile(s.grid.c_str(), nullptr, 0);
    const double one = Since(start);
    s.link->ResetScene();
    start = Clock::now();
    ImportDirect(s);
    directSeconds += Since(start);
    linkSeconds += one;
    state.SetIterationTime(one);
  }
  const double n = double(state.iterations());
  state.counters["direct_ratio"] = linkSeconds / directSeconds;
  state.counters["direct_ms"] = 1000 * directSeconds / n;
  state.counters["overhead_ms"] = 1000 * (linkSeconds - directSeconds) / n;
  // Goal: link <= 1.05 x direct + 5 ms.
  state.counters["over_goal"] = (linkSeconds / n) / (1.05 * directSeconds / n + 0.005);
}
BENCHMARK(BM_ImportThroughBridge)->Iterations(ks::bench::Brief(5))->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ImportDirect(benchmark::State& state) {
  Session& s = TheSession();
  if (!s.failure.empty()) return state.SkipWithError(s.failure.c_str());
  for (auto _ : state) {
    s.link->ResetScene();
    const Clock::time_point start = Clock::now();
    ImportDirect(s);
    state.SetIterationTime(Since(start));
  }
}
BENCHMARK(BM_ImportDirect)->Iterations(ks::bench::Brief(5))->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
