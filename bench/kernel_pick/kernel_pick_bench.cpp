// Latency of the kernel's pick members, one thread: 1,000 picks at spread
// screen points per run, reported as the counters p50_ms and p99_ms (wall
// clock) and p50_cpu_ms and p99_cpu_ms (the thread's CPU time).
//   /1000000  one part of the 1M-triangle grid of bench/qvm (2 x 708^2)
//   /1000     1,000 parts of 968 triangles each (22 x 22 grids)
// The view is an orthographic top view over the whole scene (normalised
// screen coordinates, a 1000 x 1000 pixel window), each pick's eye above
// its point looking down.
//   BM_PickPoint/N/0  the all-vertices mode; /N/1 an edge mode (the ends of
//                     shown edges), whose first pick rebuilds every mesh's
//                     connectivity: first_pick_ms and first_pick_kept_bytes
//                     report it apart.
//   BM_PickEdge, BM_PickPartInstance, BM_IntersectRay, BM_PickSegment,
//   BM_PickArc        in the all-vertices mode.
// The edge picks (BM_PickEdge, BM_PickSegment, BM_PickArc) run on the same
// grids with creased features instead of waves: heights 0.6 |(i mod 6) - 3|
// + 0.6 |(j mod 6) - 3| fold the surface by 62 degrees along every third
// grid line in both directions, so the edges under the picks are creases.
// Every pick goes through the meshes' pick index; at 40 points spread over
// the scene the picks also run, one after the other, through the index and
// as the plain walk over every vertex, triangle and edge, in the same run:
// scan_p50_ms, speedup (scan p50 over indexed p50 at those points),
// scan_over_p99 (scan p50 over the run's indexed p99) and mismatches
// (answers that differ, expected 0).
// Every benchmark reports its first pick apart (first_pick_ms, and the heap
// bytes it leaves in use as first_pick_kept_bytes: what the picks build on
// demand) and the fraction of picks that hit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <vector>

#include <time.h>

#include "bench/common/brief_run.h"
#include "bench/common/heap_counter.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/com/taskmem.h"

namespace {

auto& liveBytes = ks::bench::liveHeapBytes;

constexpr ULONG kAllVertices = 0x701002;
constexpr ULONG kEdgeVertices = 0x705000;
constexpr float kDiagonal = 1414.0f;

struct PickScene {
  ks::ComPtr<CSceneGraph3> sg = ks::MakeComObject<CSceneGraph3>();
  float width = 0, height = 0;
  double screen[16] = {};

  // A part instance with its own part of a size x size grid (2 size^2
  // triangles, a wavy height field, or the creased one) at offset (x, y).
  void AddGrid(int size, float x, float y, bool creased) {
    ks::Bstr instance;
    int err = 0, part = 0, element = 0;
    sg->CreatePartInstance(ks::Bstr(u"0"), instance.Out(), &err);
    sg->CreatePart(instance.Get(), &part, &err);
    const int n = size + 1;
    std::vector<float> xyz;
    xyz.reserve(3 * n * n);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        xyz.insert(xyz.end(), {x + float(i), y + float(j),
                               creased ? 0.6f * float(std::abs(i % 6 - 3) + std::abs(j % 6 - 3))
                                       : 0.01f * float((i * 7 + j * 3) % 50)});
    std::vector<ULONG> corners;
    corners.reserve(6 * size * size);
    for (int j = 0; j < size; ++j)
      for (int i = 0; i < size; ++i) {
        const ULONG a = 3 * (j * n + i), b = a + 3, c = a + 3 * n, d = c + 3;
        corners.insert(corners.end(), {a, b, d, a, d, c});
      }
    sg->BeginTriMesh(part, &err);
    sg->AddTriangles3P3NFloat(part, xyz.data(), ULONG(xyz.size() / 3), corners.data(), nullptr, 0, nullptr, nullptr,
                              0, nullptr, ULONG(corners.size() / 3), VARIANT_FALSE, &err);
    sg->EndTriMesh(part, &element, &err);
    width = std::max(width, x + float(size));
    height = std::max(height, y + float(size));
  }
  // World (x, y) to normalised screen [-1, 1] over the scene's extent.
  void Frame() {
    const double s = 2.0 / std::max(width, height);
    const double m[16] = {s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    std::copy(m, m + 16, screen);
    float eye[3] = {width / 2, height / 2, 1000}, target[3] = {width / 2, height / 2, 0}, up[3] = {0, 1, 0};
    sg->SetCameraParameters(eye, target, up, 1, 40, 1, 1, 2000);
  }
  void Mode(ULONG bits) {
    int err = 0;
    sg->SetEntityRenderMode(ks::Bstr(u"0"), 0, bits, &err);
  }
  // Meshes from this size on pick through their index; SIZE_MAX: never.
  void IndexFrom(size_t triangles) {
    sg->root().ForEachNode([&](VantreNode& n) {
      if (VantrePart* part = PartOf(&n))
        part->ForEachElement([&](VantreBasicElement& e) {
          if (auto* mesh = dynamic_cast<VantreTriMesh*>(&e)) mesh->SetPickIndexMinimum(triangles);
        });
    });
  }
  void ReleaseConnectivity() {
    sg->root().ForEachNode([](VantreNode& n) {
      if (VantrePart* part = PartOf(&n)) part->ReleaseConnectivity();
    });
  }
  float ScreenX(float x) const { return float(x * screen[0] + screen[12]); }
  float ScreenY(float y) const { return float(y * screen[5] + screen[13]); }
};

PickScene* Build(int triangles, bool creased) {
  auto* s = new PickScene;
  if (triangles == 1000000) {
    s->AddGrid(708, 0, 0, creased);  // 1,002,528 triangles, as bench/qvm
  } else {
    for (int k = 0; k < 1000; ++k) s->AddGrid(22, float(k % 40) * 30, float(k / 40) * 30, creased);
  }
  s->Frame();
  return s;
}

// Each scene is built on first use.
PickScene& Scene(int triangles, bool creased) {
  if (creased) {
    if (triangles == 1000000) {
      static PickScene* grid = Build(1000000, true);
      return *grid;
    }
    static PickScene* parts = Build(1000, true);
    return *parts;
  }
  if (triangles == 1000000) {
    static PickScene* grid = Build(1000000, false);
    return *grid;
  }
  static PickScene* parts = Build(1000, false);
  return *parts;
}

// 1,000 world points spread over the scene: a 40 x 25 lattice, each point
// moved off its lattice place by a fixed pseudo-random amount.
std::vector<std::array<float, 2>> SpreadPoints(const PickScene& s) {
  std::vector<std::array<float, 2>> out;
  uint32_t seed = 12345;
  const auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1 << 24);
  };
  for (int j = 0; j < 25; ++j)
    for (int i = 0; i < 40; ++i)
      out.push_back({s.width * (float(i) + next()) / 40, s.height * (float(j) + next()) / 25});
  return out;
}

