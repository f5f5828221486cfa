// Level-of-detail reduction as the kernel asks for it: Decimate2 of a
// 1M-triangle mesh to 8 % and 2 % of its triangles (the two levels), the
// answer's arrays freed and the model reset after each run.
//
//   BM_Decimate/wave/8 ... an open height field, z = sin x cos y over
//                          [0, 4 pi]^2 on 708 x 708 points
//   BM_Decimate/torus/2 .. a closed torus of 1000 x 500 quads
//
// In the same run, on the same mesh and target, taking turns with ours,
// meshoptimizer simplifies (meshopt_simplify, border locked, target error
// 1.0, so that only the count stops it) and strips its result
// (meshopt_stripify), the work a decimator answer stands for. The counters:
//   meshopt_time_ratio   our processor time over meshoptimizer's (goal: at
//                        most 2.0)
//   hausdorff_ratio      our symmetric Hausdorff distance to the input over
//                        meshoptimizer's (goal: at most 1.0)
//   mean_ratio           the same for the mean distance
//   ours_triangles, meshopt_triangles
// The distances come from 10^6 area-uniform samples per surface (fixed
// seed), each measured to the nearest triangle of the other surface
// through a uniform grid. When meshoptimizer stops above the target, ours
// is run again at its count for the distances.
#include <benchmark/benchmark.h>
#include <meshoptimizer.h>

#include <time.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "bench/common/brief_run.h"
#include "decimator/src/ks_decimator.h"
#include "decimator/tests/mesh_fixtures.h"
#include "platform/com/taskmem.h"

namespace {

using polythin::testing::IndexedMesh;
using polythin::testing::Tri;

// Surface samples of the distance measure; a brief run takes fewer, as its
// distances only need to be there.
int DistanceSamples() { return ks::bench::BriefRun() ? 10000 : 1000000; }

// The calling thread's processor time in nanoseconds.
int64_t DecimateBenchThreadNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

IndexedMesh Wave() {
  const int n = 707;  // squares: 708 x 708 points
  const double span = 4 * std::numbers::pi;
  IndexedMesh grid = polythin::testing::HeightField(n, [](double, double) { return 0.0; });
  for (size_t p = 0; p < grid.xyz.size(); p += 3) {
    const double x = grid.xyz[p] * span / n, y = grid.xyz[p + 1] * span / n;
    grid.xyz[p] = float(x), grid.xyz[p + 1] = float(y), grid.xyz[p + 2] = float(std::sin(x) * std::cos(y));
  }
  return grid;
}

IndexedMesh Torus() {
  const int around = 1000, tube = 500;
  const double big = 1.0, small = 0.4;
  IndexedMesh m;
  for (int i = 0; i < around; ++i)
    for (int j = 0; j < tube; ++j) {
      const double u = 2 * std::numbers::pi * i / around, v = 2 * std::numbers::pi * j / tube;
      m.xyz.insert(m.xyz.end(), {float((big + small * std::cos(v)) * std::cos(u)),
                                 float((big + small * std::cos(v)) * std::sin(u)), float(small * std::sin(v))});
    }
  auto at = [&](int i, int j) { return uint32_t((i % around) * tube + (j % tube)); };
  for (int i = 0; i < around; ++i)
    for (int j = 0; j < tube; ++j)
      m.corners.insert(m.corners.end(),
                       {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i, j + 1)});
  return m;
}

const IndexedMesh& MeshNamed(const std::string& name) {
  static const IndexedMesh wave = Wave();
  static const IndexedMesh torus = Torus();
  return name == "wave" ? wave : torus;
}

// One Decimate2 answer as triangles (the arrays freed).
struct OurRun {
  std::vector<Tri> soup;
  size_t triangles = 0;
};

OurRun RunOurs(polythin::KSDecimator& decimator, IndexedMesh& input, int target, bool keep) {
  decimator.SetTriangleData(input.xyz.data(), ULONG(input.xyz.size()), input.corners.data(),
                            ULONG(input.corners.size()));
  polythin::testing::Answer a;
  a.Fetch(decimator, target);
  OurRun run;
  run.triangles = a.TriangleCount();
  if (keep) run.soup = a.Soup();
  decimator.Reset();
  return run;
}

