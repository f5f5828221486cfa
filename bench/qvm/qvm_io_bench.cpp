// Writing and reading a native QVM file of a 1M-triangle model, next to a
// memcpy of the same number of bytes measured in the same run, so the
// bandwidths can be compared on any machine (bytes_per_second of each).
// The model is one part instance of a part holding one welded and stripped
// grid mesh of 2 x 708 x 708 triangles. Reading imports the file through the
// native-format importer into a fresh scene; its peak memory over the final
// scene's is reported as the counter peak_over_final (heap bytes in use,
// counted by this program's operator new and delete).
//
// BM_ReadQvmFreshProcess imports the file as the first thing a new process
// does (this program started again with --fresh-import), where every page
// is still to be faulted in, and compares with one memcpy of the file's size
// into fresh memory in that process: memcpy_fraction is the import's
// bandwidth over that memcpy's, warm_memcpy_fraction over a second memcpy
// into the same, now mapped, memory. The same fractions in processor time
// (memcpy_cpu_fraction, warm_memcpy_cpu_fraction) hold on a loaded machine,
// where the process waits for a core between page faults.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/heap_counter.h"
#include "import/quillon/src/qvm_parser.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/com/com.h"

namespace {

auto& liveBytes = ks::bench::liveHeapBytes;
auto& peakBytes = ks::bench::peakHeapBytes;

constexpr int kGrid = 708;  // 2 x 708^2 = 1,002,528 triangles

struct Model {
  std::string path;
  size_t bytes = 0;
  ks::ComPtr<CSceneGraph3> scene;
};

ks::ComPtr<CSceneGraph3> BuildGrid() {
  ks::ComPtr<CSceneGraph3> sg = ks::MakeComObject<CSceneGraph3>();
  ks::Bstr instance;
  int err = 0, part = 0, element = 0;
  sg->CreatePartInstance(ks::Bstr(u"0"), instance.Out(), &err);
  sg->CreatePart(instance.Get(), &part, &err);
  const int n = kGrid + 1;
  std::vector<float> xyz;
  xyz.reserve(3 * n * n);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      xyz.insert(xyz.end(), {float(i), float(j), 0.01f * float((i * 7 + j * 3) % 50)});
    }
  }
  std::vector<ULONG> corners;
  corners.reserve(6 * kGrid * kGrid);
  for (int j = 0; j < kGrid; ++j) {
    for (int i = 0; i < kGrid; ++i) {
      const ULONG a = 3 * (j * n + i), b = a + 3, c = a + 3 * n, d = c + 3;
      corners.insert(corners.end(), {a, b, d, a, d, c});
    }
  }
  sg->BeginTriMesh(part, &err);
  sg->AddTriangles3P3NFloat(part, xyz.data(), ULONG(xyz.size() / 3), corners.data(), nullptr, 0, nullptr,
                            nullptr, 0, nullptr, ULONG(corners.size() / 3), VARIANT_FALSE, &err);
  sg->EndTriMesh(part, &element, &err);
  return sg;
}

const ks::bench::BenchFolder& Scratch() {
  static const ks::bench::BenchFolder folder;
  return folder;
}

Model& TheModel() {
  static Model model = [] {
    Model m;
    m.scene = BuildGrid();
    m.path = Scratch().File("bench-1m.qvm");
    int err = 0;
    m.scene->WriteQWDM(ks::Bstr(ks::ToUtf16(m.path)), &err);
    std::ifstream in(m.path, std::ios::binary | std::ios::ate);
    m.bytes = static_cast<size_t>(in.tellg());
    return m;
  }();
  return model;
}

void ResetPeak() { ks::bench::ResetHeapPeak(); }

int Import(CSceneGraph3& scene, const std::string& path) {
  ks::ComPtr<QVMParser> parser = ks::MakeComObject<QVMParser>();
  int err = 0, root = 0;
  parser->SetPtr2SG(static_cast<ISceneGraph3*>(&scene), &err);
  err = -100;
  parser->Import(ks::Bstr(ks::ToUtf16(path)), &root, &err);
  return err;
}

void BM_WriteQvm(benchmark::State& state) {
  Model& m = TheModel();
  const std::string out = Scratch().File("bench-1m-out.qvm");
  for (auto _ : state) {
    // Each write makes a new file: replacing one makes the file system
    // flush the new one before the rename (a durability rule, not our cost).
    state.PauseTiming();
    std::remove(out.c_str());
    state.ResumeTiming();
    int err = 0;
    m.scene->WriteQWDM(ks::Bstr(ks::ToUtf16(out)), &err);
    if (err != 1) {
      state.SkipWithError("WriteQWDM failed");
      break;
    }
  }
  std::remove(out.c_str());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(m.bytes));
}

