// Finishing of large meshes: triangles per second, bytes per triangle at
// the peak and kept afterwards, and allocations (everything Finish and the
// input calls allocate, measured through the allocator).
//
// Versus/...: the same soup through meshoptimizer's vertex remap, vertex
// cache optimisation and stripify in the same iteration; "ratio" is our
// time over its time, "peer bytes/triangle" its peak, "indices/triangle"
// both strips' lengths; "cpu ratio" the same ratio in processor time of
// this thread, which holds on a loaded machine where the wall clock also
// counts the waits for a core. Inputs: the unit sheet and the same sheet with
// +-4e-6 jitter, welded at the kernel's tolerance 1e-5, added one triangle
// at a time or through the bulk float call.
//
// Both sides are timed warm: the case holds a ks::bench::WarmHeap with
// mmap switched off, so that the large arrays too come from pages a run
// before touched (on this virtual machine a fresh page costs tens of
// microseconds, which would otherwise dominate). Each side's first run in a
// heap handed back to the system is reported apart as "cold ms" and
// "peer cold ms". "allocations" and "peer allocations" count the calls of
// operator new in one run (meshoptimizer allocates through it too).
//
// Worst cases of welding: a dense sheet with one far triangle, and the
// re-weld of a sheet standing in a plane of constant x.
#include <benchmark/benchmark.h>
#include <meshoptimizer.h>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <random>
#include <time.h>

#include "bench/common/brief_run.h"
#include "bench/common/warm_heap.h"
#include "kernel/mesh/tests/mesh_fixtures.h"

