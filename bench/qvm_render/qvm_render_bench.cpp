// qvm-render as a whole process on the 1,002,528-triangle grid
// (qvm-dump --write-grid 708), 1024 x 768: wall time and the child's peak
// resident memory (from wait4), the medians of five runs, as the counters
// wall_s and peak_mib. The reference is a common open-source viewer that
// turns the same mesh, as binary STL, into a 1024 x 768 PNG in 1.48 s and
// 394 MiB on the reference machine (8 vCPU, llvmpipe); the goal is half of
// both (wall_over_goal and peak_over_goal: 1 or below meets it). The grid
// is also written as binary STL next to the QVM file (its path is printed)
// so that any viewer can be timed on the same mesh.
//
// qvm-dump and qvm-render are taken from this program's own folder; the
// registry from KESTRANE_REGISTRY_ROOT, else <that folder>/../registry.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/grid_stl.h"

namespace {

constexpr int kGrid = 708;  // 2 x 708^2 = 1,002,528 triangles
constexpr double kGoalSeconds = 0.74;
constexpr double kGoalMib = 197;
constexpr int kRuns = 5;

std::filesystem::path OwnFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

struct Outcome {
  bool ok = false;
  double seconds = 0;
  double peakMib = 0;
};

// Runs `argv` as a child with its output dropped; its wall time and peak
// resident memory.
Outcome Run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    execv(args[0], args.data());
    _exit(127);
  }
  Outcome outcome;
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return outcome;
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.peakMib = usage.ru_maxrss / 1024.0;  // KiB
  outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return outcome;
}


double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_QvmRender(benchmark::State& state) {
  const std::filesystem::path bin = OwnFolder();
  if (!std::getenv("KESTRANE_REGISTRY_ROOT"))
    setenv("KESTRANE_REGISTRY_ROOT", (bin.parent_path() / "registry").c_str(), 1);
  const ks::bench::BenchFolder scratch;
  const std::filesystem::path folder = scratch.path();
  const std::string qvm = (folder / "grid-708.qvm").string(), stl = (folder / "grid-708.stl").string(),
                    png = (folder / "grid-708.png").string();
  if (!Run({(bin / "qvm-dump").string(), "--write-grid", std::to_string(kGrid), qvm}).ok || !ks::bench::WriteGridStl(stl, kGrid)) {
    state.SkipWithError("the grid could not be written (qvm-dump beside this program?)");
    return;
  }
  std::vector<double> seconds, mib;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      const Outcome o = Run({(bin / "qvm-render").string(), "--size", "1024x768", qvm, png});
      if (!o.ok) {
        state.SkipWithError("qvm-render failed on the grid");
        return;
      }
      seconds.push_back(o.seconds);
      mib.push_back(o.peakMib);
    }
    state.SetIterationTime(Median(seconds));
  }
  const double wall = Median(seconds), peak = Median(mib);
  state.counters["wall_s"] = wall;
  state.counters["peak_mib"] = peak;
  state.counters["wall_over_goal"] = wall / kGoalSeconds;
  state.counters["peak_over_goal"] = peak / kGoalMib;
  state.SetLabel("STL of the same grid: " + stl);
}
BENCHMARK(BM_QvmRender)->Arg(kGrid)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
