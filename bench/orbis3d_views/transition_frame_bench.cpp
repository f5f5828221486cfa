// BM_TransitionFrame: one frame of an animated view transition on the
// 1M-triangle grid (qvm-dump --write-grid 708) in a 1024 x 768 control
// drawn off-screen, against a full paint of the same viewport in the same
// run. Goal: paint_ratio at most 1.15. A frame is the transition's time
// over the frames it drew.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/build_tree_environment.h"
#include "bench/common/host_window.h"
#include "bench/common/sibling_program.h"
#include "platform/com/bstr.h"
#include "platform/com/com.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "viewer3d/src/control/orbis.h"

namespace {

using Clock = std::chrono::steady_clock;

// The constructor stops at the first step that fails and leaves the reason in `failure`; an empty
// string means every member is ready for use. The benchmark tests it before touching the control.
struct FrameBenchSession {
  FrameBenchSession() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Has to come before the control is made, since creating it starts the kernel and renderer
    // that are looked up through this environment.
    ks::bench::UseBuildTreeEnvironment();
    const std::filesystem::path bin = ks::bench::OwnFolder();
    const std::string grid = folder.File("grid.qvm");
    if (!ks::bench::RunQuietly({(bin / "qvm-dump").string(), "--write-grid", "708", grid})) {
      failure = "qvm-dump could not write the grid";
      return;
    }
    host = ks::bench::NewHostWindow(1024, 768);
    control = ks::MakeComObject<Orbis>();
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, 1024, 768});
    site->Attach(control->Identity());
    if (!control->IsInitialized() || !control->Renderer()) {
      failure = "the control started without its kernel or renderer";
      return;
    }
    // Starts negative, so a call that reports success without setting a result still counts as a
    // failed load.
    LONG result = -1;
    if (FAILED(control->SceneImportFile(ks::Bstr(ks::ToUtf16(grid).c_str()), &result)) || result < 0) {
      failure = "the control could not load the grid (result " + std::to_string(result) + ")";
      return;
    }
    control->GetWindow(&window);
  }
  ks::bench::BenchFolder folder;
  std::string failure;
  HWND host = nullptr, window = nullptr;
  ks::ComPtr<Orbis> control;
  ks::ComPtr<ks::ControlSite> site;
};

FrameBenchSession& FrameBenchTheSession() {
  static FrameBenchSession* session = new FrameBenchSession;  // outlives the benchmark
  return *session;
}

void BM_TransitionFrame(benchmark::State& state) {
  FrameBenchSession& s = FrameBenchTheSession();
  if (!s.failure.empty()) return state.SkipWithError(s.failure.c_str());
  OX_Viewport* viewport = s.control->ActiveViewport();
  // Both states start from the viewport's camera and differ by the orbit alone. They are made
  // once, before the loop, so every iteration plays the same transition.
  OX_State from(*viewport->GetCamera()), to(*viewport->GetCamera());
  to.GetCamera()->OrbitX(40);
  to.GetCamera()->UpdateFrame();
  double frames = 0, paints = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    s.control->AnimateViewTransition(viewport, from, to);
    const int steps = s.control->LastTransitionSteps();
    // The step count is read straight after the transition it belongs to. A transition of 0.6 s in
    // 30 steps gives 0.02 s a frame; with no steps reported, the whole time counts as one frame
    // and the division stays valid.
    const double frame = std::chrono::duration<double>(Clock::now() - start).count() / (steps > 0 ? steps : 1);
    frames += frame;
    state.SetIterationTime(frame);
    start = Clock::now();
    s.control->RequestFullRedraw();
    // RDW_UPDATENOW has the window painted before the call returns, so the paint falls inside the
    // measured time; without it the paint would wait for a message loop that does not run here.
    RedrawWindow(s.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    paints += std::chrono::duration<double>(Clock::now() - start).count();
  }
  // Each iteration adds one mean frame and one paint, so the ratio of the sums is also the ratio
  // of the averages.
  state.counters["paint_ratio"] = paints > 0 ? frames / paints : 0;
  state.counters["paint_ms"] = 1000 * paints / double(state.iterations());
}
BENCHMARK(BM_TransitionFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3));

}  // namespace
