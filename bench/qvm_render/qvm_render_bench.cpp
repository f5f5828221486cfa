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

// The grid of qvm-dump --write-grid as binary STL: the points (i, j,
// 0.01 ((7i + 3j) mod 50)), two triangles a b d, a d c per square.
bool WriteStl(const std::string& path, int n) {
  std::ofstream out(path, std::ios::binary);
  char header[80] = "Kestrane benchmark grid";
  out.write(header, sizeof header);
  const uint32_t count = 2u * n * n;
  out.write(reinterpret_cast<const char*>(&count), 4);
  auto point = [](int i, int j) {
    return std::array<float, 3>{float(i), float(j), 0.01f * float((i * 7 + j * 3) % 50)};
  };
  auto facet = [&](const std::array<float, 3>& a, const std::array<float, 3>& b, const std::array<float, 3>& c) {
    const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    float normal[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    for (float& x : normal) x = length > 0 ? x / length : 0;
    out.write(reinterpret_cast<const char*>(normal), 12);
    out.write(reinterpret_cast<const char*>(a.data()), 12);
    out.write(reinterpret_cast<const char*>(b.data()), 12);
    out.write(reinterpret_cast<const char*>(c.data()), 12);
    const uint16_t attributes = 0;
    out.write(reinterpret_cast<const char*>(&attributes), 2);
  };
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const auto a = point(i, j), b = point(i + 1, j), c = point(i, j + 1), d = point(i + 1, j + 1);
      facet(a, b, d);
      facet(a, d, c);
    }
  }
  return bool(out);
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
  if (!Run({(bin / "qvm-dump").string(), "--write-grid", std::to_string(kGrid), qvm}).ok || !WriteStl(stl, kGrid)) {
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
