// BM_Connectivity/N: chains of about N feature edges laid out as a square
// lattice (a junction of four edges at every inner point, the worst case
// of a CAD model's creases), warm runs with the first, cold one apart. BM_ClosestPoints/N: the closest pair of two
// clouds of N points each. BM_PageRoundTrip: a mesh of a million vertices
// paged out to a cache file and back in, with memcpy_ratio the time of
// copying the same bytes out and back with memcpy over the round trip's
// (warm runs; the cold first run apart).
// BM_SceneDestroy: releasing a scene whose scan thread and memory watcher
// both run. BM_PickVantreEdge/N: an edge pick over a part of N segments.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "bench/common/brief_run.h"
#include "bench/common/warm_heap.h"
#include "kernel/src/edges/vantre_connectivity_builder.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/nodes/vantre_part_instance.h"
#include "kernel/src/paging/vantre_cache_files.h"
#include "kernel/src/paging/vantre_scan_control.h"
#include "kernel/src/scene/scene_graph3.h"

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

// The timed builds are warm (the heap reuses what the build before freed,
// as it does in a scan thread that has built before); the first build, on
// a fresh heap, is reported apart as cold_ms.
void BM_Connectivity(benchmark::State& state) {
  const ks::bench::WarmHeap warm;
  const std::vector<VantreEdgeRecord> edges = Lattice(state.range(0));
  size_t chains = 0;
  double coldMs = 0;
  {
    std::vector<VantreEdgeRecord> work = edges;
    const auto start = std::chrono::steady_clock::now();
    auto graph = VantreConnectivityBuilder(nullptr, nullptr).Build(work);
    coldMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    chains = graph->size();
  }
  for (auto _ : state) {
    // The copy is the input and freeing the chains is not the build.
    state.PauseTiming();
    std::vector<VantreEdgeRecord> work = edges;
    state.ResumeTiming();
    auto graph = VantreConnectivityBuilder(nullptr, nullptr).Build(work);
    state.PauseTiming();
    chains = graph->size();
    benchmark::DoNotOptimize(chains);
    graph.reset();
    state.ResumeTiming();
  }
  state.counters["edges"] = double(edges.size());
  state.counters["chains"] = double(chains);
  state.counters["cold_ms"] = coldMs;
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
BENCHMARK(BM_ClosestPoints)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A finished mesh: a grid of side x side vertices, two triangles a cell.
std::unique_ptr<VantreTriMesh> GridMesh(VantreNormalTable& table, int side) {
  auto mesh = std::make_unique<VantreTriMesh>(&table);
  mesh->Begin();
  const auto z = [](int x, int y) { return 0.1f * std::sin(x * 0.05f) * std::cos(y * 0.07f); };
  for (int y = 0; y + 1 < side; ++y)
    for (int x = 0; x + 1 < side; ++x) {
      const float a[3] = {float(x), float(y), z(x, y)}, b[3] = {float(x + 1), float(y), z(x + 1, y)};
      const float c[3] = {float(x + 1), float(y + 1), z(x + 1, y + 1)}, d[3] = {float(x), float(y + 1), z(x, y + 1)};
      const float t1[9] = {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]};
      const float t2[9] = {a[0], a[1], a[2], c[0], c[1], c[2], d[0], d[1], d[2]};
      mesh->data().AddTriangle3P(t1);
      mesh->data().AddTriangle3P(t2);
    }
  mesh->Finish(1e-6f);
  return mesh;
}