namespace {

std::atomic<size_t> g_live{0}, g_peak{0}, g_allocations{0};

void Track(ptrdiff_t delta) {
  const size_t now = g_live.fetch_add(static_cast<size_t>(delta)) + static_cast<size_t>(delta);
  size_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

}  // namespace

// Kept out of line: inlined into the library's own allocations the compiler
// would see the header offset as an out-of-bounds access.
__attribute__((noinline)) void* operator new(size_t size) {
  void* p = std::malloc(size + 16);
  if (!p) throw std::bad_alloc();
  *static_cast<size_t*>(p) = size;
  Track(static_cast<ptrdiff_t>(size));
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return static_cast<char*>(p) + 16;
}

__attribute__((noinline)) void operator delete(void* p) noexcept {
  if (!p) return;
  char* base = static_cast<char*>(p) - 16;
  Track(-static_cast<ptrdiff_t>(*reinterpret_cast<size_t*>(base)));
  std::free(base);
}

void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {

using mesh_fixtures::Soup;
using Clock = std::chrono::steady_clock;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

constexpr float kKernelTolerance = 1e-5f;

enum class Input { kSingle, kBulkFloat };

void AddSoup(VantreTriMeshData& mesh, const Soup& soup, Input input, std::vector<uint32_t>& indices) {
  if (input == Input::kSingle) return mesh_fixtures::AddAll(mesh, soup);
  VantreMeshBulkInput<float> in;
  in.vertices = soup.data();
  in.vertexCount = static_cast<uint32_t>(soup.size());
  in.vertexIndices = indices.data();
  in.triangleCount = static_cast<uint32_t>(soup.size() / 9);
  mesh.AddTrianglesFloat(in);
}

// Memory figures of one measured run, from the allocator.
struct Footprint {
  size_t before = 0;
  size_t allocationsBefore = 0;
  void Start() {
    before = g_live.load();
    g_peak = before;
    allocationsBefore = g_allocations.load();
  }
  size_t Peak() const { return g_peak.load() - before; }
  size_t Live() const { return g_live.load() - before; }
  size_t Allocations() const { return g_allocations.load() - allocationsBefore; }
};

struct OurRun {
  double seconds = 0, cpu = 0;
  size_t peak = 0, kept = 0, allocations = 0, pairs = 0;
};

OurRun RunFinish(const Soup& soup, Input input, float tolerance, std::vector<uint32_t>& indices) {
  OurRun run;
  VantreNormalTable table;
  auto* mesh = new VantreTriMeshData(&table);
  Footprint f;
  f.Start();
  const double cpu = ThreadCpuSeconds();
  const auto start = Clock::now();
  mesh->BeginMesh();
  AddSoup(*mesh, soup, input, indices);
  mesh->Finish(tolerance);
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.cpu = ThreadCpuSeconds() - cpu;
  run.peak = f.Peak();
  run.kept = f.Live();
  run.allocations = f.Allocations();
  for (size_t s = 0; s < mesh->StripCount(); ++s) run.pairs += mesh->Strip(s).size();
  delete mesh;
  return run;
}

struct PeerRun {
  double seconds = 0, cpu = 0;
  size_t peak = 0, indices = 0, allocations = 0;
};

// meshoptimizer on the soup as an unindexed vertex stream.
PeerRun RunPeer(const Soup& soup) {
  PeerRun run;
  const size_t corners = soup.size() / 3;
  Footprint f;
  f.Start();
  const double cpu = ThreadCpuSeconds();
  const auto start = Clock::now();
  {
    std::vector<unsigned int> remap(corners);
    const size_t unique = meshopt_generateVertexRemap(remap.data(), nullptr, corners, soup.data(), corners, 12);
    std::vector<float> vertices(3 * unique);
    meshopt_remapVertexBuffer(vertices.data(), soup.data(), corners, 12, remap.data());
    std::vector<unsigned int> indices(corners);
    meshopt_remapIndexBuffer(indices.data(), nullptr, corners, remap.data());
    remap = {};
    meshopt_optimizeVertexCache(indices.data(), indices.data(), corners, unique);
    std::vector<unsigned int> strip(meshopt_stripifyBound(corners));
    run.indices = meshopt_stripify(strip.data(), indices.data(), corners, unique, ~0u);
    benchmark::DoNotOptimize(strip.data());
  }
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.cpu = ThreadCpuSeconds() - cpu;
  run.peak = f.Peak();
  run.allocations = f.Allocations();
  return run;
}

// A heap whose freed pages stay with the process, large blocks included
// (glibc would map those apart and unmap them on free); gives them back on
// destruction.
class WarmLargeHeap {
 public:
  WarmLargeHeap() { mallopt(M_MMAP_MAX, 0); }
  ~WarmLargeHeap() { mallopt(M_MMAP_MAX, 65536); }  // glibc's default
  // Hands every free page back to the system: the next run starts cold.
  static void Cool() { malloc_trim(0); }

 private:
  ks::bench::WarmHeap warm_;
};

// A sheet of about n triangles.
Soup SheetOf(int64_t n, float extent) {
  const int rows = 250;
  return mesh_fixtures::Sheet(static_cast<int>(n / (2 * rows)), rows, extent);
}

Soup Jittered(Soup s, float amount) {
  std::mt19937 rng(1);
  std::uniform_real_distribution<float> u(-amount, amount);
  for (float& v : s) v += u(rng);
  return s;
}

std::vector<uint32_t> FirstValueIndices(const Soup& soup) {
  std::vector<uint32_t> indices(soup.size() / 3);
  for (size_t c = 0; c < indices.size(); ++c) indices[c] = static_cast<uint32_t>(3 * c);
  return indices;
}

void Versus(benchmark::State& state, const Soup& soup, Input input) {
  const double triangles = static_cast<double>(soup.size() / 9);
  std::vector<uint32_t> indices = input == Input::kBulkFloat ? FirstValueIndices(soup) : std::vector<uint32_t>{};
  double ours = 0, peer = 0, oursCpu = 0, peerCpu = 0;
  WarmLargeHeap heap;
  // Cold: each side once on pages fresh from the system.
  WarmLargeHeap::Cool();
  OurRun last = RunFinish(soup, input, kKernelTolerance, indices);
  WarmLargeHeap::Cool();
  PeerRun lastPeer = RunPeer(soup);
  state.counters["cold ms"] = 1e3 * last.seconds;
  state.counters["peer cold ms"] = 1e3 * lastPeer.seconds;
  // Our peak is the larger one: one more run leaves the heap warm for both.
  RunFinish(soup, input, kKernelTolerance, indices);
  for (auto _ : state) {
    last = RunFinish(soup, input, kKernelTolerance, indices);
    lastPeer = RunPeer(soup);
    ours += last.seconds;
    peer += lastPeer.seconds;
    oursCpu += last.cpu;
    peerCpu += lastPeer.cpu;
    state.SetIterationTime(last.seconds);
  }
  state.counters["ratio"] = ours / peer;
  state.counters["cpu ratio"] = oursCpu / peerCpu;
  state.counters["triangles/s"] = triangles * static_cast<double>(state.iterations()) / ours;
  state.counters["peer triangles/s"] = triangles * static_cast<double>(state.iterations()) / peer;
  state.counters["peak bytes/triangle"] = static_cast<double>(last.peak) / triangles;
  state.counters["kept bytes/triangle"] = static_cast<double>(last.kept) / triangles;
  state.counters["peer bytes/triangle"] = static_cast<double>(lastPeer.peak) / triangles;
  state.counters["allocations"] = static_cast<double>(last.allocations);
  state.counters["peer allocations"] = static_cast<double>(lastPeer.allocations);
  state.counters["indices/triangle"] = static_cast<double>(last.pairs) / triangles;
  state.counters["peer indices/triangle"] = static_cast<double>(lastPeer.indices) / triangles;
}

void VersusSheet(benchmark::State& state) { Versus(state, SheetOf(state.range(0), 1.0f), Input::kSingle); }
void VersusJitteredSheet(benchmark::State& state) {
  Versus(state, Jittered(SheetOf(state.range(0), 1.0f), 4e-6f), Input::kSingle);
}
void VersusSheetBulk(benchmark::State& state) { Versus(state, SheetOf(state.range(0), 1.0f), Input::kBulkFloat); }
void VersusJitteredSheetBulk(benchmark::State& state) {
  Versus(state, Jittered(SheetOf(state.range(0), 1.0f), 4e-6f), Input::kBulkFloat);
}

void Finish(benchmark::State& state, const Soup& soup, float tolerance) {
  const double triangles = static_cast<double>(soup.size() / 9);
  std::vector<uint32_t> none;
  OurRun last;
  for (auto _ : state) {
    last = RunFinish(soup, Input::kSingle, tolerance, none);
    state.SetIterationTime(last.seconds);
  }
  state.counters["triangles/s"] = benchmark::Counter(triangles, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak bytes/triangle"] = static_cast<double>(last.peak) / triangles;
}

void UnitSheet(benchmark::State& state) { Finish(state, SheetOf(state.range(0), 1.0f), 1e-13f); }
void LargeSheet(benchmark::State& state) { Finish(state, SheetOf(state.range(0), 1e6f), 1e-13f); }
void Fan(benchmark::State& state) { Finish(state, mesh_fixtures::Fan(static_cast<int>(state.range(0))), 1e-13f); }
void DegenerateSoup(benchmark::State& state) {
  Finish(state, mesh_fixtures::SoupWithDegenerates(static_cast<int>(state.range(0)), 5), 1e-13f);
}

// A dense unit sheet and one triangle a million units away: the weld's
// buckets must not follow the extent.
void OutlierCluster(benchmark::State& state) {
  Soup s = SheetOf(state.range(0), 1.0f);
  s.insert(s.end(), {1e6f, 1e6f, 0, 1e6f + 1, 1e6f, 0, 1e6f, 1e6f + 1, 0});
  Finish(state, s, kKernelTolerance);
}

// Re-welding a sheet in the plane x = 2: every vertex has the same x.
void ConstantXReweld(benchmark::State& state) {
  Soup s = SheetOf(state.range(0), 1.0f);
  for (size_t i = 0; i < s.size(); i += 3) {
    s[i + 2] = s[i + 1];
    s[i + 1] = s[i];
    s[i] = 2.0f;
  }
  const double triangles = static_cast<double>(s.size() / 9);
  for (auto _ : state) {
    VantreNormalTable table;
    VantreTriMeshData mesh(&table);
    mesh.BeginMesh();
    mesh_fixtures::AddAll(mesh, s);
    mesh.Finish(kKernelTolerance);
    const auto start = Clock::now();
    mesh.SetPointTolerance(1e-4f);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  state.counters["triangles/s"] = benchmark::Counter(triangles, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(VersusSheet)->ArgsProduct({ks::bench::BriefSizes({100000, 1000000, 4000000})})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(VersusJitteredSheet)->ArgsProduct({ks::bench::BriefSizes({100000, 1000000, 4000000})})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(VersusSheetBulk)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(VersusJitteredSheetBulk)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UnitSheet)->ArgsProduct({ks::bench::BriefSizes({100000, 1000000})})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LargeSheet)->ArgsProduct({ks::bench::BriefSizes({100000, 1000000})})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Fan)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DegenerateSoup)->ArgsProduct({ks::bench::BriefSizes({100000, 1000000})})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OutlierCluster)->ArgsProduct({ks::bench::BriefSizes({10000, 100000, 1000000})})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ConstantXReweld)->ArgsProduct({ks::bench::BriefSizes({10000, 100000, 1000000})})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
