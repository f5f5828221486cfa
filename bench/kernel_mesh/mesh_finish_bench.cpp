// Finishing of large meshes: triangles per second and peak bytes per
// triangle (raw input plus everything Finish allocates, measured through
// the allocator) for sheets of unit and large extent, a 10k-valence fan and
// a soup with 10% degenerate triangles.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "kernel/mesh/tests/mesh_fixtures.h"

namespace {

std::atomic<size_t> g_live{0}, g_peak{0};

void Track(ptrdiff_t delta) {
  const size_t now = g_live.fetch_add(static_cast<size_t>(delta)) + static_cast<size_t>(delta);
  size_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

}  // namespace

void* operator new(size_t size) {
  void* p = std::malloc(size + 16);
  if (!p) throw std::bad_alloc();
  *static_cast<size_t*>(p) = size;
  Track(static_cast<ptrdiff_t>(size));
  return static_cast<char*>(p) + 16;
}

void operator delete(void* p) noexcept {
  if (!p) return;
  char* base = static_cast<char*>(p) - 16;
  Track(-static_cast<ptrdiff_t>(*reinterpret_cast<size_t*>(base)));
  std::free(base);
}

void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {

using mesh_fixtures::Soup;

void Finish(benchmark::State& state, const Soup& soup) {
  const size_t triangles = soup.size() / 9;
  size_t peakBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    VantreNormalTable table;
    auto* mesh = new VantreTriMeshData(&table);
    const size_t before = g_live.load();
    g_peak = before;
    state.ResumeTiming();
    mesh->BeginMesh();
    mesh_fixtures::AddAll(*mesh, soup);
    mesh->Finish(1e-13f);
    benchmark::DoNotOptimize(mesh->StripCount());
    state.PauseTiming();
    peakBytes = g_peak.load() - before;
    delete mesh;
    state.ResumeTiming();
  }
  state.counters["triangles/s"] =
      benchmark::Counter(static_cast<double>(triangles), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["bytes/triangle"] = static_cast<double>(peakBytes) / static_cast<double>(triangles);
}

// A sheet of about n triangles.
Soup SheetOf(int64_t n, float extent) {
  const int rows = 250;
  return mesh_fixtures::Sheet(static_cast<int>(n / (2 * rows)), rows, extent);
}

void UnitSheet(benchmark::State& state) { Finish(state, SheetOf(state.range(0), 1.0f)); }
void LargeSheet(benchmark::State& state) { Finish(state, SheetOf(state.range(0), 1e6f)); }
void Fan(benchmark::State& state) { Finish(state, mesh_fixtures::Fan(static_cast<int>(state.range(0)))); }
void DegenerateSoup(benchmark::State& state) {
  Finish(state, mesh_fixtures::SoupWithDegenerates(static_cast<int>(state.range(0)), 5));
}

}  // namespace

BENCHMARK(UnitSheet)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(LargeSheet)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(Fan)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(DegenerateSoup)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