// One pick at world (x, y): true on a hit; point receives the hit point.
using PickAt = std::function<bool(PickScene&, float x, float y, float* point)>;

// This thread's CPU time: on a loaded machine the wall-clock percentiles
// also count the time the thread waited for a core.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

double Percentile(std::vector<double> ms, int p) {
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() * p / 100];
}

// The plain walk over every vertex, triangle and edge at `count` of the
// points, spread over the list, each pick also made through the index at
// once: scan_p50_ms, speedup (scan p50 over the indexed p50 at the same
// points), scan_over_p99 (scan p50 over the indexed p99 of the whole run)
// and mismatches (picks whose answer differs).
void Baseline(benchmark::State& state, PickScene& s, const PickAt& pick,
              const std::vector<std::array<float, 2>>& points, size_t count) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> ms, indexedMs;
  size_t mismatches = 0;
  const size_t stride = std::max<size_t>(1, points.size() / count);
  for (size_t k = 0; k < points.size(); k += stride) {
    float indexed[3] = {}, plain[3] = {};
    s.IndexFrom(256);
    const auto t0 = Clock::now();
    const bool a = pick(s, points[k][0], points[k][1], indexed);
    indexedMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    s.IndexFrom(SIZE_MAX);
    const auto t1 = Clock::now();
    const bool b = pick(s, points[k][0], points[k][1], plain);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t1).count());
    if (a != b || (a && (indexed[0] != plain[0] || indexed[1] != plain[1] || indexed[2] != plain[2]))) ++mismatches;
  }
  s.IndexFrom(256);
  const double scan = Percentile(ms, 50);
  state.counters["scan_p50_ms"] = scan;
  state.counters["speedup"] = scan / Percentile(indexedMs, 50);
  state.counters["scan_over_p99"] = scan / state.counters["p99_ms"];
  state.counters["mismatches"] = double(mismatches);
}