// One page-out and page-in of a mesh whose record is stale (so the page-out
// writes it), in seconds.
double RoundTrip(VantreTriMesh& mesh, VantreCacheFile& file) {
  mesh.RemapNormalIndices({{UINT32_MAX, UINT32_MAX}});
  const auto start = std::chrono::steady_clock::now();
  mesh.PageOutToFile(file);
  mesh.EnsureLoaded();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// memcpy of bytes from source out to copy and back, in seconds.
double CopyOutAndBack(const uint8_t* source, uint8_t* copy, uint8_t* back, size_t bytes) {
  const auto start = std::chrono::steady_clock::now();
  std::memcpy(copy, source, bytes);
  std::memcpy(back, copy, bytes);
  benchmark::DoNotOptimize(back);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The timed runs are warm: the heap reuses what the mesh freed and the
// page-out rewrites one cache file from its start, over file pages written
// before. The first round trip, on a fresh file and fresh heap, is reported
// apart (cold_ms, with cold_memcpy_ratio against copies into fresh memory).
void BM_PageRoundTrip(benchmark::State& state) {
  const ks::bench::WarmHeap warm;
  VantreNormalTable table;
  auto mesh = GridMesh(table, 1000);
  size_t bytes = 8 + 12 * mesh->data().Vertices().size();
  for (size_t s = 0; s < mesh->data().StripCount(); ++s) bytes += 4 + 8 * mesh->data().Strip(s).size();
  std::vector<uint8_t> source(bytes, 1);
  VantreCacheFile file;
  if (!file.Create()) {
    state.SkipWithError("no cache file");
    return;
  }
  const double coldPaging = RoundTrip(*mesh, file);
  double coldCopy = 0;
  {
    const std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes]), back(new uint8_t[bytes]);
    coldCopy = CopyOutAndBack(source.data(), copy.get(), back.get(), bytes);
  }
  if (mesh->geometryLost() || file.Size() < bytes) {
    state.SkipWithError("the round trip lost the mesh");
    return;
  }
  std::vector<uint8_t> copy(bytes), back(bytes);
  CopyOutAndBack(source.data(), copy.data(), back.data(), bytes);
  double pagingSeconds = 0, copySeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    file.Rewind();
    state.ResumeTiming();
    pagingSeconds += RoundTrip(*mesh, file);
    copySeconds += CopyOutAndBack(source.data(), copy.data(), back.data(), bytes);
  }
  file.Delete();
  state.counters["vertices"] = double(mesh->data().Vertices().size());
  state.counters["memcpy_ratio"] = pagingSeconds > 0 ? copySeconds / pagingSeconds : 0;
  state.counters["paging_ms"] = 1e3 * pagingSeconds / double(state.iterations());
  state.counters["cold_ms"] = 1e3 * coldPaging;
  state.counters["cold_memcpy_ratio"] = coldPaging > 0 ? coldCopy / coldPaging : 0;
}
BENCHMARK(BM_PageRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(10));

void BM_SceneDestroy(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    CSceneGraph3* scene = ks::MakeComObject<CSceneGraph3>().Detach();
    int err = 0, part = 0, element = 0;
    for (int i = 0; i < 20; ++i) {
      ks::Bstr guid;
      scene->CreatePartInstance(ks::Bstr(u"0"), guid.Out(), &err);
      scene->CreatePart(guid, &part, &err);
      scene->BeginPolyLine(part, &err);
      for (int k = 0; k < 50; ++k) {
        float p[3] = {float(k), float(i), 0};
        scene->AddPolyLinePoint(part, p, &err);
      }
      scene->EndPolyLine(part, &element, &err);
    }
    scene->StartScanThread();
    // Both threads are asleep in their waits by now.
    while (scene->ScanPasses() == 0) std::this_thread::yield();
    state.ResumeTiming();
    scene->Release();
  }
}
BENCHMARK(BM_SceneDestroy)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(20));

// BM_PickVantreEdge/N: one part of N line segments in parallel polylines of
// 100 segments each, its chains built, picked under the cursor at the centre.
void BM_PickVantreEdge(benchmark::State& state) {
  ks::ComPtr<CSceneGraph3> scene = ks::MakeComObject<CSceneGraph3>();
  const int lines = std::max<int>(1, int(state.range(0) / 100));
  int err = 0, part = 0, element = 0;
  ks::Bstr guid;
  scene->CreatePartInstance(ks::Bstr(u"0"), guid.Out(), &err);
  scene->CreatePart(guid, &part, &err);
  for (int i = 0; i < lines; ++i) {
    scene->BeginPolyLine(part, &err);
    for (int k = 0; k <= 100; ++k) {
      float p[3] = {float(k), float(i), 0};
      scene->AddPolyLinePoint(part, p, &err);
    }
    scene->EndPolyLine(part, &element, &err);
  }
  VantreScanControl control;
  scene->root().ForEachNode([&](VantreNode& n) {
    if (VantrePart* p = PartOf(&n)) p->BuildConnectivity(control);
  });
  float eye[3] = {50.5f, float(lines / 2), 100}, ray[3] = {0, 0, -1};
  double screen[16];
  VantreMatrix::SetIdentity(screen);
  LONG picked = 0;
  for (auto _ : state) {
    ks::ComPtr<IVantreEdge> edge;
    ks::Bstr node;
    scene->PickVantreEdge(eye, ray, screen, eye[0], eye[1], 0.4f, &picked, edge.Put(), node.Out(), &err);
    benchmark::DoNotOptimize(picked);
  }
  if (picked != 1) state.SkipWithError("nothing picked");
}
BENCHMARK(BM_PickVantreEdge)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
