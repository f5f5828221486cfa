// One tessellation per iteration of each reference face, at a chord of 0.01
// with the angle not limiting (the bicubic also at 0.001). Counters: the
// triangles, triangles per second, the measured chord (largest distance of
// each triangle's centroid and edge midpoints from the exact surface; for
// the bicubic the vertical offset, an upper bound) and the relative area error.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/nurbs/nurbs.h"
#include "platform/nurbs/tests/nurbs_faces.h"

namespace {

using namespace ks::nurbs;

void Run(benchmark::State& state, testing::Face (*make)(), double chord) {
  testing::Face f = make();
  Tolerance saved = GetTolerance();
  SetTolerance({chord, 0, 180});
  Mesh m;
  for (auto _ : state) {
    m = Mesh();
    if (!Tessellate(f.surface, f.loops, m)) state.SkipWithError("tessellation failed");
    benchmark::DoNotOptimize(m.positions.data());
  }
  SetTolerance(saved);
  double tris = double(m.triangleCount());
  state.counters["triangles"] = tris;
  state.counters["tris_per_s"] = benchmark::Counter(tris * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["max_chord"] = testing::MaxChord(m, f);
  state.counters["area_err"] = std::fabs(testing::MeshArea(m) / f.area - 1);
}

void BM_plane(benchmark::State& s) { Run(s, testing::Plane, 0.01); }
void BM_cylinder(benchmark::State& s) { Run(s, testing::QuarterCylinder, 0.01); }
void BM_sphere(benchmark::State& s) { Run(s, testing::SphereOctant, 0.01); }
void BM_bicubic(benchmark::State& s) { Run(s, testing::Bicubic, 0.01); }
void BM_bicubic_fine(benchmark::State& s) { Run(s, testing::Bicubic, 0.001); }

}  // namespace

BENCHMARK(BM_plane)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_cylinder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sphere)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bicubic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bicubic_fine)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
