// The kernel's exports of one part of about N triangles (a rippled sheet).
//
// BM_ExportStl/N: ExportSTL to a file. In the same run `assimp export`
// (Debian assimp-utils) writes the same mesh, read from our STL file, as
// binary STL; the counters are
//   assimp_time_ratio    our time over assimp's (one run of it),
//   assimp_memory_ratio  our peak heap added by the export over assimp's
//                        peak resident memory,
// both 0 when assimp is not installed.
// BM_ExportU3D/N: ExportU3D with one view and compression; bytes_per_second
// is the file's size over the time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/heap_counter.h"
#include "kernel/src/scene/scene_graph3.h"
#include "kernel/vantre_u3d_view_record.h"
#include "platform/com/com.h"

namespace {

using Clock = std::chrono::steady_clock;

const ks::bench::BenchFolder& Folder() {
  static const ks::bench::BenchFolder folder;
  return folder;
}

// One part holding 2 x n^2 triangles over (n + 1)^2 points; n^2 ~ N / 2.
ks::ComPtr<CSceneGraph3> BuildSheet(int64_t triangles) {
  const int n = static_cast<int>(std::lround(std::sqrt(double(triangles) / 2)));
  ks::ComPtr<CSceneGraph3> sg = ks::MakeComObject<CSceneGraph3>();
  ks::Bstr instance;
  int err = 0, part = 0, element = 0;
  sg->CreatePartInstance(ks::Bstr(u"0"), instance.Out(), &err);
  sg->CreatePart(instance.Get(), &part, &err);
  const int points = n + 1;
  std::vector<float> xyz;
  xyz.reserve(3 * size_t(points) * points);
  for (int j = 0; j < points; ++j)
    for (int i = 0; i < points; ++i) xyz.insert(xyz.end(), {float(i), float(j), 0.01f * float((i * 7 + j * 3) % 50)});
  std::vector<ULONG> corners;
  corners.reserve(6 * size_t(n) * n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const ULONG a = 3 * (j * points + i), b = a + 3, c = a + 3 * points, d = c + 3;
      corners.insert(corners.end(), {a, b, d, a, d, c});
    }
  sg->BeginTriMesh(part, &err);
  sg->AddTriangles3P3NFloat(part, xyz.data(), ULONG(xyz.size() / 3), corners.data(), nullptr, 0, nullptr, nullptr, 0,
                            nullptr, ULONG(corners.size() / 3), VARIANT_FALSE, &err);
  sg->EndTriMesh(part, &element, &err);
  return sg;
}

// The scene of the last size asked for, kept between benchmarks.
CSceneGraph3& Sheet(int64_t triangles) {
  static int64_t size = -1;
  static ks::ComPtr<CSceneGraph3> scene;
  if (size != triangles) {
    scene = BuildSheet(triangles);
    size = triangles;
  }
  return *scene;
}

struct ChildRun {
  bool ran = false;
  double seconds = 0;
  double peakBytes = 0;
};

// Runs the program with its arguments, waiting for it: wall time and peak
// resident memory. Not run (ran false) when it cannot be started or fails.
ChildRun Run(const std::vector<std::string>& args) {
  ChildRun run;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.peakBytes = double(usage.ru_maxrss) * 1024;
  run.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

void BM_ExportStl(benchmark::State& state) {
  ks::ComInit com;
  CSceneGraph3& scene = Sheet(state.range(0));
  const std::string path = Folder().File("sheet.stl");
  const ks::Bstr name(ks::ToUtf16(path));
  double seconds = 0, peak = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    const size_t before = ks::bench::liveHeapBytes.load();
    ks::bench::ResetHeapPeak();
    const auto start = Clock::now();
    VARIANT_BOOL written = VARIANT_FALSE;
    scene.ExportSTL(name, &written);
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(s);
    if (written != VARIANT_TRUE) state.SkipWithError("the STL file was not written");
    seconds += s;
    peak = std::max(peak, double(ks::bench::peakHeapBytes.load() - before));
    ++runs;
  }
  const ChildRun assimp =
      Run({"assimp", "export", path, Folder().File("assimp.stl"), "-f", "stlb"});
  state.counters["triangles"] = double(state.range(0));
  state.counters["peak_heap_MiB"] = peak / (1 << 20);
  state.counters["assimp_time_ratio"] = assimp.ran ? seconds / double(runs) / assimp.seconds : 0;
  state.counters["assimp_memory_ratio"] = assimp.ran ? peak / assimp.peakBytes : 0;
  state.counters["assimp_seconds"] = assimp.ran ? assimp.seconds : 0;
  state.counters["assimp_peak_MiB"] = assimp.ran ? assimp.peakBytes / (1 << 20) : 0;
}
BENCHMARK(BM_ExportStl)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3));

void BM_ExportU3D(benchmark::State& state) {
  ks::ComInit com;
  CSceneGraph3& scene = Sheet(state.range(0));
  const std::string path = Folder().File("sheet.u3d");
  const ks::Bstr name(ks::ToUtf16(path));
  VantreU3DViewRecord view{{350, -700, 700}, {350, 350, 0}, {0, 0, 1}, VARIANT_TRUE, u"Default"};
  double peak = 0;
  for (auto _ : state) {
    const size_t before = ks::bench::liveHeapBytes.load();
    ks::bench::ResetHeapPeak();
    if (scene.ExportU3D(name, reinterpret_cast<float*>(&view), 1, VARIANT_TRUE) != S_OK)
      state.SkipWithError("the U3D file was not written");
    peak = std::max(peak, double(ks::bench::peakHeapBytes.load() - before));
  }
  state.SetBytesProcessed(int64_t(std::filesystem::file_size(path)) * state.iterations());
  state.counters["file_MiB"] = double(std::filesystem::file_size(path)) / (1 << 20);
  state.counters["peak_heap_MiB"] = peak / (1 << 20);
}
BENCHMARK(BM_ExportU3D)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(3));

}  // namespace

BENCHMARK_MAIN();
