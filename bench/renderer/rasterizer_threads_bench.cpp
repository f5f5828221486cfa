// The kernel's draw of a one-shot picture on the off-screen context per
// llvmpipe rasterizer thread count: the table behind the count a one-shot
// picture asks for (platform/gl/rasterizer_threads.h). Run in a Release
// build; qvm-dump is taken from this program's folder, the registry from
// KESTRANE_REGISTRY_ROOT, else <that folder>/../registry.
//
//   BM_Frame/1M/width:W/height:H/threads:N   the 1,002,528-triangle grid
//                      (qvm-dump --write-grid 708) read through the QVM
//                      importer and drawn as qvm-render draws it
//                      (OffscreenSceneFrames) at W x H in a process of its
//                      own started with LP_NUM_THREADS=N (threads:0 leaves
//                      the variable unset: Mesa's own count, one thread per
//                      core), which then exits. Counters, medians of the
//                      processes: frame_ms (the frame: render arrays
//                      uploaded, drawn, pixels read back), process_ms (the
//                      whole process) and peak_mib (its peak resident
//                      memory).
//   BM_Frame/100k/...  the same with the 100,352-triangle grid (224),
//   BM_Frame/10k/...   and with the 10,082-triangle grid (71).
// Frames of 1024 x 768, 4096 x 3072 and 8192 x 6144 (the last some 950 MiB
// a process).
//
// The variable is read once, when the driver loads, so every count needs
// a process: this program runs itself with --frame QVM W H, which prints
// the frame's milliseconds.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/sibling_program.h"
#include "examples/qvm-render/scene_image.h"
#include "import/ipanoptic_import.h"
#include "import/quillon/quillon_ids.h"
#include "kernel/vantre_ids.h"
#include "platform/com/com.h"

namespace {

constexpr int kProcesses = 3;
using FrameClock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double MillisecondsSince(FrameClock::time_point start) {
  return std::chrono::duration<double, std::milli>(FrameClock::now() - start).count();
}

// The child: the grid read into a kernel scene and drawn once at width x
// height.
int DrawFrame(const char* qvm, int width, int height) {
  ks::ComInit com;
  ks::ComPtr<ISceneGraph3> scene;
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(kSceneGraph3VersionIndependentProgId, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph3, scene.PutVoid())))
    return 2;
  ks::ComPtr<IPanopticImport> importer;
  if (FAILED(CoCreateInstance(CLSID_QVMParser, nullptr, CLSCTX_INPROC_SERVER, IID_IPanopticImport,
                              importer.PutVoid())))
    return 3;
  int err = 0, root = 0;
  importer->SetPtr2SG(scene.Get(), &err);
  importer->SetQuietMode(0, &err);
  err = -100;
  if (FAILED(importer->Import(ks::Bstr(ks::ToUtf16(qvm)), &root, &err)) || err != 0) return 4;
  std::string error;
  OffscreenSceneFrames frames;
  if (!frames.Start(*scene.Get(), width, height, error)) return 5;
  const auto start = FrameClock::now();
  if (!frames.Draw(error)) return 6;
  std::printf("%.3f\n", MillisecondsSince(start));
  return 0;
}

struct ChildFrame {
  bool ok = false;
  double frameMs = 0, processMs = 0, peakMib = 0;
};

// This program in --frame mode with LP_NUM_THREADS=threads (unset for 0).
ChildFrame RunChild(const std::string& qvm, int width, int height, int threads) {
  ChildFrame out;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return out;
  const auto start = FrameClock::now();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string w = std::to_string(width), h = std::to_string(height);
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    if (threads > 0)
      setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
    else
      unsetenv("LP_NUM_THREADS");
    execl(self.c_str(), self.c_str(), "--frame", qvm.c_str(), w.c_str(), h.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  char text[128] = {};
  size_t got = 0;
  for (ssize_t n; got + 1 < sizeof text && (n = read(pipeEnds[0], text + got, sizeof text - 1 - got)) > 0;)
    got += static_cast<size_t>(n);
  close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return out;
  out.processMs = MillisecondsSince(start);
  out.peakMib = usage.ru_maxrss / 1024.0;
  out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::sscanf(text, "%lf", &out.frameMs) == 1;
  return out;
}

// The grids' QVM files, written once.
struct Grids {
  Grids() {
    const std::filesystem::path bin = ks::bench::OwnFolder();
    if (!std::getenv("KESTRANE_REGISTRY_ROOT"))
      setenv("KESTRANE_REGISTRY_ROOT", (bin.parent_path() / "registry").c_str(), 1);
    const std::string dump = (bin / "qvm-dump").string();
    for (int side : {708, 224, 71}) {
      files.push_back(folder.File("grid-" + std::to_string(side) + ".qvm"));
      ok = ok && ks::bench::RunQuietly({dump, "--write-grid", std::to_string(side), files.back()});
    }
  }
  ks::bench::BenchFolder folder;
  std::vector<std::string> files;  // 1M, 100k and 10k triangles
  bool ok = true;
};

Grids& TheGrids() {
  static Grids grids;
  return grids;
}

void BM_Frame(benchmark::State& state, size_t grid) {
  Grids& grids = TheGrids();
  if (!grids.ok) {
    state.SkipWithError("the grids could not be written (qvm-dump beside this program?)");
    return;
  }
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const int threads = static_cast<int>(state.range(2));
  std::vector<double> frame, process, peak;
  for (auto _ : state) {
    for (int64_t run = 0; run < ks::bench::Brief(kProcesses); ++run) {
      const ChildFrame child = RunChild(grids.files[grid], width, height, threads);
      if (!child.ok) {
        state.SkipWithError("the frame process failed (registry, renderer or importer missing?)");
        return;
      }
      frame.push_back(child.frameMs);
      process.push_back(child.processMs);
      peak.push_back(child.peakMib);
    }
    state.SetIterationTime(Median(frame) / 1000);
  }
  state.counters["frame_ms"] = Median(frame);
  state.counters["process_ms"] = Median(process);
  state.counters["peak_mib"] = Median(peak);
  state.SetLabel(threads > 0 ? std::to_string(threads) + " threads"
                             : "Mesa's count (" + std::to_string(std::thread::hardware_concurrency()) + " cores)");
}

void FrameArguments(benchmark::internal::Benchmark* b) {
  b->ArgNames({"width", "height", "threads"});
  // A brief run draws the smallest frame with one thread and with Mesa's count.
  for (const auto& size : {std::pair{1024, 768}, std::pair{4096, 3072}, std::pair{8192, 6144}}) {
    for (int threads : {1, 2, 4, 8, 0})
      if (!ks::bench::BriefRun() || (size.first == 1024 && (threads == 1 || threads == 0)))
        b->Args({size.first, size.second, threads});
  }
  b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(BM_Frame, 1M, 0)->Apply(FrameArguments);
BENCHMARK_CAPTURE(BM_Frame, 100k, 1)->Apply(FrameArguments);
BENCHMARK_CAPTURE(BM_Frame, 10k, 2)->Apply(FrameArguments);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--frame") == 0)
    return DrawFrame(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
