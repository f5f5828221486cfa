// qvm-render as a whole process on the 1,002,528-triangle grid
// (qvm-dump --write-grid 708), 1024 x 768, against F3D (f3d) turning the
// same mesh, as binary STL, into a PNG of the same size. Run under
// xvfb-run -a: F3D needs a display; qvm-render runs without DISPLAY.
//
//   BM_QvmRender/1M   five rounds, each one run of qvm-render on every
//                     core, one pinned to two cores and one of F3D on
//                     every core; the medians of each. Counters wall_s and
//                     peak_mib (qvm-render on every core; peak resident
//                     memory from wait4), f3d_wall_ratio and
//                     f3d_memory_ratio (over F3D; goals: at most 0.35 and
//                     0.5), pinned_wall_ratio and pinned_memory_ratio
//                     (every core over two; goal: at most 1.15 each) and
//                     cores (the machine's). Without f3d it stops and says
//                     so.
//
// qvm-dump and qvm-render are taken from this program's own folder; the
// registry from KESTRANE_REGISTRY_ROOT, else <that folder>/../registry.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/grid_stl.h"
#include "bench/common/sibling_program.h"
#include "bench/common/whole_process.h"

namespace {

constexpr int kRounds = 5;

void BM_QvmRender(benchmark::State& state, int grid) {
  const std::filesystem::path bin = ks::bench::OwnFolder();
  if (!std::getenv("KESTRANE_REGISTRY_ROOT"))
    setenv("KESTRANE_REGISTRY_ROOT", (bin.parent_path() / "registry").c_str(), 1);
  if (!ks::bench::OnPath("f3d")) {
    state.SkipWithError("f3d is not installed (scripts/install-deps installs it): no peer figures");
    return;
  }
  const ks::bench::BenchFolder scratch;
  const std::string qvm = scratch.File("grid.qvm"), stl = scratch.File("grid.stl");
  if (!ks::bench::RunQuietly({(bin / "qvm-dump").string(), "--write-grid", std::to_string(grid), qvm}) ||
      !ks::bench::WriteGridStl(stl, grid)) {
    state.SkipWithError("the grid could not be written (qvm-dump beside this program?)");
    return;
  }
  ks::bench::Contender ours{"qvm-render", {(bin / "qvm-render").string(), "--size", "1024x768", qvm,
                                           scratch.File("qvm-render.png")}};
  ks::bench::Contender pinned{"qvm-render on two cores", ours.argv, {.cores = 2}};
  ks::bench::Contender f3d{"f3d (run under xvfb-run -a)",
                           {"f3d", "--output=" + scratch.File("f3d.png"), "--resolution=1024,768", stl},
                           {.display = true}};
  for (auto _ : state) {
    if (const ks::bench::Contender* failed = ks::bench::RunRounds({&ours, &pinned, &f3d}, kRounds)) {
      state.SkipWithError((failed->name + " failed on the grid").c_str());
      return;
    }
    state.SetIterationTime(ours.Wall());
  }
  state.counters["wall_s"] = ours.Wall();
  state.counters["peak_mib"] = ours.Peak();
  state.counters["f3d_wall_ratio"] = ours.Wall() / f3d.Wall();
  state.counters["f3d_memory_ratio"] = ours.Peak() / f3d.Peak();
  state.counters["pinned_wall_ratio"] = ours.Wall() / pinned.Wall();
  state.counters["pinned_memory_ratio"] = ours.Peak() / pinned.Peak();
  state.counters["cores"] = std::thread::hardware_concurrency();
}
// 2 x 708^2 = 1,002,528 triangles.
BENCHMARK_CAPTURE(BM_QvmRender, 1M, 708)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