// meshoptimizer's simplification and strips; the simplified index list.
std::vector<unsigned> RunMeshopt(const IndexedMesh& m, size_t targetTriangles) {
  std::vector<unsigned> simplified(m.corners.size());
  float error = 0;
  simplified.resize(meshopt_simplify(simplified.data(), m.corners.data(), m.corners.size(), m.xyz.data(),
                                     m.xyz.size() / 3, 3 * sizeof(float), 3 * targetTriangles, 1.0f,
                                     meshopt_SimplifyLockBorder, &error));
  std::vector<unsigned> strip(meshopt_stripifyBound(simplified.size()));
  strip.resize(meshopt_stripify(strip.data(), simplified.data(), simplified.size(), m.xyz.size() / 3, ~0u));
  benchmark::DoNotOptimize(strip.data());
  return simplified;
}

std::vector<Tri> SoupOf(const IndexedMesh& m, const std::vector<unsigned>& corners) {
  IndexedMesh view{m.xyz, std::vector<uint32_t>(corners.begin(), corners.end())};
  return view.Soup();
}

void BM_Decimate(benchmark::State& state, const std::string& name, double percent) {
  const IndexedMesh& mesh = MeshNamed(name);
  IndexedMesh input = mesh;  // the decimator takes non-const arrays
  const int target = int(std::floor(percent / 100 * mesh.Triangles()));
  ks::ComPtr<polythin::KSDecimator> decimator = ks::MakeComObject<polythin::KSDecimator>();
  OurRun ours;
  std::vector<unsigned> theirs;
  // The two take turns, so that both meet the same state of the machine,
  // each timed on the thread's processor clock, so that a time slice lost
  // to another process on a shared machine counts for neither. The
  // benchmark's own time is ours alone.
  int64_t ourTime = 0, meshoptTime = 0;
  for (auto _ : state) {
    const int64_t start = DecimateBenchThreadNanoseconds();
    ours = RunOurs(*decimator, input, target, false);
    const int64_t middle = DecimateBenchThreadNanoseconds();
    state.PauseTiming();
    theirs = RunMeshopt(mesh, size_t(target));
    meshoptTime += DecimateBenchThreadNanoseconds() - middle;
    state.ResumeTiming();
    ourTime += middle - start;
  }
  const size_t theirTriangles = theirs.size() / 3;
  // The distances at one count: meshoptimizer's when it stopped above the target.
  const OurRun compared =
      RunOurs(*decimator, input, theirTriangles > size_t(target) ? int(theirTriangles) : target, true);
  const std::vector<Tri> original = mesh.Soup();
  const auto ourDistance = polythin::testing::MeasureDistance(original, compared.soup, DistanceSamples());
  const auto theirDistance = polythin::testing::MeasureDistance(original, SoupOf(mesh, theirs), DistanceSamples());
  state.counters["ours_triangles"] = double(ours.triangles);
  state.counters["compared_triangles"] = double(compared.triangles);
  state.counters["meshopt_triangles"] = double(theirTriangles);
  state.counters["meshopt_time_ratio"] = double(ourTime) / double(meshoptTime);
  state.counters["hausdorff_ours"] = ourDistance.hausdorff;
  state.counters["hausdorff_meshopt"] = theirDistance.hausdorff;
  state.counters["hausdorff_ratio"] = ourDistance.hausdorff / theirDistance.hausdorff;
  state.counters["mean_ratio"] = ourDistance.mean / theirDistance.mean;
}

const bool kRegistered = [] {
  for (const char* name : {"wave", "torus"})
    for (const double percent : {8.0, 2.0})
      benchmark::RegisterBenchmark((std::string("BM_Decimate/") + name + "/" + std::to_string(int(percent))).c_str(),
                                   BM_Decimate, std::string(name), percent)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(ks::bench::Brief(3));
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
