// BM_Connectivity/N: chains of about N feature edges laid out as a square
// lattice (a junction of four edges at every inner point, the worst case
// of a CAD model's creases). BM_ClosestPoints/N: the closest pair of two
// clouds of N points each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "kernel/src/scene_graph3.h"
#include "kernel/src/vantre_connectivity_builder.h"

namespace {

std::vector<VantreEdgeRecord> Lattice(int64_t edges) {
  const int side = std::max(1, int(std::sqrt(double(edges) / 2.0)));
  std::vector<VantreEdgeRecord> out;
  out.reserve(size_t(2) * side * (side + 1));
  const auto p = [](int x, int y) { return VantreVector::Point(x * 0.37f, y * 0.41f, 0.0f); };
  for (int y = 0; y <= side; ++y) {
    for (int x = 0; x < side; ++x) out.push_back({p(x, y), p(x + 1, y), nullptr});
  }
  for (int x = 0; x <= side; ++x) {
    for (int y = 0; y < side; ++y) out.push_back({p(x, y), p(x, y + 1), nullptr});
  }
  return out;
}

void BM_Connectivity(benchmark::State& state) {
  const std::vector<VantreEdgeRecord> edges = Lattice(state.range(0));
  for (auto _ : state) {
    std::vector<VantreEdgeRecord> work = edges;
    auto graph = VantreConnectivityBuilder(nullptr, nullptr).Build(work);
    benchmark::DoNotOptimize(graph->size());
  }
  state.counters["edges"] = double(edges.size());
}
BENCHMARK(BM_Connectivity)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ClosestPoints(benchmark::State& state) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> coordinate(0.0f, 100.0f);
  std::vector<VantreVector> a, b;
  for (int64_t i = 0; i < state.range(0); ++i) {
    a.push_back(VantreVector::Point(coordinate(random), coordinate(random), coordinate(random)));
    b.push_back(VantreVector::Point(coordinate(random) + 200, coordinate(random), coordinate(random)));
  }
  for (auto _ : state) {
    VantreVector pa, pb;
    CSceneGraph3::FindClosestPair(a, b, pa, pb);
    benchmark::DoNotOptimize(pa.x + pb.x);
  }
}
BENCHMARK(BM_ClosestPoints)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
