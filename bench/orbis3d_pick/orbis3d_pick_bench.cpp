// Picking in the 3D control on the 1,002,528-triangle grid (qvm-dump
// --write-grid 708) imported through the scene link, the control 1024 x 768
// in a headless host on the off-screen renderer, one viewport:
//   BM_Frame              one full paint of the viewport.
//   BM_HoverPick/points   picking type "Points": 1,000 WM_MOUSEMOVEs without
//                         a button spread over the view, each from its post
//                         to its handling with what it draws (probe, saved
//                         picture put back, marker). Goal: frame_ratio at
//                         most 0.25.
//   BM_HoverPick/edges    the same with "StraightEdges" (a pick without
//                         firing, the XOR highlight). Goal: at most 0.5.
//   BM_HoverWidget        the cross-section widget shown, no picking type:
//                         its hit test and highlight. Goal: at most 0.1.
//   BM_ClickPick/parts    "Parts": a click (press and release) with the
//                         pick and the paint that follows; recorded.
// Counters: p50_ms and p99_ms of the run, hits the moves whose feedback
// shows something (a point, an edge, a hot handle), frame_ratio the p99 over
// BM_Frame's median (wall time: the off-screen GL renders on threads of its
// own, so a busy machine shows in it). qvm-dump is taken from this program's
// folder; the registry from KESTRANE_REGISTRY_ROOT, else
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
#include "bench/common/brief_run.h"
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
#include "platform/ui/window.h"
#include "utility/vel_error.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"

namespace {

constexpr int kGrid = 708;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kMoves = 1000;
using PickClock = std::chrono::steady_clock;

double Seconds(PickClock::time_point start) { return std::chrono::duration<double>(PickClock::now() - start).count(); }

// Move i of a run: a 40 x 25 lattice over the view (24 and 28 pixels apart,
// beyond the hover's 5-pixel rule), visited in a scattered order.
POINT Spread(int i) {
  const int cell = (i * 397) % kMoves;
  return POINT{32 + (cell % 40) * 24, 24 + (cell / 40) * 28};
}

// The control in a host with the grid loaded and fitted; lives for the run.
struct PickSession {
  PickSession() {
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
  // Posts one move and handles it with whatever it draws or asks to paint.
  double Move(POINT at) {
    const auto start = PickClock::now();
    ks::ui::PostMouse(window, WM_MOUSEMOVE, at.x, at.y, 0);
    Drain();
    UpdateWindow(window);
    return Seconds(start);
  }
  // A press and release at one point, with the pick and the paint after it.
  double Click(POINT at) {
    ks::ui::ResetInputState();
    const auto start = PickClock::now();
    ks::ui::PostMouse(window, WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
    ks::ui::PostMouse(window, WM_LBUTTONUP, at.x, at.y, 0);
    Drain();
    UpdateWindow(window);
    const double t = Seconds(start);
    KillTimer(window, static_cast<UINT_PTR>(control->ControlNumber() + 1000));  // no spin after the click
    control->Input().navigation.ClearSpin();
    return t;
  }
  double Paint() {
    const auto start = PickClock::now();
    control->RequestFullRedraw();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return Seconds(start);
  }
  void SetPicking(const char16_t* type) {
    control->PickingType(ks::Bstr(type));
    Paint();  // the hover's saved picture is the settled view
  }
  void ClearPicking() {
    control->Input().pickingType = 0;
    Paint();
  }

  ks::ComInit com;
  ks::bench::BenchFolder folder;
  std::string failure;
  HWND host = nullptr;
  HWND window = nullptr;
  ks::ComPtr<Orbis> control;
  ks::ComPtr<ks::ControlSite> site;
};

PickSession& ThePickSession() {
  static PickSession* session = new PickSession;  // outlives the benchmarks
  return *session;
}

double g_frame = 0;

double Percentile(std::vector<double> times, double p) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  return times[std::min(times.size() - 1, static_cast<size_t>(p * static_cast<double>(times.size())))];
}

void Report(benchmark::State& state, const std::vector<double>& times) {
  const double p99 = Percentile(times, 0.99);
  state.counters["p50_ms"] = Percentile(times, 0.5) * 1e3;
  state.counters["p99_ms"] = p99 * 1e3;
  if (g_frame > 0) state.counters["frame_ratio"] = p99 / g_frame;
}

bool Ready(benchmark::State& state, PickSession& s) {
  if (s.failure.empty()) return true;
  state.SkipWithError(s.failure.c_str());
  return false;
}

void BM_Frame(benchmark::State& state) {
  PickSession& s = ThePickSession();
  if (!Ready(state, s)) return;
  s.Paint();
  std::vector<double> times;
  for (auto _ : state) {
    const double t = s.Paint();
    times.push_back(t);
    state.SetIterationTime(t);
  }
  g_frame = Percentile(times, 0.5);
}
BENCHMARK(BM_Frame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The moves of one run, each timed; counter hits: the moves after which
// `shown` tells that the feedback shows something.
template <class Shown>
void TimeMoves(benchmark::State& state, PickSession& s, const Shown& shown) {
  std::vector<double> times;
  int step = 0, hits = 0;
  for (auto _ : state) {
    const double t = s.Move(Spread(step++));
    times.push_back(t);
    state.SetIterationTime(t);
    hits += shown() ? 1 : 0;
  }
  Report(state, times);
  state.counters["hits"] = hits;
}

void BM_HoverPick(benchmark::State& state, const char16_t* type) {
  PickSession& s = ThePickSession();
  if (!Ready(state, s)) return;
  s.SetPicking(type);
  const orbis3d::OrbisPickState& pick = s.control->PickState();
  TimeMoves(state, s, [&] { return pick.hoverShown || !pick.highlight.empty(); });
  s.ClearPicking();
}
BENCHMARK_CAPTURE(BM_HoverPick, points, u"Points")
    ->Iterations(ks::bench::Brief(kMoves))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HoverPick, edges, u"StraightEdges")
    ->Iterations(ks::bench::Brief(kMoves))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_HoverWidget(benchmark::State& state) {
  PickSession& s = ThePickSession();
  if (!Ready(state, s)) return;
  s.control->SceneEnableXSection(VARIANT_TRUE);
  s.control->SceneEnableXSectionHandler(VARIANT_TRUE);
  if (!s.control->SectionWidgetShown()) {
    state.SkipWithError("the cross-section widget is not shown");
    return;
  }
  s.Paint();
  TimeMoves(state, s, [&] { return s.control->SectionWidget()->IsHot(); });
  s.control->SceneEnableXSectionHandler(VARIANT_FALSE);
  s.control->SceneEnableXSection(VARIANT_FALSE);
  s.Paint();
}
BENCHMARK(BM_HoverWidget)->Iterations(ks::bench::Brief(kMoves))->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ClickPick(benchmark::State& state, const char16_t* type) {
  PickSession& s = ThePickSession();
  if (!Ready(state, s)) return;
  s.SetPicking(type);
  std::vector<double> times;
  int step = 0;
  for (auto _ : state) {
    const double t = s.Click(Spread(step++));
    times.push_back(t);
    state.SetIterationTime(t);
  }
  Report(state, times);
  s.ClearPicking();
}
BENCHMARK_CAPTURE(BM_ClickPick, parts, u"Parts")
    ->Iterations(ks::bench::Brief(200))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