void Latency(benchmark::State& state, ULONG mode, const PickAt& pick, bool baseline = false, bool creased = false) {
  PickScene& s = Scene(int(state.range(0)), creased);
  s.Mode(mode);
  s.ReleaseConnectivity();
  const auto points = SpreadPoints(s);
  using Clock = std::chrono::steady_clock;
  const size_t before = liveBytes;
  float point[3];
  const auto f0 = Clock::now();
  pick(s, points[0][0], points[0][1], point);
  const double first = std::chrono::duration<double, std::milli>(Clock::now() - f0).count();
  const double kept = double(liveBytes.load()) - double(before);
  std::vector<double> ms, cpu;
  size_t hits = 0;
  for (auto _ : state) {
    ms.clear();
    cpu.clear();
    hits = 0;
    for (const auto& p : points) {
      const double c0 = ThreadCpuMs();
      const auto t0 = Clock::now();
      hits += pick(s, p[0], p[1], point) ? 1 : 0;
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      cpu.push_back(ThreadCpuMs() - c0);
    }
  }
  state.counters["p50_ms"] = Percentile(ms, 50);
  state.counters["p99_ms"] = Percentile(ms, 99);
  state.counters["p50_cpu_ms"] = Percentile(cpu, 50);
  state.counters["p99_cpu_ms"] = Percentile(cpu, 99);
  state.counters["first_pick_ms"] = first;
  state.counters["first_pick_kept_bytes"] = kept;
  state.counters["hit_fraction"] = double(hits) / double(points.size());
  if (baseline) Baseline(state, s, pick, points, static_cast<size_t>(ks::bench::Brief(40)));
}

bool PointAt(PickScene& s, float x, float y, float* point) {
  float eye[3] = {x, y, 1000};
  long picked = 0;
  int element = 0, err = 0;
  s.sg->PickPoint(eye, s.screen, s.ScreenX(x), s.ScreenY(y), kDiagonal, &picked, point, nullptr, &element, &err);
  return picked != 0;
}

float kDown[3] = {0, 0, -1};

bool EdgeAt(PickScene& s, float x, float y, float* point) {
  float eye[3] = {x, y, 1000};
  long picked = 0;
  int element = 0, err = 0;
  s.sg->PickEdge(eye, kDown, s.screen, s.ScreenX(x), s.ScreenY(y), kDiagonal, &picked, point, nullptr, &element,
                 &err);
  return picked != 0;
}

bool PartInstanceAt(PickScene& s, float x, float y, float* point) {
  float eye[3] = {x, y, 1000}, normal[3];
  long picked = 0;
  int element = 0, err = 0;
  s.sg->PickPartInstance2(eye, kDown, s.screen, s.ScreenX(x), s.ScreenY(y), kDiagonal, &picked, point, normal,
                          nullptr, &element, &err);
  return picked != 0;
}

bool RayAt(PickScene& s, float x, float y, float* point) {
  float eye[3] = {x, y, 1000}, normal[3];
  VARIANT_BOOL picked = VARIANT_FALSE;
  int element = 0, err = 0;
  s.sg->IntersectRay(eye, kDown, &picked, point, normal, nullptr, &element, &err);
  return picked != VARIANT_FALSE;
}

bool SegmentAt(PickScene& s, float x, float y, float* point) {
  float eye[3] = {x, y, 1000}, start[3], end[3];
  long picked = 0;
  int element = 0, err = 0;
  s.sg->PickSegment(eye, kDown, s.screen, s.ScreenX(x), s.ScreenY(y), kDiagonal, &picked, point, start, end, nullptr,
                    &element, &err);
  return picked != 0;
}

bool ArcAt(PickScene& s, float x, float y, float* point) {
  float eye[3] = {x, y, 1000}, centre[3];
  float* arc = nullptr;
  long picked = 0;
  int element = 0, err = 0;
  s.sg->PickArc(eye, kDown, s.screen, s.ScreenX(x), s.ScreenY(y), kDiagonal, &picked, point, centre, &arc, nullptr,
                &element, &err);
  CoTaskMemFree(arc);
  return picked != 0;
}

void BM_PickPoint(benchmark::State& state) {
  Latency(state, state.range(1) ? kEdgeVertices : kAllVertices, PointAt, true);
}
void BM_PickEdge(benchmark::State& state) { Latency(state, kAllVertices, EdgeAt, true, true); }
void BM_PickPartInstance(benchmark::State& state) { Latency(state, kAllVertices, PartInstanceAt, true); }
void BM_IntersectRay(benchmark::State& state) { Latency(state, kAllVertices, RayAt, true); }
void BM_PickSegment(benchmark::State& state) { Latency(state, kAllVertices, SegmentAt, true, true); }
void BM_PickArc(benchmark::State& state) { Latency(state, kAllVertices, ArcAt, true, true); }

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgsProduct({ks::bench::BriefSizes({1000000, 1000})})->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_PickPoint)->ArgsProduct({ks::bench::BriefSizes({1000000, 1000}), {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickEdge)->Apply(Sizes);
BENCHMARK(BM_PickPartInstance)->Apply(Sizes);
BENCHMARK(BM_IntersectRay)->Apply(Sizes);
BENCHMARK(BM_PickSegment)->Apply(Sizes);
BENCHMARK(BM_PickArc)->Apply(Sizes);

BENCHMARK_MAIN();
