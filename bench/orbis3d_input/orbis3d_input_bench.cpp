// The 3D control's mouse input on the 1,002,528-triangle grid (qvm-dump
// --write-grid 708) imported through the scene link, the control 1024 x 768
// in a headless host, one viewport:
//   BM_Frame           one full paint of the viewport.
//   BM_FrameTurning    the same with the camera turned by a degree before
//                      each paint, as a drag turns it: what BM_DragFrame
//                      costs without the input (counter frame_ratio).
//   BM_MouseMoveHover  one WM_MOUSEMOVE without a button, from its post to
//                      its handling; the paint it asks for is not timed.
//   BM_MouseMoveDrag   the same during a rotating drag. Goal for both:
//                      frame_ratio (the move over BM_Frame) at most 0.05.
//   BM_DragFrame       a drag move until its paint is done. Goal:
//                      frame_ratio at most 1.1.
//   BM_RubberBand      one DrawRubberBand (erase, draw, flush; no scene
//                      drawing). Goal: frame_ratio at most 0.1.
// Each figure is the median of its run (wall time: the off-screen GL
// renders on threads of its own, so a busy machine shows in it); qvm-dump is taken from this
// program's folder; the registry from KESTRANE_REGISTRY_ROOT, else
// <that folder>/../registry, the common application data from
// KESTRANE_COMMON_APPDATA, else <that folder>/../appdata.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/host_window.h"
#include "bench/common/sibling_program.h"
#include "platform/com/apartment.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/ui/input.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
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
using InputClock = std::chrono::steady_clock;

double Seconds(InputClock::time_point start) {
  return std::chrono::duration<double>(InputClock::now() - start).count();
}

