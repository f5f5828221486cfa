// The 3D control's full paint through its renderer into its window, on the
// 1,002,528-triangle grid (qvm-dump --write-grid 708) imported through the
// scene link, the control 1024 x 768 in a headless host:
//   BM_ControlFrame/1  one viewport, a full redraw per frame.
//   BM_ControlFrame/4  four viewports (two bars at 0.5). Goal: at most 4.3
//                      times /1.
//   BM_SavedPicture    the saved picture put back instead of the scene, a
//                      full redraw per frame; counter ratio_to_frame against
//                      /1 measured in the same run. Goal: at most 0.1.
// qvm-dump is taken from this program's folder; the registry from
// KESTRANE_REGISTRY_ROOT, else <that folder>/../registry, and the common
// application data from KESTRANE_COMMON_APPDATA, else <that folder>/../appdata.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/sibling_program.h"
#include "platform/com/apartment.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/vel_error.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"

namespace {

constexpr int kGrid = 708;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
using DrawClock = std::chrono::steady_clock;

// The control in a host with the grid loaded and fitted; lives for the run.
struct DrawSession {
  DrawSession() {
    const std::filesystem::path bin = ks::bench::OwnFolder();
    if (!std::getenv("KESTRANE_REGISTRY_ROOT"))
      setenv("KESTRANE_REGISTRY_ROOT", (bin.parent_path() / "registry").c_str(), 1);
    if (!std::getenv("KESTRANE_COMMON_APPDATA"))
      setenv("KESTRANE_COMMON_APPDATA", (bin.parent_path() / "appdata").c_str(), 1);  // the importer table
    const std::string grid = folder.File("grid-708.qvm");
    if (!ks::bench::RunQuietly({(bin / "qvm-dump").string(), "--write-grid", std::to_string(kGrid), grid})) {
      failure = "the grid could not be written (qvm-dump beside this program?)";
      return;
    }
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"DrawBenchHost";
    RegisterClassExW(&wc);
    host = CreateWindowExW(0, u"DrawBenchHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                           nullptr, nullptr);
    control = ks::MakeComObject<Orbis>();
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, kWidth, kHeight});
    site->Attach(control->Identity());
    if (!control->Renderer() || !control->SceneLink()) {
      failure = "renderer or kernel missing from the registry";
      return;
    }
    control->Renderer()->DisableRendererPreference(RendererPreferenceDisplayLogo);
    OX_SceneGraph3& link = *control->SceneLink();
    try {
      if (link.ImportFile(ks::ToUtf16(grid).c_str(), nullptr, 0) < 0) {
        failure = "the grid could not be imported";
        return;
      }
    } catch (const VelError& error) {
      failure = "the grid could not be imported: " + ks::ToUtf8(error.GetMessage());
      return;
    }
    link.lodMode = false;
    link.GetSceneBoundBox(low, high);
    Fit();
    control->GetWindow(&window);
  }
  void Fit() {
    for (const auto& viewport : control->Viewports()) {
      GL_Camera* camera = viewport->GetCamera();
      camera->SetViewType(GL_Camera::kIsometric);
      camera->SetProjection(GL_Camera::kPerspective);
      camera->SetAspect(double(viewport->GetWidth()) / std::max(1, viewport->GetHeight()));
      viewport->FitBox(low, high);
    }
  }
  // Four viewports around two bars at 0.5, or back to one.
  void UseViewports(int count) {
    control->RemoveAllViewports();
    OX_Viewport& first = *control->EnsureViewport();
    control->SetViewportLayout(Orbis::kSingleViewportLayout);
    control->VerticalBar().Show(false);
    control->HorizontalBar().Show(false);
    if (count == 4) {
      OX_SplitterBar& v = control->VerticalBar();
      OX_SplitterBar& h = control->HorizontalBar();
      v.SetPosition(0.5f);
      h.SetPosition(0.5f);
      v.Show(true);
      h.Show(true);
      OX_Viewport* quarters[4] = {&first, nullptr, nullptr, nullptr};
      for (int i = 1; i < 4; ++i) quarters[i] = control->InsertViewport(std::make_unique<OX_Viewport>(first));
      for (int i = 0; i < 4; ++i) {
        (i % 2 == 0 ? quarters[i]->SetRightSplitter(&v) : quarters[i]->SetLeftSplitter(&v));
        (i < 2 ? quarters[i]->SetTopSplitter(&h) : quarters[i]->SetBottomSplitter(&h));
      }
      control->SetViewportLayout(330);
    }
    control->ResizeViewports(kWidth, kHeight);
    Fit();
  }
  double Paint() {
    const auto start = DrawClock::now();
    control->RequestFullRedraw();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return std::chrono::duration<double>(DrawClock::now() - start).count();
  }

  ks::ComInit com;
  ks::bench::BenchFolder folder;
  std::string failure;
  HWND host = nullptr;
  HWND window = nullptr;
  ks::ComPtr<Orbis> control;
  ks::ComPtr<ks::ControlSite> site;
  GP_Point<double> low, high;
};

DrawSession& TheDrawSession() {
  static DrawSession* session = new DrawSession;  // outlives the benchmarks
  return *session;
}

double g_oneViewportFrame = 0;

void BM_ControlFrame(benchmark::State& state) {
  DrawSession& s = TheDrawSession();
  if (!s.failure.empty()) {
    state.SkipWithError(s.failure.c_str());
    return;
  }
  s.UseViewports(static_cast<int>(state.range(0)));
  s.control->SetUseSavedPicture(false);
  s.Paint();
  std::vector<double> times;
  for (auto _ : state) {
    const double t = s.Paint();
    times.push_back(t);
    state.SetIterationTime(t);
  }
  std::sort(times.begin(), times.end());
  if (!times.empty() && state.range(0) == 1) g_oneViewportFrame = times[times.size() / 2];
  if (!times.empty() && state.range(0) == 4 && g_oneViewportFrame > 0)
    state.counters["ratio_to_one"] = times[times.size() / 2] / g_oneViewportFrame;
}
BENCHMARK(BM_ControlFrame)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SavedPicture(benchmark::State& state) {
  DrawSession& s = TheDrawSession();
  if (!s.failure.empty()) {
    state.SkipWithError(s.failure.c_str());
    return;
  }
  s.UseViewports(1);
  s.control->SaveBackground(0);
  std::vector<double> times;
  for (auto _ : state) {
    const double t = s.Paint();
    times.push_back(t);
    state.SetIterationTime(t);
  }
  s.control->SetUseSavedPicture(false);
  std::sort(times.begin(), times.end());
  if (!times.empty() && g_oneViewportFrame > 0)
    state.counters["ratio_to_frame"] = times[times.size() / 2] / g_oneViewportFrame;
}
BENCHMARK(BM_SavedPicture)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