void BM_ReadQvm(benchmark::State& state) {
  Model& m = TheModel();
  double peakOverFinal = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const size_t before = liveBytes.load();
    ResetPeak();
    state.ResumeTiming();
    ks::ComPtr<CSceneGraph3> scene = ks::MakeComObject<CSceneGraph3>();
    const int code = Import(*scene, m.path);
    if (code != 0) {
      state.SkipWithError(("import failed with error " + std::to_string(code)).c_str());
      break;
    }
    state.PauseTiming();
    const size_t final = liveBytes.load() - before;
    peakOverFinal = double(peakBytes.load() - before) / double(final);
    scene.Reset();
    state.ResumeTiming();
  }
  state.counters["peak_over_final"] = peakOverFinal;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(m.bytes));
}

struct FreshRun {
  double memcpySeconds = 0, warmMemcpySeconds = 0, importSeconds = 0, peakOverFinal = 0;
  double memcpyCpu = 0, warmMemcpyCpu = 0, importCpu = 0;
};

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// The child's side: one memcpy into fresh memory, then the import.
int FreshImport(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const size_t n = static_cast<size_t>(in.tellg());
  FreshRun run;
  {
    std::vector<char> from(n, 1);
    char* to = static_cast<char*>(std::malloc(n));
    double cpu = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    std::memcpy(to, from.data(), n);
    benchmark::DoNotOptimize(to);
    run.memcpySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.memcpyCpu = CpuSeconds() - cpu;
    cpu = CpuSeconds();
    const auto again = std::chrono::steady_clock::now();
    std::memcpy(to, from.data(), n);
    benchmark::DoNotOptimize(to);
    run.warmMemcpySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - again).count();
    run.warmMemcpyCpu = CpuSeconds() - cpu;
    std::free(to);
  }
  const size_t before = liveBytes.load();
  ResetPeak();
  const double cpu = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  ks::ComPtr<CSceneGraph3> scene = ks::MakeComObject<CSceneGraph3>();
  const int code = Import(*scene, path);
  run.importSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.importCpu = CpuSeconds() - cpu;
  run.peakOverFinal = double(peakBytes.load() - before) / double(liveBytes.load() - before);
  if (code != 0) return 1;
  std::printf("%.9f %.9f %.9f %.6f %.9f %.9f %.9f\n", run.memcpySeconds, run.warmMemcpySeconds, run.importSeconds,
              run.peakOverFinal, run.memcpyCpu, run.warmMemcpyCpu, run.importCpu);
  return 0;
}

// Starts this program again on the file and reads back its figures.
bool RunFresh(const std::string& path, FreshRun& run) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execl("/proc/self/exe", "ks_quillon_bench", "--fresh-import", path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  char text[256] = {};
  const ssize_t got = child > 0 ? read(pipeEnds[0], text, sizeof text - 1) : -1;
  close(pipeEnds[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         std::sscanf(text, "%lf %lf %lf %lf %lf %lf %lf", &run.memcpySeconds, &run.warmMemcpySeconds,
                     &run.importSeconds, &run.peakOverFinal, &run.memcpyCpu, &run.warmMemcpyCpu, &run.importCpu) == 7;
}

void BM_ReadQvmFreshProcess(benchmark::State& state) {
  Model& m = TheModel();
  double memcpySeconds = 0, warmMemcpySeconds = 0, importSeconds = 0, peakOverFinal = 0;
  double memcpyCpu = 0, warmMemcpyCpu = 0, importCpu = 0;
  for (auto _ : state) {
    FreshRun run;
    if (!RunFresh(m.path, run)) {
      state.SkipWithError("the fresh process failed to import");
      break;
    }
    state.SetIterationTime(run.importSeconds);
    memcpySeconds += run.memcpySeconds;
    warmMemcpySeconds += run.warmMemcpySeconds;
    importSeconds += run.importSeconds;
    peakOverFinal = run.peakOverFinal;
    memcpyCpu += run.memcpyCpu;
    warmMemcpyCpu += run.warmMemcpyCpu;
    importCpu += run.importCpu;
  }
  state.counters["memcpy_fraction"] = importSeconds > 0 ? memcpySeconds / importSeconds : 0;
  state.counters["warm_memcpy_fraction"] = importSeconds > 0 ? warmMemcpySeconds / importSeconds : 0;
  state.counters["memcpy_cpu_fraction"] = importCpu > 0 ? memcpyCpu / importCpu : 0;
  state.counters["warm_memcpy_cpu_fraction"] = importCpu > 0 ? warmMemcpyCpu / importCpu : 0;
  state.counters["peak_over_final"] = peakOverFinal;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(m.bytes));
}

void BM_MemcpySameSize(benchmark::State& state) {
  const size_t n = TheModel().bytes;
  std::vector<char> from(n, 1), to(n);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), n);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n));
}

BENCHMARK(BM_MemcpySameSize)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteQvm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadQvm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadQvmFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(ks::bench::Brief(5));

}  // namespace

int main(int argc, char** argv) {
  ks::ComInit com;
  if (argc == 3 && std::strcmp(argv[1], "--fresh-import") == 0) return FreshImport(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::remove(TheModel().path.c_str());
  benchmark::Shutdown();
  return 0;
}