// The control in a host with the grid loaded and fitted; lives for the run.
struct InputSession {
  InputSession() {
    const std::filesystem::path bin = ks::bench::OwnFolder();
    if (!std::getenv("KESTRANE_REGISTRY_ROOT"))
      setenv("KESTRANE_REGISTRY_ROOT", (bin.parent_path() / "registry").c_str(), 1);
    if (!std::getenv("KESTRANE_COMMON_APPDATA"))
      setenv("KESTRANE_COMMON_APPDATA", (bin.parent_path() / "appdata").c_str(), 1);
    const std::string grid = folder.File("grid-708.qvm");
    if (!ks::bench::RunQuietly({(bin / "qvm-dump").string(), "--write-grid", std::to_string(kGrid), grid})) {
      failure = "the grid could not be written (qvm-dump beside this program?)";
      return;
    }
    host = ks::bench::NewHostWindow(kWidth, kHeight);
    control = ks::MakeComObject<Orbis>();
    control->put_Style(ks::Bstr(u"buttonlogo:off"));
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
    GP_Point<double> low, high;
    link.GetSceneBoundBox(low, high);
    OX_Viewport& viewport = *control->ActiveViewport();
    GL_Camera* camera = viewport.GetCamera();
    camera->SetViewType(GL_Camera::kIsometric);
    camera->SetProjection(GL_Camera::kPerspective);
    camera->SetAspect(double(viewport.GetWidth()) / std::max(1, viewport.GetHeight()));
    viewport.FitBox(low, high);
    control->GetWindow(&window);
    Drain();
  }
  // Handles everything queued, paints included.
  void Drain() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // Posts one move and handles the mouse messages only; the paint it
  // asked for is dropped afterwards, untimed.
  double MoveOnly(int x, int y, WPARAM keys) {
    const auto start = InputClock::now();
    ks::ui::PostMouse(window, WM_MOUSEMOVE, x, y, keys);
    MSG msg;
    while (PeekMessageW(&msg, window, WM_MOUSEMOVE, WM_MOUSEWHEEL, PM_REMOVE)) DispatchMessageW(&msg);
    const double t = Seconds(start);
    ValidateRect(window, nullptr);
    return t;
  }
  // Posts one move and handles it with the paint it asks for.
  double MoveAndPaint(int x, int y, WPARAM keys) {
    const auto start = InputClock::now();
    ks::ui::PostMouse(window, WM_MOUSEMOVE, x, y, keys);
    MSG msg;
    while (PeekMessageW(&msg, window, WM_MOUSEMOVE, WM_MOUSEWHEEL, PM_REMOVE)) DispatchMessageW(&msg);
    UpdateWindow(window);
    return Seconds(start);
  }
  double Paint() {
    const auto start = InputClock::now();
    control->RequestFullRedraw();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return Seconds(start);
  }
  void Press(int x, int y) {
    ks::ui::ResetInputState();
    ks::ui::PostMouse(window, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    Drain();
  }
  void Release(int x, int y) {
    ks::ui::PostMouse(window, WM_LBUTTONUP, x, y, 0);
    Drain();
    KillTimer(window, static_cast<UINT_PTR>(control->ControlNumber() + 1000));  // no spin after the run
    control->Input().navigation.ClearSpin();
  }

  ks::ComInit com;
  ks::bench::BenchFolder folder;
  std::string failure;
  HWND host = nullptr;
  HWND window = nullptr;
  ks::ComPtr<Orbis> control;
  ks::ComPtr<ks::ControlSite> site;
};

InputSession& TheInputSession() {
  static InputSession* session = new InputSession;  // outlives the benchmarks
  return *session;
}

double g_frame = 0;

double Median(std::vector<double> times) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void ReportRatio(benchmark::State& state, const std::vector<double>& times) {
  if (g_frame > 0) state.counters["frame_ratio"] = Median(times) / g_frame;
}

bool Ready(benchmark::State& state, InputSession& s) {
  if (s.failure.empty()) return true;
  state.SkipWithError(s.failure.c_str());
  return false;
}

void BM_Frame(benchmark::State& state) {
  InputSession& s = TheInputSession();
  if (!Ready(state, s)) return;
  s.Paint();
  std::vector<double> times;
  for (auto _ : state) {
    const double t = s.Paint();
    times.push_back(t);
    state.SetIterationTime(t);
  }
  g_frame = Median(times);
}
BENCHMARK(BM_Frame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FrameTurning(benchmark::State& state) {
  InputSession& s = TheInputSession();
  if (!Ready(state, s)) return;
  std::vector<double> times;
  int step = 0;
  for (auto _ : state) {
    s.control->ActiveViewport()->GetCamera()->OrbitY((step++ % 2) ? 1.0 : -1.0);
    const double t = s.Paint();
    times.push_back(t);
    state.SetIterationTime(t);
  }
  ReportRatio(state, times);
}
BENCHMARK(BM_FrameTurning)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MouseMoveHover(benchmark::State& state) {
  InputSession& s = TheInputSession();
  if (!Ready(state, s)) return;
  std::vector<double> times;
  int step = 0;
  for (auto _ : state) {
    const double t = s.MoveOnly(300 + (step++ % 2), 300, 0);
    times.push_back(t);
    state.SetIterationTime(t);
  }
  ReportRatio(state, times);
}
BENCHMARK(BM_MouseMoveHover)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MouseMoveDrag(benchmark::State& state) {
  InputSession& s = TheInputSession();
  if (!Ready(state, s)) return;
  s.Press(400, 300);
  std::vector<double> times;
  int step = 0;
  for (auto _ : state) {
    const double t = s.MoveOnly(400 + (step++ % 2) * 2, 300, MK_LBUTTON);
    times.push_back(t);
    state.SetIterationTime(t);
  }
  s.Release(400, 300);
  ReportRatio(state, times);
}
BENCHMARK(BM_MouseMoveDrag)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DragFrame(benchmark::State& state) {
  InputSession& s = TheInputSession();
  if (!Ready(state, s)) return;
  s.Press(400, 300);
  std::vector<double> times;
  int step = 0;
  for (auto _ : state) {
    const double t = s.MoveAndPaint(400 + (step++ % 2) * 2, 300, MK_LBUTTON);
    times.push_back(t);
    state.SetIterationTime(t);
  }
  s.Release(400, 300);
  ReportRatio(state, times);
}
BENCHMARK(BM_DragFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RubberBand(benchmark::State& state) {
  InputSession& s = TheInputSession();
  if (!Ready(state, s)) return;
  s.Paint();
  s.control->StartRubberBand(100, 100);
  std::vector<double> times;
  int step = 0;
  for (auto _ : state) {
    const auto start = InputClock::now();
    s.control->DrawRubberBand(static_cast<short>(500 + step % 2), 400);
    ++step;
    const double t = Seconds(start);
    times.push_back(t);
    state.SetIterationTime(t);
  }
  s.control->Input().bandActive = false;
  ReportRatio(state, times);
}
BENCHMARK(BM_RubberBand)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
