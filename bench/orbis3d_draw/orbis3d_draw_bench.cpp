// The 3D control's full paint through its renderer into its window, on the
// 1,002,528-triangle grid (qvm-dump --write-grid 708) imported through the
// scene link, the control 1024 x 768 in a headless host:
//   BM_QvmRenderFrame  the peer: the frame qvm-render draws (DrawSceneFrame),
//                      on a renderer started once, off-screen at the same
//                      size, the same grid read into a kernel scene of its
//                      own by the same importer.
//   BM_ControlFrame/1  one viewport, a full redraw per frame; counter
//                      qvm_render_ratio, its median over the peer's. Goal:
//                      at most 1.15.
//   BM_ControlFrame/4  four viewports (two bars at 0.5); counter
//                      ratio_to_one. Goal: at most 4.3 times /1.
//   BM_SavedPicture    the saved picture put back instead of the scene, a
//                      full redraw per frame; counter ratio_to_frame against
//                      /1 measured in the same run. Goal: at most 0.1.
//   BM_Spin            the control's own spin, started by its slowest
//                      flick (a degree a step, from /1's view): paints of
//                      its window per second while its timer turns the
//                      view; counters fps and fps_goal =
//                      0.9 / (/1 + 10 ms, the shortest timer period). Goal:
//                      fps at least fps_goal.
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
#include "bench/common/brief_run.h"
#include "bench/common/host_window.h"
#include "bench/common/sibling_program.h"
#include "examples/qvm-render/scene_image.h"
#include "import/ipanoptic_import.h"
#include "import/quillon/quillon_ids.h"
#include "kernel/vantre_ids.h"
#include "platform/com/apartment.h"
#include "platform/com/com.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/ui/input.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/vel_error.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/control/orbis_timers.h"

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
    host = ks::bench::NewHostWindow(kWidth, kHeight);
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

  // Handles everything queued, paints included.
  void Drain() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // The slowest flick that spins: a rotating drag across the middle whose
  // last move is 6 pixels, so the control spins on from its release by a
  // degree a step. The frame's cost depends on the view (about 40 ms in
  // /1's isometric view, several times that at other turns of the grid), so
  // the spin stays near /1's view, as its goal compares with /1.
  void Flick() {
    ks::ui::ResetInputState();
    const int x = kWidth / 2, y = kHeight / 2;
    ks::ui::PostMouse(window, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    for (int step = 0; step <= 2; ++step) ks::ui::PostMouse(window, WM_MOUSEMOVE, x + 6 * step, y, MK_LBUTTON);
    Drain();
    // Up to the release only: from there the spin's timer keeps the queue busy.
    ks::ui::PostMouse(window, WM_LBUTTONUP, x + 12, y, 0);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      DispatchMessageW(&msg);
      if (msg.message == WM_LBUTTONUP) break;
    }
  }
  // The spin timer killed and its rates cleared, as a press would.
  void StopSpin() {
    KillTimer(window, static_cast<UINT_PTR>(control->ControlNumber() + orbis3d::kOrbisSpinTimer));
    control->Input().navigation.ClearSpin();
    Drain();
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

// The peer: the grid read by the same importer into a kernel scene of its
// own, drawn by qvm-render's frame on a renderer started once. Made after
// the control's session, which writes the grid.
struct PeerSession {
  explicit PeerSession(DrawSession& control) {
    if (!control.failure.empty()) {
      failure = control.failure;
      return;
    }
    CLSID clsid{};
    if (FAILED(CLSIDFromProgID(kSceneGraph3VersionIndependentProgId, &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph3, scene.PutVoid()))) {
      failure = "no kernel scene";
      return;
    }
    ks::ComPtr<IPanopticImport> importer;
    if (FAILED(CoCreateInstance(CLSID_QVMParser, nullptr, CLSCTX_INPROC_SERVER, IID_IPanopticImport,
                                importer.PutVoid()))) {
      failure = "no QVM importer";
      return;
    }
    int err = 0, root = 0;
    importer->SetPtr2SG(scene.Get(), &err);
    importer->SetQuietMode(0, &err);
    err = -100;
    const HRESULT hr = importer->Import(ks::Bstr(ks::ToUtf16(control.folder.File("grid-708.qvm"))), &root, &err);
    if (FAILED(hr) || err != 0) {
      failure = "the peer could not read the grid";
      return;
    }
    if (!frames.Start(*scene.Get(), kWidth, kHeight, failure)) return;
    failure.clear();
  }
  ks::ComPtr<ISceneGraph3> scene;
  OffscreenSceneFrames frames;
  std::string failure;
};

PeerSession& ThePeerSession() {
  static PeerSession* session = new PeerSession(TheDrawSession());
  return *session;
}

double Median(std::vector<double>& times) {
  std::sort(times.begin(), times.end());
  return times.empty() ? 0 : times[times.size() / 2];
}

double g_peerFrame = 0;
double g_oneViewportFrame = 0;

void BM_QvmRenderFrame(benchmark::State& state) {
  PeerSession& peer = ThePeerSession();
  if (!peer.failure.empty()) {
    state.SkipWithError(peer.failure.c_str());
    return;
  }
  std::string error;
  if (!peer.frames.Draw(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = DrawClock::now();
    peer.frames.Draw(error);
    const double t = std::chrono::duration<double>(DrawClock::now() - start).count();
    times.push_back(t);
    state.SetIterationTime(t);
  }
  g_peerFrame = Median(times);
}
BENCHMARK(BM_QvmRenderFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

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
  const double median = Median(times);
  if (state.range(0) == 1) {
    g_oneViewportFrame = median;
    if (g_peerFrame > 0) state.counters["qvm_render_ratio"] = median / g_peerFrame;
  }
  if (state.range(0) == 4 && g_oneViewportFrame > 0) state.counters["ratio_to_one"] = median / g_oneViewportFrame;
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
  const double median = Median(times);
  if (g_oneViewportFrame > 0) state.counters["ratio_to_frame"] = median / g_oneViewportFrame;
}
BENCHMARK(BM_SavedPicture)->UseManualTime()->Unit(benchmark::kMillisecond);

// The control's own spin, started as a user starts it: a rotating drag
// whose last move is a flick. Its timer turns the active viewport's camera
// and asks for a paint of the active viewport; the frames are the paints
// of the control's window that the message loop hands out meanwhile.
void BM_Spin(benchmark::State& state) {
  DrawSession& s = TheDrawSession();
  if (!s.failure.empty()) {
    state.SkipWithError(s.failure.c_str());
    return;
  }
  s.UseViewports(1);
  s.control->SetUseSavedPicture(false);
  s.Paint();
  constexpr double kSpinSeconds = 1.0;
  double frames = 0, seconds = 0;
  for (auto _ : state) {
    s.Flick();
    if (!s.control->Input().navigation.Spinning()) {
      state.SkipWithError("the flick started no spin");
      return;
    }
    int paints = 0;
    const auto start = DrawClock::now();
    MSG msg;
    while (std::chrono::duration<double>(DrawClock::now() - start).count() < kSpinSeconds &&
           GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (msg.message == WM_PAINT && msg.hwnd == s.window) ++paints;
      DispatchMessageW(&msg);
    }
    const double t = std::chrono::duration<double>(DrawClock::now() - start).count();
    s.StopSpin();
    s.Fit();  // each spin starts from /1's view
    state.SetIterationTime(t);
    frames += paints;
    seconds += t;
  }
  if (seconds > 0) state.counters["fps"] = frames / seconds;
  if (g_oneViewportFrame > 0) state.counters["fps_goal"] = 0.9 / (g_oneViewportFrame + 0.010);
}
BENCHMARK(BM_Spin)->UseManualTime()->Iterations(ks::bench::Brief(2))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
